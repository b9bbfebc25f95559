#include "platform/inputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/language.h"

namespace ui {

std::string NotARegularFile(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return TU("ファイルではなくフォルダです");
  if (S_ISFIFO(mode)) return TU("通常のファイルではなく FIFO（名前付きパイプ）です");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return TU("通常のファイルではなくデバイスです");
  if (S_ISSOCK(mode)) return TU("通常のファイルではなくソケットです");
  return TU("通常のファイルではありません");
}

std::string OpenFailure(int error) {
  if (error == ENOENT) return TU("ファイルがありません");
  return SystemErrorText(error);
}

InputFile::InputFile(const std::string& utf8Path) {
  // A look first, so that what is not a regular file is never opened.
  struct stat look {};
  if (::stat(utf8Path.c_str(), &look) != 0) {
    const int err = errno;
    fail(err, OpenFailure(err));
    return;
  }
  if (!S_ISREG(look.st_mode)) {
    fail(S_ISDIR(look.st_mode) ? EISDIR : EINVAL, NotARegularFile(look.st_mode));
    return;
  }
  // Should it have become a FIFO meanwhile, O_NONBLOCK keeps the opening from waiting for a writer.
  const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    fail(err, OpenFailure(err));
    return;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int err = errno;
    ::close(fd);
    fail(err, OpenFailure(err));
    return;
  }
  if (!S_ISREG(opened.st_mode)) {
    ::close(fd);
    fail(S_ISDIR(opened.st_mode) ? EISDIR : EINVAL, NotARegularFile(opened.st_mode));
    return;
  }
  fd_ = fd;
  size_ = opened.st_size > 0 ? static_cast<std::uint64_t>(opened.st_size) : 0;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      size_(other.size_),
      failure_(std::move(other.failure_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    error_ = other.error_;
    size_ = other.size_;
    failure_ = std::move(other.failure_);
  }
  return *this;
}

void InputFile::fail(int error, std::string why) {
  error_ = error;
  failure_ = std::move(why);
}

bool InputFile::rewind() { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

long InputFile::read(char* into, std::size_t most) {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, into, most);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

std::optional<std::string> InputFile::readAll(std::uint64_t most) {
  if (fd_ < 0) {
    errno = EBADF;
    return std::nullopt;
  }
  // Room for the file as it was opened, then a chunk at a time should it have grown since.
  constexpr std::uint64_t kChunk = 16384;
  std::string bytes;
  std::uint64_t got = 0;
  while (got < most) {
    if (got == bytes.size())
      bytes.resize(static_cast<std::size_t>(std::min(most, std::max(size_, got + kChunk))));
    const long n = read(bytes.data() + got, bytes.size() - static_cast<std::size_t>(got));
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::uint64_t>(n);
  }
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

}  // namespace ui
