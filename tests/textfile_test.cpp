// The text-file reader and LoadData: line ends, number fields, the end of the data, and what a
// failed load leaves in the tables.
#include "game/textfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/datafiles.h"
#include "game/savefile.h"
#include "game/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/program_dir.h"

namespace {

// Each line followed by CR LF.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// ---------------------------------------------------------------------------------------------
// The reader on its own: a sequence of reads ('T' text, 'N' number, 'B' byte) and what they give.

struct ReadCase {
  const char* label;
  std::string bytes;
  std::string reads;
  std::vector<std::string> expected;
};

std::string DoRead(TextFile& file, char op) {
  switch (op) {
    case 'T': return std::string(file.ReadText());
    case 'N': return std::to_string(file.ReadNumber());
    default: return std::to_string(file.ReadByte());
  }
}

class ReaderCase : public testing::TestWithParam<ReadCase> {};

TEST_P(ReaderCase, ReadsFieldsAsTheLineRulesSay) {
  const ReadCase& c = GetParam();
  TextFile file = TextFile::FromBytes("case.dat", c.bytes);
  ASSERT_EQ(c.reads.size(), c.expected.size());
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    EXPECT_EQ(DoRead(file, c.reads[i]), c.expected[i]) << "read " << i << " (" << c.reads[i] << ")";
  }
}

const std::string k32Zeros(32, '0');

INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderCase,
    testing::Values(ReadCase{"NumberThenWord", "12 abc\r\nnext\r\n", "NT", {"12", "next"}},
                    ReadCase{"EmptyNumberLineTakesTheNextLine", "\r\n\r\n  42\r\nX\r\n", "NT", {"42", "X"}},
                    ReadCase{"TabsAndBlanksBeforeNumber", "\t -7\tx\r\nY\r\n", "NT", {"-7", "Y"}},
                    ReadCase{"PlusSign", "+5\r\n", "N", {"5"}},
                    ReadCase{
                        "Int32Limits", "-2147483648\r\n2147483647\r\n", "NN", {"-2147483648", "2147483647"}},
                    ReadCase{"CrAloneEndsALine", "a\rb\r\nc\r", "TTTT", {"a", "b", "c", ""}},
                    ReadCase{"CrOnlyLinesBetweenNumbers", "1\r2\r\r3\r", "NNN", {"1", "2", "3"}},
                    ReadCase{"LfInsideALineIsText", "a\nb\r\nc\r\n", "TT", {"a\nb", "c"}},
                    ReadCase{"LfAfterANumberLeavesTheRestOfTheLine", "5\nX\r\nY\r\n", "NT", {"5", "Y"}},
                    ReadCase{"LfAloneIsSkippedBeforeANumber", "\n\n8\r\n", "N", {"8"}},
                    ReadCase{"Byte1AEndsTheData",
                             "a\r\n\x1A"
                             "b\r\n3\r\n",
                             "TTN",
                             {"a", "", "0"}},
                    ReadCase{"Byte1AInsideALine",
                             "ab\x1A"
                             "cd\r\n",
                             "TT",
                             {"ab", ""}},
                    ReadCase{"ShortFileReadsEmptyAndZero", "a", "TTNNT", {"a", "", "0", "0", ""}},
                    ReadCase{"EmptyFile", "", "TNB", {"", "0", "0"}},
                    ReadCase{"OnlyBlanksLeftReadsZero", "  \r\n\t\r\n", "NT", {"0", ""}},
                    ReadCase{"NumberWithoutLineEnd", "7", "NT", {"7", ""}},
                    ReadCase{"BlanksKeptInText", "  name  \r\n\r\n", "TT", {"  name  ", ""}},
                    ReadCase{"ShiftJisTextKeptAsBytes", "\x83\x89\x83\x52\r\n", "T", {"\x83\x89\x83\x52"}},
                    ReadCase{"NumberTakesAtMost32Characters", k32Zeros + "1\r\nZ\r\n", "NT", {"0", "Z"}},
                    ReadCase{"ByteKeepsTheLowEightBits", "455\r\n-1\r\n256\r\n", "BBB", {"199", "255", "0"}}),
    [](const testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.label); });

// Malformed numbers raise InOutError with the file and the text in the message.
class BadNumber : public testing::TestWithParam<std::string> {};

