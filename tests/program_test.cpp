// The program itself, run as a player runs it, from a folder of its own: a second copy on the same
// folder says that the game runs and ends; and the program killed at random moments while it saves
// at its closing always leaves the previous save or a whole new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/savefile.h"
#include "game/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/onecopy.h"
#include "support/fixtures.h"
#include "support/program_dir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A copy of the program in a fresh folder of its own, with the build's data files, pictures and
// sounds: the program folder is the executable's.
std::string InstallProgram() {
  const std::string dir = MakeProgramCopy();
  std::filesystem::copy_file(RAKO_BINARY, dir + "rako");
  return dir;
}

bool InPath(const std::string& program) {
  std::istringstream path(getenv("PATH") ? getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');)
    if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

bool WaitUntil(const std::function<bool()>& done, milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

// Whether no process holds the save folder's one-copy lock (tried and let go at once).
bool SaveFolderFree(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// A child process with this process's environment plus `env` (NAME=VALUE each); its output goes to
// a file. Killed when it goes, if it still runs.
class Process {
 public:
  Process(const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::string& output, int passFd = -1) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      vars[v.substr(0, v.find('='))] = v;
    }
    for (const std::string& v : env) vars[v.substr(0, v.find('='))] = v;
    std::vector<std::string> envStrings;
    for (const auto& [name, v] : vars) envStrings.push_back(v);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& v : envStrings) envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      Wait(milliseconds(10000));
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  // Waits for the end; false if it still runs after the limit.
  bool Wait(milliseconds limit) {
    if (ended_) return true;
    return WaitUntil(
        [this] {
          ended_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
          return ended_;
        },
        limit);
  }
  bool Running() { return !Wait(milliseconds(0)); }
  int status() const { return status_; }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// Runs a command to its end; its exit code, or -1.
int RunToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env,
             const std::string& output) {
  Process p(args, env, output);
  if (!p.started() || !p.Wait(milliseconds(20000))) return -1;
  return WIFEXITED(p.status()) ? WEXITSTATUS(p.status()) : -1;
}

// Whether the process holds the lock on the folder, as the kernel lists it (looking does not take it).
bool HoldsFolderLock(pid_t pid, const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  const std::string owner = " " + std::to_string(pid) + " ";
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(owner) != std::string::npos &&
        line.find(inode) != std::string::npos)
      return true;
  return false;
}

const std::vector<std::string> kOffscreen = {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy"};

// A save of the missile "kill" at level 0 with hp out of range: a continue shows level 1 and
// bounds hp at once, so a save made after it always differs from this one.
std::string StoredSave(int run) {
  std::string bytes = "kill\r\n0\r\n0\r\n1\r\n" + std::to_string(1000 + run) + "\r\n";
  for (int line = 6; line <= 274; ++line) bytes += "0\r\n";
  return bytes;
}

// ---------------------------------------------------------------------------------------------
// Two copies on one folder.

// The claim is held until the process ends, and the kernel lets go of a dead process's claim.
TEST_F(EmptyProgramDirTest, ClaimOfTheFolderHoldsUntilItsProcessDies) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const char answer = ui::ClaimSaveFolder() ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');
  EXPECT_FALSE(ui::ClaimSaveFolder()) << "a second claim while the first process runs";
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(ui::ClaimSaveFolder()) << "the dead process's claim was not let go";
  EXPECT_TRUE(ui::ClaimSaveFolder()) << "claiming again in the same process";
  ::close(ready[0]);
  ::close(ready[1]);
}

// A second copy started on the folder of a running one tells so, on the error output (no window
// can be seen here), and ends with code 1 before it touches anything; the running copy goes on.
TEST(TwoCopies, TheSecondSaysTheGameRunsAndEnds) {
  const std::string dir = InstallProgram();
  const std::string logs = MakeTempDir();
  WriteFile(dir + kSaveFileName, StoredSave(0));
  Process first({dir + "rako"}, kOffscreen, logs + "first.txt");
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(WaitUntil([&] { return HoldsFolderLock(first.pid(), dir); }, milliseconds(30000)))
      << ReadFile(logs + "first.txt");

  Process second({dir + "rako"}, kOffscreen, logs + "second.txt");
  ASSERT_TRUE(second.Wait(milliseconds(30000)));
  EXPECT_TRUE(WIFEXITED(second.status()));
  EXPECT_EQ(WEXITSTATUS(second.status()), 1);
  EXPECT_NE(ReadFile(logs + "second.txt").find("rako: ラコはすでに動いています（セーブは " + dir),
            std::string::npos)
      << ReadFile(logs + "second.txt");
  EXPECT_TRUE(first.Running());
  EXPECT_EQ(ReadFile(dir + kSaveFileName), StoredSave(0));
}

// ---------------------------------------------------------------------------------------------
// Starts without a window system or a sound device.

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Where the toolkit could not draw, the program says why in one line and ends with code 2, as a
// bad command line does (the toolkit itself would abort with several lines).
TEST(BadStart, WithoutAWindowSystemOneLineAndCode2) {
  const std::string dir = InstallProgram();
  const std::string logs = MakeTempDir();
  const struct {
    const char* name;
    std::vector<std::string> env;
    const char* says;
  } cases[] = {
      {"no_display",
       {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
       "rako: ゲームを映す画面がありません"},
      {"no_display_in_English",
       {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LANGUAGE=en"},
       "rako: there is no display to show the game on"},
      {"no_X_server",
       {"DISPLAY=:65000", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="},
       "rako: X ディスプレイ \":65000\" につながりません"},
      {"unknown_window_system",
       {"QT_QPA_PLATFORM=nosuch"},
       "rako: ツールキットにウィンドウシステム \"nosuch\" がありません"},
      // The plugin missing or the compositor: both are named.
      {"Wayland_without_compositor",
       {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=nowhere-0", "XDG_RUNTIME_DIR=" + logs},
       "Wayland"},
  };
  for (const auto& c : cases) {
    const std::string log = logs + c.name + ".txt";
    EXPECT_EQ(RunToEnd({dir + "rako"}, c.env, log), 2) << c.name << ": " << ReadFile(log);
    const std::vector<std::string> lines = Lines(ReadFile(log));
    ASSERT_EQ(lines.size(), 1u) << c.name << ": " << ReadFile(log);
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << c.name << ": " << lines[0];
  }
}

// Without a sound device the game plays on and says once that it plays silently; the complaints of
// the audio libraries (ALSA's "Unknown PCM default" and the like) stay off the terminal.
TEST(SilentStart, WithoutASoundDeviceOneLineAndNoAlsaNoise) {
  const std::string dir = InstallProgram();
  const std::string log = MakeTempDir() + "out.txt";
  // ALSA with no configuration has no device, whatever the machine's sound cards.
  const int code = RunToEnd(
      {dir + "rako", "--autoplay", "0.1", "--fast"},
      {"QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + dir + "none"}, log);
  const std::string out = ReadFile(log);
  EXPECT_EQ(code, 0) << out;
  int silent = 0;
  for (const std::string& line : Lines(out)) {
    EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
    if (line.find("音なしで遊びます") != std::string::npos) {
      ++silent;
      EXPECT_EQ(line.rfind("rako: サウンドデバイスを開けませんでした（", 0), 0u) << line;
    }
  }
  EXPECT_EQ(silent, 1) << out;
}

// ---------------------------------------------------------------------------------------------
// Kills while it saves.

// An X server of its own (Xvfb, which tells its display number when it is ready); no window
// manager, so windows sit where they ask to.
class XServer {
 public:
  explicit XServer(const std::string& log) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_ =
        std::make_unique<Process>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                           "1024x768x24", "-nolisten", "tcp", "-noreset"},
                                  std::vector<std::string>{}, log, fds[1]);
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    char c = 0;
    while (::poll(&p, 1, 20000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<Process> server_;
  std::string display_;
};

// Watches the program folder for the save's new file and for its rename into place.
class SaveWatch {
 public:
  explicit SaveWatch(const std::string& dir) {
    fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  ~SaveWatch() { ::close(fd_); }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  // Waits for an event on a name that starts with prefix, taking the events before it; false after
  // the limit.
  bool WaitFor(std::uint32_t mask, const std::string& prefix, milliseconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
      while (!events_.empty()) {
        const auto [m, name] = events_.front();
        events_.pop_front();
        if ((m & mask) && name.rfind(prefix, 0) == 0) return true;
      }
      const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) != 1) continue;
      alignas(inotify_event) char buffer[4096];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->len > 0) events_.emplace_back(e->mask, std::string(e->name));
      }
    }
  }

 private:
  int fd_ = -1;
  std::deque<std::pair<std::uint32_t, std::string>> events_;
};

std::vector<std::string> Leftovers(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("mydata.dat.new", 0) == 0) names.push_back(n);
  }
  return names;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class KillWhileSaving : public EmptyProgramDirTest {
 protected:
  void SetUp() override {
    EmptyProgramDirTest::SetUp();
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!InPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    program_ = InstallProgram();
    logs_ = MakeTempDir();
    server_ = std::make_unique<XServer>(logs_ + "xvfb.txt");
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start: " << ReadFile(logs_ + "xvfb.txt");
    // Under the sanitizers, the X platform's D-Bus library leaves a leak of its own at exit.
    WriteFile(logs_ + "leaks.txt", "leak:libdbus-1.so\n");
    // A session bus that is not there: without any address the D-Bus library forks to start one,
    // and under the sanitizers such a child can hang before its exec, holding the program's
    // descriptors, the save folder's lock among them. A UTF-8 locale: xdotool matches the Japanese
    // captions only in one, so from a shell without LANG (a bare machine) no window would be found.
    env_ = {"DISPLAY=" + server_->display(),
            "QT_QPA_PLATFORM=xcb",
            "SDL_AUDIODRIVER=dummy",
            "LC_ALL=C.UTF-8",
            "LSAN_OPTIONS=suppressions=" + logs_ + "leaks.txt",
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + logs_ + "no-bus"};
  }

  int Tool(const std::vector<std::string>& args) { return RunToEnd(args, env_, logs_ + "xdotool.txt"); }
  bool Shown(const std::string& caption) {
    return Tool({"xdotool", "search", "--onlyvisible", "--name", "^" + caption + "$"}) == 0;
  }
  void Click(int x, int y) {
    Tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
  }
  // Clicks without waiting for xdotool to end, so that what follows the click can be watched.
  std::unique_ptr<Process> ClickNow(int x, int y) {
    return std::make_unique<Process>(
        std::vector<std::string>{"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"},
        env_, logs_ + "xdotool.txt");
  }

  // Starts the program, continues the stored game on the title screen and waits for the raising
  // screen to show the missile's name; on failure, says what did not come.
  std::unique_ptr<Process> StartAndContinue(std::string& failure) {
    auto game =
        std::make_unique<Process>(std::vector<std::string>{program_ + "rako"}, env_, logs_ + "rako.txt");
    if (!WaitUntil([&] { return Shown("ラコ") || !game->Running(); }, milliseconds(30000)) ||
        !game->Running()) {
      failure = "no title screen; the program's output: " + ReadFile(logs_ + "rako.txt");
      return nullptr;
    }
    // 続き on the title screen (its client area at 271, 140; the button at 4, 4, 321 x 57).
    for (int attempt = 0; attempt < 10; ++attempt) {
      Click(271 + 160, 140 + 30);
      if (WaitUntil([&] { return Shown("kill"); }, milliseconds(3000))) return game;
    }
    failure = "the continue did not come; xdotool: " + ReadFile(logs_ + "xdotool.txt") +
              " the program: " + ReadFile(logs_ + "rako.txt");
    return nullptr;
  }
  struct Closing {
    std::unique_ptr<Process> game;
    std::unique_ptr<SaveWatch> watch;
    std::unique_ptr<Process> click;
  };
  // Starts the program, continues the stored game and presses 終了 (on the raising screen, whose
  // client area sits at 194, 134; the button at 364, 0, 137 x 17); returns the moment the save
  // has made its new file. On failure the game is empty and failure says why.
  Closing CloseToTheSave(std::string& failure) {
    Closing c;
    c.game = StartAndContinue(failure);
    if (!c.game) return c;
    c.watch = std::make_unique<SaveWatch>(program_);
    c.click = ClickNow(194 + 430, 134 + 8);
    if (!c.watch->WaitFor(IN_CREATE, "mydata.dat.new", milliseconds(30000))) {
      failure = "no new file was made";
      c.game.reset();
    }
    return c;
  }

  std::string program_;
  std::string logs_;
  std::unique_ptr<XServer> server_;
  std::vector<std::string> env_;
};

// 50 times: the program continues a stored game and is closed with 終了; the moment its save
// makes the new file, a kill is aimed at a random moment up to four times as long as a whole save
// takes, so it lands in the writing, the sync, the rename or just after. mydata.dat is then the
// previous save byte for byte or a whole new one; the next save removes what the kills left.
TEST_F(KillWhileSaving, TheSaveIsAlwaysThePreviousOneOrAWholeNewOne) {
  const std::string save = program_ + kSaveFileName;
  const auto whole = [&](const std::string& bytes) -> testing::AssertionResult {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    if (lines != 274 || bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
      return testing::AssertionFailure() << "not 274 whole lines: " << bytes.size() << " bytes";
    ui::SetProgramDir(program_);
    try {
      ReadSaveFile();
    } catch (const ui::InOutError& e) {
      return testing::AssertionFailure() << e.what();
    }
    if (rako.name != "kill" || rako.level != 1 || rako.hp != 100)
      return testing::AssertionFailure() << "not the continued missile";
    return testing::AssertionSuccess();
  };

  // Three closings without a kill: how long a save takes here, from its new file to the rename
  // (the middle of three).
  std::vector<Clock::duration> saveTimes;
  for (int calibration = 0; calibration < 3; ++calibration) {
    WriteFile(save, StoredSave(0));
    std::string failure;
    const Closing closing = CloseToTheSave(failure);
    ASSERT_TRUE(closing.game) << failure;
    const auto made = Clock::now();
    ASSERT_TRUE(closing.watch->WaitFor(IN_MOVED_TO, "mydata.dat", milliseconds(30000)));
    saveTimes.push_back(Clock::now() - made);
    ASSERT_TRUE(closing.game->Wait(milliseconds(30000)));
    EXPECT_TRUE(WIFEXITED(closing.game->status()) && WEXITSTATUS(closing.game->status()) == 0)
        << ReadFile(logs_ + "rako.txt");
    EXPECT_TRUE(whole(ReadFile(save)));
  }
  std::sort(saveTimes.begin(), saveTimes.end());
  const Clock::duration saveTime = saveTimes[1];
  const auto span = std::max<std::int64_t>(
      200, 4 * std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count());

  std::mt19937 random(11);
  std::uniform_int_distribution<std::int64_t> delay(0, span);
  // Killed saves that kept the old file, by what their new file held: nothing yet, part of the save,
  // or all of it (killed in the sync or before the rename).
  int keptNoNewFile = 0, keptEmpty = 0, keptPart = 0, keptWhole = 0, replaced = 0, finished = 0;
  int lockLingered = 0;
  const std::size_t saveSize = ReadFile(save).size();
  constexpr int kKills = 50;
  for (int run = 1; run <= kKills; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    const std::string before = StoredSave(run);
    WriteFile(save, before);
    const ino_t inode = InodeOf(save);
    // The killed copy's lock goes with the last descriptor of its folder, which a child it forked
    // could hold a moment longer: the next copy starts once the lock has gone (counted below).
    if (!SaveFolderFree(program_)) {
      ++lockLingered;
      ASSERT_TRUE(WaitUntil([&] { return SaveFolderFree(program_); }, milliseconds(5000)))
          << "the killed copy's lock on the save folder stays";
    }
    std::string failure;
    const Closing closing = CloseToTheSave(failure);
    ASSERT_TRUE(closing.game) << failure;
    Process& game = *closing.game;
    const auto at = Clock::now() + std::chrono::microseconds(delay(random));
    while (Clock::now() < at) {
    }
    ::kill(game.pid(), SIGKILL);
    ASSERT_TRUE(game.Wait(milliseconds(30000)));

    const std::string after = ReadFile(save);
    if (!WIFSIGNALED(game.status())) {
      ++finished;
      EXPECT_TRUE(whole(after));
    } else if (InodeOf(save) == inode) {
      EXPECT_EQ(after, before) << "the old file changed";
      const std::vector<std::string> left = Leftovers(program_);
      const std::size_t made = left.empty() ? 0 : ReadFile(program_ + left.front()).size();
      ++(left.empty() ? keptNoNewFile : made == 0 ? keptEmpty : made < saveSize ? keptPart : keptWhole);
    } else {
      ++replaced;
      EXPECT_TRUE(whole(after));
    }
  }

  // A closing that runs to its end leaves nothing of the killed saves behind.
  const std::vector<std::string> left = Leftovers(program_);
  WriteFile(save, StoredSave(0));
  {
    std::string failure;
    const Closing closing = CloseToTheSave(failure);
    ASSERT_TRUE(closing.game) << failure;
    ASSERT_TRUE(closing.game->Wait(milliseconds(30000)));
  }
  EXPECT_TRUE(whole(ReadFile(save)));
  EXPECT_TRUE(Leftovers(program_).empty());

  std::cout << kKills << " kills within " << span << " us of the new file (a save took "
            << std::chrono::duration_cast<std::chrono::microseconds>(saveTime).count()
            << " us): old save kept " << keptNoNewFile + keptEmpty + keptPart + keptWhole
            << " (its new file empty " << keptEmpty << ", part-written " << keptPart << ", whole "
            << keptWhole << ", gone " << keptNoNewFile << "), whole new save " << replaced
            << ", the program done before the kill " << finished << "; " << left.size()
            << " leftovers removed by the next save; the lock still held at the next start " << lockLingered
            << "\n";
  EXPECT_EQ(keptNoNewFile + keptEmpty + keptPart + keptWhole + replaced + finished, kKills);
}

// The program under a window system, ended by a signal as a session's logout or a shutdown ends it.
class SignalsOnAnXServer : public KillWhileSaving {
 protected:
  // Sends the signal and waits for the end: how long it took, or -1 when the program still ran
  // after the limit (it is killed then).
  static std::int64_t EndBy(Process& game, int sig) {
    const auto sent = Clock::now();
    ::kill(game.pid(), sig);
    if (!game.Wait(milliseconds(10000))) return -1;
    return std::chrono::duration_cast<milliseconds>(Clock::now() - sent).count();
  }
};

// A signal ends a continued game within a second, also when its save fails: the game folder gone,
// or a folder in place of mydata.dat. The failure goes to the error output (no box waits for an
// answer: one once kept the program running until SIGKILL), what was in the save's place stays, and
// the exit code says the game was not stored.
TEST_F(SignalsOnAnXServer, EndTheGameWhenItsSaveFails) {
  const struct {
    const char* name;
    int signal;
    SaveFault save;
    int code;
  } cases[] = {
      {"SIGTERM, a folder in the save's place", SIGTERM, SaveFault::FolderInItsPlace, 3},
      {"SIGHUP, the game's folder gone", SIGHUP, SaveFault::FolderGone, 3},
      {"SIGINT, the save goes", SIGINT, SaveFault::None, 0},
      {"SIGINT, a folder in the save's place", SIGINT, SaveFault::FolderInItsPlace, 3},
      {"SIGTERM, the save goes", SIGTERM, SaveFault::None, 0},
  };
  const std::string program = program_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case in a program folder of its own: one of them goes.
    program_ = InstallProgram();
    const std::string save = program_ + kSaveFileName;
    WriteFile(save, StoredSave(0));
    std::filesystem::remove(logs_ + "rako.txt");
    std::string failure;
    const std::unique_ptr<Process> game = StartAndContinue(failure);
    ASSERT_TRUE(game) << failure;
    BreakTheSave(c.save, program_, kSaveFileName);
    const std::int64_t took = EndBy(*game, c.signal);
    const std::string said = ReadFile(logs_ + "rako.txt");
    ASSERT_GE(took, 0) << "still running: " << said;
    std::cout << c.name << ": ended in " << took << " ms\n";
    EXPECT_LT(took, 3000);
    ASSERT_TRUE(WIFEXITED(game->status())) << said;
    EXPECT_EQ(WEXITSTATUS(game->status()), c.code) << said;
    if (c.save == SaveFault::None) {
      EXPECT_NE(ReadFile(save), StoredSave(0));
      EXPECT_EQ(ReadFile(save).compare(0, 6, "kill\r\n"), 0);
    } else {
      EXPECT_NE(said.find("rako: mydata.dat を保存できませんでした："), std::string::npos) << said;
    }
    if (c.save == SaveFault::FolderInItsPlace) {
      EXPECT_EQ(ReadFile(save + "/kept"), "kept");
    } else if (c.save == SaveFault::FolderGone) {
      EXPECT_FALSE(std::filesystem::exists(program_));
    }
  }
  program_ = program;
}

// The display going away ends the game through the toolkit, which stores it as the closing does
// (the toolkit's own code, 1), or says that it could not (3), the folder in the save's place kept.
TEST_F(SignalsOnAnXServer, TheDisplayGoneSaysWhetherTheGameWasStored) {
  const std::string save = program_ + kSaveFileName;
  WriteFile(save, StoredSave(0));
  std::string failure;
  const std::unique_ptr<Process> game = StartAndContinue(failure);
  ASSERT_TRUE(game) << failure;
  BreakTheSave(SaveFault::FolderInItsPlace, program_, kSaveFileName);
  server_.reset();
  ASSERT_TRUE(game->Wait(milliseconds(10000))) << "the game runs on without its display";
  const std::string said = ReadFile(logs_ + "rako.txt");
  ASSERT_TRUE(WIFEXITED(game->status())) << said;
  EXPECT_EQ(WEXITSTATUS(game->status()), 3) << said;
  EXPECT_NE(said.find("rako: mydata.dat を保存できませんでした："), std::string::npos) << said;
  EXPECT_EQ(ReadFile(save + "/kept"), "kept");
}

// A second copy's box that says the game is already running is dismissed by a signal: the copy
// ends at once (it once stayed until SIGKILL), with the code of a copy that found another running;
// the first copy goes on.
TEST_F(SignalsOnAnXServer, EndASecondCopysBox) {
  WriteFile(program_ + kSaveFileName, StoredSave(0));
  std::string failure;
  const std::unique_ptr<Process> first = StartAndContinue(failure);
  ASSERT_TRUE(first) << failure;
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    Process second({program_ + "rako"}, env_, logs_ + "second.txt");
    ASSERT_TRUE(WaitUntil([&] { return Shown("ラコ") || !second.Running(); }, milliseconds(30000)));
    ASSERT_TRUE(second.Running()) << ReadFile(logs_ + "second.txt");
    const std::int64_t took = EndBy(second, sig);
    ASSERT_GE(took, 0) << "the second copy still runs";
    std::cout << "signal " << sig << " ended the second copy's box in " << took << " ms\n";
    EXPECT_LT(took, 3000);
    EXPECT_TRUE(WIFEXITED(second.status()) && WEXITSTATUS(second.status()) == 1);
    EXPECT_TRUE(first->Running());
    ASSERT_TRUE(WaitUntil([&] { return !Shown("ラコ"); }, milliseconds(5000)));
  }
  ASSERT_GE(EndBy(*first, SIGTERM), 0);
  EXPECT_TRUE(WIFEXITED(first->status()) && WEXITSTATUS(first->status()) == 0);
}

// ---------------------------------------------------------------------------------------------
// Files that are not files, and signals, in runs without windows. Each run has a time limit of its
// own: a read that waited (a FIFO's opening waits for a writer) ends in a kill and a failure.

constexpr milliseconds kRunLimit(60000);

struct Ran {
  int code = -1;  // -1: killed at the limit, or ended by a signal
  std::string output;
};

Ran RunRako(const std::string& dir, const std::vector<std::string>& args) {
  const std::string log = MakeTempDir() + "out.txt";
  std::vector<std::string> argv = {dir + "rako"};
  argv.insert(argv.end(), args.begin(), args.end());
  Process p(argv, kOffscreen, log);
  Ran run;
  if (p.started() && p.Wait(kRunLimit) && WIFEXITED(p.status())) run.code = WEXITSTATUS(p.status());
  run.output = ReadFile(log);
  return run;
}

void MakeFifo(const std::string& path) {
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

const std::string kFifo = "通常のファイルではなく FIFO（名前付きパイプ）です";

// A FIFO named like a picture (the sheets' underlay, every visitor's portrait), in place of the
// save (on 続き, at the closing, and at the start of a recording, which marks the save), or given
// as the recording to replay: each is the load error of that file, told at once, and the run goes
// on (or, for the replay, is refused) as it does for any file that cannot be read; but the save
// that fails ends the autoplay there, said once, with the code of a game not stored.
TEST(FilesThatAreNotFiles, NoReadWaitsOnAFifo) {
  const std::string dir = InstallProgram();
  std::vector<std::string> pictures = {"papa.BMP"};
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("visitor_", 0) == 0)
      pictures.push_back(e.path().filename().string());
  for (const std::string& p : pictures) MakeFifo(dir + p);
  Ran run = RunRako(dir, {"--headless", "--autoplay", "1", "--seed", "2"});
  EXPECT_EQ(run.code, 0) << run.output;
  // The game speaks Japanese here (no --lang, and no desktop language asked for another).
  EXPECT_NE(run.output.find("絵のファイル「papa.BMP」を開けません：" + kFifo + "。"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("絵のファイル「visitor_"), std::string::npos) << run.output;

  MakeFifo(dir + kSaveFileName);
  run = RunRako(dir, {"--headless", "--autoplay", "0.2", "--seed", "2", "--record", dir + "run.rako"});
  EXPECT_EQ(run.code, 3) << run.output;
  EXPECT_NE(run.output.find("mydata.dat を開けませんでした：" + kFifo), std::string::npos) << run.output;
  const std::string saveFailed = "mydata.dat を保存できませんでした：" + kFifo;
  const std::size_t said = run.output.find(saveFailed);
  EXPECT_NE(said, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(saveFailed, said + 1), std::string::npos) << "said twice: " << run.output;
  EXPECT_NE(run.output.find("; ended by a save that failed\n"), std::string::npos) << run.output;
  EXPECT_NE(ReadFile(dir + "run.rako").find("\nfile mydata.dat none\n"), std::string::npos);

  MakeFifo(dir + "fifo.rako");
  run = RunRako(dir, {"--headless", "--replay", dir + "fifo.rako"});
  EXPECT_EQ(run.code, 2) << run.output;
  EXPECT_NE(run.output.find("rako: 記録 " + dir + "fifo.rako を読めません：" + kFifo), std::string::npos)
      << run.output;
}

// SIGTERM, SIGHUP and SIGINT end a run without windows as they end a windowed one, in the middle of a long
// autoplay or replay: within a second, with the game stored as the closing stores it (a whole
// save: the stored one, or the missile's now; at a title screen the quit stores nothing). The autoplay says
// it was ended and ends with code 0; a replay says it was not played out and ends with code 1.
TEST(Signals, EndARunWithoutWindowsAtOnce) {
  const std::string dir = InstallProgram();
  const std::string save = dir + kSaveFileName;
  const auto whole = [](const std::string& bytes) {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    return lines == 274 && bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
  };
  // A recording of a day and more of play, to be replayed and stopped half-way.
  const std::string rec = dir + "day.rako";
  const Ran recorded = RunRako(dir, {"--headless", "--autoplay", "30", "--seed", "4", "--record", rec});
  ASSERT_EQ(recorded.code, 0) << recorded.output;
  std::filesystem::remove(save);

  const struct {
    int signal;
    const char* name;
    bool replay;
  } cases[] = {{SIGTERM, "SIGTERM", false},
               {SIGHUP, "SIGHUP", false},
               {SIGINT, "SIGINT", false},
               {SIGTERM, "SIGTERM", true},
               {SIGINT, "SIGINT", true}};
  for (const auto& c : cases) {
    if (!c.replay) WriteFile(save, StoredSave(0));
    const std::string log = MakeTempDir() + "out.txt";
    const std::vector<std::string> args =
        c.replay
            ? std::vector<std::string>{dir + "rako", "--headless", "--replay", rec}
            : std::vector<std::string>{dir + "rako", "--headless", "--autoplay", "100000", "--seed", "9"};
    Process p(args, kOffscreen, log);
    ASSERT_TRUE(p.started());
    // Well under way: the folder is claimed, and game time has passed.
    ASSERT_TRUE(WaitUntil([&] { return HoldsFolderLock(p.pid(), dir); }, milliseconds(30000)))
        << ReadFile(log);
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_TRUE(p.Running()) << c.name << ": " << ReadFile(log);
    const auto sent = Clock::now();
    ::kill(p.pid(), c.signal);
    ASSERT_TRUE(p.Wait(milliseconds(10000))) << c.name << " did not end the run";
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - sent).count();
    EXPECT_LT(took, 5000) << c.name;
    std::cout << c.name << (c.replay ? " ended the replay in " : " ended the autoplay in ") << took
              << " ms\n";
    ASSERT_TRUE(WIFEXITED(p.status())) << c.name << " killed it";
    const std::string output = ReadFile(log);
    if (c.replay) {
      EXPECT_EQ(WEXITSTATUS(p.status()), 1) << output;
      EXPECT_NE(output.find(std::string("の再生は記録した遊びから外れました：") + c.name + " がゲーム時刻"),
                std::string::npos)
          << output;
    } else {
      EXPECT_EQ(WEXITSTATUS(p.status()), 0) << output;
      EXPECT_NE(output.find(std::string("; ended by ") + c.name), std::string::npos) << output;
    }
    // A replay may still stand at its first title screen, whose quit stores nothing (the recorded
    // run started without a save); whatever is stored is whole.
    if (!c.replay || std::filesystem::exists(save)) {
      EXPECT_TRUE(whole(ReadFile(save))) << c.name << ": " << ReadFile(save).size() << " bytes";
    }
    std::filesystem::remove(save);
  }
}

// A signal ends a driven run whose save then fails as it ends the player's: the autoplay, with
// windows and paced at twenty times real time, plays its first half minute on the raising screen
// (past its title screen, whose quit would store nothing) when the game's folder goes and SIGTERM
// comes; the failure is said, nothing waits, and the code says the game was not stored.
TEST(Signals, EndADrivenRunWhoseSaveFails) {
  const std::string dir = InstallProgram();
  const std::string log = MakeTempDir() + "out.txt";
  Process p({dir + "rako", "--autoplay", "1", "--seed", "9", "--speed", "20"}, kOffscreen, log);
  ASSERT_TRUE(p.started());
  ASSERT_TRUE(WaitUntil([&] { return HoldsFolderLock(p.pid(), dir); }, milliseconds(30000))) << ReadFile(log);
  std::this_thread::sleep_for(milliseconds(1500));
  ASSERT_TRUE(p.Running()) << ReadFile(log);
  BreakTheSave(SaveFault::FolderGone, dir, kSaveFileName);
  const auto sent = Clock::now();
  ::kill(p.pid(), SIGTERM);
  ASSERT_TRUE(p.Wait(milliseconds(10000))) << "the run still waits: " << ReadFile(log);
  const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - sent).count();
  std::cout << "SIGTERM ended the driven run whose save failed in " << took << " ms\n";
  EXPECT_LT(took, 3000);
  const std::string output = ReadFile(log);
  ASSERT_TRUE(WIFEXITED(p.status())) << output;
  EXPECT_EQ(WEXITSTATUS(p.status()), 3) << output;
  EXPECT_NE(output.find("rako: mydata.dat を保存できませんでした："), std::string::npos) << output;
  EXPECT_NE(output.find("; ended by SIGTERM\n"), std::string::npos) << output;
  EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
