// The game in each language: the windows as they are made and as they play show no text of another
// language (and in a language in letters no Japanese) in any caption, tooltip or box; every
// program text fits its component in the language's face; the name box takes a name as the
// language writes it; and the game itself is the same in every language (the numbers read back
// from the captions read alike, so the same seed and inputs store the same game).
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/rules/condition_rules.h"
#include "game/rules/effects_rules.h"
#include "game/rules/missiletest_rules.h"
#include "game/rules/periodic_rules.h"
#include "game/savefile.h"
#include "platform/button.h"
#include "platform/edit.h"
#include "platform/graphics.h"
#include "platform/internal/access.h"
#include "platform/label.h"
#include "platform/language.h"
#include "platform/listbox.h"
#include "platform/sjis.h"
#include "screens/help/formhelp.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

// A fixed label's caption shows whole: its lines fit the label's width and its height, a line a
// character height.
void ExpectFits(const ui::Label& l, const std::string& what) {
  const int lines = l.linesLaidOut();
  EXPECT_LE(lines * l.font().pixelHeight(), std::max(l.height(), l.font().pixelHeight()))
      << what << ": \"" << ui::Utf8FromGame(l.caption()) << "\" takes " << lines << " lines";
  EXPECT_LE(l.widestLine(), l.width()) << what << ": \"" << ui::Utf8FromGame(l.caption()) << "\" is "
                                       << l.widestLine() << " pixels wide in " << l.width();
}

// A button's caption shows whole inside its frame.
constexpr int kButtonFrame = 2;
void ExpectFits(const ui::Button& b, const std::string& what) {
  EXPECT_LE(ui::TextWidth(b.font(), b.caption()), b.width() - 2 * kButtonFrame)
      << what << ": \"" << ui::Utf8FromGame(b.caption()) << "\"";
}

// The longest name the name box takes: twelve wide letters.
const std::string kLongestName = "WWWWWWWWWWWW";

// Every language of the table but the Japanese: the languages in letters.
std::vector<std::string> LanguagesInLetters() {
  std::vector<std::string> codes;
  for (const ui::LanguageRow& row : ui::Language::Table())
    if (!ui::Language::Named(row.code).isJapanese()) codes.push_back(row.code);
  return codes;
}
std::vector<std::string> EveryLanguage() {
  std::vector<std::string> codes;
  for (const ui::LanguageRow& row : ui::Language::Table()) codes.push_back(row.code);
  return codes;
}

class LanguageGame : public GameTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ui::SetLanguage(ui::Language::Named(GetParam()));
  }
  std::vector<ui::Form*> Windows() const { return {Form1, Form2, Form3, Form5, FormHelp}; }
};

// The game in a language in letters.
class LettersGame : public LanguageGame {};

const char* const kWindowNames[] = {"raising screen", "title screen", "picture window", "missile test",
                                    "controls"};

// The four windows as start-up makes them speak the game's language everywhere: no text of
// another language, and in a language in letters no Japanese.
TEST_P(LanguageGame, WindowsAsMadeShowOnlyTheirLanguage) {
  const std::set<std::string> foreign = ForeignTexts(ui::CurrentLanguage());
  ASSERT_GT(foreign.size(), 300u);
  CreateWindows();
  for (std::size_t i = 0; i < std::size(kWindowNames); ++i) {
    ExpectOnlyItsLanguage(*Windows()[i], kWindowNames[i], foreign);
    if (!ui::CurrentLanguage().isJapanese()) ExpectNoJapanese(*Windows()[i], kWindowNames[i]);
  }
  EXPECT_EQ(ui::Utf8FromGame(Form2->Label4.caption()), ui::CurrentLanguage().isJapanese() ? "ラコ" : "Rako");
}

// The check above finds a text of another language where one has crept in.
TEST_P(LanguageGame, AWindowWithATextOfAnotherLanguageIsFound) {
  CreateWindows();
  const std::set<std::string> foreign = ForeignTexts(ui::CurrentLanguage());
  const char* other = ui::CurrentLanguage().code() == std::string("en") ? "fr" : "en";
  ui::SetLanguage(ui::Language::Named(other));
  const std::string stop = TU("初期化＆スタート（タキオン）");
  ui::SetLanguage(ui::Language::Named(GetParam()));
  Form1->seimitu_b.setCaption(ui::GameFromUtf8(stop + " "));
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
    ExpectOnlyItsLanguage(*Form1, "raising screen", foreign);
  }
  ASSERT_GE(failures.size(), 1) << stop;
  for (int i = 0; i < failures.size(); ++i)
    EXPECT_THAT(failures.GetTestPartResult(i).message(), testing::HasSubstr(stop));
}

