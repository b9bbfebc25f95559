/*
 * Puts the platform layer into a repeatable state for tests and gives them throwaway folders, raw
 * file access and short runs of Qt's event loop. Folder paths end in a slash, so callers join a
 * file name by plain concatenation; MakeProgramCopy builds on such a folder, and BreakTheSave
 * expects one. The write helpers throw, so a broken set-up stops a test at once instead of showing
 * up later as a wrong result.
 */
#include "support/fixtures.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "platform/timer.h"

void EnterTestMode() {
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
  ui::PrepareToolkit();
  ui::SetApplicationTitle(SJ("ラコ"));
  ui::SetDialogTestMode(true);
  ui::Clock::Start(ui::Pacing::Manual);
}

std::string MakeTempDir() {
  // The static list owns the folders: each QTemporaryDir deletes its folder when destroyed, so a
  // local one would take it away on return.
  static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
  dirs.push_back(std::make_unique<QTemporaryDir>());
  if (!dirs.back()->isValid()) throw std::runtime_error("cannot make a temporary folder");
  return dirs.back()->path().toStdString() + "/";
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(ui::FilePath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state too, so this check also catches a path that
  // cannot be opened.
  if (!out) throw std::runtime_error("cannot write " + path);
}

void SetModifiedTime(const std::string& path, std::int64_t seconds) {
#ifdef _WIN32
  std::error_code ec;
  std::filesystem::last_write_time(
      ui::FilePath(path),
      std::chrono::file_clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{seconds}}), ec);
  if (ec) throw std::runtime_error("cannot set the modification time of " + path);
#else
  // The first entry is the access time, which UTIME_OMIT leaves as it is.
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<std::time_t>(seconds), 0}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
    throw std::runtime_error("cannot set the time of " + path);
#endif
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(ui::FilePath(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string MakeProgramCopy() {
  const std::string dir = MakeTempDir();
  const QDir from(RAKO_PROGRAM_DIR);
  for (const QString& name : from.entryList({"*.dat", "*.bmp", "*.BMP", "*.wav"}, QDir::Files)) {
    if (name == "mydata.dat") continue;
    QFile::copy(from.filePath(name), QString::fromStdString(dir) + name);
  }
  // Every other language's data files, in the folder of its code.
  for (const ui::LanguageRow& row : ui::Language::Table()) {
    // The Japanese files lie directly in the program folder and were copied above.
    if (ui::Language::Named(row.code).isJapanese()) continue;
    const QString code = QString::fromUtf8(row.code);
    const QDir language(from.filePath(code));
    QDir(QString::fromStdString(dir)).mkdir(code);
    for (const QString& name : language.entryList({"*.dat"}, QDir::Files))
      QFile::copy(language.filePath(name), QString::fromStdString(dir) + code + "/" + name);
  }
  return dir;
}

bool ProcessEventsUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!done() && std::chrono::steady_clock::now() < limit) ui::ProcessEvents();
  // Asks once more, so that a condition met by the last pass still counts after the time is up.
  return done();
}

void BreakTheSave(SaveFault fault, const std::string& saveFolder, const std::string& saveName) {
  const std::string save = saveFolder + saveName;
  if (fault == SaveFault::FolderInItsPlace) {
    std::filesystem::remove(save);
    std::filesystem::create_directory(save);
    // The file inside keeps the folder from giving way to a plain remove or rename.
    WriteFile(save + "/kept", "kept");
  } else if (fault == SaveFault::FolderGone) {
    std::filesystem::remove_all(saveFolder);
  }
}

void LetLoopsRunAgain() {
  // Queued before exec(), which would otherwise not return.
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

bool HoldsJapanese(const std::string& bytes) {
  // Compares code points, not bytes: "ラ" is 0x30E9, inside the first range.
  for (const uint cp : QString::fromStdString(ui::Utf8FromGame(bytes)).toUcs4())
    if ((cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF))
      return true;
  return false;
}
