// Replacing a file's whole contents so that the file keeps its place and a crash at any moment
// leaves either the old contents or the new ones.
// Departs: a rewrite in place lost the stored game to a crash or a full disk half-way.
//
// A symbolic link is followed: the file replaced is the link's target, and the link stays. The new
// contents go into a new file beside the target, synced, then renamed over it, and the folder is
// synced. The replaced file's permissions (and, where allowed, its owner) carry over. A file that
// cannot be opened for writing is not replaced: that fails as a plain rewrite would, whoever may
// write the folder. Where no new file can be made beside a writable file (a folder the player may
// not write), the file is rewritten in place instead, every write checked and the file synced; should
// that fail, the old contents are written back as far as possible.
//
// The new file is named NAME.new<pid>-<n>. One that a killed process left behind is removed by the
// next process's first replacement in its folder (the folder where that replacement makes its own
// new file), once that process is gone; only regular files of that naming are removed. A process
// looks for them once per folder and name: while it holds the save folder (one copy per folder),
// no other save there can be killed half-way.
#pragma once

#include <string>

// Windows's own headers name their ReplaceFileW so; include them before this one.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

namespace ui {

// Only a regular file is replaced, or a new one made where none is: a path that is (or leads to)
// a folder, a device, a FIFO or a socket fails, and that thing is left untouched.
//
// Returns nothing, or why the replacement failed (the system's words for the step that failed,
// or what the path leads to); on failure the file is as it was (but for a failed rewrite in
// place, which restores what it can).
std::string ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace ui
