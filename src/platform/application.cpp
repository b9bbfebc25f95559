#include "platform/application.h"

#include <QApplication>
#include <QFont>
#include <QStringDecoder>
#include <QTimer>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/random.h"
#include "platform/timer.h"

namespace ui {

Options ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--seed") {
      if (i + 1 >= args.size()) {
        error = "--seed needs a number";
        return o;
      }
      const std::string& v = args[++i];
      std::uint64_t n = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (ec != std::errc() || end != v.data() + v.size()) {
        error = "--seed needs a whole number, not \"" + v + "\"";
        return o;
      }
      o.seed = n;
    } else if (a == "--fast") {
      o.fast = true;
    } else if (a.rfind("-", 0) == 0 && a != "-platform" && a.rfind("-platform", 0) != 0) {
      error = "unknown option \"" + a + "\" (known: --seed N, --fast)";
      return o;
    }
  }
  return o;
}

void PrepareToolkit() {
  // Without this, fontconfig answers the Windows names with a Latin font and the Japanese glyphs
  // come through fallback, with other metrics.
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
  if (!QStringDecoder("CP932").isValid()) throw std::runtime_error("this Qt has no Shift_JIS codec");
}

void ProcessEvents() {
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

Application::Application(int& argc, char** argv) {
  if (!QApplication::instance()) owned_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  std::vector<std::string> args;
  const QStringList qargs = QApplication::arguments();
  for (qsizetype i = 1; i < qargs.size(); ++i) args.push_back(qargs[i].toStdString());
  options_ = ParseOptions(args, optionError_);
  if (options_.seed) SetFixedSeed(*options_.seed);
  if (options_.fast) Clock::UseVirtual(true);
  PrepareToolkit();
}

Application::~Application() = default;

void Application::addForm(Form& form) { forms_.push_back(&form); }

int Application::run(Form& mainForm) {
  mainForm.setMain(true);
  mainForm.show();
  // The desktop activates the main window once the loop runs; a bare X server has no window
  // manager to do it, so the layer does it itself.
  QTimer::singleShot(0, [&mainForm] { LayerAccess::activated(mainForm); });
  QTimer fast;
  if (options_.fast) {
    // Game time as fast as the machine goes: every loop pass lets 100 ms pass.
    QObject::connect(&fast, &QTimer::timeout, [] { Clock::Advance(100); });
    fast.start(0);
  }
  int code = 0;
  if (!mainForm.closed()) code = QApplication::exec();
  fast.stop();
  for (Form* f : forms_)
    if (f->OnDestroy) Guard(f->OnDestroy);
  return code;
}

}  // namespace ui
