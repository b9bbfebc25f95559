// The raising screen's layout, its creation set-up, sound cues, closing and destruction, and the
// debug buttons that lie outside the client area.
#include "game/datafiles.h"
#include "game/rules/periodic_rules.h"
#include "game/savefile.h"
#include "game/state.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/random.h"
#include "screens/raising/announcements.h"
#include "screens/raising/form1.h"
#include "screens/sheets.h"
#include "screens/title/form2.h"

TForm1* Form1 = nullptr;
ui::Bitmap* clockBitmap = nullptr;

namespace {

// A label with a fixed size, its caption and its font.
void Fixed(ui::Label& l, const std::string& caption, const ui::Font& f) {
  l.setFixedSize(true);
  l.setFont(f);
  l.setCaption(caption);
}

// The gauges' labels in a language whose words need it: each spans its column up to the gauges
// and stands against them, as the Japanese words, placed by hand, do; the derived values' row is
// spaced anew for its words. Sizes, fonts and the other components stay as they are.
// Those labels end two pixels before the gauges: the left ones at 66 ("Astrology" needs 64), the
// middle ones where the Japanese ones do.
constexpr int kLeftLabelsRight = 66;
constexpr int kMiddleLabelsLeft = 172;
constexpr int kMiddleLabelsRight = 257;

void AgainstGauge(ui::Label& l, int left, int right) {
  l.setFixedSize(true);
  l.setBounds(left, l.top(), right - left, l.height());
  l.setAlignment(ui::Align::Right);
}

ui::Font Figures(ui::Font f) {
  f.figures = true;
  return f;
}

void Gauge(ui::Gauge& g, ui::Color bar, ui::Label& name) {
  g.setForeColor(bar);
  g.setBackColor(ui::clBlack);
  // The design-time position; the first status refresh replaces it.
  g.setProgress(50);
  // A screen reader names the gauge by the label beside it; both are part of the status display.
  g.setNamedBy(name);
  g.setInStatusDisplay(true);
  name.setInStatusDisplay(true);
}

}  // namespace

TForm1::TForm1() {
  LayOut();
  keepStart();
  for (ui::Timer* t : Timers()) t->keepStart();
  FormCreate();
}

std::array<ui::Timer*, 6> TForm1::Timers() { return {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6}; }

void TForm1::restart() {
  ui::Form::restart();
  for (ui::Timer* t : Timers()) t->restart();
  // A listener is told as by a window made anew.
  ListenAfresh();
  toldSecondsLeft_ = 0;
  captionBeforePause_.clear();
  refreshedFromKnown_ = false;
  FormCreate();
}

TForm1::~TForm1() {
  if (clockBitmap == clock_.get()) clockBitmap = nullptr;
}

void TForm1::LayOutLabels(const ui::LayoutAdjustments& layout) {
  if (layout.gaugeWordsAgainstGauges) {
    for (ui::Label* l : {&Label1, &Label4, &Label5, &Label6, &Label10, &Label12, &Label14})
      AgainstGauge(*l, 0, kLeftLabelsRight);
    for (ui::Label* l : {&Label2, &Label7, &Label8, &Label9, &Label11, &Label16})
      AgainstGauge(*l, kMiddleLabelsLeft, kMiddleLabelsRight);
  }
  // Each derived value's word, then its number against the next word; the row ends before "exp.".
  ui::Label* const row[] = {&Label13, &tuyosa, &Label15, &seimitu, &Label17, &helth, &Label19, &mind};
  for (std::size_t i = 0; i < std::size(row); ++i) {
    const auto [left, width] = layout.derivedValues[i];
    if (width > 0) row[i]->setBounds(left, row[i]->top(), width, row[i]->height());
  }
  // Words longer than a kanji or two: the training buttons (nuclear work and research side by side,
  // repair below them across both, all above where the runaway's clock shows) and the debug
  // buttons of frustration, still right of the client area.
  ui::Control* const buttons[] = {&Button1, &seimitu_b, &Button3, &Button8, &Button9};
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    const auto [left, top, width, height] = layout.buttons[i];
    if (width > 0) buttons[i]->setBounds(left, top, width, height);
  }
}

