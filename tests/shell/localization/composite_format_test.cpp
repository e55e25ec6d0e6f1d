// Placeholders filled from the inserts, and every malformed text shown rather than thrown.
#include "shell/localization/composite_format.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tessalo::shell {
namespace {

// Runs formatComposite over a table of texts with two inserts, then once with no inserts. A
// placeholder is filled when it is a plain index with an insert behind it; other text comes back
// as it was, except that doubled braces become single.
TEST(CompositeFormatTest, FillsAndKeeps) {
  const std::vector<std::string> two{"NORTH", "7"};
  struct Case {
    const char* format;
    const char* shown;
  };
  // With two inserts, {2} is the first index out of range. The twenty nines exceed a 64-bit
  // integer, so that row checks that an overflowing index is shown as text.
  const Case cases[] = {
      {"Tap the last bubble to make {0}!", "Tap the last bubble to make NORTH!"},
      {"{1}/{0} and {0}", "7/NORTH and NORTH"},
      {"{2} stays without an insert", "{2} stays without an insert"},
      {"{{0}} is a literal", "{0} is a literal"},
      {"{0,5} and {0:D2} are not ours", "{0,5} and {0:D2} are not ours"},
      {"stray { and } and {x} and {", "stray { and } and {x} and {"},
      {"{}", "{}"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(formatComposite(c.format, two), c.shown) << c.format;
  EXPECT_EQ(formatComposite("Level {0}", std::vector<std::string>{}), "Level {0}");
}

}  // namespace
}  // namespace tessalo::shell
