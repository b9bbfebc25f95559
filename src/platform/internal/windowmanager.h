// What the layer asks of the desktop's window manager beyond what the toolkit asks itself, on
// X11 (also XWayland): the decorations and functions of a border without system menu, and an
// activation passed on to a modal window. Each manager honours what it chooses of it; elsewhere
// (no X11) each does nothing.
#pragma once

#include <functional>

class QWidget;

namespace ui::wm {

// Asks for a border and a caption and nothing else: no system menu, no minimise, maximise or
// close button; the window may be moved, not resized (the Motif hints' decorations and
// functions). Call it after each change of the toolkit's window flags, before the window is
// shown: the toolkit writes its own hints then.
void AskCaptionOnly(QWidget* window);

// Asks the window manager to raise and activate the window as the player's own action (a click on
// a pager or a task bar) would: a manager that keeps activations from other programs away from
// the window the player works in lets this one through.
void Activate(QWidget* window);

// Runs `focused` with the program's top-level window that the window system's keyboard focus has
// just reached, whatever the toolkit makes of it (it keeps its own focus on a modal window).
// Installed once; later calls do nothing.
void WatchFocus(std::function<void(QWidget*)> focused);

// Whether the window system's keyboard focus is in the window (where there is no X11, whether the
// toolkit's is).
bool HasFocus(QWidget* window);

// Maps the window again where it is, unmapped for an instant: a manager that neither raises nor
// activates a window on request (sway only marks it urgent) puts a window it maps anew in front
// and gives it the focus.
void MapAgain(QWidget* window);

}  // namespace ui::wm
