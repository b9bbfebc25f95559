// Visitors: the one-in-three chance of a visit, the five approach frames, the arrival with its
// row chosen by level and one of five lines, and the ▼ press: no gift, a new or an owned item,
// line 5 through the missile test, any mouse button, and a press while the test is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/datafiles.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"
#include "support/pictures.h"

namespace {

constexpr int kRow = 7;  // the visitor row the press tests talk with

class VisitorsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The scene sheet tells every pixel's place.
    UseProgramCopy(true);
    CreateWindows();
    ::LoadData(false);
    rako.name = SJ("ラコ");
    rako.level = 1;
    // A press that should not open the test fails the test if it does.
    ui::SetModalDriver([this](ui::Form& f) {
      ++testsOpened_;
      ADD_FAILURE() << "the missile test opened";
      f.close();
    });
  }

  // The visitor of kRow is present and has said line `topic`.
  static void Talking(int topic) {
    visitorNo = kRow;
    visitTopic = static_cast<std::uint8_t>(topic);
    visitActive = 1;
    arrivalFrame = 6;
    Form1->kaiwa.setCaption(SJ("話している"));
    Form1->char_name.setCaption(charTable[kRow].name);
    Form1->char_about.setCaption(charTable[kRow].about);
    Form1->sankaku.show();
  }

  // Ends the visit under way as the player does, by ▼ on a line without a gift.
  static void EndAVisit() {
    Talking(1);
    const std::uint8_t gift = charTable[kRow].gifts[1];
    SetGift(1, kNoGift);
    Form1->sankaku.press();
    SetGift(1, gift);
  }

  static void SetGift(int topic, int item) {
    charTable[kRow].gifts[static_cast<std::size_t>(topic)] = static_cast<std::uint8_t>(item);
  }

  // boy_cg shows cell `cell` of the scene sheet.
  static void ExpectSceneCell(int cell) {
    const ui::Canvas& shown = Form1->boy_cg.picture().canvas();
    for (auto [x, y] : {std::pair{0, 0}, {99, 179}, {37, 120}, {99, 0}})
      EXPECT_EQ(shown.pixel(x, y), CoordinateColour(100 * cell + x, y))
          << "cell " << cell << " at " << x << "," << y;
  }

  // The visit has ended: the scene is empty and the next visitor may come.
  static void ExpectVisitEnded() {
    EXPECT_EQ(Form1->kaiwa.caption(), "");
    EXPECT_EQ(Form1->char_name.caption(), "");
    EXPECT_EQ(Form1->char_about.caption(), "");
    EXPECT_EQ(visitActive, 0);
    EXPECT_EQ(arrivalFrame, 0);
    EXPECT_FALSE(Form1->sankaku.visible());
    ExpectSceneCell(0);
  }

  // The missile test opens and runs to its end; the outcome is forced by the derived values the
  // raising screen shows: full accuracy and a strength no target stands, or no strength at all.
  void RunTestsTo(bool pass) {
    Form1->seimitu.setCaption(pass ? "1000" : "0");
    Form1->tuyosa.setCaption(pass ? "999" : "0");
    rako.exp = 0;
    ui::SetModalDriver([this](ui::Form& f) {
      ++testsOpened_;
      ASSERT_EQ(&f, Form5);
      for (int press = 0; press < 6; ++press) {
        Form5->go_b.click();
        if (Form5->testStep == 0) return;
      }
      ADD_FAILURE() << "the test did not close";
      f.close();
    });
  }

  int testsOpened_ = 0;
};

std::size_t Queued() { return Form1->WaveMix1.QueuedWaves(); }

// Every tick draws 0 to 2 and a 1 starts a visit; the draw is made during a visit too.
TEST_F(VisitorsTest, Timer1StartsAVisitOnOneInThree) {
  std::set<bool> outcomes;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    for (const std::uint8_t before : {std::uint8_t{0}, std::uint8_t{1}}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " visit " << int{before});
      ui::SeedRandom(seed);
      const int draw = ui::Random(3);
      const int next = ui::Random(1000000);
      ui::SeedRandom(seed);
      visitActive = before;
      Form1->Timer1Timer();
      EXPECT_EQ(visitActive, before == 1 || draw == 1 ? 1 : 0);
      EXPECT_EQ(ui::Random(1000000), next) << "one draw per tick";
      if (before == 0) outcomes.insert(visitActive == 1);
    }
  }
  EXPECT_EQ(outcomes.size(), 2u);
}

