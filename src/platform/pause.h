// The blocking pause of the GUI thread: nothing repaints and no timer fires while it lasts.
#pragma once

namespace ui {

void Pause(int ms);

}  // namespace ui
