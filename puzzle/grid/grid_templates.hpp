// The letter grid's tile, flying letter and shadow templates, and its canvas.
#pragma once

namespace tessalo::puzzle {

class CanvasQuad;

struct GridTemplates final {
  static constexpr const char* kShadow1 = "Prefabs/Pre_ImageShadow1";
  static constexpr const char* kShadow2 = "Prefabs/Pre_ImageShadow2";
  static void Register();
  // The grid canvas at the game canvases' order, faded out: a grid rectangle "Quads" for the tiles
  // and one for the shadows under them.
  static CanvasQuad* BuildCanvasQuad();
};

}  // namespace tessalo::puzzle
