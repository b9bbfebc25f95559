// What a screen reader is told, read through the toolkit's accessibility interfaces as the
// desktop's bridge reads them: every component's role, name, value and state; the changes sent,
// and none for a text or a value set again unchanged (the status refresh rewrites its numbers ten
// times a second); the keyboard's ways to the marks the mouse presses. The same, played through the
// desktop's accessibility bus, is tests/a11y/.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "game/savefile.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/internal/access.h"
#include "platform/internal/accessible.h"
#include "platform/label.h"
#include "platform/language.h"
#include "platform/listbox.h"
#include "platform/shape.h"
#include "platform/sjis.h"
#include "screens/help/formhelp.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

using Kind = ui::accessible::Sent::Kind;

QAccessibleInterface* Of(const ui::Control& c) {
  return QAccessible::queryAccessibleInterface(ui::LayerAccess::widget(c));
}
QAccessibleInterface* Of(const ui::Form& f) {
  return QAccessible::queryAccessibleInterface(ui::LayerAccess::widget(f));
}

std::string Name(const ui::Control& c) { return Of(c)->text(QAccessible::Name).toStdString(); }
bool Exposed(const ui::Control& c) { return !Of(c)->state().invisible; }

// Whether the window's interface lists the component among its children.
bool Listed(const ui::Form& f, const ui::Control& c) {
  QAccessibleInterface* window = Of(f);
  for (int i = 0; i < window->childCount(); ++i)
    if (window->child(i)->object() == ui::LayerAccess::widget(c)) return true;
  return false;
}

// Every change the layer sends while it lives.
class Heard {
 public:
  Heard() {
    ui::accessible::SetObserver([this](const ui::accessible::Sent& s) { sent.push_back(s); });
  }
  ~Heard() { ui::accessible::SetObserver(nullptr); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  std::vector<std::string> of(const ui::Control& c, Kind kind) const {
    std::vector<std::string> texts;
    for (const auto& s : sent)
      if (s.control == &c && s.kind == kind) texts.push_back(s.text);
    return texts;
  }
  std::vector<ui::accessible::Sent> sent;
};

// Lets the toolkit run what it was handed for later (a press a reader asked for).
void RunPosted() { QCoreApplication::processEvents(); }

// A window of each kind of component, laid out within 300 x 200 but for one beyond its edge.
class Window : public ui::Form {
 public:
  Window() {
    setClientSize(300, 200);
    setBorder(ui::BorderKind::Sizeable);
    setCaption(SJ("窓"));
    gauge.setNamedBy(gaugeName);
    picture.setNamedBy(pictureName);
    box.setNamedBy(prompt);
    box.setDescribedBy(hint);
    mark.hide();
    mark.OnMouseDown = [this](ui::MouseButton) { ++marked; };
    mark.setPressKey(ui::kKeyV);
    list.setEnterPresses(mark);
    said.setLive(true);
    list.setTabOrder(0);
    box.setTabOrder(1);
    beyond.setTabOrder(2);
    train.setTabOrder(3);
    train.OnClick = [this] { ++trained; };
    train.setPressKey(ui::kKey1);
    finishLayout();
  }

