// The missile test window: its layout and creation set-up.
#include "platform/sjis.h"
#include "screens/raising/sheets.h"
#include "screens/test/form5.h"

TForm5* Form5 = nullptr;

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
  for (auto [label, caption] : {std::pair<ui::Label*, const std::string*>{&Label2, &SJ("アドレナリン")},
                                {&Label4, &SJ("同情心")}}) {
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

  FormCreate();
}

void TForm5::FormCreate() {
  LoadUnderlay(rako_cg, "iede.BMP");
  // The first cell, enlarged into the picture's top-left.
  rako_cg.canvas().copyRect({0, 0, 256, 256}, haikei.picture().canvas(), {0, 0, 128, 128});
  go_b.setCaption(SJ("発射ボタン"));
}
