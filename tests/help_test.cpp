// The list of the controls: made from the one table of controls, as README's lists are; every
// press a window shows has its row; every row shows whole; F1 opens it from each window at that
// window's part, over a modal window too, and F1 or Escape closes it; it changes nothing of the
// game and a recording holds none of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/edit.h"
#include "platform/input.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "screens/help/controls.h"
#include "screens/help/formhelp.h"
#include "screens/raising/keys.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

using ui::Language;

// Every language of the table.
std::vector<Language> Languages() {
  std::vector<Language> all;
  for (const ui::LanguageRow& row : Language::Table()) all.push_back(Language::Named(row.code));
  return all;
}
const std::vector<Language> kLanguages = Languages();

// A row as README lists it: "- **▼**（V）：訪問者の…" / "- **▼** (V): takes the…".
std::string ReadmeBullet(const ControlRow& row, Language language) {
  const bool english = language == Language::Named("en");
  const std::string also = row.also.in(language);
  std::string line = "- **" + std::string(row.press.in(language)) + "**";
  if (!also.empty()) line += english ? " (" + also + ")" : "（" + also + "）";
  return line + (english ? ": " : "：") + row.does.in(language) + "\n";
}

// README's short list: the brief rows, in the table's order.
std::string ReadmeBriefList(Language language) {
  std::string list;
  for (const ControlRow& row : ControlTable())
    if (row.brief) list += ReadmeBullet(row, language);
  return list;
}

// README's whole list: every row under the heading of its place.
std::string ReadmeFullList(Language language) {
  std::string list;
  for (const PlaceRows& place : ControlsByPlace()) {
    list +=
        (list.empty() ? "" : "\n") + std::string("**") + PlaceHeading(place.place).in(language) + "**\n\n";
    for (const ControlRow* row : place.rows) list += ReadmeBullet(*row, language);
  }
  return list;
}

// README's lists lie between marks that name them: "<!-- controls ja brief: ... -->" up to
// "<!-- /controls -->".
struct ReadmeList {
  Language language;
  bool brief;
  std::string mark() const {
    return std::string("<!-- controls ") + ui::LanguageCode(language) + (brief ? " brief" : "") +
           ": made from the table of controls, tests/help_test.cpp -->\n";
  }
  std::string expected() const { return brief ? ReadmeBriefList(language) : ReadmeFullList(language); }
};
constexpr const char* kEndMark = "<!-- /controls -->\n";
const ReadmeList kReadmeLists[] = {{Language::Japanese(), true},
                                   {Language::Named("en"), true},
                                   {Language::Japanese(), false},
                                   {Language::Named("en"), false}};

std::string ReadReadme() {
  std::ifstream in(RAKO_README, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// README lists the controls from the same table as the list F1 opens: the short list on its first
// screen (before the pictures) and the whole one further on, in both languages. With
// RAKO_UPDATE_README=1 the test writes the lists into README instead of comparing them.
TEST(ControlsTable, ReadmeListsTheSameRows) {
  std::string readme = ReadReadme();
  ASSERT_FALSE(readme.empty());
  const bool update = std::getenv("RAKO_UPDATE_README") != nullptr;
  for (const ReadmeList& list : kReadmeLists) {
    SCOPED_TRACE(list.mark());
    const std::size_t start = readme.find(list.mark());
    ASSERT_NE(start, std::string::npos) << "README.md has no list marked " << list.mark();
    const std::size_t from = start + list.mark().size();
    const std::size_t to = readme.find(kEndMark, from);
    ASSERT_NE(to, std::string::npos);
    if (update) readme.replace(from, to - from, list.expected());
    EXPECT_EQ(readme.substr(from, readme.find(kEndMark, from) - from), list.expected())
        << "RAKO_UPDATE_README=1 build/tests/help_test --gtest_filter='*Readme*' writes it";
    // The short lists are on README's first screen, before the pictures.
    if (list.brief) {
      EXPECT_LT(start, readme.find("!["));
    }
  }
  if (update) {
    std::ofstream out(RAKO_README, std::ios::binary);
    out << readme;
  }
}

// Every row says something in each language, and the short list holds the handful a newcomer needs
// (at least one way to start, to answer a visitor, to train, to use an item, to stop a runaway, to
// end, and the list itself), no more than a screen.
TEST(ControlsTable, RowsAreWholeAndTheShortListIsShort) {
  int brief = 0;
  for (const ControlRow& row : ControlTable()) {
    for (const Language language : kLanguages) {
      EXPECT_FALSE(row.press.in(language).empty()) << row.press.ja;
      EXPECT_FALSE(row.does.in(language).empty()) << row.press.ja;
      EXPECT_EQ(row.also.in(Language::Japanese()).empty(), row.also.in(language).empty()) << row.press.ja;
    }
    brief += row.brief ? 1 : 0;
  }
  EXPECT_GE(brief, 7);
  EXPECT_LE(brief, 12);
}

// The raising screen's keys as the help text names them (screens/raising/keys.h) are the table's:
// each has its row, the key the row's press or its other way, and the same words where the key is
// the press itself (S, R, P) or the row's caption among them where the key presses a control
// (1 presses 核); and no row names a letter or digit key that the help text leaves out.
TEST(ControlsTable, HoldsTheRaisingScreensKeysAsTheHelpTextNamesThem) {
  for (const RaisingKey& k : RaisingKeys()) {
    SCOPED_TRACE(k.key);
    int rows = 0;
    bool captionNamed = false;
    for (const ControlRow& row : ControlTable()) {
      if (row.place != Place::Raising) continue;
      if (k.key == std::string(row.press.ja)) {
        ++rows;
        captionNamed = true;
        EXPECT_EQ(row.does.ja, std::string(k.what));
        EXPECT_EQ(row.does.in(Language::Named("en")), ui::TextIn(Language::Named("en"), {}, k.what));
      } else if (k.key == std::string(row.also.ja)) {
        ++rows;
        const std::string english = ui::TextIn(Language::Named("en"), {}, k.what);
        captionNamed =
            captionNamed || (std::string(k.what).find(row.press.ja) != std::string::npos &&
                             english.find(row.press.in(Language::Named("en"))) != std::string::npos);
      }
    }
    EXPECT_GT(rows, 0) << "the list of the controls has no row for the key " << k.key;
    EXPECT_TRUE(captionNamed) << "the help text's words for " << k.key << " name none of its rows' captions";
  }
  for (const ControlRow& row : ControlTable()) {
    if (row.place != Place::Raising) continue;
    for (const std::string key : {row.press.ja, row.also.ja}) {
      if (key.size() != 1) continue;
      bool named = false;
      for (const RaisingKey& k : RaisingKeys()) named = named || key == k.key;
      EXPECT_TRUE(named) << "the help text does not name the key " << key;
    }
  }
}

class ControlsList : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    CreateWindows();
  }
};

