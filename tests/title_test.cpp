// The title screen: new game, continue and quit, the name's rules, Enter in the name box, and
// that it is shown once per run.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>

#include "game/savefile.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/session.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/fresh_record.h"
#include "support/game_fixture.h"

namespace {

class TitleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ui::SetLanguage(language_);
    CreateWindows();
  }
  // The language the windows are made in at SetUp.
  ui::Language language_ = ui::Language::Japanese();
  // Runs the first activation with a driver that acts on the title screen.
  void OnTitle(const std::function<void()>& act) {
    ui::SetModalDriver([act](ui::Form& f) {
      ASSERT_EQ(&f, Form2);
      act();
    });
    Form1->sendActivation();
    ui::SetModalDriver(nullptr);
  }
  std::string savePath() const { return programDir_ + "mydata.dat"; }
};

TEST_F(TitleTest, NewGameMakesAFreshMissileUnderTheTypedName) {
  StartNewGame(SJ("ぴぴぴ"));
  EXPECT_EQ(Form1->caption(), SJ("ぴぴぴ"));
  ExpectFreshMissile(rako, SJ("ぴぴぴ"));
  EXPECT_EQ(givenName, SJ("ぴぴぴ"));
  EXPECT_TRUE(Form1->Timer1.enabled());
  EXPECT_TRUE(Form1->Timer4.enabled());
  EXPECT_FALSE(Form2->visible());
  EXPECT_EQ(titlePending, 0);
  EXPECT_FALSE(itemTable[0].name.empty());  // the data files were read
  EXPECT_TRUE(ui::Dialogs().errors.empty());
  // The next status refresh makes the level 1.
  Advance(100);
  EXPECT_EQ(rako.level, 1);
  EXPECT_EQ(Form1->lv_l.caption(), "1");
}

// An empty name, or one of odd length in bytes, is ignored silently: the title stays.
TEST_F(TitleTest, EmptyOrOddLengthNamesDoNothing) {
  const std::string ignored[] = {"", "abc", SJ("ぴぴ") + "a"};
  OnTitle([&] {
    for (const std::string& name : ignored) {
      Form2->Edit1.setText(name);
      Form2->start_b.click();
      EXPECT_FALSE(Form1->Timer1.enabled()) << name;
      EXPECT_TRUE(Form1->caption() == "Form1") << name;
    }
    // Two half-width letters pass: the test counts bytes only.
    Form2->Edit1.setText("ab");
    Form2->start_b.click();
  });
  EXPECT_TRUE(ui::Dialogs().messages.empty());
  EXPECT_EQ(Form1->caption(), "ab");
}

// Enter in the name box only moves the focus to the start button.
TEST_F(TitleTest, EnterInTheNameBoxMovesFocusToStart) {
  OnTitle([&] {
    Form2->Edit1.setFocus();
    ui::ProcessEvents();
    Form2->Edit1.keyDown(ui::kKeyReturn);
    ui::ProcessEvents();
    EXPECT_TRUE(Form2->start_b.focused());
    EXPECT_FALSE(Form1->Timer1.enabled());
    Form2->start_b.click();
  });
  EXPECT_EQ(rako.name, SJ("ぴぴぴ"));
}

// A name typed through an input method: the Enter that confirms the composition leaves the focus in
// the box; the committed text is the name, under the box's 12-byte limit.
TEST_F(TitleTest, InputMethodNameReachesTheNameBox) {
  OnTitle([&] {
    Form2->Edit1.setText("");
    Form2->Edit1.setFocus();
    ui::ProcessEvents();
    Form2->Edit1.inputMethod("らこ", "");
    Form2->Edit1.keyDown(ui::kKeyReturn);
    Form2->Edit1.inputMethod("", "らこ");
    ui::ProcessEvents();
    EXPECT_TRUE(Form2->Edit1.focused());
    Form2->Edit1.inputMethod("", "ぴぴぴぴぴ");  // 14 bytes in all
    EXPECT_EQ(Form2->Edit1.text(), SJ("らこ"));
    Form2->Edit1.inputMethod("", "ぴぴぴぴ");  // 12 bytes: the limit itself
    EXPECT_EQ(Form2->Edit1.text(), SJ("らこぴぴぴぴ"));
    Form2->Edit1.inputMethod("", "ｱ");  // one byte more
    EXPECT_EQ(Form2->Edit1.text(), SJ("らこぴぴぴぴ"));
    Form2->Edit1.keyDown(ui::kKeyReturn);
    ui::ProcessEvents();
    EXPECT_TRUE(Form2->start_b.focused());
    Form2->start_b.click();
  });
  EXPECT_EQ(rako.name, SJ("らこぴぴぴぴ"));
}

