#include "platform/screen.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <set>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/internal/access.h"
#include "platform/language.h"

namespace ui {
namespace {

// A variable that is set to something; an empty one counts as not set, as the toolkit takes it.
const char* Value(const EnvironmentReader& env, const char* name) {
  const char* v = env(name);
  return v && *v ? v : nullptr;
}

#ifndef _WIN32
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

// What the compositor tells of one output: its current mode's height in pixels (its width where
// the output is turned on its side) and the scale it draws clients at.
struct WaylandOutput {
  wl_output* output = nullptr;
  std::int32_t width = 0, height = 0, scale = 1;
  bool sideways = false;
};

void OutputGeometry(void* data, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, const char*, const char*, std::int32_t transform) {
  // A quarter or three quarters of a turn, mirrored or not.
  static_cast<WaylandOutput*>(data)->sideways = (transform & 1) != 0;
}
void OutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
                std::int32_t) {
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  auto* o = static_cast<WaylandOutput*>(data);
  o->width = width;
  o->height = height;
}
void OutputDone(void*, wl_output*) {}
void OutputScale(void* data, wl_output*, std::int32_t factor) {
  if (factor > 0) static_cast<WaylandOutput*>(data)->scale = factor;
}
const wl_output_listener kOutputListener = {OutputGeometry, OutputMode, OutputDone,
                                            OutputScale,    nullptr,    nullptr};

void RegistryGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                    std::uint32_t version) {
  if (std::strcmp(interface, wl_output_interface.name) != 0) return;
  auto* outputs = static_cast<std::list<WaylandOutput>*>(data);
  WaylandOutput& o = outputs->emplace_back();
  // Version 2 tells the scale.
  o.output =
      static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
  wl_output_add_listener(o.output, &kOutputListener, &o);
}
void RegistryGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {RegistryGlobal, RegistryGlobalRemove};

// The height of the compositor's first output as its clients see it (the mode's pixels over its
// scale, which the compositor draws an unscaled window at), asked in a short connection of its own.
// Wayland tells no primary output, nor where a window will open: the first is the one compositors
// list first, the one they open windows on when nothing else decides. None when nobody answers,
// or where the connection is handed to the toolkit (WAYLAND_SOCKET), which only it may take.
std::optional<int> WaylandOutputHeight() {
  if (std::getenv("WAYLAND_SOCKET")) return std::nullopt;
  const std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(wl_display_connect(nullptr),
                                                                              &wl_display_disconnect);
  if (!display) return std::nullopt;
  std::list<WaylandOutput> outputs;
  wl_registry* registry = wl_display_get_registry(display.get());
  wl_registry_add_listener(registry, &kRegistryListener, &outputs);
  // The first round trip lists the outputs, the second brings what each tells.
  const bool told = wl_display_roundtrip(display.get()) >= 0 && wl_display_roundtrip(display.get()) >= 0;
  std::optional<int> height;
  for (const WaylandOutput& o : outputs) {
    if (told && !height && o.height > 0) height = (o.sideways ? o.width : o.height) / o.scale;
    wl_output_destroy(o.output);
  }
  wl_registry_destroy(registry);
  return height;
}

// The X display the toolkit would connect to: -display NAME among its arguments, else DISPLAY.
std::string XDisplayName(const std::vector<std::string>& toolkitArgs, const EnvironmentReader& env) {
  for (std::size_t i = 0; i + 1 < toolkitArgs.size(); ++i)
    if (toolkitArgs[i] == "-display") return toolkitArgs[i + 1];
  const char* d = Value(env, "DISPLAY");
  return d ? d : "";
}

#endif