// Cells 1 to 5 of the scene sheet, one a tick, drawn over the whole 100 x 180; the labels keep
// what they showed (the design captions before the first visitor, empty texts after a visit).
TEST_F(VisitorsTest, ApproachShowsCellsOneToFive) {
  Form1->Timer6Timer();
  EXPECT_EQ(arrivalFrame, 0) << "no visit, no frame";
  ExpectSceneCell(0);

  for (bool afterAVisit : {false, true}) {
    SCOPED_TRACE(afterAVisit ? "after a visit" : "first visit");
    if (afterAVisit) EndAVisit();
    visitActive = 1;
    for (int f = 1; f <= 5; ++f) {
      Form1->Timer6Timer();
      EXPECT_EQ(arrivalFrame, f);
      ExpectSceneCell(f);
      EXPECT_EQ(Form1->kaiwa.caption(), afterAVisit ? "" : SJ("会話"));
      EXPECT_EQ(Form1->char_name.caption(), afterAVisit ? "" : SJ("名前"));
      EXPECT_EQ(Form1->char_about.caption(), afterAVisit ? "" : SJ("経歴"));
      EXPECT_FALSE(Form1->sankaku.visible());
    }
    Form1->Timer6Timer();
    EXPECT_TRUE(Form1->sankaku.visible());
  }
}

// The sixth tick brings the visitor: picture, name, description, the line in brackets and ▼.
// Further ticks change nothing, and draw nothing.
TEST_F(VisitorsTest, ArrivalShowsTheVisitorAndALine) {
  std::set<int> topics;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    EndAVisit();
    ui::SeedRandom(seed);
    const int row = ui::Random(11);
    const int topic = 1 + ui::Random(5);
    const int next = ui::Random(1000000);
    ui::SeedRandom(seed);
    visitActive = 1;
    for (int tick = 0; tick < 6; ++tick) Form1->Timer6Timer();

    const tchar& v = charTable[static_cast<std::size_t>(row)];
    EXPECT_EQ(visitorNo, row);
    EXPECT_EQ(visitTopic, topic);
    topics.insert(topic);
    EXPECT_EQ(Form1->kaiwa.caption(),
              v.name + SJ("「") + v.lines[static_cast<std::size_t>(topic)] + SJ("」"));
    EXPECT_EQ(Form1->char_name.caption(), v.name);
    EXPECT_EQ(Form1->char_about.caption(), v.about);
    EXPECT_TRUE(Form1->sankaku.visible());
    ui::Bitmap picture;
    picture.loadFromFile(ui::ProgramPath(v.cg));
    ASSERT_EQ(Form1->boy_cg.picture().width(), picture.width());
    for (auto [x, y] : {std::pair{0, 0}, {50, 90}, {99, 179}})
      EXPECT_EQ(Form1->boy_cg.picture().canvas().pixel(x, y), picture.canvas().pixel(x, y));

    const std::string said = Form1->kaiwa.caption();
    Form1->Timer6Timer();
    Form1->Timer6Timer();
    EXPECT_EQ(arrivalFrame, 6);
    EXPECT_EQ(Form1->kaiwa.caption(), said);
    EXPECT_EQ(ui::Random(1000000), next) << "two draws at the arrival, none after it";
  }
  EXPECT_EQ(topics.size(), 5u);
  EXPECT_TRUE(ui::Dialogs().errors.empty());
}

struct LevelCase {
  int level;
  std::set<int> rows;  // every row this level brings
};

std::set<int> Span(int from, int to) {
  std::set<int> s;
  for (int r = from; r <= to; ++r) s.insert(r);
  return s;
}

