// The one reader for the game's text files: the three data files and the save file.
//
// A file is Shift_JIS bytes, one field per line. CR LF ends a line, and so does a CR alone; a LF
// alone does not (it stays part of the line's text). A byte 1A ends the data as the end of the file
// does. Past the end every text reads as empty and every number as 0, without error.
//
// The file is read as its fields are, a piece at a time: what is held is the line being read and
// at most one piece ahead, never the file, so a file of any size costs what a small one does, and
// nothing after the last field asked for is read. A line may hold up to kMaxLineBytes bytes (a
// thousand times the longest line the game's files need); a longer one that a field reaches is a
// load error of that file and line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class InputFile;
}

class TextFile {
 public:
  // The longest line a field is read from: 1 MiB.
  static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

  // Reads the file of that name (Shift_JIS bytes) from the program folder. Raises ui::InOutError,
  // naming the file, when it cannot be opened (or is not a regular file).
  static TextFile Open(const std::string& sjisName);

  // Reads the file at a path (UTF-8); label (UTF-8) names it in error messages.
  static TextFile OpenPath(const std::string& utf8Path, const std::string& label);

  // The same, but nothing where no file of that name exists (the file the game has not written
  // yet); any other failure raises ui::InOutError as OpenPath does.
  static std::optional<TextFile> OpenPathIfThere(const std::string& utf8Path, std::string label);

  // A file already held in memory; label (UTF-8) names it in error messages.
  static TextFile FromBytes(std::string label, std::string bytes);

  TextFile(TextFile&&) noexcept;
  TextFile& operator=(TextFile&&) noexcept;
  ~TextFile();

  // A text field: the whole line up to the CR, blanks kept. The bytes stay in the reader's buffer
  // until the next read: a field is copied once, where it is stored.
  std::string_view ReadText();

  // A number field: skips every blank and control character (line ends and empty lines included),
  // takes up to 32 characters up to the next blank or control character, and ignores the rest of
  // that line. Raises ui::InOutError, naming the file and the line, unless they form an optionally
  // signed decimal integer in the signed 32-bit range.
  std::int32_t ReadNumber();

  // A number field stored in a byte: its low eight bits.
  std::uint8_t ReadByte();

  const std::string& label() const { return label_; }

 private:
  TextFile(std::string label, std::string bytes, std::unique_ptr<ui::InputFile> source);

  static constexpr char kCR = '\r';
  static constexpr char kLF = '\n';

  // More of the file behind what the buffer holds; the bytes before `keep` are let go first (pos_
  // moves with the rest). False when nothing more came: the end of the data.
  bool More(std::size_t keep);
  std::string_view ReadTextAcrossPieces();
  void SkipRestOfLine();
  [[noreturn]] void LineTooLong() const;

  // pos_ is on the CR that ends the line (or at the end): steps past it and a LF right behind it,
  // which belongs to the same line end.
  void SkipLineEnd() {
    if (pos_ >= data_.size()) return;
    ++pos_;
    NewLine();
    if (pos_ == data_.size() && source_) More(pos_);
    if (pos_ < data_.size() && data_[pos_] == kLF) ++pos_;
  }
  // A CR has just been passed: pos_ is where the next line starts.
  void NewLine() {
    ++line_;
    lineStart_ = dropped_ + pos_;
  }
  // The offset of the first CR at or after `from`, or the end of the data.
  std::size_t LineEnd(std::size_t from) const {
    // A search of the bytes that are left, no string: no terminator is wanted.
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
    const void* cr = std::memchr(data_.data() + from, kCR, data_.size() - from);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data_.data()) : data_.size();
  }

  std::string label_;
  std::unique_ptr<ui::InputFile> source_;  // the rest of the file; none once its data has ended
  std::string data_;                       // the bytes read and not let go (none past a 1A)
  std::size_t pos_ = 0;                    // the next byte to read, in data_
  std::uint64_t dropped_ = 0;              // the bytes of the file before data_[0]
  std::uint64_t lineStart_ = 0;            // where the line at pos_ starts, in the file
  std::size_t line_ = 1;                   // the number of the line at pos_
};

// Called once for every text field of every data file: kept where the callers can inline it.
inline std::string_view TextFile::ReadText() {
  const std::size_t start = pos_;
  // An empty line (a row the table leaves empty) needs no search.
  const std::size_t end = start < data_.size() && data_[start] == kCR ? start : LineEnd(start);
  // The line's end, and a LF that may follow it, must lie in what the buffer holds.
  if (source_ && end + 1 >= data_.size()) return ReadTextAcrossPieces();
  if (end - start > kMaxLineBytes) LineTooLong();
  pos_ = end;
  SkipLineEnd();
  return {data_.data() + start, end - start};
}
