// pace: plays the game with the shipped content, as a player would, and tells how it goes.
//
//   pace [--seed N] [--minutes M] [--careless] [--let-it-launch] [--program-folder DIR]
//
// It runs the real game (the program's libraries, with its four windows) headless on the virtual
// clock, in a copy of the program folder, and presses what a player presses: the training
// buttons, ▼, the entries of the item list and 使う, the test window's button. It prints the
// game minutes to each level, the visitors met at each level and the missile tests passed and
// failed at each level, and how the raising ended.
//
// The player's policy, once a second of game time:
//   1. A visitor has spoken: press ▼. If the test window opens, press its button until it closes.
//      Once the gift is handed over, press ▼ again to see the visitor off.
//   2. Otherwise, if an item waits in the list, press its entry and 使う. The careful player
//      (the default) passes over what its description warns of: the runaway floppy and the
//      forgetting potion; a picture is looked at once and the picture window closed again; an
//      unusable item is tried once. The end item is kept until nothing else is left, then used.
//      From level 4 on, when the tests grow hard, the player raises her for them: an item whose
//      description says it weakens her (less strength) is left unused, and so is one that adds
//      frustration or evil once either passes 60 (frustration and evil take her strength away).
//   3. Otherwise, when she runs away, research at once to stop it (it needs hp 1 or more; with
//      --let-it-launch the player watches instead). Else train, when life force allows a full
//      training (hp 10 or more):
//      - ill: repair;
//      - precision within 60 of where runaways start: research;
//      - health within 60 of where illness starts: repair;
//      - strength not yet above what the next missile test's target can be: nuclear work;
//      - else research and repair in turn.
//   --careless uses every item at once, warnings and all, until one has cost her experience:
//   that one it never uses again.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "platform/timer.h"
#include "screens/missiletest/form5.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"
#include "screens/title/form2.h"
#include "screens/windows.h"

namespace {

struct Options {
  std::uint64_t seed = 1;
  int minutes = 240;
  bool careless = false;
  bool letItLaunch = false;
  bool trace = false;
  std::string programFolder = ".";
};

struct LevelFigures {
  double firstMinute = -1;  // game minute the level was first reached
  int visits = 0;
  std::set<int> visitors;  // rows met
  int passed = 0, failed = 0;
};

class Player {
 public:
  explicit Player(const Options& o) : o_(o) {}

  void Play() {
    NewGame();
    const std::int64_t end = std::int64_t{o_.minutes} * 60 * 1000;
    while (ui::Clock::Now() < end && !Form1->closed()) {
      Step();
      if (Form1->closed()) break;
      ui::Clock::Advance(1000);
      Note();
    }
  }

  void Report() const {
    std::printf("seed %llu, %s player%s, %d game minutes at most\n", static_cast<unsigned long long>(o_.seed),
                o_.careless ? "careless" : "careful", o_.letItLaunch ? " who lets runaways launch" : "",
                o_.minutes);
    std::printf(
        "level  reached at (game min)  visits  visitors met (of the level's)  tests passed  failed\n");
    for (const auto& [level, f] : levels_) {
      const int rows = level == 1 ? 11 : level >= 6 ? 1 : 10;
      std::printf("%5d  %22.1f  %6d  %12zu (%d)  %18d  %6d\n", level, f.firstMinute, f.visits,
                  f.visitors.size(), rows, f.passed, f.failed);
    }
    std::printf("trainings %d, items used %d, runaways %d, illnesses %d\n", trainings_, itemsUsed_, runaways_,
                illnesses_);
    std::printf("experience from training %d, from tests %d, from items %d\n", fromTraining_, fromTests_,
                fromItems_);
    if (ending_.empty())
      std::printf("ended: not within the time\n");
    else
      std::printf("ended: %s at game minute %.1f\n", ending_.c_str(),
                  static_cast<double>(endedAt_) / 60000.0);
    if (!ending_.empty()) std::printf("last words under her picture: %s\n", lastFeel_.c_str());
  }

 private:
  void NewGame() {
    windows_ = std::make_unique<ProgramWindows>();
    Form1->setMain(true);
    ui::SetModalDriver([](ui::Form& f) {
      if (&f == Form2) {
        Form2->Edit1.setText(ui::SjisFromUtf8("ラコ"));
        Form2->start_b.click();
      }
    });
    Form1->sendActivation();
    ui::Clock::Advance(100);  // the first status refresh gives the fresh record its level
    // From now on the only modal window is the missile test: press its button until it closes.
    ui::SetModalDriver([this](ui::Form& f) {
      if (&f != Form5) {
        f.close();
        return;
      }
      for (int press = 0; press < 8; ++press) {
        Form5->go_b.click();
        if (Form5->testStep == 0) break;
      }
      LevelFigures& lf = levels_[rako.level];
      (testPassed == 1 ? lf.passed : lf.failed) += 1;
    });
    Note();
  }

