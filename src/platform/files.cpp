#include "platform/files.h"

#include <filesystem>

#include "platform/sjis.h"

namespace ui {
namespace {

std::string& dirStorage() {
  static std::string dir = [] {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string d = ec ? std::string("./") : exe.parent_path().string();
    if (d.empty() || d.back() != '/') d += '/';
    return d;
  }();
  return dir;
}

}  // namespace

const std::string& ProgramDir() { return dirStorage(); }

void SetProgramDir(const std::string& dir) {
  dirStorage() = dir;
  if (dirStorage().empty() || dirStorage().back() != '/') dirStorage() += '/';
}

std::string ProgramPath(const std::string& sjisName) { return ProgramDir() + Utf8FromSjis(sjisName); }

}  // namespace ui
