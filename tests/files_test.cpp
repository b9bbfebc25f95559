// Picture names from the data files: kept inside the program folder by name (an absolute name or a
// ".." that climbs out is refused, a link inside the folder is followed), and data written on
// Windows found: '\' separating folders once the name is decoded, a missing exact name matched
// without regard to case, the first match in name order.
#include "platform/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/quote.h"
#include "platform/sjis.h"
#include "support/fixtures.h"

namespace {

struct NameCase {
  const char* label;
  const char* name;    // as the data file holds it, written here in UTF-8
  const char* found;   // the path found, relative to the program folder; nullptr when refused
  const char* reason;  // for a refusal: part of the message
};

const NameCase kNames[] = {
    {"PlainName", "boy.bmp", "boy.bmp", nullptr},
    {"ForwardSlashFolder", "cg/boy.bmp", "cg/boy.bmp", nullptr},
    {"BackslashFolder", "cg\\boy.bmp", "cg/boy.bmp", nullptr},
    {"DotAndDoubleSlash", ".\\cg\\\\.\\boy.bmp", "cg/boy.bmp", nullptr},
    {"DotDotThatStaysInside", "cg\\..\\boy.bmp", "boy.bmp", nullptr},
    // 表 is 95 5C and ソ is 83 5C in Shift_JIS; 能 and 十 end in 5C too.
    {"TrailByte5CIsNoSeparator", "表.bmp", "表.bmp", nullptr},
    {"TrailByte5CInFolderAndFile", "ソ\\十能.bmp", "ソ/十能.bmp", nullptr},
    {"CaseOfFolderAndFile", "CG\\BOY.BMP", "cg/boy.bmp", nullptr},
    {"FirstCaseMatchInNameOrder", "TWO.bmp", "Two.bmp", nullptr},
    {"ExactNameBeforeCaseMatch", "two.BMP", "two.BMP", nullptr},
    {"FullWidthLettersByCase", "ＦＵＬＬ.BMP", "ｆｕｌｌ.bmp", nullptr},
    {"LinkInsideIsFollowed", "link\\x.bmp", "link/x.bmp", nullptr},
    {"MissingNameGivesTheExactPath", "cg\\Missing.bmp", "cg/Missing.bmp", nullptr},
    {"DotDotLeaves", "..\\outside.bmp", nullptr, "leads out of the program folder"},
    {"DotDotLeavesFromAFolder", "cg/../../outside.bmp", nullptr, "leads out of the program folder"},
    {"DotDotLeavesDeep", "../../elsewhere/x.bmp", nullptr, "leads out of the program folder"},
    {"AbsoluteSlash", "/etc/passwd", nullptr, "absolute"},
    {"AbsoluteBackslash", "\\outside.bmp", nullptr, "absolute"},
    {"NetworkShare", "\\\\server\\share\\x.bmp", nullptr, "absolute"},
    {"DriveLetter", "C:\\rako\\boy.bmp", nullptr, "drive"},
    {"Empty", "", nullptr, "names no file"},
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

#ifdef _WIN32
// What Windows's file system cannot hold: two names of one folder that differ only in case, and a
// link made without the administrator's right; and the case-blind look-up is its own there.
bool HeldByLinuxAlone(const std::string& label) {
  for (const char* only : {"CaseOfFolderAndFile", "FirstCaseMatchInNameOrder", "ExactNameBeforeCaseMatch",
                           "FullWidthLettersByCase", "LinkInsideIsFollowed"})
    if (label == only) return true;
  return false;
}
#endif

class PicturePath : public testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    // outer/ holds a file beside the program folder and a folder that a link inside points to.
    outer_ = MakeTempDir();
    dir_ = outer_ + "game/";
    for (const char* folder : {"game/cg", "game/ソ", "elsewhere"})
      std::filesystem::create_directories(ui::FilePath(outer_ + folder));
#ifdef _WIN32
    for (const char* file : {"outside.bmp", "elsewhere/x.bmp", "game/boy.bmp", "game/cg/boy.bmp",
                             "game/表.bmp", "game/ソ/十能.bmp"})
      WriteFile(outer_ + file, "BM");
#else
    for (const char* file :
         {"outside.bmp", "elsewhere/x.bmp", "game/boy.bmp", "game/cg/boy.bmp", "game/表.bmp",
          "game/ソ/十能.bmp", "game/Two.bmp", "game/two.BMP", "game/ｆｕｌｌ.bmp"})
      WriteFile(outer_ + file, "BM");
    std::filesystem::create_directory_symlink("../elsewhere", dir_ + "link");
#endif
    ui::SetProgramDir(dir_);
    // The reasons below are the English game's; the Japanese ones are the items' and visitors' tests'.
    ui::SetLanguage(ui::Language::Named("en"));
  }
  void TearDown() override {
    ui::SetLanguage(ui::Language::Japanese());
    ui::SetProgramDir(RAKO_PROGRAM_DIR);
  }

  std::string outer_;
  std::string dir_;
};

TEST_P(PicturePath, FindsTheFileInsideOrRefusesTheName) {
  const NameCase& c = GetParam();
#ifdef _WIN32
  if (HeldByLinuxAlone(c.label)) GTEST_SKIP() << "Windows's file system holds no such folder";
#endif
  if (c.found) {
    // Found alike from the Japanese game's Shift_JIS bytes and from another language's UTF-8.
    for (const ui::Language language : {ui::Language::Japanese(), ui::Language::Named("en")}) {
      ui::SetLanguage(language);
      EXPECT_EQ(ui::PicturePath(ui::GameFromUtf8(c.name)), dir_ + c.found) << language.code();
    }
    return;
  }
  const std::string bytes = ui::GameFromUtf8(c.name);
  EXPECT_THAT([&] { ui::PicturePath(bytes); },
              testing::ThrowsMessage<ui::LoadError>(testing::AllOf(
                  testing::HasSubstr(c.reason), testing::HasSubstr(std::string("\"") + c.name + "\""))));
}

