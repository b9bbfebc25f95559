// Whole runs of the program in this process, as the command line starts them: an autoplay that is
// recorded and replayed to the same stored game byte for byte, replays refused for a damaged file or
// another starting point, and the autoplay reaching every control a player can reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/recording.h"
#include "app/startup.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/wavemix.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

class RunsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseProgramCopy();
    // The runs' own drivers answer the message boxes.
    ui::SetDialogTestMode(false);
  }
  void TearDown() override {
    ui::SetInputObserver(nullptr);
    ui::SetDialogTestMode(true);
    ui::WaveMix::UseDevice(true);
    ui::WaveMix::LeaveOutLateCues(false);
    ui::Clock::Start(ui::Pacing::Manual);
    ResetProgramState();
    GameTest::TearDown();
  }

  // Runs the program with these arguments; its exit code, and what it wrote to stderr (and to
  // stdout).
  static int Run(const std::vector<std::string>& args, std::string* errors = nullptr,
                 std::string* output = nullptr) {
    std::string program = "rako";
    std::vector<std::string> given = args;
    std::vector<char*> argv{program.data()};
    for (std::string& a : given) argv.push_back(a.data());
    ResetProgramState();
    testing::internal::CaptureStderr();
    if (output) testing::internal::CaptureStdout();
    const int code = RunProgram(static_cast<int>(argv.size()), argv.data());
    if (output) *output = testing::internal::GetCapturedStdout();
    const std::string said = testing::internal::GetCapturedStderr();
    if (errors) *errors = said;
    return code;
  }

  std::string save() const { return programDir_ + "mydata.dat"; }
};

// An autoplay of some hours, with endings and restarts, is recorded; replayed headless from the
// same start it takes the same inputs at the same game times and stores the same game, byte for byte.
TEST_F(RunsTest, RecordedRunIsReplayedToTheSameStoredGame) {
  const std::string rec = programDir_ + "run.rako";
  ASSERT_EQ(Run({"--headless", "--autoplay", "3", "--seed", "11", "--record", rec}), 0);
  const std::string stored = ReadFile(save());
  ASSERT_FALSE(stored.empty());
  const std::string recording = ReadFile(rec);
  EXPECT_NE(recording.find("\nstart "), std::string::npos) << "the program started again in the run";
  EXPECT_NE(recording.find(" answer "), std::string::npos) << "a message box was answered";

  std::remove(save().c_str());
  std::string errors;
  EXPECT_EQ(Run({"--headless", "--replay", rec}, &errors), 0) << errors;
  EXPECT_EQ(ReadFile(save()), stored);
}

// A replay is refused with exit code 2 and a message when its file is damaged or does not start
// where the recorded run started; the save is left alone.
TEST_F(RunsTest, ReplayIsRefusedForADamagedFileOrAnotherStart) {
  const std::string rec = programDir_ + "run.rako";
  ASSERT_EQ(Run({"--headless", "--autoplay", "0.05", "--seed", "5", "--record", rec}), 0);
  const std::string stored = ReadFile(save());
  std::string errors;
  // The run stored a game, and it started from none.
  EXPECT_EQ(Run({"--headless", "--replay", rec}, &errors), 2);
  // In the game's language (Japanese, with the desktop's language unset or C).
  EXPECT_NE(
      errors.find("を再生できません：mydata.dat がここにはありますが、記録した遊びはそれなしで始まりました"),
      std::string::npos)
      << errors;
  EXPECT_EQ(ReadFile(save()), stored);

  std::remove(save().c_str());
  std::string damaged = ReadFile(rec);
  damaged[damaged.size() / 2] ^= 1;
  WriteFile(rec, damaged);
  EXPECT_EQ(Run({"--headless", "--replay", rec}, &errors), 2);
  EXPECT_NE(errors.find(rec + " は壊れています"), std::string::npos) << errors;
  EXPECT_TRUE(ReadFile(save()).empty());
}