  ui::Label gaugeName{*this, 0, 0, 40, 13, SJ("生命力")};
  ui::Gauge gauge{*this, 40, 0, 100, 13};
  ui::Label pictureName{*this, 0, 20, 60, 13, ""};
  ui::Image picture{*this, 0, 40, 50, 50};
  ui::Shape frame{*this, 0, 40, 52, 52};
  ui::Label said{*this, 60, 40, 200, 40, ""};
  ui::Label mark{*this, 60, 90, 40, 20, SJ("使う")};
  ui::Label prompt{*this, 0, 120, 200, 13, SJ("名前は？")};
  ui::Label hint{*this, 0, 135, 200, 13, SJ("全角で")};
  ui::Edit box{*this, 0, 150, 100, 20, ""};
  ui::ListBox list{*this, 200, 100, 90, 90};
  ui::Button beyond{*this, 320, 10, 40, 20, "exp_up"};
  ui::Button train{*this, 100, 170, 40, 20, SJ("核")};
  int marked = 0;
  int trained = 0;
};

class AccessibilityTest : public ::testing::Test {
 protected:
  Window w;
};

// The components as a reader sees them: each role, and the name taken from a caption.
TEST_F(AccessibilityTest, EachComponentHasItsRoleAndItsName) {
  w.said.setWordWrap(true);
  w.said.setFixedSize(true);
  // A caption longer than the label shows: the reader is given all of it.
  const std::string whole = SJ("一行目のことばがとても長くて、二行目にも三行目にも続いていく文");
  w.said.setCaption(whole);
  ASSERT_LT(w.said.linesLaidOut(), 10);
  struct Case {
    const char* what;
    const ui::Control& control;
    QAccessible::Role role;
    std::string name;
  };
  const Case cases[] = {
      {"a label", w.gaugeName, QAccessible::StaticText, "生命力"},
      {"a label of many lines", w.said, QAccessible::StaticText, ui::Utf8FromSjis(whole)},
      {"a label the mouse presses", w.mark, QAccessible::Button, "使う"},
      {"a gauge, by its label", w.gauge, QAccessible::ProgressBar, "生命力"},
      {"an edit box, by its prompt", w.box, QAccessible::EditableText, "名前は？"},
      {"a button", w.beyond, QAccessible::Button, "exp_up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(Of(c.control), nullptr);
    EXPECT_EQ(Of(c.control)->role(), c.role);
    EXPECT_EQ(Name(c.control), c.name);
  }
  EXPECT_EQ(Of(w.box)->text(QAccessible::Description).toStdString(), "全角で");
  EXPECT_EQ(Of(w.said)->textInterface()->text(0, -1).toStdString(), ui::Utf8FromSjis(whole));
  EXPECT_EQ(Of(w)->role(), QAccessible::Window);
  EXPECT_EQ(Of(w)->text(QAccessible::Name).toStdString(), "窓");
}

// A gauge tells its value and range, and is labelled by the label that names it; its name
// follows that label's caption.
TEST_F(AccessibilityTest, GaugeHasItsValueAndItsLabel) {
  w.gauge.setProgress(37);
  QAccessibleValueInterface* v = Of(w.gauge)->valueInterface();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->currentValue().toInt(), 37);
  EXPECT_EQ(v->minimumValue().toInt(), 0);
  EXPECT_EQ(v->maximumValue().toInt(), 100);
  const auto labels = Of(w.gauge)->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0].first->object(), ui::LayerAccess::widget(w.gaugeName));
  const auto labelled = Of(w.gaugeName)->relations(QAccessible::Labelled);
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled[0].first->object(), ui::LayerAccess::widget(w.gauge));
  w.gaugeName.setCaption("Life");
  EXPECT_EQ(Name(w.gauge), "Life");
}

// What no eye sees the reader is not shown: a hidden or an empty label, a picture no text names, a
// frame, a component beyond the client area (not even its focus).
TEST_F(AccessibilityTest, WhatTheEyeCannotSeeIsNotShown) {
  w.show();
  EXPECT_FALSE(Exposed(w.mark)) << "hidden";
  w.mark.show();
  EXPECT_TRUE(Exposed(w.mark));
  EXPECT_FALSE(Exposed(w.said)) << "empty";
  w.said.setCaption(SJ("こんにちは"));
  EXPECT_TRUE(Exposed(w.said));
  EXPECT_FALSE(Exposed(w.picture)) << "named by an empty label";
  w.pictureName.setCaption(SJ("丘"));
  EXPECT_TRUE(Exposed(w.picture));
  EXPECT_EQ(Name(w.picture), "丘");
  EXPECT_TRUE(Listed(w, w.picture));
  EXPECT_FALSE(Listed(w, w.frame));
  EXPECT_FALSE(Listed(w, w.beyond));
  EXPECT_FALSE(Of(w.beyond)->isValid());
  // Widened to reach it, the window shows it.
  w.setClientSize(400, 200);
  EXPECT_TRUE(Listed(w, w.beyond));
  EXPECT_TRUE(Of(w.beyond)->isValid());
}

