// The window's starting size for a reference screen and a display's usable area.
#include "platform/sdl/window_size.hpp"

#include <gtest/gtest.h>

namespace tessalo::sdl {
namespace {

TEST(InitialWindowSize, TheLargestSizeOfTheAspectWithinNinetyPercentOfTheDisplayAndNoLargerThanTheReference) {
  const engine::ReferenceScreen portrait{1080, 1920};
  const engine::ReferenceScreen landscape{1920, 1080};
  struct Case {
    const char* what;
    engine::ReferenceScreen reference;
    std::optional<PixelSize> usable;
    PixelSize expected;
  } cases[] = {
      {"a laptop under 1000 pixels high: 90% of 900 is 810, 50 steps of 9 x 16",
       portrait,
       PixelSize{1600, 900},
       {450, 800}},
      {"a full-HD display with a task bar: 90% of 1040 is 936, 58 steps",
       portrait,
       PixelSize{1920, 1040},
       {522, 928}},
      {"a display far taller than the reference stops at the reference",
       portrait,
       PixelSize{2560, 4000},
       {1080, 1920}},
      {"exactly the height that gives the reference", portrait, PixelSize{1200, 2134}, {1080, 1920}},
      {"a narrow display makes the width the limit", portrait, PixelSize{300, 2000}, {270, 480}},
      {"no display facts: half the reference", portrait, std::nullopt, {540, 960}},
      {"a display of no size counts as none", portrait, PixelSize{0, 0}, {540, 960}},
      {"landscape on a display wider than 16:9: the height binds",
       landscape,
       PixelSize{2560, 1040},
       {1664, 936}},
      {"landscape on a 16:10 laptop: the width binds", landscape, PixelSize{1440, 860}, {1296, 729}},
      {"landscape on a 4:3 display: the width binds", landscape, PixelSize{1024, 740}, {912, 513}},
      {"landscape without display facts", landscape, std::nullopt, {960, 540}},
      {"a display smaller than one step: the aspect's nearest size", portrait, PixelSize{5, 10}, {4, 7}},
      {"an aspect without a small step keeps its shape within the display",
       {1081, 1920},
       PixelSize{1600, 900},
       {456, 810}},
  };
  for (const Case& c : cases) {
    const PixelSize size = initialWindowSize(c.reference, c.usable);
    EXPECT_EQ(size, c.expected) << c.what << ": got " << size.width << " x " << size.height;
  }
}

}  // namespace
}  // namespace tessalo::sdl