// How many times the text holds what.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A driven run goes no further than a save that fails or data files that cannot be loaded: it says
// so once and ends with the code that tells it (an autoplay once ended with 0 after seven failed
// saves, and one without its data files showed the error some 400 times and ended with 0). The
// stored game stays as it was.
TEST_F(RunsTest, ADrivenRunEndsAtAFailedSaveOrLoadWithItsCode) {
  // A recording of a short run from no save, to be replayed where the save fails.
  const std::string rec = MakeTempDir() + "short.rako";
  ASSERT_EQ(Run({"--headless", "--autoplay", "0.5", "--seed", "5", "--record", rec}), 0);
  std::remove(save().c_str());
  const struct {
    const char* name;
    void (*arrange)(const std::string& dir);
    std::vector<std::string> args;
    int code;
    const char* said;   // once on the error output
    const char* ended;  // on the output, or in the replay's message
  } cases[] = {
      {"AutoplayWithAFolderInTheSavesPlace",
       [](const std::string& dir) { std::filesystem::create_directory(dir + "mydata.dat"); },
       {"--headless", "--autoplay", "3", "--seed", "3"},
       3,
       "rako: mydata.dat を保存できませんでした：",
       "; ended by a save that failed\n"},
      {"AutoplayWithoutItsItems",
       [](const std::string& dir) { std::filesystem::remove(dir + "item.dat"); },
       {"--headless", "--autoplay", "3", "--seed", "3"},
       1,
       "rako: item.dat を開けませんでした：",
       "; ended by data files that could not be loaded\n"},
      {"AutoplayWithAMalformedVisitorFile",
       [](const std::string& dir) {
         WriteFile(dir + "stage1.dat", "name\r\nabout\r\ncg\r\n1\r\n2\r\n3\r\n4\r\n5\r\nx\r\n");
       },
       {"--headless", "--autoplay", "3", "--seed", "3"},
       1,
       "は正しい数ではありません",
       "; ended by data files that could not be loaded\n"},
      {"AutoplayWithWindowsWithoutItsItems",
       [](const std::string& dir) { std::filesystem::remove(dir + "item.dat"); },
       {"--fast", "--autoplay", "1", "--seed", "3"},
       1,
       "rako: item.dat を開けませんでした：",
       "; ended by data files that could not be loaded\n"},
      {"ReplayWithAFolderInTheSavesPlace",
       [](const std::string& dir) { std::filesystem::create_directory(dir + "mydata.dat"); },
       {"--headless", "--replay", rec},
       3,
       "rako: mydata.dat を保存できませんでした：",
       "に保存が失敗し、遊びは再生の終わる前にそこで終わりました\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseProgramCopy();
    c.arrange(programDir_);
    const auto before = std::filesystem::status(save()).type();
    std::string errors, output;
    EXPECT_EQ(Run(c.args, &errors, &output), c.code) << errors;
    EXPECT_EQ(Count(errors, c.said), 1u) << errors;
    EXPECT_NE((output + errors).find(c.ended), std::string::npos) << output << errors;
    // Nothing was stored in the save's place: the folder stays a folder, no save came.
    EXPECT_EQ(std::filesystem::status(save()).type(), before);
  }
}

// The settings file's lang line words its other lines' errors, wherever it stands; --lang over it.
TEST_F(RunsTest, TheSettingsFileWordsItsErrorsInItsOwnLanguage) {
  const char* names[] = {"XDG_CONFIG_HOME", "LANGUAGE"};
  std::vector<std::optional<std::string>> kept;
  for (const char* n : names)
    kept.push_back(getenv(n) ? std::optional<std::string>(getenv(n)) : std::nullopt);
  const std::string config = MakeTempDir();
  std::filesystem::create_directories(config + "rako");
  const std::string file = config + "rako/rako.conf";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("LANGUAGE", "ja", 1);
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {"LangOnTheFirstLine",
       "lang = en\nscale = 9\n",
       {"--headless", "--autoplay", "1"},
       "rako: " + file + ":2: scale needs a whole number from 1 to 4, not \"9\"\n"},
      {"LangOnTheLastLine",
       "scale = 9\n\nlang = en\n",
       {"--headless", "--autoplay", "1"},
       "rako: " + file + ":1: scale needs a whole number from 1 to 4, not \"9\"\n"},
      {"LangOnTheCommandLineOverIt",
       "lang = en\nscale = 9\n",
       {"--lang", "ja", "--headless", "--autoplay", "1"},
       "rako: " + file + ":2: scale には 1 から 4 までの整数を指定してください（「9」ではなく）\n"},
      {"NoLangLine",
       "scale = 9\n",
       {"--headless", "--autoplay", "1"},
       "rako: " + file + ":1: scale には 1 から 4 までの整数を指定してください（「9」ではなく）\n"},
  };
  for (const auto& c : cases) {
    WriteFile(file, c.text);
    std::string errors;
    EXPECT_EQ(Run(c.args, &errors), 2) << c.name;
    EXPECT_EQ(errors, c.said) << c.name;
  }
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (kept[i])
      setenv(names[i], kept[i]->c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

// ---------------------------------------------------------------------------------------------
// Hand-made recordings: a replay gives only what a player could give.

// An input addressed to a component as the recording numbers it (the windows exist meanwhile).
ui::Input Addressed(const ui::Control& c, ui::InputKind kind, std::int64_t time, int value = 0,
                    int extra = 0) {
  ui::Input in;
  in.time = time;
  in.kind = kind;
  in.value = value;
  in.extra = extra;
  for (in.form = 0; in.form < 4; ++in.form)
    for (in.control = 0; in.control < 300; ++in.control)
      if (ui::InputControl(in) == &c) return in;
  ADD_FAILURE() << "no such component";
  return in;
}

struct HandMade {
  const char* label;
  // The entries, made while the program's windows exist.
  std::vector<ui::Input> (*entries)();
  const char* where;  // what the refusal says first, after "... の再生は記録した遊びから外れました："
  const char* why;  // and then (the components' numbers between them are the windows' own)
};

const HandMade kHandMade[] = {
    // A player cannot press a window behind an open message box: continuing without a save opens
    // one, and the next press of continue would open another inside it, and so on without end.
    {"ContinuePressedBehindItsOwnErrorBox",
     [] {
       std::vector<ui::Input> e;
       for (int i = 1; i <= 5000; ++i) e.push_back(Addressed(Form2->Button3, ui::InputKind::Click, 1000 * i));
       return e;
     },
     "9 行目：ゲーム時刻 2000 の入力（窓 1、部品 ",
     "は開いているメッセージボックスの後ろの窓に宛てられています"},
    {"PressBehindTheTitleScreen",
     [] { return std::vector<ui::Input>{Addressed(Form1->Button1, ui::InputKind::Click, 1000)}; },
     "8 行目：ゲーム時刻 1000 の入力（窓 0、部品 ",
     "は窓 0 に宛てられていますが、その前に窓 1 がモーダルで開いています"},
    {"PressOnAHiddenComponent",
     [] {
       return std::vector<ui::Input>{Addressed(Form2->start_b, ui::InputKind::Click, 1000),
                                     Addressed(Form1->sankaku, ui::InputKind::LabelPress, 1100)};
     },
     "9 行目：ゲーム時刻 1100 の入力（窓 0、部品 ", "は隠れている部品"},
    {"PressInAHiddenWindow",
     [] {
       return std::vector<ui::Input>{Addressed(Form2->start_b, ui::InputKind::Click, 1000),
                                     Addressed(Form3->Button1, ui::InputKind::Click, 1100)};
     },
     "9 行目：ゲーム時刻 1100 の入力（窓 2、部品 ", "は隠れている窓 2 に宛てられています"},
    // The pause holds game time where it stood: an input recorded later could not have come.
    {"InputLaterThanThePauseAllows",
     [] {
       ui::Input pause;
       pause.time = 1100;
       pause.kind = ui::InputKind::WindowKey;
       pause.form = 0;
       pause.value = 'P';
       return std::vector<ui::Input>{Addressed(Form2->start_b, ui::InputKind::Click, 1000), pause,
                                     Addressed(Form1->Button1, ui::InputKind::Click, 2000)};
     },
     "10 行目：ゲーム時刻 2000 の入力（窓 0、部品 ", "のとき、遊びはゲーム時刻 1100 にありました"},
    // No run reaches this game time: the replay would let time pass for ever.
    {"InputPastTheLatestGameTime",
     [] { return std::vector<ui::Input>{Addressed(Form2->Button3, ui::InputKind::Click, INT64_MAX)}; },
     "8 行目：ゲーム時刻 9223372036854775807 は、遊びが届くいちばん遅い時刻 360003600000 より後です", ""},
    {"GameTimeGoesBack",
     [] {
       std::vector<ui::Input> e = {Addressed(Form2->Button3, ui::InputKind::Click, 1000)};
       ui::Input answer;
       answer.time = 500;
       answer.kind = ui::InputKind::Answer;
       e.push_back(answer);
       return e;
     },
     "9 行目：ゲーム時刻 500 は、その前の行のゲーム時刻 1000 より前です", ""},
};

void PrintTo(const HandMade& c, std::ostream* os) { *os << c.label; }

class HandMadeReplay : public RunsTest, public testing::WithParamInterface<HandMade> {};

// The replay leaves the recorded run at that input, says where, and ends with code 1, at once;
// nothing was stored.
TEST_P(HandMadeReplay, LeavesTheRecordedRunAtTheInputNoPlayerCouldGive) {
  const HandMade& c = GetParam();
  const std::string rec = programDir_ + "hand.rako";
  {
    const ProgramWindows windows;
    RecordWriter w;
    std::string error;
    ASSERT_TRUE(w.open(rec, {RAKO_VERSION_FOR_TESTS, 1, MarkProgramFiles(ui::Language::Japanese())}, error))
        << error;
    for (const ui::Input& in : c.entries()) w.input(in);
    ASSERT_TRUE(w.finish(std::nullopt));
  }
  ResetProgramState();
  std::string errors;
  EXPECT_EQ(Run({"--headless", "--replay", rec}, &errors), 1);
  // In the game's language (Japanese, with the desktop's language unset or C).
  const std::string said = "rako: " + rec + " の再生は記録した遊びから外れました：";
  EXPECT_NE(errors.find(said + c.where), std::string::npos) << errors;
  EXPECT_NE(errors.find(c.why, errors.find(said)), std::string::npos) << errors;
  EXPECT_TRUE(ReadFile(save()).empty());
}

INSTANTIATE_TEST_SUITE_P(Replay, HandMadeReplay, testing::ValuesIn(kHandMade),
                         [](const testing::TestParamInfo<HandMade>& param) {
                           return std::string(param.param.label);
                         });

// Over a few hours the autoplay presses every control a player can reach, answers message boxes,
// and closes windows with their close boxes.
TEST_F(RunsTest, AutoplayReachesEveryControl) {
  std::set<std::string> reached;
  ui::SetInputObserver([&](const ui::Input& in) {
    if (in.kind == ui::InputKind::Answer) reached.insert("a message box");
    if (in.kind == ui::InputKind::CloseRequest) reached.insert("a close box");
    const ui::Control* c = ui::InputControl(in);
    const std::map<const ui::Control*, const char*> named = {
        {&Form2->Edit1, "the name box"},
        {&Form2->Button3, "continue"},
        {&Form2->start_b, "new game"},
        {&Form2->Button2, "quit"},
        {&Form1->Button1, "nuclear work"},
        {&Form1->seimitu_b, "research"},
        {&Form1->Button3, "repair"},
        {&Form1->sankaku, "the visitor's mark"},
        {&Form1->item_l, "the item list"},
        {&Form1->item_use_mark, "use"},
        {&Form1->Button2, "exp_up"},
        {&Form1->Button4, "exp_down"},
        {&Form1->Button5, "hp_up"},
        {&Form1->Button6, "aku up"},
        {&Form1->Button7, "aku down"},
        {&Form1->Button8, "zasetu up"},
        {&Form1->Button9, "zasetu down"},
        {&Form1->Button10, "the end button"},
        {&Form3->Button1, "the picture's mark"},
        {&Form5->go_b, "the fire button"},
    };
    if (const auto it = named.find(c); it != named.end()) reached.insert(it->second);
  });
  std::string errors;
  ASSERT_EQ(Run({"--headless", "--autoplay", "4", "--seed", "2"}, &errors), 0) << errors;
  const std::set<std::string> every = {"a message box",
                                       "a close box",
                                       "the name box",
                                       "continue",
                                       "new game",
                                       "quit",
                                       "nuclear work",
                                       "research",
                                       "repair",
                                       "the visitor's mark",
                                       "the item list",
                                       "use",
                                       "exp_up",
                                       "exp_down",
                                       "hp_up",
                                       "aku up",
                                       "aku down",
                                       "zasetu up",
                                       "zasetu down",
                                       "the end button",
                                       "the picture's mark",
                                       "the fire button"};
  std::vector<std::string> missed;
  for (const std::string& s : every)
    if (!reached.count(s)) missed.push_back(s);
  EXPECT_TRUE(missed.empty()) << "not reached: " << testing::PrintToString(missed);
}

}  // namespace