// Level 1 brings rows 0 to 10, each later level ten rows of its own, level 6 and above row 51
// (its draw still made), and level 0 row 0 or rows 247 to 255, which the data file fills.
TEST_F(VisitorsTest, VisitorRowFollowsTheLevel) {
  std::set<int> zero = Span(247, 255);
  zero.insert(0);
  const LevelCase cases[] = {{1, Span(0, 10)},  {2, Span(11, 20)}, {3, Span(21, 30)}, {4, Span(31, 40)},
                             {5, Span(41, 50)}, {6, {51}},         {7, {51}},         {100, {51}},
                             {255, {51}},       {0, zero}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
      ui::SeedRandom(seed);
      const int first = ui::Random(c.level == 1 ? 11 : 10);
      const int topic = 1 + ui::Random(5);
      ui::SeedRandom(seed);
      rako.level = static_cast<std::uint8_t>(c.level);
      EndAVisit();
      visitActive = 1;
      arrivalFrame = 5;
      Form1->Timer6Timer();
      ASSERT_EQ(c.rows.count(visitorNo), 1u) << "row " << int{visitorNo};
      const int expected = c.level == 1 ? first : c.level >= 6 ? 51 : ((c.level - 1) * 10 + 1 + first) & 0xFF;
      EXPECT_EQ(visitorNo, expected);
      EXPECT_EQ(visitTopic, topic) << "the row takes exactly one draw";
      seen.insert(visitorNo);
      EXPECT_FALSE(Form1->char_name.caption().empty());
    }
    EXPECT_EQ(seen, c.rows);
  }
  EXPECT_TRUE(ui::Dialogs().errors.empty()) << ui::Dialogs().errors.front();
}

// A line whose gift is 199 (line 5 included, with no test) ends the visit at the first press:
// no message, no sound, no item.
TEST_F(VisitorsTest, NoGiftEndsTheVisitAtOnce) {
  for (int topic = 1; topic <= 5; ++topic) {
    SCOPED_TRACE(testing::Message() << "line " << topic);
    SetGift(topic, kNoGift);
    Talking(topic);
    const std::size_t queued = Queued();
    const ui::WaveHandle cue = Form1->waveSlot2;
    Form1->sankaku.press();
    ExpectVisitEnded();
    EXPECT_EQ(Queued(), queued);
    EXPECT_EQ(Form1->waveSlot2, cue);
    EXPECT_EQ(Form1->item_l.count(), 0);
    EXPECT_EQ(rako.owned[kNoGift], 0);
  }
  EXPECT_EQ(testsOpened_, 0);
}

struct GiftCase {
  const char* what;
  std::uint8_t ownedBefore;
  bool received;
};

// A new item is announced, heard and listed; an owned one only announced. Only the value 1
// counts as owned (a save file may hold others). A second press ends the visit.
TEST_F(VisitorsTest, GiftIsReceivedUnlessAlreadyOwned) {
  ASSERT_TRUE(Form1->WaveMix1.HasDevice()) << "the tests run with SDL's dummy audio driver";
  const GiftCase cases[] = {{"new", 0, true}, {"owned", 1, false}, {"flag 2 from a save", 2, true}};
  const int item = 4;
  const std::string& name = itemTable[item].name;
  ASSERT_FALSE(name.empty());
  for (const GiftCase& c : cases) {
    for (int topic = 1; topic <= 4; ++topic) {
      SCOPED_TRACE(testing::Message() << c.what << ", line " << topic);
      Form1->item_l.clear();
      Form1->item_l.add(SJ("前からの品"));
      rako.owned.fill(0);
      rako.owned[item] = c.ownedBefore;
      SetGift(topic, item);
      Talking(topic);
      const std::size_t queued = Queued();

      Form1->sankaku.press();
      EXPECT_EQ(Form1->kaiwa.caption(),
                name + (c.received ? SJ("を手に入れた！") : SJ("は既に持っているので入手しなかった")));
      EXPECT_EQ(Queued(), queued + (c.received ? 1 : 0));
      ASSERT_EQ(Form1->item_l.count(), c.received ? 2 : 1);
      EXPECT_EQ(Form1->item_l.item(Form1->item_l.count() - 1), c.received ? name : SJ("前からの品"));
      EXPECT_EQ(rako.owned[item], 1);
      EXPECT_EQ(visitTopic, 255);
      EXPECT_TRUE(Form1->sankaku.visible());
      EXPECT_EQ(visitActive, 1);

      Form1->sankaku.press();
      ExpectVisitEnded();
      EXPECT_EQ(Form1->item_l.count(), c.received ? 2 : 1) << "the list keeps the gift";
    }
  }
  EXPECT_EQ(testsOpened_, 0);
}

