#include "platform/replacefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#include "platform/inputfile.h"
#include "platform/internal/newfiles.h"
#include "platform/language.h"

namespace ui {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows when it follows links itself

// A step done at best: should it fail, nothing else is left to try (the old file's restoration, its
// owner and mode kept where the player may give them). Its answer is taken all the same, as the C
// library's fortified headers demand.
void AtBest(int /*answer*/) {}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why a replacement failed, in words that finish "... could not be saved: ".
std::string Because(int err) { return err == 0 ? std::string() : SystemErrorText(err); }
// The file a path leads to once every symbolic link on its last part is followed; that file may not
// exist yet (a link whose target is missing makes the target).
int FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(target.c_str(), buffer, sizeof buffer);
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= sizeof buffer) return ENAMETOOLONG;
    const std::string to(buffer, static_cast<std::size_t>(n));
    target = (!to.empty() && to.front() == '/') ? to : FolderOf(target) + to;
  }
  return ELOOP;
}

// Removes the new files that killed replacements left in the folder. Files of this process are
// left overs too (no replacement of ours is under way; the number may have been another's once).
void RemoveLeftovers(const std::string& folder, const std::string& name) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  const pid_t self = ::getpid();
  while (const dirent* e = ::readdir(d)) {
    const std::optional<unsigned long> owner = newfiles::NewFileOwner(e->d_name, name);
    if (!owner) continue;
    const auto pid = static_cast<pid_t>(*owner);
    const bool gone = pid == self || (::kill(pid, 0) != 0 && errno == ESRCH);
    // Only a file of ours is removed: what our naming does not make (a folder, a link, a FIFO) stays.
    struct stat st {};
    const bool file = ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    if (gone && file) ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

int WriteAllAt(int fd, const std::string& bytes, off_t at) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// An open file descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The new file beside the target: closed, and removed unless it was renamed into place.
class NewFile {
 public:
  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  int Create(const std::string& folder, const std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string path =
          folder + newfiles::NewFileName(name, static_cast<unsigned long>(::getpid()), counter_++);
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        fd_ = fd;
        path_ = std::move(path);
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  // Writes every byte, syncs and closes.
  int Fill(const std::string& bytes) {
    if (int err = WriteAllAt(fd_, bytes, 0)) return err;
    if (::fsync(fd_) != 0) return errno;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

  int RenameTo(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    path_.clear();
    return 0;
  }

  int fd() const { return fd_; }

 private:
  static inline unsigned counter_ = 0;
  int fd_ = -1;
  std::string path_;
};

// Makes the rename itself durable. Some file systems cannot sync a folder; the file is in place
// either way, so this is best effort.
void SyncFolderNow(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The folder's sync runs beside the game. The new file reached the disk before it took the old
// one's place, and whatever happens meanwhile the folder names the old file or the new one, whole:
// the sync only makes the new name durable, which nobody waits for but the next save and the
// program's end. (A save a minute ago waited a millisecond or two for it, on a quick disk.)
class FolderSyncs {
 public:
  FolderSyncs() = default;
  FolderSyncs(const FolderSyncs&) = delete;
  FolderSyncs& operator=(const FolderSyncs&) = delete;
  ~FolderSyncs() { Wait(); }

  void Start(const std::string& folder) {
    Wait();
    try {
      worker_ = std::thread(SyncFolderNow, folder);
    } catch (const std::system_error&) {
      SyncFolderNow(folder);  // no thread to be had: the save waits for it
    }
  }
  void Wait() {
    if (worker_.joinable()) worker_.join();
  }

 private:
  std::thread worker_;
};

FolderSyncs& Syncs() {
  static FolderSyncs syncs;
  return syncs;
}

void SyncFolder(const std::string& folder) { Syncs().Start(folder); }

int RewriteInPlace(int fd, const std::string& path, const std::string& bytes) {
  InputFile file(path);
  if (file.isOpen() && file.size() > newfiles::kMostKeptBytes) return newfiles::kTooLargeToKeep;
  std::optional<std::string> old = file.readAll(newfiles::kMostKeptBytes + 1);
  if (old && old->size() > newfiles::kMostKeptBytes) return newfiles::kTooLargeToKeep;
  int err = WriteAllAt(fd, bytes, 0);
  if (!err && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) err = errno;
  if (!err && ::fsync(fd) != 0) err = errno;
  if (err && old) {
    AtBest(WriteAllAt(fd, *old, 0));
    AtBest(::ftruncate(fd, static_cast<off_t>(old->size())));
    AtBest(::fsync(fd));
  }
  return err;
}

}  // namespace

std::string ReplaceFile(const std::string& path, const std::string& bytes) {
  std::string target;
  if (int err = FollowLinks(path, target)) return Because(err);
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);

  // Only a regular file is replaced: a folder, a device, a FIFO or a socket (where a link leads, or
  // in the file's own place) stays as it is, and the save fails.
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return newfiles::NotReplaced(path, target, old.st_mode);
  // A file that may not be written is not replaced, though the folder would allow it. (Should it
  // have become a FIFO since the look, the opening does not wait for a reader.)
  const Fd existing(exists ? ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY) : -1);
  if (exists && existing.get() < 0) return Because(errno);
  if (exists) {
    struct stat opened {};
    if (::fstat(existing.get(), &opened) != 0) return Because(errno);
    if (!S_ISREG(opened.st_mode)) return newfiles::NotReplaced(path, target, opened.st_mode);
  }

  // The new file goes into the target's folder, so what killed saves left is looked for there:
  // once in a run (a folder of 100,000 files is read once), since no save of this folder can be
  // killed half-way while this copy of the game holds it.
  static std::set<std::string> cleaned;
  if (cleaned.insert(folder + name).second) RemoveLeftovers(folder, name);
  NewFile fresh;
  if (int err = fresh.Create(folder, name)) {
    const bool folderClosed = err == EACCES || err == EPERM;
    if (folderClosed && existing.get() >= 0) {
      const int rewritten = RewriteInPlace(existing.get(), target, bytes);
      if (rewritten == newfiles::kTooLargeToKeep) return newfiles::TooLargeToRewrite();
      return Because(rewritten);
    }
    return Because(err);
  }
  if (exists) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      AtBest(::fchown(fresh.fd(), old.st_uid, old.st_gid));
    AtBest(::fchmod(fresh.fd(), old.st_mode & 07777));
  }
  if (int err = fresh.Fill(bytes)) return Because(err);
  if (int err = fresh.RenameTo(target)) return Because(err);
  SyncFolder(folder);
  return {};
}

}  // namespace ui
