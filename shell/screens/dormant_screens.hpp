// The theme picker, its price dialog, the chapter list and the language screen of the scene "Game".
// Nothing in play opens them: each is built scaled to nothing (0.0001), as the screens leave
// themselves when they are not on show.
#pragma once

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class ControlMain;

namespace dormant_screens {

inline constexpr const char* kThemeSlot = "Prefabs/Pre_ThemeControl";
inline constexpr const char* kThemeButton = "Prefabs/Pre_ButtonTheme";
inline constexpr const char* kComingSoon = "Prefabs/Pre_ButtonComing";
inline constexpr const char* kChapterRow = "Prefabs/Pre_ChapterControl";
inline constexpr const char* kChapterCard = "Prefabs/Pre_ImageChapter";
inline constexpr int kOrderScreen = 150;
inline constexpr int kOrderBuyTheme = 160;
inline constexpr float kHidden = 0.0001f;

void RegisterTemplates();
// The theme rows of the background table: the fourteen named themes, their prices and levels.
void FillThemeTable(engine::GameObject* canvasBackground);
engine::GameObject* BuildCanvasTheme(ControlMain& main);
engine::GameObject* BuildCanvasBuyTheme(ControlMain& main, engine::GameObject* canvasTheme);
engine::GameObject* BuildCanvasLevel(ControlMain& main);
engine::GameObject* BuildCanvasLanguage(ControlMain& main);
// All four, stored in the main controller's handles.
void BuildAll(ControlMain& main);

}  // namespace dormant_screens
}  // namespace tessalo::shell
