#include "game/textfile.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/language.h"
#include "platform/quote.h"
#include "platform/sjis.h"

namespace {

constexpr char kEndOfData = '\x1A';
constexpr std::size_t kMaxNumberChars = 32;
// What one read takes from the file: the whole of any of the game's files, a sixteenth of the
// longest line.
constexpr std::size_t kPieceBytes = std::size_t{64} << 10;

// Blanks and control characters separate numbers.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The reader's messages.
std::string CannotOpen(const std::string& label, const std::string& why) {
  return ui::Fill(TU("%1 を開けませんでした：%2"), {label, why});
}
std::string CannotRead(const std::string& label, int err) {
  return ui::Fill(TU("%1 を読めませんでした：%2"), {label, ui::SystemErrorText(err)});
}
std::string NotANumber(const std::string& label, std::string_view token, std::size_t line) {
  return ui::Fill(TU("%1：「%2」は正しい数ではありません（%3 行目）"),
                  {label, ui::Shown(ui::Utf8FromGame(token)), std::to_string(line)});
}
std::string LineLongerThanAny(const std::string& label, std::size_t line) {
  return ui::Fill(TU("%1：%2 行目が %3 バイトより長く、ゲームのファイルのどの行よりも長すぎます"),
                  {label, std::to_string(line), std::to_string(TextFile::kMaxLineBytes)});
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

TextFile::TextFile(std::string label, std::string bytes, std::unique_ptr<ui::InputFile> source)
    : label_(std::move(label)), source_(std::move(source)), data_(std::move(bytes)) {
  const std::size_t end = data_.find(kEndOfData);
  if (end != std::string::npos) data_.resize(end);
  if (source_) More(0);
}

TextFile::TextFile(TextFile&&) noexcept = default;
TextFile& TextFile::operator=(TextFile&&) noexcept = default;
TextFile::~TextFile() = default;

TextFile TextFile::Open(const std::string& sjisName) {
  return OpenPath(ui::ProgramPath(sjisName), ui::Utf8FromGame(sjisName));
}

TextFile TextFile::OpenPath(const std::string& utf8Path, const std::string& label) {
  std::optional<TextFile> file = OpenPathIfThere(utf8Path, label);
  if (!file) throw ui::InOutError(CannotOpen(label, ui::OpenFailure(ENOENT)));
  return std::move(*file);
}

std::optional<TextFile> TextFile::OpenPathIfThere(const std::string& utf8Path, std::string label) {
  auto source = std::make_unique<ui::InputFile>(utf8Path);
  if (source->error() == ENOENT) return std::nullopt;
  if (!source->isOpen()) throw ui::InOutError(CannotOpen(label, source->failure()));
  return TextFile(std::move(label), std::string(), std::move(source));
}

TextFile TextFile::FromBytes(std::string label, std::string bytes) {
  return TextFile(std::move(label), std::move(bytes), nullptr);
}

bool TextFile::More(std::size_t keep) {
  if (!source_) return false;
  data_.erase(0, keep);
  pos_ -= keep;
  dropped_ += keep;
  const std::size_t held = data_.size();
  // A small file is read at once, in a piece no bigger than itself.
  const std::uint64_t left = source_->size() > dropped_ + held ? source_->size() - dropped_ - held : 0;
  const std::size_t want = static_cast<std::size_t>(std::clamp<std::uint64_t>(left + 1, 1, kPieceBytes));
  data_.resize(held + want);
  const long n = source_->read(data_.data() + held, want);
  if (n < 0) {
    const int err = errno;
    data_.resize(held);
    throw ui::InOutError(CannotRead(label_, err));
  }
  data_.resize(held + static_cast<std::size_t>(n));
  const std::size_t end = data_.find(kEndOfData, held);
  if (end != std::string::npos) data_.resize(end);
  if (n == 0 || end != std::string::npos) source_.reset();
  return data_.size() > held;
}

void TextFile::LineTooLong() const { throw ui::InOutError(LineLongerThanAny(label_, line_)); }

std::string_view TextFile::ReadTextAcrossPieces() {
  std::size_t searched = pos_;
  std::size_t end = data_.size();
  for (;;) {
    end = LineEnd(searched);
    // Found, with the byte after it in the buffer (or nothing after it at all).
    if (end < data_.size() && (end + 1 < data_.size() || !source_)) break;
    if (end - pos_ > kMaxLineBytes) LineTooLong();
    const std::size_t before = pos_;
    const bool more = More(pos_);
    // What was searched moved with the line.
    searched = end - (before - pos_);
    if (!more) {
      end = LineEnd(searched);
      break;
    }
  }
  if (end - pos_ > kMaxLineBytes) LineTooLong();
  const std::size_t start = pos_;
  pos_ = end;
  // The line's end and the byte after it are in the buffer: no further piece is read here.
  if (pos_ < data_.size()) {
    ++pos_;
    NewLine();
    if (pos_ < data_.size() && data_[pos_] == kLF) ++pos_;
  }
  return {data_.data() + start, end - start};
}

void TextFile::SkipRestOfLine() {
  for (;;) {
    pos_ = LineEnd(pos_);
    if (dropped_ + pos_ - lineStart_ > kMaxLineBytes) LineTooLong();
    if (pos_ < data_.size() || !More(pos_)) return;
  }
}

std::int32_t TextFile::ReadNumber() {
  // Blanks and control characters first, across as many lines and pieces as they take.
  for (;;) {
    const std::size_t size = data_.size();
    const char* const d = data_.data();
    while (pos_ < size && IsSeparator(d[pos_])) {
      if (d[pos_] == kCR) {
        ++pos_;
        NewLine();
      } else {
        ++pos_;
      }
    }
    if (dropped_ + pos_ - lineStart_ > kMaxLineBytes) LineTooLong();
    if (pos_ < size) break;
    if (!More(pos_)) return 0;
  }
  // The number and the byte after it lie in the buffer.
  if (source_ && data_.size() - pos_ <= kMaxNumberChars) More(pos_);
  const std::size_t size = data_.size();
  const char* const d = data_.data();
  const std::size_t start = pos_;
  const std::size_t line = line_;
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
  std::int32_t value = 0;
  const bool valid = ParseInt32(std::string_view(d + start, pos_ - start), value);
  if (!valid) throw ui::InOutError(NotANumber(label_, std::string_view(d + start, pos_ - start), line));
  // The rest of the line is ignored (most number lines end right after the number).
  if (pos_ < size && d[pos_] != kCR) SkipRestOfLine();
  SkipLineEnd();
  return value;
}

std::uint8_t TextFile::ReadByte() {
  // Byte fields keep the low eight bits of what is stored in them.
  return static_cast<std::uint8_t>(ReadNumber() & 0xFF);
}
