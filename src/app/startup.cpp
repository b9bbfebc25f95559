#include "app/startup.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/replay.h"
#include "app/scale.h"
#include "app/settings.h"
#include "game/filefailures.h"
#include "game/savefile.h"
#include "game/state.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/language.h"
#include "platform/onecopy.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/sjis.h"
#include "platform/timer.h"
#include "screens/raising/form1.h"
#include "screens/title/form2.h"
#include "screens/windows.h"

namespace {

// A seed from the clock, for a run that must be able to say which one it had.
std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
}

// What ended a run, for its messages.
std::string SignalName(int signal) {
  if (signal == 0) return TU("セッションの終わり");
  return ui::SignalName(signal);
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "rako: %s\n", message.c_str());
  return kExitNothingRun;
}

// A save failed or the data files could not be loaded: what a driven run cannot go past.
bool AFileFailed() { return !GameFileFailures().save.empty() || !GameFileFailures().data.empty(); }

// Why a replay ended where a file failed, at this game time (the failure itself was said as it
// happened, in its error box).
std::string EndedAtAFailure(std::int64_t at) {
  const std::string time = std::to_string(at);
  if (!GameFileFailures().save.empty())
    return ui::Fill(TU("ゲーム時刻 %1 に保存が失敗し、遊びは再生の終わる前にそこで終わりました"), {time});
  return ui::Fill(TU("ゲーム時刻 %1 にデータファイルを読めず、遊びは再生の終わる前にそこで終わりました"),
                  {time});
}

// A driven run (a replay, the autoplay) goes no further than a save that failed or data files that
// could not be loaded: nobody at the desk could mend either, and every later step would meet it
// again. The run ends where it stands, with the stored game as it was.
class UntilAFileFails : public ui::Driver {
 public:
  explicit UntilAFileFails(ui::Driver* driver) : driver_(driver) {}
  std::optional<ui::DriverStep> next() override {
    if (AFileFailed()) return std::nullopt;
    return driver_->next();
  }

 private:
  ui::Driver* driver_;
};

}  // namespace

