/*
 * Gives the fuzz targets real files: a function-local static makes the folder on first use and its
 * destructor deletes it with all its contents.
 */
#include "check.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

struct Scratch {
  Scratch() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The process id keeps parallel runs out of each other's files; the closing slash lets a name
    // be appended directly.
    folder = (base / ("rako-fuzz-" + std::to_string(::getpid()))).string() + "/";
    std::filesystem::create_directories(folder);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
};

}  // namespace

const std::string& ScratchFolder() {
  static const Scratch scratch;
  return scratch.folder;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
  const std::string path = ScratchFolder() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails late still shows in the stream state checked
  // next.
  out.close();
  FUZZ_CHECK(out.good());
  return path;
}

void RemoveScratchFile(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove(ScratchFolder() + name, ec);
}