// Only changes are sent: a caption or a progress set again unchanged sends nothing; a new caption
// is a text and a name change, and shows an empty label; a live label is announced once its
// window shows; a hidden window's gauge sends nothing.
TEST_F(AccessibilityTest, OnlyChangesAreSent) {
  Heard heard;
  w.gaugeName.setCaption(SJ("生命力"));
  w.gauge.setProgress(0);
  EXPECT_TRUE(heard.sent.empty());

  w.gauge.setProgress(40);
  EXPECT_TRUE(heard.of(w.gauge, Kind::Value).empty()) << "the window is hidden";
  w.said.setCaption(SJ("やあ"));
  EXPECT_EQ(heard.of(w.said, Kind::Text), std::vector<std::string>{"やあ"});
  EXPECT_TRUE(heard.of(w.said, Kind::Announced).empty()) << "the window is hidden";

  w.show();
  // The opening's announcement, once activated, goes first.
  w.sendActivation();
  RunPosted();
  heard.sent.clear();
  w.gauge.setProgress(41);
  w.gauge.setProgress(41);
  EXPECT_EQ(heard.of(w.gauge, Kind::Value), std::vector<std::string>{"41"});
  // A gauge that keeps moving sends its value at most twice a second: the latest, once the time
  // is up.
  w.gauge.setProgress(42);
  w.gauge.setProgress(43);
  EXPECT_EQ(heard.of(w.gauge, Kind::Value).size(), 1U);
  EXPECT_TRUE(ProcessEventsUntil([&] { return heard.of(w.gauge, Kind::Value).size() == 2; }));
  EXPECT_EQ(heard.of(w.gauge, Kind::Value), (std::vector<std::string>{"41", "43"}));
  w.said.setCaption(SJ("こんにちは"));
  w.said.setCaption(SJ("こんにちは"));
  EXPECT_EQ(heard.of(w.said, Kind::Text), std::vector<std::string>{"こんにちは"});
  EXPECT_EQ(heard.of(w.said, Kind::Name), std::vector<std::string>{"こんにちは"});
  EXPECT_EQ(heard.of(w.said, Kind::Announced), std::vector<std::string>{"こんにちは"});
  w.said.setCaption("");
  EXPECT_EQ(heard.of(w.said, Kind::Hidden).size(), 1U);
  w.pictureName.setCaption(SJ("丘"));
  EXPECT_EQ(heard.of(w.picture, Kind::Name), std::vector<std::string>{"丘"});
  EXPECT_EQ(heard.of(w.picture, Kind::Shown).size(), 1U);
  EXPECT_TRUE(heard.of(w.pictureName, Kind::Announced).empty()) << "not live";
}

// A window that opens announces its live labels once, as its opening leaves them, in one
// announcement in reading order, once the desktop has activated it (the reader presents the window
// first).
TEST_F(AccessibilityTest, OpeningWindowAnnouncesItsLiveLabelsOnce) {
  Heard heard;
  w.said.setCaption(SJ("前の言葉"));
  w.prompt.setLive(true);
  w.OnShow = [this] { w.said.setCaption(SJ("ようこそ")); };
  w.show();
  RunPosted();
  EXPECT_TRUE(heard.of(w.said, Kind::Announced).empty()) << "before the activation";
  w.sendActivation();
  w.sendActivation();
  RunPosted();
  EXPECT_EQ(heard.of(w.said, Kind::Announced), std::vector<std::string>{"ようこそ 名前は？"});
  EXPECT_TRUE(heard.of(w.prompt, Kind::Announced).empty());
}