// Continue lists exactly the items whose flag is 1, in item order, and shows the stored missile.
TEST_F(TitleTest, ContinueRestoresTheStoredMissileWithHerItems) {
  rako = trako{};
  rako.name = SJ("ラコ");
  rako.level = 9;
  rako.condition = condSorrow;
  rako.body = 2;
  rako.hp = 77;
  rako.exp = 250;
  rako.owned[5] = 1;
  rako.owned[2] = 1;
  rako.owned[7] = 2;  // not 1: not owned
  SaveData();
  rako = trako{};

  OnTitle([&] { Form2->Button3.click(); });
  EXPECT_TRUE(ui::Dialogs().errors.empty());
  EXPECT_EQ(givenName, SJ("ラコ"));
  EXPECT_EQ(Form1->caption(), SJ("ラコ"));
  EXPECT_EQ(rako.condition, condSorrow);
  EXPECT_EQ(rako.body, 2);
  EXPECT_EQ(rako.owned[7], 2);
  ASSERT_EQ(Form1->item_l.count(), 2);
  EXPECT_EQ(Form1->item_l.item(0), itemTable[2].name);
  EXPECT_EQ(Form1->item_l.item(1), itemTable[5].name);
  // The status was refreshed at once: the level follows exp, not the stored byte.
  EXPECT_EQ(rako.level, 3);
  EXPECT_EQ(Form1->exp_l.caption(), "250");
  EXPECT_EQ(Form1->hp_l.progress(), 77);
  EXPECT_TRUE(Form1->Timer1.enabled());
  EXPECT_FALSE(Form2->visible());
}

// With no save file (the very first run) continuing shows an error box and the title stays, with
// the timers already on and the caption unchanged; a new game still works. The box tells a
// newcomer, in the game's language, that nothing is stored yet and which button starts a game,
// instead of naming a file.
struct NoSaveCase {
  const char* name;
  ui::Language language;
  const char* says;
  const char* startName;  // the name box's own
};

const NoSaveCase kNoSaveCases[] = {
    {"Japanese", ui::Language::Japanese(),
     "保存された育成はまだありません。「初期化＆スタート（タキオン）」で新しく始めてください。", "ぴぴぴ"},
    {"English", ui::Language::Named("en"),
     "There is no stored game yet. Press “Reset & Start (tachyon)” to start one.", "Pipipi"},
};

class ContinueWithoutASave : public GameTest, public testing::WithParamInterface<NoSaveCase> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ui::SetLanguage(GetParam().language);
    CreateWindows();
  }
};

TEST_P(ContinueWithoutASave, KeepsTheTitleOpenAndSaysHowToStart) {
  ui::SetModalDriver([](ui::Form& f) {
    ASSERT_EQ(&f, Form2);
    Form2->Button3.click();
    ASSERT_EQ(ui::Dialogs().errors.size(), 1u);
    EXPECT_EQ(ui::Dialogs().errors[0], GetParam().says);
    EXPECT_EQ(Form1->caption(), "Form1");
    EXPECT_TRUE(Form1->Timer1.enabled());
    EXPECT_EQ(Form1->item_l.count(), 0);
    Form2->start_b.click();
  });
  Form1->sendActivation();
  ui::SetModalDriver(nullptr);
  EXPECT_EQ(ui::Utf8FromSjis(rako.name), GetParam().startName);
}

INSTANTIATE_TEST_SUITE_P(Title, ContinueWithoutASave, testing::ValuesIn(kNoSaveCases),
                         [](const testing::TestParamInfo<NoSaveCase>& test) { return test.param.name; });

// A new game whose data files fail still closes the title; the game runs with what was read.
TEST_F(TitleTest, NewGameWithAMissingDataFileStillCloses) {
  std::remove((programDir_ + "stage1.dat").c_str());
  StartNewGame(SJ("ぴぴぴ"));
  ASSERT_EQ(ui::Dialogs().errors.size(), 1u);
  EXPECT_NE(ui::Dialogs().errors[0].find("stage1.dat"), std::string::npos);
  EXPECT_FALSE(Form2->visible());
  EXPECT_EQ(Form1->caption(), SJ("ぴぴぴ"));
  EXPECT_FALSE(itemTable[0].name.empty());
}

// Quitting from the title ends the program and stores nothing: the save stays byte for byte.
TEST_F(TitleTest, QuitLeavesTheSaveFileAsItWas) {
  const std::string before = std::string("old\r\n") + std::string(300, '7');
  WriteFile(savePath(), before);
  OnTitle([&] { Form2->Button2.click(); });
  EXPECT_EQ(quitFromTitle, 1);
  EXPECT_TRUE(Form1->closed());
  EXPECT_EQ(ReadFile(savePath()), before);
}

