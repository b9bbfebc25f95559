#include "platform/inputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/language.h"
#ifdef _WIN32
#include "platform/internal/widepath.h"
#endif

namespace ui {
namespace {

// The descriptor's calls, in each system's names.
#ifdef _WIN32
int Close(int fd) { return ::_close(fd); }
long ReadSome(int fd, char* into, std::size_t most) {
  return ::_read(fd, into, static_cast<unsigned>(std::min<std::size_t>(most, 1u << 30)));
}
bool Rewind(int fd) { return ::_lseeki64(fd, 0, SEEK_SET) == 0; }
#else
int Close(int fd) { return ::close(fd); }
long ReadSome(int fd, char* into, std::size_t most) { return static_cast<long>(::read(fd, into, most)); }
bool Rewind(int fd) { return ::lseek(fd, 0, SEEK_SET) == 0; }
#endif

}  // namespace

std::string NotARegularFile(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return TU("ファイルではなくフォルダです");
  if (S_ISFIFO(mode)) return TU("通常のファイルではなく FIFO（名前付きパイプ）です");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return TU("通常のファイルではなくデバイスです");
#ifdef S_ISSOCK
  if (S_ISSOCK(mode)) return TU("通常のファイルではなくソケットです");
#endif
  return TU("通常のファイルではありません");
}

std::string OpenFailure(int error) {
  if (error == ENOENT) return TU("ファイルがありません");
  return SystemErrorText(error);
}

InputFile::InputFile(const std::string& utf8Path) {
#ifdef _WIN32
  // The same look first. A reserved device name (CON, NUL, COM1, in any folder and with any
  // extension) is a device whatever the folder holds: the system's reading of the whole path says
  // so before anything is opened.
  const std::wstring wide = Wide(utf8Path);
  wchar_t full[MAX_PATH * 4];
  const DWORD fullLength = GetFullPathNameW(wide.c_str(), MAX_PATH * 4, full, nullptr);
  if (fullLength >= 4 && fullLength < MAX_PATH * 4 && std::wstring(full, 4) == L"\\\\.\\") {
    fail(EINVAL, NotARegularFile(_S_IFCHR));
    return;
  }
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const int err = ErrnoOf(GetLastError());
    fail(err, OpenFailure(err));
    return;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    fail(EISDIR, NotARegularFile(_S_IFDIR));
    return;
  }
  // Shared as an ordinary reader shares a file: the game may replace it while it is read.
  HANDLE handle =
      CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const int err = ErrnoOf(GetLastError());
    fail(err, OpenFailure(err));
    return;
  }
  // A file that turned into something else since the look is let go at once.
  const DWORD type = GetFileType(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  if (type != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CloseHandle(handle);
    const bool folder = type == FILE_TYPE_DISK;
    fail(folder ? EISDIR : EINVAL, NotARegularFile(folder                   ? _S_IFDIR
                                                   : type == FILE_TYPE_PIPE ? _S_IFIFO
                                                                            : _S_IFCHR));
    return;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    fail(EMFILE, OpenFailure(EMFILE));
    return;
  }
  fd_ = fd;
  size_ = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
#else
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
    Close(fd);
    fail(err, OpenFailure(err));
    return;
  }
  if (!S_ISREG(opened.st_mode)) {
    Close(fd);
    fail(S_ISDIR(opened.st_mode) ? EISDIR : EINVAL, NotARegularFile(opened.st_mode));
    return;
  }
  fd_ = fd;
  size_ = opened.st_size > 0 ? static_cast<std::uint64_t>(opened.st_size) : 0;
#endif
}

InputFile::~InputFile() {
  if (fd_ >= 0) Close(fd_);
}

// The source is left with -1, so only one of the two objects closes the descriptor.
InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      error_(other.error_),
      size_(other.size_),
      failure_(std::move(other.failure_)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) Close(fd_);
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

bool InputFile::rewind() { return fd_ >= 0 && Rewind(fd_); }

long InputFile::read(char* into, std::size_t most) {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  for (;;) {
    const long n = ReadSome(fd_, into, most);
    if (n >= 0) return n;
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
    // For a file of 40000 bytes the buffer starts at 40000. Once full it grows to 56384, the next
    // read returns 0 and the loop ends. Growth stops at `most`.
    if (got == bytes.size())
      bytes.resize(static_cast<std::size_t>(std::min(most, std::max(size_, got + kChunk))));
    const long n = read(bytes.data() + got, bytes.size() - static_cast<std::size_t>(got));
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::uint64_t>(n);
  }
  // Cuts off the part of the buffer that no read filled, here back to 40000.
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

}  // namespace ui
