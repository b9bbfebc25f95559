// Showing texts of any length from the data files: the item description label (313 x 49, three
// lines) given a caption of range(0) bytes and painted, as selecting the item does; an item of that
// name added to the item list and the list painted; the raising screen's caption set to a name of
// that length. The time must not grow with the length: each lays out only what it can show.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/sjis.h"

namespace {

class DescriptionForm : public ui::Form {
 public:
  DescriptionForm() {
    setClientSize(504, 430);
    about.setFixedSize(true);
    about.setWordWrap(true);
    about.setFont(ui::GothicFont(15, true, ui::clFuchsia));
  }
  ui::Label about{*this, 0, 252, 313, 49, ""};
  ui::ListBox items{*this, 364, 32, 137, 301};
};

std::string Text(std::size_t bytes, char first) {
  const std::string sentence = ui::SjisFromUtf8("ラコは女の子の形をしたミサイル、ダナエ国の空へ。 ");
  std::string t;
  while (t.size() < bytes) t += sentence;
  t.resize(bytes);
  t[0] = first;
  return t;
}

void BM_ShowDescription(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const std::string text[2] = {Text(bytes, 'A'), Text(bytes, 'B')};
  DescriptionForm form;
  QWidget* shown = ui::LayerAccess::widget(form.about);
  int i = 0;
  for (auto _ : state) {
    form.about.setCaption(text[i++ % 2]);
    benchmark::DoNotOptimize(shown->grab());
  }
  state.counters["lines"] = form.about.linesLaidOut();
}
BENCHMARK(BM_ShowDescription)
    ->Arg(100)
    ->Arg(1 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMicrosecond);

void BM_ListItem(benchmark::State& state) {
  const std::string name = Text(static_cast<std::size_t>(state.range(0)), 'A');
  DescriptionForm form;
  QWidget* shown = ui::LayerAccess::widget(form.items);
  for (auto _ : state) {
    form.items.clear();
    form.items.add(name);
    benchmark::DoNotOptimize(shown->grab());
  }
}
BENCHMARK(BM_ListItem)->Arg(100)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void BM_WindowCaption(benchmark::State& state) {
  const std::string text[2] = {Text(static_cast<std::size_t>(state.range(0)), 'A'),
                               Text(static_cast<std::size_t>(state.range(0)), 'B')};
  DescriptionForm form;
  int i = 0;
  for (auto _ : state) form.setCaption(text[i++ % 2]);
}
BENCHMARK(BM_WindowCaption)->Arg(100)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ui::PrepareToolkit();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
