#include "game/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "game/state.h"
#include "game/textfile.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

void AppendNumber(std::string& out, std::int32_t value) {
  out += std::to_string(value);
  out += kLineEnd;
}

// The 274 lines of the save file, each ending CR LF, the last included.
std::string FormatRecord(const trako& r) {
  std::string out = r.name + kLineEnd;
  AppendNumber(out, r.level);
  AppendNumber(out, r.condition);
  AppendNumber(out, r.body);
  for (std::int32_t stat : {r.hp, r.nakayosi, r.crazy, r.uran, r.cool, r.heart, r.ikuji, r.picsy, r.star,
                            r.friend_, r.justice, r.exp, r.aku, r.zasetu}) {
    AppendNumber(out, stat);
  }
  for (std::uint8_t flag : r.owned) AppendNumber(out, flag);
  return out;
}

[[noreturn]] void RaiseSaveError(int err) {
  throw ui::InOutError(std::string(kSaveFileName) +
                       " could not be saved: " + std::generic_category().message(err));
}

// The temporary file beside the save file: closed and removed unless it was renamed into place.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  // Creates a new file with a name of its own in dir; returns the error number, 0 on success.
  int Create(const std::string& dir) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string path =
          dir + kSaveFileName + ".new" + std::to_string(::getpid()) + "-" + std::to_string(counter_++);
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

  // Writes every byte, going on after a short write; a write that cannot go on is a failure.
  int WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) return ENOSPC;
      done += static_cast<std::size_t>(n);
    }
    return 0;
  }

  int SyncAndClose() {
    if (::fsync(fd_) != 0) return errno;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return errno;
    return 0;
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

// Makes the rename itself durable. Some file systems cannot sync a folder; the save is in place
// either way, so this is best effort.
void SyncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SaveData() {
  const std::string dir = ui::SaveDir();
  const std::string target = ui::SavePath(kSaveFileName);
  const std::string bytes = FormatRecord(rako);

  TempFile temp;
  if (int err = temp.Create(dir)) RaiseSaveError(err);
  // The new file keeps the permissions of the one it replaces.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(temp.fd(), old.st_mode & 07777);
  }
  if (int err = temp.WriteAll(bytes)) RaiseSaveError(err);
  if (int err = temp.SyncAndClose()) RaiseSaveError(err);
  if (int err = temp.RenameTo(target)) RaiseSaveError(err);
  SyncFolder(dir);
}

void ReadSaveFile() {
  TextFile file = TextFile::OpenPath(ui::SavePath(kSaveFileName), kSaveFileName);
  rako.name = file.ReadText();
  rako.level = file.ReadByte();
  rako.condition = file.ReadByte();
  rako.body = file.ReadByte();
  for (Int32* stat :
       {&rako.hp, &rako.nakayosi, &rako.crazy, &rako.uran, &rako.cool, &rako.heart, &rako.ikuji, &rako.picsy,
        &rako.star, &rako.friend_, &rako.justice, &rako.exp, &rako.aku, &rako.zasetu}) {
    *stat = file.ReadNumber();
  }
  for (std::uint8_t& flag : rako.owned) flag = file.ReadByte();
}
