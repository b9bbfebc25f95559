#include "platform/screen.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/internal/access.h"

namespace ui {
namespace {

// A variable that is set to something; an empty one counts as not set, as the toolkit takes it.
const char* Value(const EnvironmentReader& env, const char* name) {
  const char* v = env(name);
  return v && *v ? v : nullptr;
}

// The primary monitor's height (RandR 1.5 tells the monitors), else the first monitor's.
std::optional<int> MonitorHeight(xcb_connection_t* c, xcb_window_t root) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_randr_id);
  if (!ext || !ext->present) return std::nullopt;
  const std::unique_ptr<xcb_randr_query_version_reply_t, decltype(&std::free)> version(
      xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr), &std::free);
  if (!version || version->major_version < 1 || (version->major_version == 1 && version->minor_version < 5))
    return std::nullopt;
  const std::unique_ptr<xcb_randr_get_monitors_reply_t, decltype(&std::free)> monitors(
      xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, 1), nullptr), &std::free);
  if (!monitors) return std::nullopt;
  std::optional<int> height;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
       xcb_randr_monitor_info_next(&it)) {
    if (it.data->primary) return it.data->height;
    if (!height) height = it.data->height;
  }
  return height;
}

}  // namespace

WindowSystem FindWindowSystem(const std::vector<std::string>& toolkitArgs, const EnvironmentReader& env) {
  for (std::size_t i = 0; i + 1 < toolkitArgs.size(); ++i)
    if (toolkitArgs[i] == "-platform") return {toolkitArgs[i + 1], true};
  if (const char* p = Value(env, "QT_QPA_PLATFORM")) return {p, true};
  if (Value(env, "DISPLAY")) return {"xcb", false};
  if (Value(env, "WAYLAND_DISPLAY")) return {"wayland", false};
  return {};
}

std::optional<int> ScreenHeightBeforeStart(const std::vector<std::string>& toolkitArgs) {
  const WindowSystem system = FindWindowSystem(toolkitArgs, std::getenv);
  // "xcb" may carry options after a colon.
  if (system.name.rfind("xcb", 0) != 0) return std::nullopt;
  int screenNumber = 0;
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, &screenNumber),
                                                                       &xcb_disconnect);
  if (xcb_connection_has_error(c.get())) return std::nullopt;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  if (!it.rem) return std::nullopt;
  if (const std::optional<int> monitor = MonitorHeight(c.get(), it.data->root)) return monitor;
  return it.data->height_in_pixels;
}

bool ToolkitScaleSet(const EnvironmentReader& env) {
  return Value(env, "QT_SCALE_FACTOR") || Value(env, "QT_SCREEN_SCALE_FACTORS");
}

void PrepareWindowSystem(const std::vector<std::string>& toolkitArgs, std::optional<int> scale) {
  const WindowSystem system = FindWindowSystem(toolkitArgs, std::getenv);
  if (!system.chosen && system.name == "xcb") setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (!scale) return;
  // The toolkit's global factor scales every window, position and font; pictures drawn without
  // smoothing take the nearest pixel. The desktop's own factor (from its dots per inch) would
  // multiply it, so it is switched off: the factor asked for is the whole scale.
  setenv("QT_SCALE_FACTOR", std::to_string(*scale).c_str(), 1);
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  unsetenv("QT_SCREEN_SCALE_FACTORS");
}

void KeepOnScreen(Form& form) {
  QWidget* w = LayerAccess::widget(form);
  const QScreen* screen = QGuiApplication::screenAt(w->geometry().center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int left = std::max(area.left(), std::min(w->x(), area.right() + 1 - w->width()));
  const int top = std::max(area.top(), std::min(w->y(), area.bottom() + 1 - w->height()));
  if (left != w->x() || top != w->y()) w->move(left, top);
}

}  // namespace ui
