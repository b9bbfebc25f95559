// The missile test window: its layout and set-up, the opening, the drifting gauges and the fire
// button that steps through the firing, the hit or miss, the visitor's verdict and the reward.
#include <algorithm>
#include <cstdint>
#include <string>

#include "game/state.h"
#include "platform/pause.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "screens/raising/form1.h"
#include "screens/sheets.h"
#include "screens/test/form5.h"

TForm5* Form5 = nullptr;

namespace {

// The steps of the fire button.
enum : std::uint8_t {
  stepFire = 0,
  stepMissed = 2,
  stepDestroyed = 5,
  stepStands = 6,
  stepReward = 7,
  stepLeaves = 8,
  stepClose = 99,
};

constexpr int kCell = 128;        // a cell of the test sheet
constexpr int kFlightFrames = 9;  // cells 1 to 9: launch, flight, impact, explosion
constexpr int kFrameMs = 100;

// Accuracy is a percentage, shown as at most 100; the hit roll draws from 1000 div accuracy and
// hits on 10 or less.
constexpr int kMostAccuracy = 100;
// A level-0 missile (negative experience) counts as level 1 in the accuracy, so nothing divides by
// zero.
constexpr int kLeastLevel = 1;
// Below 1 the roll's range would be undefined: such a missile only just hits, 11 times in 1000.
constexpr int kLeastAccuracy = 1;
constexpr int kRollScale = 1000;
constexpr int kHighestHit = 10;

const tchar& Visitor() { return charTable[visitorNo]; }

// A failed test, at its verdict: cowardice and frustration rise; the next press closes.
std::uint8_t Failed() {
  testPassed = 0;
  rako.ikuji += 1;
  rako.zasetu += 1;
  return stepClose;
}

}  // namespace

TForm5::TForm5() {
  setPosition(336, 133);
  setClientSize(383, 394);
  setBorder(ui::BorderKind::Sizeable);
  setCaption(SJ("ミサイル実験"));

  Shape2.setBrushClear(true);
  boy_cg.setStretch(true);
  rako_cg.setStretch(true);
  kaiwa.setFixedSize(true);
  kaiwa.setWordWrap(true);
  kaiwa.setFont(ui::GothicFont(17, true));
  kaiwa.setCaption(SJ("会話"));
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
  } row[] = {{Label1, SJ("強さ"), false},
             {tuyosa, "00000", true},
             {Label3, SJ("命中率"), false},
             {meityu, "00000", true},
             {Label5, SJ("％"), true}};
  for (const auto& r : row) {
    r.label.setFixedSize(true);
    r.label.setFont(ui::GothicFont(24, true));
    if (r.right) r.label.setAlignment(ui::Align::Right);
    r.label.setCaption(r.caption);
  }
  // One character a line beside each gauge.
  ui::Font tiny;
  tiny.height = 11;
  for (auto [label, caption] :
       {std::pair<ui::Label*, const std::string*>{&Label2, &SJ("アドレナリン")}, {&Label4, &SJ("同情心")}}) {
    label->setWordWrap(true);
    label->setFont(tiny);
    label->setCaption(*caption);
  }
  kekka.setCaption("kekka");

  ui::Font button;
  button.height = 16;
  button.bold = true;
  go_b.setFont(button);
  go_b.setCaption(SJ("発射ボタン"));
  go_b.setTabOrder(0);
  finishLayout();

  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
  go_b.OnClick = [this] { go_bClick(); };
  Timer1.OnTimer = [this] { Timer1Timer(); };

  FormCreate();
}

void TForm5::FormCreate() {
  LoadUnderlay(rako_cg, "iede.BMP");
  // The first cell, enlarged into the picture's top-left.
  rako_cg.canvas().copyRect({0, 0, 256, 256}, haikei.picture().canvas(), {0, 0, 128, 128});
  go_b.setCaption(SJ("発射ボタン"));
}