// The same, in each language.
class ControlsListIn : public GameTest, public testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ui::SetLanguage(GetParam());
    CreateWindows();
  }
};

// The list's entries as it shows them, in UTF-8.
std::vector<std::string> Entries() {
  std::vector<std::string> entries;
  for (int i = 0; i < FormHelp->controls_l.count(); ++i)
    entries.push_back(ui::Utf8FromGame(FormHelp->controls_l.item(i)));
  return entries;
}

// The list shows the table's rows, each under its place's heading, in the game's language: the
// same rows README lists.
TEST_P(ControlsListIn, ShowsEveryRowOfTheTable) {
  std::vector<std::string> expected;
  for (const PlaceRows& place : ControlsByPlace()) {
    expected.push_back(PlaceHeading(place.place).in(GetParam()));
    for (const ControlRow* row : place.rows) expected.push_back("  " + ControlLine(*row, GetParam()));
  }
  EXPECT_EQ(Entries(), expected);
  // Every entry shows whole: each column's text ends before the next column (a space's width
  // apart) and the last within the list's width, and every line shows without scrolling.
  constexpr int kFrame = 2;
  constexpr int kSpace = 4;
  const std::vector<int> reach = FormHelp->controls_l.widestEntry();
  const std::vector<int> ends = {FormHelp->kAlsoColumn - kSpace, FormHelp->kDoesColumn - kSpace,
                                 FormHelp->controls_l.width() - 2 * kFrame};
  ASSERT_EQ(reach.size(), ends.size());
  for (std::size_t column = 0; column < reach.size(); ++column)
    EXPECT_LE(reach[column], ends[column]) << "column " << column;
  EXPECT_LE(FormHelp->controls_l.count() * 16, FormHelp->controls_l.height() - 2 * kFrame);
}

// Every button and mark a window shows has its row, named by its caption as that window shows it
// (in a runaway, 研究 is 停止).
TEST_P(ControlsListIn, NamesEveryPressByItsCaption) {
  const Language language = GetParam();
  const struct {
    Place place;
    std::string caption;
  } presses[] = {
      {Place::Title, Form2->start_b.caption()},
      {Place::Title, Form2->Button3.caption()},
      {Place::Title, Form2->Button2.caption()},
      {Place::Raising, Form1->sankaku.caption()},
      {Place::Raising, Form1->Button1.caption()},
      {Place::Raising, Form1->seimitu_b.caption()},
      {Place::Raising, TX("停止")},
      {Place::Raising, Form1->Button3.caption()},
      {Place::Raising, Form1->item_use_mark.caption()},
      {Place::Raising, Form1->Button10.caption()},
      {Place::MissileTest, Form5->go_b.caption()},
      {Place::Picture, Form3->Button1.caption()},
  };
  const std::string bracket = language.isJapanese() ? "（" : " (";
  for (const auto& p : presses) {
    // A caption's part before its bracket names it (続き（ｐｏｒｏｍｉ）: 続き).
    std::string name = ui::Utf8FromGame(p.caption);
    if (const auto at = name.find(bracket); at != std::string::npos) name.resize(at);
    bool found = false;
    for (const ControlRow& row : ControlTable()) {
      const std::string press = row.press.in(language);
      found = found || (row.place == p.place && (press == name || press.rfind(name + bracket, 0) == 0));
    }
    EXPECT_TRUE(found) << "no row for \"" << name << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ControlsListIn, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& language) {
                           return std::string(ui::LanguageCode(language.param));
                         });

