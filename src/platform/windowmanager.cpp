#include "platform/internal/windowmanager.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui::wm {
namespace {

// The Motif hints' fields and bits (as window managers have read them for decades).
constexpr std::uint32_t kMotifFunctions = 1u << 0;
constexpr std::uint32_t kMotifDecorations = 1u << 1;
constexpr std::uint32_t kMotifFunctionMove = 1u << 2;
constexpr std::uint32_t kMotifDecorBorder = 1u << 1;
constexpr std::uint32_t kMotifDecorTitle = 1u << 3;

// _NET_ACTIVE_WINDOW's source: the player's own action through a pager or a task bar.
constexpr std::uint32_t kSourcePager = 2;

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The X window of a top-level widget (made if it was not yet), and its screen's root window.
struct Target {
  xcb_connection_t* c = nullptr;
  xcb_window_t window = XCB_WINDOW_NONE;
  xcb_window_t root = XCB_WINDOW_NONE;
  explicit operator bool() const { return c && window != XCB_WINDOW_NONE; }
};

Target TargetOf(QWidget* w) {
  Target t;
  t.c = Connection();
  if (!t.c || !w) return {};
  t.window = static_cast<xcb_window_t>(w->winId());
  const Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(t.c, xcb_get_geometry(t.c, t.window), nullptr), &std::free);
  if (!geometry) return {};
  t.root = geometry->root;
  return t;
}

void SendToRoot(const Target& t, const char* message, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = t.window;
  event.type = Atom(t.c, message);
  event.data.data32[0] = a;
  event.data.data32[1] = b;
  event.data.data32[2] = c;
  xcb_send_event(t.c, 0, t.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
}

// The toolkit's top-level window whose X window is `window`.
QWidget* TopLevelOf(xcb_window_t window) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->internalWinId() == window) return w;
  return nullptr;
}

class FocusWatch : public QAbstractNativeEventFilter {
 public:
  explicit FocusWatch(std::function<void(QWidget*)> focused) : focused_(std::move(focused)) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN) return false;
    const auto* in = static_cast<const xcb_focus_in_event_t*>(message);
    // Focus that only follows the pointer, or the passing of a grab, is no activation.
    if (in->detail == XCB_NOTIFY_DETAIL_POINTER || in->mode == XCB_NOTIFY_MODE_GRAB ||
        in->mode == XCB_NOTIFY_MODE_UNGRAB)
      return false;
    const xcb_window_t window = in->event;
    // After the toolkit has handled the event (its own focus first).
    QTimer::singleShot(0, qApp, [this, window] {
      if (QWidget* w = TopLevelOf(window)) focused_(w);
    });
    return false;
  }

 private:
  std::function<void(QWidget*)> focused_;
};

}  // namespace

void WatchFocus(std::function<void(QWidget*)> focused) {
  static std::unique_ptr<FocusWatch> watch;
  if (watch || !qApp || !Connection()) return;
  watch = std::make_unique<FocusWatch>(std::move(focused));
  qApp->installNativeEventFilter(watch.get());
}

bool HasFocus(QWidget* window) {
  xcb_connection_t* c = Connection();
  if (!c) return window->isActiveWindow();
  const Reply<xcb_get_input_focus_reply_t> reply(
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
  return reply && reply->focus == static_cast<xcb_window_t>(window->internalWinId());
}

void AskCaptionOnly(QWidget* window) {
  const Target t = TargetOf(window);
  if (!t) return;
  const xcb_atom_t hints = Atom(t.c, "_MOTIF_WM_HINTS");
  const std::uint32_t value[5] = {kMotifFunctions | kMotifDecorations, kMotifFunctionMove,
                                  kMotifDecorBorder | kMotifDecorTitle, 0, 0};
  xcb_change_property(t.c, XCB_PROP_MODE_REPLACE, t.window, hints, hints, 32, 5, value);
  xcb_flush(t.c);
}

void Activate(QWidget* window) {
  const Target t = TargetOf(window);
  if (!t) return;
  SendToRoot(t, "_NET_ACTIVE_WINDOW", kSourcePager, XCB_CURRENT_TIME, XCB_WINDOW_NONE);
  xcb_flush(t.c);
}

void MapAgain(QWidget* window) {
  const Target t = TargetOf(window);
  if (!t) return;
  xcb_unmap_window(t.c, t.window);
  // A window withdrawn by its program also tells the manager so (a manager that has reparented it
  // would otherwise miss the unmapping).
  xcb_unmap_notify_event_t unmapped{};
  unmapped.response_type = XCB_UNMAP_NOTIFY;
  unmapped.event = t.root;
  unmapped.window = t.window;
  xcb_send_event(t.c, 0, t.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&unmapped));
  xcb_map_window(t.c, t.window);
  xcb_flush(t.c);
}

}  // namespace ui::wm
