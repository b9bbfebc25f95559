#include "app/startup.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/scale.h"
#include "game/onecopy.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"
#include "screens/test/form5.h"
#include "screens/title/form2.h"

namespace {

// The exit code of a copy that ends because another copy runs on its folder (2 is a bad command line).
constexpr int kAlreadyRunning = 1;

}  // namespace

int RunProgram(int argc, char** argv) {
  // The command line is read before the toolkit starts: --help needs no display.
  std::string error;
  const std::optional<CommandLine> line = ParseCommandLine({argv + 1, argv + argc}, error);
  if (!line) {
    std::fprintf(stderr, "rako: %s\n", error.c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (line->version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }

  ui::Options options;
  options.seed = line->seed;
  options.fast = line->fast;
  options.scale = RunScale(*line);
  if (line->dir) options.dir = *line->dir;
  ui::Application app(argc > 0 ? argv[0] : "rako", line->toolkitArgs, options);
  ui::SetApplicationTitle(SJ("ラコ"));

  // A second copy on the same save folder ends before its windows exist, so that neither copy
  // overwrites the other's save: with a line on the error output and, where windows can be seen,
  // the error box.
  if (!ClaimSaveFolder()) {
    const std::string message = "ラコ is already running with its save in " + ui::SaveDir() +
                                ". This copy ends, so that neither copy overwrites the other's saved game.";
    std::fprintf(stderr, "rako: %s\n", message.c_str());
    if (app.showsWindows()) ui::ShowErrorBox(message);
    return kAlreadyRunning;
  }

  const ProgramWindows windows;
  for (ui::Form* f : {static_cast<ui::Form*>(Form1), static_cast<ui::Form*>(Form2),
                      static_cast<ui::Form*>(Form3), static_cast<ui::Form*>(Form5)}) {
    app.addForm(*f);
    ui::KeepOnScreen(*f);
  }
  return app.run(*Form1);
}

ProgramWindows::ProgramWindows() {
  form1_ = std::make_unique<TForm1>();
  Form1 = form1_.get();
  form2_ = std::make_unique<TForm2>();
  Form2 = form2_.get();
  form3_ = std::make_unique<TForm3>();
  Form3 = form3_.get();
  form5_ = std::make_unique<TForm5>();
  Form5 = form5_.get();
}

ProgramWindows::~ProgramWindows() {
  Form5 = nullptr;
  form5_.reset();
  Form3 = nullptr;
  form3_.reset();
  Form2 = nullptr;
  form2_.reset();
  Form1 = nullptr;
  form1_.reset();
}
