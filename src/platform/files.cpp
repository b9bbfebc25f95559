#include "platform/files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sjis.h"

namespace ui {
namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string& dirStorage() {
  static std::string dir = [] {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return WithSlash(ec ? std::string("./") : exe.parent_path().string());
  }();
  return dir;
}

std::string& saveDirStorage() {
  static std::string dir;
  return dir;
}

// Makes every missing folder of the path, private to the player as the data folders are.
void MakeFolders(const std::string& dir) {
  for (std::size_t end = dir.find('/', 1); end != std::string::npos; end = dir.find('/', end + 1))
    ::mkdir(dir.substr(0, end).c_str(), 0700);
}

}  // namespace

const std::string& ProgramDir() { return dirStorage(); }

void SetProgramDir(const std::string& dir) { dirStorage() = WithSlash(dir); }

std::string ProgramPath(const std::string& sjisName) { return ProgramDir() + Utf8FromSjis(sjisName); }

std::string PlayerDataDir(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return WithSlash(xdgDataHome) + "rako/";
  std::string h = home && *home ? home : "";
  if (h.empty())
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) h = account->pw_dir;
  return WithSlash(h) + ".local/share/rako/";
}

std::string SaveDir() {
  if (!saveDirStorage().empty()) return saveDirStorage();
  std::error_code ec;
  if (!std::filesystem::exists(ProgramDir() + kInstalledMarker, ec)) return ProgramDir();
  // An installed game's folder belongs to the system and is not the player's to write in.
  const std::string dir = PlayerDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  MakeFolders(dir);
  return dir;
}

void SetSaveDir(const std::string& dir) { saveDirStorage() = dir.empty() ? dir : WithSlash(dir); }

std::string SavePath(const std::string& sjisName) { return SaveDir() + Utf8FromSjis(sjisName); }

}  // namespace ui
