// The settings file: what its lines stand for, each line it cannot read named with the file, the
// line and what is wrong, a missing file as no settings, and the command line over it (the same
// option, or one refused together with it, overrides a line).
#include "app/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "platform/language.h"
#include "platform/quote.h"
#include "support/fixtures.h"

namespace {

using Arguments = std::vector<std::vector<std::string>>;

// The messages are read in English; one case reads them in Japanese.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override { ui::SetLanguage(ui::Language::Named("en")); }
  void TearDown() override { ui::SetLanguage(ui::Language::Japanese()); }
};

std::string SettingsFileOf(const std::string& text) {
  const std::string path = MakeTempDir() + "rako.conf";
  WriteFile(path, text);
  return path;
}

// The file read and its lines taken as start-up takes them: the file's failure, else its lines'.
std::optional<Arguments> ReadSettings(const std::string& path, std::string& error) {
  const SettingsFile file = SettingsFile::Read(path);
  error = file.failure();
  if (!error.empty()) return std::nullopt;
  return file.arguments(error);
}

// A player's file as written by hand: comments, blank lines, spaces, a line ending from Windows.
TEST_F(SettingsTest, ReadsWhatTheLinesStandFor) {
  const std::string path = SettingsFileOf(
      "# kept for every run\n\n  scale=3  \r\nmute = no\n\tspeed =  20 # faster\n# mute = yes\nlang = en\n"
      "volume = 0\n");
  std::string error;
  const auto settings = ReadSettings(path, error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(*settings, (Arguments{{"--scale", "3"}, {"--speed", "20"}, {"--lang", "en"}, {"--volume", "0"}}));
  EXPECT_EQ(SettingsFile::Read(path).language(), "en");

  // The example the help text shows reads as it says, in every language.
  for (const ui::LanguageRow& row : ui::Language::Table()) {
    ui::SetLanguage(ui::Language::Named(row.code));
    const std::string example = SettingsFileOf(SettingsExample());
    const auto arguments = ReadSettings(example, error);
    ASSERT_TRUE(arguments) << error;
    EXPECT_EQ(*arguments, (Arguments{{"--scale", "2"}, {"--mute"}}));
    EXPECT_EQ(SettingsFile::Read(example).language(), std::nullopt);
  }

  // A missing file, or an empty one, holds no settings.
  for (const std::string& none : {MakeTempDir() + "rako.conf", SettingsFileOf("")}) {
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
       "2: unknown setting \"scal\" (the settings are scale, volume, mute, speed, lang)"},
      {"OptionNotKept", "seed = 4\n",
       "1: unknown setting \"seed\" (the settings are scale, volume, mute, speed, lang)"},
      {"OptionSpelledAsOnTheCommandLine", "--scale = 2\n", "1: unknown setting \"--scale\""},
      {"ScaleTooLarge", "scale = 9\n", "1: scale needs a whole number from 1 to 4, not \"9\""},
      {"ScaleEmpty", "\n\nscale =\n", "3: scale needs a whole number from 1 to 4, not \"\""},
      {"SpeedZero", "speed = 0\n", "1: speed needs a number from 0.25 to 1000 (such as 0.5 or 2), not \"0\""},
      {"MuteNeitherYesNorNo", "mute = on\n", "1: mute needs yes or no, not \"on\""},
      {"VolumeTooLoud", "volume = 150\n", "1: volume needs a whole number from 0 to 100, not \"150\""},
      {"VolumeInWords", "volume = loud\n", "1: volume needs a whole number from 0 to 100, not \"loud\""},
      {"LanguageUnknown", "lang = de\n", "1: lang needs one of ja|en|fr, not \"de\""},
      {"FlagWithoutValue", "mute\n", "1: \"mute\" is no setting: write name = value"},
      {"SetTwice", "scale = 2\nmute = yes\nscale = 3\n", "3: scale is set twice, first on line 1"},
      {"NameEmpty", "= 2\n", "1: unknown setting \"\""},
  };
  for (const auto& c : cases) {
    const std::string path = SettingsFileOf(c.text);
    std::string error;
    EXPECT_FALSE(ReadSettings(path, error)) << c.name;
    EXPECT_EQ(error.rfind(path + ":" + c.message, 0), 0u) << c.name << ": " << error;
  }

  // A player whose game speaks Japanese reads it in Japanese.
  ui::SetLanguage(ui::Language::Japanese());
  const std::string path = SettingsFileOf("scale = 9\n");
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
  const std::string onTheWay = SettingsFileOf("scale = 2\n") + "/rako.conf";
  const auto none = ReadSettings(onTheWay, error);
  ASSERT_TRUE(none) << error;
  EXPECT_TRUE(none->empty());
}

