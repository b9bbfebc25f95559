// What the two forms of the file replacement share (replacefile.cpp, windows/replacefile.cpp):
// the naming of the new file beside the target, NAME.new<pid>-<n>, and the words of a refusal.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ui::newfiles {

inline constexpr const char* kNewSuffix = ".new";

// The new file's name for a process and a count.
std::string NewFileName(const std::string& name, unsigned long pid, unsigned count);

// The process number in NAME.new<pid>-<n>, or nothing for any other name.
std::optional<unsigned long> NewFileOwner(const std::string& entry, const std::string& name);

// What the rewrite in place keeps of the old file, to put it back should the writing fail: a save
// of the game is a few KiB, and its longest lines could take some hundreds of them. A larger file is
// no save of the game's: it is not read whole into memory, and not rewritten (kTooLargeToKeep, the
// rewrite's answer then, and TooLargeToRewrite, the words of the refusal).
inline constexpr std::uint64_t kMostKeptBytes = std::uint64_t{16} << 20;
inline constexpr int kTooLargeToKeep = -1;
std::string TooLargeToRewrite();

// Why a path that is (or leads to) something else than a regular file was not replaced.
std::string NotReplaced(const std::string& path, const std::string& target, mode_t mode);

}  // namespace ui::newfiles
