// Shift_JIS text and the file names made from it. Any bytes decode to well-formed UTF-8, and a
// decoded text that Shift_JIS can hold comes back the same through encoding and decoding again; any
// bytes taken as UTF-8 encode without harm. As a picture name, any bytes either are refused with
// the load error or give a path inside the program folder with no "." or ".." in it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "check.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace {

bool WellFormedUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

// A program folder with a folder and a file to match names against.
const std::string& ProgramFolder() {
  static const std::string folder = [] {
    const std::string f = ScratchFolder() + "game/";
    std::filesystem::create_directories(f + "cg");
    WriteScratchFile("game/cg/Boy.bmp", "BM");
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const std::string text = ui::Utf8FromSjis(bytes);
  FUZZ_CHECK(WellFormedUtf8(text));
  if (ui::SjisCanHold(text)) {
    const std::string again = ui::SjisFromUtf8(text);
    FUZZ_CHECK(ui::Utf8FromSjis(again) == text);
    FUZZ_CHECK(ui::SjisLength(text) == again.size());
  }
  ui::SjisFromUtf8(bytes);
  FUZZ_CHECK(ui::SjisExact(bytes).has_value() == ui::SjisCanHold(bytes));

  ui::SetProgramDir(ProgramFolder());
  std::string path;
  try {
    path = ui::PicturePath(bytes);
  } catch (const ui::LoadError&) {
    return 0;
  }
  FUZZ_CHECK(path.compare(0, ProgramFolder().size(), ProgramFolder()) == 0);
  const std::string inside = path.substr(ProgramFolder().size());
  FUZZ_CHECK(!inside.empty());
  for (std::size_t start = 0; start <= inside.size();) {
    std::size_t end = inside.find('/', start);
    if (end == std::string::npos) end = inside.size();
    const std::string part = inside.substr(start, end - start);
    FUZZ_CHECK(!part.empty() && part != "." && part != "..");
    start = end + 1;
  }
  return 0;
}
