// JSON records: written by their listed members, read back, and wrong shapes refused.
#include "platform/core/json_record.hpp"

#include <gtest/gtest.h>

namespace tessalo::core {
namespace {

struct Row final {
  std::string Name;
  int Score = 0;
  static constexpr auto jsonMembers() {
    return std::make_tuple(jsonMember("Name", &Row::Name), jsonMember("Score", &Row::Score));
  }
};

struct Board final {
  std::string Title;
  std::vector<Row> Rows;
  std::vector<int> Marks;
  bool Open = false;
  double Ratio = 0.0;
  static constexpr auto jsonMembers() {
    return std::make_tuple(jsonMember("Title", &Board::Title), jsonMember("Rows", &Board::Rows),
                           jsonMember("Marks", &Board::Marks), jsonMember("Open", &Board::Open),
                           jsonMember("Ratio", &Board::Ratio));
  }
};

TEST(JsonRecordTest, WritesMembersInTheirListedOrderAndReadsThemBack) {
  Board board{"Top", {{"Ann", 120}, {"Bo", -3}}, {1, 2}, true, 0.5};
  const std::string text = toJsonText(board);
  EXPECT_EQ(text, R"({"Title":"Top","Rows":[{"Name":"Ann","Score":120},{"Name":"Bo","Score":-3}],)"
                  R"("Marks":[1,2],"Open":true,"Ratio":0.5})");
  const auto back = fromJsonText<Board>(text);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->Rows.size(), 2u);
  EXPECT_EQ(back->Rows[1].Name, "Bo");
  EXPECT_EQ(back->Rows[1].Score, -3);
  EXPECT_EQ(back->Marks, (std::vector<int>{1, 2}));
  EXPECT_TRUE(back->Open);
  EXPECT_DOUBLE_EQ(back->Ratio, 0.5);

  const auto rows = fromJsonText<std::vector<Row>>(R"([{"Name":"A","Score":1},{"Score":2}])");
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[1].Name, "");  // a missing member keeps its default
  EXPECT_EQ((*rows)[1].Score, 2);
  EXPECT_EQ(toJsonText(std::vector<Row>{}), "[]");
}

TEST(JsonRecordTest, TextOfAnotherShapeIsRefused) {
  const char* bad[] = {
      "",                              // no JSON at all
      "<html>busy</html>",             // not JSON
      R"([{"Name":"A","Score":1}])",   // an array where an object is expected
      R"({"Name":1})",                 // a number for text
      R"({"Score":"12"})",             // text for a number
      R"({"Score":1.5})",              // a fraction for an integer
      R"({"Score":4294967296})",       // past an int
      R"({"Score":null})",
  };
  for (const char* text : bad) EXPECT_FALSE(fromJsonText<Row>(text).has_value()) << text;
  EXPECT_FALSE(fromJsonText<std::vector<Row>>(R"({"Name":"A"})").has_value());
  EXPECT_FALSE(fromJsonText<std::vector<Row>>(R"([{"Name":"A"},3])").has_value());
  EXPECT_FALSE(fromJsonText<Board>(R"({"Rows":[{"Score":"x"}]})").has_value());
}

}  // namespace
}  // namespace tessalo::core
