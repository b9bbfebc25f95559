// The platform layer's Windows forms, where they differ from the Linux ones: paths in UTF-16 for the
// system, the files that are not files (devices by their reserved names), the replacement by a move
// that keeps the file's attributes, the save beside the game or in the player's own folder, the
// Windows table of Shift_JIS, and the language the system shows. Built and run only for Windows
// (under wine here).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/internal/widepath.h"
#include "platform/language.h"
#include "platform/onecopy.h"
#include "platform/replacefile.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/program_dir.h"

namespace {

DWORD Attributes(const std::string& path) { return GetFileAttributesW(ui::Wide(path).c_str()); }

// Names in Japanese reach the system whole: a folder and a file named in kana and kanji are made,
// read and replaced through the layer's UTF-8 paths.
TEST(WindowsPaths, JapaneseNamesReachTheSystemWhole) {
  const std::string folder = MakeTempDir() + "ラコの部屋/";
  ASSERT_TRUE(CreateDirectoryW(ui::Wide(folder).c_str(), nullptr));
  const std::string path = folder + "絵日記.txt";
  EXPECT_EQ(ui::ReplaceFile(path, "一日目\r\n"), "");
  ui::InputFile file(path);
  ASSERT_TRUE(file.isOpen()) << file.failure();
  EXPECT_EQ(file.readAll(), "一日目\r\n");
  EXPECT_EQ(ui::Utf8Path(ui::FilePath(path)), path);
}

// A picture's name opens its file whatever the case it is written in, with either separator:
// Windows's file system matches names without regard to case.
TEST_F(EmptyProgramDirTest, APicturesNameOpensItsFileWhateverTheCase) {
  ASSERT_TRUE(CreateDirectoryW(ui::Wide(ui::ProgramDir() + "cg").c_str(), nullptr));
  WriteFile(ui::ProgramDir() + "cg/boy.bmp", "BM");
  for (const char* name : {"cg/boy.bmp", "CG\\BOY.BMP", "Cg/Boy.bmp"}) {
    SCOPED_TRACE(name);
    ui::InputFile file(ui::PicturePath(name));
    EXPECT_TRUE(file.isOpen()) << file.failure();
  }
  EXPECT_FALSE(ui::InputFile(ui::PicturePath("CG\\GIRL.BMP")).isOpen());
}

// What is not a regular file is not opened, and its kind is told; Windows's reserved names are
// devices in every folder and with every extension.
TEST(WindowsInputFile, TellsWhatIsNotARegularFile) {
  const std::string dir = MakeTempDir();
  ASSERT_TRUE(CreateDirectoryW(ui::Wide(dir + "folder").c_str(), nullptr));
  struct Case {
    const char* name;
    std::string path;
    int error;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"a folder", dir + "folder", EISDIR, "it is a folder, not a file"},
      {"NUL", dir + "NUL", EINVAL, "it is a device, not a regular file"},
      {"CON in a folder", dir + "CON", EINVAL, "it is a device, not a regular file"},
      {"COM1", "COM1", EINVAL, "it is a device, not a regular file"},
      {"a missing file", dir + "missing.bmp", ENOENT, ""},
  };
  ui::SetLanguage(ui::Language::Named("en"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::InputFile file(c.path);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.error(), c.error);
    if (*c.kind) {
      EXPECT_EQ(file.failure(), c.kind);
    }
  }
  ui::SetLanguage(ui::Language::Japanese());
}

