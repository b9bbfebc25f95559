// The look-up on Windows: the file system itself matches names without regard to case, so a name
// that is missing but for case is seldom asked for (a folder of a case-sensitive kind, a name whose
// folding the system's table and ours tell apart). Such a folder is read at each look-up.
#include "platform/internal/foldernames.h"

#include <windows.h>

#include <QString>
#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/internal/widepath.h"

namespace ui {
namespace {

std::size_t readings = 0;

std::string Folded(const std::string& name) {
  return QString::fromStdString(name).toCaseFolded().toStdString();
}

}  // namespace

std::optional<std::string> NameIgnoringCase(const std::string& folder, const std::string& part) {
  ++readings;
  const std::string wanted = Folded(part);
  std::vector<std::string> matches;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(Wide(folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  do {
    const std::string name = Utf8(found.cFileName);
    if (name != "." && name != ".." && Folded(name) == wanted) matches.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

std::size_t FolderReadings() { return readings; }

}  // namespace ui