void TForm1::LayOut() {
  setPosition(194, 134);
  setClientSize(504, 430);
  setBorder(ui::BorderKind::Single);
  setCaption("Form1");
  ui::Font formFont;
  formFont.name = "ＭＳ Ｐゴシック";
  formFont.height = 12;
  formFont.color = ui::clGreen;
  setFont(formFont);

  boy_cg.setStretch(true);
  Shape2.setBrushClear(true);
  Shape1.setBrushClear(true);

  Label3.setFont(ui::GothicFont(21, true, ui::clBlue));
  Label3.setCaption("exp.");
  Fixed(kaiwa, TX("会話"), ui::GothicFont(17, true, ui::clWindowText));
  kaiwa.setWordWrap(true);
  Fixed(itemabout, TX("アイテムアバウト"), ui::GothicFont(15, true, ui::clFuchsia));
  itemabout.setWordWrap(true);
  itemabout.setColor(ui::clBtnFace);
  Fixed(feel_l, TX("状況"), ui::GothicFont(15, false, ui::clGreen, true));
  feel_l.setWordWrap(true);
  Fixed(sankaku, ui::Untranslated("▼"), ui::GothicFont(21, false, ui::clWindowText));
  sankaku.setTransparent(true);
  sankaku.hide();
  Fixed(item_use_mark, TX("使う"), ui::GothicFont(21, true, ui::clWindowText));
  item_use_mark.setTransparent(true);
  item_use_mark.hide();
  // A screen reader hears the visitor's words, an item's description and result, and her
  // condition word as they change; her portrait is named by that word, the visitor's by the name.
  kaiwa.setLive(true);
  itemabout.setLive(true);
  feel_l.setLive(true);
  rako_cg.setNamedBy(feel_l);
  // The keyboard's ways to the two marks the mouse presses: a key for ▼, Enter in the item list
  // for "使う" (the Tab order stays as it is).
  sankaku.setPressKey(ui::kKeyV);
  item_l.setEnterPresses(item_use_mark);

  const ui::Font small = ui::GothicFont(13, true, ui::clWindowText);
  Fixed(Label1, TX(StatWord(&trako::hp)), small);
  Fixed(Label2, TX(StatWord(&trako::nakayosi)), small);
  Fixed(Label4, TX(StatWord(&trako::crazy)), small);
  Fixed(Label5, TX(StatWord(&trako::uran)), small);
  Fixed(Label6, TX(StatWord(&trako::cool)), small);
  Fixed(Label7, TX(StatWord(&trako::heart)), small);
  Fixed(Label8, TX(StatWord(&trako::ikuji)), small);
  Fixed(Label9, TX(StatWord(&trako::picsy)), small);
  Fixed(Label10, TX(StatWord(&trako::star)), small);
  Fixed(Label11, TX(StatWord(&trako::friend_)), small);
  Fixed(Label12, TX(StatWord(&trako::justice)), small);

  const ui::Color cold = ui::Rgb(0, 128, 255);
  const ui::Color warm = ui::Rgb(255, 128, 0);
  Gauge(justice_l, cold, Label12);
  Gauge(crazy_l, cold, Label4);
  Gauge(uran_l, cold, Label5);
  Gauge(picsy_l, warm, Label9);
  Gauge(cool_l, cold, Label6);
  Gauge(ikuji_l, warm, Label8);
  Gauge(heart_l, warm, Label7);
  Gauge(star_l, cold, Label10);
  Gauge(friend_l, warm, Label11);
  Gauge(nakayosi_l, warm, Label2);
  Gauge(hp_l, ui::clRed, Label1);

  const ui::Font number = ui::GothicFont(15, true, ui::clWindowText);
  const ui::Font figures = Figures(number);
  Fixed(Label13, TX("強さ"), number);
  Fixed(tuyosa, "0000", figures);
  tuyosa.setAlignment(ui::Align::Right);
  Fixed(Label15, TX("精密性"), number);
  Fixed(Label17, TX("健康"), number);
  Fixed(seimitu, "0000", figures);
  seimitu.setAlignment(ui::Align::Right);
  Fixed(helth, "0000", figures);
  helth.setAlignment(ui::Align::Right);
  Fixed(Label19, TX("心"), number);
  Fixed(mind, "0000", figures);
  mind.setAlignment(ui::Align::Right);
  Fixed(exp_l, "00000", Figures(ui::GothicFont(21, true, ui::clBlue)));
  exp_l.setAlignment(ui::Align::Right);
  Fixed(Label14, TX(StatWord(&trako::aku)), small);
  Label16.setFont(small);
  Label16.setCaption(TX(StatWord(&trako::zasetu)));
  Gauge(aku_l, cold, Label14);
  Gauge(zasetu_l, warm, Label16);

  // The numbers with their words, part of the status display with the gauges: a screen reader reads
  // them when asked, each number named by its word.
  for (ui::Label* l :
       {&Label13, &tuyosa, &Label15, &seimitu, &Label17, &helth, &Label19, &mind, &Label3, &exp_l})
    l->setInStatusDisplay(true);
  tuyosa.setNamedBy(Label13);
  seimitu.setNamedBy(Label15);
  helth.setNamedBy(Label17);
  mind.setNamedBy(Label19);
  exp_l.setNamedBy(Label3);

  LayOutLabels(ui::CurrentLanguage().row().layout);

  Fixed(char_name, TX("名前"), ui::GothicFont(16, true, ui::clTeal));
  char_name.setWordWrap(true);
  Fixed(char_about, TX("経歴"), small);
  char_about.setWordWrap(true);
  boy_cg.setNamedBy(char_name);

  // The two hidden sheets hold the frames that the other images copy from.
  LoadSheet(haikei, kSceneSheetFile);
  haikei.hide();
  LoadSheet(rako_haikei, kMissileSheetFile);
  rako_haikei.hide();
  time_cg.hide();

  Label18.setFont(ui::GothicFont(21, true, ui::clBlue));
  Label18.setCaption("lv.");
  Fixed(lv_l, "00", Figures(ui::GothicFont(21, true, ui::clBlue)));
  lv_l.setAlignment(ui::Align::Right);
  Label18.setInStatusDisplay(true);
  lv_l.setInStatusDisplay(true);
  lv_l.setNamedBy(Label18);

  item_l.setFont(ui::GothicFont(12, true, ui::clWindowText));
  item_l.setRowHeight(12);
  item_l.setTabOrder(0);
  // No label on the screen names the list; a screen reader calls it this.
  item_l.setReaderName(TX("アイテム"));

  const ui::Font training = ui::GothicFont(12, true, ui::clGreen);
  struct Training {
    ui::Button& button;
    const std::string& caption;
    const std::string& hint;
    int tab;
    std::uint16_t key;
  };
  for (const Training& t :
       {Training{Button1, TX("核"), TX("破壊力を強くします"), 1, ui::kKey1},
        Training{seimitu_b, ResearchCaption(), TX("精密度をあげたり、暴走を防ぎます"), 2, ui::kKey2},
        Training{Button3, TX("修理"), TX("完成度を高くしたり、病気を治します"), 3, ui::kKey3}}) {
    t.button.setFont(training);
    t.button.setCaption(t.caption);
    t.button.setHint(t.hint);
    t.button.setTabOrder(t.tab);
    // A key for each, wherever the focus is: in a runaway, 2 stops her without a search for the
    // button.
    t.button.setPressKey(t.key);
  }
  // The keys for a reader, and the pause.
  setKey(ui::kKeyS, [this] { SayState(); });
  setKey(ui::kKeyR, [this] { SayAgain(); });
  setKey(ui::kKeyP, [this] { PauseOrGoOn(); });

  // Kept: the debug buttons lie right of the client area, never seen, but Tab still reaches them.
  struct Debug {
    ui::Button& button;
    const std::string& caption;
    int tab;
    void (TForm1::*handler)();
  };
  for (const Debug& d : {Debug{Button2, "exp_up", 4, &TForm1::Button2Click},
                         Debug{Button4, "exp_down", 5, &TForm1::Button4Click},
                         Debug{Button5, "hp_up", 6, &TForm1::Button5Click},
                         Debug{Button6, TX("悪アップ"), 7, &TForm1::Button6Click},
                         Debug{Button7, TX("悪ダウン"), 8, &TForm1::Button7Click},
                         Debug{Button8, TX("挫折アップ"), 9, &TForm1::Button8Click},
                         Debug{Button9, TX("挫折ダウン"), 10, &TForm1::Button9Click}}) {
    d.button.setFont(formFont);
    d.button.setCaption(d.caption);
    d.button.setTabOrder(d.tab);
    // Departs: seven tab stops said nothing to a reader; each says what it is as the focus passes.
    d.button.setReaderName(said::DebugButton(d.caption));
    d.button.OnClick = [this, h = d.handler] {
      if (!WaitsForThePause()) (this->*h)();
    };
  }
  Button10.setFont(ui::GothicFont(13, true, ui::clGreen));
  Button10.setCaption(TX("終了"));
  Button10.setTabOrder(11);
  Button10.OnClick = [this] { Button10Click(); };

  // The mixer is active from creation with channels 0, 1 and 2 open.
  WaveMix1.OpenChannels(7);

  finishLayout();

  OnActivate = [this] { FormActivate(); };
  OnClose = [this] { FormClose(); };
  OnCloseRequest = [this] { FormCloseRequest(); };
  OnDestroy = [this] { FormDestroy(); };
  Timer2.OnTimer = [this] { Timer2Timer(); };
  // Visitors.
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer6.OnTimer = [this] { Timer6Timer(); };
  sankaku.OnMouseDown = [this](ui::MouseButton) { sankakuMouseDown(); };
  // Item list, item use, feelings.
  item_l.OnMouseDown = [this](ui::MouseButton b) { item_lMouseDown(b); };
  item_use_mark.OnMouseDown = [this](ui::MouseButton b) { item_use_markMouseDown(b); };
  item_l.OnKeySelect = [this] { FollowItemSelection(); };
  // Condition, periodic changes, countdown, ending, training.
  Timer3.OnTimer = [this] { Timer3Timer(); };
  Timer4.OnTimer = [this] { Timer4Timer(); };
  Timer5.OnTimer = [this] { Timer5Timer(); };
  Button1.OnClick = [this] { Button1Click(); };
  seimitu_b.OnClick = [this] { seimitu_bClick(); };
  Button3.OnClick = [this] { Button3Click(); };
}

