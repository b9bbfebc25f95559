// The failures the game raises. A failure that leaves an event handler is caught by the layer and
// shown in the standard error box (caption "ラコ"); the program then goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace ui {

// A file that cannot be opened, read or written, or a malformed number in a text file.
class InOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture file that cannot be loaded.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ui
