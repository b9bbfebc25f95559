// The screen the windows open on: which window system the toolkit draws on, how tall the screen
// is (asked before the toolkit starts, so that the windows' scale can be chosen), the whole-number
// scale every window, picture and text is drawn at, and windows kept on the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Form;

// Reads an environment variable: its value, or none when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

// The window system the toolkit will draw on: the -platform NAME of its arguments, else
// QT_QPA_PLATFORM, else X11 wherever there is an X display (also under a Wayland desktop, where
// the windows could not take their places), else Wayland; empty when there is no display at all.
// Only the first two are the player's choice.
struct WindowSystem {
  std::string name;     // "xcb", "wayland", "offscreen", ...; empty when there is none
  bool chosen = false;  // the player chose it (-platform or QT_QPA_PLATFORM)
};
WindowSystem FindWindowSystem(const std::vector<std::string>& toolkitArgs, const EnvironmentReader& env);

// Why the toolkit could not start on the window system it would draw on, in one line that names
// what to install or set: no display at all, no plugin for it, or a display nobody answers on.
// Empty when it can start there. Asked before the toolkit starts, which would otherwise abort.
std::string WindowSystemProblem(const std::vector<std::string>& toolkitArgs, const EnvironmentReader& env);

// The height in pixels of the screen the windows will open on, asked in a short connection of its
// own before the toolkit starts: on X11 the primary monitor's (the whole X screen where the server
// does not tell its monitors), on Wayland the compositor's first output's, as its clients see it.
// None when the toolkit will draw on neither or nobody answers.
std::optional<int> ScreenHeightBeforeStart(const std::vector<std::string>& toolkitArgs);

// Whether the player has set the toolkit's own scale (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS).
bool ToolkitScaleSet(const EnvironmentReader& env);

// Before the toolkit starts: draws every window, position, picture and text at a whole-number
// factor of its size, pictures with the nearest pixel and text at the scaled size, whatever the
// desktop's own scale. The toolkit also draws on the X11 platform where FindWindowSystem says so
// and the player did not choose.
void PrepareWindowSystem(const std::vector<std::string>& toolkitArgs, std::optional<int> scale);

// Moves the window, if its frame (the window manager's, where it tells it) reaches past the
// screen's free area, back onto it; a window larger than that area goes to its top-left corner, so
// that its caption stays on the screen. Each window does it when the program shows it.
void KeepOnScreen(Form& form);

}  // namespace ui
