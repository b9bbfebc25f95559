// What the components tell a screen reader, through the toolkit's accessibility interfaces (the
// layer's own files only). Every component has an interface of the layer's: a label is static
// text (a push button where the mouse presses it), a gauge a progress bar with its value, a picture
// a graphic, a window a frame or, once shown modally, a dialog. A component the eye cannot see is
// not shown to the reader either: one hidden, one lying outside its window's client area, an empty
// label, a picture that no text names, a frame.
//
// The changes a player must hear are sent as they happen: a label's new text (as a text and a
// name change), a gauge's new value, a name that follows a label, a new hint. Nothing is sent for a text or a
// value set again unchanged. A label marked live is also announced: the reader's desktop speaks a
// notification whose name is the new text.
#pragma once

#include <functional>
#include <string>

namespace ui {

class Control;
class Form;
class Gauge;
class Label;

namespace accessible {

// Installs the layer's interfaces (once the toolkit runs; again does nothing).
void Install();

// A label's caption changed: the label, the components it names, its announcement (of a live
// label: said, Shift_JIS, where given, instead of the new caption).
void CaptionChanged(const Label& label, const std::string& before, const std::string* said = nullptr);
// The window says a line of its own (Shift_JIS), as a live label says its caption; and the last
// line the window or one of its live labels said, again.
void Say(const Form& form, const std::string& sjis);
void SayAgain(const Form& form);
// The component that has the keyboard focus is told to the reader anew (the entry it pointed at
// has gone).
void Refocus(const Control& control);
// The program is ending: a reader that was told something a moment ago is given the time to ask
// what it was (the closing's last line), at most a second and a half.
void LastWords();
// A gauge's progress changed.
void ValueChanged(const Gauge& gauge);
// A component's name changed by other means than a label's caption (the name the screen gave it).
void NameChanged(const Control& control, bool wasExposed);
// A component's description changed (its hint, where no label describes it).
void DescriptionChanged(const Control& control);
// Whether the reader is shown the component (before a change, to tell what the change did).
bool Exposed(const Control& control);

// The window opens (before its opening handler) and has opened (after it): its live labels are
// announced once, as they read then, after the desktop has activated the window (or a second
// later without an activation), unless a modal window stands over it by then.
void Opening(const Form& form);
void Opened(const Form& form);
// A modal window over this one has closed: the live labels that change before the desktop has
// activated it again (or a second later) are announced then.
void Returned(const Form& form);
// The desktop activated the window.
void Activated(const Form& form);

// A component or a window goes away: its interface forgets it.
void Forget(const Control& control);
void Forget(const Form& form);

// What the layer sends, as it sends it (tests): the kind, the component (none for what a window
// says itself) and its window, and its text (UTF-8: the new text, name or announcement; the value
// in decimal).
struct Sent {
  enum class Kind { Text, Name, Description, Value, Shown, Hidden, Announced, Focused };
  Kind kind;
  const Control* control;
  std::string text;
  const Form* form = nullptr;
};
void SetObserver(std::function<void(const Sent&)> observer);

}  // namespace accessible
}  // namespace ui
