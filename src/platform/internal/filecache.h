// What the layer made from a file (a decoded wave, a read picture), kept for the next opening of
// the same file while the file stays as it was: the same path naming a file of the same size,
// modification and status-change times, inode and device. A changed, replaced or removed file is read anew,
// and a removed one fails as its reading does. A file changed in the last second is not kept: a second change
// within the file system's clock tick could leave every one of those the same.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace ui {

template <typename T>
class FileCache {
 public:
  // Keeps values up to a budget, each costing cost(value): by default one, so the budget is a count.
  explicit FileCache(std::size_t budget, std::size_t (*cost)(const T&) = &One)
      : budget_(budget), cost_(cost) {}

  // The value made from the file at path when it is unchanged since; otherwise make() (which may
  // throw: nothing is kept then), kept while the file exists and it fits the budget. The least
  // recently used go first.
  // The value kept for the file at path while the file is unchanged since; none otherwise (what is
  // kept stays for Get to judge).
  std::optional<T> Kept(const std::string& path) {
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0) return std::nullopt;
    auto known = entries_.begin();
    while (known != entries_.end() && known->path != path) ++known;
    if (known == entries_.end() || !Same(known->file, now)) return std::nullopt;
    Entry entry = std::move(*known);
    entries_.erase(known);
    entries_.push_back(std::move(entry));
    return entries_.back().value;
  }

  template <typename Make>
  T Get(const std::string& path, Make&& make) {
    struct stat now {};
    const bool exists = ::stat(path.c_str(), &now) == 0;
    auto known = entries_.begin();
    while (known != entries_.end() && known->path != path) ++known;
    if (known != entries_.end()) {
      Entry entry = std::move(*known);
      entries_.erase(known);
      if (exists && Same(entry.file, now)) {
        entries_.push_back(std::move(entry));
        return entries_.back().value;
      }
      spent_ -= entry.cost;
    }
    T value = make();
    const std::size_t cost = cost_(value);
    if (exists && Settled(now) && cost <= budget_) {
      while (spent_ + cost > budget_) {
        spent_ -= entries_.front().cost;
        entries_.erase(entries_.begin());
      }
      entries_.push_back(Entry{path, now, value, cost});
      spent_ += cost;
    }
    return value;
  }

 private:
  struct Entry {
    std::string path;
    struct stat file;
    T value;
    std::size_t cost;
  };

  static std::size_t One(const T&) { return 1; }

  static bool Same(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec && a.st_ino == b.st_ino && a.st_dev == b.st_dev;
  }
  static bool Settled(const struct stat& file) {
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    return file.st_mtim.tv_sec < clock.tv_sec - 1;
  }

  std::size_t budget_;
  std::size_t (*cost_)(const T&);
  std::size_t spent_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace ui