int RunProgram(int argc, char** argv) {
  // The command line is read before the toolkit starts: --help needs no display. The language
  // comes first, so that a message about the rest is worded in it.
  // The player's settings file comes next: it may name the language, and it fills in what the
  // command line leaves open. A line it cannot read (worded in the language known before it) ends
  // the program as a bad option does, but not --help or --version.
  const std::vector<std::string> args = ui::ProgramArguments(argc, argv);
  const auto environment = [](const char* v) { return ui::GetEnv(v); };
  // The file's own lang line words the errors of its other lines.
  ui::SetLanguage(ChooseLanguage(LanguageArgument(args), std::nullopt, environment));
  const SettingsFile settingsFile = SettingsFile::Read(SettingsPath());
  ui::SetLanguage(ChooseLanguage(LanguageArgument(args), settingsFile.language(), environment));
  std::string settingsError = settingsFile.failure();
  std::optional<std::vector<std::vector<std::string>>> settings;
  if (settingsError.empty()) settings = settingsFile.arguments(settingsError);
  std::string error;
  std::optional<CommandLine> line = ParseCommandLine(args, error);
  if (!line) return Refuse(error);
  if (line->help) {
    std::fputs(HelpText().c_str(), stdout);
    return kExitAsAsked;
  }
  if (line->version) {
    std::fputs(VersionText().c_str(), stdout);
    return kExitAsAsked;
  }
  if (!settings) return Refuse(settingsError);
  if (!settings->empty()) {
    line = ParseCommandLine(UnderCommandLine(*settings, args), error);
    if (!line) return Refuse(error);
  }

  // A recording to play again is read before anything starts: a damaged file ends the program
  // here.
  std::unique_ptr<Replay> replay;
  if (!line->replay.empty()) {
    RecordingReader recording;
    if (!recording.open(line->replay, error)) return Refuse(error);
    replay = std::make_unique<Replay>(std::move(recording));
    // A replay speaks the recorded run's language: the name box and the texts are that run's.
    ui::SetLanguage(replay->header().language);
  }
  // Where the toolkit could not start on the window system, the program says why and ends here.
  if (!line->run.headless) {
    if (const std::string why = ui::WindowSystemProblem(line->toolkitArgs, ui::GetEnv); !why.empty())
      return Refuse(why);
  }
  // A run that is recorded or plays by itself has a seed it can tell: the one given, or one drawn.
  std::optional<std::uint64_t> seed = line->run.seed;
  if (replay)
    seed = replay->header().seed;
  else if (!seed && (!line->record.empty() || line->autoplayMs))
    seed = ClockSeed();

  // The layer gets the options as they were read, with the seed of the run and the scale it
  // fits to in place of those asked for.
  ui::Options options = line->run;
  options.seed = seed;
  options.scale = RunScale(*line);
  ui::Application app(argc > 0 ? argv[0] : "rako", line->toolkitArgs, options);
  ui::SetApplicationTitle(TX("ラコ"));
  // From here a signal ends the program as it ends a run: with the game stored as the closing
  // stores it, whichever run of a driven program it meets (before, while the toolkit starts, it
  // ends the program at once: there is nothing to store). Caught once the toolkit runs, it also
  // dismisses a box shown before the windows exist.
  const ui::CatchSignals caught;
  ForgetFileFailures();
  ui::SetExitCodeWhenDisplayGone(
      [] { return GameFileFailures().save.empty() ? 0 : static_cast<int>(kExitNotStored); });
  struct Forget {
    ~Forget() { ui::SetExitCodeWhenDisplayGone(nullptr); }
  } forget;

  // A second copy on the same save folder ends before its windows exist, so that neither copy
  // overwrites the other's save: with a line on the error output and, where windows can be seen,
  // the error box.
  if (!ui::ClaimSaveFolder()) {
    const std::string message = ui::Fill(
        TU("ラコはすでに動いています（セーブは %1）。どちらも相手のセーブを上書きしないよう、このコピーは終わります。"),
        {ui::SaveDir()});
    if (app.showsWindows())
      ui::ShowErrorBox(message);
    else
      std::fprintf(stderr, "rako: %s\n", message.c_str());
    return kExitWentWrong;
  }
  // The files a replay meets, and the files a recording starts from, are those of the folders the
  // run uses (--dir).
  if (replay) {
    if (const std::string why = HeaderMismatch(replay->header(), RAKO_VERSION); !why.empty())
      return Refuse(ui::Fill(TU("%1 を再生できません：%2"), {line->replay, why}));
  }
  RecordWriter writer;
  if (!line->record.empty() &&
      !writer.open(line->record,
                   {RAKO_VERSION, *seed, MarkProgramFiles(ui::CurrentLanguage()), ui::CurrentLanguage()},
                   error))
    return Refuse(error);

  std::unique_ptr<Autoplay> autoplay;
  if (line->autoplayMs) autoplay = std::make_unique<Autoplay>(*line->autoplayMs, *seed);
  if (writer.isOpen()) ui::SetInputObserver([&writer](const ui::Input& in) { writer.input(in); });
  ui::Driver* driver = replay ? static_cast<ui::Driver*>(replay.get()) : autoplay.get();
  UntilAFileFails untilAFileFails(driver);
  ui::SetDriver(driver ? &untilAFileFails : nullptr, line->run.headless);

  const std::int64_t wallStart = ui::Clock::RealNanos();
  int code = kExitAsAsked;
  // The windows are made once; a start again in the same process returns them to their start.
  std::unique_ptr<ProgramWindows> windows;
  for (;;) {
    if (windows)
      windows->restart();
    else
      windows = std::make_unique<ProgramWindows>();
    for (ui::Form* f : windows->forms()) app.addForm(*f);
    if (autoplay) autoplay->started();
    code = app.run(*windows->forms().front());
    // A signal (or the session manager) ended the run: the program ends too.
    if (ui::SessionEnded()) {
      if (replay)
        replay->stopped(ui::Fill(TU("%1 がゲーム時刻 %2 に、再生の終わる前に遊びを終わらせました"),
                                 {SignalName(ui::SessionEndSignal()), std::to_string(ui::Clock::Now())}));
      break;
    }
    if (driver && AFileFailed()) {
      if (replay) replay->stopped(EndedAtAFailure(ui::Clock::Now()));
      break;
    }
    if (ui::DriverRanOut()) {
      if (replay) replay->ranOut();
      break;
    }
    // The program's start again, in the same process: the autoplay after an ending or its own
    // closing, and a replay of such a run.
    std::optional<std::uint64_t> again;
    if (autoplay && autoplay->wantsAnotherRun()) again = autoplay->nextSeed();
    if (replay) again = replay->nextStart();
    if (!again) break;
    if (writer.isOpen()) writer.start(ui::Clock::Now(), *again);
    ResetProgramState();
    ui::SetFixedSeed(*again);
    ui::Clock::Resume();
  }
  windows.reset();
  const std::int64_t wall = ui::Clock::RealNanos() - wallStart;
  ui::SetDriver(nullptr, false);
  ui::SetInputObserver(nullptr);

  const std::optional<std::uint64_t> stored = HashFile(ui::SavePath(kSaveFileName));
  if (writer.isOpen() && !writer.finish(stored)) {
    std::fprintf(stderr, "rako: %s\n", NotWrittenWhole(line->record).c_str());
    code = kExitWentWrong;
  }
  if (autoplay) {
    std::string ended;
    if (ui::SessionEnded())
      ended = "; ended by " + SignalName(ui::SessionEndSignal());
    else if (!GameFileFailures().save.empty())
      ended = "; ended by a save that failed";
    else if (!GameFileFailures().data.empty())
      ended = "; ended by data files that could not be loaded";
    std::printf("%s%s\n", autoplay->summary(wall).c_str(), ended.c_str());
    if (autoplay->breaches() > 0 || !GameFileFailures().data.empty()) code = kExitWentWrong;
  }
  if (replay) {
    std::string why = replay->outcome();
    if (why.empty() && stored != replay->stored())
      why = TU("保存されたゲームが、記録した遊びの保存したものと違います");
    if (!why.empty()) {
      std::fprintf(stderr, "rako: %s\n",
                   ui::Fill(TU("%1 の再生は記録した遊びから外れました：%2"), {line->replay, why}).c_str());
      code = kExitWentWrong;
    } else {
      std::printf("replay: %s; the stored game is the recorded run's\n",
                  PaceFigures(ui::Clock::Now(), wall).c_str());
    }
  }
  // The game not stored says more than any other code: the player's game is the one before.
  if (!GameFileFailures().save.empty()) code = kExitNotStored;
  std::fflush(stdout);
  return code;
}
