/*
 * Starts each game test on its own copy of the program folder with a fixed seed and a manual
 * clock, and checks the texts its windows show. SetUp resets the global state and picks the folder
 * before any window exists; CreateWindows comes next, and the methods that use Form1 depend on it.
 * TearDown puts back process-wide settings, since language, seed, hooks and folder would otherwise
 * carry over to the next test. ForeignTexts gathers other languages' wording, which
 * ExpectOnlyItsLanguage then searches a window for.
 */
#include "support/game_fixture.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/files.h"
#include "platform/internal/access.h"
#include "platform/internal/catalog.h"
#include "platform/label.h"
#include "platform/language.h"
#include "platform/listbox.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/pictures.h"
#include "support/wav.h"

void GameTest::SetUp() {
  ResetProgramState();
  ui::Clock::Start(ui::Pacing::Manual);
  ui::Dialogs() = {};
  ui::SetDialogHook(nullptr);
  ui::SetModalDriver(nullptr);
  ui::SetFixedSeed(12345);
  // A copy of the build's program folder: a test may write mydata.dat and never touches the
  // build's own.
  UseProgramCopy();
}

void GameTest::UseProgramCopy(bool coordinateSheets) {
  programDir_ = MakeProgramCopy();
  if (coordinateSheets) WriteCoordinateSheets(programDir_);
  ui::SetProgramDir(programDir_);
}

void GameTest::CreateWindows() {
  windows_ = std::make_unique<ProgramWindows>();
  Form1->setMain(true);
}

// windows_ is null until CreateWindows has run, so that must come first. The seed is the one SetUp
// uses.
void GameTest::RestartWindows() {
  ResetProgramState();
  ui::SetFixedSeed(12345);
  ui::Clock::Resume();
  windows_->restart();
  Form1->setMain(true);
}

void GameTest::StartNewGame(const std::string& sjisName) {
  // The driver has to be in place before the activation, during which the title screen runs
  // modally; any other form fails the test and gets no name.
  ui::SetModalDriver([&](ui::Form& f) {
    ASSERT_EQ(&f, Form2);
    Form2->Edit1.setText(sjisName);
    Form2->start_b.click();
  });
  Form1->sendActivation();
  // The driver captured sjisName by reference, so it must not outlive this call.
  ui::SetModalDriver(nullptr);
}

void GameTest::StartQuietGame() {
  CreateWindows();
  StartNewGame(SJ("ぴぴぴ"));
  Form1->Timer1.setEnabled(false);
  Form1->Timer6.setEnabled(false);
}

void GameTest::OnlyCues(std::initializer_list<Cue> cues) {
  const std::string dir = MakeTempDir();
  for (Cue c : cues) WriteFile(dir + CueFileName(c), TinyWav());
  // programDir_ is left alone and still names the copy made earlier.
  ui::SetProgramDir(dir);
}

void GameTest::AllCuesBut(Cue cue) {
  const std::string dir = MakeTempDir();
  for (Cue c : kCues)
    if (c != cue) WriteFile(dir + CueFileName(c), TinyWav());
  ui::SetProgramDir(dir);
}

bool GameTest::HearsCue(const std::function<void()>& action) {
  // Judges by the handle: an action that leaves waveSlot2 unchanged counts as silent. Form1 must
  // exist.
  const ui::WaveHandle before = Form1->waveSlot2;
  action();
  return Form1->waveSlot2 != before;
}

void GameTest::TearDown() {
  ui::SetModalDriver(nullptr);
  ui::SetDialogHook(nullptr);
  ui::SetPaintObserver(nullptr);
  windows_.reset();
  ui::ClearFixedSeed();
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
  // A test that played the English game leaves the next one the Japanese game, as the program
  // starts.
  ui::SetLanguage(ui::Language::Japanese());
}

namespace {

// Every text a window shows: its caption, and each component's caption or text, tooltip and
// list entries, each named for a failure.
std::vector<std::pair<std::string, std::string>> ShownTexts(const ui::Form& form, const char* window) {
  std::vector<std::pair<std::string, std::string>> texts{{std::string(window) + " caption", form.caption()}};
  int index = 0;
  for (const ui::Control* c : ui::LayerAccess::controls(form)) {
    const std::string where = std::string(window) + " component " + std::to_string(index++);
    if (const auto* l = dynamic_cast<const ui::Label*>(c)) texts.emplace_back(where, l->caption());
    if (const auto* b = dynamic_cast<const ui::Button*>(c)) texts.emplace_back(where, b->caption());
    if (const auto* e = dynamic_cast<const ui::Edit*>(c)) texts.emplace_back(where, e->text());
    if (const auto* list = dynamic_cast<const ui::ListBox*>(c))
      for (int i = 0; i < list->count(); ++i) texts.emplace_back(where + " entry", list->item(i));
    texts.emplace_back(where + " tooltip", c->hint());
    texts.emplace_back(where + " reader's name", c->readerName());
  }
  return texts;
}

// The texts the player reads from the data files of the game's language, in UTF-8, in one order
// for every language.
std::vector<std::string> ContentTexts() {
  // Refills the global tables from the files of the language now set, so the caller must set it
  // first.
  LoadData(false);
  std::vector<std::string> texts;
  for (const titem& item : itemTable) texts.insert(texts.end(), {item.name, item.about});
  for (const tpic& pic : picTable) texts.insert(texts.end(), {pic.name, pic.about});
  for (const tchar& visitor : charTable) {
    texts.insert(texts.end(), {visitor.name, visitor.about});
    for (std::size_t k = 1; k <= 5; ++k) texts.push_back(visitor.lines[k]);
  }
  for (std::string& t : texts) t = ui::Utf8FromGame(t);
  return texts;
}

}  // namespace

