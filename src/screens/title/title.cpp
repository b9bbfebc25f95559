// The title screen, shown modally over the raising screen at its first activation.
#include "game/savefile.h"
#include "game/state.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "screens/help/controls.h"
#include "screens/raising/form1.h"
#include "screens/title/form2.h"

TForm2* Form2 = nullptr;

namespace {

// Said after each of the title's tooltips: the way to the list of the controls.
const std::string& HelpNote() { return TX("（F1: 操作の一覧）"); }

// A tooltip: what the list of the controls says the component does, as a sentence.
std::string Hint(const Words& does) {
  std::string text = does.in(ui::CurrentLanguage());
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return ui::GameFromUtf8(text) + HelpNote();
}

ui::Font Pop(int height, ui::Color color) {
  ui::Font f;
  f.name = "ＦＡ ポップＢ";
  f.height = height;
  f.color = color;
  return f;
}

// The name as a tooltip shows it: a save may hold a name of any length, the name box at most 12
// bytes; past kShownNameBytes the name is cut at a character and ends in "…".
constexpr std::size_t kShownNameBytes = 24;
std::string ShownName(const std::string& bytes) {
  if (bytes.size() <= kShownNameBytes) return bytes;
  std::string shown;
  const std::string utf8 = ui::Utf8FromGame(std::string_view(bytes).substr(0, kShownNameBytes + 1));
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t end = i + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    const std::string character = ui::GameFromUtf8(utf8.substr(i, end - i));
    if (shown.size() + character.size() > kShownNameBytes) break;
    shown += character;
    i = end;
  }
  return shown + ui::Untranslated("…");
}

// What 続き continues, read from the save as it stands: her name and level, no stored game yet,
// or why the save cannot be read; and that F1 lists the controls.
std::string ContinueHint() {
  const StoredGame stored = LookAtSave();
  std::string what;
  switch (stored.kind) {
    case StoredGame::Kind::Stored:
      what = ui::Fill(TX("「%1」（レベル %2）の育成の続きから遊ぶ"),
                      {ShownName(stored.name), std::to_string(stored.level)});
      break;
    case StoredGame::Kind::None: what = TX("保存された育成はまだない。「初期化＆スタート」で始めよう"); break;
    case StoredGame::Kind::Unreadable:
      what = ui::Fill(TX("保存された育成を読めない：%1"), {ui::GameFromUtf8(stored.why)});
      break;
  }
  return what + HelpNote();
}

}  // namespace