// F1 in each window opens the list over it at that window's part, with the focus in the list;
// Escape closes it, and so does F1 in it. Over the modal title screen and missile test the list
// takes its keys all the same; the window behind a modal one takes no F1.
TEST_F(ControlsList, F1OpensItFromEveryWindowAndEscapeOrF1ClosesIt) {
  titlePending = 0;
  Form1->show();
  const auto openAndClose = [](ui::Form& from, Place place, std::uint16_t closeKey) {
    from.sendKey(ui::kKeyF1);
    // The desktop activates the list's window.
    ui::ProcessEvents();
    ASSERT_TRUE(FormHelp->visible());
    EXPECT_EQ(FormHelp->controls_l.itemIndex(), FormHelp->HeadingRow(place));
    EXPECT_EQ(ui::Utf8FromGame(FormHelp->controls_l.item(FormHelp->controls_l.itemIndex())),
              PlaceHeading(place).in(Language::Japanese()));
    EXPECT_TRUE(FormHelp->controls_l.focused());
    FormHelp->sendKey(closeKey);
    EXPECT_FALSE(FormHelp->visible());
  };
  for (const std::uint16_t closeKey : {ui::kKeyEscape, ui::kKeyF1}) {
    SCOPED_TRACE(closeKey == ui::kKeyEscape ? "closed by Escape" : "closed by F1");
    openAndClose(*Form1, Place::Raising, closeKey);
    Form3->show();
    openAndClose(*Form3, Place::Picture, closeKey);
    Form3->hide();
    for (ui::Form* modal : {static_cast<ui::Form*>(Form2), static_cast<ui::Form*>(Form5)}) {
      ui::SetModalDriver([&](ui::Form& f) {
        ASSERT_EQ(&f, modal);
        openAndClose(f, modal == Form2 ? Place::Title : Place::MissileTest, closeKey);
        // Behind the modal window F1 does nothing.
        Form1->sendKey(ui::kKeyF1);
        EXPECT_FALSE(FormHelp->visible());
        f.close();
      });
      modal->showModal();
      ui::SetModalDriver(nullptr);
    }
  }
  // Escape closes only the list: in the raising screen it does nothing.
  Form1->sendKey(ui::kKeyEscape);
  EXPECT_TRUE(Form1->visible());
  EXPECT_FALSE(Form1->closed());
}

// The list opened over the title screen stays up and takes its keys once the title has closed.
TEST_F(ControlsList, OutlivesTheModalWindowItWasOpenedOver) {
  ui::SetModalDriver([](ui::Form& f) {
    f.sendKey(ui::kKeyF1);
    Form2->Edit1.setText(SJ("ぴぴぴ"));
    Form2->start_b.click();
  });
  Form1->sendActivation();
  ui::SetModalDriver(nullptr);
  EXPECT_FALSE(Form2->visible());
  ASSERT_TRUE(FormHelp->visible());
  FormHelp->controls_l.keyDown(ui::kKeyDown);
  EXPECT_EQ(FormHelp->controls_l.itemIndex(), FormHelp->HeadingRow(Place::Title) + 1);
  FormHelp->sendKey(ui::kKeyEscape);
  EXPECT_FALSE(FormHelp->visible());
}

// The list is no input of the game: F1, Escape and the list's own keys and presses reach no
// recording, and nothing of the game moves.
TEST_F(ControlsList, IsNoInputOfTheGame) {
  StartNewGame(SJ("ぴぴぴ"));
  Form1->Timer1.setEnabled(false);
  Form1->Timer6.setEnabled(false);
  std::vector<ui::Input> seen;
  ui::SetInputObserver([&](const ui::Input& in) { seen.push_back(in); });
  const trako before = rako;
  Form1->sendKey(ui::kKeyF1);
  FormHelp->controls_l.keyDown(ui::kKeyDown);
  FormHelp->controls_l.press(3);
  FormHelp->sendKey(ui::kKeyEscape);
  ui::SetInputObserver(nullptr);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(rako.name, before.name);
  EXPECT_EQ(rako.hp, before.hp);
  // A press in the raising screen is still an input.
  ui::SetInputObserver([&](const ui::Input& in) { seen.push_back(in); });
  Form1->Button1.click();
  ui::SetInputObserver(nullptr);
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