// The player leaves the title screen only through its three choices: a close request from the
// window manager, and the end of the session by SIGTERM or SIGHUP, are the quit. The program ends
// and the save stays byte for byte.
TEST_F(TitleTest, CloseRequestsAndSignalsAreTheQuit) {
  const std::pair<const char*, int> cases[] = {{"close box", 0}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  const std::string before = std::string("old\r\n") + std::string(300, '7');
  for (auto [name, sig] : cases) {
    WriteFile(savePath(), before);
    {
      const ui::SessionEnd watch(*Form1);
      OnTitle([&, sig = sig] {
        if (sig == 0) {
          Form2->pressCloseBox();
        } else {
          std::raise(sig);
          EXPECT_TRUE(ProcessEventsUntil([] { return Form1->closed(); }));
        }
      });
    }
    EXPECT_EQ(quitFromTitle, 1) << name;
    EXPECT_TRUE(Form1->closed()) << name;
    EXPECT_EQ(rako.name, "") << name;  // no choice was made
    EXPECT_EQ(ReadFile(savePath()), before) << name;
    EXPECT_TRUE(ui::Dialogs().errors.empty()) << name;
    TearDown();
    SetUp();
  }
}

// 続き's tooltip, which a screen reader reads as its description, names the stored missile and the
// level a continue shows her at (from her experience, as the status refresh does: a save written
// by an ending holds level 0 and shows 1), or says that there is no stored game yet, or why the
// save cannot be read; it is read from the save as the title opens, and the caption stays the
// layout's.
TEST_F(TitleTest, ContinueSaysWhomItContinues) {
  // The first lines of a save, up to exp (line 16): a save that ends early loads, the rest 0.
  const auto save = [](const std::string& name, const std::string& level, const std::string& exp) {
    std::string lines = name + "\r\n" + level + "\r\n0\r\n1\r\n";
    for (int stat = 5; stat < 16; ++stat) lines += "50\r\n";
    return lines + exp + "\r\n";
  };
  const std::string longName(40, 'W');
  const struct {
    const char* name;
    ui::Language language;
    std::optional<std::string> save;  // none: no save file; "/": a folder in its place
    const char* hint;
  } cases[] = {
      {"NoSaveYet", ui::Language::Japanese(), std::nullopt,
       "保存された育成はまだない。「初期化＆スタート」で始めよう（F1: 操作の一覧）"},
      {"StoredMissile", ui::Language::Japanese(), save(SJ("ぴぴぴ"), "2", "250"),
       "「ぴぴぴ」（レベル 3）の育成の続きから遊ぶ（F1: 操作の一覧）"},
      {"AfterAnEnding", ui::Language::Japanese(), save(SJ("ハナ"), "0", "0"),
       "「ハナ」（レベル 1）の育成の続きから遊ぶ（F1: 操作の一覧）"},
      {"LongNameIsCut", ui::Language::Japanese(), save(longName, "1", "0"),
       "「WWWWWWWWWWWWWWWWWWWWWWWW…」（レベル 1）の育成の続きから遊ぶ（F1: 操作の一覧）"},
      {"DamagedNumber", ui::Language::Japanese(), save(SJ("ぴぴぴ"), "1", "x9"),
       "保存された育成を読めない：mydata.dat：「x9」は正しい数ではありません（16 行目）（F1: 操作の一覧）"},
      {"FolderInItsPlace", ui::Language::Japanese(), "/",
       "保存された育成を読めない：mydata.dat を開けませんでした："},
      {"StoredMissileInEnglish", ui::Language::Named("en"), save("Bob", "1", "1234"),
       "Continues \"Bob\" (level 13) (F1: the controls)"},
      {"NoSaveYetInEnglish", ui::Language::Named("en"), std::nullopt,
       "No stored game yet: start one with Reset & Start (F1: the controls)"},
      {"DamagedInEnglish", ui::Language::Named("en"), save("Bob", "1", "-"),
       "The stored game cannot be read: mydata.dat: \"-\" is not a valid number (line 16) (F1: the controls)"},
  };
  for (const auto& c : cases) {
    TearDown();
    language_ = c.language;
    SetUp();
    if (c.save && *c.save == "/")
      std::filesystem::create_directory(savePath());
    else if (c.save)
      WriteFile(savePath(), *c.save);
    std::string hint;
    OnTitle([&] {
      hint = ui::Utf8FromSjis(Form2->Button3.hint());
      EXPECT_EQ(Form2->Button3.caption(), TX("続き（ｐｏｒｏｍｉ）")) << c.name;
      Form2->start_b.click();
    });
    EXPECT_EQ(hint.rfind(c.hint, 0), 0u) << c.name << ": " << hint;
  }
}

// The title comes up at the first activation only.
TEST_F(TitleTest, LaterActivationsDoNotShowTheTitleAgain) {
  int shown = 0;
  ui::SetModalDriver([&](ui::Form&) {
    ++shown;
    Form2->start_b.click();
  });
  Form1->sendActivation();
  Form1->sendActivation();
  Form1->sendActivation();
  EXPECT_EQ(shown, 1);
}

// While the title is open the raising screen's own timers already run; the new game overwrites
// what they changed.
TEST_F(TitleTest, TimersRunBehindTheTitle) {
  OnTitle([&] {
    Advance(1000);
    EXPECT_EQ(Form1->lv_l.caption(), "1");  // the status refresh ran on the zero record
    Form2->start_b.click();
  });
  EXPECT_EQ(rako.level, 0);
}

}  // namespace
