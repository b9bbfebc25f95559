#include "app/scale.h"

#include <algorithm>
#include <cstdlib>

#include "app/options.h"
#include "platform/environment.h"
#include "platform/screen.h"

int FittingScale(std::optional<int> screenHeight) {
  if (!screenHeight) return kLowestScale;
  // 60 % of the height leaves room for the desktop's panels and the windows' frames.
  const int fitting = *screenHeight * 60 / (100 * kRaisingScreenHeight);
  return std::clamp(fitting, kLowestScale, kHighestScale);
}

std::optional<int> RunScale(const CommandLine& line) {
  if (line.run.scale) return line.run.scale;
  if (ui::ToolkitScaleSet(ui::GetEnv)) return std::nullopt;
  return FittingScale(ui::ScreenHeightBeforeStart(line.toolkitArgs));
}