// A window that a modal window has left announces what changed meanwhile once the desktop has
// activated it again (the reader presents the window first), and then each change as it comes.
TEST_F(AccessibilityTest, WindowReturnedToAnnouncesOnceActivated) {
  Heard heard;
  Window over;
  w.setMain(true);
  w.show();
  w.sendActivation();
  RunPosted();
  ui::SetModalDriver([](ui::Form& modal) { modal.close(); });
  over.showModal();
  ui::SetModalDriver(nullptr);
  w.setMain(false);
  w.said.setCaption(SJ("おかえり"));
  EXPECT_TRUE(heard.of(w.said, Kind::Announced).empty()) << "before the activation";
  w.sendActivation();
  RunPosted();
  EXPECT_EQ(heard.of(w.said, Kind::Announced), std::vector<std::string>{"おかえり"});
  w.said.setCaption(SJ("またね"));
  EXPECT_EQ(heard.of(w.said, Kind::Announced), (std::vector<std::string>{"おかえり", "またね"}));
}

// A window behind a modal one announces nothing as it opens (the raising screen behind the title).
TEST_F(AccessibilityTest, WindowBehindAModalOneAnnouncesNothing) {
  Heard heard;
  Window over;
  w.said.setCaption(SJ("ようこそ"));
  w.show();
  ui::SetModalDriver([&](ui::Form& modal) {
    w.sendActivation();
    RunPosted();
    modal.close();
  });
  over.showModal();
  ui::SetModalDriver(nullptr);
  EXPECT_TRUE(heard.of(w.said, Kind::Announced).empty());
}

// The reader's press of a label the mouse presses runs after its answer, as a press: only while
// the label shows.
TEST_F(AccessibilityTest, ReaderPressesAMark) {
  w.show();
  QAccessibleActionInterface* a = Of(w.mark)->actionInterface();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->actionNames().isEmpty() == false);
  a->doAction(QAccessibleActionInterface::pressAction());
  RunPosted();
  EXPECT_EQ(w.marked, 0) << "hidden";
  w.mark.show();
  a->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(w.marked, 0) << "not before the answer has gone";
  RunPosted();
  EXPECT_EQ(w.marked, 1);
  const QStringList keys = a->keyBindingsForAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(keys, (QStringList{"V", QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)}));
}

// The keyboard's ways to the mark: its key anywhere in the window while it shows; Enter on the
// list's selected entry.
TEST_F(AccessibilityTest, KeysPressTheMarkWhileItShows) {
  w.show();
  w.list.add(SJ("花"));
  w.list.add(SJ("本"));
  QApplication::setActiveWindow(ui::LayerAccess::widget(w));
  w.list.setFocus();
  QTest::keyClick(ui::LayerAccess::widget(w.list), Qt::Key_V);
  EXPECT_EQ(w.marked, 0) << "hidden";
  w.mark.show();
  QTest::keyClick(ui::LayerAccess::widget(w.list), Qt::Key_V);
  EXPECT_EQ(w.marked, 1);
  w.list.keyDown(ui::kKeyReturn);
  EXPECT_EQ(w.marked, 1) << "no entry selected";
  w.list.setItemIndex(0);
  w.list.keyDown(ui::kKeyReturn);
  EXPECT_EQ(w.marked, 2);
  w.mark.hide();
  w.list.keyDown(ui::kKeyReturn);
  EXPECT_EQ(w.marked, 2) << "hidden";
}

