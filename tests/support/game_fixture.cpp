#include "support/game_fixture.h"

#include "platform/files.h"
#include "platform/random.h"
#include "support/fixtures.h"

void GameTest::SetUp() {
  ResetProgramState();
  ui::Clock::UseVirtual(true);
  ui::Dialogs() = {};
  ui::SetDialogHook(nullptr);
  ui::SetModalDriver(nullptr);
  ui::SetFixedSeed(12345);
  programDir_ = RAKO_PROGRAM_DIR;
  ui::SetProgramDir(programDir_);
}

void GameTest::CreateWindows() {
  Form1 = new TForm1;
  Form2 = new TForm2;
  Form3 = new TForm3;
  Form5 = new TForm5;
  Form1->setMain(true);
}

void GameTest::StartNewGame(const std::string& sjisName) {
  ui::SetModalDriver([&](ui::Form& f) {
    ASSERT_EQ(&f, Form2);
    Form2->Edit1.setText(sjisName);
    Form2->start_b.click();
  });
  Form1->activated();
  ui::SetModalDriver(nullptr);
}

void GameTest::TearDown() {
  ui::SetModalDriver(nullptr);
  ui::SetDialogHook(nullptr);
  delete Form5;
  delete Form3;
  delete Form2;
  delete Form1;
  Form1 = nullptr;
  Form2 = nullptr;
  Form3 = nullptr;
  Form5 = nullptr;
  delete clockBitmap;
  clockBitmap = nullptr;
  ui::ClearFixedSeed();
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
}
