// Anchors the word game's library; the helpers of this folder sit beside it.
namespace tessalo::common {
int gameLibraryVersion() {
  return 1;
}
}  // namespace tessalo::common