// Every component's own text fits it in the language's face, at the layout's sizes.
TEST_P(LettersGame, ProgramTextsFitTheirComponents) {
  CreateWindows();
  for (ui::Form* f : Windows()) {
    int index = 0;
    for (const ui::Control* c : ui::LayerAccess::controls(*f)) {
      const std::string what = ui::Utf8FromGame(f->caption()) + " component " + std::to_string(index++);
      // The debug buttons lie outside the client area, and the picture window's design captions
      // are never seen.
      if (c->left() >= f->clientWidth() || f == Form3) continue;
      if (const auto* l = dynamic_cast<const ui::Label*>(c); l && l->fixedSize()) ExpectFits(*l, what);
      if (const auto* b = dynamic_cast<const ui::Button*>(c)) ExpectFits(*b, what);
    }
  }
  // The research button during a runaway.
  Form1->seimitu_b.setCaption(TX("停止"));
  ExpectFits(Form1->seimitu_b, "seimitu_b in a runaway");
}

// Where a label's widest line is drawn, from its window's left edge.
std::pair<int, int> TextSpan(const ui::Label& l) {
  const int w = l.widestLine();
  switch (l.alignment()) {
    case ui::Align::Right: return {l.left() + l.width() - w, l.left() + l.width()};
    case ui::Align::Center: return {l.left() + (l.width() - w) / 2, l.left() + (l.width() + w) / 2};
    case ui::Align::Left: break;
  }
  return {l.left(), l.left() + w};
}

// Every label's text lies inside its window, also where its box reaches past an edge (the title
// screen's hint starts left of the window).
TEST_P(LettersGame, LabelTextsLieInsideTheirWindows) {
  CreateWindows();
  for (ui::Form* f : Windows()) {
    int index = 0;
    for (const ui::Control* c : ui::LayerAccess::controls(*f)) {
      const auto* l = dynamic_cast<const ui::Label*>(c);
      ++index;
      // The missile test's kekka lies right of the window by design, seen only in a widened one.
      if (l == nullptr || l->caption().empty() || c->left() >= f->clientWidth()) continue;
      const auto [from, to] = TextSpan(*l);
      const std::string what = ui::Utf8FromGame(f->caption()) + " component " + std::to_string(index - 1) +
                               " \"" + ui::Utf8FromGame(l->caption()) + "\"";
      EXPECT_GE(from, 0) << what;
      EXPECT_LE(to, f->clientWidth()) << what;
    }
  }
}

// The texts the game writes as it plays fit where it writes them, with the longest name.
TEST_P(LettersGame, TextsWrittenInPlayFitTheirLabels) {
  CreateWindows();
  trako r{};
  r.name = kLongestName;
  const auto fits = [](ui::Label& l, const std::string& text, const std::string& what) {
    l.setCaption(text);
    ExpectFits(l, what);
  };
  for (std::uint8_t c = condNormal; c <= condExplosion; ++c) {
    trako shown{};
    shown.condition = c;
    std::int32_t frame = 0, ticks = 0;
    const rules::Display d = rules::DisplayTick(shown, frame, ticks);
    if (d.word) fits(Form1->feel_l, *d.word, "condition word " + std::to_string(c));
  }
  ui::Font verdict = Form1->feel_l.font();
  verdict.height = 12;
  Form1->feel_l.setFont(verdict);
  for (auto [strength, precision] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{100, 100}})
    fits(Form1->feel_l, rules::EndingVerdict(r, strength, precision, 100), "the ending's verdict");
  fits(Form1->feel_l, ui::Fill(TX("%1は人間になった"), {r.name}), "becoming human");

  for (int kind = 0; kind <= 53; ++kind) {
    for (int amount : {-100, 100}) {
      trako changed = r;
      std::int32_t ticks = 0;
      fits(Form1->itemabout, rules::ApplyItemEffect(changed, kind, amount, ticks).line,
           "the result of kind " + std::to_string(kind));
    }
  }
  fits(Form1->itemabout, TX("このアイテムは使用不可だ"), "an unusable item");
  fits(Form1->itemabout, TX("友情が芽生えた"), "the feelings item");

  tchar visitor{};
  visitor.name = kLongestName;
  std::uint8_t passed = 0;
  for (std::uint8_t step :
       {rules::stepMissed, rules::stepDestroyed, rules::stepStands, rules::stepReward, rules::stepLeaves})
    for (int draw = 0; draw < 12; ++draw) {
      trako t = r;
      if (const auto press = rules::AfterTheShot(step, t, passed, visitor))
        fits(Form5->kaiwa, press->said, "the test's step " + std::to_string(step));
    }
  for (int draw = 0; draw < 30; ++draw) {
    fits(Form5->kaiwa, rules::OpenTest(r, visitor, 50).said, "the test's opening line");
    fits(Form5->kaiwa, rules::Fire(r, visitor, 100, 9999).said, "the shot");
    fits(Form5->kaiwa, rules::Fire(r, visitor, 1, 9999).said, "the shot");
  }
}