  // Keeps the figures: levels reached, visitors arrived, conditions entered, the ending.
  void Note() {
    if (!ending_.empty()) return;
    lastFeel_ = ui::Utf8FromSjis(Form1->feel_l.caption());
    if (Form1->closed()) {
      ending_ = endItemUsed_ ? "the end item" : "launch and explosion";
      endedAt_ = ui::Clock::Now();
      return;
    }
    const double minute = static_cast<double>(ui::Clock::Now()) / 60000.0;
    LevelFigures& lf = levels_[rako.level];
    if (lf.firstMinute < 0) lf.firstMinute = minute;
    const bool present = visitActive == 1 && arrivalFrame == 6;
    if (present && !wasPresent_) {
      ++lf.visits;
      lf.visitors.insert(visitorNo);
    }
    wasPresent_ = present;
    if (rako.condition == condRunaway && lastCondition_ != condRunaway) ++runaways_;
    if (rako.condition == condIllness && lastCondition_ != condIllness) ++illnesses_;
    lastCondition_ = rako.condition;
    if (o_.trace && ui::Clock::Now() % 300000 < 1000) {
      std::printf(
          "min %5.1f lv %d exp %d | str %d pre %d hea %d mind %d | hp %d uran %d star %d crazy %d justice %d naka %d "
          "picsy %d heart %d cool %d friend %d ikuji %d aku %d zasetu %d cond %d\n",
          minute, rako.level, int{rako.exp}, LabelNumber(Form1->tuyosa), LabelNumber(Form1->seimitu),
          LabelNumber(Form1->helth), LabelNumber(Form1->mind), int{rako.hp}, int{rako.uran}, int{rako.star},
          int{rako.crazy}, int{rako.justice}, int{rako.nakayosi}, int{rako.picsy}, int{rako.heart},
          int{rako.cool}, int{rako.friend_}, int{rako.ikuji}, int{rako.aku}, int{rako.zasetu},
          rako.condition);
    }
    if (Form1->closed() && ending_.empty()) {
      ending_ = endItemUsed_ ? "the end item" : "launch and explosion";
      endedAt_ = ui::Clock::Now();
    }
  }

  void Step() {
    if (Form3->visible()) Form3->Button1.click();
    const std::int32_t before = rako.exp;
    std::int32_t* source = &fromItems_;
    if (Form1->sankaku.visible()) {
      Form1->sankaku.press();
      source = &fromTests_;
    } else if (!UseAnItem()) {
      Train();
      source = &fromTraining_;
    }
    if (!Form1->closed()) *source += rako.exp - before;
  }

  // Uses the first item the policy lets it use; true when it pressed something.
  bool UseAnItem() {
    int endItem = -1;
    for (int row = 0; row < Form1->item_l.count(); ++row) {
      const std::string name = Form1->item_l.item(row);
      const titem* item = Find(name);
      if (!item) continue;
      if (item->kind == 53) {
        endItem = row;
        continue;
      }
      if ((item->kind == 200 || item->kind == 201) && tried_.count(name)) continue;
      if (!o_.careless && (item->kind == 23 || (item->kind >= 50 && item->kind <= 52 && item->value < 0)))
        continue;
      if (!Wanted(*item) || burnt_.count(name)) continue;
      const std::int32_t before = rako.exp;
      Use(row, name, item->kind);
      if (rako.exp < before) burnt_.insert(name);
      return true;
    }
    // The end item once everything else has been used: the raising is complete.
    if (endItem >= 0 && Form1->item_l.count() == 1 + static_cast<int>(Kept())) {
      endItemUsed_ = true;
      Use(endItem, Form1->item_l.item(endItem), 53);
      Note();
      return true;
    }
    return false;
  }

  std::size_t Kept() const {
    std::size_t kept = 0;
    for (int row = 0; row < Form1->item_l.count(); ++row) {
      const std::string name = Form1->item_l.item(row);
      const titem* item = Find(name);
      if (!item || item->kind == 53) continue;
      if (tried_.count(name) || !Wanted(*item) || burnt_.count(name) ||
          (!o_.careless && (item->kind == 23 || (item->kind >= 50 && item->kind <= 52 && item->value < 0)))) {
        ++kept;
      }
    }
    return kept;
  }

  void Use(int row, const std::string& name, int kind) {
    Form1->item_l.press(row);
    Form1->item_use_mark.press();
    tried_.insert(name);
    if (kind != 200 && kind != 201) ++itemsUsed_;
  }

