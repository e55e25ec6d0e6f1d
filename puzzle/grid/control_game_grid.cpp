// The in-game controller's letter-grid routines: the tile pool, coin tiles, selection effects and
// the touch-to-cell mapping.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>

#include "platform/core/random.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/grid/image_quad.hpp"
#include "puzzle/grid/quad_pool.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::puzzle {

namespace {

// Caps the draw loop in RandomGoldQuad. Rejected draws count too, so a board with fewer tiles than
// wanted coins still ends, after 101 draws.
constexpr int kMaxGoldDraws = 101;

// Pool creation and touch mapping both go through here, so cells are measured in the same space
// the tiles are parented to. Null when the canvas handle is empty.
engine::GameObject* tilesParent(const engine::Handle<engine::GameObject>& canvasQuad) {
  if (!canvasQuad) return nullptr;
  if (engine::Transform* quads = canvasQuad->transform()->find("Quads")) return quads->gameObject();
  return canvasQuad.get();
}

std::uint32_t clockMilliseconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace

void ControlGame::createQuadPool() {
  quadPool = std::make_unique<QuadPool>(ImageQuad::kTemplate, tilesParent(canvasQuad));
}

// Matches on the tile's stored dataPosition, not its index in quads, and gives null when no tile
// holds that cell; callers must test the result.
ImageQuad* ControlGame::quadAt(Point p) const {
  for (const auto& tile : quads) {
    auto* quad = tile ? tile->getComponent<ImageQuad>() : nullptr;
    if (quad != nullptr && quad->dataPosition == p) return quad;
  }
  return nullptr;
}

void ControlGame::SelectVibration(const std::vector<Point>& points) {
  if (points.empty()) return;
  // One direction is chosen for the whole selection: cells (2,1) and (2,3) share i and move
  // horizontally, (2,1) and (3,1) move vertically. A single cell counts as one row.
  const bool oneRow = std::all_of(points.begin(), points.end(), [&](Point p) { return p.i == points.front().i; });
  for (const Point p : points) {
    if (ImageQuad* quad = quadAt(p)) {
      if (oneRow) {
        quad->HorizontalVibration();
      } else {
        quad->VerticalVibration();
      }
    }
  }
  if (shell::ControlSound::Instance) shell::ControlSound::Instance->PlaySoundVibration();
}

void ControlGame::SelectShake(const std::vector<Point>& points) {
  for (const Point p : points) {
    if (ImageQuad* quad = quadAt(p)) quad->SetModeShake();
  }
  if (shell::ControlSound::Instance) shell::ControlSound::Instance->PlaySoundShake();
}

void ControlGame::ClearQuadMagnifiter() {
  for (const auto& tile : quads) {
    auto* quad = tile ? tile->getComponent<ImageQuad>() : nullptr;
    if (quad != nullptr && quad->isHint) quad->SetNormal();
  }
  magnifiterCount = -1;
  invokeCanRemove = -1;
}

void ControlGame::ClearShadows() {
  for (const auto& shadow : shadows) {
    if (auto* s = shadow ? shadow->getComponent<ImageShadow1>() : nullptr) s->Destroy();
  }
  shadows.clear();
  if (shadow2) engine::GameObject::destroy(shadow2.get());
  // Emptying the handle lets a repeated call skip the destroy above.
  shadow2 = nullptr;
}

void ControlGame::RandomGoldQuad() {
  goldQuadList.clear();
  goldDraws = 0;
  std::vector<ImageQuad*> tiles;
  for (const auto& tile : quads) {
    if (auto* quad = tile ? tile->getComponent<ImageQuad>() : nullptr) {
      quad->IsGoldQuad = false;
      tiles.push_back(quad);
    }
  }
  // Leaves before drawing an index from an empty range; the coin list and draw count are already
  // reset by now.
  if (tiles.empty()) return;
  core::Random random(goldSeed.value_or(clockMilliseconds()));
  const float draw = random.value();
  // The comparisons are strict, so a draw of 0.2 gives 4 coins, 0.33 gives 5 and 0.66 gives 6.
  const std::size_t wanted = draw < 0.33f ? 4 : draw < 0.66f ? 5 : 6;
  std::set<int> words;
  for (const ImageQuad* quad : tiles) words.insert(quad->no);
  // Tracks which words already hold a coin. With 3 words and 5 coins wanted, the first three coins
  // land on different words and the last two on any free tiles; with 7 words and 4 coins, no word
  // gets two.
  std::set<int> wordsWithGold;
  std::size_t chosen = 0;
  while (chosen < wanted && goldDraws < kMaxGoldDraws) {
    ++goldDraws;
    ImageQuad* quad = tiles[static_cast<std::size_t>(random.range(0, static_cast<int>(tiles.size())))];
    if (quad->IsGoldQuad) continue;
    // Every word gets its coin before any word gets a second.
    if (wordsWithGold.size() < words.size() && wordsWithGold.count(quad->no) != 0) continue;
    quad->IsGoldQuad = true;
    if (quad->imageGold) quad->imageGold->setAlpha(1.0f);
    goldQuadList[quad->dataPosition] = true;
    wordsWithGold.insert(quad->no);
    ++chosen;
  }
}

// The flag goes on the tiles outside the guided word; that word's own tiles are left as they are.
// ClearQuadGuide lifts it from every tile.
void ControlGame::SetQuadGuide(int guideWordNo) {
  for (const auto& tile : quads) {
    auto* quad = tile ? tile->getComponent<ImageQuad>() : nullptr;
    if (quad != nullptr && quad->no != guideWordNo) quad->SetIsGuide(true);
  }
}

void ControlGame::ClearQuadGuide() {
  for (const auto& tile : quads) {
    if (auto* quad = tile ? tile->getComponent<ImageQuad>() : nullptr) quad->SetIsGuide(false);
  }
}

void ControlGame::CollectSelectQuad(const std::vector<Point>& points) {
  core::Vector3 target;
  if (buttonBonusWord) target = buttonBonusWord->transform()->position();
  int k = 0;
  for (const Point p : points) {
    if (ImageQuad* quad = quadAt(p)) quad->MoveTextBonus(k, target);
    // Advances even when a cell has no tile, so each letter keeps its place in the selection: with
    // the middle of three missing, the others get 0 and 2.
    ++k;
  }
}

void ControlGame::ClearSelectQuad() {
  for (const auto& tile : quads) {
    if (auto* quad = tile ? tile->getComponent<ImageQuad>() : nullptr) quad->ClearSelected();
  }
}

void ControlGame::SetSelectOnce(const std::vector<Point>& points) {
  for (const Point p : points) {
    if (ImageQuad* quad = quadAt(p)) quad->SelectedOnce();
  }
}

std::optional<Point> ControlGame::MousePositionToDataPosition(bool dragging) const {
  const input::Input& in = input::Input::instance();
  core::Vector2 screen;
  if (in.touchCount() > 0) {
    screen = in.getTouch(0).position;
  } else {
    const core::Vector3 mouse = in.mousePosition();
    screen = {mouse.x, mouse.y};
  }
  engine::GameObject* parent = tilesParent(canvasQuad);
  auto* canvas = canvasQuad ? canvasQuad->getComponent<ui::Canvas>() : nullptr;
  // The parent supplies the tile space and the canvas the screen conversion, so without either
  // there is no cell, even during a drag.
  if (parent == nullptr || canvas == nullptr) return std::nullopt;
  canvas->updateLayout();
  // The tiles' own space: the grid rectangle's centre, y up, in canvas units.
  const core::Vector3 world = canvas->screenToWorld(screen);
  const core::Vector3 local = parent->transform()->inverseTransformPoint(world);
  const float gridW = cellSize.x * static_cast<float>(width);
  const float gridH = cellSize.y * static_cast<float>(height);
  // With the default sizes and no canvas offset, top is 520 - 200 = 320. A touch at local (0, 0)
  // then gives column floor(455 / 130) = 3 and row floor(320 / 130) = 2, returned as Point{2, 3}.
  const float top = gridH / 2.0f + quadOffset + canvasQuadOffset;
  // Floor, not a plain cast: at local.x = -460 the quotient is about -0.04, which a cast would
  // turn into column 0, while floor gives -1 and marks it outside.
  const float column = std::floor((local.x + gridW / 2.0f) / cellSize.x);
  const float row = std::floor((top - local.y) / cellSize.y);
  const bool inside = column >= 0.0f && column < static_cast<float>(width) && row >= 0.0f &&
                      row < static_cast<float>(height);
  if (!inside && !dragging) return std::nullopt;
  // Only a drag can bring an outside position here; row -1 becomes 0, and column 9 becomes 6 on a
  // grid 7 wide.
  const int i = std::clamp(static_cast<int>(row), 0, height - 1);
  const int j = std::clamp(static_cast<int>(column), 0, width - 1);
  return Point{i, j};
}

void ControlGame::ResetLayersSorting() {
  for (const auto& tile : quads) {
    auto* quad = tile ? tile->getComponent<ImageQuad>() : nullptr;
    // Takes off a single step of 100 per call: 105 becomes 5, exactly 100 stays, and 205 becomes
    // 105.
    if (quad != nullptr && quad->sortingOrder() > 100) quad->SetSortingOrder(quad->sortingOrder() - 100);
  }
}

}  // namespace tessalo::puzzle
