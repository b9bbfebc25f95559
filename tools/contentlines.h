// The readable content sources (the cue score, the portrait blocks) are text files of lines:
// blank lines and lines that start with '#' say nothing, and every other line counts without its
// leading blanks and its trailing blanks and CRs.
#pragma once

#include <fstream>
#include <functional>
#include <string>

namespace content {

// Calls `take(lineNumber, line)` for each line that counts, in order, and stops at the first that
// returns false (with `error` set by it). False with `error` also when the file cannot be read.
inline bool ForEachContentLine(const std::string& path, std::string& error,
                               const std::function<bool(int, const std::string&)>& take) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read";
    return false;
  }
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::size_t last = line.find_last_not_of(" \t\r");
    if (!take(lineNo, line.substr(first, last - first + 1))) return false;
  }
  return true;
}

}  // namespace content
