// Visitors: the chance of a visit, the approach up the hill, the visitor's arrival with one of
// five lines, and the ▼ press that hands over the gift of that line (after line 5 only once the
// missile test has been passed) and then sends the visitor away (the choice of the visitor's row
// is game/rules/visitors_rules.h).
#include <cstdint>
#include <string>

#include "game/rules/visitors_rules.h"
#include "game/state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/random.h"
#include "screens/missiletest/form5.h"
#include "screens/raising/announcements.h"
#include "screens/raising/form1.h"

namespace {

constexpr int kApproachFrames = 5;           // scene cells 1 to 5; the next tick is the arrival
constexpr std::uint8_t kTestTopic = 5;       // the line that puts her through the missile test
constexpr std::uint8_t kTopicHandled = 255;  // the gift of the line has been dealt with
constexpr int kTestCell = 128;               // a cell of the test window's sheet

}  // namespace

void TForm1::Timer1Timer() {
  // Kept: drawn on every tick; during a visit it changes nothing.
  if (ui::Random(3) == 1) visitActive = 1;
}

void TForm1::Timer6Timer() {
  if (visitActive == 0) return;
  if (arrivalFrame > kApproachFrames) return;
  ++arrivalFrame;
  const int f = arrivalFrame;
  const int w = boy_cg.width();
  const int h = boy_cg.height();
  if (f <= kApproachFrames) {
    boy_cg.canvas().copyRect({0, 0, w, h}, haikei.picture().canvas(), {f * w, 0, (f + 1) * w, h});
    return;
  }

  visitorNo = rules::VisitorRow(rako.level);
  const tchar& visitor = charTable[visitorNo];

  // A picture that cannot be loaded is reported; the visitor still arrives, standing in the last
  // approach frame, so the visit can be answered and the next visitor may come.
  ui::Guard([&] { boy_cg.loadPicture(visitor.cg); });

  visitTopic = static_cast<std::uint8_t>(1 + ui::Random(5));
  // A listener hears who the visitor is as well.
  kaiwa.setCaption(ui::Spoken(visitor.name, visitor.lines[visitTopic]),
                   said::VisitorArrives(visitor.name, visitor.about, visitor.lines[visitTopic]));
  char_name.setCaption(visitor.name);
  char_about.setCaption(visitor.about);
  sankaku.show();
}

void TForm1::EndVisit() {
  kaiwa.setCaption("");
  visitActive = 0;
  arrivalFrame = 0;
  sankaku.hide();
  const int w = boy_cg.width();
  const int h = boy_cg.height();
  boy_cg.canvas().copyRect({0, 0, w, h}, haikei.picture().canvas(), {0, 0, w, h});
  char_name.setCaption("");
  char_about.setCaption("");
}

void TForm1::sankakuMouseDown() {
  if (Form5->visible()) return;
  if (WaitsForThePause()) return;
  const tchar& visitor = charTable[visitorNo];
  // visitTopic is 1 to 5 while a visitor talks, 255 once the gift is handled (0 before any).
  if (visitTopic == kTopicHandled || visitor.gifts[visitTopic] == kNoGift) {
    EndVisit();
    return;
  }
  if (visitActive == 0) return;

  if (visitTopic == kTestTopic) {
    TForm5& test = *Form5;
    // Should the visitor's picture fail to load, the test window shows the visitor as this
    // window does, rather than whoever came to the last test; the test goes ahead.
    bool loaded = false;
    ui::Guard([&] {
      test.boy_cg.loadPicture(visitor.cg);
      loaded = true;
    });
    if (!loaded) {
      ui::Bitmap& shown = boy_cg.picture();
      test.boy_cg.picture().setSize(shown.width(), shown.height());
      test.boy_cg.canvas().copyRect({0, 0, shown.width(), shown.height()}, shown.canvas(),
                                    {0, 0, shown.width(), shown.height()});
    }
    test.rako_cg.canvas().copyRect({0, 0, kTestCell, kTestCell}, test.haikei.picture().canvas(),
                                   {0, 0, kTestCell, kTestCell});
    test.showModal();
    // A close before the verdict counts as a failed test (the test window sees to that).
    if (testPassed == 0) {
      EndVisit();
      return;
    }
  }

  const std::uint8_t gift = visitor.gifts[visitTopic];
  const std::string& name = itemTable[gift].name;
  if (rako.owned[gift] == 1) {
    kaiwa.setCaption(ui::Fill(TX("%1は既に持っているので入手しなかった"), {name}));
  } else {
    kaiwa.setCaption(ui::Fill(TX("%1を手に入れた！"), {name}));
    PlayCue(Cue::Gift);
    item_l.add(name);
  }
  rako.owned[gift] = 1;
  visitTopic = kTopicHandled;
}