// The replacement: the new contents in place, the old file's hidden mark kept, no new file left
// beside it; a read-only file and a folder stay as they are and the save fails.
TEST(WindowsReplaceFile, ReplacesByAMoveAndKeepsTheAttributes) {
  const std::string dir = MakeTempDir();
  const std::string save = dir + "mydata.dat";
  WriteFile(save, "old");
  ASSERT_TRUE(SetFileAttributesW(ui::Wide(save).c_str(), FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(ui::ReplaceFile(save, "new"), "");
  EXPECT_EQ(ReadFile(save), "new");
  EXPECT_TRUE(Attributes(save) & FILE_ATTRIBUTE_HIDDEN);

  const std::string locked = dir + "locked.dat";
  WriteFile(locked, "kept");
  ASSERT_TRUE(SetFileAttributesW(ui::Wide(locked).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_NE(ui::ReplaceFile(locked, "lost"), "");
  EXPECT_EQ(ReadFile(locked), "kept");
  SetFileAttributesW(ui::Wide(locked).c_str(), FILE_ATTRIBUTE_NORMAL);

  ASSERT_TRUE(CreateDirectoryW(ui::Wide(dir + "folder.dat").c_str(), nullptr));
  EXPECT_NE(ui::ReplaceFile(dir + "folder.dat", "x"), "");
  EXPECT_TRUE(Attributes(dir + "folder.dat") & FILE_ATTRIBUTE_DIRECTORY);

  // Only the files named above are in the folder: no new file was left behind.
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(ui::Wide(dir + "*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    const std::string name = ui::Utf8(found.cFileName);
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder.dat", "locked.dat", "mydata.dat"}));
}

// A new file that a killed save left (its process gone) is removed by the next save in its
// folder; one of a process that still runs, and a folder of that naming, stay.
TEST(WindowsReplaceFile, RemovesWhatAKilledSaveLeft) {
  const std::string dir = MakeTempDir();
  const std::string gone = dir + "mydata.dat.new999999999-0";
  const std::string running =
      dir + "mydata.dat.new" + std::to_string(GetCurrentProcessId() == 4 ? 8 : 4) + "-0";
  WriteFile(gone, "half");
  // Process 4 is the system's own, always running.
  WriteFile(running, "another copy's");
  ASSERT_TRUE(CreateDirectoryW(ui::Wide(dir + "mydata.dat.new999999998-0").c_str(), nullptr));
  EXPECT_EQ(ui::ReplaceFile(dir + "mydata.dat", "whole"), "");
  EXPECT_EQ(Attributes(gone), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(Attributes(dir + "mydata.dat.new999999998-0"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadFile(dir + "mydata.dat"), "whole");
}

// The save lives beside the game where the player may write there; an installed game's folder
// sends it to the player's local application data.
TEST_F(EmptyProgramDirTest, TheSaveStaysBesideTheGameWhileTheFolderMayBeWritten) {
  EXPECT_EQ(ui::SaveDir(), ui::ProgramDir());
  const std::string local = ui::PlayerDataDir(nullptr, nullptr);
  EXPECT_EQ(local.substr(local.size() - 5), "rako/");
  EXPECT_NE(local.find("/AppData/Local/"), std::string::npos) << local;
  // Another program folder is asked anew.
  ui::SetProgramDir(MakeTempDir());
  WriteFile(ui::ProgramDir() + ui::kInstalledMarker, "");
  EXPECT_EQ(ui::SaveDir(), local);
}

// Two claims on one folder in one process are one claim.
TEST_F(EmptyProgramDirTest, ClaimingTheSaveFolderAgainKeepsTheClaim) {
  EXPECT_TRUE(ui::ClaimSaveFolder());
  EXPECT_TRUE(ui::ClaimSaveFolder());
}

// The system's code page 932 is the Windows table, as the Linux build's converter is.
TEST(WindowsSjis, DecodesAndEncodesWithTheWindowsTable) {
  struct Case {
    const char* sjis;
    const char* utf8;
  };
  const std::vector<Case> cases = {
      {"\x5C", "\\"},     {"\x7E", "~"},      {"\x81\x60", "～"},
      {"\x81\x5F", "＼"}, {"\x81\x7C", "－"}, {"\x87\x40", "①"},
      {"\xA5", "･"},      {"\xFA\x40", "ⅰ"},  {"\x82\xD2\x82\xD2\x82\xD2", "ぴぴぴ"},
      {"\x95\x5C", "表"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(ui::Utf8FromSjis(c.sjis), c.utf8);
    EXPECT_EQ(ui::SjisFromUtf8(c.utf8), c.sjis);
    EXPECT_EQ(ui::SjisExact(c.utf8), std::optional<std::string>(c.sjis));
  }
  // What the table cannot hold becomes its substitute, and is no exact text.
  EXPECT_EQ(ui::SjisFromUtf8("aé😀b"),
            "a\xFC\xFC\xFC\xFC"
            "b");
  EXPECT_FALSE(ui::SjisExact("é").has_value());
  EXPECT_EQ(ui::SjisLength("ラコ"), 4u);
}

// Without LANG, the game reads the language the system shows the player.
TEST(WindowsEnvironment, LangStandsForTheSystemsLanguage) {
  const char* before = ui::GetEnv("LANG");
  const std::string kept = before ? before : "";
  ui::UnsetEnv("LANG");
  const char* lang = ui::GetEnv("LANG");
  ASSERT_NE(lang, nullptr);
  EXPECT_NE(std::string(lang).find('_'), std::string::npos) << lang;
  ui::SetEnv("LANG", "ja_JP.UTF-8");
  EXPECT_STREQ(ui::GetEnv("LANG"), "ja_JP.UTF-8");
  if (!kept.empty()) ui::SetEnv("LANG", kept.c_str());
}

}  // namespace
