// The save file: its exact layout, the round trip of every field, saves that keep the file's place
// (a link followed, a file in a closed folder rewritten in place, leftovers of killed saves
// removed), and saves that fail (a full disk, a read-only file, a target that cannot be replaced)
// without losing the stored game.
#include "game/savefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/datafiles.h"
#include "game/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/program_dir.h"

namespace {

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  lines.push_back(bytes.substr(start));  // what follows the last CR LF
  return lines;
}

std::set<std::string> FolderEntries(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.insert(n);
    }
    ::closedir(d);
  }
  return names;
}

// A record in which every field holds a value of its own.
trako SampleRecord() {
  trako r;
  r.name = SJ("  ぴぴぴ号");
  r.level = 255;
  r.condition = condExplosion;
  r.body = 2;
  r.hp = 101;
  r.nakayosi = -1;
  r.crazy = 3;
  r.uran = 4;
  r.cool = 5;
  r.heart = 6;
  r.ikuji = 7;
  r.picsy = 8;
  r.star = 9;
  r.friend_ = 10;
  r.justice = 11;
  r.exp = -120;
  r.aku = 2147483647;
  r.zasetu = -2147483647 - 1;
  for (int i = 0; i < kTableRows; ++i)
    r.owned[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 3);
  return r;
}

void ExpectSameRecord(const trako& a, const trako& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.condition, b.condition);
  EXPECT_EQ(a.body, b.body);
  for (const StatRow& stat : kRecordStats) EXPECT_EQ(a.*stat.field, b.*stat.field) << stat.name;
  EXPECT_EQ(a.owned, b.owned);
}

class SaveFileTest : public EmptyProgramDirTest {
 protected:
  std::string SavePath() const { return dir_ + kSaveFileName; }
};

TEST_F(SaveFileTest, EveryFieldRoundTrips) {
  const trako saved = SampleRecord();
  rako = saved;
  SaveData();
  rako = trako{};
  ReadSaveFile();
  ExpectSameRecord(rako, saved);
}

