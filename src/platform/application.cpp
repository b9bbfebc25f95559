#include "platform/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/inputfile.h"
#include "platform/internal/access.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/timer.h"
#include "platform/wavemix.h"

namespace ui {
namespace {

// The pictures of the program's icon, at every size the folder holds (rako-SIZE.png), in the
// format the toolkit keeps them in. Each is read by the PNG reader alone, and the names are matched
// by hand: a name filter would compile a regular expression, and a picture of unknown format would
// load every image plugin to ask whose it is. The folder's names are only looked at, not each
// entry's kind (a folder of 100,000 files costs its reading, no more); a picture that is not a
// regular file is passed over, unread.
std::vector<QImage> ReadIconPictures(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 9 && name.compare(0, 5, "rako-") == 0 && name.compare(name.size() - 4, 4, ".png") == 0)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<QImage> pictures;
  for (const std::string& name : names) {
    InputFile file(folder + name);
    QFile device;
    if (!file.isOpen() || !device.open(file.fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
      continue;
    QImageReader reader(&device, "png");
    reader.setAutoDetectImageFormat(false);
    QImage picture = reader.read();
    if (!picture.isNull()) pictures.push_back(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
  return pictures;
}

// The program's icon, whose pictures are read on a thread of their own while the windows are made;
// the first use of the icon (the first window the desktop shows) waits for them. The pictures pass
// into the icon's own, and every copy of the engine shares that one icon.
class ProgramIconEngine : public QIconEngine {
 public:
  struct Pictures {
    std::future<std::vector<QImage>> reading;
    QIcon icon;
    bool read = false;
  };
  explicit ProgramIconEngine(std::shared_ptr<Pictures> pictures) : pictures_(std::move(pictures)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  QIconEngine* clone() const override { return new ProgramIconEngine(pictures_); }

 private:
  const QIcon& Icon() {
    if (!pictures_->read) {
      for (QImage& picture : pictures_->reading.get())
        pictures_->icon.addPixmap(QPixmap::fromImage(std::move(picture)));
      pictures_->read = true;
    }
    return pictures_->icon;
  }

  std::shared_ptr<Pictures> pictures_;
};

QIcon ProgramIcon() {
  auto pictures = std::make_shared<ProgramIconEngine::Pictures>();
  pictures->reading = std::async(std::launch::async, ReadIconPictures, ProgramDir());
  return QIcon(new ProgramIconEngine(std::move(pictures)));
}

QtMessageHandler toolkitMessages = nullptr;
bool quietened = false;

// While the toolkit starts on its window system, what its plugins say is held back: a start that
// fails (where the toolkit would abort with several lines) ends the program with one line and the
// code of a bad start, 2; a start that succeeds lets it all through.
QtMessageHandler beforeStart = nullptr;
std::vector<std::pair<QtMsgType, QString>> startMessages;
void WhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool plugin = context.category && std::strncmp(context.category, "qt.qpa", 6) == 0;
  if (type == QtFatalMsg) {
    const QString why =
        startMessages.empty() ? message.section(QLatin1Char('\n'), 0, 0) : startMessages.front().second;
    std::fprintf(stderr, "rako: the window system could not be started (%s)\n",
                 why.toLocal8Bit().constData());
    std::fflush(stdout);
    std::_Exit(2);
  }
  if (plugin) {
    startMessages.emplace_back(type, message);
    return;
  }
  if (beforeStart) beforeStart(type, context, message);
}

// Without a window system, every window shown would report that it cannot be raised.
void QuietHeadless(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support raise()")) return;
  if (toolkitMessages) toolkitMessages(type, context, message);
}

}  // namespace

void PrepareToolkit() {
#ifdef _WIN32
  // The fonts the game draws with where Windows lacks them (and wine has none of them) come with
  // it, in its folder fonts/: every font file there is the program's own.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(FilePath(ProgramDir() + "fonts"), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string file = Utf8Path(it->path());
    if (file.size() > 4 &&
        (file.compare(file.size() - 4, 4, ".ttf") == 0 || file.compare(file.size() - 4, 4, ".otf") == 0))
      QFontDatabase::addApplicationFont(QString::fromStdString(file));
  }
#endif
  // Without this, fontconfig answers the Windows names with a Latin font and the Japanese glyphs
  // come through fallback, with other metrics.
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
#ifndef _WIN32
  // (On Windows the system's own code page 932 serves: platform/windows/sjis.cpp.)
  if (!QStringDecoder("CP932").isValid()) throw std::runtime_error("this Qt has no Shift_JIS codec");
#endif
}

void ProcessEvents() {
  for (int pass = 0; pass < 3; ++pass) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

Application::Application(const std::string& programName, const std::vector<std::string>& toolkitArgs,
                         const Options& options)
    : options_(options) {
  args_.push_back(programName);
  args_.insert(args_.end(), toolkitArgs.begin(), toolkitArgs.end());
  for (std::string& a : args_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
  argc_ = static_cast<int>(args_.size());
  // Headless: Qt's offscreen platform, which needs no window system.
  if (options_.headless) {
    SetEnv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit's own loop rather than GLib's: GLib's wakes itself with a write for every event
    // posted (each window shown posts some), the toolkit's once until the events are delivered, and
    // a run without windows delivers them only now and then.
    SetEnv("QT_NO_GLIB", "1");
    if (!quietened) toolkitMessages = qInstallMessageHandler(QuietHeadless);
    quietened = true;
  }
  // The desktop knows the windows by the menu entry's ID: the app id of a Wayland window, the class
  // of an X11 one (the toolkit's default, the program's file name, names no entry).
  QGuiApplication::setDesktopFileName(QStringLiteral(RAKO_APP_ID));
  QCoreApplication::setApplicationName(QStringLiteral(RAKO_APP_ID));
  if (!QApplication::instance()) {
    PrepareWindowSystem(toolkitArgs, options_.scale);
    beforeStart = qInstallMessageHandler(WhileStarting);
    owned_ = std::make_unique<QApplication>(argc_, argv_.data());
    qInstallMessageHandler(beforeStart);
    for (const auto& [type, message] : startMessages) {
      const QMessageLogContext none;
      if (beforeStart)
        beforeStart(type, none, message);
      else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
    startMessages.clear();
  }
  QApplication::setQuitOnLastWindowClosed(false);
  // The icon belongs to the program and lies beside it, wherever the game's files come from.
  QApplication::setWindowIcon(ProgramIcon());
  if (!options_.dir.empty()) {
    SetProgramDir(options_.dir);
    SetSaveDir(options_.dir);
  }
  if (options_.seed) SetFixedSeed(*options_.seed);
  // Volume 0 is heard as --mute is: nothing plays, so no device is opened.
  WaveMix::UseDevice(!options_.headless && !options_.mute && options_.volume > 0);
  WaveMix::UseVolume(options_.volume);
  // Faster than real time the cues could not keep up: one that would start late is left out.
  WaveMix::LeaveOutLateCues(options_.fast || options_.headless || options_.speed > 1);
  // Headless runs are driven, and their driver steps game time itself.
  Clock::Start(options_.headless ? Pacing::Manual
               : options_.fast   ? Pacing::Fast
                                 : Pacing::Paced,
               options_.speed);
  PrepareToolkit();
}

Application::~Application() = default;

bool Application::showsWindows() const {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void Application::addForm(Form& form) { forms_.push_back(&form); }

int Application::run(Form& mainForm) {
  mainForm.setMain(true);
  const SessionEnd session(mainForm);
  mainForm.show();
  int code = 0;
  if (Driven()) {
    // The first activation, as the desktop gives it, and then the driver's steps.
    LayerAccess::activated(mainForm);
    RunDriven([&mainForm] { return mainForm.closed(); });
  } else {
    // The desktop activates the main window once the loop runs; a bare X server has no window
    // manager to do it, so the layer does it itself.
    QTimer::singleShot(0, [&mainForm] { LayerAccess::activated(mainForm); });
    Clock::Rearm();
    if (!mainForm.closed()) code = QApplication::exec();
  }
  for (Form* f : forms_)
    if (f->OnDestroy) Guard(f->OnDestroy);
  forms_.clear();
  // What the toolkit's style kept for painting these windows' buttons (keyed by their palettes)
  // would never serve again: the program's next start in this process begins without it, as a new
  // process would.
  QPixmapCache::clear();
  return code;
}

}  // namespace ui
