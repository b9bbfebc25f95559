#include "support/game_fixture.h"

#include <utility>
#include <vector>

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/files.h"
#include "platform/internal/access.h"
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

void GameTest::StartNewGame(const std::string& sjisName) {
  ui::SetModalDriver([&](ui::Form& f) {
    ASSERT_EQ(&f, Form2);
    Form2->Edit1.setText(sjisName);
    Form2->start_b.click();
  });
  Form1->sendActivation();
  ui::SetModalDriver(nullptr);
}

void GameTest::StartQuietGame() {
  CreateWindows();
  StartNewGame(SJ("ぴぴぴ"));
  Form1->Timer1.setEnabled(false);
  Form1->Timer6.setEnabled(false);
}

void GameTest::OnlyCues(std::initializer_list<const char*> names) {
  const std::string dir = MakeTempDir();
  for (const char* n : names) WriteFile(dir + n, TinyWav());
  ui::SetProgramDir(dir);
}

void GameTest::AllCuesBut(const char* name) {
  const std::string dir = MakeTempDir();
  for (const char* n : {"wav0.wav", "wav1.wav", "wav2.wav", "wav3.wav", "wav4.wav", "wav5.wav"})
    if (std::string(n) != name) WriteFile(dir + n, TinyWav());
  ui::SetProgramDir(dir);
}

bool GameTest::HearsCue(const std::function<void()>& action) {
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
  }
  return texts;
}

}  // namespace

void ExpectNoJapanese(const ui::Form& form, const char* window) {
  for (const auto& [where, text] : ShownTexts(form, window))
    EXPECT_FALSE(HoldsJapanese(text)) << where << ": " << ui::Utf8FromGame(text);
}
