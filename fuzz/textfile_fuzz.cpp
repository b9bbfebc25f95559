// The text reader on the game's own files: an input is up to four files, item.dat, pic.dat,
// stage1.dat and mydata.dat, separated by the bytes FF FF (never found in Shift_JIS text), read by
// LoadData(true) as a continue reads them. A failure must be the reader's input/output error;
// a save file that was read must come back field for field once saved and read again, and saving
// that again must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.h"
#include "game/datafiles.h"
#include "game/savefile.h"
#include "game/state.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

bool SameRecord(const trako& a, const trako& b) {
  if (a.name != b.name || a.level != b.level || a.condition != b.condition || a.body != b.body ||
      a.owned != b.owned)
    return false;
  for (const StatRow& stat : kRecordStats)
    if (a.*stat.field != b.*stat.field) return false;
  return true;
}

std::string ReadBack() {
  std::string bytes;
  std::FILE* f = std::fopen((ScratchFolder() + kSaveFileName).c_str(), "rb");
  FUZZ_CHECK(f != nullptr);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  ui::SetProgramDir(ScratchFolder());
  const char* const names[] = {"item.dat", "pic.dat", "stage1.dat", kSaveFileName};
  std::size_t start = 0;
  for (const char* name : names) {
    if (start > input.size()) {
      RemoveScratchFile(name);  // a file that is not there: its open fails
      continue;
    }
    std::size_t end = input.find("\xFF\xFF", start);
    if (end == std::string::npos) end = input.size();
    WriteScratchFile(name, input.substr(start, end - start));
    start = end + 2;
  }

  ResetProgramState();
  try {
    LoadData(true);
  } catch (const ui::InOutError&) {
    return 0;
  }
  const trako read = rako;
  SaveData();
  const std::string saved = ReadBack();
  rako = trako{};
  ReadSaveFile();
  FUZZ_CHECK(SameRecord(rako, read));
  SaveData();
  FUZZ_CHECK(ReadBack() == saved);
  return 0;
}