TEST_P(BadNumber, RaisesInOutErrorNamingTheFile) {
  TextFile file = TextFile::FromBytes("item.dat", "name\r\n" + GetParam() + "\r\n");
  EXPECT_EQ(file.ReadText(), "name");
  EXPECT_THAT([&] { file.ReadNumber(); },
              testing::ThrowsMessage<ui::InOutError>(testing::AllOf(
                  testing::HasSubstr("item.dat"), testing::HasSubstr("は正しい数ではありません"),
                  testing::HasSubstr("2 行目"))));
}

INSTANTIATE_TEST_SUITE_P(Reader, BadNumber,
                         testing::Values("abc", "2147483648", "-2147483649", "99999999999", "+", "-", "12abc",
                                         "1.5", "0x10", "$10", "--1", "1" + std::string(32, '0')));

TEST(Reader, OpenNamesTheFileWhenItIsMissing) {
  const std::string dir = MakeTempDir();
  ui::SetProgramDir(dir);
  EXPECT_THAT([] { TextFile::Open("nothing.dat"); },
              testing::ThrowsMessage<ui::InOutError>(testing::HasSubstr("nothing.dat")));
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
}

TEST(Reader, OpenReadsAShiftJisFileName) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "らこ.dat", Lines({"x", "3"}));
  ui::SetProgramDir(dir);
  TextFile file = TextFile::Open(SJ("らこ.dat"));
  EXPECT_EQ(file.ReadText(), "x");
  EXPECT_EQ(file.ReadNumber(), 3);
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
}

// ---------------------------------------------------------------------------------------------
// The reader on a file, which it reads a piece at a time: every field reads as it does from the
// same bytes held whole, wherever a piece ends (inside a line, between a CR and its LF, inside a
// number), and a line longer than any the game's files need is an error of that file and line.

// What a read gives, or the message it raises.
std::string ReadOrError(TextFile& file, char op) {
  try {
    return DoRead(file, op);
  } catch (const ui::InOutError& e) {
    return std::string("error: ") + e.what();
  }
}

// Lines of every kind, of lengths up to 150 KB, and the reads that take them; the first line pads
// the file so that the first piece ends `shift` bytes after the start of the lines. Numbers are
// read across empty lines, CRs alone and LFs; texts keep a LF inside them.
void MixedLines(std::size_t shift, std::string& bytes, std::string& reads) {
  std::uint32_t seed = 12345 + static_cast<std::uint32_t>(shift);
  const auto draw = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  bytes = std::string(65536 - 2 - shift, 'p') + "\r\n";
  reads = "T";
  while (bytes.size() < 3 * 65536 + 300000) {
    switch (draw(6)) {
      case 0: bytes += std::string(draw(5) == 0 ? draw(150000) : draw(40), 't') + "\r\n", reads += 'T'; break;
      case 1: bytes += "\r\n", reads += 'T'; break;
      case 2: bytes += "x\ny\r", reads += 'T'; break;
      case 3: bytes += "\r\n \t\r" + std::to_string(draw(2000000000)) + "\r\n", reads += 'N'; break;
      case 4:
        bytes +=
            "-" + std::to_string(draw(100)) + " rest of the line " + std::string(draw(70000), 'r') + "\r\n",
            reads += 'N';
        break;
      default: bytes += std::to_string(draw(1000)) + "\r", reads += 'B'; break;
    }
  }
  reads += "TNT";  // past the end
}

TEST(ReaderPieces, AFileReadsAsItsBytesWherePiecesEnd) {
  const std::string dir = MakeTempDir();
  for (std::size_t shift : {0u, 1u, 2u, 3u, 5u, 17u, 33u, 34u}) {
    std::string bytes, reads;
    MixedLines(shift, bytes, reads);
    WriteFile(dir + "mixed.dat", bytes);
    TextFile whole = TextFile::FromBytes("mixed.dat", bytes);
    TextFile pieces = TextFile::OpenPath(dir + "mixed.dat", "mixed.dat");
    for (std::size_t i = 0; i < reads.size(); ++i) {
      const std::string expected = ReadOrError(whole, reads[i]);
      ASSERT_EQ(ReadOrError(pieces, reads[i]), expected) << "shift " << shift << ", read " << i;
      ASSERT_EQ(expected.rfind("error", 0), std::string::npos) << expected;
    }
  }
}

