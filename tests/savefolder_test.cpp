// Where the save is kept: a copy run from its build folder keeps it in the program folder, an
// installed one (the install's marker in the program folder) in the player's data folder, made
// when missing, and --dir in the folder it names; a continue reads it from the same place.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/savefile.h"
#include "game/state.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "support/program_dir.h"

namespace {

TEST(PlayerDataDirTest, XdgDataHomeElseHome) {
  const struct {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* dir;
  } cases[] = {
      {"XdgDataHome", "/data/me", "/home/me", "/data/me/rako/"},
      {"XdgDataHomeWithSlash", "/data/me/", "/home/me", "/data/me/rako/"},
      {"NoXdgDataHome", nullptr, "/home/me", "/home/me/.local/share/rako/"},
      {"EmptyXdgDataHome", "", "/home/me/", "/home/me/.local/share/rako/"},
      {"RelativeXdgDataHomeIsIgnored", "data", "/home/me", "/home/me/.local/share/rako/"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::PlayerDataDir(c.xdgDataHome, c.home), c.dir) << c.name;
  // Without HOME, the account's own home.
  const std::string account = getpwuid(getuid())->pw_dir;
  EXPECT_EQ(ui::PlayerDataDir(nullptr, nullptr),
            (std::filesystem::path(account) / ".local/share/rako/").string());
}

// The settings folder follows the same rule with XDG_CONFIG_HOME and ~/.config.
TEST(PlayerConfigDirTest, XdgConfigHomeElseHome) {
  const struct {
    const char* name;
    const char* xdgConfigHome;
    const char* home;
    const char* dir;
  } cases[] = {
      {"XdgConfigHome", "/conf/me", "/home/me", "/conf/me/rako/"},
      {"NoXdgConfigHome", nullptr, "/home/me", "/home/me/.config/rako/"},
      {"EmptyXdgConfigHome", "", "/home/me/", "/home/me/.config/rako/"},
      {"RelativeXdgConfigHomeIsIgnored", "conf", "/home/me", "/home/me/.config/rako/"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::PlayerConfigDir(c.xdgConfigHome, c.home), c.dir) << c.name;
  const std::string account = getpwuid(getuid())->pw_dir;
  EXPECT_EQ(ui::PlayerConfigDir(nullptr, ""), (std::filesystem::path(account) / ".config/rako/").string());
}

// The program folder from the executable's own folder: its files beside it (a build folder, the
// folder layout), or, in Debian's layout for games, the folder the install put them in, known by
// its marker; a build folder of that layout has its files beside the program again.
TEST(ProgramDirOfTest, BesideTheProgramOrWhereTheInstallPutTheFiles) {
  const std::string root = std::filesystem::canonical(MakeTempDir()).string() + "/";
  for (const char* folder : {"usr/games", "usr/share/games/rako", "usr/share/rako", "build", "other/games",
                             "other/share/games/rako"})
    std::filesystem::create_directories(root + folder);
  WriteFile(root + "usr/share/games/rako/installed", "");
  const struct {
    const char* name;
    const char* exeDir;
    const char* installedFiles;
    const char* programDir;
  } cases[] = {
      {"FolderLayout", "usr/share/rako", "", "usr/share/rako/"},
      {"GamesLayout", "usr/games", "../share/games/rako", "usr/share/games/rako/"},
      {"GamesLayoutsBuildFolder", "build", "../share/games/rako", "build/"},
      {"FilesFolderWithoutTheMarker", "other/games", "../share/games/rako", "other/games/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui::ProgramDirOf(root + c.exeDir, c.installedFiles), root + c.programDir) << c.name;
}

class SaveFolderTest : public EmptyProgramDirTest {
 protected:
  void SetUp() override {
    EmptyProgramDirTest::SetUp();
    const char* old = std::getenv("XDG_DATA_HOME");
    oldDataHome_ = old ? std::optional<std::string>(old) : std::nullopt;
    // Two levels that do not exist yet.
    dataHome_ = MakeTempDir() + "home/data";
    setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
  }
  void TearDown() override {
    ui::SetSaveDir("");
    if (oldDataHome_)
      setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    EmptyProgramDirTest::TearDown();
  }
  std::optional<std::string> oldDataHome_;
  std::string dataHome_;
};

TEST_F(SaveFolderTest, KeepsTheSaveWhereTheCopyBelongs) {
  enum class Folder { Program, PlayerData, Named };
  const struct {
    const char* name;
    bool installed;
    bool dirOption;
    Folder folder;
  } cases[] = {
      {"BuildFolder", false, false, Folder::Program},
      {"Installed", true, false, Folder::PlayerData},
      {"DirOptionInABuildFolder", false, true, Folder::Named},
      {"DirOptionInAnInstall", true, true, Folder::Named},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dataHome_);
    const std::string program = MakeTempDir();
    ui::SetProgramDir(program);
    if (c.installed) WriteFile(program + ui::kInstalledMarker, "");
    const std::string named = MakeTempDir();
    ui::SetSaveDir(c.dirOption ? named : "");
    const std::string expected = c.folder == Folder::Program      ? program
                                 : c.folder == Folder::PlayerData ? dataHome_ + "/rako/"
                                                                  : named;
    EXPECT_EQ(ui::SaveDir(), expected) << c.name;

    rako = trako{};
    rako.name = c.name;
    rako.exp = -120;
    SaveData();
    for (const std::string& dir : {program, dataHome_ + "/rako/", named})
      EXPECT_EQ(std::filesystem::exists(dir + kSaveFileName), dir == expected) << c.name << ": " << dir;

    rako = trako{};
    ReadSaveFile();
    EXPECT_EQ(rako.name, c.name);
    EXPECT_EQ(rako.exp, -120) << c.name;
  }
}

// The data folder made for the save is the player's alone.
TEST_F(SaveFolderTest, MakesTheDataFolderPrivate) {
  WriteFile(dir_ + ui::kInstalledMarker, "");
  SaveData();
  const auto perms = std::filesystem::status(dataHome_ + "/rako").permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

}  // namespace
