// The names of the folders that picture names are looked up in without regard to case (the layer's
// own files only). A folder is read once and its names kept while it lives, up to date: the kernel
// tells of every name added, removed or renamed in it (inotify), and the names follow. So a folder
// of 100,000 files costs one reading, not one at every look-up, and a file that appears in it is
// found at once. Where the kernel cannot watch a folder, its names are read at every look-up.
//
// Only the GUI thread looks names up.
#pragma once

#include <optional>
#include <string>

namespace ui {

// The first name in the folder (ending in '/'), in name order, that is `part` but for case;
// none when there is no such name.
std::optional<std::string> NameIgnoringCase(const std::string& folder, const std::string& part);

}  // namespace ui