// The window systems the toolkit has plugins for, by the names their plugins answer to (read from
// each plugin file's description, without loading it).
std::set<std::string> PlatformPlugins(const EnvironmentReader& env) {
  QStringList folders;
  if (const char* extra = Value(env, "QT_QPA_PLATFORM_PLUGIN_PATH"))
    folders += QString::fromLocal8Bit(extra).split(QDir::listSeparator(), Qt::SkipEmptyParts);
  for (const QString& path : QCoreApplication::libraryPaths()) folders += path + QLatin1String("/platforms");
#ifdef _WIN32
  // Before the toolkit starts it does not know its own folder, where the portable folder keeps its
  // plugins.
  folders += QString::fromStdString(ProgramDir()) + QLatin1String("platforms");
#endif
  std::set<std::string> names;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QPluginLoader plugin(dir.filePath(file));
      const QJsonArray keys = plugin.metaData()
                                  .value(QLatin1String("MetaData"))
                                  .toObject()
                                  .value(QLatin1String("Keys"))
                                  .toArray();
      for (const auto& key : keys) names.insert(key.toString().toLower().toStdString());
    }
  }
  return names;
}

#ifndef _WIN32
// Whether a Wayland compositor listens where the toolkit would look for it.
bool WaylandAnswers(const EnvironmentReader& env) {
  if (Value(env, "WAYLAND_SOCKET")) return true;
  const char* display = Value(env, "WAYLAND_DISPLAY");
  std::string path = display ? display : "wayland-0";
  if (path.front() != '/') {
    const char* runtime = Value(env, "XDG_RUNTIME_DIR");
    if (!runtime) return false;
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

bool XAnswers(const std::string& display) {
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(display.c_str(), nullptr),
                                                                       &xcb_disconnect);
  return !xcb_connection_has_error(c.get());
}
#endif

// Why the toolkit could not start on one window system, or empty.
std::string SystemProblem(const WindowSystem& system, const std::vector<std::string>& toolkitArgs,
                          const EnvironmentReader& env, const std::set<std::string>& plugins) {
  // Options may follow the name after a colon ("xcb:nograb").
  const std::string name = system.name.substr(0, system.name.find(':'));
  const std::string setting =
      system.chosen ? (Value(env, "QT_QPA_PLATFORM") ? "QT_QPA_PLATFORM" : "-platform") : "";
  const bool wayland = name.rfind("wayland", 0) == 0;
  if (!plugins.count(name)) {
    if (name == "xcb")
      return TU("ツールキットの X11 プラグインがありません: libqt6gui6 をインストールしてください");
    if (wayland) {
      std::string what =
          TU("ツールキットの Wayland プラグインがありません: qt6-wayland をインストールしてください");
      if (!setting.empty() && Value(env, "DISPLAY"))
        what += ui::Fill(TU("。または %1 を設定せずに X11（XWayland）で描いてください"), {setting});
      return what;
    }
    std::string known;
    for (const std::string& p : plugins) known += (known.empty() ? "" : ", ") + p;
    return ui::Fill(TU("ツールキットにウィンドウシステム \"%1\" がありません（%2）。あるのは %3 です"),
                    {name, setting, known});
  }
#ifdef _WIN32
  // Windows always has its display.
  (void)toolkitArgs;
  (void)wayland;
#else
  if (name == "xcb") {
    const std::string display = XDisplayName(toolkitArgs, env);
    if (!XAnswers(display))
      return ui::Fill(TU("X ディスプレイ \"%1\" につながりません（DISPLAY）: X サーバーは動いていますか、"
                         "このユーザーに使う許しはありますか（xauth）？"),
                      {display});
  }
  if (wayland && !WaylandAnswers(env)) {
    const char* display = Value(env, "WAYLAND_DISPLAY");
    return ui::Fill(
        TU("Wayland ディスプレイ \"%1\" につながりません（XDG_RUNTIME_DIR の中の WAYLAND_DISPLAY）: "
           "コンポジターは動いていますか？"),
        {display ? display : "wayland-0"});
  }
#endif
  return "";
}

}  // namespace