TForm2::TForm2() {
  setPosition(271, 140);
  setClientSize(326, 261);
  setBorder(ui::BorderKind::SingleNoSystem);
  setColor(ui::clBlack);
  setCaption(TX("ラコ"));

  const struct {
    ui::Label& label;
    const std::string& caption;
    int height;
  } labels[] = {{Label1, TX("みさいる君の名前を教えてちょ"), 21},
                {Label2, TX("（全角文字でいれてね＆初期化時のみ）"), 19},
                {Label3, TX("ブルームガード"), 21},
                {Label4, TX("ラコ"), 48}};
  for (const auto& l : labels) {
    l.label.setColor(ui::clBlack);
    l.label.setFont(Pop(l.height, ui::clFuchsia));
    l.label.setCaption(l.caption);
  }
  const ui::LayoutAdjustments& layout = ui::CurrentLanguage().row().layout;
  if (layout.titleHintCentred) {
    // A hint shorter than its box, which starts left of the window: the box keeps its size and
    // the hint stands in its middle, all of it inside the window.
    Label2.setFixedSize(true);
    Label2.setAlignment(ui::Align::Center);
  }
  if (layout.titleNameHeight > 0) {
    // A name wider than "ラコ" at the same height takes the height at which it fits its box (with
    // a pixel to spare: Qt 6.8 draws it a pixel wider than 6.4), standing on the same line.
    const int height = layout.titleNameHeight;
    Label4.setFont(Pop(height, ui::clFuchsia));
    Label4.setBounds(Label4.left(), Label4.top() + Label4.height() - height, Label4.width(), height);
  }

  const struct {
    ui::Button& button;
    const std::string& caption;
    int tab;
  } buttons[] = {{Button3, TX("続き（ｐｏｒｏｍｉ）"), 0},
                 {start_b, TX("初期化＆スタート（タキオン）"), 1},
                 {Button2, TX("宇宙の果てへ（ｑｕｉｔ）"), 2}};
  for (const auto& b : buttons) {
    b.button.setFont(Pop(19, ui::clWindowText));
    b.button.setCaption(b.caption);
    b.button.setTabOrder(b.tab);
  }
  // What the two other choices do, and that F1 lists every control; 続き's own hint is made as
  // the title screen opens, from the save.
  start_b.setHint(Hint(DoesOf(Place::Title, "初期化＆スタート")));
  Button2.setHint(Hint(DoesOf(Place::Title, "宇宙の果てへ")));
  Edit1.setHint(Hint(DoesOf(Place::Title, "名前の欄")));
  OnShow = [this] { FormShow(); };
  Button3.OnClick = [this] { Button3Click(); };
  start_b.OnClick = [this] { start_bClick(); };
  Button2.OnClick = [this] { Button2Click(); };
  // Departs: a close request no longer passes the three choices (the next closing stored an empty
  // record over the game). The player leaves the title screen only through its three choices: a
  // close request from the window manager (which may show a close box all the same) is the quit.
  OnCloseRequest = [this] { Button2Click(); };

  Edit1.setFont(Pop(27, ui::clWindowText));
  Edit1.setText(TX("ぴぴぴ"));
  // A Japanese name is typed through the input method, twelve bytes of it; a name in letters
  // without one, twelve letters of it.
  const ui::NameRule& rule = ui::CurrentLanguage().row().nameRule;
  if (rule.countsBytes)
    Edit1.setMaxBytes(rule.longest);
  else
    Edit1.setMaxCharacters(rule.longest);
  Edit1.setInputMethod(rule.inputMethod);
  Edit1.setTabOrder(3);
  // A screen reader names the box by the prompt above it, and describes it by the hint.
  Edit1.setNamedBy(Label1);
  Edit1.setDescribedBy(Label2);
  Edit1.OnKeyDown = [this](std::uint16_t& key) { Edit1KeyDown(key); };

  finishLayout();
  keepStart();
}

void TForm2::FormShow() { Button3.setHint(ContinueHint()); }

void TForm2::start_bClick() {
  const std::string name = Edit1.text();
  if (name.empty()) return;
  // Kept: full-width characters take two bytes each; the test counts bytes only, so a name of
  // odd length is ignored. A name in letters ("Bob") is a good name in a game that takes letters.
  if (ui::CurrentLanguage().row().nameRule.evenBytes && name.size() % 2 != 0) return;
  Form1->Timer1.setEnabled(true);
  Form1->Timer4.setEnabled(true);
  givenName = name;
  InitRecord();
  Form1->setCaption(givenName);
  // A modal window is only marked to close here; the data files are read before it hides.
  close();
  Form1->LoadData(false);
}

void TForm2::Button3Click() {
  Form1->Timer1.setEnabled(true);
  Form1->Timer4.setEnabled(true);
  rako.name.clear();
  rako.level = 1;
  rako.condition = condNormal;
  rako.body = 1;
  rako.owned.fill(0);
  try {
    Form1->LoadData(true);
  } catch (const NoStoredGame& none) {
    // A first start has no stored game: the box says so and names the button that starts one,
    // not the file it could not find.
    throw ui::InOutError(
        ui::Fill(TU("%1「%2」で新しく始めてください。"), {none.what(), ui::Utf8FromGame(start_b.caption())}));
  }
  givenName = rako.name;
  Form1->setCaption(givenName);
  for (int i = 0; i < kTableRows; ++i)
    if (rako.owned[static_cast<std::size_t>(i)] == 1)
      Form1->item_l.add(itemTable[static_cast<std::size_t>(i)].name);
  Form1->ShowStatus();
  close();
}

void TForm2::Button2Click() {
  quitFromTitle = 1;
  // The raising screen stores nothing; the program ends, and this modal loop with it.
  Form1->close();
}

void TForm2::Edit1KeyDown(std::uint16_t& key) {
  // Enter only moves on to the start button; a second Enter presses it.
  if (key == ui::kKeyReturn) start_b.setFocus();
}
