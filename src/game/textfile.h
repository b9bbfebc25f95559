// The one reader for the game's text files: the three data files and the save file.
//
// A file is Shift_JIS bytes, one field per line. CR LF ends a line, and so does a CR alone; a LF
// alone does not (it stays part of the line's text). A byte 1A ends the data as the end of the file
// does. Past the end every text reads as empty and every number as 0, without error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class TextFile {
 public:
  // Reads the file of that name (Shift_JIS bytes) from the program folder. Raises ui::InOutError,
  // naming the file, when it cannot be opened or read.
  static TextFile Open(const std::string& sjisName);

  // Reads the file at a path (UTF-8); label (UTF-8) names it in error messages.
  static TextFile OpenPath(const std::string& utf8Path, std::string label);

  // A file already held in memory; label (UTF-8) names it in error messages.
  static TextFile FromBytes(std::string label, std::string bytes);

  // A text field: the whole line up to the CR, blanks kept. The bytes stay in the file's buffer,
  // valid while the file lives: a field is copied once, where it is stored.
  std::string_view ReadText();

  // A number field: skips every blank and control character (line ends and empty lines included),
  // takes up to 32 characters up to the next blank or control character, and ignores the rest of
  // that line. Raises ui::InOutError, naming the file, unless they form an optionally signed
  // decimal integer in the signed 32-bit range.
  std::int32_t ReadNumber();

  // A number field stored in a byte: its low eight bits.
  std::uint8_t ReadByte();

  const std::string& label() const { return label_; }

 private:
  TextFile(std::string label, std::string bytes);

  static constexpr char kCR = '\r';
  static constexpr char kLF = '\n';

  bool AtEnd() const { return pos_ >= data_.size(); }
  // pos_ is on the CR that ends the line (or at the end): steps past it and a LF right behind it,
  // which belongs to the same line end.
  void SkipLineEnd() {
    if (AtEnd()) return;
    ++pos_;
    if (!AtEnd() && data_[pos_] == kLF) ++pos_;
  }
  std::size_t LineAt(std::size_t offset) const;
  // The offset of the first CR at or after `from`, or the end of the data.
  std::size_t LineEnd(std::size_t from) const {
    // A search of the bytes that are left, no string: no terminator is wanted.
    // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
    const void* cr = std::memchr(data_.data() + from, kCR, data_.size() - from);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - data_.data()) : data_.size();
  }

  std::string label_;
  std::string data_;  // the bytes before the first 1A
  std::size_t pos_ = 0;
};

// Called once for every text field of every data file: kept where the callers can inline it.
inline std::string_view TextFile::ReadText() {
  const std::size_t start = pos_;
  // An empty line (a row the table leaves empty) needs no search.
  if (!AtEnd() && data_[pos_] != kCR) pos_ = LineEnd(pos_);
  const std::string_view text(data_.data() + start, pos_ - start);
  SkipLineEnd();
  return text;
}