void TForm1::FormCreate() {
  titlePending = 1;

  // A wave that cannot be opened ends this step silently; later cues open their files anew.
  try {
    waveSlot0 = WaveMix1.OpenWave(ui::ProgramPath(CueFileName(Cue::Gift)));
    waveSlot1 = WaveMix1.OpenWave(ui::ProgramPath(CueFileName(Cue::NuclearWork)));
    waveSlot2 = WaveMix1.OpenWave(ui::ProgramPath(CueFileName(Cue::Research)));
  } catch (const std::exception&) {
  }

  ui::Randomize();

  // papa.BMP and iede.BMP only give the two images a picture for the sheet cells to be drawn
  // over; nothing of them stays visible. So they are not required: a missing one leaves the image
  // a blank picture of its own size. One that exists but cannot be read is reported, and the
  // set-up still goes on, so that the countdown bitmap is always made.
  LoadUnderlay(boy_cg, "papa.BMP");
  boy_cg.canvas().copyRect({0, 0, boy_cg.width(), boy_cg.height()}, haikei.picture().canvas(),
                           {0, 0, boy_cg.width(), boy_cg.height()});
  LoadUnderlay(rako_cg, "iede.BMP");
  rako_cg.canvas().copyRect({0, 0, rako_cg.width(), rako_cg.height()}, rako_haikei.picture().canvas(),
                            {0, 0, 128, 128});

  clock_ = std::make_unique<ui::Bitmap>(100, 50);
  clockBitmap = clock_.get();
  rules::ResetCountdown(countdownHours, countdownMinutes, countdownSeconds);
  ui::Font clock;
  clock.name = "Modern";
  clock.points = 16;
  clock.bold = true;
  clock.color = ui::clRed;
  clockBitmap->canvas().font = clock;
  clockBitmap->canvas().brushColor = ui::clBtnFace;

  time_cg.canvas().brushColor = ui::clBtnFace;
}

