#include "game/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfData = '\x1A';
constexpr std::size_t kMaxNumberChars = 32;

// Blanks and control characters separate numbers.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

[[noreturn]] void RaiseSystemError(const std::string& label, const char* what, int err) {
  throw ui::InOutError(label + " could not be " + what + ": " + std::generic_category().message(err));
}

std::string ReadWholeFile(const std::string& path, const std::string& label) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseSystemError(label, "opened", errno);
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      RaiseSystemError(label, "read", err);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// An optionally signed decimal integer in the signed 32-bit range.
bool ParseInt32(const std::string& token, std::int32_t& out) {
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

void TextFile::SkipLineEnd() {
  if (AtEnd()) return;
  // pos_ is on the CR that ends the line; a LF right behind it belongs to the same line end.
  ++pos_;
  if (!AtEnd() && data_[pos_] == kLF) ++pos_;
}

std::size_t TextFile::LineAt(std::size_t offset) const {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < data_.size(); ++i) {
    if (data_[i] == kCR) ++line;
  }
  return line;
}

std::string TextFile::ReadText() {
  const std::size_t start = pos_;
  while (!AtEnd() && data_[pos_] != kCR) ++pos_;
  std::string text = data_.substr(start, pos_ - start);
  SkipLineEnd();
  return text;
}

std::int32_t TextFile::ReadNumber() {
  while (!AtEnd() && IsSeparator(data_[pos_])) ++pos_;
  if (AtEnd()) return 0;
  const std::size_t start = pos_;
  while (!AtEnd() && !IsSeparator(data_[pos_]) && pos_ - start < kMaxNumberChars) ++pos_;
  const std::string token = data_.substr(start, pos_ - start);
  // The rest of the line is ignored.
  while (!AtEnd() && data_[pos_] != kCR) ++pos_;
  SkipLineEnd();

  std::int32_t value = 0;
  if (!ParseInt32(token, value)) {
    throw ui::InOutError(label_ + ": \"" + ui::Utf8FromSjis(token) + "\" is not a valid number (line " +
                         std::to_string(LineAt(start)) + ")");
  }
  return value;
}

std::uint8_t TextFile::ReadByte() {
  // Byte fields keep the low eight bits of what is stored in them.
  return static_cast<std::uint8_t>(ReadNumber() & 0xFF);
}
