// A window: position, client size, caption, colour, default font and border, shown modally or
// modelessly. Closing the main window ends the program.
//
// Opening and closing are the program's: OnShow runs when the program shows a hidden window
// (show, showModal), never when the window manager minimises, restores or moves it between
// desktops. A close request from the window system (the close box, Alt+F4, a task bar, the end of
// the session) runs OnCloseRequest, or close() when that is unset; a window behind a modal one
// (a modal window or a message box) takes no input, so its close requests are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

class QShortcut;
class QWidget;

namespace ui {

class Control;
class WinControl;
class FormWidget;
struct LayerAccess;

enum class BorderKind {
  Sizeable,        // the usual sizeable frame with caption buttons
  Single,          // fixed size, caption buttons
  SingleNoSystem,  // fixed size, no system menu: no close box or other caption buttons
};

class Form {
 public:
  Form();
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  void setPosition(int left, int top);
  int left() const;
  int top() const;
  void setClientSize(int width, int height);
  int clientWidth() const;
  int clientHeight() const;
  void setCaption(const std::string& sjis);
  const std::string& caption() const { return caption_; }
  void setColor(Color c);
  Color color() const { return color_; }
  // The default font of the components created after it.
  void setFont(const Font& f) { font_ = f; }
  const Font& font() const { return font_; }
  void setBorder(BorderKind kind);

  void show();
  void hide();
  bool visible() const;
  // Shows the window modally: a nested loop in which other windows take no input and timers keep
  // firing. Returns when the window closes.
  void showModal();
  bool modal() const { return modal_; }
  // Asks the window to close, as its close box does. A modal window is only marked to close; it is
  // hidden once the running handler has returned.
  void close();
  // Repaints the window at once.
  void repaint();
  // Sends the window a close request as its close box does, through the toolkit's close event.
  void pressCloseBox();
  // The window manager minimises the window, or restores it from its icon (tests).
  void sendMinimize();
  void sendRestore();
  bool minimized() const;
  // Writes the client area, as the window paints it now, to a PNG file (UTF-8 path); throws when
  // the file cannot be written. The screenshot tests compare it with reviewed images.
  void grabImage(const std::string& utf8Path) const;

  // The window stands aside from the game (the list of the controls): it shows and changes nothing
  // of the game, so no modal window keeps it from taking input, a recording takes none of its
  // inputs, and Escape closes it.
  void setAside(bool on) { aside_ = on; }
  bool aside() const { return aside_; }
  // Shows the window modelessly in front of another, which may be modal: it stays above that one
  // and takes input while that one is up. Shown already, it moves in front of the other.
  void showOver(Form& owner);
  // Sends a key press and release (a Windows key code) to the window as the player's keyboard
  // does: to its focused component, or to the window itself, through the toolkit's key handling,
  // where F1 and Escape are the windows' own (tests; keyDown presses a key set with setKey).
  void sendKey(std::uint16_t key);

  // The main window: closing it ends the program.
  void setMain(bool on);
  // The main window was closed (the program is ending).
  bool closed() const { return closed_; }

  std::function<void()> OnShow;
  std::function<void()> OnActivate;
  // Runs when the window is asked to close; a failure that leaves it keeps the window open (but
  // the main window's at the end of the session, which closes all the same).
  std::function<void()> OnClose;
  // Runs instead of close() when the window system asks the window to close.
  std::function<void()> OnCloseRequest;
  std::function<void()> OnDestroy;

  // Called once the components are placed: puts the windowed ones in their tab order.
  void finishLayout();

  // The window's start: keepStart keeps the window and its components as they are now (its
  // layout done). restart returns them there, hidden and unfocused, with none of what the run did
  // left (the program's start again in the same process keeps its windows instead of making them
  // anew); a window with a creation handler of its own runs it again after.
  void keepStart();
  virtual void restart();

  // Sends the window the activation the desktop gives it (tests).
  void sendActivation();

  // A key of the window (a Windows key code: a letter or a digit) and what it does, wherever the
  // focus is in the window, while the window takes input (nothing behind a modal window or a
  // message box): an input of the player's, recorded and replayed as every other. A held key does
  // not repeat.
  void setKey(std::uint16_t key, std::function<void()> handler);
  bool hasKey(std::uint16_t key) const;
  // Presses a key of the window as the keyboard's shortcut does (tests).
  void keyDown(std::uint16_t key);

  // A screen reader hears the window say this line (Shift_JIS), as it hears a live label's new
  // caption: at once, or with what the window says when the desktop activates it, while it waits
  // for that. Nothing while the window is hidden.
  void announce(const std::string& sjis);
  // The reader hears again the last line the window or one of its live labels said, if any.
  void announceAgain();
  // The windowed components in their tab order.
  const std::vector<WinControl*>& tabOrder() const { return tabOrder_; }

 private:
  friend struct LayerAccess;
  QWidget* widget() const;
  void addControl(Control* c, bool windowed);
  void removeControl(Control* c);
  void activated();
  // Asks the window manager for the decorations of the border.
  void decorate();
  // Keeps the window's frame on the screen once the window manager has framed it.
  void lookForFrame(int triesLeft);
  // The window system asks the window to close; evenBehindModal when no window can answer any more
  // (the display has gone).
  void closeRequested(bool evenBehindModal);
  // Another window is modal over this one: it takes no input.
  bool blocked() const;
  // A key of the window was pressed.
  void keyPressed(std::uint16_t key);

  // Runs OnClose; false when it failed (the failure is shown and the window stays open).
  bool requestClose();
  std::unique_ptr<FormWidget> widget_;
  std::string caption_;
  Color color_ = clBtnFace;
  Font font_;
  BorderKind border_ = BorderKind::Sizeable;
  bool dialog_ = false;  // shown modally once: a dialog window from then on
  bool owned_ = false;   // opened while another window was the main one: a dialog of it
  bool main_ = false;
  bool aside_ = false;
  bool modal_ = false;
  bool closeRequested_ = false;
  bool closed_ = false;
  std::vector<Control*> controls_;
  std::vector<WinControl*> tabOrder_;
  QWidget* firstWindowed_ = nullptr;
  std::function<void()> restoreStart_;
  struct Key {
    std::uint16_t key;
    std::function<void()> handler;
    QShortcut* shortcut;  // owned by the window's widget
  };
  std::vector<Key> keys_;
};

// The window that currently runs a modal loop, or none.
Form* ActiveModalForm();
// The windows that run modal loops, the first opened first.
const std::vector<Form*>& ModalForms();

// F1 in a window of the program (one that takes input: not behind a modal one) runs this with the
// window; without it F1 does nothing. The key is the player's way to the list of the controls,
// and like that list it is no input of the game: a recording does not hold it.
void SetHelpKey(std::function<void(Form&)> handler);

// Test mode: runs each time a window's paint reaches the window system (repaint, or a pending
// update delivered by the loop), with the window.
void SetPaintObserver(std::function<void(const Form&)> observer);

// Test mode: showModal() hands the shown window to this driver instead of running a loop;
// the driver presses its buttons (and may let time pass) and must close it.
void SetModalDriver(std::function<void(Form&)> driver);

}  // namespace ui
