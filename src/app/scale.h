// The whole-number scale the windows are drawn at on a screen of today.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine;

// The raising screen's height at scale 1, in pixels.
inline constexpr int kRaisingScreenHeight = 430;

// The largest factor (1 to 4) at which the raising screen takes at most 60 % of a screen this
// many pixels high; 1 when the height is not known.
int FittingScale(std::optional<int> screenHeight);

// The scale of this run: the one --scale asks for; else none where the player has set the
// toolkit's own; else the fitting scale of the screen, asked before the toolkit starts.
std::optional<int> RunScale(const CommandLine& line);
