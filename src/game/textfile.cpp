#include "game/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/sjis.h"

namespace {

constexpr char kEndOfData = '\x1A';
constexpr std::size_t kMaxNumberChars = 32;

// Blanks and control characters separate numbers.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

enum class Step { open, read };

[[noreturn]] void RaiseSystemError(const std::string& label, Step step, int err) {
  const std::string pattern = step == Step::open
                                  ? TU("%1 を開けませんでした：%2", "%1 could not be opened: %2")
                                  : TU("%1 を読めませんでした：%2", "%1 could not be read: %2");
  throw ui::InOutError(ui::Fill(pattern, {label, ui::SystemErrorText(err)}));
}

std::string ReadWholeFile(const std::string& path, const std::string& label) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseSystemError(label, Step::open, errno);
  // Read straight into the string, sized to the file (a file that grows meanwhile is read on).
  struct stat info {};
  std::size_t size = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  std::string bytes(size + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      RaiseSystemError(label, Step::read, err);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

// An optionally signed decimal integer in the signed 32-bit range.
bool ParseInt32(std::string_view token, std::int32_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  if (i == token.size()) return false;
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return false;
  }
  out = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace

TextFile::TextFile(std::string label, std::string bytes) : label_(std::move(label)), data_(std::move(bytes)) {
  const std::size_t end = data_.find(kEndOfData);
  if (end != std::string::npos) data_.resize(end);
}

TextFile TextFile::Open(const std::string& sjisName) {
  return OpenPath(ui::ProgramPath(sjisName), ui::Utf8FromSjis(sjisName));
}

TextFile TextFile::OpenPath(const std::string& utf8Path, std::string label) {
  std::string bytes = ReadWholeFile(utf8Path, label);
  return TextFile(std::move(label), std::move(bytes));
}

TextFile TextFile::FromBytes(std::string label, std::string bytes) {
  return TextFile(std::move(label), std::move(bytes));
}

std::size_t TextFile::LineAt(std::size_t offset) const {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < data_.size(); ++i) {
    if (data_[i] == kCR) ++line;
  }
  return line;
}

std::int32_t TextFile::ReadNumber() {
  const std::size_t size = data_.size();
  const char* const d = data_.data();
  while (pos_ < size && IsSeparator(d[pos_])) ++pos_;
  if (pos_ == size) return 0;
  const std::size_t start = pos_;
  // Most number lines hold up to nine digits and end right after them (which no sum of nine digits
  // takes past the signed 32-bit range): read at once.
  std::int32_t digits = 0;
  std::size_t i = start;
  for (; i < size && i - start < 9 && d[i] >= '0' && d[i] <= '9'; ++i) digits = digits * 10 + (d[i] - '0');
  if (i > start && (i == size || d[i] == kCR)) {
    pos_ = i;
    SkipLineEnd();
    return digits;
  }
  const std::size_t most = std::min(size, start + kMaxNumberChars);
  while (pos_ < most && !IsSeparator(d[pos_])) ++pos_;
  const std::string_view token(d + start, pos_ - start);
  // The rest of the line is ignored (most number lines end right after the number).
  if (pos_ < size && d[pos_] != kCR) pos_ = LineEnd(pos_);
  SkipLineEnd();

  std::int32_t value = 0;
  if (!ParseInt32(token, value)) {
    throw ui::InOutError(ui::Fill(
        TU("%1：「%2」は正しい数ではありません（%3 行目）", "%1: \"%2\" is not a valid number (line %3)"),
        {label_, ui::Utf8FromSjis(token), std::to_string(LineAt(start))}));
  }
  return value;
}

std::uint8_t TextFile::ReadByte() {
  // Byte fields keep the low eight bits of what is stored in them.
  return static_cast<std::uint8_t>(ReadNumber() & 0xFF);
}
