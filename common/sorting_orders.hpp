// The sorting orders of the word game's canvases, top to bottom: one table for the scene builders that
// make the layers and the controllers that move them.
#pragma once

namespace tessalo::common {

// Dialogs cover the lower dim layer, which covers the tutorial, the upper dim layer, the back button
// bar, the game canvases, the tips and the bottom images. A layer put away sits at kOrderDisabled.
inline constexpr int kOrderDialog = 302;
inline constexpr int kOrderCanvasBlack = 301;
inline constexpr int kOrderGuidePopup = 110;
inline constexpr int kOrderGuideBlack = 109;
inline constexpr int kOrderCanvasBlack2 = 101;
inline constexpr int kOrderButtonBack = 100;
inline constexpr int kOrderDialogDefault = 50;
inline constexpr int kOrderGameCanvas = 3;
inline constexpr int kOrderTips = 2;
inline constexpr int kOrderImagesBottom = 2;
inline constexpr int kOrderDisabled = -1;

}  // namespace tessalo::common
