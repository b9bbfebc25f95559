#include "screens/windows.h"

#include <cstddef>
#include <iterator>

#include "platform/form.h"
#include "screens/help/formhelp.h"
#include "screens/missiletest/form5.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"
#include "screens/title/form2.h"

namespace {

// A window of the program: its name, and how it is made and forgotten (its global pointer set
// and cleared).
struct WindowRow {
  const char* name;
  std::unique_ptr<ui::Form> (*make)();
  void (*forget)();
};

template <typename T, T** global>
constexpr WindowRow Window(const char* name) {
  return {name,
          [] {
            auto form = std::make_unique<T>();
            *global = form.get();
            return std::unique_ptr<ui::Form>(std::move(form));
          },
          [] { *global = nullptr; }};
}

// The program's windows, in creation order.
const WindowRow kWindows[] = {
    Window<TForm1, &Form1>("raising"),
    Window<TForm2, &Form2>("title"),
    Window<TForm3, &Form3>("picture"),
    Window<TForm5, &Form5>("missiletest"),
    // Ours, beside the game's four: the list of the controls that F1 opens.
    Window<TFormHelp, &FormHelp>("help"),
};

}  // namespace

ProgramWindows::ProgramWindows() {
  for (const WindowRow& w : kWindows) {
    owned_.push_back(w.make());
    forms_.push_back(owned_.back().get());
  }
}

ProgramWindows::~ProgramWindows() {
  for (std::size_t i = std::size(kWindows); i-- > 0;) {
    kWindows[i].forget();
    owned_[i].reset();
  }
}

void ProgramWindows::restart() {
  for (ui::Form* f : forms_) f->restart();
}

std::vector<std::string> ProgramWindowNames() {
  std::vector<std::string> names;
  for (const WindowRow& w : kWindows) names.emplace_back(w.name);
  return names;
}