void TForm1::FormActivate() {
  // The first activation shows the title screen; later ones (back from another window or
  // program) find titlePending 0.
  if (titlePending != 0) {
    Form2->showModal();
    titlePending = 0;
  }
}

void TForm1::FormClose() {
  if (quitFromTitle == 1) return;
  SaveData();
  announce(said::GameStored());
  clockBitmap = nullptr;
  clock_.reset();
}

void TForm1::FormCloseRequest() {
  // Until the title screen has been answered there is no game to store, and the stored one must
  // stay as it is: an end then (a signal at start-up) is the title's quit.
  if (titlePending != 0) quitFromTitle = 1;
  close();
}

void TForm1::FormDestroy() {
  try {
    WaveMix1.FreeWave(waveSlot2);
    WaveMix1.FreeWave(waveSlot1);
    WaveMix1.FreeWave(waveSlot0);
  } catch (const std::exception&) {
  }
}

void TForm1::PlayCue(Cue cue) {
  // A cue never fails visibly: a missing or broken file, or no mixer at all, is silence.
  try {
    waveSlot2 = WaveMix1.OpenWave(ui::ProgramPath(CueFileName(cue)));
    WaveMix1.Play(1, waveSlot2, 0, 0, nullptr);
  } catch (const std::exception&) {
  }
}

void TForm1::LoadData(bool withSave) {
  ::LoadData(withSave);
  ListenAfresh();
}

void TForm1::SaveData() { ::SaveData(); }

void TForm1::StopTimers() {
  for (ui::Timer* t : Timers()) t->setEnabled(false);
}

void TForm1::Button10Click() { close(); }

void TForm1::Button2Click() { rako.exp += 30; }
void TForm1::Button4Click() { rako.exp -= 30; }
void TForm1::Button5Click() { rako.hp += 30; }
void TForm1::Button6Click() { rako.aku += 30; }
void TForm1::Button7Click() { rako.aku -= 30; }
void TForm1::Button8Click() { rako.zasetu += 30; }
void TForm1::Button9Click() { rako.zasetu -= 30; }
