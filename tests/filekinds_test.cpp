// Whatever the file system holds where the game looks for a file: only a regular file is read or
// replaced. A FIFO, a folder, a socket or a device (in the file's place, or where a link there
// leads) is the load error of that file, told at once and by its kind, for every file the program
// reads; the save fails on it as an unwritable save does, and leaves it as it was.
//
// A read that waited (a FIFO's opening waits for a writer) would hang: every case runs under an
// alarm of its own that ends the test program, naming the case, and ctest gives these tests a time
// limit of their own besides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/recording.h"
#include "game/datafiles.h"
#include "game/savefile.h"
#include "game/state.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "platform/wavfile.h"
#include "support/fixtures.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The guard: a case that takes longer than this has hung in a read.

constexpr unsigned kCaseSeconds = 10;
const char* guardedCase = "";

extern "C" void CaseHung(int) {
  const char head[] = "\nhung in a read that should have failed at once: ";
  [[maybe_unused]] ssize_t n = ::write(2, head, sizeof head - 1);
  n = ::write(2, guardedCase, std::strlen(guardedCase));
  n = ::write(2, "\n", 1);
  ::_exit(1);
}

class Guarded {
 public:
  explicit Guarded(const std::string& name) : name_(name) {
    guardedCase = name_.c_str();
    ::signal(SIGALRM, CaseHung);
    ::alarm(kCaseSeconds);
  }
  ~Guarded() {
    ::alarm(0);
    guardedCase = "";
  }
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

 private:
  std::string name_;
};

// ---------------------------------------------------------------------------------------------
// The kinds of thing a name can be, made at a path; each says its kind in the messages.

bool Root() { return ::geteuid() == 0; }

void MakeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; }
void MakeFolder(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << path; }
void MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path) << path;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);  // the socket's file stays
}
// A device node of our own (the null device's numbers), so that a test that went wrong would
// replace nothing of the system's; without root, a link to the system's null device.
void MakeDevice(const std::string& path) {
  if (Root())
    ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << path;
  else
    std::filesystem::create_symlink("/dev/null", path);
}

struct Kind {
  const char* label;
  void (*make)(const std::string& path);
  bool throughLink;  // the name is a link to the thing, which lies in another folder
  const char* says;
};

const Kind kKinds[] = {
    {"Fifo", MakeFifo, false, "it is a FIFO (a named pipe), not a regular file"},
    {"Folder", MakeFolder, false, "it is a folder, not a file"},
    {"Socket", MakeSocket, false, "it is a socket, not a regular file"},
    {"Device", MakeDevice, false, "it is a device, not a regular file"},
    {"LinkToAFifo", MakeFifo, true, "it is a FIFO (a named pipe), not a regular file"},
    {"LinkToAFolder", MakeFolder, true, "it is a folder, not a file"},
    {"LinkToASocket", MakeSocket, true, "it is a socket, not a regular file"},
    {"LinkToADevice", MakeDevice, true, "it is a device, not a regular file"},
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.label; }

// The file type of what lies at a path (links not followed), for "left as it was".
mode_t TypeAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

class FileKinds : public testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    outer_ = MakeTempDir();
    dir_ = MakeProgramCopy();
    ui::SetProgramDir(dir_);
    ResetProgramState();
    // The English game's words; the Japanese game's are tested once, below.
    ui::SetLanguage(ui::Language::Named("en"));
  }
  void TearDown() override {
    ui::SetLanguage(ui::Language::Japanese());
    ui::SetProgramDir(RAKO_PROGRAM_DIR);
    ResetProgramState();
  }

  // Puts the thing of this case where the game looks for `name`; the path of the thing itself.
  std::string Place(const std::string& name) {
    const Kind& k = GetParam();
    const std::string path = dir_ + name;
    std::filesystem::remove(path);
    if (!k.throughLink) {
      k.make(path);
      return path;
    }
    const std::string thing = outer_ + "thing-" + std::filesystem::path(name).filename().string();
    k.make(thing);
    std::filesystem::create_symlink(thing, path);
    return thing;
  }

  std::string outer_;
  std::string dir_;
};

// What each reader says when it meets the thing; empty when it read without a failure.
struct Reader {
  const char* label;
  const char* name;  // the file of the program folder it reads
  std::string (*read)(const std::string& path);
  const char* says;  // the start of its message
};

template <typename Error>
std::string Failure(const std::function<void()>& read) {
  try {
    read();
  } catch (const Error& e) {
    return e.what();
  }
  return {};
}

const Reader kReaders[] = {
    // The English game reads the English data files.
    {"DataFile", "en/item.dat",
     [](const std::string&) { return Failure<ui::InOutError>([] { LoadData(false); }); },
     "en/item.dat could not be opened: "},
    {"SaveOnContinue", "mydata.dat",
     [](const std::string&) { return Failure<ui::InOutError>([] { LoadData(true); }); },
     "mydata.dat could not be opened: "},
    {"Picture", "papa.BMP",
     [](const std::string&) {
       return Failure<ui::LoadError>([] {
         ui::Bitmap b;
         b.loadPicture(SJ("papa.BMP"));
       });
     },
     "Cannot open the picture file \"papa.BMP\": "},
    {"Wave", "wav1.wav",
     [](const std::string& path) { return Failure<ui::InOutError>([&] { ui::ReadWav(path); }); },
     "cannot open sound file "},
    {"Recording", "run.rako",
     [](const std::string& path) {
       RecordingReader reader;
       std::string error;
       return reader.open(path, error) ? std::string() : error;
     },
     "cannot read the recording "},
};