// Every message in both languages, each quoting the file as a message may: a NUL, a control
// character or a byte that is no UTF-8 shown escaped (a NUL once cut the message short, and the
// rest reached the terminal raw), and no more than a line's worth of a value of any length.
TEST_F(SettingsTest, EveryMessageInBothLanguagesQuotingTheFileSafely) {
  // (A value of two million characters, once echoed whole, now makes a file larger than the bound.)
  const std::string huge(60'000, '9');
  const std::string cut = std::string(ui::kQuotedColumns, '9') + "...";
  const struct {
    const char* name;
    std::string text;
    std::string english;  // after "PATH:"
    std::string japanese;
  } cases[] = {
      {"NulInALine", std::string("sc\0ale = 2\n", 11),
       "1: unknown setting \"sc\\0ale\" (the settings are scale, volume, mute, speed, lang)",
       "1: 「sc\\0ale」という設定はありません（設定は scale, volume, mute, speed, lang）"},
      {"NulWithoutEquals", std::string("sc\0", 3), "1: \"sc\\0\" is no setting: write name = value",
       "1: 「sc\\0」は設定ではありません。「名前 = 値」と書いてください"},
      {"ByteThatIsNoUtf8", "scale = 2\xff\n", "1: scale needs a whole number from 1 to 4, not \"2\\xFF\"",
       "1: scale には 1 から 4 までの整数を指定してください（「2\\xFF」ではなく）"},
      {"ControlCharacter",
       "mute = y\x1b"
       "es\n",
       "1: mute needs yes or no, not \"y\\x1Bes\"",
       "1: mute には yes か no を指定してください（「y\\x1Bes」ではなく）"},
      {"ValueOfSixtyThousandCharacters", "scale = " + huge + "\n",
       "1: scale needs a whole number from 1 to 4, not \"" + cut + "\"",
       "1: scale には 1 から 4 までの整数を指定してください（「" + cut + "」ではなく）"},
      {"JapaneseKeptWhole", "lang = 日本語\n", "1: lang needs one of ja|en|fr, not \"日本語\"",
       "1: lang には ja|en|fr のどれかを指定してください（「日本語」ではなく）"},
      {"SetTwice", "speed = 2\nspeed = 3\n", "2: speed is set twice, first on line 1",
       "2: speed が二度設定されています（最初は 1 行目）"},
  };
  for (const auto& c : cases) {
    const std::string path = SettingsFileOf(c.text);
    for (const ui::Language language : {ui::Language::Named("en"), ui::Language::Japanese()}) {
      ui::SetLanguage(language);
      std::string error;
      EXPECT_FALSE(ReadSettings(path, error)) << c.name;
      EXPECT_EQ(error, path + ":" + (language == ui::Language::Named("en") ? c.english : c.japanese))
          << c.name;
    }
  }

  // What is wrong with the file as a whole, in both languages too: a link that leads round in a
  // loop has its own sentence in English as in Japanese, not the system's words.
  const std::string folder = MakeTempDir();
  const std::string loop = folder + "rako.conf";
  ASSERT_EQ(symlink(loop.c_str(), loop.c_str()), 0);
  const struct {
    ui::Language language;
    std::string message;
  } loops[] = {
      {ui::Language::Named("en"),
       "cannot read the settings file " + loop + ": the symbolic links go round in a loop"},
      {ui::Language::Japanese(),
       "設定ファイル " + loop + " を読めません: シンボリックリンクが循環しています"},
  };
  for (const auto& l : loops) {
    ui::SetLanguage(l.language);
    EXPECT_EQ(SettingsFile::Read(loop).failure(), l.message);
  }
}

// The lang line words the file's other errors wherever it stands: the language it names is found
// whatever else the file holds, the first line that names one.
TEST_F(SettingsTest, TheLangLineIsFoundWhereverItStands) {
  const struct {
    const char* name;
    const char* text;
    std::optional<std::string> language;
  } cases[] = {
      {"FirstLineBeforeABadOne", "lang = en\nscale = 9\n", "en"},
      {"LastLineAfterABadOne", "scale = 9\n# a comment\n  lang=ja  # mine\n", "ja"},
      {"PastALanguageThatIsNone", "lang = de\nlang = en\n", "en"},
      {"BehindALineWithoutEquals", "nonsense\nlang = en\n", "en"},
      {"CommentedOut", "# lang = en\n", std::nullopt},
      {"OtherName", "language = en\n", std::nullopt},
      {"NoEquals", "lang en\n", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SettingsFile::Read(SettingsFileOf(c.text)).language(), c.language) << c.name;
}

// The file is read only up to its bound: a larger one is refused by its size, before any of it is
// read, however large (a sparse file of 3 GiB once cost 18.8 s and 18.9 GB before its first line
// was refused); a file at the bound is read.
TEST_F(SettingsTest, ALargerFileIsRefusedUnread) {
  const std::string folder = MakeTempDir();
  const struct {
    const char* name;
    std::uint64_t size;
    bool read;
  } cases[] = {
      {"AtTheBound", kSettingsMostBytes, true},
      {"AByteMore", kSettingsMostBytes + 1, false},
      {"ThreeGibibytesSparse", std::uint64_t{3} << 30, false},
  };
  for (const auto& c : cases) {
    // Comment lines, then the rest of the size a hole (zero bytes read as an unknown name, which a
    // file at the bound must not reach: it ends in a comment line of its own).
    const std::string path = folder + c.name + ".conf";
    WriteFile(path, "# kept\n");
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(c.size)), 0) << c.name;
    if (c.read) {
      std::string bytes(c.size, '#');
      for (std::size_t at = 63; at < bytes.size(); at += 64) bytes[at] = '\n';
      WriteFile(path, bytes);
    }
    std::string error;
    const auto settings = ReadSettings(path, error);
    EXPECT_EQ(settings.has_value(), c.read) << c.name << ": " << error;
    if (!c.read) {
      EXPECT_EQ(error,
                "the settings file " + path + " is larger than 65536 bytes, too large for a few short lines")
          << c.name;
    }
  }
}

