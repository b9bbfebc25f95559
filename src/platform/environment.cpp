#include "platform/environment.h"

#ifdef _WIN32
// windows.h first: the system's other headers build on it (this line keeps the order).
#include <windows.h>
// The command line's words.
#include <shellapi.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/internal/widepath.h"
#endif

#include <cstdlib>

namespace ui {

#ifdef _WIN32

namespace {

// The language the system shows the player, as a locale's name: "ja_JP".
std::string DisplayLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID id = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(id, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return "";
  std::string locale = Utf8(name);
  for (char& c : locale)
    if (c == '-') c = '_';
  return locale;
}

// Output that goes nowhere (a windowed program started from a console) goes to the console it
// was started from, if any.
void JoinParentConsole() {
  const auto nowhere = [](DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE || GetFileType(h) == FILE_TYPE_UNKNOWN;
  };
  if (!nowhere(STD_OUTPUT_HANDLE) && !nowhere(STD_ERROR_HANDLE)) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (nowhere(STD_OUTPUT_HANDLE)) static_cast<void>(std::freopen("CONOUT$", "w", stdout));
  if (nowhere(STD_ERROR_HANDLE)) static_cast<void>(std::freopen("CONOUT$", "w", stderr));
}

}  // namespace

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  JoinParentConsole();
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

const char* GetEnv(const char* name) {
  // Each variable's last value read, kept for the pointer handed out.
  static std::map<std::string, std::string> values;
  const wchar_t* value = _wgetenv(Wide(name).c_str());
  std::string read;
  if (value)
    read = Utf8(value);
  else if (std::string(name) == "LANG")
    read = DisplayLanguage();
  if (!value && read.empty()) return nullptr;
  std::string& kept = values[name];
  kept = read;
  return kept.c_str();
}

void SetEnv(const char* name, const char* value) { _wputenv_s(Wide(name).c_str(), Wide(value).c_str()); }

void UnsetEnv(const char* name) { _wputenv_s(Wide(name).c_str(), L""); }

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

const char* GetEnv(const char* name) { return std::getenv(name); }

void SetEnv(const char* name, const char* value) { setenv(name, value, 1); }

void UnsetEnv(const char* name) { unsetenv(name); }

#endif

}  // namespace ui
