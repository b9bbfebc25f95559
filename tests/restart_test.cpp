// The program's start again in the same process (the autoplay after an ending, a replay of such a
// run) keeps its windows: each returns to what its making left, so the next run cannot tell them
// from windows made anew.
#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/gauge.h"
#include "platform/image.h"
#include "platform/internal/access.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

// Everything of a window that a run can change, one line each, named: its place, caption and
// state, each component's place, visibility, texts, value, entries, selection and focus, and the
// window's pixels as it paints now.
std::vector<std::string> WindowState(const ui::Form& form, const std::string& name) {
  std::vector<std::string> lines;
  const auto add = [&](const std::string& what, const std::string& value) {
    lines.push_back(name + " " + what + ": " + value);
  };
  // Where its client area lies: a window once framed tells its frame's place, which a window made
  // anew does not know yet.
  const QRect client = ui::LayerAccess::widget(form)->geometry();
  add("place", std::to_string(client.x()) + "," + std::to_string(client.y()) + " " +
                   std::to_string(client.width()) + "x" + std::to_string(client.height()));
  add("caption", ui::Utf8FromSjis(form.caption()));
  add("shown", std::to_string(form.visible()) + " modal " + std::to_string(form.modal()) + " closed " +
                   std::to_string(form.closed()));
  int index = 0;
  for (const ui::Control* c : ui::LayerAccess::controls(form)) {
    const std::string at = "component " + std::to_string(index++);
    add(at, std::to_string(c->left()) + "," + std::to_string(c->top()) + " " + std::to_string(c->width()) +
                "x" + std::to_string(c->height()) + " visible " + std::to_string(c->visible()) + " hint " +
                ui::Utf8FromSjis(c->hint()));
    if (const auto* l = dynamic_cast<const ui::Label*>(c))
      add(at + " label", ui::Utf8FromSjis(l->caption()) + " colour " + std::to_string(l->font().color));
    if (const auto* b = dynamic_cast<const ui::Button*>(c))
      add(at + " button", ui::Utf8FromSjis(b->caption()) + " focused " + std::to_string(b->focused()));
    if (const auto* e = dynamic_cast<const ui::Edit*>(c))
      add(at + " edit", ui::Utf8FromSjis(e->text()) + " focused " + std::to_string(e->focused()));
    if (const auto* g = dynamic_cast<const ui::Gauge*>(c)) add(at + " gauge", std::to_string(g->progress()));
    if (const auto* list = dynamic_cast<const ui::ListBox*>(c)) {
      std::string entries;
      for (int i = 0; i < list->count(); ++i) entries += ui::Utf8FromSjis(list->item(i)) + ";";
      add(at + " list", entries + " selected " + std::to_string(list->itemIndex()) + " focused " +
                            std::to_string(list->focused()));
    }
  }
  const std::string png = MakeTempDir() + "window.png";
  form.grabImage(png);
  add("pixels", std::to_string(std::hash<std::string>{}(ReadFile(png))));
  return lines;
}

// Every window, the timers of the raising screen and the missile test (whether each runs, its
// interval, and the game time to the next tick), and the generator as the making left it.
std::vector<std::string> ProgramState() {
  std::vector<std::string> lines;
  const struct {
    const ui::Form* form;
    const char* name;
  } windows[] = {{Form1, "raising"}, {Form2, "title"}, {Form3, "picture"}, {Form5, "missiletest"}};
  for (const auto& w : windows)
    for (std::string& line : WindowState(*w.form, w.name)) lines.push_back(std::move(line));
  int number = 1;
  for (const ui::Timer* t : {&Form1->Timer1, &Form1->Timer2, &Form1->Timer3, &Form1->Timer4, &Form1->Timer5,
                             &Form1->Timer6, &Form5->Timer1})
    lines.push_back("timer " + std::to_string(number++) + ": " + std::to_string(t->enabled()) + " every " +
                    std::to_string(t->interval()));
  lines.push_back("next tick in " + std::to_string(ui::Clock::NextDue() - ui::Clock::Now()));
  lines.push_back("missile test step " + std::to_string(Form5->testStep));
  lines.push_back("draw " + std::to_string(ui::Random(1000000)));
  return lines;
}

class RestartTest : public GameTest {};

// A run that changed every window (a game played for hours: visitors, items, the picture window,
// the missile test, the runaway's research caption, the name box, the focus, the timers' pace and
// the raising screen's closing) leaves nothing behind it: the windows started again are the windows
// made anew, line for line and pixel for pixel.
TEST_F(RestartTest, WindowsStartedAgainAreTheWindowsMadeAnew) {
  CreateWindows();
  const std::vector<std::string> made = ProgramState();

  ui::SetModalDriver([](ui::Form& f) {
    if (&f == Form5) {
      f.close();
      return;
    }
    Form2->Edit1.setText(SJ("ななな"));
    Form2->Edit1.setFocus();
    Form2->start_b.click();
  });
  Form1->sendActivation();
  for (int number : {1, 2, 3}) {
    rako.owned[static_cast<std::size_t>(number)] = 1;
    Form1->item_l.add(itemTable[static_cast<std::size_t>(number)].name);
  }
  Form1->item_l.press(1);
  Form1->Timer4.setInterval(TForm1::kRunawayDisplayMs);
  Form1->seimitu_b.setCaption(SJ("停止"));
  // As the autoplay does at each start: its checks go onto the status refresh.
  Form1->Timer2.OnTimer = [refresh = Form1->Timer2.OnTimer] { refresh(); };
  Form3->pic_name_l.setCaption(SJ("絵"));
  Form3->show();
  Form5->testStep = 7;
  Form5->h1.setProgress(3);
  Form1->kaiwa.hide();
  Form1->setCaption(SJ("ななな"));
  Advance(3 * 60 * 60 * 1000);
  ASSERT_NE(ProgramState(), made);
  Form1->close();

  RestartWindows();
  const std::vector<std::string> again = ProgramState();
  ASSERT_EQ(again.size(), made.size());
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(again[i], made[i]);
}

}  // namespace
