// The lines the raising screen tells a player who listens, event by event, in both languages; and
// the time left, in the player's seconds at the game's speed.
#include "screens/raising/announcements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/language.h"
#include "platform/sjis.h"

namespace {

// Asked inside each row's make, not when the table is built, so the words a row passes in (a
// button's caption, a state, a name) are in the language the test has just set.
bool InEnglish() { return ui::CurrentLanguage() == ui::Language::Named("en"); }

// One event and what the player should hear for it. The line is made by a function because the
// table is built once, while each row is needed in two languages: a stored string would stay in
// the language of the moment it was built.
struct Line {
  const char* event;
  std::function<std::string()> make;  // in the game's bytes, in the language of the moment
  // Both expected texts are UTF-8; the test converts what make returns before it compares.
  const char* japanese;
  const char* english;
};

// Words outside ASCII go through GameFromUtf8 first, as the lines are built in the game's bytes.
// Some rows are there for an edge: GoingOn(0) names no runaway while GoingOn(12) adds its seconds,
// and a visitor with an empty history gets no brackets.
const Line kLines[] = {
    {"RunawayStarts",
     [] { return said::RunawayStarted(30, "2", ui::GameFromUtf8(InEnglish() ? "Stop" : "停止")); },
     "暴走！ 2 キーか「停止」で止めて。残り 30 秒", "Runaway! Press 2 or Stop to stop her. 30 seconds left."},
    {"TimeLeft", [] { return said::TimeLeft(10); }, "残り 10 秒", "10 seconds left."},
    {"RunawayStopped", [] { return said::RunawayStopped(); }, "暴走が止まった", "The runaway is stopped."},
    {"RunawayLaunched", [] { return said::RunawayLaunched(); }, "発射！ 暴走は止まらなかった",
     "Launch! The runaway was not stopped."},
    {"RunawayTurnedEvil", [] { return said::RunawayEndedIn(ui::GameFromUtf8(InEnglish() ? "Evil" : "悪")); },
     "暴走が終わって、悪になった", "The runaway is over: she is now Evil."},
    {"LevelReached", [] { return said::LevelReached(3); }, "レベル 3 になった！", "Level 3 reached!"},
    {"LevelFell", [] { return said::LevelFell(1); }, "レベルが 1 に下がった", "Her level fell to 1."},
    {"LifeLow", [] { return said::LifeLow(19); }, "生命力が残りわずか、19", "Her Life is low: 19."},
    {"TrainingRefused", [] { return said::NoLifeToTrain(); },
     "生命力がないので訓練できない。生命力は五秒ごとに戻る",
     "No Life left to train her; it comes back every five seconds."},
    {"GameStored", [] { return said::GameStored(); }, "ゲームを保存した", "The game is stored."},
    {"Paused", [] { return said::Paused(); }, "一時停止。P で再開", "Paused. Press P to go on."},
    {"GoingOn", [] { return said::GoingOn(0); }, "再開", "Going on."},
    {"GoingOnInARunaway", [] { return said::GoingOn(12); }, "再開。暴走中、残り 12 秒",
     "Going on. Runaway, 12 seconds left."},
    {"RefusedInThePause", [] { return said::WaitsForThePause(); }, "一時停止中。P で再開",
     "Paused: press P to go on first."},
    {"State",
     [] {
       // The values go by position: state word, runaway seconds left, Life, Might, Aim, Health,
       // Mind, level, Experience. With 0 seconds the line leaves the runaway's time out.
       return said::StateLine(
           {ui::GameFromUtf8(InEnglish() ? "Normal" : "通常"), 0, 52, 45, 42, 33, 45, 1, 12});
     },
     "通常。生命力 52、強さ 45、精密性 42、健康 33、心 45、レベル 1、経験値 12",
     "Normal. Life 52, Might 45, Aim 42, Health 33, Mind 45, level 1, Experience 12."},
    {"StateInARunaway",
     [] {
       // Here the 7 seconds are said right after the state word, and a negative Aim keeps its
       // sign. The eight numbers all differ, so two fields exchanged would change the line.
       return said::StateLine(
           {ui::GameFromUtf8(InEnglish() ? "Runaway" : "暴走"), 7, 5, 60, -3, 20, 10, 2, 150});
     },
     "暴走、残り 7 秒。生命力 5、強さ 60、精密性 -3、健康 20、心 10、レベル 2、経験値 150",
     "Runaway, 7 seconds left. Life 5, Might 60, Aim -3, Health 20, Mind 10, level 2, Experience 150."},
    {"VisitorArrives",
     [] {
       return InEnglish() ? said::VisitorArrives("Harumi", "The town's postwoman.", "Delivery!")
                          : said::VisitorArrives(ui::GameFromUtf8("郵便屋のハルミ"),
                                                 ui::GameFromUtf8("町の郵便屋さん。"),
                                                 ui::GameFromUtf8("お届けものでーす"));
     },
     "郵便屋のハルミ（町の郵便屋さん。）「お届けものでーす」", "Harumi (The town's postwoman.): “Delivery!”"},
    {"VisitorWithoutHistory",
     [] { return said::VisitorArrives(ui::GameFromUtf8(InEnglish() ? "Abe" : "阿部"), "", "..."); },
     "阿部「...」", "Abe: “...”"},
    {"FireButton", [] { return said::FireButton(); }, "発射", "Fire"},
    {"NextButton", [] { return said::NextButton(); }, "次へ", "Next"},
    {"CloseButton", [] { return said::CloseButton(); }, "閉じる", "Close"},
    {"DebugButton", [] { return said::DebugButton("hp_up"); }, "hp_up（デバッグ用のボタン、画面の外）",
     "hp_up (a debug button, off the screen)"},
};

class AnnouncementsTest : public testing::Test {
 protected:
  // The language outlasts a test, and the loop below ends in English; without this, tests run
  // later in the same process would start in English.
  void TearDown() override { ui::SetLanguage(ui::Language::Japanese()); }
};

TEST_F(AnnouncementsTest, EachEventSaysItsLineInEitherLanguage) {
  // EXPECT lets the loop go on after a mismatch, so one run reports every wrong row by its event.
  for (const Line& l : kLines) {
    ui::SetLanguage(ui::Language::Japanese());
    EXPECT_EQ(ui::Utf8FromGame(l.make()), l.japanese) << l.event;
    ui::SetLanguage(ui::Language::Named("en"));
    EXPECT_EQ(ui::Utf8FromGame(l.make()), l.english) << l.event;
  }
}

// The countdown's steps in the player's seconds: 295 steps of 100 ms are 29.5 s at speed 1 (said
// as 30), twice as long at half the speed, a tenth at ten times.
TEST_F(AnnouncementsTest, TimeLeftIsThePlayersTime) {
  // Steps times 100 ms, divided by the speed, to the nearest second: 294 steps are 29.4 s, said as
  // 29; 295 at speed 10 are 2.95 s, said as 3; a single step is 0.1 s, said as 0 though time is
  // still left.
  const struct {
    int steps;
    double speed;
    int seconds;
  } cases[] = {{295, 1, 30}, {294, 1, 29}, {295, 0.5, 59}, {295, 0.25, 118},
               {295, 10, 3}, {200, 1, 20}, {1, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(said::SecondsLeft(c.steps, 100, c.speed), c.seconds) << c.steps << " steps at " << c.speed;
}

}  // namespace