TEST_F(SaveFileTest, WritesTheFieldsInRecordOrderInPlainDecimal) {
  rako = SampleRecord();
  SaveData();
  const std::vector<std::string> lines = SplitCrLf(ReadFile(SavePath()));
  ASSERT_EQ(lines.size(), 275u);  // 274 lines, each ending CR LF, and nothing after the last
  EXPECT_EQ(lines[274], "");
  for (const std::string& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
  const std::vector<std::string> head = {rako.name, "255", "8",  "2",    "101",        "-1",
                                         "3",       "4",   "5",  "6",    "7",          "8",
                                         "9",       "10",  "11", "-120", "2147483647", "-2147483648"};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;
  EXPECT_EQ(lines[15], "-120");  // exp, on line 16
  // Every stat on the line the table gives it.
  for (const StatRow& stat : kRecordStats)
    EXPECT_EQ(lines[static_cast<std::size_t>(stat.saveLine - 1)], std::to_string(rako.*stat.field))
        << stat.name;
  for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(lines[18 + i], std::to_string(i % 3)) << "owned " << i;
}

// A save written in any language reads back in every other, the name as it was typed: in Shift_JIS
// wherever Shift_JIS holds it (the Japanese game's own bytes), in UTF-8 behind the byte-order mark
// where only UTF-8 does. The Japanese game cannot show such a name and refuses to continue it,
// naming it; the save stays as it was, for the game that wrote it.
TEST_F(SaveFileTest, ANameReadsBackInEveryLanguage) {
  const struct Case {
    const char* label;
    const char* writer;
    const char* name;       // as typed, in UTF-8
    const char* firstLine;  // the save's first line
  } cases[] = {
      {"KanaFromTheJapaneseGame", "ja", "ぴぴぴ", "\x82\xD2\x82\xD2\x82\xD2"},
      {"KanaFromTheFrenchGame", "fr", "ぴぴぴ", "\x82\xD2\x82\xD2\x82\xD2"},
      {"LettersFromTheEnglishGame", "en", "Bob", "Bob"},
      {"CyrillicThatShiftJisHolds", "fr", "Зоя", "\x84\x48\x84\x80\x84\x91"},
      {"AccentThatOnlyUtf8Holds", "fr", "Zoé", "\xEF\xBB\xBFZo\xC3\xA9"},
      {"AccentFromTheEnglishGame", "en", "Chloë",
       "\xEF\xBB\xBF"
       "Chlo\xC3\xAB"},
  };
  for (const Case& c : cases) {
    ui::SetLanguage(ui::Language::Named(c.writer));
    rako = SampleRecord();
    rako.name = ui::GameFromUtf8(c.name);
    SaveData();
    const std::string saved = ReadFile(SavePath());
    EXPECT_EQ(SplitCrLf(saved)[0], c.firstLine) << c.label;
    for (const ui::LanguageRow& row : ui::Language::Table()) {
      const ui::Language reader = ui::Language::Named(row.code);
      ui::SetLanguage(reader);
      rako = trako{};
      const bool shiftJis = ui::SjisCanHold(c.name);
      if (reader.isJapanese() && !shiftJis) {
        EXPECT_THAT([] { ReadSaveFile(); }, testing::ThrowsMessage<ui::InOutError>(
                                                testing::HasSubstr(std::string("「") + c.name + "」")))
            << c.label;
        EXPECT_EQ(ReadFile(SavePath()), saved) << c.label;
        continue;
      }
      ReadSaveFile();
      EXPECT_EQ(ui::Utf8FromGame(rako.name), c.name) << c.label << " read in " << row.code;
      EXPECT_EQ(rako.exp, -120) << c.label << " read in " << row.code;
      // Stored again by the reader, it is the same file.
      SaveData();
      EXPECT_EQ(ReadFile(SavePath()), saved) << c.label << " stored again in " << row.code;
    }
  }
  ui::SetLanguage(ui::Language::Japanese());
}

TEST_F(SaveFileTest, SaveRightAfterInitRecordHoldsLevelZero) {
  givenName = SJ("ぴぴぴ");
  InitRecord();
  SaveData();
  const std::vector<std::string> lines = SplitCrLf(ReadFile(SavePath()));
  ASSERT_EQ(lines.size(), 275u);
  EXPECT_EQ(lines[0], SJ("ぴぴぴ"));
  EXPECT_EQ(lines[1], "0");
  EXPECT_EQ(lines[2], "0");
  EXPECT_EQ(lines[3], "1");
  EXPECT_EQ(lines[15], "0");
}

TEST_F(SaveFileTest, AFlagOfTwoIsKeptBothWays) {
  std::string bytes = "n\r\n1\r\n0\r\n1\r\n";
  for (int i = 0; i < 14; ++i) bytes += "0\r\n";
  for (int i = 0; i < 256; ++i) bytes += (i == 7 ? "2\r\n" : "0\r\n");
  WriteFile(SavePath(), bytes);
  ReadSaveFile();
  EXPECT_EQ(rako.owned[7], 2);
  SaveData();
  EXPECT_EQ(ReadFile(SavePath()), bytes);
}

TEST_F(SaveFileTest, ByteFieldsKeepTheLowEightBits) {
  WriteFile(SavePath(), "n\r\n300\r\n-1\r\n258\r\n5\r\n");
  ReadSaveFile();
  EXPECT_EQ(rako.level, 44);
  EXPECT_EQ(rako.condition, 255);
  EXPECT_EQ(rako.body, 2);
  EXPECT_EQ(rako.hp, 5);
}

TEST_F(SaveFileTest, EarlyEndingFileLoadsAsZeros) {
  rako = SampleRecord();
  // Up to exp (line 16): the rest reads as 0, and no item is owned.
  WriteFile(SavePath(),
            "short\r\n2\r\n0\r\n1\r\n40\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n-5");
  ReadSaveFile();
  EXPECT_EQ(rako.name, "short");
  EXPECT_EQ(rako.level, 2);
  EXPECT_EQ(rako.hp, 40);
  EXPECT_EQ(rako.justice, 10);
  EXPECT_EQ(rako.exp, -5);
  EXPECT_EQ(rako.aku, 0);
  EXPECT_EQ(rako.zasetu, 0);
  for (std::uint8_t flag : rako.owned) EXPECT_EQ(flag, 0);
}

TEST_F(SaveFileTest, MalformedNumberStopsTheReadingThere) {
  rako = SampleRecord();
  WriteFile(SavePath(), "mal\r\n3\r\n0\r\n1\r\nlots\r\n9\r\n");
  EXPECT_THAT([] { ReadSaveFile(); },
              testing::ThrowsMessage<ui::InOutError>(testing::HasSubstr("mydata.dat")));
  EXPECT_EQ(rako.name, "mal");
  EXPECT_EQ(rako.level, 3);
  EXPECT_EQ(rako.body, 1);
  EXPECT_EQ(rako.hp, 101);  // not read: keeps its value
  EXPECT_EQ(rako.nakayosi, -1);
}

TEST_F(SaveFileTest, SaveReplacesTheOldFileAndKeepsItsPermissionsAndOwner) {
  WriteFile(SavePath(),
            "old contents that are longer than any save file would ever be ... " + std::string(20000, 'x'));
  ASSERT_EQ(::chmod(SavePath().c_str(), 0640), 0);
  // Root saving a player's game leaves it the player's.
  const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
  ASSERT_EQ(::chown(SavePath().c_str(), owner, static_cast<gid_t>(-1)), 0);
  rako = SampleRecord();
  SaveData();
  struct stat st {};
  ASSERT_EQ(::stat(SavePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(SplitCrLf(ReadFile(SavePath())).size(), 275u);
  EXPECT_EQ(FolderEntries(dir_), std::set<std::string>{"mydata.dat"});
}

// A link is followed and stays a link; the file it leads to is replaced by a new file beside it.
struct LinkCase {
  const char* label;
  const char* link;    // what mydata.dat points to
  const char* target;  // the file that holds the save afterwards, relative to the outer folder
  bool targetExists;
};

const LinkCase kLinks[] = {
    {"RelativeLink", "../saves/real.dat", "saves/real.dat", true},
    {"AbsoluteLink", "", "saves/real.dat", true},  // the link is made absolute below
    {"LinkToAMissingFile", "../saves/new.dat", "saves/new.dat", false},
    {"LinkToALink", "../saves/hop.dat", "saves/real.dat", true},
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.label; }

class SaveThroughALink : public SaveFileTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(SaveThroughALink, ReplacesTheTargetAndKeepsTheLink) {
  const LinkCase& c = GetParam();
  const std::string outer = dir_ + "outer/";
  const std::string game = outer + "game/";
  std::filesystem::create_directories(game);
  std::filesystem::create_directories(outer + "saves");
  WriteFile(outer + "saves/real.dat", "stored\r\n");
  std::filesystem::create_symlink("real.dat", outer + "saves/hop.dat");
  const std::string link = *c.link ? std::string(c.link) : outer + c.target;
  std::filesystem::create_symlink(link, game + kSaveFileName);
  struct stat before {};
  if (c.targetExists) {
    ASSERT_EQ(::stat((outer + c.target).c_str(), &before), 0);
  }
  ui::SetProgramDir(game);

  rako = SampleRecord();
  SaveData();

  EXPECT_TRUE(std::filesystem::is_symlink(game + kSaveFileName));
  EXPECT_EQ(std::filesystem::read_symlink(game + kSaveFileName).string(), link);
  struct stat after {};
  ASSERT_EQ(::stat((outer + c.target).c_str(), &after), 0);
  if (c.targetExists) {
    EXPECT_NE(after.st_ino, before.st_ino) << "rewritten in place, not replaced";
  }
  rako = trako{};
  ReadSaveFile();
  ExpectSameRecord(rako, SampleRecord());
  EXPECT_EQ(FolderEntries(game), std::set<std::string>{kSaveFileName});
  const std::set<std::string> saves = FolderEntries(outer + "saves");
  for (const std::string& n : saves) EXPECT_EQ(n.find(".new"), std::string::npos) << n;
}

INSTANTIATE_TEST_SUITE_P(Save, SaveThroughALink, testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<LinkCase>& param) {
                           return std::string(param.param.label);
                         });

// A save killed before its new file was renamed leaves NAME.new<pid>-<n>; the next save removes
// those of processes that are gone (this process's own included: none of its saves is under way)
// and leaves every other file alone.
TEST_F(SaveFileTest, NextSaveRemovesTheNewFilesOfKilledSaves) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string alive = std::to_string(::getppid());
  const std::string left = "mydata.dat.new" + std::to_string(gone) + "-0";
  const std::string own = "mydata.dat.new" + std::to_string(::getpid()) + "-7";
  const std::set<std::string> others = {
      "mydata.dat.new" + alive + "-0", "mydata.dat.newer", "mydata.dat.new-1",
      "mydata.dat.new12x-0",           "other.dat.new1-0", "mydata.dat.new" + std::to_string(gone) + "-"};
  for (const std::string& n : others) WriteFile(dir_ + n, "other");
  WriteFile(dir_ + left, "half a sa");
  WriteFile(dir_ + own, "half a sa");
  rako = SampleRecord();
  SaveData();
  std::set<std::string> expected = others;
  expected.insert(kSaveFileName);
  EXPECT_EQ(FolderEntries(dir_), expected);
}

// Saves made as a player who is not root: the folder or the save file may be closed to them. A
// read-only save file fails as a plain rewrite would; a writable one in a folder they cannot
// write is rewritten in place (the same file, every byte new).
struct PlayerCase {
  const char* label;
  bool fileExists;
  mode_t fileMode;
  mode_t folderMode;
  bool saved;          // else: why, below
  bool sameInode;      // the save went into the existing file
  off_t fileSize = 0;  // the existing file made this long (a hole after its lines); 0: as written
  const char* why = "アクセスが許可されていません";
};

// A file rewritten in place is kept in memory to be put back should the writing fail, but only up
// to its bound: one larger than any save (a sparse one of 17 MiB) is neither read whole nor
// rewritten, and the save says why; one within the bound is rewritten.
const PlayerCase kPlayerCases[] = {
    {"WritableFileInWritableFolder", true, 0644, 0755, true, false},
    {"ReadOnlyFileInWritableFolder", true, 0444, 0755, false, true},
    {"WritableFileInReadOnlyFolder", true, 0644, 0555, true, true},
    {"ReadOnlyFileInReadOnlyFolder", true, 0444, 0555, false, true},
    {"NoFileInReadOnlyFolder", false, 0, 0555, false, false},
    {"LargeWritableFileInReadOnlyFolder", true, 0644, 0555, true, true, off_t{1} << 20},
    {"TooLargeAWritableFileInReadOnlyFolder", true, 0644, 0555, false, true, off_t{17} << 20,
     "フォルダに新しいファイルを作れず、その場で書き直すには今のファイルが 16777216 "
     "バイトより大きすぎます（そのままにしました）"},
};

void PrintTo(const PlayerCase& c, std::ostream* os) { *os << c.label; }

// The player's user: this one, or for a test run as root the unprivileged user nobody.
struct Player {
  uid_t uid;
  gid_t gid;
};

std::optional<Player> FindPlayer() {
  if (::geteuid() != 0) return Player{::geteuid(), ::getegid()};
  const passwd* pw = ::getpwnam("nobody");
  if (!pw) return std::nullopt;
  return Player{pw->pw_uid, pw->pw_gid};
}

// Runs SaveData as the player: as root, in a child process that has given up root for the player's
// user. Returns the save error's message, empty when the save went well.
std::string SaveAsPlayer(const Player& player) {
  const auto save = []() -> std::string {
    try {
      SaveData();
      return "";
    } catch (const ui::InOutError& e) {
      return e.what();
    }
  };
  if (::geteuid() != 0) return save();
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string message;
    if (::setgroups(0, nullptr) != 0 || ::setgid(player.gid) != 0 || ::setuid(player.uid) != 0)
      message = "cannot become the player";
    else
      message = save();
    if (!message.empty() && ::write(pipeFds[1], message.data(), message.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) message += " (the player's save did not end well)";
  return message;
}

class SaveAsAPlayer : public SaveFileTest, public testing::WithParamInterface<PlayerCase> {
 protected:
  void TearDown() override {
    ::chmod(dir_.c_str(), 0755);
    SaveFileTest::TearDown();
  }
};

TEST_P(SaveAsAPlayer, SavesOrFailsAsThePermissionsSay) {
  const PlayerCase& c = GetParam();
  const std::optional<Player> player = FindPlayer();
  if (!player) GTEST_SKIP() << "running as root and there is no user nobody to play as";
  std::string before = "stored\r\n3\r\n";
  ino_t inode = 0;
  if (c.fileExists) {
    WriteFile(SavePath(), before);
    if (c.fileSize > 0) {
      ASSERT_EQ(::truncate(SavePath().c_str(), c.fileSize), 0);
      before = ReadFile(SavePath());
    }
    ASSERT_EQ(::chown(SavePath().c_str(), player->uid, player->gid), 0);
    ASSERT_EQ(::chmod(SavePath().c_str(), c.fileMode), 0);
    struct stat st {};
    ASSERT_EQ(::stat(SavePath().c_str(), &st), 0);
    inode = st.st_ino;
  }
  ASSERT_EQ(::chown(dir_.c_str(), player->uid, player->gid), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), c.folderMode), 0);

  rako = SampleRecord();
  const std::string error = SaveAsPlayer(*player);

  if (c.saved) {
    EXPECT_EQ(error, "");
    rako = trako{};
    ReadSaveFile();
    ExpectSameRecord(rako, SampleRecord());
  } else {
    EXPECT_EQ(error, std::string("mydata.dat を保存できませんでした：") + c.why);
    EXPECT_EQ(ReadFile(SavePath()), c.fileExists ? before : "");
  }
  if (c.fileExists) {
    struct stat st {};
    ASSERT_EQ(::stat(SavePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_ino == inode, c.sameInode);
    EXPECT_EQ(st.st_mode & 07777, c.fileMode);
  }
  EXPECT_EQ(FolderEntries(dir_),
            c.fileExists ? std::set<std::string>{"mydata.dat"} : std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Save, SaveAsAPlayer, testing::ValuesIn(kPlayerCases),
                         [](const testing::TestParamInfo<PlayerCase>& param) {
                           return std::string(param.param.label);
                         });

// ---------------------------------------------------------------------------------------------
// Failed saves keep the stored game.

void ExpectSaveFails() {
  EXPECT_THAT([] { SaveData(); }, testing::ThrowsMessage<ui::InOutError>(
                                      testing::StartsWith("mydata.dat を保存できませんでした：")));
}

TEST_F(SaveFileTest, FolderNamedLikeTheSaveFileFailsAndIsLeftAlone) {
  ASSERT_EQ(::mkdir(SavePath().c_str(), 0755), 0);
  WriteFile(SavePath() + "/inside", "kept");
  rako = SampleRecord();
  ExpectSaveFails();
  EXPECT_EQ(ReadFile(SavePath() + "/inside"), "kept");
  EXPECT_EQ(FolderEntries(dir_), std::set<std::string>{"mydata.dat"});
}

// A small tmpfs mounted on a fresh folder; unmounted again whatever the test does.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& dir) : dir_(dir) {
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

  // Fills the disk with a file named filler, then gives back `leaveFree` bytes of it.
  bool Fill(std::size_t leaveFree) {
    const std::string path = dir_ + "filler";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const std::string block(4096, 'f');
    std::size_t size = 0;
    for (;;) {
      const ssize_t n = ::write(fd, block.data(), block.size());
      if (n <= 0) break;
      size += static_cast<std::size_t>(n);
    }
    const bool full = errno == ENOSPC && size >= leaveFree;
    if (full && leaveFree > 0) ::ftruncate(fd, static_cast<off_t>(size - leaveFree));
    ::close(fd);
    return full;
  }

 private:
  std::string dir_;
  bool mounted_ = false;
};

struct FullDiskCase {
  const char* label;
  std::size_t leaveFree;  // bytes left free once the disk is filled
  std::size_t nameBytes;  // length of the missile's name, so the save outgrows the free space
  bool closedFolder;      // the player may not write the folder: the save goes in place
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.label; }

class FullDisk : public SaveFileTest, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, SaveFailsAndKeepsTheOldFileByteForByte) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  SmallDisk disk(dir_);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  const std::string before = "stored missile\r\n3\r\n0\r\n1\r\n";
  WriteFile(SavePath(), before);
  ASSERT_TRUE(disk.Fill(GetParam().leaveFree));

  rako = SampleRecord();
  rako.name = std::string(GetParam().nameBytes, 'A');
  if (GetParam().closedFolder) {
    // What the rewrite in place had written is taken back.
    const std::optional<Player> player = FindPlayer();
    if (!player) GTEST_SKIP() << "there is no user nobody to play as";
    ASSERT_EQ(::chown(SavePath().c_str(), player->uid, player->gid), 0);
    ASSERT_EQ(::chown(dir_.c_str(), player->uid, player->gid), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    EXPECT_EQ(SaveAsPlayer(*player), "mydata.dat を保存できませんでした：ディスクに空きがありません");
  } else {
    ExpectSaveFails();
  }

  EXPECT_EQ(ReadFile(SavePath()), before);
  EXPECT_EQ(FolderEntries(dir_), (std::set<std::string>{"filler", "mydata.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Save, FullDisk,
                         testing::Values(FullDiskCase{"NoRoomAtAll", 0, 6, false},
                                         FullDiskCase{"ShortWrite", 12288, 40000, false},
                                         FullDiskCase{"ShortWriteInPlace", 0, 40000, true}),
                         [](const testing::TestParamInfo<FullDiskCase>& param) {
                           return std::string(param.param.label);
                         });

}  // namespace
