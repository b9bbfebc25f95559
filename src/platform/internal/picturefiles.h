// The refusal of a picture file that cannot be opened (the layer's own files only): its name
// refused before anything is opened, or its opening failed. Both read the same to the player.
#pragma once

#include <string>

namespace ui {

// Raises ui::LoadError: the picture file cannot be opened, for the reason why. name is the
// picture's name as the messages show it (UTF-8).
[[noreturn]] void CannotOpenPicture(const std::string& name, const std::string& why);

// The path of a picture name (Shift_JIS) as it is written, no name matched without regard to case:
// the path PicturePath gives whenever a file lies there. Refuses what PicturePath refuses.
std::string PicturePathAsWritten(const std::string& sjisName);

}  // namespace ui
