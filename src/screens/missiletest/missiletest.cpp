// The missile test window: its layout and set-up, the opening, the drifting gauges and the fire
// button that steps through the firing, the hit or miss, the visitor's verdict and the reward (the
// rules and their draws are game/rules/missiletest_rules.h).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "game/rules/missiletest_rules.h"
#include "game/state.h"
#include "platform/language.h"
#include "platform/pause.h"
#include "platform/random.h"
#include "screens/missiletest/form5.h"
#include "screens/raising/announcements.h"
#include "screens/raising/form1.h"
#include "screens/sheets.h"

TForm5* Form5 = nullptr;

namespace {

constexpr int kCell = 128;        // a cell of the test sheet
constexpr int kFlightFrames = 9;  // cells 1 to 9: launch, flight, impact, explosion
constexpr int kFrameMs = 100;

const tchar& Visitor() { return charTable[visitorNo]; }

// The button's caption until the first firing.
const std::string& FireCaption() { return TX("発射ボタン"); }

}  // namespace

TForm5::TForm5() {
  setPosition(336, 133);
  setClientSize(383, 394);
  setBorder(ui::BorderKind::Sizeable);
  setCaption(TX("ミサイル実験"));

  Shape2.setBrushClear(true);
  boy_cg.setStretch(true);
  rako_cg.setStretch(true);
  kaiwa.setFixedSize(true);
  kaiwa.setWordWrap(true);
  kaiwa.setFont(ui::GothicFont(17, true));
  kaiwa.setCaption(TX("会話"));
  LoadSheet(haikei, kTestSheetFile);
  haikei.hide();
  Shape1.setBrushClear(true);
  h2.setForeColor(ui::clRed);
  h2.setProgress(50);
  h1.setBackColor(ui::clWhite);
  h1.setForeColor(ui::clRed);
  h1.setProgress(50);

  const struct {
    ui::Label& label;
    const std::string& caption;
    bool right;
    // The two numbers keep the digits their boxes are made for.
    bool figures;
  } row[] = {{Label1, TX("強さ"), false, false},
             {tuyosa, "00000", true, true},
             {Label3, TX("命中率"), false, false},
             {meityu, "00000", true, true},
             {Label5, TX("％"), true, false}};
  for (const auto& r : row) {
    r.label.setFixedSize(true);
    ui::Font f = ui::GothicFont(24, true);
    f.figures = r.figures;
    r.label.setFont(f);
    if (r.right) r.label.setAlignment(ui::Align::Right);
    r.label.setCaption(r.caption);
  }
  // A language whose words need it places the row anew.
  const auto& places = ui::CurrentLanguage().row().layout.testValues;
  for (std::size_t i = 0; i < std::size(row); ++i) {
    const auto [left, width] = places[i];
    if (width > 0) row[i].label.setBounds(left, row[i].label.top(), width, row[i].label.height());
  }
  // One character a line beside each gauge.
  ui::Font tiny;
  tiny.height = 11;
  for (auto [label, caption] :
       {std::pair<ui::Label*, const std::string*>{&Label2, &TX("アドレナリン")}, {&Label4, &TX("同情心")}}) {
    label->setWordWrap(true);
    label->setFont(tiny);
    label->setCaption(*caption);
  }
  kekka.setCaption("kekka");
  // A word one letter longer than its label reaches further down.
  const auto& heights = ui::CurrentLanguage().row().layout.testGaugeWordHeights;
  for (const auto& [label, height] : {std::pair{&Label2, heights[0]}, std::pair{&Label4, heights[1]}})
    if (height > 0) label->setBounds(label->left(), label->top(), label->width(), height);
  // A screen reader names each gauge by the word beside it, and hears the test's lines; the
  // strength, the accuracy and the gauges are the window's status display, read when asked.
  h2.setNamedBy(Label2);
  h1.setNamedBy(Label4);
  tuyosa.setNamedBy(Label1);
  meityu.setNamedBy(Label3);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&h1, &h2, &Label2, &Label4, &Label1, &tuyosa,
                                                            &Label3, &meityu, &Label5})
    c->setInStatusDisplay(true);
  kaiwa.setLive(true);

  ui::Font button;
  button.height = 16;
  button.bold = true;
  go_b.setFont(button);
  go_b.setCaption(FireCaption());
  go_b.setTabOrder(0);
  finishLayout();

  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
  go_b.OnClick = [this] { go_bClick(); };
  Timer1.OnTimer = [this] { Timer1Timer(); };

  keepStart();
  Timer1.keepStart();
  FormCreate();
}