// A CR that ends a piece, with its LF at the start of the next, ends one line, also for the first
// piece of a file (which is as long as the file, up to 64 KiB).
TEST(ReaderPieces, CrAtThePiecesEndAndLfAfterItEndOneLine) {
  const std::string dir = MakeTempDir();
  for (std::size_t at : {65535u, 65536u, 65534u}) {
    const std::string bytes = std::string(at, 'a') + "\r\nb\r\n7\r\n";
    WriteFile(dir + "edge.dat", bytes);
    TextFile file = TextFile::OpenPath(dir + "edge.dat", "edge.dat");
    EXPECT_EQ(file.ReadText().size(), at);
    EXPECT_EQ(file.ReadText(), "b") << at;
    EXPECT_EQ(file.ReadNumber(), 7) << at;
  }
}

struct LongLine {
  const char* label;
  std::string bytes;
  std::string reads;
  std::size_t failingLine;  // 0: every read succeeds
};

const std::string kLongest(TextFile::kMaxLineBytes, 'x');

const LongLine kLongLines[] = {
    {"TheLongestTextIsRead", "a\r\n" + kLongest + "\r\nb\r\n", "TTT", 0},
    {"ALongerTextIsAnError", "a\r\n" + kLongest + "y\r\nb\r\n", "TT", 2},
    {"ALongerLastLineIsAnError", "a\r\n" + kLongest + "y", "TT", 2},
    {"ANumberLineWithMoreThanTheLongestAfterIt", "1\r\n2 " + kLongest + "\r\n", "NN", 2},
    {"BlanksLongerThanTheLongestLine", "1\r\n" + std::string(TextFile::kMaxLineBytes + 1, ' ') + "5\r\n",
     "NN", 2},
    {"ManyEmptyLinesAreNoLongLine", std::string(3 * TextFile::kMaxLineBytes, '\r') + "5\r\n", "N", 0},
    {"ALongLineNoFieldReachesIsNotRead", "1\r\n" + kLongest + "yy\r\n", "N", 0},
};

void PrintTo(const LongLine& c, std::ostream* os) { *os << c.label; }

class LongLines : public testing::TestWithParam<LongLine> {};

TEST_P(LongLines, ALineLongerThanAnyTheFilesNeedIsAnErrorOfItsLine) {
  const LongLine& c = GetParam();
  // The English game's words; the Japanese one's below.
  ui::SetLanguage(ui::Language::Named("en"));
  const std::string dir = MakeTempDir();
  WriteFile(dir + "long.dat", c.bytes);
  TextFile whole = TextFile::FromBytes("long.dat", c.bytes);
  TextFile pieces = TextFile::OpenPath(dir + "long.dat", "long.dat");
  for (TextFile* file : {&whole, &pieces}) {
    std::string last;
    for (const char op : c.reads) last = ReadOrError(*file, op);
    if (c.failingLine == 0) {
      EXPECT_EQ(last.rfind("error", 0), std::string::npos) << last;
    } else {
      EXPECT_EQ(last, "error: long.dat: line " + std::to_string(c.failingLine) +
                          " is longer than 1048576 bytes, longer than any line of the game's files");
    }
  }
  ui::SetLanguage(ui::Language::Japanese());
  if (c.failingLine == 2) {
    TextFile again = TextFile::FromBytes("long.dat", c.bytes);
    std::string last;
    for (const char op : c.reads) last = ReadOrError(again, op);
    EXPECT_EQ(last,
              "error: long.dat：2 行目が 1048576 バイトより長く、ゲームのファイルのどの行よりも長すぎます");
  }
}

INSTANTIATE_TEST_SUITE_P(Reader, LongLines, testing::ValuesIn(kLongLines),
                         [](const testing::TestParamInfo<LongLine>& param) {
                           return std::string(param.param.label);
                         });

// ---------------------------------------------------------------------------------------------
// LoadData over small fixtures.

std::string ItemRow(const std::string& name, const std::string& kind, const std::string& value) {
  return Lines({name, name + " about", kind, value});
}

std::string PicRow(const std::string& name) { return Lines({name, name + " about", name + ".bmp"}); }

std::string StageRow(int row, const std::vector<std::string>& gifts) {
  const std::string n = "v" + std::to_string(row);
  std::vector<std::string> lines = {n,        n + " about", n + ".bmp", n + "l1",
                                    n + "l2", n + "l3",     n + "l4",   n + "l5"};
  lines.insert(lines.end(), gifts.begin(), gifts.end());
  return Lines(lines);
}

std::string Stage(int rows) {
  std::string out;
  for (int r = 0; r < rows; ++r) out += StageRow(r, {"1", "2", "199", "4", "5"});
  return out;
}