// The command line with the settings under it: what the player typed for this run wins.
TEST_F(SettingsTest, TheCommandLineOverridesItsLines) {
  using ui::Language;
  const Arguments settings = {
      {"--scale", "2"}, {"--mute"}, {"--speed", "10"}, {"--lang", "en"}, {"--volume", "30"}};
  const struct {
    const char* name;
    std::vector<std::string> args;
    int scale;
    bool mute;
    double speed;
    std::optional<Language> lang;
    int volume;
  } cases[] = {
      {"SettingsAlone", {}, 2, true, 10, Language::Named("en"), 30},
      {"ScaleOnTheCommandLine", {"--scale", "3"}, 3, true, 10, Language::Named("en"), 30},
      {"SpeedOnTheCommandLine", {"--speed", "500"}, 2, true, 500, Language::Named("en"), 30},
      {"SlowerOnTheCommandLine", {"--speed", "0.25"}, 2, true, 0.25, Language::Named("en"), 30},
      {"LanguageOnTheCommandLine", {"--lang", "ja"}, 2, true, 10, Language::Japanese(), 30},
      // The file's mute stays under a volume given for this run: --mute wins over any volume.
      {"VolumeOnTheCommandLine", {"--volume", "80"}, 2, true, 10, Language::Named("en"), 80},
      // --fast and --headless are refused together with --speed: the file's speed yields to them,
      // and a replay speaks its recorded language, not the file's.
      {"FastOverridesSpeed", {"--fast"}, 2, true, 1, Language::Named("en"), 30},
      {"HeadlessOverridesSpeed", {"--headless", "--autoplay", "1"}, 2, true, 1, Language::Named("en"), 30},
      {"ReplayOverridesLanguage", {"--replay", "run.rako"}, 2, true, 10, std::nullopt, 30},
      // A file named like an option is an option's value, not the option.
      {"ValueThatLooksLikeAnOption", {"--record", "--speed"}, 2, true, 10, Language::Named("en"), 30},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto line = ParseCommandLine(UnderCommandLine(settings, c.args), error);
    ASSERT_TRUE(line) << c.name << ": " << error;
    EXPECT_EQ(line->run.scale, c.scale) << c.name;
    EXPECT_EQ(line->run.mute, c.mute) << c.name;
    EXPECT_EQ(line->run.speed, c.speed) << c.name;
    EXPECT_EQ(line->lang, c.lang) << c.name;
    EXPECT_EQ(line->run.volume, c.volume) << c.name;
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