void TForm5::restart() {
  ui::Form::restart();
  Timer1.restart();
  testStep = 0;
  FormCreate();
}

void TForm5::FormCreate() {
  LoadUnderlay(rako_cg, "iede.BMP");
  // The first cell, enlarged into the picture's top-left.
  rako_cg.canvas().copyRect({0, 0, 256, 256}, haikei.picture().canvas(), {0, 0, 128, 128});
  go_b.setCaption(FireCaption());
}

void TForm5::NameTheButton() {
  // A reader hears what the next press does; the caption alone says 発射ボタン or ▼.
  go_b.setReaderName(testStep == rules::stepFire    ? said::FireButton()
                     : testStep == rules::stepClose ? said::CloseButton()
                                                    : said::NextButton());
}

void TForm5::FormShow() {
  // Her picture and the visitor's, named for a reader.
  rako_cg.setReaderName(rako.name);
  boy_cg.setReaderName(Visitor().name);
  NameTheButton();
  const Int32 precision = LabelNumber(Form1->seimitu);
  tuyosa.setCaption(Form1->tuyosa.caption());
  const rules::Opening opening = rules::OpenTest(rako, Visitor(), precision);
  meityu.setCaption(std::to_string(opening.accuracy));
  h1.setProgress(opening.gauge1);
  h2.setProgress(opening.gauge2);
  kaiwa.setCaption(opening.said);
}

void TForm5::FormClose() {
  // Departs: the close box no longer leaves a half-run course to the next test.
  // The close box before the shot is a failed test with nothing won or lost. Once the shot has
  // been fired its outcome is drawn, so the rest of the course is carried out at once, with the
  // changes and draws that the remaining presses would have made. The next test starts afresh.
  if (testStep == rules::stepFire) testPassed = 0;
  while (testStep != rules::stepFire && testStep != rules::stepClose) TakeStep();
  testStep = rules::stepFire;
}

void TForm5::Timer1Timer() {
  // Two decorative gauges wander by one; the gauge keeps itself within 0 to 100.
  for (ui::Gauge* g : {&h1, &h2}) g->setProgress(g->progress() + (ui::Random(2) == 0 ? -1 : 1));
}

void TForm5::go_bClick() {
  // The closing puts testStep back to 0 (FormClose).
  if (testStep == rules::stepClose)
    close();
  else
    TakeStep();
}

void TForm5::TakeStep() {
  const tchar& visitor = Visitor();
  std::optional<rules::Press> press;
  if (testStep == rules::stepFire) {
    for (int c = 1; c <= kFlightFrames; ++c) {
      // Kept: the pause holds the GUI thread (no timer fires), so the frame drawn before is shown
      // by hand.
      repaint();
      rako_cg.canvas().copyRect({0, 0, kCell, kCell}, haikei.picture().canvas(),
                                {kCell * c, 0, kCell * c + kCell, kCell});
      ui::Pause(kFrameMs);
    }
    go_b.setCaption(ui::Untranslated("▼"));
    press = rules::Fire(rako, visitor, LabelNumber(meityu), LabelNumber(tuyosa));
    kekka.setCaption(std::to_string(*press->roll));
  } else {
    press = rules::AfterTheShot(testStep, rako, testPassed, visitor);
  }
  if (!press) return;
  kaiwa.setCaption(press->said);
  testStep = press->next;
  NameTheButton();
}
