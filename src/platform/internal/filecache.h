// What the layer made from a file (a decoded wave, a read picture), kept for the next opening of
// the same file while the file stays as it was: the same path naming a file of the same size,
// modification and status-change times, inode and device. A changed, replaced or removed file is read anew,
// and a removed one fails as its reading does. A file changed in the last second is not kept: a second change
// within the file system's clock tick could leave every one of those the same.
#pragma once

#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>

#include "platform/internal/widepath.h"
#endif

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// What tells one state of a file from another: its size, its modification and status-change times
// (nanoseconds), and which file it is (inode and device; on Windows the file's index and its
// volume's serial number). Windows has no status-change time: the creation time stands for it.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  std::uint64_t inode = 0;
  std::uint64_t device = 0;
  bool operator==(const FileStamp&) const = default;
};

inline std::optional<FileStamp> StampOf(const std::string& path) {
#ifdef _WIN32
  // The file opened for nothing but its information: which file on which volume, as an inode and
  // a device tell it.
  HANDLE h = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!known) return std::nullopt;
  const auto high = [](DWORD hi, DWORD lo) { return (static_cast<std::uint64_t>(hi) << 32) | lo; };
  // From 100-nanosecond steps since 1601 to nanoseconds since 1970.
  const auto nanos = [&](const FILETIME& t) {
    return (static_cast<std::int64_t>(high(t.dwHighDateTime, t.dwLowDateTime)) - 116444736000000000LL) * 100;
  };
  return FileStamp{high(info.nFileSizeHigh, info.nFileSizeLow), nanos(info.ftLastWriteTime),
                   nanos(info.ftCreationTime), high(info.nFileIndexHigh, info.nFileIndexLow),
                   info.dwVolumeSerialNumber};
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  const auto nanos = [](const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
  };
  return FileStamp{static_cast<std::uint64_t>(st.st_size), nanos(st.st_mtim), nanos(st.st_ctim),
                   static_cast<std::uint64_t>(st.st_ino), static_cast<std::uint64_t>(st.st_dev)};
#endif
}

template <typename T>
class FileCache {
 public:
  // Keeps values up to a budget, each costing cost(value): by default one, so the budget is a count.
  explicit FileCache(std::size_t budget, std::size_t (*cost)(const T&) = &One)
      : budget_(budget), cost_(cost) {}

  // The value kept for the file at path while the file is unchanged since; none otherwise (what is
  // kept stays for Get to judge).
  std::optional<T> Kept(const std::string& path) {
    const std::optional<FileStamp> now = StampOf(path);
    if (!now) return std::nullopt;
    auto known = entries_.begin();
    while (known != entries_.end() && known->path != path) ++known;
    if (known == entries_.end() || !(known->file == *now)) return std::nullopt;
    Entry entry = std::move(*known);
    entries_.erase(known);
    entries_.push_back(std::move(entry));
    return entries_.back().value;
  }

  // The value made from the file at path when it is unchanged since; otherwise make() (which may
  // throw: nothing is kept then), kept while the file exists and it fits the budget. The least
  // recently used go first.
  template <typename Make>
  T Get(const std::string& path, Make&& make) {
    const std::optional<FileStamp> now = StampOf(path);
    const bool exists = now.has_value();
    auto known = entries_.begin();
    while (known != entries_.end() && known->path != path) ++known;
    if (known != entries_.end()) {
      Entry entry = std::move(*known);
      entries_.erase(known);
      if (exists && entry.file == *now) {
        entries_.push_back(std::move(entry));
        return entries_.back().value;
      }
      spent_ -= entry.cost;
    }
    T value = make();
    const std::size_t cost = cost_(value);
    if (exists && Settled(*now) && cost <= budget_) {
      while (spent_ + cost > budget_) {
        spent_ -= entries_.front().cost;
        entries_.erase(entries_.begin());
      }
      entries_.push_back(Entry{path, *now, value, cost});
      spent_ += cost;
    }
    return value;
  }

 private:
  struct Entry {
    std::string path;
    FileStamp file;
    T value;
    std::size_t cost;
  };

  static std::size_t One(const T&) { return 1; }

  static bool Settled(const FileStamp& file) {
    const std::int64_t clock = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
    constexpr std::int64_t kSecond = 1000000000;
    return file.modified / kSecond < clock / kSecond - 1;
  }

  std::size_t budget_;
  std::size_t (*cost_)(const T&);
  std::size_t spent_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace ui
