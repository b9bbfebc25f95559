// A file opened for reading, only when it is a regular file. Every file the program reads goes
// through here: the data files, the save, the pictures, the waves, a recording, the settings file.
//
// Nothing that is not a regular file is read: a folder, a FIFO, a socket or a device is not even
// opened (opening a FIFO waits for a writer, and opening some devices does something), and its
// kind is told instead. The opening itself never waits either, and a file that has turned into
// something else between the look and the opening is let go at once.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ui {

// Why a file of this mode is not one the program reads or replaces: "it is a folder, not a file",
// "it is a FIFO (a named pipe), not a regular file", "it is a device, not a regular file", "it is
// a socket, not a regular file"; empty for a regular file.
std::string NotARegularFile(mode_t mode);

// Why a file could not be opened, for an error number: "it does not exist" for ENOENT, else the
// system's words.
std::string OpenFailure(int error);

class InputFile {
 public:
  // Opens the file at a UTF-8 path for reading.
  explicit InputFile(const std::string& utf8Path);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // Why it is not open, in words that finish "... could not be opened: " (see above).
  const std::string& failure() const { return failure_; }
  // The error number behind the failure (ENOENT for a missing file, EISDIR for a folder, EINVAL
  // for the other kinds that are not regular files), 0 when open.
  int error() const { return error_; }

  // The file's size when it was opened.
  std::uint64_t size() const { return size_; }
  // Reads up to `most` bytes at the current position: the number read, 0 at the end of the file,
  // -1 on a read error (errno tells which; an interrupted read is tried again).
  long read(char* into, std::size_t most);
  // Reads on from the current position to the end of the file, or until `most` bytes are read:
  // the bytes read; none on a read error or when the file is not open (errno tells which).
  std::optional<std::string> readAll(std::uint64_t most = UINT64_MAX);
  // Goes back to the start of the file; false on failure (errno tells which).
  bool rewind();
  // The open descriptor (for a reader that takes one), still owned by this file.
  int fd() const { return fd_; }

 private:
  void fail(int error, std::string why);
  int fd_ = -1;
  int error_ = 0;
  std::uint64_t size_ = 0;
  std::string failure_;
};

}  // namespace ui
