// A recorded run, as a text file: a header that says what the run started from, every input with
// its game time, each start of the program again in the same process with its seed, and an end
// that says which game the run stored, with a checksum of everything before it.
//
//   rako-recording 1
//   version 1.0.0
//   seed 12345
//   lang en                               the language, when it is not Japanese (its code)
//   file item.dat 9a3f0c11d2e4b577        the data files and the save at the start: FNV-1a
//   file pic.dat 03bb71c0e9d2a468         (64 bits) of their bytes, or "none" when missing
//   file stage1.dat 5d0e2c9b8a7f6e15
//   file mydata.dat none                  (in English the data files are en/item.dat and so on)
//   input 5230 click 1 61 0 0 -           game time, kind, window, component, two values, text
//   input 5400 text 1 7 0 0 82d082d0      (the game's bytes in hex, Shift_JIS in Japanese, UTF-8 in
//                                         every other language; "-" for none)
//   start 86400000 99812                  the program started again at that game time, seeded
//   stored 77c2e1f0a4b5d6e8               the save the run left ("none": it stored nothing)
//   end 0f1e2d3c4b5a6978                  FNV-1a of every byte before this line
//
// Lines are written as the run goes, so a run that ends without its end line (a crash) leaves a
// file that is refused as damaged.
//
// A recording is read without holding it: it is checked whole first, line by line (its form, the
// stored game's mark, the end's checksum), and then read again an entry at a time as the replay
// gives them. A line may be up to kMaxRecordingLine bytes long; a longer one is damage.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/language.h"

namespace ui {
class InputFile;
}

// The longest line of a recording: 64 KiB (the longest the program writes is some 60 bytes).
inline constexpr std::size_t kMaxRecordingLine = std::size_t{64} << 10;

// A file of the program folder as the run found it: none when it was missing (or could not be
// read as a file at all: a FIFO, a device, a folder).
struct FileMark {
  std::string name;
  std::optional<std::uint64_t> hash;

  bool operator==(const FileMark&) const = default;
};

struct RecordHeader {
  std::string version;
  std::uint64_t seed = 0;
  std::vector<FileMark> files;
  ui::Language language = ui::Language::Japanese();

  bool operator==(const RecordHeader&) const = default;
};

struct RecordEntry {
  bool start = false;  // the program started again, with seed; else an input
  ui::Input input;     // for a start, only its time
  std::uint64_t seed = 0;
  std::uint64_t line = 0;  // the line of the file it was read from
};

struct Recording {
  RecordHeader header;
  std::vector<RecordEntry> entries;
  std::optional<std::uint64_t> stored;
};

// FNV-1a, 64 bits, of a file's bytes; none when it cannot be read, or is not a regular file.
std::optional<std::uint64_t> HashFile(const std::string& utf8Path);

// The data files of the language and the save, as they are now.
std::vector<FileMark> MarkProgramFiles(ui::Language language);

// What a replay of a run with this header would meet differently here; empty when nothing.
std::string HeaderMismatch(const RecordHeader& recorded, const std::string& version);

// A recording read for its replay.
class RecordingReader {
 public:
  RecordingReader();
  ~RecordingReader();
  RecordingReader(RecordingReader&&) noexcept;
  RecordingReader& operator=(RecordingReader&&) noexcept;

  // Opens the file and reads it once to its end. False, with a message that says what is wrong
  // (and on which line), when the file cannot be read or is damaged.
  bool open(const std::string& path, std::string& error);
  const RecordHeader& header() const { return header_; }
  const std::optional<std::uint64_t>& stored() const { return stored_; }

  // The next entry, read from the file again; none after the last. Should the file read
  // differently now than when it was opened (it was changed meanwhile), nothing comes, and error
  // says so.
  std::optional<RecordEntry> next(std::string& error);

 private:
  struct Pass;
  std::string path_;
  std::unique_ptr<ui::InputFile> file_;
  std::unique_ptr<Pass> pass_;
  RecordHeader header_;
  std::optional<std::uint64_t> stored_;
};

// Reads a whole recording (its entries held); nothing, with a message that says what is wrong,
// when the file cannot be read or is damaged.
std::optional<Recording> ReadRecording(const std::string& path, std::string& error);

// "the recording PATH could not be written whole", in the game's language.
std::string NotWrittenWhole(const std::string& path);

// Writes a whole recording at once (a recording read, or made by hand); false, with a message,
// when it cannot be written.
bool WriteRecording(const std::string& path, const Recording& recording, std::string& error);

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
