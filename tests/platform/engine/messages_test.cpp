// Messages by method name: who receives them, with what, and routines started by a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/messages.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {
namespace {

// Sends messages by method name to objects and checks which components react, through lines they
// write into a shared Journal. Door and Winner tie names to their own methods in their
// constructors, so they can answer as soon as they are added. sendMessage returns how many
// components received the message, and the journal shows that the methods really ran. Winner
// answers with a routine, which the fixture moves forward in quarter-second frames.
struct Journal {
  std::vector<std::string> lines;
};

class Door final : public Component {
 public:
  explicit Door(Journal* j) : journal(j) {
    answerMessage(*this, "DoorCheck", &Door::DoorCheck);
    answerMessage(*this, "ShowHint", &Door::ShowHint);
  }
  // Lines begin with the object's name, so ShowHint on an object called "Hints" gives "Hints hint
  // Find the matches".
  void DoorCheck() { journal->lines.push_back(name() + " check"); }
  void ShowHint(const std::string& text) { journal->lines.push_back(name() + " hint " + text); }
  Journal* journal;
};

class Winner final : public Component {
 public:
  explicit Winner(Journal* j) : journal(j) { answerMessage(*this, "GameOver", &Winner::GameOver); }
  Routine GameOver() {
    journal->lines.push_back("win clip");
    co_await waitSeconds(8.0f);
    journal->lines.push_back("fader");
  }
  Journal* journal;
};

// Registers no message, so it shows that components without a handler are passed over and not
// counted.
class Silent final : public Component {};

class MessagesTest : public ::testing::Test {
 protected:
  void frames(int n) {
    // 0.25 is exact in binary, so the frame times add up without rounding and n frames are exactly
    // n / 4 seconds.
    for (int i = 0; i < n; ++i) engine_.step(0.25);
  }
  Engine engine_;
  Journal journal_;
};

// The dispatch table: how many components of the target receive each message.
TEST_F(MessagesTest, DeliversToEveryComponentThatAnswersTheName) {
  struct Case {
    const char* what;
    int doors;
    int silent;
    const char* message;
    int delivered;
  };
  const Case cases[] = {
      {"one receiver", 1, 1, "DoorCheck", 1},
      {"several receivers", 3, 1, "DoorCheck", 3},
      {"no receiver: nothing happens", 0, 2, "DoorCheck", 0},
      {"an unknown method", 2, 0, "OpenSesame", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The journal is shared by all rows, so it has to be emptied for its line count to match this
    // row alone.
    journal_.lines.clear();
    GameObject* o = GameObject::create("Door");
    for (int i = 0; i < c.silent; ++i) o->addComponent<Silent>();
    for (int i = 0; i < c.doors; ++i) o->addComponent<Door>(&journal_);
    EXPECT_EQ(o->sendMessage(c.message), c.delivered);
    EXPECT_EQ(static_cast<int>(journal_.lines.size()), c.delivered);
    GameObject::destroy(o);
    // Destroy waits for the end of a frame; this step removes the object before the next row makes
    // another with the same name.
    frames(1);
  }
}

TEST_F(MessagesTest, CarriesItsOneArgumentAndRefusesOneOfTheWrongType) {
  GameObject* o = GameObject::create("Hints");
  o->addComponent<Door>(&journal_);
  EXPECT_EQ(o->sendMessage("ShowHint", std::string("Find the matches")), 1);
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"Hints hint Find the matches"}));
  core::LogCapture log;
  // An int does not fit the string parameter: the method is not called, nothing is converted, and
  // no exception reaches the caller.
  o->sendMessage("ShowHint", 42);
  EXPECT_EQ(journal_.lines.size(), 1u);
}

TEST_F(MessagesTest, AMessageToARoutineMethodStartsTheRoutine) {
  GameObject* o = GameObject::create("Win");
  auto* winner = o->addComponent<Winner>(&journal_);
  // A method that returns a routine counts as one receiver like any other, even though its work is
  // not finished.
  EXPECT_EQ(o->sendMessage("GameOver"), 1);
  // The routine ran up to its first wait at once and waits on game time.
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"win clip"}));
  EXPECT_EQ(winner->runningRoutineCount(), 1u);
  frames(30);  // 7.5 s
  EXPECT_EQ(journal_.lines.size(), 1u);
  // The wait of 8 s ends on frame 32. After 30 frames it is at 7.5 s, and these four bring it to
  // 8.5 s, past the deadline.
  frames(4);
  EXPECT_EQ(journal_.lines, (std::vector<std::string>{"win clip", "fader"}));
  EXPECT_EQ(winner->runningRoutineCount(), 0u);
  // Started under the method's name, a second one can be stopped by it.
  o->sendMessage("GameOver");
  // The routine carries the message name although no name was given when it started.
  winner->stopRoutine("GameOver");
  EXPECT_EQ(winner->runningRoutineCount(), 0u);
}

}  // namespace
}  // namespace tessalo::engine