std::string WindowSystemProblem(const std::vector<std::string>& toolkitArgs, const EnvironmentReader& env) {
  const WindowSystem system = FindWindowSystem(toolkitArgs, env);
  if (system.name.empty())
    return TU(
        "ゲームを映す画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）: "
        "デスクトップのセッションから起動するか、DISPLAY を設定してください");
  const std::set<std::string> plugins = PlatformPlugins(env);
  // The toolkit tries the names of a list ("wayland;xcb") in turn: one that starts is enough.
  std::string first;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = system.name.find(';', from);
    const std::string one =
        system.name.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!one.empty()) {
      const std::string why = SystemProblem({one, system.chosen}, toolkitArgs, env, plugins);
      if (why.empty()) return "";
      if (first.empty()) first = why;
    }
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return first;
}

WindowSystem FindWindowSystem(const std::vector<std::string>& toolkitArgs, const EnvironmentReader& env) {
  for (std::size_t i = 0; i + 1 < toolkitArgs.size(); ++i)
    if (toolkitArgs[i] == "-platform") return {toolkitArgs[i + 1], true};
  if (const char* p = Value(env, "QT_QPA_PLATFORM")) return {p, true};
#ifdef _WIN32
  return {"windows", false};
#else
  if (Value(env, "DISPLAY")) return {"xcb", false};
  if (Value(env, "WAYLAND_DISPLAY")) return {"wayland", false};
  return {};
#endif
}

std::optional<int> ScreenHeightBeforeStart(const std::vector<std::string>& toolkitArgs) {
  const WindowSystem system = FindWindowSystem(toolkitArgs, GetEnv);
#ifdef _WIN32
  // The primary display's mode, in its own pixels whatever the desktop's scale.
  if (system.name != "windows") return std::nullopt;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) || mode.dmPelsHeight == 0)
    return std::nullopt;
  return static_cast<int>(mode.dmPelsHeight);
#else
  // Either may carry options after a colon ("xcb:nograb"), and Wayland's plugin has variants
  // ("wayland-egl").
  if (system.name.rfind("wayland", 0) == 0) return WaylandOutputHeight();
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
#endif
}

bool ToolkitScaleSet(const EnvironmentReader& env) {
  return Value(env, "QT_SCALE_FACTOR") || Value(env, "QT_SCREEN_SCALE_FACTORS");
}

void PrepareWindowSystem(const std::vector<std::string>& toolkitArgs, std::optional<int> scale) {
  const WindowSystem system = FindWindowSystem(toolkitArgs, GetEnv);
  if (!system.chosen && system.name == "xcb") SetEnv("QT_QPA_PLATFORM", "xcb");
  if (!scale) return;
  // The toolkit's global factor scales every window, position and font; pictures drawn without
  // smoothing take the nearest pixel. The desktop's own factor (from its dots per inch) would
  // multiply it, so it is switched off: the factor asked for is the whole scale.
  SetEnv("QT_SCALE_FACTOR", std::to_string(*scale).c_str());
  SetEnv("QT_ENABLE_HIGHDPI_SCALING", "0");
  UnsetEnv("QT_SCREEN_SCALE_FACTORS");
}

void KeepOnScreen(Form& form) {
  QWidget* w = LayerAccess::widget(form);
  // The window manager's frame counts, once it is known: the frame is what must lie on the screen,
  // and its caption above all, by which the player moves a window. The frame is the window
  // system's latest word on it: the widget's own (frameGeometry) is the one of its last move,
  // which may have come before the manager had told the whole frame.
  const QWindow* handle = w->windowHandle();
  const QRect outer = w->geometry().marginsAdded(handle ? handle->frameMargins() : QMargins());
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int left = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
  const int top = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
  // Moved by the difference: the widget shifts its client area by as much as its position moves,
  // whatever frame it believes in.
  const QPoint shift(left - outer.left(), top - outer.top());
  if (!shift.isNull()) w->move(w->pos() + shift);
}

}  // namespace ui
