/*
 * Turns player input into records and gives records back to the components. Constructing an
 * InputGate stamps the input with game time and hands it to the single observer; its destructor
 * then lets the clock catch up. Windows and components are recorded as positions in the lists
 * LayerAccess gives, so a record finds its target only while those lists match the ones it was
 * taken from. DeliverInput does not consult Unreachable, so a caller that wants that check makes
 * it first.
 */
#include "platform/input.h"

#include <algorithm>
#include <cstddef>

#include "platform/button.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/internal/inputgate.h"
#include "platform/language.h"
#include "platform/timer.h"

namespace ui {
namespace {

std::function<void(const Input&)> observer;

// The -1 for an absent pointer is also what Input uses for none, and FormAt and ControlAt turn it
// back into null.
template <typename T>
int IndexOf(const std::vector<T*>& v, const T* x) {
  const auto at = std::find(v.begin(), v.end(), x);
  return at == v.end() ? -1 : static_cast<int>(at - v.begin());
}

Form* FormAt(int index) {
  const auto& forms = LayerAccess::forms();
  return index >= 0 && index < static_cast<int>(forms.size()) ? forms[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

// A bad index and a component that is not a T both give null, so DeliverInput refuses either in
// the same way.
template <typename T>
T* ControlAt(const Input& in) {
  Form* f = FormAt(in.form);
  if (!f) return nullptr;
  const auto& controls = LayerAccess::controls(*f);
  if (in.control < 0 || in.control >= static_cast<int>(controls.size())) return nullptr;
  return dynamic_cast<T*>(controls[static_cast<std::size_t>(in.control)]);
}

bool KnownButton(int b) { return b >= 0 && b <= static_cast<int>(MouseButton::Middle); }

}  // namespace

InputGate::InputGate(InputKind kind, const Form* form, const Control* control, int value, int extra,
                     std::string text) {
  if (Clock::Halted()) return;
  // Set before the observer test: an input nobody records still makes the destructor catch the
  // clock up, while a halted clock skips both.
  taken_ = true;
  // What a window aside from the game takes is none of the game's inputs.
  if (!observer || (form && form->aside())) return;
  Input in;
  in.time = Clock::Now();
  in.kind = kind;
  if (form) {
    // With no form both numbers stay -1, as DeliverInput requires of an Answer; with a form alone,
    // control stays -1, as it requires of CloseRequest and WindowKey.
    in.form = IndexOf(LayerAccess::forms(), form);
    if (control) in.control = IndexOf(LayerAccess::controls(*form), control);
  }
  in.value = value;
  in.extra = extra;
  in.text = std::move(text);
  // The observer may be replaced while it runs (a recording that ends); it runs from a copy.
  const auto see = observer;
  see(in);
}

InputGate::~InputGate() {
  if (taken_) Clock::CatchUp();
}

void SetInputObserver(std::function<void(const Input&)> o) { observer = std::move(o); }

const Control* InputControl(const Input& in) { return ControlAt<Control>(in); }

std::string Unreachable(const Input& in) {
  if (in.kind == InputKind::Answer) return {};
  // Lifts the message box and modal checks only; a hidden window is still reported.
  const bool evenBehind = in.kind == InputKind::CloseRequest && in.value == 1;
  if (BoxOpen() && !evenBehind) return TU("開いているメッセージボックスの後ろの窓に宛てられています");
  const Form* f = FormAt(in.form);
  if (!f) return {};
  const Form* modal = ActiveModalForm();
  if (modal && modal != f && !evenBehind)
    return Fill(TU("窓 %1 に宛てられていますが、その前に窓 %2 がモーダルで開いています"),
                {std::to_string(in.form), std::to_string(IndexOf(LayerAccess::forms(), modal))});
  if (!f->visible()) return Fill(TU("隠れている窓 %1 に宛てられています"), {std::to_string(in.form)});
  if (const Control* c = InputControl(in); c && !c->visible())
    return Fill(TU("隠れている部品 %1 に宛てられています"), {std::to_string(in.control)});
  return {};
}

bool DeliverInput(const Input& in) {
  switch (in.kind) {
    case InputKind::Click:
      if (auto* b = ControlAt<Button>(in)) {
        b->click();
        return true;
      }
      return false;
    case InputKind::LabelPress:
      if (auto* l = ControlAt<Label>(in); l && KnownButton(in.value)) {
        LayerAccess::pressed(*l, static_cast<MouseButton>(in.value));
        return true;
      }
      return false;
    case InputKind::ListPress:
      // With 3 rows, -1 to 2 pass and 3 is refused.
      if (auto* l = ControlAt<ListBox>(in);
          l && KnownButton(in.extra) && in.value >= -1 && in.value < l->count()) {
        LayerAccess::pressedAt(*l, in.value, static_cast<MouseButton>(in.extra));
        return true;
      }
      return false;
    case InputKind::ListSelect:
      if (auto* l = ControlAt<ListBox>(in); l && in.value >= -1 && in.value < l->count()) {
        // The record holds the row as it was after the move, so the selection is put there before
        // keySelected runs.
        l->setItemIndex(in.value);
        LayerAccess::keySelected(*l);
        return true;
      }
      return false;
    case InputKind::EditKey:
      if (auto* e = ControlAt<Edit>(in); e && in.value > 0 && in.value <= 0xFFFF) {
        // The handler's part only: what the key did to the text comes as the text input after it.
        auto key = static_cast<std::uint16_t>(in.value);
        // The key goes by reference; a change made to it ends with this local.
        LayerAccess::keyPressed(*e, key);
        return true;
      }
      return false;
    case InputKind::EditText:
      if (auto* e = ControlAt<Edit>(in)) {
        LayerAccess::typed(*e, in.text);
        return true;
      }
      return false;
    case InputKind::CloseRequest:
      if (Form* f = FormAt(in.form); f && in.control == -1) {
        LayerAccess::closeRequested(*f, in.value == 1);
        return true;
      }
      return false;
    // The form test comes first, so a misaddressed answer leaves the open box alone.
    case InputKind::Answer: return in.form == -1 && AnswerMessageBox();
    case InputKind::WindowKey:
      // Without hasKey, a key this window does not have would count as delivered.
      if (Form* f = FormAt(in.form); f && in.control == -1 && in.value > 0 && in.value <= 0xFFFF &&
                                     f->hasKey(static_cast<std::uint16_t>(in.value))) {
        LayerAccess::keyPressed(*f, static_cast<std::uint16_t>(in.value));
        return true;
      }
      return false;
  }
  return false;
}

}  // namespace ui