class LoadDataTest : public EmptyProgramDirTest {
 protected:
  void Write(const std::string& name, const std::string& bytes) { WriteFile(dir_ + name, bytes); }

  // Marks every table so that a test can see what a load left alone.
  static void MarkTables() {
    for (auto& row : itemTable) row = titem{"old item", "old", 77, 77};
    for (auto& row : picTable) row = tpic{"old pic", "old", "old.bmp"};
    for (auto& row : charTable) {
      row.name = "old visitor";
      row.gifts.fill(77);
    }
    rako.name = "old missile";
    rako.hp = 77;
  }
};

TEST_F(LoadDataTest, FillsAllThreeTablesRowByRow) {
  Write("item.dat", ItemRow("fuel", "12 abc", "-3") + ItemRow("  sweets", "0", "5"));
  Write("pic.dat", PicRow("hill"));
  Write("stage1.dat", Stage(52));
  MarkTables();

  LoadData(false);

  EXPECT_EQ(itemTable[0].name, "fuel");
  EXPECT_EQ(itemTable[0].about, "fuel about");
  EXPECT_EQ(itemTable[0].kind, 12);  // the word after the number is ignored
  EXPECT_EQ(itemTable[0].value, -3);
  EXPECT_EQ(itemTable[1].name, "  sweets");  // leading blanks kept
  EXPECT_EQ(itemTable[1].value, 5);
  EXPECT_EQ(picTable[0].file, "hill.bmp");
  EXPECT_EQ(charTable[51].name, "v51");
  EXPECT_EQ(charTable[51].cg, "v51.bmp");
  EXPECT_EQ(charTable[51].lines[1], "v51l1");
  EXPECT_EQ(charTable[51].lines[5], "v51l5");
  EXPECT_EQ(charTable[51].gifts[1], 1);
  EXPECT_EQ(charTable[51].gifts[3], kNoGift);
  EXPECT_EQ(charTable[51].gifts[5], 5);
  // Rows past the end of a short file read as empty texts and zeros: nothing of before is kept.
  EXPECT_EQ(itemTable[2].name, "");
  EXPECT_EQ(itemTable[255].kind, 0);
  EXPECT_EQ(picTable[1].name, "");
  EXPECT_EQ(charTable[52].name, "");
  EXPECT_EQ(charTable[255].gifts[1], 0);
  // The save file is not read on a new game.
  EXPECT_EQ(rako.name, "old missile");
  EXPECT_EQ(rako.hp, 77);
}

TEST_F(LoadDataTest, GiftOf455IsStoredAsNoGift) {
  Write("item.dat", "");
  Write("pic.dat", "");
  Write("stage1.dat", StageRow(0, {"455", "256", "-1", "0", "199"}));
  LoadData(false);
  EXPECT_EQ(charTable[0].gifts[1], kNoGift);
  EXPECT_EQ(charTable[0].gifts[2], 0);
  EXPECT_EQ(charTable[0].gifts[3], 255);
}

TEST_F(LoadDataTest, ReadsExactly256RowsDeep) {
  std::string items;
  for (int r = 0; r < kTableRows; ++r) items += ItemRow("i" + std::to_string(r), "1", std::to_string(r));
  // Whatever follows row 255 is never read, not even a malformed number.
  Write("item.dat", items + Lines({"extra", "extra", "abc", "abc"}));
  Write("pic.dat", "");
  Write("stage1.dat", "");
  LoadData(false);
  EXPECT_EQ(itemTable[255].name, "i255");
  EXPECT_EQ(itemTable[255].value, 255);
}

TEST_F(LoadDataTest, MissingItemFileStopsBeforeTheOtherFiles) {
  Write("pic.dat", PicRow("hill"));
  Write("stage1.dat", Stage(52));
  MarkTables();
  EXPECT_THAT([] { LoadData(true); }, testing::ThrowsMessage<ui::InOutError>(testing::HasSubstr("item.dat")));
  EXPECT_EQ(itemTable[0].name, "old item");
  EXPECT_EQ(picTable[0].name, "old pic");
  EXPECT_EQ(charTable[0].name, "old visitor");
  EXPECT_EQ(rako.name, "old missile");
}

