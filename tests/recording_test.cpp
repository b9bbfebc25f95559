// The recording file: what is written is read back whole; a damaged file is refused with a message
// that says where and what; a header that does not match the program folder is named.
#include "app/recording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/language.h"
#include "platform/quote.h"
#include "support/fixtures.h"
#include "support/program_dir.h"

namespace {

// Both languages pass through one process-wide setting, so a test may switch it freely as long as
// the fixture puts it back. Recordings go into the fixture's own program folder, which starts
// without data files.
class RecordingTest : public EmptyProgramDirTest {
 protected:
  void SetUp() override {
    // The base comes first here and last in TearDown, so the language changes while the program
    // folder is in place.
    EmptyProgramDirTest::SetUp();
    // The expected messages below are mostly English. The language of the messages is separate
    // from the language a recording is made in, which its header carries.
    ui::SetLanguage(ui::Language::Named("en"));
  }
  void TearDown() override {
    ui::SetLanguage(ui::Language::Japanese());
    EmptyProgramDirTest::TearDown();
  }
  std::string path() const { return dir_ + "run.rako"; }

  // A recording with inputs of every kind, texts with every byte value, and a restart.
  Recording Written(ui::Language language = ui::Language::Japanese()) {
    Recording r;
    // The seed is the largest unsigned 64-bit number, so a reader that went through a signed or
    // floating type would lose it.
    r.header = {"1.0.0", 18446744073709551615ULL, MarkProgramFiles(language), language};
    const ui::InputKind kinds[] = {
        ui::InputKind::Click,        ui::InputKind::LabelPress, ui::InputKind::ListPress,
        ui::InputKind::ListSelect,   ui::InputKind::EditKey,    ui::InputKind::EditText,
        ui::InputKind::CloseRequest, ui::InputKind::Answer,     ui::InputKind::WindowKey};
    std::int64_t t = 0;
    for (const ui::InputKind k : kinds) {
      RecordEntry e;
      // Braced values are evaluated left to right and t grows by 100 for each kind, so the nine
      // inputs lie at 100, 200 and so on to 900. The damage cases look for these times in the
      // file. The -1 values check that negative fields survive.
      e.input = {t += 100, k, k == ui::InputKind::Answer ? -1 : 1, 7, -1, 2, ""};
      if (k == ui::InputKind::EditText)
        for (int b = 0; b < 256; ++b) e.input.text += static_cast<char>(b);
      r.entries.push_back(e);
    }
    RecordEntry again;
    // The restart shares the time 900 with the last input, so equal times in a row must be
    // accepted.
    again.start = true;
    again.input.time = t;
    again.seed = 42;
    r.entries.push_back(again);
    // The leading zero matters: the mark is written with all its sixteen digits, and the
    // StoredMarkMissing case searches for exactly that line.
    r.stored = 0x0123456789abcdefULL;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // the recording.
    EXPECT_TRUE(WriteRecording(path(), r, error)) << error;
    return r;
  }
};

// A recording reads back as it was written; an English or a French run's marks are those of its
// language's data files.
TEST_F(RecordingTest, WhatIsWrittenIsReadBack) {
  // The content differs from language to language, so a mark taken from the wrong language's file
  // would have another hash.
  WriteFile(dir_ + "item.dat", "items");
  for (const char* code : {"en", "fr"}) {
    ASSERT_EQ(mkdir((dir_ + code).c_str(), 0700), 0);
    WriteFile(dir_ + code + "/item.dat", std::string(code) + " items");
  }
  for (const ui::LanguageRow& row : ui::Language::Table()) {
    const ui::Language language = ui::Language::Named(row.code);
    const std::string items = language.isJapanese() ? "item.dat" : std::string(row.code) + "/item.dat";
    const Recording r = Written(language);
    std::string error;
    const std::optional<Recording> back = ReadRecording(path(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->header.version, r.header.version);
    EXPECT_EQ(back->header.seed, r.header.seed);
    EXPECT_EQ(back->header.language, language);
    EXPECT_EQ(back->header.files, r.header.files);
    // The hash is computed here directly from the file, so this fails if both the written and the
    // read header carry the mark of another language's file.
    EXPECT_EQ(back->header.files.front(), (FileMark{items, HashFile(dir_ + items)}));
    // This must stop the test on a difference, since the loop indexes both lists by the written
    // one's size.
    ASSERT_EQ(back->entries.size(), r.entries.size());
    // The line number is not compared: Written never sets it, while the reader fills it in.
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
      EXPECT_EQ(back->entries[i].start, r.entries[i].start) << i;
      EXPECT_EQ(back->entries[i].input, r.entries[i].input) << i;
      EXPECT_EQ(back->entries[i].seed, r.entries[i].seed) << i;
    }
    EXPECT_EQ(back->stored, r.stored);
  }
}

// One way to spoil a good file and a part of the refusal expected in either language. The
// alteration is a plain function pointer, so its lambdas can capture nothing.
struct Damage {
  const char* name;
  std::string (*alter)(const std::string& file);
  const char* says;
  const char* saysInJapanese;
};

// Changes the first occurrence alone. If the text is not found the file stays good, and the case
// then fails because the reader accepts it.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// The search starts before the final newline and so finds the one ending the line before: "a\nb\n"
// has size 4, the search from 2 finds index 1, and "a\n" remains.
std::string DropLastLine(const std::string& s) { return s.substr(0, s.rfind('\n', s.size() - 2) + 1); }

// A damaged file is refused, with the line and what is wrong with it, in the game's language.
TEST_F(RecordingTest, DamagedFilesAreRefused) {
  Written();
  const std::string good = ReadFile(path());
  const Damage cases[] = {
      {"Empty", [](const std::string&) { return std::string(); }, "it ends early",
       "end の行がないまま途中で終わっています"},
      {"NoEndLine", DropLastLine, "it ends early", "end の行がないまま途中で終わっています"},
      {"LastLineCut", [](const std::string& s) { return s.substr(0, s.size() - 1); },
       "the last line is cut off", "最後の行が途中で切れています"},
      {"OneByteChanged", [](const std::string& s) { return Replace(s, "input 200", "input 201"); },
       "the checksum does not match", "検査合計がファイルの中身と合いません"},
      {"NotARecording",
       [](const std::string& s) { return Replace(s, "rako-recording 1", "rako-recording 2"); },
       "line 1: this is not a rako recording", "1 行目：ラコの記録ではありません"},
      {"UnknownKind", [](const std::string& s) { return Replace(s, " click ", " clack "); },
       "line 8: \"clack\" is not a kind of input", "8 行目：「clack」は入力の種類ではありません"},
      {"NegativeGameTime", [](const std::string& s) { return Replace(s, "input 300", "input -300"); },
       "line 10: \"-300\" is not a game time", "10 行目：「-300」はゲーム時刻ではありません"},
      {"LineLongerThanAnyOfARecording",
       [](const std::string& s) { return Replace(s, "version 1.0.0", "version " + std::string(70000, '1')); },
       "line 2: the line is longer than any line of a recording (65536 bytes)",
       "2 行目：行が記録のどの行よりも長すぎます（65536 バイト）"},
      {"TextNotHex", [](const std::string& s) { return Replace(s, " 000102", " zz0102"); },
       "is not a text in hexadecimal", "は十六進で書いた文字列ではありません"},
      {"CarriageReturns", [](const std::string& s) { return Replace(s, "\n", "\r\n"); },
       "line 1: the line is not laid out as written", "1 行目：行が書かれたときの形をしていません"},
      {"MissingFileMark", [](const std::string& s) { return Replace(s, "file pic.dat", "file pix.dat"); },
       "line 5: the mark of pic.dat is missing", "5 行目：pic.dat の印がありません"},
      {"StoredMarkMissing", [](const std::string& s) { return Replace(s, "stored 0123456789abcdef\n", ""); },
       "the stored game's mark is missing", "保存されたゲームの印がありません"},
      {"SomethingAfterTheEnd", [](const std::string& s) { return s + "input 900 click 1 7 0 0 -\n"; },
       "nothing may follow the end", "end の行のあとには何も続けられません"},
  };
  for (const ui::Language language : {ui::Language::Named("en"), ui::Language::Japanese()}) {
    ui::SetLanguage(language);
    const bool english = language == ui::Language::Named("en");
    for (const Damage& c : cases) {
      // Each case starts from the good text again, so damages do not add up.
      WriteFile(path(), c.alter(good));
      std::string error;
      EXPECT_FALSE(ReadRecording(path(), error)) << c.name;
      EXPECT_NE(error.find(path() + (english ? " is damaged: " : " は壊れています：")), std::string::npos)
          << c.name << ": " << error;
      EXPECT_NE(error.find(english ? c.says : c.saysInJapanese), std::string::npos)
          << c.name << ": " << error;
    }
    // A file that is not there gets a message of its own, without the words that call it damaged.
    std::string error;
    EXPECT_FALSE(ReadRecording(dir_ + "missing.rako", error));
    EXPECT_EQ(error, ui::Fill(english ? "cannot read the recording %1: it does not exist"
                                      : "記録 %1 を読めません：ファイルがありません",
                              {dir_ + "missing.rako"}));
  }
}

// A game time that goes back is no damage of the file: the replay leaves the recorded run there
// (runs_test). The reader gives every entry with the line it came from.
TEST_F(RecordingTest, EntriesComeWithTheirLinesAndAnyGameTime) {
  Recording r;
  r.header = {"1.0.0", 1, MarkProgramFiles(ui::Language::Japanese())};
  // The writer is used piece by piece here, open, then inputs, then finish, which allows times
  // that Written would not produce. Finishing without a stored game must still give a readable
  // file.
  RecordWriter w;
  std::string error;
  ASSERT_TRUE(w.open(path(), r.header, error)) << error;
  w.input({300, ui::InputKind::Click, 1, 2, 0, 0, ""});
  w.input({50, ui::InputKind::Click, 1, 2, 0, 0, ""});
  w.input({INT64_MAX, ui::InputKind::Answer, -1, -1, 0, 0, ""});
  ASSERT_TRUE(w.finish(std::nullopt));
  const std::optional<Recording> back = ReadRecording(path(), error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->entries.size(), 3u);
  EXPECT_EQ(back->entries[0].line, 8u);
  EXPECT_EQ(back->entries[1].input.time, 50);
  EXPECT_EQ(back->entries[2].input.time, INT64_MAX);
  EXPECT_EQ(back->entries[2].line, 10u);
}

// A refusal quotes at most a line's worth of what the file holds.
TEST_F(RecordingTest, RefusalsQuoteALinesWorth) {
  Recording r;
  // With "version " before it the line has 60008 bytes, below the reader's limit of 65536. The
  // file is therefore accepted, and the shortening is left to the message.
  r.header = {std::string(60000, '9'), 1, MarkProgramFiles(ui::Language::Japanese())};
  RecordWriter w;
  std::string error;
  ASSERT_TRUE(w.open(path(), r.header, error)) << error;
  w.input({1, ui::InputKind::Click, 1, 2, 0, 0, ""});
  ASSERT_TRUE(w.finish(std::nullopt));
  const std::optional<Recording> back = ReadRecording(path(), error);
  ASSERT_TRUE(back) << error;
  const std::string why = HeaderMismatch(back->header, "1.0.0");
  EXPECT_EQ(
      why, "it was recorded by rako " + std::string(ui::kQuotedColumns, '9') + "..., and this is rako 1.0.0");

  // The line is again short enough to be read, so the refusal concerns the unknown kind and has to
  // quote it shortened.
  WriteFile(path(), Replace(ReadFile(path()), " click ", " " + std::string(5000, 'k') + " "));
  EXPECT_FALSE(ReadRecording(path(), error));
  EXPECT_EQ(error, path() + " is damaged: line 8: \"" + std::string(ui::kQuotedColumns, 'k') +
                       "...\" is not a kind of input");
}

// A replay meets the recorded run's program, data files and save, or it is told what differs.
TEST_F(RecordingTest, HeaderNamesWhatDiffers) {
  WriteFile(dir_ + "item.dat", "items");
  WriteFile(dir_ + "pic.dat", "pictures");
  WriteFile(dir_ + "stage1.dat", "visitors");
  ASSERT_EQ(mkdir((dir_ + "en").c_str(), 0700), 0);
  for (const char* name : {"en/item.dat", "en/pic.dat", "en/stage1.dat"}) WriteFile(dir_ + name, name);
  // Both headers are taken before anything changes. No mydata.dat exists yet, and the marks record
  // that absence too.
  const RecordHeader recorded{"1.0.0", 1, MarkProgramFiles(ui::Language::Japanese())};
  const RecordHeader recordedInEnglish{"1.0.0", 1, MarkProgramFiles(ui::Language::Named("en")),
                                       ui::Language::Named("en")};
  EXPECT_EQ(HeaderMismatch(recorded, "1.0.0"), "");
  EXPECT_EQ(HeaderMismatch(recorded, "1.0.1"), "it was recorded by rako 1.0.0, and this is rako 1.0.1");

  // An empty expectation means that the run is not affected. The data files belong to one
  // language, while mydata.dat is shared, so its appearance is reported to both runs.
  const struct {
    const char* file;
    const char* bytes;  // none: removed
    const char* says;
    const char* saysInEnglish;  // to the English run
  } cases[] = {
      {"item.dat", "items!", "item.dat is not the one the recorded run started from", ""},
      {"mydata.dat", "a save", "mydata.dat exists here, and the recorded run started without it",
       "mydata.dat exists here, and the recorded run started without it"},
      {"stage1.dat", nullptr, "stage1.dat is missing here, and the recorded run started with one", ""},
      {"en/pic.dat", "pictures!", "", "en/pic.dat is not the one the recorded run started from"},
  };
  for (const auto& c : cases) {
    const std::string path = ui::ProgramPath(c.file);
    // An absent file reads as empty, which is how the restoring below knows to remove it again.
    // This works because none of the files set up here is empty.
    const std::string before = ReadFile(path);
    if (c.bytes)
      WriteFile(path, c.bytes);
    else
      std::remove(path.c_str());
    // The files compared follow the language in the header: the game is set to English here, yet
    // this run is checked against the Japanese files.
    EXPECT_EQ(HeaderMismatch(recorded, "1.0.0"), c.says) << c.file;
    EXPECT_EQ(HeaderMismatch(recordedInEnglish, "1.0.0"), c.saysInEnglish) << c.file;
    if (before.empty())
      std::remove(path.c_str());
    else
      WriteFile(path, before);
  }
  // Matching again shows that the loop restored the folder, so no case was judged on what an
  // earlier one left.
  EXPECT_EQ(HeaderMismatch(recorded, "1.0.0"), "");
  ui::SetLanguage(ui::Language::Japanese());
  EXPECT_EQ(HeaderMismatch(recorded, "1.0.1"), "rako 1.0.0 で記録されたもので、これは rako 1.0.1 です");
}

}  // namespace