INSTANTIATE_TEST_SUITE_P(Names, PicturePath, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<NameCase>& param) {
                           return std::string(param.param.label);
                         });

// The cases above would mean nothing if these characters did not end in the separator's byte.
TEST(PicturePathNames, FourCharactersEndInByte5C) {
  for (const char* c : {"表", "ソ", "能", "十"}) {
    const std::string sjis = ui::SjisFromUtf8(c);
    ASSERT_EQ(sjis.size(), 2u) << c;
    EXPECT_EQ(sjis[1], '\x5C') << c;
  }
}

// A name read from a data file is shown in the messages as it is written there: the folder and the
// '\', a NUL byte (which no file name can hold, so the name is refused before anything is looked
// up) as \0 and a control character escaped as every quote of a file is, and no more than a line's
// worth of a long name. What is not a regular file gives one message, and the toolkit says nothing.
TEST(PictureMessages, NameThePictureAsWritten) {
  const std::string dir = MakeTempDir();
  std::filesystem::create_directories(dir + "cg/inner.bmp");
  ui::SetProgramDir(dir);
  ui::SetLanguage(ui::Language::Named("en"));
  const auto message = [](const std::string& utf8Name) {
    testing::internal::CaptureStderr();
    std::string said;
    try {
      ui::Bitmap b;
      b.loadPicture(ui::SjisFromUtf8(utf8Name));
    } catch (const ui::LoadError& e) {
      said = e.what();
    }
    const std::string toolkit = testing::internal::GetCapturedStderr();
    EXPECT_EQ(toolkit, "") << utf8Name;
    return said;
  };
  EXPECT_EQ(message("cg\\Missing.bmp"),
            "Cannot open the picture file \"cg\\Missing.bmp\": it does not exist.");
  EXPECT_EQ(message("CG\\inner.bmp"),
            "Cannot open the picture file \"CG\\inner.bmp\": it is a folder, not a file.");
  EXPECT_EQ(
      message(std::string("boy\0.bmp\0", 9)),
      "Cannot open the picture file \"boy\\0.bmp\\0\": the name holds a NUL byte, which no file name can.");
  EXPECT_EQ(message("cg\\\x1b[2J.bmp"),
            "Cannot open the picture file \"cg\\\\x1B[2J.bmp\": it does not exist.");
  EXPECT_EQ(message("../" + std::string(300, 'a') + ".bmp"),
            "Cannot open the picture file \"../" + std::string(ui::kQuotedColumns - 3, 'a') +
                "...\": the name leads out of the program folder.");
  ui::SetLanguage(ui::Language::Japanese());
  EXPECT_EQ(message("cg\\Missing.bmp"),
            "絵のファイル「cg\\Missing.bmp」を開けません：ファイルがありません。");
  EXPECT_EQ(message("CG\\inner.bmp"),
            "絵のファイル「CG\\inner.bmp」を開けません：ファイルではなくフォルダです。");
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
}

// The look-up without regard to case reads a folder's names once and keeps them up to date: a
// name added to the folder is found at once, one removed or renamed is found no more.
TEST(PicturePathNames, AFoldersNamesAreReadOnceAndFollowItsChanges) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows the file system matches names without regard to case itself";
#endif
  const std::string dir = MakeTempDir();
  std::filesystem::create_directories(dir + "cg");
  for (int i = 0; i < 1000; ++i) WriteFile(dir + "cg/other" + std::to_string(i) + ".bmp", "BM");
  WriteFile(dir + "cg/boy.bmp", "BM");
  ui::SetProgramDir(dir);
  const auto found = [](const char* name) { return ui::PicturePath(ui::SjisFromUtf8(name)); };
  const std::size_t before = ui::FolderReadings();
  EXPECT_EQ(found("CG\\BOY.BMP"), dir + "cg/boy.bmp");
  EXPECT_EQ(ui::FolderReadings(), before + 2);  // the program folder and cg
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(found("Cg\\Boy.bmp"), dir + "cg/boy.bmp");
    EXPECT_EQ(found("cg\\Missing.bmp"), dir + "cg/Missing.bmp");
  }
  WriteFile(dir + "cg/Missing.bmp", "BM");
  EXPECT_EQ(found("CG\\MISSING.BMP"), dir + "cg/Missing.bmp");
  // A name that comes before the one found takes its place; a removed one is found no more.
  WriteFile(dir + "cg/BOY.bmp", "BM");
  EXPECT_EQ(found("Cg\\Boy.Bmp"), dir + "cg/BOY.bmp");
  std::filesystem::rename(dir + "cg/BOY.bmp", dir + "cg/gone.bmp");
  std::filesystem::remove(dir + "cg/boy.bmp");
  EXPECT_EQ(found("Cg\\Boy.bmp"), dir + "cg/Boy.bmp");
  EXPECT_EQ(found("cg\\GONE.BMP"), dir + "cg/gone.bmp");
  // The folder replaced by another of the same name is read anew.
  std::filesystem::rename(dir + "cg", dir + "old");
  std::filesystem::create_directories(dir + "cg");
  WriteFile(dir + "cg/Fresh.bmp", "BM");
  EXPECT_EQ(found("CG\\FRESH.BMP"), dir + "cg/Fresh.bmp");
  EXPECT_EQ(ui::FolderReadings(), before + 3);
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
}

}  // namespace
