// The main controller's calls into the controllers and screens around it (the in-game controller,
// the game texts, the ad facade, the sound and particle hubs, the pop-up stack, the dimming layers,
// notifications and analytics). Kept in one place so the controller reads as its flow alone; each
// call does nothing when its peer is not in the scene.
#pragma once

#include <string>
#include <vector>

#include "puzzle/model/word_data.hpp"

namespace tessalo::services {
enum class RewardRequestSource;
}

namespace tessalo::shell::peers {

// The in-game controller.
bool GameIsStart();
void SetGameIsStart(bool flag);
bool GameIsOperate();
// The words are the level list's own records: the in-game controller sorts them in place.
void GamePreInit(std::vector<puzzle::WordData>& words);
void GameStart(std::vector<puzzle::WordData>& words, bool isGuide);
void GameClearInvoke();
void GameSetIsShowMessageBox(bool flag);
void GameSkipLevel();  // stop, level up, next
void GameTest();
void GameMoveBottomButton(float f);
void GameResetBottomButton(float f);

// The game texts (answer slots, level caption, level-complete panel).
void TextSetText(int level, const std::string& tip);
void TextDisplay(int level, const std::string& tip);
void TextDisplay();
void TextDisplayWithoutTextLevel();
void TextDisappear();
void TextPressButtonNext();
bool TextButtonNextInteractable();
void TextMoveBottomButton(float f);
void TextResetBottomButton(float f);

// The bonus-word panel and the images-bottom canvas.
// The level tips and the game canvases.
void TipsDisplay(const std::string& tip);
bool TipsDisappear();  // false when the tips screen has no fade of its own
void TipsMoveBottomButton(float f);
void TipsResetBottomButton(float f);
void CanvasGameDisplay();
void ImagesBottomDisplay();

void BonusWordHide();
void BonusWordMoveBottomButton(float f);
void BonusWordResetBottomButton(float f);
void ImagesBottomMoveBottomButton(float f);
void ImagesBottomResetBottomButton(float f);

// The ad facade.
void SetBannerVisibility(bool visible);
bool IsBannerLoaded();
// The native ad library's suggested banner height, screen pixels; 0 while it is not ready.
int SuggestBannerHeightPx();
void ShowInterstitial();
void ShowRewardVideo(services::RewardRequestSource source);
bool IsRewardLoaded();
void ShowPauseAd();
bool TakeApplicationPauseByAd();  // reads and clears the flag
bool IsAdCovering();

// Local notifications and analytics.
void CancelAllNotifications();
void ScheduleNotification(int id, double delaySeconds, const std::string& title, const std::string& text);
void StartAnalytics(const std::string& key);
void SynchronizeStatistics();

// Sound and particles.
void PlayClick();
void PlayOut();
void PlayIn();
void PlayStart();
void PlayHint();
void PlayMusicMain();
void PlayParticles();
void StopParticles();

// The pop-up stack and the dimming layers.
void ControlCanvasBack();
void BlackDisappear();
void Black2Disappear();
bool RateDisablesEscape();
void StopGiftParticles();

}  // namespace tessalo::shell::peers