// A key of the window and a button's key work wherever the focus is, as the mouse could: nothing
// behind a modal window; each is one input of the player's, the window's key as a key of the window.
TEST_F(AccessibilityTest, KeysOfTheWindowAndOfAButton) {
  w.show();
  w.list.add(SJ("花"));
  int states = 0;
  w.setKey(ui::kKeyS, [&] { ++states; });
  EXPECT_TRUE(w.hasKey(ui::kKeyS));
  std::vector<ui::Input> taken;
  ui::SetInputObserver([&](const ui::Input& in) { taken.push_back(in); });
  QApplication::setActiveWindow(ui::LayerAccess::widget(w));
  w.list.setFocus();
  QTest::keyClick(ui::LayerAccess::widget(w.list), Qt::Key_S);
  QTest::keyClick(ui::LayerAccess::widget(w.list), Qt::Key_1);
  EXPECT_EQ(states, 1);
  EXPECT_EQ(w.trained, 1);
  ASSERT_EQ(taken.size(), 2U);
  EXPECT_EQ(taken[0].kind, ui::InputKind::WindowKey);
  EXPECT_EQ(taken[0].control, -1);
  EXPECT_EQ(taken[0].value, ui::kKeyS);
  EXPECT_EQ(taken[1].kind, ui::InputKind::Click);
  EXPECT_TRUE(ui::DeliverInput(taken[0])) << "a recorded key of the window is given again";
  EXPECT_EQ(states, 2);
  Window over;
  ui::SetModalDriver([&](ui::Form& modal) {
    w.keyDown(ui::kKeyS);
    w.train.pressKeyDown();
    modal.close();
  });
  over.showModal();
  ui::SetModalDriver(nullptr);
  ui::SetInputObserver(nullptr);
  EXPECT_EQ(states, 2) << "behind a modal window";
  EXPECT_EQ(w.trained, 1) << "behind a modal window";
  w.train.hide();
  w.train.pressKeyDown();
  EXPECT_EQ(w.trained, 1) << "hidden";
}

// A window says a line of its own through its notification, and the last line it or a live label
// said again; nothing while hidden; while it waits for the desktop's activation, its lines are
// said after its live labels, in one announcement.
TEST_F(AccessibilityTest, WindowSaysItsLinesAndTheLastAgain) {
  Heard heard;
  const auto own = [&heard, this] {
    std::vector<std::string> texts;
    for (const auto& s : heard.sent)
      if (s.kind == Kind::Announced && !s.control && s.form == &w) texts.push_back(s.text);
    return texts;
  };
  w.announce(SJ("隠れている"));
  EXPECT_TRUE(own().empty()) << "hidden";
  w.said.setCaption(SJ("ようこそ"));
  w.show();
  w.announce(SJ("一時停止"));
  EXPECT_TRUE(own().empty()) << "before the activation";
  w.sendActivation();
  RunPosted();
  EXPECT_EQ(heard.of(w.said, Kind::Announced), std::vector<std::string>{"ようこそ 一時停止"});
  w.announce(SJ("レベル 2"));
  EXPECT_EQ(own(), std::vector<std::string>{"レベル 2"});
  w.said.setCaption(SJ("やあ"));
  w.announceAgain();
  EXPECT_EQ(own(), (std::vector<std::string>{"レベル 2", "やあ"}));
}

// A live label can be told what to say instead of its caption (what the caption means to a
// listener), also when the caption stays; what it says is its window's last line.
TEST_F(AccessibilityTest, LiveLabelSaysWhatItIsTold) {
  w.show();
  w.sendActivation();
  RunPosted();
  Heard heard;
  w.said.setCaption(SJ("暴走"), SJ("暴走！ 止めて"));
  EXPECT_EQ(w.said.caption(), SJ("暴走"));
  EXPECT_EQ(heard.of(w.said, Kind::Announced), std::vector<std::string>{"暴走！ 止めて"});
  EXPECT_EQ(heard.of(w.said, Kind::Text), std::vector<std::string>{"暴走"});
  w.said.setCaption(SJ("暴走"), SJ("まだ暴走"));
  w.announceAgain();
  std::vector<std::string> all;
  for (const auto& s : heard.sent)
    if (s.kind == Kind::Announced) all.push_back(s.text);
  EXPECT_EQ(all, (std::vector<std::string>{"暴走！ 止めて", "まだ暴走", "まだ暴走"}));
}

