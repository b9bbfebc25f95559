#include "platform/files.h"

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/internal/foldernames.h"
#include "platform/internal/picturefiles.h"
#ifdef _WIN32
#include "platform/internal/widepath.h"
#endif
#include "platform/language.h"
#include "platform/quote.h"
#include "platform/sjis.h"

namespace ui {
namespace {

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// The running executable's folder.
std::string ExeDir() {
#ifdef _WIN32
  std::wstring exe(32768, L'\0');
  const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
  if (n == 0 || n >= exe.size()) return "./";
  exe.resize(n);
  std::string path = Utf8(exe);
  // The layer's paths separate their folders with '/', as the system also takes them.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path.substr(0, path.rfind('/') + 1);
#else
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : exe.parent_path().string();
#endif
}

std::string& dirStorage() {
  static std::string dir = ProgramDirOf(ExeDir(), RAKO_FILES_FROM_PROGRAM);
  return dir;
}

std::string& saveDirStorage() {
  static std::string dir;
  return dir;
}

// Makes every missing folder of the path, private to the player as the data folders are.
void MakeFolders(const std::string& dir) {
  for (std::size_t end = dir.find('/', 1); end != std::string::npos; end = dir.find('/', end + 1)) {
#ifdef _WIN32
    // The player's own folders are private to the player already.
    CreateDirectoryW(Wide(dir.substr(0, end)).c_str(), nullptr);
#else
    ::mkdir(dir.substr(0, end).c_str(), 0700);
#endif
  }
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
  throw LoadError(Fill(TU("絵のファイル「%1」を開けません：%2。"), {name, why}));
}

std::string ProgramDirOf(const std::string& exeDir, const std::string& installedFiles) {
  if (!installedFiles.empty()) {
    std::error_code ec;
    const std::filesystem::path apart = FilePath(exeDir) / installedFiles;
    if (std::filesystem::exists(apart / kInstalledMarker, ec)) {
      const std::filesystem::path real = std::filesystem::canonical(apart, ec);
      if (!ec) return WithSlash(Utf8Path(real));
    }
  }
  return WithSlash(exeDir);
}

const std::string& ProgramDir() { return dirStorage(); }

void SetProgramDir(const std::string& dir) { dirStorage() = WithSlash(dir); }

std::string ProgramPath(const std::string& sjisName) { return ProgramDir() + Utf8FromGame(sjisName); }

std::string PictureName(const std::string& sjisName) { return Shown(Utf8FromGame(sjisName)); }

namespace {

// A picture name's folders and file, checked: what PicturePath refuses is refused here.
std::vector<std::string> PictureParts(const std::string& sjisName) {
  if (sjisName.find('\0') != std::string::npos)
    CannotOpenPicture(PictureName(sjisName),
                      TU("名前に NUL バイトがあり、そのようなファイル名はありえません"));
  // The name is decoded before '\' becomes '/': 5C is also the second byte of two-byte characters
  // such as 表, ソ, 能 and 十, which decoding keeps whole.
  std::string name = Utf8FromGame(sjisName);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (!name.empty() && name.front() == '/')
    CannotOpenPicture(PictureName(sjisName),
                      TU("名前が絶対パスで、プログラムのフォルダからの相対ではありません"));
  if (name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':')
    CannotOpenPicture(PictureName(sjisName),
                      TU("名前がドライブから始まり、プログラムのフォルダからの相対ではありません"));
  const std::optional<std::vector<std::string>> parts = Parts(name);
  if (!parts) CannotOpenPicture(PictureName(sjisName), TU("名前がプログラムのフォルダの外を指しています"));
  if (parts->empty()) CannotOpenPicture(PictureName(sjisName), TU("名前がファイルを指していません"));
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
    if (found && !std::filesystem::exists(FilePath(next), ec)) {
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

constexpr const char* kDataFallback = ".local/share/";

#ifdef _WIN32
// Whether the player may make files in the folder: a file is made there and gone at once.
bool Writable(const std::string& dir) {
  const std::wstring probe = Wide(dir + ".rako-" + std::to_string(GetCurrentProcessId()));
  HANDLE h =
      CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                  FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
  CloseHandle(h);
  return true;
}
#endif

// The game's folder in one of the player's base folders: $XDG_..._HOME/rako/ where that is set to
// an absolute path, else the home (HOME, or without it the account's) + fallback + "rako/".
std::string PlayerFolder(const char* xdgHome, const char* home, const char* fallback) {
#ifdef _WIN32
  // Windows keeps them among the known folders: the local application data (the save, which
  // stays on this machine) and the roaming one (the settings).
  (void)xdgHome;
  (void)home;
  const bool data = std::string(fallback) == kDataFallback;
  PWSTR known = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(data ? FOLDERID_LocalAppData : FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr,
                           &known) == S_OK)
    folder = Utf8(known);
  CoTaskMemFree(known);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return WithSlash(folder) + "rako/";
#else
  if (xdgHome && xdgHome[0] == '/') return WithSlash(xdgHome) + "rako/";
  std::string h = home && *home ? home : "";
  if (h.empty())
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) h = account->pw_dir;
  return WithSlash(h) + fallback + "rako/";
#endif
}

}  // namespace

std::string PlayerDataDir(const char* xdgDataHome, const char* home) {
  return PlayerFolder(xdgDataHome, home, kDataFallback);
}

std::string PlayerConfigDir(const char* xdgConfigHome, const char* home) {
  return PlayerFolder(xdgConfigHome, home, ".config/");
}

std::string SaveDir() {
  if (!saveDirStorage().empty()) return saveDirStorage();
  std::error_code ec;
  const bool installed = std::filesystem::exists(FilePath(ProgramDir() + kInstalledMarker), ec);
#ifdef _WIN32
  // Departs: on Windows the save stays beside the game as long as the player may write there (a
  // folder unpacked anywhere in the player's own files); a folder the player may not write (under
  // Program Files), where the closing could never store the game, sends it to the player's own
  // data. Asked once for each program folder.
  static std::string asked;
  static bool writable = false;
  if (asked != ProgramDir()) {
    asked = ProgramDir();
    writable = Writable(asked);
  }
  if (!installed && writable) return ProgramDir();
#else
  if (!installed) return ProgramDir();
#endif
  // Departs: an installed game's folder belongs to the system and is not the player's to write in,
  // so its save lives among the player's data.
  const std::string dir = PlayerDataDir(GetEnv("XDG_DATA_HOME"), GetEnv("HOME"));
  MakeFolders(dir);
  return dir;
}

void SetSaveDir(const std::string& dir) { saveDirStorage() = dir.empty() ? dir : WithSlash(dir); }

std::string SavePath(const std::string& sjisName) { return SaveDir() + Utf8FromGame(sjisName); }

std::filesystem::path FilePath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string utf8 = path.generic_u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace ui
