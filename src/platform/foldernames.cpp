#include "platform/internal/foldernames.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/files.h"

namespace ui {
namespace {

// The folders whose names are kept; the one looked in longest ago goes first.
constexpr std::size_t kKeptFolders = 8;
constexpr std::uint32_t kChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::size_t readings = 0;

// A name's case folding, as UTF-8. Most names are ASCII, which folds by its letters alone (the
// toolkit's folding gives the same), quickly for a folder of 100,000 of them.
std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return QString::fromStdString(name).toCaseFolded().toStdString();
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

// The names of one folder by their folding, each folding's names in name order (nearly always
// one).
using Names = std::unordered_map<std::string, std::vector<std::string>>;

void Add(Names& names, const std::string& name) {
  std::vector<std::string>& same = names[Folded(name)];
  const auto at = std::lower_bound(same.begin(), same.end(), name);
  if (at == same.end() || *at != name) same.insert(at, name);
}

void Remove(Names& names, const std::string& name) {
  const auto at = names.find(Folded(name));
  if (at == names.end()) return;
  std::vector<std::string>& same = at->second;
  same.erase(std::remove(same.begin(), same.end(), name), same.end());
  if (same.empty()) names.erase(at);
}

Names Read(const std::string& folder) {
  ++readings;
  Names names;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") Add(names, name);
  }
  ::closedir(d);
  return names;
}

std::optional<std::string> Find(const Names& names, const std::string& part) {
  const auto at = names.find(Folded(part));
  if (at == names.end()) return std::nullopt;
  return at->second.front();
}

class Watched {
 public:
  Watched() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~Watched() {
    if (fd_ >= 0) ::close(fd_);
  }
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;

  std::optional<std::string> Match(const std::string& path, const std::string& part) {
    struct stat now {};
    if (fd_ < 0 || ::stat(path.c_str(), &now) != 0) return Find(Read(path), part);
    Catch();
    // The folder at this path, watched: the same folder still (it may have been replaced by
    // another of the same name).
    for (auto f = folders_.begin(); f != folders_.end(); ++f) {
      if (f->path != path) continue;
      if (f->device != now.st_dev || f->inode != now.st_ino) {
        Forget(f);
        break;
      }
      std::rotate(f, f + 1, folders_.end());
      return Find(folders_.back().names, part);
    }
    // Watched first, then read: a change while it is read comes as an event too, and adding a
    // name twice or removing one that is not there changes nothing.
    const int watch = ::inotify_add_watch(fd_, path.c_str(), kChanges);
    if (watch < 0) return Find(Read(path), part);
    for (auto f = folders_.begin(); f != folders_.end(); ++f)
      if (f->watch == watch) {  // the same folder under another name
        folders_.erase(f);
        break;
      }
    if (folders_.size() >= kKeptFolders) Forget(folders_.begin());
    folders_.push_back(Folder{path, watch, now.st_dev, now.st_ino, Read(path)});
    Catch();
    return Find(folders_.back().names, part);
  }

 private:
  struct Folder {
    std::string path;
    int watch;
    dev_t device;
    ino_t inode;
    Names names;
  };

  void Forget(std::vector<Folder>::iterator f) {
    ::inotify_rm_watch(fd_, f->watch);
    folders_.erase(f);
  }

  // Takes in what the kernel has told since the last look.
  void Catch() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n <= 0) return;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        Take(*e);
      }
    }
  }

  void Take(const inotify_event& e) {
    if (e.mask & IN_Q_OVERFLOW) {
      // Some changes were lost: every folder is read again when it is next looked in.
      while (!folders_.empty()) Forget(folders_.begin());
      return;
    }
    const auto f =
        std::find_if(folders_.begin(), folders_.end(), [&](const Folder& x) { return x.watch == e.wd; });
    if (f == folders_.end()) return;
    if (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
      Forget(f);
      return;
    }
    if (e.len == 0) return;
    const std::string name(e.name);
    if (e.mask & (IN_CREATE | IN_MOVED_TO)) Add(f->names, name);
    if (e.mask & (IN_DELETE | IN_MOVED_FROM)) Remove(f->names, name);
  }

  int fd_;
  std::vector<Folder> folders_;
};

}  // namespace

std::optional<std::string> NameIgnoringCase(const std::string& folder, const std::string& part) {
  static Watched watched;
  return watched.Match(folder, part);
}

std::size_t FolderReadings() { return readings; }

}  // namespace ui