// A focused list whose entry goes tells the reader it has the focus (the reader's focus pointed at
// the entry); its last entry gone, the focus goes on as Tab takes it.
TEST_F(AccessibilityTest, FocusedListWhoseEntryGoesKeepsTheFocusAlive) {
  w.show();
  w.list.add(SJ("花"));
  w.list.add(SJ("本"));
  QApplication::setActiveWindow(ui::LayerAccess::widget(w));
  w.list.setFocus();
  w.list.setItemIndex(0);
  Heard heard;
  w.list.remove(0);
  EXPECT_TRUE(w.list.focused());
  EXPECT_EQ(heard.of(w.list, Kind::Focused).size(), 1U);
  w.list.remove(0);
  EXPECT_FALSE(w.list.focused());
  EXPECT_TRUE(w.box.focused()) << "the next in the tab order";
  EXPECT_EQ(heard.of(w.list, Kind::Focused).size(), 1U);
}

// An arrow key always leaves an entry selected, also where the cursor entry cannot move.
TEST_F(AccessibilityTest, ArrowKeySelectsTheCursorEntry) {
  w.show();
  w.list.add(SJ("花"));
  QApplication::setActiveWindow(ui::LayerAccess::widget(w));
  w.list.setFocus();
  // The focus gives the list a cursor entry, unselected.
  ASSERT_EQ(w.list.itemIndex(), -1);
  w.list.keyDown(ui::kKeyDown);
  EXPECT_EQ(w.list.itemIndex(), 0);
}

// With nothing selected, the first key that moves through the list selects the same entry
// whether or not the keyboard focus has reached the list: the first (Up and Down alike), so a
// keyboard player never skips it, and a seeded run presses the same entry every time.
TEST_F(AccessibilityTest, FirstArrowKeySelectsTheFirstEntryWithOrWithoutTheFocus) {
  w.show();
  w.list.add(SJ("花"));
  w.list.add(SJ("鳥"));
  w.list.add(SJ("風"));
  QApplication::setActiveWindow(ui::LayerAccess::widget(w));
  for (const bool focused : {true, false}) {
    for (const std::uint16_t key : {ui::kKeyDown, ui::kKeyUp}) {
      SCOPED_TRACE(std::string(focused ? "focused, " : "unfocused, ") +
                   (key == ui::kKeyDown ? "Down" : "Up"));
      w.list.setItemIndex(-1);
      w.box.setFocus();
      if (focused) w.list.setFocus();
      ASSERT_EQ(w.list.itemIndex(), -1);
      w.list.keyDown(key);
      EXPECT_EQ(w.list.itemIndex(), 0);
      w.list.keyDown(ui::kKeyDown);
      EXPECT_EQ(w.list.itemIndex(), 1) << "the next Down moves on from the selection";
    }
  }
}

// The game's windows -----------------------------------------------------------------------------

class ScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartQuietGame();
    Form1->show();
  }
};