  // How an item moves what the player watches, as its description tells: strength, frustration
  // and evil, per unit of its amount.
  struct Effect {
    int strength = 0, zasetu = 0, aku = 0;
  };
  static Effect EffectOf(int kind) {
    // Strength weights of the stats, hp to aku, in the order the single-stat kinds name them.
    static const int kStat[] = {
        0, 5, 3,  0,  2, 0, -2,
        3, 1, -2, -1, 0, 0};  // hp uran crazy naka star picsy friend justice cool heart ikuji aku zasetu
    static const int kRed[] = {
        0, 5, 3, 0, 2, 0, -2, 3, 1, -2, -1};  // hp uran crazy naka star picsy friend justice cool heart ikuji
    if (kind >= 0 && kind <= 12) return {kStat[kind], kind == 12 ? 1 : 0, kind == 11 ? 1 : 0};
    switch (kind) {
      case 13: return {5, 0, 0};
      case 14: return {-3, 0, 0};
      case 15: return {-5, 0, 0};
      case 16: return {-3, 0, 0};
      case 17: return {-5, 0, 0};
      case 18: return {3, 0, 0};
      case 19: return {5, 0, 0};
      case 20: return {3, 0, 0};
      case 21: return {4, 0, 0};
      case 22: return {-4, 0, 0};
      case 47: return {0, 1, 1};
      case 48: return {0, -1, -1};
      case 51: return {0, 0, 1};
      case 52: return {0, 1, 0};
      default: break;
    }
    if (kind >= 24 && kind <= 34) return {kRed[kind - 24], 0, 1};
    if (kind >= 35 && kind <= 46) return {kStat[kind - 35], 1, kind == 46 ? 1 : 0};
    return {};
  }

  // The careful player's reading of an item's description, late in the game.
  bool Wanted(const titem& item) const {
    if (o_.careless || rako.level < 4) return true;
    const Effect e = EffectOf(item.kind);
    const int a = item.value;
    if (e.zasetu * a < 0 || e.aku * a < 0) return true;  // calms her: always welcome
    if (e.strength * a < 0) return false;
    if (e.zasetu * a > 0 && rako.zasetu >= 60) return false;
    if (e.aku * a > 0 && rako.aku >= 60) return false;
    return true;
  }

  static const titem* Find(const std::string& name) {
    const titem* found = nullptr;
    for (const titem& item : itemTable)
      if (item.name == name) found = &item;
    return found;
  }

  void Train() {
    // A runaway is stopped at once: research needs only some life force left.
    if (rako.condition == condRunaway && !o_.letItLaunch && rako.hp >= 1) {
      ++trainings_;
      return Form1->seimitu_b.click();
    }
    if (rako.hp < 10) return;
    const int expBaseNow = rako.exp + 100;
    const int high = expBaseNow / 2, low = high - 50;
    const int strength = LabelNumber(Form1->tuyosa), precision = LabelNumber(Form1->seimitu),
              health = LabelNumber(Form1->helth);
    const int target = 20 + rako.exp + 30 * std::max<int>(rako.level, 1) + 10;
    ++trainings_;
    if (rako.condition == condRunaway) {  // watching it run, with --let-it-launch
      --trainings_;
      return;
    }
    if (rako.condition == condIllness) return Form1->Button3.click();
    if (precision < low + 60) return Form1->seimitu_b.click();
    if (health < low + 60) return Form1->Button3.click();
    if (strength <= target) return Form1->Button1.click();
    (alternate_ = !alternate_) ? Form1->seimitu_b.click() : Form1->Button3.click();
  }

  Options o_;
  std::unique_ptr<ProgramWindows> windows_;
  std::map<int, LevelFigures> levels_;
  std::set<std::string> tried_, burnt_;
  bool wasPresent_ = false, alternate_ = false, endItemUsed_ = false;
  std::uint8_t lastCondition_ = 0;
  int trainings_ = 0, itemsUsed_ = 0, runaways_ = 0, illnesses_ = 0;
  std::int32_t fromTraining_ = 0, fromTests_ = 0, fromItems_ = 0;
  std::string ending_, lastFeel_;
  std::int64_t endedAt_ = 0;
};

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "pace: %s needs %s\n", a.c_str(), what);
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seed")
      o.seed = std::strtoull(value("a number"), nullptr, 10);
    else if (a == "--minutes")
      o.minutes = std::atoi(value("a number"));
    else if (a == "--careless")
      o.careless = true;
    else if (a == "--let-it-launch")
      o.letItLaunch = true;
    else if (a == "--trace")
      o.trace = true;
    else if (a == "--program-folder")
      o.programFolder = value("a folder");
    else
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(
        stderr,
        "usage: pace [--seed N] [--minutes M] [--careless] [--let-it-launch] [--program-folder DIR]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  // The offscreen platform's notes (it cannot raise windows) say nothing about the game.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type >= QtCriticalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  ui::Application app("pace", {}, ui::Options{});
  // A copy of the program folder, so that the save file the endings write lands there.
  QTemporaryDir copy;
  const QDir from(QString::fromStdString(o.programFolder));
  for (const QString& name : from.entryList({"*.dat", "*.bmp", "*.BMP", "*.wav"}, QDir::Files)) {
    if (name != "mydata.dat") QFile::copy(from.filePath(name), copy.filePath(name));
  }
  ui::SetProgramDir(copy.path().toStdString() + "/");
  ui::SetApplicationTitle(ui::SjisFromUtf8("ラコ"));
  ui::SetDialogTestMode(true);
  ui::Clock::Start(ui::Pacing::Manual);
  ui::SetFixedSeed(o.seed);
  Player player(o);
  player.Play();
  player.Report();
  return 0;
}
