// The blocking pause of the GUI thread: nothing repaints and no timer fires while it lasts. It
// passes in game time: a paced run holds the thread for ms / speed of real time, a fast or
// driven run not at all.
#pragma once

namespace ui {

void Pause(int ms);

}  // namespace ui
