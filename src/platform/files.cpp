#include "platform/files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/errors.h"
#include "platform/internal/foldernames.h"
#include "platform/internal/picturefiles.h"
#include "platform/language.h"
#include "platform/quote.h"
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
    return ProgramDirOf(ec ? std::string("./") : exe.parent_path().string(), RAKO_FILES_FROM_PROGRAM);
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

// The name's folders and file, with "." and empty parts dropped and each ".." taking back the part
// before it; nothing when a ".." would climb above the program folder.
std::optional<std::vector<std::string>> Parts(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  return parts;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void CannotOpenPicture(const std::string& name, const std::string& why) {
  throw LoadError(Fill(TU("絵のファイル「%1」を開けません：%2。", "Cannot open the picture file \"%1\": %2."),
                       {name, why}));
}

std::string ProgramDirOf(const std::string& exeDir, const std::string& installedFiles) {
  if (!installedFiles.empty()) {
    std::error_code ec;
    const std::filesystem::path apart = std::filesystem::path(exeDir) / installedFiles;
    if (std::filesystem::exists(apart / kInstalledMarker, ec)) {
      const std::filesystem::path real = std::filesystem::canonical(apart, ec);
      if (!ec) return WithSlash(real.string());
    }
  }
  return WithSlash(exeDir);
}

const std::string& ProgramDir() { return dirStorage(); }

void SetProgramDir(const std::string& dir) { dirStorage() = WithSlash(dir); }

std::string ProgramPath(const std::string& sjisName) { return ProgramDir() + Utf8FromSjis(sjisName); }

std::string PictureName(const std::string& sjisName) { return Shown(Utf8FromSjis(sjisName)); }

namespace {

// A picture name's folders and file, checked: what PicturePath refuses is refused here.
std::vector<std::string> PictureParts(const std::string& sjisName) {
  if (sjisName.find('\0') != std::string::npos)
    CannotOpenPicture(PictureName(sjisName), TU("名前に NUL バイトがあり、そのようなファイル名はありえません",
                                                "the name holds a NUL byte, which no file name can"));
  // The name is decoded before '\' becomes '/': 5C is also the second byte of two-byte characters
  // such as 表, ソ, 能 and 十, which decoding keeps whole.
  std::string name = Utf8FromSjis(sjisName);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (!name.empty() && name.front() == '/')
    CannotOpenPicture(PictureName(sjisName),
                      TU("名前が絶対パスで、プログラムのフォルダからの相対ではありません",
                         "the name is absolute, not relative to the program folder"));
  if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':')
    CannotOpenPicture(PictureName(sjisName),
                      TU("名前がドライブから始まり、プログラムのフォルダからの相対ではありません",
                         "the name starts with a drive, not relative to the program folder"));
  const std::optional<std::vector<std::string>> parts = Parts(name);
  if (!parts)
    CannotOpenPicture(PictureName(sjisName), TU("名前がプログラムのフォルダの外を指しています",
                                                "the name leads out of the program folder"));
  if (parts->empty())
    CannotOpenPicture(PictureName(sjisName), TU("名前がファイルを指していません", "the name names no file"));
  return *parts;
}

}  // namespace

std::string PicturePathAsWritten(const std::string& sjisName) {
  std::string path = ProgramDir();
  const std::vector<std::string> parts = PictureParts(sjisName);
  for (std::size_t i = 0; i < parts.size(); ++i) path += (i > 0 ? "/" : "") + parts[i];
  return path;
}

std::string PicturePath(const std::string& sjisName) {
  const std::vector<std::string> parts = PictureParts(sjisName);
  // Below a folder that is missing nothing can be found: the rest of the name goes as written.
  std::string path = ProgramDir();
  bool found = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::error_code ec;
    std::string next = path + part;
    if (found && !std::filesystem::exists(next, ec)) {
      const std::optional<std::string> match = NameIgnoringCase(path, part);
      found = match.has_value();
      if (found) next = path + *match;
    }
    path = next;
    if (i + 1 < parts.size()) path += '/';
  }
  return path;
}

namespace {

// The game's folder in one of the player's base folders: $XDG_..._HOME/rako/ where that is set to
// an absolute path, else the home (HOME, or without it the account's) + fallback + "rako/".
std::string PlayerFolder(const char* xdgHome, const char* home, const char* fallback) {
  if (xdgHome && xdgHome[0] == '/') return WithSlash(xdgHome) + "rako/";
  std::string h = home && *home ? home : "";
  if (h.empty())
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) h = account->pw_dir;
  return WithSlash(h) + fallback + "rako/";
}

}  // namespace

std::string PlayerDataDir(const char* xdgDataHome, const char* home) {
  return PlayerFolder(xdgDataHome, home, ".local/share/");
}

std::string PlayerConfigDir(const char* xdgConfigHome, const char* home) {
  return PlayerFolder(xdgConfigHome, home, ".config/");
}

std::string SaveDir() {
  if (!saveDirStorage().empty()) return saveDirStorage();
  std::error_code ec;
  if (!std::filesystem::exists(ProgramDir() + kInstalledMarker, ec)) return ProgramDir();
  // Departs: an installed game's folder belongs to the system and is not the player's to write in,
  // so its save lives among the player's data.
  const std::string dir = PlayerDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  MakeFolders(dir);
  return dir;
}

void SetSaveDir(const std::string& dir) { saveDirStorage() = dir.empty() ? dir : WithSlash(dir); }

std::string SavePath(const std::string& sjisName) { return SaveDir() + Utf8FromSjis(sjisName); }

}  // namespace ui
