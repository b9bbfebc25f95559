// A file a tool makes is written whole or not at all: into PATH.part beside it, then renamed over
// PATH, so that a tool stopped half-way (a full disk, a kill) never leaves a file that looks made.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace content {

// False, with nothing left behind, when the file cannot be written.
inline bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string partPath = path + ".part";
  {
    std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(partPath.c_str());
      return false;
    }
  }
  if (std::rename(partPath.c_str(), path.c_str()) != 0) {
    std::remove(partPath.c_str());
    return false;
  }
  return true;
}

}  // namespace content
