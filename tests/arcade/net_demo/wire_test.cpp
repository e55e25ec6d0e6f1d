// The demo's wire format, whole-number points and the receive path's chunking, without a socket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/net_demo/server.hpp"
#include "arcade/net_demo/wire_format.hpp"
#include "platform/core/log.hpp"

namespace tessalo::arcade::net_demo {
namespace {

// The first tests compare rounding, formatting and parsing with tables of literal cases. The
// Chunking tests then call SocketIncoming::received directly, with each string standing for one
// read from a socket. Unfinished text stays in the object's own pending buffer, while finished
// commands go to a static queue shared by all instances. That is why the fixture clears the queue
// around each test and its helper empties it on each call.
TEST(IntVector3Test, RoundsHalvesToTheEvenNeighbourAndComparesExactly) {
  // The halves tell this rule from rounding away from zero, which would turn 2.5 into 3 and -2.5
  // into -3.
  const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                                           {0.4999f, 0}, {1.2f, 1}, {-1.7f, -2}, {7.0f, 7}};
  for (auto [v, r] : cases) EXPECT_EQ(IntVector3(v, 0, 0).vector3.x, r) << v;
  // Negative zero compares equal to zero, so only the sign bit can show it.
  EXPECT_FALSE(std::signbit(IntVector3(-0.4f, -0.5f, 0).vector3.x)) << "no negative zero";
  EXPECT_EQ(IntVector3(2.5f, 1.4f, -2.2f), IntVector3(2.0f, 1.0f, -2.0f));
  // 2.6 becomes 3 and 2.4 becomes 2, so points less than one apart can still differ.
  EXPECT_FALSE(IntVector3(2.6f, 0, 0) == IntVector3(2.4f, 0, 0));
  EXPECT_EQ(IntVector3(core::Vector3{3.5f, 0.5f, -3.5f}).vector3, core::Vector3(4, 0, -4));
}

TEST(WireFormatTest, RequestsAreWrittenInTheShortestPlainForm) {
  EXPECT_EQ(formatMoveCommand(42, {3, 1, -2}), "42|move|3|1|-2;");
  // A million stays in plain digits without an exponent, and 0.1f is written as the shortest text
  // rather than with its float error.
  const std::pair<float, const char*> numbers[] = {{0.0f, "0"}, {-0.0f, "0"}, {1.5f, "1.5"}, {-12.0f, "-12"},
                                                   {1000000.0f, "1000000"}, {0.1f, "0.1"}};
  for (auto [v, text] : numbers) EXPECT_EQ(formatNumber(v), text) << v;
  // The message carries the rounded point: 2.5 goes out as 2, and -0.5 as 0 without a minus sign.
  EXPECT_EQ(MovementMessage(7, IntVector3(2.5f, 1, -0.5f)).BuildMessage(), "7|move|2|1|0;");
}

TEST(WireFormatTest, CommandsAreCheckedBeforeAnythingMoves) {
  struct Case {
    const char* text;
    CommandFault fault;  // None: accepted
    MoveCommand move;
  };
  // The limit of a million is inclusive on both sides: 1000000 passes and 1000000.5 does not.
  // Parsing does not round, so 3.5 stays 3.5. A trailing separator still makes a fifth, empty
  // field, so "1|move|3|1|" is a bad number and not a missing field. 1e300 is a well-formed number
  // too large for a coordinate, hence OutOfRange, while NaN and infinities count as BadNumber.
  const Case cases[] = {
      {"42|move|3|1|-2", CommandFault::None, {42, {3, 1, -2}}},
      {"42|jump|3.5|1|-2", CommandFault::None, {42, {3.5f, 1, -2}}},  // the verb is not read
      {"42|move|3|1|-2|extra", CommandFault::None, {42, {3, 1, -2}}},
      {" 7 |move| 1 |2 | 3", CommandFault::None, {7, {1, 2, 3}}},
      {"+5|move|+1|0|-1e3", CommandFault::None, {5, {1, 0, -1000}}},
      {"1|move|1000000|-1000000|0", CommandFault::None, {1, {1e6f, -1e6f, 0}}},
      {"42|move|3|1", CommandFault::TooFewFields, {}},
      {"", CommandFault::TooFewFields, {}},
      {"x|move|3|1|2", CommandFault::BadId, {}},
      {"4.5|move|3|1|2", CommandFault::BadId, {}},
      {"99999999999|move|3|1|2", CommandFault::BadId, {}},
      {"|move|3|1|2", CommandFault::BadId, {}},
      {"1|move|NaN|1|2", CommandFault::BadNumber, {}},
      {"1|move|nan|1|2", CommandFault::BadNumber, {}},
      {"1|move|inf|1|2", CommandFault::BadNumber, {}},
      {"1|move|-Infinity|1|2", CommandFault::BadNumber, {}},
      {"1|move|1,5|1|2", CommandFault::BadNumber, {}},  // "." is the point, whatever the locale
      {"1|move|0x10|1|2", CommandFault::BadNumber, {}},
      {"1|move|3|1|", CommandFault::BadNumber, {}},
      {"1|move|1e300|1|2", CommandFault::OutOfRange, {}},
      {"1|move|1000000.5|1|2", CommandFault::OutOfRange, {}},
      {"1|move|1|1|-2e6", CommandFault::OutOfRange, {}},
  };
  for (const Case& c : cases) {
    const auto parsed = parseMoveCommand(c.text);
    if (c.fault == CommandFault::None) {
      // ASSERT stops here on a failure, so the next line never dereferences an error result.
      ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
      EXPECT_EQ(*parsed, c.move) << c.text;
    } else {
      EXPECT_FALSE(parsed) << c.text;
      EXPECT_EQ(parsed.code(), c.fault) << c.text;
    }
  }
  // Splitting keeps empty fields, also at the end: three separators give four fields.
  EXPECT_EQ(ServerMessage::FromString("a||b|"), (std::vector<std::string>{"a", "", "b", ""}));
}

class Chunking : public ::testing::Test {
 protected:
  Chunking() { Server::SocketIncoming::commandQueue.clear(); }
  ~Chunking() override { Server::SocketIncoming::commandQueue.clear(); }
  // Empties the shared queue while reading it, so a second call returns only what arrived in
  // between. Check the size before calling this.
  std::vector<std::string> queued() {
    std::vector<std::string> out;
    while (auto c = Server::SocketIncoming::commandQueue.pop()) out.push_back(*c);
    return out;
  }
  core::LogCapture log_;
  Server::SocketIncoming incoming_;
};

TEST_F(Chunking, TheChunkingTable) {
  struct Case {
    std::vector<std::string> chunks;
    std::vector<std::string> queued;
    std::string pending;
  };
  // Trimming happens only when a command is finished: the lone "\n" after the last semicolon stays
  // in pending as it came.
  const Case cases[] = {
      {{"1|move|1|1|1;2|move|2|2|2;"}, {"1|move|1|1|1", "2|move|2|2|2"}, ""},
      {{"1|move|1|1|1;2|mo"}, {"1|move|1|1|1"}, "2|mo"},
      {{"1|move|1|1|1;2|mo", "ve|2|2|2;"}, {"1|move|1|1|1", "2|move|2|2|2"}, ""},
      {{"3|mo", "ve|3", "|3|3;"}, {"3|move|3|3|3"}, ""},  // queued once, when its ";" comes
      {{"  4|move|4|4|4 \r\n;;  ;\n"}, {"4|move|4|4|4"}, "\n"},  // trimmed; empty pieces dropped
      {{"5|move|5|5|5"}, {}, "5|move|5|5|5"},
  };
  for (const Case& c : cases) {
    // A fresh object for each case keeps one case's pending text from joining the next one's first
    // chunk.
    Server::SocketIncoming incoming;
    for (const std::string& chunk : c.chunks) incoming.received(chunk);
    EXPECT_EQ(queued(), c.queued) << c.chunks.front();
    EXPECT_EQ(incoming.commands.pending(), c.pending) << c.chunks.front();
  }
}

TEST_F(Chunking, AChunkWithoutASemicolonLogsOnceForTheWholeRunOfThem) {
  incoming_.received("1|mo");
  EXPECT_EQ(log_.count("No command received"), 1u);
  incoming_.received("ve|1");
  incoming_.received("|1|1");
  EXPECT_EQ(log_.count("No command received"), 1u) << "one line per fault, not per chunk";
  // The semicolon completes "1|move|1|1|1" and ends the run, so the next chunk without one logs
  // again.
  incoming_.received(";");
  incoming_.received("2|mo");
  EXPECT_EQ(log_.count("No command received"), 2u);
  EXPECT_EQ(queued(), (std::vector<std::string>{"1|move|1|1|1"}));
}

TEST_F(Chunking, PendingTextIsCappedAndTheStreamPicksUpAfterTheNextSemicolon) {
  const std::string flood(300, 'x');
  for (int i = 0; i < 100; ++i) {
    incoming_.received(flood);
    // Checked after every chunk, because the buffer must stay within the cap during the flood and
    // not just at its end.
    EXPECT_LE(incoming_.commands.pending().size(), kMaxPendingText);
  }
  EXPECT_EQ(log_.count("without \";\""), 1u);
  // The first semicolon only ends the flood, whose tail "xxx" must not be queued as a command; the
  // text after it is read normally.
  incoming_.received("xxx;6|move|6|6|6;");
  EXPECT_EQ(queued(), (std::vector<std::string>{"6|move|6|6|6"}));
  // A whole oversized command in one go is dropped too.
  incoming_.received(std::string(kMaxPendingText + 10, 'y') + ";7|move|7|7|7;");
  EXPECT_EQ(queued(), (std::vector<std::string>{"7|move|7|7|7"}));
}

TEST_F(Chunking, TheQueueHolds256CommandsAndSaysOnceThatItDropsTheRest) {
  std::string many;
  for (int i = 0; i < 1000; ++i) many += std::to_string(i) + "|move|1|1|1;";
  // Nothing takes commands during this single call, so the queue has to overflow.
  incoming_.received(many);
  EXPECT_EQ(Server::SocketIncoming::commandQueue.size(), kMaxQueuedCommands);
  EXPECT_EQ(log_.count("commands from the relay are dropped"), 1u);
  // The oldest commands are kept and the newest dropped. This call also empties the queue, which
  // makes room for the command sent next.
  EXPECT_EQ(queued().front(), "0|move|1|1|1");
  incoming_.received("5|move|5|5|5;");
  EXPECT_EQ(queued(), (std::vector<std::string>{"5|move|5|5|5"}));
}

}  // namespace
}  // namespace tessalo::arcade::net_demo