// A received gift plays the gift's cue and no other.
TEST_F(VisitorsTest, GiftPlaysItsCue) {
  const int item = 4;
  for (bool onlyWav0 : {true, false}) {
    SCOPED_TRACE(onlyWav0 ? "only the gift's cue" : "every cue but the gift's");
    rako.owned.fill(0);
    SetGift(1, item);
    Talking(1);
    if (onlyWav0)
      OnlyCues({Cue::Gift});
    else
      AllCuesBut(Cue::Gift);
    EXPECT_EQ(HearsCue([] { Form1->sankaku.press(); }), onlyWav0);
    EXPECT_EQ(rako.owned[item], 1);
  }
}

// Every mouse button presses ▼ alike.
TEST_F(VisitorsTest, AnyMouseButtonPresses) {
  for (ui::MouseButton b : {ui::MouseButton::Left, ui::MouseButton::Right, ui::MouseButton::Middle}) {
    SCOPED_TRACE(static_cast<int>(b));
    rako.owned.fill(0);
    SetGift(2, 3);
    Talking(2);
    Form1->sankaku.press(b);
    EXPECT_EQ(Form1->kaiwa.caption(), itemTable[3].name + SJ("を手に入れた！"));
    Form1->sankaku.press(b);
    ExpectVisitEnded();
  }
}

// A press before any visitor has come (and after a visit, before the next) does nothing.
TEST_F(VisitorsTest, PressWithNoVisitorDoesNothing) {
  Form1->sankaku.press();
  EXPECT_EQ(Form1->kaiwa.caption(), SJ("会話"));
  EXPECT_EQ(Form1->item_l.count(), 0);
  EXPECT_EQ(rako.owned, decltype(rako.owned){});
}

struct TestCourse {
  const char* what;
  bool pass;
  bool closeBoxAfterFiring;  // the player closes the window instead of pressing on
};

// Line 5 opens the missile test. A failed test ends the visit with no item; a passed one hands the
// gift over in the same press, and the next press ends the visit without another test. Closing
// the window after the shot finishes the drawn course: a destroyed target still earns the gift.
TEST_F(VisitorsTest, LineFiveGoesThroughTheMissileTest) {
  const TestCourse courses[] = {{"failed", false, false},
                                {"passed", true, false},
                                {"closed after a hit", true, true},
                                {"closed after a miss", false, true}};
  const int item = 11;
  const std::string& name = itemTable[item].name;
  for (const TestCourse& c : courses) {
    SCOPED_TRACE(c.what);
    rako.owned.fill(0);
    Form1->item_l.clear();
    SetGift(5, item);
    Talking(5);
    testsOpened_ = 0;
    RunTestsTo(c.pass);
    if (c.closeBoxAfterFiring) {
      ui::SetModalDriver([this](ui::Form& f) {
        ++testsOpened_;
        Form5->go_b.click();
        f.pressCloseBox();
      });
    }
    const std::size_t queued = Queued();
    const std::int32_t exp = rako.exp;
    Form1->sankaku.press();
    EXPECT_EQ(testsOpened_, 1);
    EXPECT_FALSE(Form5->visible());
    EXPECT_EQ(Form5->testStep, 0);
    const bool received = c.pass;
    if (!received) {
      ExpectVisitEnded();
      EXPECT_EQ(Queued(), queued);
      EXPECT_EQ(Form1->item_l.count(), 0);
      EXPECT_EQ(rako.owned[item], 0);
      EXPECT_EQ(testPassed, 0);
      continue;
    }
    EXPECT_EQ(testPassed, 1);
    EXPECT_GE(rako.exp, exp + 3) << "the test's experience comes before the gift";
    EXPECT_EQ(Form1->kaiwa.caption(), name + SJ("を手に入れた！"));
    EXPECT_EQ(Queued(), queued + 1);
    ASSERT_EQ(Form1->item_l.count(), 1);
    EXPECT_EQ(Form1->item_l.item(0), name);
    EXPECT_EQ(rako.owned[item], 1);
    Form1->sankaku.press();
    ExpectVisitEnded();
    EXPECT_EQ(testsOpened_, 1);
  }
}

