// The save file: its exact layout, the round trip of every field, and saves that fail (a full disk,
// a target that cannot be replaced) without losing the stored game.
#include "game/savefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "game/datafiles.h"
#include "game/state.h"
#include "platform/errors.h"
#include "platform/files.h"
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
  EXPECT_EQ(a.hp, b.hp);
  EXPECT_EQ(a.nakayosi, b.nakayosi);
  EXPECT_EQ(a.crazy, b.crazy);
  EXPECT_EQ(a.uran, b.uran);
  EXPECT_EQ(a.cool, b.cool);
  EXPECT_EQ(a.heart, b.heart);
  EXPECT_EQ(a.ikuji, b.ikuji);
  EXPECT_EQ(a.picsy, b.picsy);
  EXPECT_EQ(a.star, b.star);
  EXPECT_EQ(a.friend_, b.friend_);
  EXPECT_EQ(a.justice, b.justice);
  EXPECT_EQ(a.exp, b.exp);
  EXPECT_EQ(a.aku, b.aku);
  EXPECT_EQ(a.zasetu, b.zasetu);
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
  for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(lines[18 + i], std::to_string(i % 3)) << "owned " << i;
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

TEST_F(SaveFileTest, SaveReplacesTheOldFileAndKeepsItsPermissions) {
  WriteFile(SavePath(),
            "old contents that are longer than any save file would ever be ... " + std::string(20000, 'x'));
  ASSERT_EQ(::chmod(SavePath().c_str(), 0640), 0);
  rako = SampleRecord();
  SaveData();
  struct stat st {};
  ASSERT_EQ(::stat(SavePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(SplitCrLf(ReadFile(SavePath())).size(), 275u);
  EXPECT_EQ(FolderEntries(dir_), std::set<std::string>{"mydata.dat"});
}

// ---------------------------------------------------------------------------------------------
// Failed saves keep the stored game.

void ExpectSaveFails() {
  EXPECT_THAT([] { SaveData(); },
              testing::ThrowsMessage<ui::InOutError>(testing::StartsWith("mydata.dat could not be saved: ")));
}

TEST_F(SaveFileTest, FolderNamedLikeTheSaveFileFailsAndIsLeftAlone) {
  ASSERT_EQ(::mkdir(SavePath().c_str(), 0755), 0);
  WriteFile(SavePath() + "/inside", "kept");
  rako = SampleRecord();
  ExpectSaveFails();
  EXPECT_EQ(ReadFile(SavePath() + "/inside"), "kept");
  EXPECT_EQ(FolderEntries(dir_), std::set<std::string>{"mydata.dat"});
}

TEST_F(SaveFileTest, ReadOnlyFolderFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string before = "stored\r\n3\r\n";
  WriteFile(SavePath(), before);
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  rako = SampleRecord();
  ExpectSaveFails();
  ::chmod(dir_.c_str(), 0755);
  EXPECT_EQ(ReadFile(SavePath()), before);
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
};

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
  ExpectSaveFails();

  EXPECT_EQ(ReadFile(SavePath()), before);
  EXPECT_EQ(FolderEntries(dir_), (std::set<std::string>{"filler", "mydata.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Save, FullDisk,
                         testing::Values(FullDiskCase{"NoRoomAtAll", 0, 6},
                                         FullDiskCase{"ShortWrite", 12288, 40000}),
                         [](const testing::TestParamInfo<FullDiskCase>& param) {
                           return std::string(param.param.label);
                         });

}  // namespace
