// The player's inputs as the components take them: every press, key, typed text, close request and
// answer to a message box passes one gate, where it is stamped with the game time and shown to an
// observer (the recording of a run). A recorded input can be given again (the replay), and it
// then takes the same way through the component as the player's did.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

enum class InputKind : std::uint8_t {
  Click,       // a button pressed: by the mouse, by Space or by Enter
  LabelPress,  // a mouse button pressed on a label; value: the mouse button
  ListPress,   // a mouse button pressed on a list box; value: the row (-1 below the rows), extra: the button
  ListSelect,  // the keyboard moved a list box's selection; value: the row now selected
  EditKey,     // a key pressed in an edit box; value: its key code
  EditText,    // the text of an edit box as the player's typing left it (Shift_JIS)
  CloseRequest,  // a window's close box, or the desktop's request to close it
  Answer,        // the open message box answered
  WindowKey,     // a key of a window, wherever the focus is in it; value: its key code
};

struct Input {
  std::int64_t time = 0;  // game time, ms
  InputKind kind = InputKind::Click;
  int form = -1;     // the window, numbered in creation order among the windows that exist
  int control = -1;  // the component, numbered in creation order in its window
  int value = 0;
  int extra = 0;
  std::string text;

  bool operator==(const Input&) const = default;
};

// Sees every input the player gives, once it is taken, before it has any effect; none to stop.
void SetInputObserver(std::function<void(const Input&)> observer);

class Control;

// The component an input names among the windows that exist now; none for an input of a window
// itself or of a message box, or when it names no component.
const Control* InputControl(const Input& input);

// Why a player could not give this input now, in words that follow "the input ... ": it is
// addressed to a window behind an open message box or modal window, or to a hidden window or
// component. Empty when a player could (whether it names anything at all is DeliverInput's to
// say). The desktop's own close requests at the end of the session (value 1) reach windows behind
// a modal one, as they do there.
std::string Unreachable(const Input& input);

// Gives a recorded input again, through the same way as the player's. False, with nothing done,
// when it names no window or component of that kind.
bool DeliverInput(const Input& input);

}  // namespace ui