void TForm5::FormShow() {
  const Int32 precision = LabelNumber(Form1->seimitu);
  tuyosa.setCaption(Form1->tuyosa.caption());
  const Int32 level = std::max<std::int32_t>(rako.level, kLeastLevel);
  const Int32 accuracy = precision * 100 / (level * 70);
  meityu.setCaption(accuracy > kMostAccuracy ? std::to_string(kMostAccuracy) : std::to_string(accuracy));

  h1.setProgress(ui::Random(100));
  h2.setProgress(ui::Random(100));

  std::string line;
  switch (ui::Random(6)) {
    case 0: line = Visitor().name + SJ("が興味深そうに見ている"); break;
    case 1: line = SJ("どれくらいの力と精密性かな？"); break;
    case 2: line = rako.name + SJ("の威力を見せてください。"); break;
    case 3: line = rako.name + SJ("がただの鉄屑でないということを証明してほしい"); break;
    case 4: line = SJ("いつでもいいよ、ドキドキします"); break;
    default: line = SJ("この用意した目標を破壊できますか？"); break;
  }
  kaiwa.setCaption(Visitor().name + SJ("「") + line + SJ("」"));
}

void TForm5::FormClose() {
  // The close box before the shot is a failed test with nothing won or lost. Once the shot has
  // been fired its outcome is drawn, so the rest of the course is carried out at once, with the
  // changes and draws that the remaining presses would have made. The next test starts afresh.
  if (testStep == stepFire) testPassed = 0;
  while (testStep != stepFire && testStep != stepClose) TakeStep();
  testStep = stepFire;
}

void TForm5::Timer1Timer() {
  // Two decorative gauges wander by one; the gauge keeps itself within 0 to 100.
  for (ui::Gauge* g : {&h1, &h2}) g->setProgress(g->progress() + (ui::Random(2) == 0 ? -1 : 1));
}

void TForm5::go_bClick() {
  // The closing puts testStep back to 0 (FormClose).
  if (testStep == stepClose)
    close();
  else
    TakeStep();
}

void TForm5::TakeStep() {
  const tchar& visitor = Visitor();
  switch (testStep) {
    case stepFire: {
      for (int c = 1; c <= kFlightFrames; ++c) {
        // The pause holds the GUI thread, so the frame drawn before is shown by hand.
        repaint();
        rako_cg.canvas().copyRect({0, 0, kCell, kCell}, haikei.picture().canvas(),
                                  {kCell * c, 0, kCell * c + kCell, kCell});
        ui::Pause(kFrameMs);
      }
      go_b.setCaption(SJ("▼"));

      const int accuracy = std::max(LabelNumber(meityu), kLeastAccuracy);
      const int roll = ui::Random(kRollScale / accuracy);
      kekka.setCaption(std::to_string(roll));
      if (roll > kHighestHit) {
        kaiwa.setCaption(rako.name + SJ("は命中しなかった！"));
        testStep = stepMissed;
        break;
      }
      const Int32 damage = LabelNumber(tuyosa) + Int32(ui::Random(10));
      kaiwa.setCaption(visitor.name + SJ("の用意した目標に") + std::to_string(damage) +
                       SJ("のダメージを与えた！"));
      const Int32 target = 5 * Int32(ui::Random(5)) + rako.exp + 30 * Int32(rako.level);
      testStep = damage > target ? stepDestroyed : stepStands;
      break;
    }
    case stepMissed: {
      static const std::string* const verdicts[] = {&SJ("「精密性に欠けています････」"),
                                                    &SJ("「話にならない」"),
                                                    &SJ("「弱いですね」"),
                                                    &SJ("「修行が足りないかもしれませんね」"),
                                                    &SJ("「････」"),
                                                    &SJ("「当たらなければ意味がありません」")};
      kaiwa.setCaption(visitor.name + *verdicts[ui::Random(6)]);
      testStep = Failed();
      break;
    }
    case stepDestroyed:
      kaiwa.setCaption(rako.name + SJ("は") + visitor.name + SJ("に認められた"));
      testStep = stepReward;
      break;
    case stepStands:
      kaiwa.setCaption(SJ("目標は破壊できなかった"));
      testStep = stepLeaves;
      break;
    case stepReward: {
      const int k = 3 + ui::Random(2);
      rako.exp += k;
      kaiwa.setCaption(SJ("経験値") + std::to_string(k) + SJ("を取得した！"));
      testPassed = 1;
      testStep = stepClose;
      break;
    }
    case stepLeaves:
      kaiwa.setCaption(visitor.name + SJ("は去って行った"));
      testStep = Failed();
      break;
    default: break;
  }
}