// Before the test the window is given the visitor's picture and its scene's first cell.
TEST_F(VisitorsTest, TestWindowGetsTheVisitorAndTheFirstCell) {
  charTable[kRow].cg = "visitor_oota.bmp";
  ui::Bitmap visitor;
  visitor.loadFromFile(ui::ProgramPath("visitor_oota.bmp"));
  // Leave the last explosion frame in the test scene, as a finished test does.
  Form5->rako_cg.canvas().copyRect({0, 0, 128, 128}, Form5->haikei.picture().canvas(), {1152, 0, 1280, 128});
  SetGift(5, 2);
  Talking(5);
  ui::SetModalDriver([&](ui::Form& f) {
    for (auto [x, y] : {std::pair{0, 0}, {60, 100}, {99, 179}})
      EXPECT_EQ(Form5->boy_cg.picture().canvas().pixel(x, y), visitor.canvas().pixel(x, y));
    for (auto [x, y] : {std::pair{0, 0}, {127, 127}, {5, 90}})
      EXPECT_EQ(Form5->rako_cg.picture().canvas().pixel(x, y), CoordinateColour(x, y));
    f.close();
  });
  Form1->sankaku.press();
  EXPECT_TRUE(ui::Dialogs().errors.empty());
}

// While the test window shows, a press on ▼ changes nothing (and opens no second test).
TEST_F(VisitorsTest, PressDuringTheTestChangesNothing) {
  SetGift(5, 2);
  Talking(5);
  const auto run = [this](ui::Form& f) {
    const std::string said = Form1->kaiwa.caption();
    Form1->sankaku.press();
    Form1->sankaku.press(ui::MouseButton::Right);
    EXPECT_EQ(Form1->kaiwa.caption(), said);
    EXPECT_EQ(visitTopic, 5);
    EXPECT_EQ(visitActive, 1);
    EXPECT_EQ(Form1->item_l.count(), 0);
    EXPECT_EQ(rako.owned[2], 0);
    EXPECT_TRUE(Form1->sankaku.visible());
    ++testsOpened_;
    f.close();
  };
  ui::SetModalDriver(run);
  Form1->sankaku.press();
  EXPECT_EQ(testsOpened_, 1);
  EXPECT_TRUE(ui::Dialogs().errors.empty()) << ui::Dialogs().errors.front();
}

