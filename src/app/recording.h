// A recorded run, as a text file: a header that says what the run started from, every input with
// its game time, each start of the program again in the same process with its seed, and an end
// that says which game the run stored, with a checksum of everything before it.
//
//   rako-recording 1
//   version 1.0.0
//   seed 12345
//   lang en                               the language, when it is not Japanese
//   file item.dat 9a3f0c11d2e4b577        the data files and the save at the start: FNV-1a
//   file pic.dat 03bb71c0e9d2a468         (64 bits) of their bytes, or "none" when missing
//   file stage1.dat 5d0e2c9b8a7f6e15
//   file mydata.dat none
//   input 5230 click 1 61 0 0 -           game time, kind, window, component, two values, text
//   input 5400 text 1 7 0 0 82d082d0      (Shift_JIS bytes in hex; "-" for none)
//   start 86400000 99812                  the program started again at that game time, seeded
//   stored 77c2e1f0a4b5d6e8               the save the run left ("none": it stored nothing)
//   end 0f1e2d3c4b5a6978                  FNV-1a of every byte before this line
//
// Lines are written as the run goes, so a run that ends without its end line (a crash) leaves a
// file that is refused as damaged.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/language.h"

// A file of the program folder as the run found it: none when it was missing.
struct FileMark {
  std::string name;
  std::optional<std::uint64_t> hash;

  bool operator==(const FileMark&) const = default;
};

struct RecordHeader {
  std::string version;
  std::uint64_t seed = 0;
  std::vector<FileMark> files;
  ui::Language language = ui::Language::Japanese;
};

struct RecordEntry {
  bool start = false;  // the program started again, with seed; else an input
  ui::Input input;     // for a start, only its time
  std::uint64_t seed = 0;
};

struct Recording {
  RecordHeader header;
  std::vector<RecordEntry> entries;
  std::optional<std::uint64_t> stored;
};

// FNV-1a, 64 bits, of a file's bytes; none when it cannot be read.
std::optional<std::uint64_t> HashFile(const std::string& utf8Path);

// The data files and the save of the program folder as they are now.
std::vector<FileMark> MarkProgramFiles();

// What a replay of a run with this header would meet differently here; empty when nothing.
std::string HeaderMismatch(const RecordHeader& recorded, const std::string& version);

// Reads a recording; nothing, with a message that says what is wrong, when the file cannot be read
// or is damaged.
std::optional<Recording> ReadRecording(const std::string& path, std::string& error);

// Writes a recording line by line as the run goes.
class RecordWriter {
 public:
  // False, with a message, when the file cannot be made.
  bool open(const std::string& path, const RecordHeader& header, std::string& error);
  bool isOpen() const { return out_.is_open(); }
  void input(const ui::Input& in);
  void start(std::int64_t time, std::uint64_t seed);
  // Writes the end; false when anything could not be written.
  bool finish(const std::optional<std::uint64_t>& stored);

 private:
  void line(const std::string& text);
  std::ofstream out_;
  std::uint64_t sum_ = 0;
};