// Every gauge is named by the label the layout puts beside it.
TEST_F(ScreensTest, GaugesAreNamedByTheLabelsBesideThem) {
  const struct {
    const ui::Gauge& gauge;
    const char* name;
  } gauges[] = {
      {Form1->hp_l, "生命力"},          {Form1->nakayosi_l, "なかよし回路"}, {Form1->crazy_l, "凶暴性"},
      {Form1->uran_l, "放射能率"},      {Form1->cool_l, "哀しみ"},           {Form1->heart_l, "優しさ"},
      {Form1->ikuji_l, "いくじなし率"}, {Form1->picsy_l, "妖精力"},          {Form1->star_l, "占星学"},
      {Form1->friend_l, "友情"},        {Form1->justice_l, "正義"},          {Form1->aku_l, "悪"},
      {Form1->zasetu_l, "ざせつ"},      {Form5->h2, "アドレナリン"},         {Form5->h1, "同情心"}};
  for (const auto& g : gauges) {
    EXPECT_EQ(Name(g.gauge), g.name);
    // In its window's status display, which a reader leaves alone until asked.
    QAccessibleInterface* status = Of(g.gauge)->parent();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->parent()->object(), ui::LayerAccess::widget(g.gauge.form()));
    EXPECT_GE(status->indexOfChild(Of(g.gauge)), 0);
    EXPECT_GE(status->parent()->indexOfChild(status), 0);
  }
  EXPECT_EQ(Of(Form1->tuyosa)->parent()->role(), QAccessible::StatusBar);
  EXPECT_EQ(Of(Form1->kaiwa)->parent()->object(), ui::LayerAccess::widget(*Form1));
  EXPECT_EQ(Name(Form1->rako_cg), ui::Utf8FromSjis(Form1->feel_l.caption()));
  EXPECT_EQ(Name(Form3->pic_cg), ui::Utf8FromSjis(Form3->pic_name_l.caption()));
  EXPECT_EQ(Name(Form2->Edit1), "みさいる君の名前を教えてちょ");
  // The debug buttons never show to the reader; their tab stops stay, and say what they are.
  for (const ui::Button* b : {&Form1->Button2, &Form1->Button4, &Form1->Button5, &Form1->Button6,
                              &Form1->Button7, &Form1->Button8, &Form1->Button9}) {
    EXPECT_GE(b->tabOrder(), 0);
    EXPECT_TRUE(Listed(*Form1, *b)) << "a reader takes the focus only of what its window lists";
    EXPECT_FALSE(Exposed(*b));
    EXPECT_EQ(Name(*b), ui::Utf8FromSjis(b->caption()) + "（デバッグ用のボタン、画面の外）");
  }
  EXPECT_TRUE(Listed(*Form1, Form1->Button10));
}

// The status display lists each value once, named by its word, in the order the eye reads the
// screen: the gauges row by row, then the numbers' row from left to right; its gauges are read
// only.
TEST_F(ScreensTest, StatusDisplayReadsEachValueOnceInScreenOrder) {
  Advance(200);
  QAccessibleInterface* status = Of(Form1->hp_l)->parent();
  ASSERT_NE(status, nullptr);
  std::vector<std::string> names;
  for (int i = 0; i < status->childCount(); ++i)
    names.push_back(status->child(i)->text(QAccessible::Name).toStdString());
  const auto number = [](const ui::Label& l) { return ui::Utf8FromSjis(l.caption()); };
  const std::vector<std::string> expected = {"生命力",
                                             "正義",
                                             "いくじなし率",
                                             "凶暴性",
                                             "優しさ",
                                             "放射能率",
                                             "妖精力",
                                             "哀しみ",
                                             "友情",
                                             "占星学",
                                             "なかよし回路",
                                             "悪",
                                             "ざせつ",
                                             "強さ " + number(Form1->tuyosa),
                                             "精密性 " + number(Form1->seimitu),
                                             "健康 " + number(Form1->helth),
                                             "心 " + number(Form1->mind),
                                             "exp. " + number(Form1->exp_l),
                                             "lv. " + number(Form1->lv_l)};
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(Of(Form1->hp_l)->state().readOnly);
}

// Ten status refreshes a second rewrite every number and gauge: while nothing changes they send
// nothing, and a training sends each number that changed.
TEST_F(ScreensTest, RefreshOfUnchangedNumbersSendsNothing) {
  // Her condition word comes with the display's first tick, at 0.6 s; the five-second changes
  // come at 5 s.
  Advance(1000);
  Heard heard;
  Advance(1500);
  EXPECT_TRUE(heard.sent.empty()) << heard.sent.size() << " sent, the first of "
                                  << Name(*heard.sent.front().control);
  const int before = Form1->hp_l.progress();
  Form1->Button1.click();
  Advance(300);
  EXPECT_EQ(heard.of(Form1->hp_l, Kind::Value), std::vector<std::string>{std::to_string(before - 10)});
  EXPECT_FALSE(heard.of(Form1->tuyosa, Kind::Text).empty());
}

