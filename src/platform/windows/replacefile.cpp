// The replacement on Windows: the new contents go into NAME.new<pid>-<n> beside the file, are
// flushed to the disk, and the new file is moved over the old one in one step (MoveFileEx with
// MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH): a crash leaves the old file or the new
// one. A link is followed to the file it leads to. The old file's attributes carry over; a file
// marked read-only is one that may not be written, and is not replaced.
#include "platform/replacefile.h"

#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/inputfile.h"
#include "platform/internal/newfiles.h"
#include "platform/internal/widepath.h"
#include "platform/language.h"

// windows.h names its ReplaceFileW so.
#undef ReplaceFile

namespace ui {
namespace {

constexpr DWORD kLongestPath = 32768;
// Another program that has the file open for a moment (a virus scanner, an indexer) keeps it from
// being replaced: the move is tried again for up to half a second.
constexpr int kMoveTries = 10;
constexpr DWORD kMoveWaitMs = 50;

std::string Because(int err) { return err == 0 ? std::string() : SystemErrorText(err); }
std::string LastError() { return Because(ErrnoOf(GetLastError())); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A handle, closed when it goes.
class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() {
    if (ok()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool ok() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  void reset(HANDLE h = INVALID_HANDLE_VALUE) {
    if (ok()) CloseHandle(h_);
    h_ = h;
  }

 private:
  HANDLE h_;
};

// The file a path leads to once its links are followed; the path itself where nothing is there yet.
std::string FollowLinks(const std::string& path) {
  const Handle h(CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.ok()) return path;
  std::vector<wchar_t> final(kLongestPath);
  const DWORD n = GetFinalPathNameByHandleW(h.get(), final.data(), kLongestPath, FILE_NAME_NORMALIZED);
  if (n == 0 || n >= kLongestPath) return path;
  std::wstring wide(final.data(), n);
  // "\\?\C:\..." and "\\?\UNC\server\..." as ordinary paths.
  if (wide.rfind(L"\\\\?\\UNC\\", 0) == 0)
    wide = L"\\\\" + wide.substr(8);
  else if (wide.rfind(L"\\\\?\\", 0) == 0)
    wide = wide.substr(4);
  std::string target = Utf8(wide);
  for (char& c : target)
    if (c == '\\') c = '/';
  return target;
}

bool ProcessGone(DWORD pid) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool gone = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return gone;
}

// Removes the new files that killed replacements left in the folder (only plain files of our
// naming whose process is gone; files of this process are left overs too).
void RemoveLeftovers(const std::string& folder, const std::string& name) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(Wide(folder + name + newfiles::kNewSuffix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  const DWORD self = GetCurrentProcessId();
  do {
    const std::string entry = Utf8(found.cFileName);
    const std::optional<unsigned long> owner = newfiles::NewFileOwner(entry, name);
    if (!owner) continue;
    const bool file =
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    if (file && (*owner == self || ProcessGone(static_cast<DWORD>(*owner))))
      DeleteFileW(Wide(folder + entry).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Writes every byte from the start of the file; an errno on failure.
int WriteAll(HANDLE h, const std::string& bytes) {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN)) return ErrnoOf(GetLastError());
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr)) return ErrnoOf(GetLastError());
    if (written == 0) return ENOSPC;
    done += written;
  }
  return 0;
}

int Truncate(HANDLE h, std::size_t size) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !SetEndOfFile(h)) return ErrnoOf(GetLastError());
  return 0;
}

int RewriteInPlace(HANDLE h, const std::string& path, const std::string& bytes) {
  InputFile file(path);
  if (file.isOpen() && file.size() > newfiles::kMostKeptBytes) return newfiles::kTooLargeToKeep;
  std::optional<std::string> old = file.readAll(newfiles::kMostKeptBytes + 1);
  if (old && old->size() > newfiles::kMostKeptBytes) return newfiles::kTooLargeToKeep;
  int err = WriteAll(h, bytes);
  if (!err) err = Truncate(h, bytes.size());
  if (!err && !FlushFileBuffers(h)) err = ErrnoOf(GetLastError());
  if (err && old) {
    WriteAll(h, *old);
    Truncate(h, old->size());
    FlushFileBuffers(h);
  }
  return err;
}

// The new file beside the target: removed unless it was moved into place.
class NewFile {
 public:
  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    handle_.reset();
    if (!path_.empty()) DeleteFileW(Wide(path_).c_str());
  }

  DWORD Create(const std::string& folder, const std::string& name, DWORD attributes) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string path = folder + newfiles::NewFileName(name, GetCurrentProcessId(), counter_++);
      HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        handle_.reset(h);
        path_ = std::move(path);
        return ERROR_SUCCESS;
      }
      const DWORD err = GetLastError();
      if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) return err;
    }
    return ERROR_FILE_EXISTS;
  }

  // Writes every byte, flushes them to the disk and closes.
  int Fill(const std::string& bytes) {
    if (int err = WriteAll(handle_.get(), bytes)) return err;
    if (!FlushFileBuffers(handle_.get())) return ErrnoOf(GetLastError());
    handle_.reset();
    return 0;
  }

  DWORD MoveTo(const std::string& target) {
    const std::wstring to = Wide(target);
    DWORD err = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kMoveTries; ++attempt) {
      if (MoveFileExW(Wide(path_).c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        path_.clear();
        return ERROR_SUCCESS;
      }
      err = GetLastError();
      if (err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED && err != ERROR_LOCK_VIOLATION) break;
      Sleep(kMoveWaitMs);
    }
    return err;
  }

 private:
  static inline unsigned counter_ = 0;
  Handle handle_;
  std::string path_;
};

}  // namespace

std::string ReplaceFile(const std::string& path, const std::string& bytes) {
  const std::string target = FollowLinks(path);
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  const std::wstring wide = Wide(target);

  // Only a regular file is replaced: a folder or a device stays as it is, and the save fails.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) return LastError();
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return newfiles::NotReplaced(path, target, _S_IFDIR);
  // A file that may not be written is not replaced, though the folder would allow it: one marked
  // read-only among them, whoever asks (the system lets an administrator's program open it).
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return Because(EACCES);
  Handle existing(exists ? CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                         : INVALID_HANDLE_VALUE);
  if (exists && !existing.ok()) return LastError();
  if (exists && GetFileType(existing.get()) != FILE_TYPE_DISK)
    return newfiles::NotReplaced(path, target, _S_IFCHR);

  static std::set<std::string> cleaned;
  if (cleaned.insert(folder + name).second) RemoveLeftovers(folder, name);
  NewFile fresh;
  const DWORD keep = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE |
                                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_SYSTEM)
                            : 0;
  if (const DWORD err = fresh.Create(folder, name, keep ? keep : FILE_ATTRIBUTE_NORMAL)) {
    // A folder the player may not write: a writable file is rewritten where it is.
    if (err == ERROR_ACCESS_DENIED && existing.ok()) {
      const int rewritten = RewriteInPlace(existing.get(), target, bytes);
      if (rewritten == newfiles::kTooLargeToKeep) return newfiles::TooLargeToRewrite();
      return Because(rewritten);
    }
    return Because(ErrnoOf(err));
  }
  if (int err = fresh.Fill(bytes)) return Because(err);
  // No handle of ours may stand in the way of the move.
  existing.reset();
  if (const DWORD err = fresh.MoveTo(target)) return Because(ErrnoOf(err));
  return {};
}

}  // namespace ui
