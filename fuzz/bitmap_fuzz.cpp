// Loading a BMP picture from any bytes, through the file as the game loads it: a failure must be
// the load error; a picture taken must have a size, within what the reader may allocate (a header
// that claims a huge picture is refused, not allocated).
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.h"
#include "platform/bitmap.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path =
      WriteScratchFile("fuzz.bmp", std::string(reinterpret_cast<const char*>(data), size));
  ui::Bitmap bitmap;
  try {
    bitmap.loadFromFile(path);
  } catch (const ui::LoadError&) {
    FUZZ_CHECK(bitmap.empty());
    return 0;
  }
  FUZZ_CHECK(!bitmap.empty());
  FUZZ_CHECK(bitmap.width() > 0 && bitmap.height() > 0);
  constexpr std::uint64_t kLimitBytes = 64u << 20;
  FUZZ_CHECK(static_cast<std::uint64_t>(bitmap.width()) * static_cast<std::uint64_t>(bitmap.height()) * 4 <=
             kLimitBytes);
  return 0;
}
