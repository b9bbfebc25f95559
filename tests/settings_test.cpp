// The settings file: what its lines stand for, each line it cannot read named with the file, the
// line and what is wrong, a missing file as no settings, and the command line over it (the same
// option, or one refused together with it, overrides a line).
#include "app/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "platform/language.h"
#include "support/fixtures.h"

namespace {

using Arguments = std::vector<std::vector<std::string>>;

// The messages are read in English; one case reads them in Japanese.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override { ui::SetLanguage(ui::Language::Named("en")); }
  void TearDown() override { ui::SetLanguage(ui::Language::Japanese()); }
};

std::string SettingsFile(const std::string& text) {
  const std::string path = MakeTempDir() + "rako.conf";
  WriteFile(path, text);
  return path;
}

// A player's file as written by hand: comments, blank lines, spaces, a line ending from Windows.
TEST_F(SettingsTest, ReadsWhatTheLinesStandFor) {
  const std::string path = SettingsFile(
      "# kept for every run\n\n  scale=3  \r\nmute = no\n\tspeed =  20 # faster\n# mute = yes\nlang = en\n");
  std::string error;
  const auto settings = ReadSettings(path, error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(*settings, (Arguments{{"--scale", "3"}, {"--speed", "20"}, {"--lang", "en"}}));
  EXPECT_EQ(SettingsLanguage(*settings), "en");

  // The example the help text shows reads as it says, in every language.
  for (const ui::LanguageRow& row : ui::Language::Table()) {
    ui::SetLanguage(ui::Language::Named(row.code));
    const auto example = ReadSettings(SettingsFile(SettingsExample()), error);
    ASSERT_TRUE(example) << error;
    EXPECT_EQ(*example, (Arguments{{"--scale", "2"}, {"--mute"}}));
    EXPECT_EQ(SettingsLanguage(*example), std::nullopt);
  }

  // A missing file, or an empty one, holds no settings.
  for (const std::string& none : {MakeTempDir() + "rako.conf", SettingsFile("")}) {
    const auto nothing = ReadSettings(none, error);
    ASSERT_TRUE(nothing) << error;
    EXPECT_TRUE(nothing->empty());
  }
}

TEST_F(SettingsTest, NamesTheFileTheLineAndWhatIsWrong) {
  const struct {
    const char* name;
    const char* text;
    const char* message;  // after "PATH:"
  } cases[] = {
      {"UnknownName", "# sizes\nscal = 2\n",
       "2: unknown setting \"scal\" (the settings are scale, mute, speed, lang)"},
      {"OptionNotKept", "seed = 4\n",
       "1: unknown setting \"seed\" (the settings are scale, mute, speed, lang)"},
      {"OptionSpelledAsOnTheCommandLine", "--scale = 2\n", "1: unknown setting \"--scale\""},
      {"ScaleTooLarge", "scale = 9\n", "1: scale needs a whole number from 1 to 4, not \"9\""},
      {"ScaleEmpty", "\n\nscale =\n", "3: scale needs a whole number from 1 to 4, not \"\""},
      {"SpeedZero", "speed = 0\n", "1: speed needs a whole number from 1 to 1000, not \"0\""},
      {"MuteNeitherYesNorNo", "mute = on\n", "1: mute needs yes or no, not \"on\""},
      {"LanguageUnknown", "lang = de\n", "1: lang needs one of ja|en|fr, not \"de\""},
      {"FlagWithoutValue", "mute\n", "1: \"mute\" is no setting: write name = value"},
      {"SetTwice", "scale = 2\nmute = yes\nscale = 3\n", "3: scale is set twice, first on line 1"},
      {"NameEmpty", "= 2\n", "1: unknown setting \"\""},
  };
  for (const auto& c : cases) {
    const std::string path = SettingsFile(c.text);
    std::string error;
    EXPECT_FALSE(ReadSettings(path, error)) << c.name;
    EXPECT_EQ(error.rfind(path + ":" + c.message, 0), 0u) << c.name << ": " << error;
  }

  // A player whose game speaks Japanese reads it in Japanese.
  ui::SetLanguage(ui::Language::Japanese());
  const std::string path = SettingsFile("scale = 9\n");
  std::string japanese;
  EXPECT_FALSE(ReadSettings(path, japanese));
  EXPECT_EQ(japanese, path + ":1: scale には 1 から 4 までの整数を指定してください（「9」ではなく）");
  ui::SetLanguage(ui::Language::Named("en"));

  // A folder or a FIFO where the file should be is refused, not read as empty (and the FIFO not
  // opened: that would wait for a writer); a folder on the way is no settings file at all.
  const std::string folder = MakeTempDir();
  const std::string fifo = folder + "/rako.conf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& notAFile : {folder, fifo}) {
    std::string error;
    EXPECT_FALSE(ReadSettings(notAFile, error));
    EXPECT_NE(error.find("the settings file " + notAFile + " is not a file"), std::string::npos) << error;
  }
  std::string error;
  const std::string onTheWay = SettingsFile("scale = 2\n") + "/rako.conf";
  const auto none = ReadSettings(onTheWay, error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->empty());
}

// The command line with the settings under it: what the player typed for this run wins.
TEST_F(SettingsTest, TheCommandLineOverridesItsLines) {
  using ui::Language;
  const Arguments settings = {{"--scale", "2"}, {"--mute"}, {"--speed", "10"}, {"--lang", "en"}};
  const struct {
    const char* name;
    std::vector<std::string> args;
    int scale;
    bool mute;
    int speed;
    std::optional<Language> lang;
  } cases[] = {
      {"SettingsAlone", {}, 2, true, 10, Language::Named("en")},
      {"ScaleOnTheCommandLine", {"--scale", "3"}, 3, true, 10, Language::Named("en")},
      {"SpeedOnTheCommandLine", {"--speed", "500"}, 2, true, 500, Language::Named("en")},
      {"LanguageOnTheCommandLine", {"--lang", "ja"}, 2, true, 10, Language::Japanese()},
      // --fast and --headless are refused together with --speed: the file's speed yields to them,
      // and a replay speaks its recorded language, not the file's.
      {"FastOverridesSpeed", {"--fast"}, 2, true, 1, Language::Named("en")},
      {"HeadlessOverridesSpeed", {"--headless", "--autoplay", "1"}, 2, true, 1, Language::Named("en")},
      {"ReplayOverridesLanguage", {"--replay", "run.rako"}, 2, true, 10, std::nullopt},
      // A file named like an option is an option's value, not the option.
      {"ValueThatLooksLikeAnOption", {"--record", "--speed"}, 2, true, 10, Language::Named("en")},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto line = ParseCommandLine(UnderCommandLine(settings, c.args), error);
    ASSERT_TRUE(line) << c.name << ": " << error;
    EXPECT_EQ(line->run.scale, c.scale) << c.name;
    EXPECT_EQ(line->run.mute, c.mute) << c.name;
    EXPECT_EQ(line->run.speed, c.speed) << c.name;
    EXPECT_EQ(line->lang, c.lang) << c.name;
  }
}

// The file is found where the player's settings are.
TEST_F(SettingsTest, LivesInThePlayersSettingsFolder) {
  const char* before = getenv("XDG_CONFIG_HOME");
  const std::string saved = before ? before : "";
  setenv("XDG_CONFIG_HOME", "/conf/me", 1);
  EXPECT_EQ(SettingsPath(), "/conf/me/rako/rako.conf");
  if (before)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