// A visitor picture that cannot be loaded is reported; the visitor still arrives in the last
// approach frame and can be answered, and the test window then shows that same frame.
TEST_F(VisitorsTest, MissingPictureStillBringsTheVisitor) {
  for (std::size_t r = 0; r <= 10; ++r) charTable[r].cg = "nobody.bmp";
  visitActive = 1;
  for (int tick = 0; tick < 6; ++tick) Form1->Timer6Timer();
  ASSERT_EQ(ui::Dialogs().errors.size(), 1u);
  EXPECT_NE(ui::Dialogs().errors[0].find("nobody.bmp"), std::string::npos) << ui::Dialogs().errors[0];
  EXPECT_TRUE(Form1->sankaku.visible());
  EXPECT_EQ(Form1->char_name.caption(), charTable[visitorNo].name);
  ExpectSceneCell(5);

  const tchar& v = charTable[visitorNo];
  const std::uint8_t gift = v.gifts[5] != kNoGift ? v.gifts[5] : std::uint8_t{2};
  charTable[visitorNo].gifts[5] = gift;
  visitTopic = 5;
  RunTestsTo(true);
  ui::SetModalDriver([&](ui::Form& f) {
    for (auto [x, y] : {std::pair{0, 0}, {99, 179}})
      EXPECT_EQ(Form5->boy_cg.picture().canvas().pixel(x, y), CoordinateColour(500 + x, y));
    ++testsOpened_;
    for (int press = 0; press < 6 && Form5->testStep != 99; ++press) Form5->go_b.click();
    ASSERT_EQ(Form5->testStep, 99);
    Form5->go_b.click();
    (void)f;
  });
  Form1->sankaku.press();
  EXPECT_EQ(testsOpened_, 1);
  EXPECT_EQ(ui::Dialogs().errors.size(), 2u);
  EXPECT_EQ(Form1->kaiwa.caption(), itemTable[gift].name + SJ("を手に入れた！"));
  Form1->sankaku.press();
  ExpectVisitEnded();
}

// A visitor's picture named outside the program folder is refused and never shown, like a missing
// one; a name written on Windows, with '\\' and other case, is found.
TEST_F(VisitorsTest, PictureNamesStayInTheProgramFolder) {
  const std::string inner = programDir_ + "game/";
  std::filesystem::create_directories(inner + "cg");
  // The same picture beside the inner program folder and in its cg folder.
  for (const std::string& path : {programDir_ + "visitor3.bmp", inner + "cg/visitor3.bmp"})
    WritePicture(path, 100, 180, [](int x, int y) { return static_cast<std::uint32_t>(x * 0x010203 + y); });
  ui::SetProgramDir(inner);
  struct {
    const char* cg;
    bool shown;
  } const cases[] = {
      {"..\\visitor3.bmp", false}, {"cg\\..\\..\\visitor3.bmp", false}, {"CG\\Visitor3.BMP", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cg);
    EndAVisit();
    ui::Dialogs() = {};
    for (std::size_t r = 0; r <= 10; ++r) charTable[r].cg = c.cg;
    visitActive = 1;
    for (int tick = 0; tick < 6; ++tick) Form1->Timer6Timer();
    EXPECT_TRUE(Form1->sankaku.visible());
    if (c.shown) {
      EXPECT_TRUE(ui::Dialogs().errors.empty());
      EXPECT_TRUE(ShowsFile(Form1->boy_cg.picture(), inner + "cg/visitor3.bmp"));
    } else {
      ASSERT_EQ(ui::Dialogs().errors.size(), 1u);
      EXPECT_NE(ui::Dialogs().errors[0].find("プログラムのフォルダの外を指しています"), std::string::npos)
          << ui::Dialogs().errors[0];
      ExpectSceneCell(5);
    }
  }
}

// In a running game a visitor comes, shown three seconds after the first approach frame, and
// stays as long as the player does not press ▼: no other visitor comes meanwhile.
TEST_F(VisitorsTest, VisitorComesAndStaysUntilAnswered) {
  StartNewGame(SJ("ラコ"));
  std::int64_t firstFrame = -1;
  for (int step = 0; step < 600 && !Form1->sankaku.visible(); ++step) {
    Advance(100);
    if (firstFrame < 0 && arrivalFrame == 1) firstFrame = ui::Clock::Now();
  }
  ASSERT_TRUE(Form1->sankaku.visible()) << "no visitor in a minute";
  EXPECT_EQ(ui::Clock::Now() - firstFrame, 3000);
  EXPECT_LE(visitorNo, 10);

  const std::string said = Form1->kaiwa.caption();
  const std::uint8_t who = visitorNo;
  Advance(60000);
  EXPECT_EQ(Form1->kaiwa.caption(), said);
  EXPECT_EQ(visitorNo, who);
  EXPECT_EQ(arrivalFrame, 6);
  EXPECT_TRUE(ui::Dialogs().errors.empty());
}

}  // namespace
