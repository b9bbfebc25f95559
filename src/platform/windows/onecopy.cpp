// The claim on Windows: a named mutex of the save folder, which the system lets go when the
// process ends, however it ends. The folder is named by its final path (links followed), in
// capitals, as the file system compares names; nothing is written in it.
#include "platform/onecopy.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/internal/widepath.h"

namespace ui {
namespace {

// The longest path the system's wide calls take.
constexpr DWORD kLongestPath = 32768;

struct Claim {
  HANDLE mutex = nullptr;
  std::string folder;
};

Claim held;

// The folder's own name: its final path where it can be opened, else its full path.
std::wstring FolderName(const std::string& folder) {
  const std::wstring wide = Wide(folder);
  std::wstring name;
  HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    std::vector<wchar_t> path(kLongestPath);
    const DWORD n = GetFinalPathNameByHandleW(h, path.data(), kLongestPath, FILE_NAME_NORMALIZED);
    if (n > 0 && n < kLongestPath) name.assign(path.data(), n);
    CloseHandle(h);
  }
  if (name.empty()) {
    std::vector<wchar_t> path(kLongestPath);
    const DWORD n = GetFullPathNameW(wide.c_str(), kLongestPath, path.data(), nullptr);
    name = n > 0 && n < kLongestPath ? std::wstring(path.data(), n) : wide;
  }
  while (!name.empty() && (name.back() == L'\\' || name.back() == L'/')) name.pop_back();
  if (!name.empty()) CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  // A backslash would name a namespace.
  for (wchar_t& c : name)
    if (c == L'\\') c = L'/';
  return name;
}

}  // namespace

bool ClaimSaveFolder() {
  const std::string folder = SaveDir();
  if (held.mutex && held.folder == folder) return true;
  // Only a save folder changed by the tests gets here with a claim held.
  if (held.mutex) CloseHandle(held.mutex);
  held = {};
  // Every session of the machine sees the same name: two players on one folder are two copies.
  const std::wstring name = L"Global\\rako " + FolderName(folder);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  const DWORD err = GetLastError();
  if (mutex && err != ERROR_ALREADY_EXISTS) {
    held = {mutex, folder};
    return true;
  }
  if (mutex) {
    CloseHandle(mutex);
    return false;
  }
  // Made by another player's copy, whose mutex this one may not open: that copy holds the folder.
  // Any other failure cannot tell, and the copy is let run.
  return err != ERROR_ACCESS_DENIED;
}

}  // namespace ui
