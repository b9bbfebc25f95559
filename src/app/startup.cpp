#include "app/startup.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/replay.h"
#include "app/scale.h"
#include "app/settings.h"
#include "game/onecopy.h"
#include "game/state.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/language.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/sjis.h"
#include "platform/timer.h"
#include "screens/raising/form1.h"
#include "screens/title/form2.h"
#include "screens/windows.h"

namespace {

// The exit code of a copy that ends because another copy runs on its folder (2 is a bad command line).
constexpr int kAlreadyRunning = 1;

// A seed from the clock, for a run that must be able to say which one it had.
std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count());
}

// What ended a run, for its messages.
std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case 0: return TU("セッションの終わり");
    default: return "signal " + std::to_string(signal);
  }
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "rako: %s\n", message.c_str());
  return 2;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  // The command line is read before the toolkit starts: --help needs no display. The language
  // comes first, so that a message about the rest is worded in it.
  // The player's settings file comes next: it may name the language, and it fills in what the
  // command line leaves open. A line it cannot read (worded in the language known before it) ends
  // the program as a bad option does, but not --help or --version.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto environment = [](const char* v) { return std::getenv(v); };
  ui::SetLanguage(ChooseLanguage(LanguageArgument(args), std::nullopt, environment));
  std::string settingsError;
  const std::optional<std::vector<std::vector<std::string>>> settings =
      ReadSettings(SettingsPath(), settingsError);
  if (settings)
    ui::SetLanguage(ChooseLanguage(LanguageArgument(args), SettingsLanguage(*settings), environment));
  std::string error;
  std::optional<CommandLine> line = ParseCommandLine(args, error);
  if (!line) return Refuse(error);
  if (line->help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (line->version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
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
    if (const std::string why = ui::WindowSystemProblem(line->toolkitArgs, std::getenv); !why.empty())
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
  // From here a signal ends the program as it ends a run: with the game stored as the closing
  // stores it, whichever run of a driven program it meets.
  const ui::CatchSignals caught;
  ui::Application app(argc > 0 ? argv[0] : "rako", line->toolkitArgs, options);
  ui::SetApplicationTitle(TX("ラコ"));

  // A second copy on the same save folder ends before its windows exist, so that neither copy
  // overwrites the other's save: with a line on the error output and, where windows can be seen,
  // the error box.
  if (!ClaimSaveFolder()) {
    const std::string message = ui::Fill(
        TU("ラコはすでに動いています（セーブは %1）。どちらも相手のセーブを上書きしないよう、このコピーは終わります。"),
        {ui::SaveDir()});
    if (app.showsWindows())
      ui::ShowErrorBox(message);
    else
      std::fprintf(stderr, "rako: %s\n", message.c_str());
    return kAlreadyRunning;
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
  ui::SetDriver(replay ? static_cast<ui::Driver*>(replay.get()) : autoplay.get(), line->run.headless);

  const std::int64_t wallStart = ui::Clock::RealNanos();
  int code = 0;
  for (;;) {
    {
      const ProgramWindows windows;
      for (ui::Form* f : windows.forms()) app.addForm(*f);
      if (autoplay) autoplay->started();
      code = app.run(*windows.forms().front());
    }
    // A signal (or the session manager) ended the run: the program ends too.
    if (ui::SessionEnded()) {
      if (replay) replay->stoppedBy(SignalName(ui::SessionEndSignal()));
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
  const std::int64_t wall = ui::Clock::RealNanos() - wallStart;
  ui::SetDriver(nullptr, false);
  ui::SetInputObserver(nullptr);

  const std::optional<std::uint64_t> stored = HashFile(ui::SavePath("mydata.dat"));
  if (writer.isOpen() && !writer.finish(stored)) {
    std::fprintf(stderr, "rako: %s\n", NotWrittenWhole(line->record).c_str());
    code = 1;
  }
  if (autoplay) {
    std::printf("%s%s\n", autoplay->summary(wall).c_str(),
                ui::SessionEnded() ? ("; ended by " + SignalName(ui::SessionEndSignal())).c_str() : "");
    if (autoplay->breaches() > 0) code = 1;
  }
  if (replay) {
    std::string why = replay->outcome();
    if (why.empty() && stored != replay->stored())
      why = TU("保存されたゲームが、記録した遊びの保存したものと違います");
    if (!why.empty()) {
      std::fprintf(stderr, "rako: %s\n",
                   ui::Fill(TU("%1 の再生は記録した遊びから外れました：%2"), {line->replay, why}).c_str());
      code = 1;
    } else {
      std::printf("replay: %s; the stored game is the recorded run's\n",
                  PaceFigures(ui::Clock::Now(), wall).c_str());
    }
  }
  std::fflush(stdout);
  return code;
}
