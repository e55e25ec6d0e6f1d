// The language code from the device: the system language, the locale fall-back, the environment
// on the desktop and the --lang override.
#include "shell/localization/language_code.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/log.hpp"

namespace tessalo::shell {
namespace {

// Picks the two-letter language code by a fixed order of sources and checks each step of it. An
// accepted override comes first, then the device's system language, then the device's locale, and
// "us" when none of them gives a supported code. FakeDevice stands in for the device and counts
// how often its locale is asked, so a test can tell which source gave the answer. With no device
// installed, the answer comes from the environment variables instead. The device and the override
// are static state of LanguageCode, so the fixture resets both after each test.
class FakeDevice final : public DeviceLocale {
 public:
  FakeDevice(SystemLanguage language, std::string locale) : language_(language), locale_(std::move(locale)) {}
  SystemLanguage systemLanguage() const override { return language_; }
  std::string localeLanguage() const override {
    ++localeQueries;
    return locale_;
  }
  // Mutable because localeLanguage() is const in the interface, yet each query has to be counted.
  mutable int localeQueries = 0;

 private:
  SystemLanguage language_;
  std::string locale_;
};

class LanguageCodeTest : public testing::Test {
 protected:
  // Both settings outlive the fixture object; left in place, they would decide the code in
  // whichever test runs next.
  void TearDown() override {
    LanguageCode::setDevice(nullptr);
    LanguageCode::setOverride(std::nullopt);
  }
  // The device stays installed after the return, so later calls in the same test still answer from
  // it. Some tests call this for that effect alone and ignore the result.
  static std::string codeFor(SystemLanguage language, std::string locale) {
    auto device = std::make_shared<FakeDevice>(language, std::move(locale));
    LanguageCode::setDevice(device);
    return LanguageCode::getSystemLanguageCode();
  }
};

TEST_F(LanguageCodeTest, SystemLanguagesMapWithoutAskingTheLocale) {
  const std::pair<SystemLanguage, const char*> cases[] = {
      {SystemLanguage::Bulgarian, "bg"},  {SystemLanguage::Czech, "cs"},   {SystemLanguage::Danish, "da"},
      {SystemLanguage::Dutch, "nl"},      {SystemLanguage::Finnish, "fi"}, {SystemLanguage::French, "fr"},
      {SystemLanguage::German, "de"},     {SystemLanguage::Greek, "el"},   {SystemLanguage::Hungarian, "hu"},
      {SystemLanguage::Indonesian, "id"}, {SystemLanguage::Italian, "it"}, {SystemLanguage::Lithuanian, "lt"},
      {SystemLanguage::Norwegian, "no"},  {SystemLanguage::Polish, "pl"},  {SystemLanguage::Portuguese, "pt"},
      {SystemLanguage::Romanian, "ro"},   {SystemLanguage::Russian, "ru"}, {SystemLanguage::Slovak, "sk"},
      {SystemLanguage::Slovenian, "sl"},  {SystemLanguage::Spanish, "es"}, {SystemLanguage::Swedish, "sv"},
      {SystemLanguage::Turkish, "tr"},
  };
  for (const auto& [language, code] : cases) {
    // "MS" is a locale that yields "ms" when the system language is Unknown, so consulting it by
    // mistake would show up as a code that is nowhere in the table. A new device for each case
    // starts the query count at 0.
    auto device = std::make_shared<FakeDevice>(language, "MS");
    LanguageCode::setDevice(device);
    EXPECT_EQ(LanguageCode::getSystemLanguageCode(), code);
    EXPECT_EQ(device->localeQueries, 0) << code;
  }
}

TEST_F(LanguageCodeTest, OtherLanguagesFallBackToTheLocaleThenToUs) {
  struct Case {
    SystemLanguage language;
    const char* locale;
    const char* code;
  };
  // The locale decides here. English with "EN" gives "us", but English with "GA" gives "ga", and
  // SerboCroatian splits into "hr" or "sr" by locale alone. A locale without a supported code,
  // such as "JA" or "ZH", ends at "us".
  const Case cases[] = {
      {SystemLanguage::English, "EN", "us"},       {SystemLanguage::Japanese, "JA", "us"},
      {SystemLanguage::Unknown, "MS", "ms"},       {SystemLanguage::Unknown, "AZ", "az"},
      {SystemLanguage::English, "GA", "ga"},       {SystemLanguage::SerboCroatian, "HR", "hr"},
      {SystemLanguage::SerboCroatian, "SR", "sr"}, {SystemLanguage::Unknown, "ms", "us"},  // upper case only
      {SystemLanguage::Unknown, "", "us"},         {SystemLanguage::Chinese, "ZH", "us"},
  };
  for (const Case& c : cases) EXPECT_EQ(codeFor(c.language, c.locale), c.code) << c.locale;
}

TEST_F(LanguageCodeTest, ResourceNamesCarryTheCode) {
  codeFor(SystemLanguage::German, "");
  // A resource name is one letter for the kind of file followed by the current code: "t" or "g"
  // plus "de".
  EXPECT_EQ(LanguageCode::GetTheTranslateFile(), "tde");
  EXPECT_EQ(LanguageCode::GetTheGuideFile(), "gde");
}

TEST_F(LanguageCodeTest, OverrideReplacesTheDeviceUnlessTheGameLacksTheLanguage) {
  codeFor(SystemLanguage::German, "");
  LanguageCode::setOverride("pt");
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "pt");
  {
    core::LogCapture log;
    LanguageCode::setOverride("ja");
    EXPECT_TRUE(log.contains(core::LogLevel::Warning, "'ja'"));
  }
  // The refused "ja" also ended the earlier "pt" override: the German device answers again, not
  // the last accepted value.
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "de");
  // As an override "us" is a choice like the others and beats the German device, although
  // elsewhere it is the last resort.
  LanguageCode::setOverride("us");
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "us");
  LanguageCode::setOverride(std::nullopt);
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "de");
}

