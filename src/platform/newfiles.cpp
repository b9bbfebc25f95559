/*
 * Builds and parses the names of the temporary files that ReplaceFile makes beside its target, and
 * words its refusals; the parser must accept whatever the builder makes, or leftovers stay in the
 * folder.
 */
#include "platform/internal/newfiles.h"

#include "platform/inputfile.h"
#include "platform/language.h"

namespace ui::newfiles {

std::string NewFileName(const std::string& name, unsigned long pid, unsigned count) {
  return name + kNewSuffix + std::to_string(pid) + "-" + std::to_string(count);
}

std::optional<unsigned long> NewFileOwner(const std::string& entry, const std::string& name) {
  const std::string prefix = name + kNewSuffix;
  if (entry.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string rest = entry.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  // Both numbers must be there, and at most nine digits of pid keep the value below 2^31, so the
  // caller's cast to pid_t cannot turn negative.
  if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9) return std::nullopt;
  unsigned long pid = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i == dash) continue;
    if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
    // The count's digits are checked but not kept: "4242-7" gives 4242.
    if (i < dash) pid = pid * 10 + static_cast<unsigned long>(rest[i] - '0');
  }
  return pid;
}

std::string TooLargeToRewrite() {
  return Fill(
      TU("フォルダに新しいファイルを作れず、その場で書き直すには今のファイルが %1 バイトより大きすぎます"
         "（そのままにしました）"),
      {std::to_string(kMostKeptBytes)});
}

std::string NotReplaced(const std::string& path, const std::string& target, mode_t mode) {
  const std::string kind = NotARegularFile(mode);
  // The paths differ only when a link was followed; then the message names where it led.
  if (target == path) return kind;
  return Fill(TU("%1 を指していて、%2（そのままにしました）"), {target, kind});
}

}  // namespace ui::newfiles
