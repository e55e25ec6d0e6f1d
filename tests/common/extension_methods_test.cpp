// The shared helpers: element-wise copies, delayed actions on a host, whole-word search, arrays.
#include "common/extension_methods.hpp"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/model/word_data.hpp"
#include "puzzle/model/word_sort.hpp"

namespace tessalo::common {
namespace {

using puzzle::BoardPoint;
using puzzle::WordData;

// Counts the copies made through Clone, to tell them from plain copies.
struct Counted {
  // Clone adds one while a plain copy keeps the number, so 1 means cloned exactly once and 0 means
  // only copied.
  int clones = 0;
  Counted Clone() const { return Counted{clones + 1}; }
  friend bool operator<(const Counted& a, const Counted& b) { return a.clones < b.clones; }
};

TEST(ExtensionMethodsClone, ClonedWordListSharesNoRecordWithTheOriginal) {
  const std::vector<WordData> original = {{"abcd", 0, {"ab", "cd"}}, {"ab", 1, {"ab"}}, {"abc", 2, {"abc"}}};
  auto copy = ExtensionMethods::Clone(original);
  ASSERT_EQ(copy, original);
  // Sorting brings the shorter "ab" to the front of the copy, while the original must still begin
  // with "abcd".
  puzzle::SortWordList(copy);
  EXPECT_EQ(copy[0].content, "ab");
  EXPECT_EQ(original[0].content, "abcd");
  // Edits a record and then empties the copy: neither the records nor the list itself may be
  // shared with the original.
  copy[1].content = "changed";
  copy.clear();
  EXPECT_EQ(original.size(), 3u);
  EXPECT_EQ(original[1].content, "ab");
}

TEST(ExtensionMethodsClone, ElementsAreClonedWhenTheyCanBeAndCopiedOtherwise) {
  const std::vector<Counted> list(2);
  for (const auto& c : ExtensionMethods::Clone(list)) EXPECT_EQ(c.clones, 1);

  // The points are deliberately out of sorted order, so comparing Items also shows that the clone
  // keeps the insertion order.
  const OrderedSet<BoardPoint> points{{2, 1}, {0, 0}, {1, 5}};
  EXPECT_EQ(ExtensionMethods::Clone(points).Items(), points.Items());

  // In a map it is the mapped values that are cloned, each once, under the same keys.
  const std::map<int, Counted> map = {{1, {}}, {2, {}}};
  const auto mapCopy = ExtensionMethods::Clone(map);
  EXPECT_EQ(mapCopy.at(1).clones, 1);
  EXPECT_EQ(mapCopy.at(2).clones, 1);

  std::vector<int> into = {9};
  // CloneCollection appends to the target it is given and returns that same object: the 9 already
  // there stays in front of 1 and 2.
  EXPECT_EQ(&ExtensionMethods::CloneCollection(std::vector<int>{1, 2}, into), &into);
  EXPECT_EQ(into, (std::vector<int>{9, 1, 2}));
}

// A component that the delayed actions run on. Its trace records what ran and in which order, so a
// test can check both at once.
class Host final : public engine::Component {
 public:
  std::vector<std::string> trace;
  // Calling this only creates the routine; nothing is traced until something runs it. Once begun
  // it waits 1 s of its own between its two entries.
  engine::Routine nested() {
    trace.push_back("nested begin");
    co_await engine::waitSeconds(1.0f);
    trace.push_back("nested end");
  }
};

class WaitAndDoTest : public ::testing::Test {
 protected:
  // Declared before host, whose initializer creates a game object and so needs the engine to exist
  // already.
  engine::Engine engine;
  Host* host = engine::GameObject::create("Host")->addComponent<Host>();
  // Keeps its own copy of the text but reaches the trace through the fixture, so the action may
  // only run while the fixture is alive.
  std::function<void()> mark(std::string text) {
    return [this, text] { host->trace.push_back(text); };
  }
};

TEST_F(WaitAndDoTest, ActionRunsOnceTheDelayHasPassedInGameTime) {
  ExtensionMethods::StartWaitAndDo(*host, 0.5f, mark("done"));
  // The two steps add up to 0.49 and then 0.51 s, one on each side of the 0.5 s delay.
  engine.step(0.49);
  EXPECT_TRUE(host->trace.empty());
  engine.step(0.02);
  EXPECT_EQ(host->trace, std::vector<std::string>{"done"});

  engine::Time::setTimeScale(0.0f);
  ExtensionMethods::StartWaitAndDo(*host, 0.1f, mark("held"));
  // A whole second is stepped at scale 0, ten times the delay, and the trace still holds only
  // "done": the wait counts scaled time.
  engine.step(1.0);
  EXPECT_EQ(host->trace.size(), 1u);
  // The scale is static and outlives this engine, so it has to go back to 1 for later tests as
  // well as for the step below.
  engine::Time::setTimeScale(1.0f);
  engine.step(0.2);
  EXPECT_EQ(host->trace.back(), "held");
}

TEST_F(WaitAndDoTest, StoppingTheHandleOrDestroyingTheHostCancelsIt) {
  auto handle = ExtensionMethods::StartWaitAndDo(*host, 0.5f, mark("stopped"));
  EXPECT_TRUE(handle.running());
  handle.stop();
  engine.step(1.0);
  EXPECT_TRUE(host->trace.empty());

  // A second host is used so that the fixture's own host survives; only the object that carries
  // this routine is destroyed.
  auto* other = engine::GameObject::create("Other")->addComponent<Host>();
  bool ran = false;
  ExtensionMethods::StartWaitAndDo(*other, 0.5f, [&ran] { ran = true; });
  engine::GameObject::destroy(other->gameObject());
  engine.step(0.01);  // destroyed at the end of this frame
  engine.step(1.0);
  EXPECT_FALSE(ran);
}

TEST_F(WaitAndDoTest, RoutineFormRunsTheNestedRoutineToItsEnd) {
  auto handle = ExtensionMethods::StartWaitAndDo(*host, 0.5f, host->nested());
  // The nested routine object was already made in the call above, yet its first entry must wait
  // for the delay.
  EXPECT_TRUE(host->trace.empty());
  engine.step(0.6);
  EXPECT_EQ(host->trace, std::vector<std::string>{"nested begin"});
  // The handle covers the delay and the nested routine together, so it still runs while the nested
  // 1 s wait is pending.
  EXPECT_TRUE(handle.running());
  engine.step(1.0);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"nested begin", "nested end"}));
  EXPECT_FALSE(handle.running());

  // The bare routine started on a host of the caller's choice; no action is fine.
  host->startRoutine(ExtensionMethods::WaitAndDo(*host, 0.1f, std::function<void()>{}));
  // Steps past the 0.1 s delay. Calling an empty std::function throws, so getting through this
  // step shows that the missing action is skipped.
  engine.step(0.2);
}

