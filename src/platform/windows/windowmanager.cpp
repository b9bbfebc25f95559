// On Windows the toolkit's own window flags say all the layer asks of the desktop: a border
// without system menu is a caption with no buttons, and an activation asked for by the program is
// the system's foreground window.
#include "platform/internal/windowmanager.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace ui::wm {

void AskCaptionOnly(QWidget* /*window*/) {}

void Activate(QWidget* window) {
  if (!window) return;
  window->raise();
  window->activateWindow();
}

void WatchFocus(std::function<void(QWidget*)> focused) {
  static bool watching = false;
  if (watching || !qGuiApp) return;
  watching = true;
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [focused](QWindow* window) {
    if (!window) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == window) focused(w);
  });
}

bool HasFocus(QWidget* window) { return window->isActiveWindow(); }

void MapAgain(QWidget* window) { Activate(window); }

}  // namespace ui::wm
