// The per-language record the main controller builds at start (nothing reads it yet).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.hpp"

namespace tessalo::shell {

class LanguageData final {
 public:
  LanguageData(int index, int chapter, std::string guideWord, core::Vector3 guidePosition,
               std::string levelPath, std::string guideDataPath, std::string dictPath);

  // Index 0, chapter 400, the code's tutorial word at (0, its position, 0), and the resource names
  // "l" + code, "g" + code and "d" + code.
  static LanguageData forCode(std::string_view code);

  int Index() const { return index_; }
  int Chapter() const { return chapter_; }
  const std::string& GuideWord() const { return guideWord_; }
  core::Vector3 GuidePosition() const { return guidePosition_; }
  const std::string& LevelPath() const { return levelPath_; }
  const std::string& GuideDataPath() const { return guideDataPath_; }
  const std::string& DictPath() const { return dictPath_; }

 private:
  int index_;
  int chapter_;
  std::string guideWord_;
  core::Vector3 guidePosition_;
  std::string levelPath_;
  std::string guideDataPath_;
  std::string dictPath_;
};

}  // namespace tessalo::shell