TEST(ExtensionMethodsWords, WholeWordSearchAndReplace) {
  struct Case {
    const char* name;
    std::string text;
    std::string word;
    // Position of the first whole-word match, counted in characters and not bytes, or -1 for none.
    // In "ёжcat cat" it is 6, although the two Cyrillic letters take two bytes each in UTF-8 and
    // put the match at byte 8.
    int index;
    // The text after replacing at most one match with "dog"; it equals the input when nothing
    // matches.
    std::string replacedOnce;
  };
  const Case cases[] = {
      {"inside another word is no match", "cats cat", "cat", 5, "cats dog"},
      {"at the start", "cat, cat", "cat", 0, "dog, cat"},
      {"none", "concatenate", "cat", -1, "concatenate"},
      {"positions count letters", "ёж и ёжик ёж", "ёж", 0, "dog и ёжик ёж"},
      {"letters of another script are letters", "ёжcat cat", "cat", 6, "ёжcat dog"},
      {"pattern characters are literal", "a.c abc a.c", "a.c", 0, "dog abc a.c"},
      {"a bracket does not throw", "x (y", "(y", -1, "x (y"},
      {"empty word", "a b", "", -1, "a b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtensionMethods::IndexOfWord(c.text, c.word), c.index);
    EXPECT_EQ(ExtensionMethods::ReplaceWord(c.text, c.word, "dog", 1), c.replacedOnce);
  }
  // "$1" must come out as plain text and not as a regex group reference. The limit of 2 leaves the
  // third word alone.
  EXPECT_EQ(ExtensionMethods::ReplaceWord("cat cat cat", "cat", "$1", 2), "$1 $1 cat");
  // A limit of -1 replaces every match, while 0, below, replaces none.
  EXPECT_EQ(ExtensionMethods::ReplaceWord("cat cat cat", "cat", "a", -1), "a a a");
  EXPECT_EQ(ExtensionMethods::ReplaceWord("cat cat", "cat", "a", 0), "cat cat");
}

TEST(ExtensionMethodsArrays, WalksAndFinds) {
  // 0 marks an empty cell.
  const ExtensionMethods::Array2D<int> grid = {{1, 0, 2}, {0, 3, 0}, {4, 0, 5}};
  EXPECT_TRUE(ExtensionMethods::IsValid(grid, {2, 2}));
  EXPECT_FALSE(ExtensionMethods::IsValid(grid, {3, 0}));
  EXPECT_FALSE(ExtensionMethods::IsValid(grid, {0, -1}));
  int sum = 0;
  // Each value is weighted by its flat position i * 3 + j, so swapped indices would change the
  // sum. The 3 at (1, 1) adds 3 * 4 = 12, and the total is 80.
  ExtensionMethods::Enumerate(grid, [&](int i, int j, int v) { sum += v * (i * 3 + j); });
  EXPECT_EQ(sum, 0 * 1 + 2 * 2 + 3 * 4 + 4 * 6 + 5 * 8);

  const auto isFive = [](int v, ArrayIndex) { return v == 5; };
  int count = -1;
  EXPECT_TRUE(ExtensionMethods::FindValueIndex(grid, {0, 2}, {1, 0}, isFive, count));  // down column 2
  // The count is of filled cells passed before the match, the start included: going down column 2
  // it passes 2, skips the empty cell and stops at 5.
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(ExtensionMethods::FindValueIndex(grid, {2, 0}, {0, -1}, isFive, count));  // left from (2, 0)
  // A failed search still reports what it passed: the 4 at the start, before leaving the grid.
  EXPECT_EQ(count, 1);
  // Left from (2, 1) finds nothing (passing 4), then right from (2, 1) finds 5.
  EXPECT_TRUE(ExtensionMethods::FindValueIndex(grid, {2, 1}, {2, 1}, 1, isFive, count));
  // The 4 passed on the left is not carried over; the count belongs to the direction that found
  // the value, where only an empty cell came before 5.
  EXPECT_EQ(count, 0);
  const auto isNine = [](int v, ArrayIndex) { return v == 9; };
  // Axis 0 searches up and down, where 1 above searched left and right. The start cell holding 3
  // is passed in both directions, yet the count is 1 and not the sum of 2.
  EXPECT_FALSE(ExtensionMethods::FindValueIndex(grid, {1, 1}, {1, 1}, 0, isNine, count));
  EXPECT_EQ(count, 1);  // up from (1, 1): 3 only; down: 3 only
}

TEST(ExtensionMethodsMisc, SmallCollectionHelpers) {
  const std::list<std::string> list = {"a", "b", "c"};
  ASSERT_NE(ExtensionMethods::GetNode(list, 2), nullptr);
  EXPECT_EQ(*ExtensionMethods::GetNode(list, 2), "c");
  // Positions start at 0, so 3 is one past the last of three items and gives null.
  EXPECT_EQ(ExtensionMethods::GetNode(list, 3), nullptr);

  EXPECT_EQ(ExtensionMethods::GetRandomItem(std::vector<int>{}, 5), std::nullopt);
  const std::vector<int> items = {10, 20, 30, 40};
  // The second argument seeds the choice: equal seeds must pick the same item, which keeps a
  // result repeatable.
  EXPECT_EQ(ExtensionMethods::GetRandomItem(items, 42), ExtensionMethods::GetRandomItem(items, 42));
  EXPECT_TRUE(ExtensionMethods::GetRandomItem(items, 0).has_value());

  const auto set = ExtensionMethods::ToHashSet(std::vector<int>{3, 1, 3, 2, 1});
  // Duplicates are dropped and the first occurrences keep their order, so the set is not sorted.
  EXPECT_EQ(set.Items(), (std::vector<int>{3, 1, 2}));
  int index = -1;
  EXPECT_TRUE(ExtensionMethods::TryGetIndex(set, 2, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(ExtensionMethods::TryGetIndex(set, 7, index));
  // A miss resets the index to 0, which is also a valid position, so callers must go by the
  // returned bool.
  EXPECT_EQ(index, 0);
}

TEST(ExtensionMethodsMisc, VectorSettersAndPaths) {
  engine::Engine engine;
  auto* root = engine::GameObject::create("Root");
  auto* mid = engine::GameObject::create("Mid", root);
  auto* leaf = engine::GameObject::create("Leaf", mid);
  EXPECT_EQ(ExtensionMethods::GetFullPath(*leaf->transform()), "Root/Mid/Leaf");
  EXPECT_EQ(ExtensionMethods::GetFullPath(*root->transform()), "Root");

  // The last argument selects the component: 0 is x, 1 is y and 2 is z. The others keep their
  // values.
  ExtensionMethods::SetLocalScaleValue(*leaf->transform(), 3.0f, 2);
  EXPECT_EQ(leaf->transform()->localScale(), (core::Vector3{1, 1, 3}));

  core::Vector2 v{1, 2};
  // Works through a getter and a setter, for values that can't be changed in place: it reads (1,
  // 2), replaces component 1 and writes back (1, 9).
  ExtensionMethods::SetVector2Value([&](core::Vector2 n) { v = n; }, [&] { return v; }, 9.0f, 1);
  EXPECT_EQ(v, (core::Vector2{1, 9}));
}

TEST(ExtensionMethodsMisc, StopAndClearEndsTheParticlesInFlight) {
  engine::Engine engine;
  auto* particles = engine::GameObject::create("Sparkle")->addComponent<ui::ParticleSystem>();
  // Looping keeps the emitter from running out by itself, so the checks below can only pass
  // because of StopAndClear.
  particles->loop = true;
  particles->play();
  engine.step(0.1);
  ASSERT_GT(particles->particleCount(), 0);
  ExtensionMethods::StopAndClear(*particles);
  EXPECT_EQ(particles->particleCount(), 0);
  EXPECT_FALSE(particles->isEmitting());
  // One more step shows that emission has really ended and no new particles follow the cleared
  // ones.
  engine.step(0.1);
  EXPECT_EQ(particles->particleCount(), 0);
}

TEST(ExtensionMethodsPivot, PivotChangesWithoutMovingTheRectangle) {
  struct Case {
    const char* name;
    // Chooses the overload under test: with a value the pivot is passed directly and alignment is
    // ignored, without one the alignment is passed.
    std::optional<core::Vector2> pivot;
    Alignment alignment;
    core::Vector2 expectPivot;
  };
  // For an alignment each axis starts at 0.5; left or bottom gives 0 and right or top gives 1.
  // Opposite flags on one axis bring it back to 0.5.
  const Case cases[] = {
      {"lower left", core::Vector2{0, 0}, Alignment::Center, {0, 0}},
      {"upper right", core::Vector2{1, 1}, Alignment::Center, {1, 1}},
      {"beyond the rectangle", core::Vector2{1.5f, -0.25f}, Alignment::Center, {1.5f, -0.25f}},
      {"centre", std::nullopt, Alignment::Center, {0.5f, 0.5f}},
      {"left", std::nullopt, Alignment::Left, {0, 0.5f}},
      {"top right", std::nullopt, Alignment::Top | Alignment::Right, {1, 1}},
      {"bottom left", std::nullopt, Alignment::Bottom | Alignment::Left, {0, 0}},
      {"left and right cancel", std::nullopt, Alignment::Left | Alignment::Right, {0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    auto* parent = engine::GameObject::create<ui::RectTransform>("Parent");
    ui::RectTransform::of(parent)->setSizeDelta({1080, 1920});
    auto* object = engine::GameObject::create<ui::RectTransform>("Arrow", parent);
    auto* rect = ui::RectTransform::of(object);
    // Off-centre anchors, pivot and position are used so that a missing correction can't hide
    // behind zeros. Going from pivot (0.25, 0.75) to (0, 0) on a 200 by 80 rectangle moves the
    // pivot point 50 left and 60 down, and the position has to follow by as much.
    rect->setAnchors({0.2f, 0.7f}, {0.2f, 0.7f});
    rect->setPivot({0.25f, 0.75f});
    rect->setSizeDelta({200, 80});
    rect->setAnchoredPosition({30, -40});
    const auto before = rect->worldCorners();
    if (c.pivot) {
      ExtensionMethods::SetPivotSmart(*rect, *c.pivot);
    } else {
      ExtensionMethods::SetPivotSmart(*rect, c.alignment);
    }
    EXPECT_EQ(rect->pivot(), c.expectPivot);
    const auto after = rect->worldCorners();
    // All four corners are compared in world space, with a small tolerance because the correction
    // is done in floating point.
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-3f);
      EXPECT_NEAR(after[i].y, before[i].y, 1e-3f);
      EXPECT_NEAR(after[i].z, before[i].z, 1e-3f);
    }
  }
}

TEST(ExtensionMethodsPivot, AnchoredPositionComponent) {
  engine::Engine engine;
  auto* panel = engine::GameObject::create<ui::RectTransform>("Panel");
  auto* rect = ui::RectTransform::of(panel);
  rect->setAnchoredPosition({5, 6});
  ExtensionMethods::SetAnchorPosValue(*rect, -3.0f, 0);
  // The overload that takes a game object finds the rectangle itself. Component 2 is the depth, so
  // (5, 6, 0) ends as (-3, 6, 2) after both calls.
  ExtensionMethods::SetAnchorPosValue(*panel, 2.0f, 2);
  EXPECT_EQ(rect->anchoredPosition3D(), (core::Vector3{-3, 6, 2}));

  auto* plain = engine::GameObject::create("Plain");
  ExtensionMethods::SetAnchorPosValue(*plain, 2.0f, 0);  // no rectangle: nothing happens
  EXPECT_EQ(plain->transform()->localPosition(), (core::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace tessalo::common