TEST_P(FileKinds, EveryReaderRefusesItAtOnceByItsKind) {
  for (const Reader& r : kReaders) {
    const std::string path = dir_ + r.name;
    const std::string kept = ReadFile(path);
    Place(r.name);
    {
      const Guarded guard(std::string(GetParam().label) + " as " + r.label);
      const std::string said = r.read(path);
      EXPECT_THAT(said, testing::StartsWith(r.says)) << r.label;
      EXPECT_THAT(said, testing::HasSubstr(GetParam().says)) << r.label;
    }
    // The next reader meets the real file again.
    std::filesystem::remove(path);
    if (!kept.empty()) WriteFile(path, kept);
  }
}

// The marks of a recording: what cannot be read as a file is no file the run started from.
TEST_P(FileKinds, TheRecordingsMarkOfItIsNone) {
  Place(kSaveFileName);
  const Guarded guard(std::string(GetParam().label) + " hashed");
  EXPECT_EQ(HashFile(dir_ + kSaveFileName), std::nullopt);
}

// The save fails as an unwritable save does, and the thing stays what it was: a device is not
// turned into a file, a link stays a link.
TEST_P(FileKinds, TheSaveFailsAndLeavesItAsItWas) {
  const std::string thing = Place(kSaveFileName);
  const mode_t before = TypeAt(thing);
  rako.name = "kept";
  {
    const Guarded guard(std::string(GetParam().label) + " saved");
    EXPECT_THAT([] { SaveData(); }, testing::ThrowsMessage<ui::InOutError>(
                                        testing::AllOf(testing::StartsWith("mydata.dat could not be saved: "),
                                                       testing::HasSubstr(GetParam().says))));
  }
  EXPECT_EQ(TypeAt(thing), before);
  if (GetParam().throughLink) {
    EXPECT_EQ(TypeAt(dir_ + kSaveFileName), static_cast<mode_t>(S_IFLNK));
    EXPECT_EQ(std::filesystem::read_symlink(dir_ + kSaveFileName).string(), thing);
  }
  for (const auto& entry : std::filesystem::directory_iterator(outer_))
    EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileKinds, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& param) {
                           return std::string(param.param.label);
                         });

// The Japanese game names the kinds in Japanese, and where a link leads.
TEST(FileKindsInJapanese, TheMessagesNameTheKind) {
  const std::string outer = MakeTempDir();
  const std::string dir = MakeProgramCopy();
  ui::SetProgramDir(dir);
  std::filesystem::remove(dir + "item.dat");
  MakeFifo(dir + "item.dat");
  MakeDevice(outer + "device");
  std::filesystem::create_symlink(outer + "device", dir + kSaveFileName);
  {
    const Guarded guard("the Japanese game's FIFO");
    EXPECT_THAT([] { LoadData(false); },
                testing::ThrowsMessage<ui::InOutError>(testing::StrEq(
                    "item.dat を開けませんでした：通常のファイルではなく FIFO（名前付きパイプ）です")));
  }
  if (Root()) {
    EXPECT_THAT([] { SaveData(); },
                testing::ThrowsMessage<ui::InOutError>(testing::StrEq(
                    "mydata.dat を保存できませんでした：" + outer +
                    "device を指していて、通常のファイルではなくデバイスです（そのままにしました）")));
  }
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
  ResetProgramState();
}

// ---------------------------------------------------------------------------------------------
// The leftovers of killed saves.

// A process number that is surely gone: a child that has ended and been waited for.
pid_t GonePid() {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  return gone;
}

// The leftovers are looked for only where the save makes its new file, and only regular files of
// that naming are removed: with mydata.dat a link to a device, nothing in the device's folder is
// touched (there the save fails before anything is made); in the save's folder a FIFO or a folder
// of the leftovers' naming stays, and a leftover file goes.
TEST(Leftovers, OnlyFilesOfTheSavesOwnNamingInItsOwnFolderAreRemoved) {
  const std::string outer = MakeTempDir();
  const std::string game = outer + "game/";
  const std::string devices = outer + "devices/";
  std::filesystem::create_directories(game);
  std::filesystem::create_directories(devices);
  const std::string dead = std::to_string(GonePid());
  MakeDevice(devices + "zero");
  WriteFile(devices + "zero.new" + dead + "-0", "not ours to remove");
  std::filesystem::create_symlink(devices + "zero", game + kSaveFileName);
  ui::SetProgramDir(game);
  rako.name = "kept";
  EXPECT_THROW(SaveData(), ui::InOutError);
  EXPECT_EQ(ReadFile(devices + "zero.new" + dead + "-0"), "not ours to remove");

  std::filesystem::remove(game + kSaveFileName);
  const std::string fifo = game + "mydata.dat.new" + dead + "-1";
  const std::string folder = game + "mydata.dat.new" + dead + "-2";
  const std::string file = game + "mydata.dat.new" + dead + "-3";
  MakeFifo(fifo);
  MakeFolder(folder);
  WriteFile(file, "half a sa");
  SaveData();
  EXPECT_EQ(TypeAt(fifo), static_cast<mode_t>(S_IFIFO));
  EXPECT_EQ(TypeAt(folder), static_cast<mode_t>(S_IFDIR));
  EXPECT_EQ(TypeAt(file), 0u);
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
  ResetProgramState();
}

}  // namespace