TEST_F(LoadDataTest, EmptyKindLineShiftsTheFieldsAndFailsOnTheNextName) {
  // Row 0's kind line is empty, so kind takes the value line and value the next row's name.
  Write("item.dat", Lines({"first", "about", "", "6", "second", "about", "1", "2"}));
  Write("pic.dat", PicRow("hill"));
  MarkTables();
  EXPECT_THAT([] { LoadData(false); },
              testing::ThrowsMessage<ui::InOutError>(
                  testing::AllOf(testing::HasSubstr("item.dat"), testing::HasSubstr("「second」"))));
  // What was read stays, field by field; the rest keeps its earlier contents.
  EXPECT_EQ(itemTable[0].name, "first");
  EXPECT_EQ(itemTable[0].kind, 6);
  EXPECT_EQ(itemTable[0].value, 77);
  EXPECT_EQ(itemTable[1].name, "old item");
  EXPECT_EQ(picTable[0].name, "old pic");
}

TEST_F(LoadDataTest, BadGiftStopsTheVisitorsAndTheSaveFile) {
  Write("item.dat", ItemRow("fuel", "1", "5"));
  Write("pic.dat", PicRow("hill"));
  Write("stage1.dat", StageRow(0, {"1", "2", "3", "4", "5"}) + StageRow(1, {"1", "2", "x", "4", "5"}));
  Write("mydata.dat", Lines({"saved"}));
  MarkTables();
  EXPECT_THAT([] { LoadData(true); },
              testing::ThrowsMessage<ui::InOutError>(testing::HasSubstr("stage1.dat")));
  EXPECT_EQ(itemTable[0].name, "fuel");
  EXPECT_EQ(picTable[0].name, "hill");
  EXPECT_EQ(charTable[0].gifts[5], 5);
  EXPECT_EQ(charTable[1].gifts[2], 2);
  EXPECT_EQ(charTable[1].gifts[3], 77);  // the malformed gift keeps its earlier value
  EXPECT_EQ(charTable[1].gifts[4], 77);
  EXPECT_EQ(charTable[2].name, "old visitor");
  EXPECT_EQ(rako.name, "old missile");
}

TEST_F(LoadDataTest, ContinueReadsTheSaveFileAfterTheDataFiles) {
  Write("item.dat", ItemRow("fuel", "1", "5"));
  Write("pic.dat", "");
  Write("stage1.dat", "");
  Write("mydata.dat", Lines({"pipi", "3", "2", "1", "55"}));
  MarkTables();
  LoadData(true);
  EXPECT_EQ(itemTable[0].name, "fuel");
  EXPECT_EQ(rako.name, "pipi");
  EXPECT_EQ(rako.level, 3);
  EXPECT_EQ(rako.hp, 55);
}

TEST_F(LoadDataTest, ContinueWithoutASaveFileRaisesAfterTheTables) {
  Write("item.dat", ItemRow("fuel", "1", "5"));
  Write("pic.dat", "");
  Write("stage1.dat", Stage(1));
  MarkTables();
  // No save at all is no broken file: the continue learns that no game is stored yet.
  EXPECT_THAT([] { LoadData(true); },
              testing::ThrowsMessage<NoStoredGame>(testing::StrEq("保存された育成はまだありません。")));
  EXPECT_EQ(charTable[0].name, "v0");
  EXPECT_EQ(rako.name, "old missile");
}

// The files are read up to their last field and not beyond: what follows (here a file that goes
// on for a terabyte, none of it on disk) costs nothing, however large.
TEST_F(LoadDataTest, FilesAreReadToTheirLastFieldAndNoFurther) {
  std::string items;
  for (int r = 0; r < kTableRows; ++r) items += ItemRow("i" + std::to_string(r), "1", std::to_string(r));
  std::string save = "pipi\r\n";
  for (int line = 2; line <= 274; ++line) save += "1\r\n";
  Write("item.dat", items);
  Write("pic.dat", "");
  Write("stage1.dat", Stage(256));
  Write("mydata.dat", save);
  constexpr off_t kTerabyte = off_t{1} << 40;
  for (const char* name : {"item.dat", "stage1.dat", "mydata.dat"})
    ASSERT_EQ(::truncate((dir_ + name).c_str(), kTerabyte), 0) << name;
  LoadData(true);
  EXPECT_EQ(itemTable[255].value, 255);
  EXPECT_EQ(charTable[255].name, "v255");
  EXPECT_EQ(rako.name, "pipi");
  EXPECT_EQ(rako.owned[255], 1);
}

TEST_F(LoadDataTest, FolderInPlaceOfADataFileIsAnError) {
  Write("item.dat", "");
  ASSERT_EQ(::mkdir((dir_ + "pic.dat").c_str(), 0755), 0);
  EXPECT_THROW(LoadData(false), ui::InOutError);
}

}  // namespace
