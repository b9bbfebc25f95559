// The recording reader: an input is the bytes of a recording file. A file the reader refuses must
// be refused with a message; a file it accepts, written again by the writer, must read back as
// the same recording (header, every entry, the stored game's mark), and that file again the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/recording.h"
#include "check.h"

namespace {

bool SameRecording(const Recording& a, const Recording& b) {
  if (a.header.version != b.header.version || a.header.seed != b.header.seed ||
      a.header.files != b.header.files || a.stored != b.stored || a.entries.size() != b.entries.size())
    return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    const RecordEntry& x = a.entries[i];
    const RecordEntry& y = b.entries[i];
    if (x.start != y.start || x.seed != y.seed ||
        (x.start ? x.input.time != y.input.time : !(x.input == y.input)))
      return false;
  }
  return true;
}

std::string WrittenAgain(const Recording& r, const std::string& name) {
  const std::string path = ScratchFolder() + name;
  std::string error;
  FUZZ_CHECK(WriteRecording(path, r, error));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      WriteScratchFile("input.rako", std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const std::optional<Recording> read = ReadRecording(path, error);
  if (!read) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(read->header.files.size() == 4);
  const std::optional<Recording> again = ReadRecording(WrittenAgain(*read, "again.rako"), error);
  FUZZ_CHECK(again && SameRecording(*again, *read));
  const std::optional<Recording> third = ReadRecording(WrittenAgain(*again, "third.rako"), error);
  FUZZ_CHECK(third && SameRecording(*third, *read));
  return 0;
}