// The name box in a language in letters takes a name in letters of any length up to its twelve
// letters, accented ones too, with no input method; the Japanese one keeps ignoring a name of odd
// byte length.
TEST_P(LettersGame, NameBoxTakesANameInLetters) {
  CreateWindows();
  EXPECT_FALSE(Form2->Edit1.inputMethodOn());
  StartNewGame("Bob");
  EXPECT_EQ(Form1->caption(), "Bob");
  EXPECT_EQ(rako.name, "Bob");
  struct Typed {
    const char* text;
    bool taken;
  } const typed[] = {{"Zoé", true}, {"Éléonore-Zoë", true}, {"Éléonore-Zoël", false}, {"Ærøskøbing", true}};
  for (const Typed& t : typed) {
    Form2->Edit1.setText("");
    EXPECT_EQ(Form2->Edit1.type(t.text), t.taken) << t.text;
    EXPECT_EQ(ui::Utf8FromGame(Form2->Edit1.text()), t.taken ? t.text : "") << t.text;
  }
}

// The same seed and the same inputs make the same game in every language: every rule reads the
// numbers back from captions that read alike, and the item list finds the same rows. A player
// trains her, answers every visitor (the missile test too) and uses every item for an hour of game
// time; the stored games are the same byte for byte.
TEST_P(LettersGame, SameSeedAndInputsStoreTheSameGameAsInJapanese) {
  std::string stored[2];
  const ui::Language languages[] = {ui::Language::Japanese(), ui::Language::Named(GetParam())};
  for (int run = 0; run < 2; ++run) {
    if (run > 0) {
      TearDown();
      SetUp();
    }
    ui::SetLanguage(languages[run]);
    CreateWindows();
    StartNewGame("Rako");
    ui::SetModalDriver([](ui::Form&) {
      for (int press = 0; press < 10 && Form5->visible(); ++press) Form5->go_b.click();
    });
    for (int tick = 0; tick < 36000 && !Form1->closed(); ++tick) {
      if (Form1->sankaku.visible()) Form1->sankaku.press();
      if (Form1->item_l.count() > 0 && tick % 50 == 0) {
        Form1->item_l.press(0);
        if (Form1->item_use_mark.visible()) Form1->item_use_mark.press();
        if (Form3->visible()) Form3->Button1.click();
      }
      if (rako.condition == condRunaway)
        Form1->seimitu_b.click();
      else if (rako.hp >= 60)
        (tick % 3 == 0 ? Form1->Button1 : tick % 3 == 1 ? Form1->seimitu_b : Form1->Button3).click();
      Advance(100);
    }
    ui::SetModalDriver(nullptr);
    EXPECT_GT(rako.exp, 20) << "the run played too little to compare";
    if (!Form1->closed()) Form1->SaveData();
    stored[run] = ReadFile(programDir_ + "mydata.dat");
  }
  EXPECT_FALSE(stored[0].empty());
  EXPECT_EQ(stored[0], stored[1]);
}

// A pattern's pieces go in as bytes, once, in the number's place; a lone "%" stays.
TEST(FillTest, PutsEachPieceInItsPlaceOnce) {
  const struct {
    const char* pattern;
    std::vector<std::string> pieces;
    const char* want;
  } cases[] = {
      {"%1 missed!", {"Bob"}, "Bob missed!"},
      {"%2 approved of %1", {"Bob", "Dr. Kei"}, "Dr. Kei approved of Bob"},
      {"%1", {"%2"}, "%2"},
      {"100%", {}, "100%"},
      {"%1%%2", {"a", "b"}, "a%b"},
      {"%3", {"a"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> views(c.pieces.begin(), c.pieces.end());
    std::string got;
    switch (views.size()) {
      case 0: got = ui::Fill(c.pattern, {}); break;
      case 1: got = ui::Fill(c.pattern, {views[0]}); break;
      default: got = ui::Fill(c.pattern, {views[0], views[1]}); break;
    }
    EXPECT_EQ(got, c.want) << c.pattern;
  }
  // In Japanese the pattern gives the bytes of plain concatenation, whatever the name holds.
  const std::string name = "\x82\xA0%1\x81";
  EXPECT_EQ(ui::Fill(SJ("%1を手に入れた！"), {name}), name + SJ("を手に入れた！"));
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageGame, testing::ValuesIn(EveryLanguage()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });
INSTANTIATE_TEST_SUITE_P(Languages, LettersGame, testing::ValuesIn(LanguagesInLetters()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