// A visitor's line is announced as it appears, with who the visitor is (the name, then the
// history), and ▼'s key answers it.
TEST_F(ScreensTest, VisitorsLineIsAnnouncedAndTheKeyAnswersIt) {
  Heard heard;
  Form1->Timer6.setEnabled(true);
  visitActive = 1;
  Advance(6 * 600);
  ASSERT_TRUE(Form1->sankaku.visible());
  const tchar& visitor = charTable[visitorNo];
  ASSERT_FALSE(visitor.about.empty());
  EXPECT_EQ(heard.of(Form1->kaiwa, Kind::Announced),
            std::vector<std::string>{ui::Utf8FromSjis(visitor.name + SJ("（") + visitor.about + SJ("）「") +
                                                      visitor.lines[visitTopic] + SJ("」"))});
  EXPECT_EQ(Form1->kaiwa.caption(), ui::Spoken(visitor.name, visitor.lines[visitTopic]));
  EXPECT_EQ(Form1->sankaku.pressKey(), ui::kKeyV);
  QApplication::setActiveWindow(ui::LayerAccess::widget(*Form1));
  // The fifth line would open the missile test; the key's press is what is tried here.
  if (visitTopic == 5) visitTopic = 1;
  const std::string line = Form1->kaiwa.caption();
  QTest::keyClick(ui::LayerAccess::widget(Form1->Button1), Qt::Key_V);
  EXPECT_NE(Form1->kaiwa.caption(), line) << "▼ was not pressed";
}

// F1, through the toolkit's own key handling as the desk's keyboard gives it, opens the list of
// the controls: a window named by its caption whose list a reader reads entry by entry, the
// columns read as words apart; the key is no shortcut of the focused button.
TEST_F(ScreensTest, F1OpensAListAReaderReadsLineByLine) {
  QApplication::setActiveWindow(ui::LayerAccess::widget(*Form1));
  QTest::keyClick(ui::LayerAccess::widget(Form1->Button1), Qt::Key_F1);
  ASSERT_TRUE(FormHelp->visible());
  EXPECT_EQ(Of(*FormHelp)->text(QAccessible::Name).toStdString(), "操作の一覧（F1）");
  QAccessibleInterface* list = Of(FormHelp->controls_l);
  EXPECT_EQ(list->text(QAccessible::Name).toStdString(), "操作の一覧");
  ASSERT_EQ(list->childCount(), FormHelp->controls_l.count());
  const std::string row = ui::Utf8FromSjis(FormHelp->controls_l.item(1));
  ASSERT_NE(row.find('\t'), std::string::npos);
  std::string read = row;
  for (char& c : read)
    if (c == '\t') c = ' ';
  EXPECT_EQ(list->child(1)->text(QAccessible::Name).toStdString(), read);
  QTest::keyClick(ui::LayerAccess::widget(FormHelp->controls_l), Qt::Key_Escape);
  EXPECT_FALSE(FormHelp->visible());
}

// 続き's description for a reader is its tooltip, which names the stored missile; a new hint is
// sent as a description change.
TEST_F(ScreensTest, ContinueIsDescribedByWhomItContinues) {
  Heard heard;
  Form2->FormShow();
  const std::string hint = ui::Utf8FromSjis(Form2->Button3.hint());
  EXPECT_EQ(hint.rfind("保存された育成はまだない", 0), 0u) << hint;
  EXPECT_EQ(Of(Form2->Button3)->text(QAccessible::Description).toStdString(), hint);
  EXPECT_EQ(Name(Form2->Button3), "続き（ｐｏｒｏｍｉ）");
  rako.name = SJ("ぴぴぴ");
  SaveData();
  Form2->FormShow();
  EXPECT_EQ(heard.of(Form2->Button3, Kind::Description),
            std::vector<std::string>{ui::Utf8FromSjis(Form2->Button3.hint())});
  EXPECT_NE(ui::Utf8FromSjis(Form2->Button3.hint()).find("「ぴぴぴ」"), std::string::npos);
}

}  // namespace