TEST(EnvironmentLocaleTest, LanguagePartOfALocaleName) {
  // The language part ends at the first separator, whether "_", "-" or ".", and is lower-cased:
  // "pt_BR.UTF-8" gives "pt" and "C.UTF-8" gives "c". An empty name gives an empty part.
  const std::pair<const char*, const char*> cases[] = {
      {"pt_BR.UTF-8", "pt"}, {"de_DE@euro", "de"}, {"nb_NO", "nb"}, {"FR", "fr"},
      {"C.UTF-8", "c"},      {"en-GB", "en"},      {"", ""},
  };
  for (const auto& [name, language] : cases) EXPECT_EQ(EnvironmentLocale::languageOf(name), language) << name;
  // Several codes can lead to one language: "nb" is Norwegian, and "in" is the former ISO code for
  // Indonesian. "ms" has no system language, so that code can only be reached through the locale.
  EXPECT_EQ(EnvironmentLocale::fromIsoCode("nb"), SystemLanguage::Norwegian);
  EXPECT_EQ(EnvironmentLocale::fromIsoCode("in"), SystemLanguage::Indonesian);
  EXPECT_EQ(EnvironmentLocale::fromIsoCode("c"), SystemLanguage::English);
  EXPECT_EQ(EnvironmentLocale::fromIsoCode("ms"), SystemLanguage::Unknown);
}

// The variables are read on every call, LC_ALL first, an empty one skipped.
TEST_F(LanguageCodeTest, DesktopReadsTheEnvironmentEachTime) {
  // The optional keeps a variable that was unset apart from one set to an empty string, so that
  // each can be put back as it was.
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  Saved saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
  for (Saved& s : saved) {
    // The value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* v = std::getenv(s.name)) s.value = v;
  }
  LanguageCode::setDevice(nullptr);

  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  ::setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "fr");
  ::setenv("LC_ALL", "ms_MY.UTF-8", 1);
  // LC_ALL now has a value and beats LC_MESSAGES. "ms" maps to no system language, so the code
  // comes from the locale part, which GetLanguageCode returns in upper case.
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "ms");
  EXPECT_EQ(LanguageCode::GetLanguageCode(), "MS");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "de");
  ::unsetenv("LANG");
  EXPECT_EQ(LanguageCode::getSystemLanguageCode(), "us");
  EXPECT_EQ(LanguageCode::GetLanguageCode(), "");

  // This runs even when a check above fails, because EXPECT does not leave the function. An ASSERT
  // there would skip it and leak the changed variables into later tests.
  for (const Saved& s : saved) {
    if (s.value) {
      ::setenv(s.name, s.value->c_str(), 1);
    } else {
      ::unsetenv(s.name);
    }
  }
}

}  // namespace
}  // namespace tessalo::shell