std::set<std::string> ForeignTexts(ui::Language language) {
  const auto counts = [](const std::string& text) {
    // Bytes of 0x80 and up count as letters, which lets in Japanese and accented text: "正義" has
    // six bytes and counts, "Mal" has three and does not.
    return text.size() >= 6 && std::any_of(text.begin(), text.end(), [](char c) {
             return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
           });
  };
  std::set<std::string> foreign;
  std::vector<ui::Language> languages;
  for (const ui::LanguageRow& row : ui::Language::Table()) languages.push_back(ui::Language::Named(row.code));
  // The program's texts: every catalog holds every key.
  const auto in = [](ui::Language l, const ui::CatalogEntry& e) {
    return l.isJapanese() ? std::string(e.japanese)
                          : ui::CatalogText(l, e.context, e.japanese).value_or(e.japanese);
  };
  for (const ui::Catalog& c : ui::Catalogs())
    for (std::size_t i = 0; i < c.size; ++i)
      for (const ui::Language other : languages) {
        const std::string text = in(other, c.entries[i]);
        // Wording that both languages share is not foreign, as "Justice" would be in English and
        // French.
        if (other != language && text != in(language, c.entries[i]) && counts(text)) foreign.insert(text);
      }
  // The content's texts, field by field.
  std::vector<std::vector<std::string>> content;
  for (const ui::Language l : languages) {
    ui::SetLanguage(l);
    content.push_back(ContentTexts());
  }
  // Set before the last read, so that both the layer's language and the tables end on the
  // requested one.
  ui::SetLanguage(language);
  const std::vector<std::string> own = ContentTexts();
  // Position i has to mean the same field in every list. The requested language's own list is in
  // content too, but it equals own and adds nothing.
  for (const std::vector<std::string>& texts : content)
    for (std::size_t i = 0; i < own.size(); ++i)
      if (texts[i] != own[i] && counts(texts[i])) foreign.insert(texts[i]);
  return foreign;
}

namespace {

// Whether the UTF-8 text has a Latin letter (ASCII, or one of the accented ones) right before or
// right after the bytes from..to: "Normal" inside "Normale" is no text of its own.
bool LatinLetterAround(const std::string& text, std::size_t from, std::size_t to) {
  // 0xC3 to 0xC9 are UTF-8 lead bytes, so "é" (C3 A9) is recognised by its first byte.
  const auto letter = [](unsigned char c) { return std::isalnum(c) || (c >= 0xC3 && c <= 0xC9); };
  if (to < text.size() && letter(static_cast<unsigned char>(text[to]))) return true;
  if (from == 0) return false;
  // The byte before the match may be the tail of a character: after "é" it is A9, a continuation
  // byte, so the search steps back to C3.
  std::size_t lead = from - 1;
  while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
  return letter(static_cast<unsigned char>(text[lead]));
}

}  // namespace

void ExpectOnlyItsLanguage(const ui::Form& form, const char* window, const std::set<std::string>& foreign) {
  for (const auto& [where, text] : ShownTexts(form, window)) {
    const std::string shown = ui::Utf8FromGame(text);
    // Each occurrence is tried, since the first may lie inside a longer word and a later one stand
    // alone.
    for (const std::string& f : foreign)
      for (std::size_t at = shown.find(f); at != std::string::npos; at = shown.find(f, at + 1))
        EXPECT_TRUE(LatinLetterAround(shown, at, at + f.size()))
            << where << ": \"" << shown << "\" holds \"" << f << "\"";
  }
}

// Passes the game's bytes unconverted, because HoldsJapanese converts them itself; only the
// failure message needs UTF-8 here.
void ExpectNoJapanese(const ui::Form& form, const char* window) {
  for (const auto& [where, text] : ShownTexts(form, window))
    EXPECT_FALSE(HoldsJapanese(text)) << where << ": " << ui::Utf8FromGame(text);
}
