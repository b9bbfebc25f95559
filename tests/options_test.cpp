// The command line: every option of the table read with its value, bad values and unknown options
// refused with a message naming them, refused combinations, and the help text made from the table.
#include "app/options.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixtures.h"

namespace {

// The messages and the help below are the English game's; the Japanese game's are checked apart.
class CommandLineTest : public testing::Test {
 protected:
  // The words of errors and help follow one current language shared by the whole process, so it
  // has to be English before a test body calls ParseCommandLine or HelpText.
  void SetUp() override { ui::SetLanguage(ui::Language::Named("en")); }
  // Puts Japanese back because CommandLineInJapanese has no fixture and asserts that it starts in
  // Japanese; without this its result would depend on which tests ran before it.
  void TearDown() override { ui::SetLanguage(ui::Language::Japanese()); }
};

// One command line that must be refused. The tests look for message inside the error instead of
// comparing the whole text, so a row can quote just the words that matter to it.
struct BadCase {
  // Printed when the row fails, since the rows share the same two expectations and would otherwise
  // look alike.
  const char* name;
  // The arguments alone, without the program's name in front.
  std::vector<std::string> args;
  const char* message;  // a part of the error
};

// Every refusal names what was wrong.
TEST_F(CommandLineTest, RefusesWhatItCannotRead) {
  // Limits are tried from just outside: 0 and 5 around the scale's 1 to 4, -1 and 101 around the
  // volume's 0 to 100. Other rows are inside the range but too fine: 0.2505 is above 0.25 and
  // still refused, while ReadsEveryOption accepts 1.125, and 1.0000001 hours would be 3,600,000.36
  // ms, not a whole number of them.
  const BadCase cases[] = {
      {"UnknownOption", {"--nope"}, "unknown option \"--nope\""},
      {"SeedWithoutNumber", {"--seed"}, "--seed needs N"},
      {"SeedNotANumber", {"--seed", "x1"}, "--seed needs a whole number"},
      {"SeedNegative", {"--seed", "-3"}, "not \"-3\""},
      {"GivenTwice", {"--fast", "--fast"}, "--fast is given twice"},
      {"ScaleZero", {"--scale", "0"}, "--scale needs a whole number from 1 to 4, not \"0\""},
      {"ScaleFive", {"--scale", "5"}, "--scale needs a whole number from 1 to 4, not \"5\""},
      {"ScaleWithUnit", {"--scale", "2x"}, "not \"2x\""},
      {"DirWithoutFolder", {"--dir"}, "--dir needs DIR"},
      {"DirMissing",
       {"--dir", "/nonexistent/rako"},
       "--dir needs a folder that exists, not \"/nonexistent/rako\""},
      {"DirIsAFile", {"--dir", RAKO_PROGRAM_DIR "/item.dat"}, "--dir needs a folder that exists"},
      {"DirEmpty", {"--dir", ""}, "--dir needs a folder that exists, not \"\""},
      {"PlatformWithoutName", {"-platform"}, "-platform needs"},
      {"PlatformGivenTwice", {"-platform", "xcb", "-platform", "offscreen"}, "-platform is given twice"},
      {"HelpWithVersion", {"--help", "--version"}, "cannot be given together"},
      {"SpeedZero",
       {"--speed", "0"},
       "--speed needs a number from 0.25 to 1000 (such as 0.5 or 2), not \"0\""},
      {"SpeedTooHigh", {"--speed", "1001"}, "not \"1001\""},
      {"SpeedBelowAQuarter", {"--speed", "0.24"}, "--speed needs a number from 0.25 to 1000"},
      {"SpeedTooFine", {"--speed", "0.2505"}, "not \"0.2505\""},
      {"SpeedNegative", {"--speed", "-2"}, "not \"-2\""},
      {"SpeedPointOnly", {"--speed", "2."}, "not \"2.\""},
      {"SpeedWithComma", {"--speed", "0,5"}, "not \"0,5\""},
      {"HoursNotANumber", {"--autoplay", "day"}, "--autoplay needs a number of hours"},
      {"HoursZero", {"--autoplay", "0"}, "not \"0\""},
      {"HoursTooMany", {"--autoplay", "100000.5"}, "not \"100000.5\""},
      {"HoursTooFine", {"--autoplay", "1.0000001"}, "--autoplay needs a number of hours"},
      {"HoursPointOnly", {"--autoplay", "3."}, "not \"3.\""},
      {"HoursNegative", {"--autoplay", "-1"}, "not \"-1\""},
      {"RecordWithoutFile", {"--record"}, "--record needs FILE"},
      {"ReplayEmptyName", {"--replay", ""}, "--replay needs the name of a file"},
      {"SpeedWithFast", {"--fast", "--speed", "10"}, "--speed and --fast cannot be given together"},
      {"RecordWithReplay",
       {"--record", "a", "--replay", "b"},
       "--record and --replay cannot be given together"},
      {"ReplayWithAutoplay", {"--replay", "b", "--autoplay", "1"}, "--replay and --autoplay cannot"},
      {"ReplayWithSeed", {"--replay", "b", "--seed", "1"}, "the recording carries the seed"},
      {"HeadlessWithSpeed", {"--headless", "--autoplay", "1", "--speed", "5"}, "--headless and --speed"},
      {"HeadlessWithPlatform",
       {"--headless", "--replay", "b", "-platform", "xcb"},
       "--headless and -platform"},
      {"HeadlessAlone", {"--headless"}, "--headless needs --replay or --autoplay"},
      {"HeadlessRecordingNobody", {"--headless", "--record", "a"}, "--headless needs --replay or --autoplay"},
      {"LanguageUnknown", {"--lang", "de"}, "--lang needs one of ja|en|fr, not \"de\""},
      {"VolumeWithoutNumber", {"--volume"}, "--volume needs N"},
      {"VolumeNegative", {"--volume", "-1"}, "--volume needs a whole number from 0 to 100, not \"-1\""},
      {"VolumeTooLoud", {"--volume", "101"}, "--volume needs a whole number from 0 to 100, not \"101\""},
      {"VolumeInPercent", {"--volume", "50%"}, "not \"50%\""},
      {"VolumeNotWhole", {"--volume", "0.5"}, "not \"0.5\""},
      {"VolumeGivenTwice", {"--volume", "10", "--volume", "20"}, "--volume is given twice"},
      {"ReplayWithLanguage", {"--replay", "b", "--lang", "en"}, "the recording carries the language"},
  };
  for (const BadCase& c : cases) {
    // A new string for each row, so that a message left by an earlier row cannot satisfy the
    // search below.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error)) << c.name;
    // find gives npos when the words are absent; the whole error is then printed beside the row's
    // name.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(CommandLineTest, ReadsEveryOption) {
  std::string error;
  // --dir accepts only a folder that exists, so a real one is made for the test.
  const std::string dir = MakeTempDir();
  // These options may stand together. --headless cannot join them because it is refused beside
  // -platform, nor --replay because it is refused beside --record, --seed and --autoplay; both are
  // read from a second command line below.
  const auto line = ParseCommandLine({"--seed", "42", "--fast", "-platform", "offscreen", "--scale", "3",
                                      "--dir", dir, "--mute", "--record", "run.rako", "--autoplay", "1.5"},
                                     error);
  // ASSERT, not EXPECT: the lines below dereference the result, which must not happen when it is
  // empty.
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->run.seed, 42u);
  EXPECT_TRUE(line->run.fast);
  EXPECT_EQ(line->run.scale, 3);
  // The folder is stored in canonical form, absolute and with symbolic links resolved, so the
  // expected path goes through canonical too; the temporary folder's own path may contain a link.
  EXPECT_EQ(line->run.dir, std::filesystem::canonical(dir).string());
  // The option and its value are handed on as two separate strings, in the order given.
  EXPECT_EQ(line->toolkitArgs, (std::vector<std::string>{"-platform", "offscreen"}));
  EXPECT_FALSE(line->help);
  EXPECT_TRUE(line->run.mute);
  EXPECT_EQ(line->record, "run.rako");
  // Hours become milliseconds: 1.5 * 3,600,000 = 5,400,000.
  EXPECT_EQ(line->autoplayMs, 5'400'000);
  EXPECT_FALSE(line->run.headless);

  const auto replay = ParseCommandLine({"--headless", "--replay", "run.rako"}, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_TRUE(replay->run.headless);
  EXPECT_EQ(replay->replay, "run.rako");
  // The limits 0.25 and 1000 belong to the range. These values have exact binary forms, which is
  // why the doubles can be compared with EXPECT_EQ.
  const struct {
    const char* given;
    double speed;
  } speeds[] = {{"1000", 1000}, {"0.25", 0.25}, {".5", 0.5}, {"2.5", 2.5}, {"1.125", 1.125}, {"7", 7}};
  for (const auto& s : speeds) {
    const auto read = ParseCommandLine({"--speed", s.given}, error);
    ASSERT_TRUE(read) << s.given << ": " << error;
    EXPECT_EQ(read->run.speed, s.speed) << s.given;
  }
  // Both ends of the conversion: 0.001 hours is 3.6 seconds, or 3,600 ms, and 100000 hours is
  // 360,000,000,000 ms, too much for 32 bits, hence the 64-bit field.
  const struct {
    const char* hours;
    std::int64_t ms;
  } hours[] = {{"24", 86'400'000}, {"0.001", 3'600}, {".5", 1'800'000}, {"100000", 360'000'000'000}};
  for (const auto& h : hours)
    EXPECT_EQ(ParseCommandLine({"--autoplay", h.hours}, error)->autoplayMs, h.ms) << h.hours;

  // The volume's whole range; --mute and the volume are both kept, and the layer lets --mute win.
  for (const int volume : {0, 1, 50, 100})
    EXPECT_EQ(ParseCommandLine({"--volume", std::to_string(volume)}, error)->run.volume, volume) << volume;
  const auto muted = ParseCommandLine({"--volume", "70", "--mute"}, error);
  ASSERT_TRUE(muted) << error;
  EXPECT_TRUE(muted->run.mute);
  EXPECT_EQ(muted->run.volume, 70);

  // An empty command line is valid and shows the defaults. Most fields below are simply unset; the
  // volume and the speed have working defaults, 100 and 1.
  const auto none = ParseCommandLine({}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->run.seed);
  EXPECT_EQ(none->run.volume, 100);
  EXPECT_FALSE(none->run.fast);
  EXPECT_FALSE(none->run.scale);
  EXPECT_TRUE(none->run.dir.empty());
  // A folder named from where the player stands stays the same folder wherever the game looks.
  EXPECT_EQ(ParseCommandLine({"--dir", "."}, error)->run.dir, std::filesystem::current_path().string());
  EXPECT_EQ(none->run.speed, 1);
  EXPECT_FALSE(none->autoplayMs);
  EXPECT_TRUE(none->record.empty());
  EXPECT_FALSE(none->lang);
  EXPECT_EQ(ParseCommandLine({"--lang", "en"}, error)->lang, ui::Language::Named("en"));
  EXPECT_EQ(ParseCommandLine({"--lang", "ja"}, error)->lang, ui::Language::Japanese());
  EXPECT_TRUE(ParseCommandLine({"--help"}, error)->help);
  EXPECT_TRUE(ParseCommandLine({"--version"}, error)->version);
}

// The help text lists every option of the table with its argument, and the refused combinations.
TEST_F(CommandLineTest, HelpListsTheTable) {
  const std::string help = HelpText();
  for (const Option& o : OptionTable()) {
    // Rebuilds the start of the option's help line, such as "  --seed N " or, where argument is
    // null, "  --fast ". The space at the end makes the whole name and argument match, so a longer
    // name cannot pass for a shorter one.
    const std::string shown =
        "  " + std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "") + " ";
    EXPECT_NE(help.find(shown), std::string::npos) << shown;
  }
  for (const char* shown :
       {"Refused together", "--help with --version", "--speed with --fast", "--record with --replay",
        "--headless with -platform", "Needed together", "--headless needs --replay or --autoplay"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown;
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(VersionText().rfind("rako ", 0), 0u);
  // Every line fits a terminal of 80 columns.
  std::size_t start = 0;
  // Steps from newline to newline; end - start is the line's length without its newline, at most
  // 79. It counts bytes, so a character outside ASCII counts for more than its width and the check
  // only gets stricter.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LT(end - start, 80u) << help.substr(start, end - start);
}

// Every option of the table is found by its name, is refused when given twice, and one that takes
// an argument is refused without it, naming the argument.
TEST_F(CommandLineTest, EveryOptionOfTheTableIsRead) {
  // With an empty table the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(OptionTable().empty());
  for (const Option& o : OptionTable()) {
    // Compares addresses, not contents: FindOption has to return the row inside the table that
    // OptionTable gives, not a copy. Two rows with the same name would fail here too, as one
    // search cannot return both.
    EXPECT_EQ(FindOption(o.name), &o) << o.name;
    std::string error;
    if (o.argument) {
      // The option comes last, so nothing follows it that could be taken as its argument.
      EXPECT_FALSE(ParseCommandLine({o.name}, error)) << o.name;
      // The whole message is compared here, for example "--seed needs N", so the argument's name
      // in the table is also the wording of the error.
      EXPECT_EQ(error, std::string(o.name) + " needs " + o.argument) << o.name;
    } else {
      // An option without an argument cannot lack one, so the repetition is tried instead.
      EXPECT_FALSE(ParseCommandLine({o.name, o.name}, error)) << o.name;
      EXPECT_EQ(error, std::string(o.name) + " is given twice") << o.name;
    }
  }
  EXPECT_EQ(FindOption("--nope"), nullptr);
}

// The Japanese game words its refusals and its help in Japanese; the options keep their names.
TEST(CommandLineInJapanese, RefusesAndHelpsInJapanese) {
  // A precondition: the rows below are Japanese, and there is no fixture here to set the language.
  ASSERT_EQ(ui::CurrentLanguage(), ui::Language::Japanese());
  const BadCase cases[] = {
      {"UnknownOption", {"--nope"}, "「--nope」というオプションはありません"},
      {"ScaleFive", {"--scale", "5"}, "--scale には 1 から 4 までの整数を指定してください（「5」ではなく）"},
      {"SpeedWithFast", {"--fast", "--speed", "10"}, "--speed と --fast は一緒に指定できません"},
      {"HeadlessAlone", {"--headless"}, "--headless には --replay か --autoplay が要ります"},
  };
  for (const BadCase& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  const std::string help = HelpText();
  for (const char* shown :
       {"使い方: rako", "--lang CODE", "ja（日本語）", "（français）", "一緒には指定できない"})
    EXPECT_NE(help.find(shown), std::string::npos) << shown;
  // Every line fits 80 columns of a terminal, where a Japanese character takes two.
  const auto columnsOf = [](const std::string& text) {
    // Counts columns in UTF-8 text. Bytes of the form 10xxxxxx continue a character and are
    // skipped; a first byte below 0x80 adds 1, any other adds 2. "ja（日本語）" is 17 bytes but 2 + 5 *
    // 2 = 12 columns. An accented Latin letter such as ç also adds 2, which can only overstate a
    // line's width.
    std::size_t n = 0;
    for (const char ch : text)
      if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) n += static_cast<unsigned char>(ch) < 0x80 ? 1 : 2;
    return n;
  };
  std::size_t start = 0;
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = help.substr(start, end - start);
    EXPECT_LT(columnsOf(line), 80u) << line;
  }
  // A reason that goes on to the next line goes on under its first word, counted in columns.
  const std::size_t from = help.find("一緒には指定できない:"), to = help.find("設定ファイル:");
  // The two headings bound the part scanned below; without them the positions would be npos and
  // the scan meaningless.
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  std::size_t reasonColumn = 0, goneOn = 0;
  start = from;
  // Takes the lines that end before the second heading begins.
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos && end < to; start = end + 1) {
    const std::string line = help.substr(start, end - start);
    // A line with an option and ": " opens a new reason, which starts right after those two
    // characters. Its column is kept for the lines that continue it.
    if (line.rfind("  --", 0) == 0 && line.find(": ") != std::string::npos) {
      reasonColumn = columnsOf(line.substr(0, line.find(": ") + 2));
    } else if (line.rfind("    ", 0) == 0) {
      // The indent is plain spaces, one byte and one column each, so this byte index can be
      // compared with a column.
      EXPECT_EQ(line.find_first_not_of(' '), reasonColumn) << line;
      ++goneOn;
    }
  }
  // If no reason were long enough to wrap, the alignment check above would not have run at all.
  EXPECT_GT(goneOn, 0u) << "no reason goes on to a second line";
}

// The language of the run: --lang, else the settings, else the first variable set of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG, by the code its value starts with; Japanese for C, C.codeset,
// POSIX or nothing set; English for a language the table has no row for.
TEST(LanguageChoice, OptionThenSettingsThenTheDesktop) {
  using ui::Language;
  const Language ja = Language::Japanese(), en = Language::Named("en"), fr = Language::Named("fr");
  struct Case {
    const char* name;
    // An empty optional means that the option or the setting was not given.
    std::optional<std::string> option, settings;
    // Holds just the variables that are set; one set to an empty string is still an entry, which
    // EmptyIsNotSet needs.
    std::map<std::string, std::string> env;
    Language want;
  } cases[] = {
      {"NothingSet", {}, {}, {}, ja},
      {"JapaneseDesktop", {}, {}, {{"LANG", "ja_JP.UTF-8"}}, ja},
      {"EnglishDesktop", {}, {}, {{"LANG", "en_US.UTF-8"}}, en},
      {"FrenchDesktop", {}, {}, {{"LANG", "fr_FR.UTF-8"}}, fr},
      {"FrenchOfCanada", {}, {}, {{"LC_MESSAGES", "fr_CA.UTF-8"}}, fr},
      {"FrenchFirstOfTheList", {}, {}, {{"LANGUAGE", "fr:en"}, {"LANG", "ja_JP.UTF-8"}}, fr},
      {"GermanDesktop", {}, {}, {{"LANG", "de_DE.UTF-8"}}, en},
      {"OptionFrench", "fr", {}, {{"LANG", "ja_JP.UTF-8"}}, fr},
      {"SettingsFrench", {}, "fr", {{"LANG", "en_US.UTF-8"}}, fr},
      {"CLocale", {}, {}, {{"LANG", "C"}}, ja},
      {"CUtf8", {}, {}, {{"LC_ALL", "C.UTF-8"}}, ja},
      {"Posix", {}, {}, {{"LC_ALL", "POSIX"}}, ja},
      {"LanguageListFirst", {}, {}, {{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, ja},
      {"LanguageBeforeLcAll", {}, {}, {{"LANGUAGE", "en_GB"}, {"LC_ALL", "ja_JP.UTF-8"}}, en},
      {"LcAllBeforeLang", {}, {}, {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, en},
      {"LcMessagesBeforeLang", {}, {}, {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ja},
      {"EmptyIsNotSet", {}, {}, {{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, en},
      {"CIsTheFirstSet", {}, {}, {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, ja},
      {"SettingsOverTheDesktop", {}, "en", {{"LANG", "ja_JP.UTF-8"}}, en},
      {"OptionOverTheSettings", "ja", "en", {{"LANG", "en_US.UTF-8"}}, ja},
      {"OptionOverTheDesktop", "en", {}, {}, en},
      {"BadSettingsIgnored", {}, "klingon", {{"LANG", "en_US.UTF-8"}}, en},
  };
  for (const Case& c : cases) {
    // Takes the place of the process's environment, so the result does not depend on the machine
    // running the test. Like the standard getenv it gives null for a name that is not set. The
    // pointer it returns goes into the row's own map and stays valid while the row is in use.
    const auto getenv = [&c](const char* v) -> const char* {
      const auto it = c.env.find(v);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(ChooseLanguage(c.option, c.settings, getenv), c.want) << c.name;
  }
  // Finds the value after --lang among other arguments. A --lang with nothing after it gives no
  // value here; refusing it is left to ParseCommandLine.
  EXPECT_EQ(LanguageArgument({"--seed", "1", "--lang", "en"}), "en");
  EXPECT_EQ(LanguageArgument({"--lang"}), std::nullopt);
  EXPECT_EQ(LanguageArgument({}), std::nullopt);
}

// README's table of options is the help text itself.
TEST_F(CommandLineTest, ReadmeShowsTheHelpText) {
  // An exact match, fences included: the closing fence follows the help directly, so the text must
  // end in a newline. A change to the option table or to the English wording therefore needs the
  // same change in the README.
  EXPECT_NE(ReadFile(RAKO_README).find("```text\n" + HelpText() + "```\n"), std::string::npos)
      << "README.md should show the output of rako --help in its section Options";
}

// README's table of exit codes has a row for every code the program gives, and for no other.
TEST_F(CommandLineTest, ReadmeTellsEveryExitCode) {
  const std::string readme = ReadFile(RAKO_README);
  const std::size_t table = readme.find("### Exit codes\n");
  // Must stop here when the heading is missing, since substr throws for a position of npos.
  ASSERT_NE(table, std::string::npos);
  std::set<int> rows;
  std::istringstream lines(readme.substr(table));
  // Reads until the next heading, but only once a row has been found: the first line is the
  // section's own heading and begins with '#' as well.
  for (std::string line; std::getline(lines, line) && (line.empty() || line[0] != '#' || rows.empty());) {
    // A row counts when a digit follows "| ", which passes over the table's header and its line of
    // dashes. stoi then stops at the first character that is not a digit, so "| 2 | ..." gives 2.
    if (line.size() > 4 && line.compare(0, 2, "| ") == 0 && std::isdigit(static_cast<unsigned char>(line[2])))
      rows.insert(std::stoi(line.substr(2)));
  }
  std::set<int> codes;
  for (const ExitCodeRow& row : ExitCodeTable()) codes.insert(row.code);
  // Equal sets check both directions: a code without a row fails, and so does a row without a
  // code. The order of the rows does not matter.
  EXPECT_EQ(rows, codes);
}

}  // namespace
