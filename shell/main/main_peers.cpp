// The main controller's calls into its peers.
#include "shell/main/main_peers.hpp"

#include "platform/core/log.hpp"

namespace tessalo::shell::peers {

bool GameIsStart() { return false; }
void SetGameIsStart(bool) {}
bool GameIsOperate() { return false; }
void GamePreInit(const std::vector<puzzle::WordData>&) {}
void GameStart(const std::vector<puzzle::WordData>&, bool) {}
void GameClearInvoke() {}
void GameSetIsShowMessageBox(bool) {}
void GameSkipLevel() {}
void GameTest() {}
void GameMoveBottomButton(float) {}
void GameResetBottomButton(float) {}

void TextSetText(int, const std::string&) {}
void TextDisplay(int, const std::string&) {}
void TextDisplay() {}
void TextDisplayWithoutTextLevel() {}
void TextDisappear() {}
void TextPressButtonNext() {}
bool TextButtonNextInteractable() { return false; }
void TextMoveBottomButton(float) {}
void TextResetBottomButton(float) {}

void BonusWordHide() {}
void BonusWordMoveBottomButton(float) {}
void BonusWordResetBottomButton(float) {}
void ImagesBottomMoveBottomButton(float) {}
void ImagesBottomResetBottomButton(float) {}

void SetBannerVisibility(bool) {}
bool IsBannerLoaded() { return false; }
int SuggestBannerHeightPx() { return 0; }
void ShowInterstitial() {}
void ShowRewardVideo(services::RewardRequestSource) {}
bool IsRewardLoaded() { return false; }
void ShowPauseAd() {}
bool TakeApplicationPauseByAd() { return false; }
bool IsAdCovering() { return false; }

void CancelAllNotifications() {}
void ScheduleNotification(int id, double delaySeconds, const std::string& title, const std::string& text) {
  core::Log::info("[Notification] " + std::to_string(id) + " in " + std::to_string(delaySeconds) + " s: " + title +
                  ": " + text);
}
void StartAnalytics(const std::string&) {}
void SynchronizeStatistics() {}

void PlayClick() {}
void PlayOut() {}
void PlayStart() {}
void PlayHint() {}
void PlayMusicMain() {}
void PlayParticles() {}
void StopParticles() {}

void ControlCanvasBack() {}
void BlackDisappear() {}
void Black2Disappear() {}
bool RateDisablesEscape() { return false; }
void StopGiftParticles() {}

}  // namespace tessalo::shell::peers
