// The refusal of a picture file that cannot be opened (the layer's own files only): its name
// refused before anything is opened, or its opening failed. Both read the same to the player.
#pragma once

#include <string>

namespace ui {

// Raises ui::LoadError: the picture file cannot be opened, for the reason why. name is the
// picture's name as the messages show it (UTF-8).
[[noreturn]] void CannotOpenPicture(const std::string& name, const std::string& why);

}  // namespace ui
