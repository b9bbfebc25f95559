/*
 * Fills the game's tables from text files read front to back: each reader opens its file in the
 * current language and takes the fields row by row, so the order of the reads is the file's
 * layout. LoadData runs the readers in turn, notes a failure for whoever asks later, and still
 * passes it to the caller.
 */
#include "game/datafiles.h"

#include "game/filefailures.h"
#include "game/savefile.h"
#include "game/state.h"
#include "game/textfile.h"
#include "platform/errors.h"

namespace {

TextFile OpenDataFile(const std::string& name) {
  return TextFile::Open(DataFileName(name, ui::CurrentLanguage()));
}

// Each field goes straight into its table, so a failure keeps every row and field read before it.

void ReadItems() {
  TextFile file = OpenDataFile(kItemFile);
  for (titem& row : itemTable) {
    row.name = file.ReadText();
    row.about = file.ReadText();
    row.kind = file.ReadNumber();
    row.value = file.ReadNumber();
  }
}

void ReadPictures() {
  TextFile file = OpenDataFile(kPictureFile);
  for (tpic& row : picTable) {
    row.name = file.ReadText();
    row.about = file.ReadText();
    row.file = file.ReadText();
  }
}

void ReadVisitors() {
  TextFile file = OpenDataFile(kVisitorFile);
  for (tchar& row : charTable) {
    row.name = file.ReadText();
    row.about = file.ReadText();
    row.cg = file.ReadText();
    // Lines and gifts are numbered from 1 to 5; element 0 of both is left as it was.
    for (int k = 1; k <= 5; ++k) row.lines[static_cast<std::size_t>(k)] = file.ReadText();
    // A gift of 455 is stored as 199: no gift.
    for (int k = 1; k <= 5; ++k) row.gifts[static_cast<std::size_t>(k)] = file.ReadByte();
  }
}

}  // namespace

std::string DataFileName(const std::string& name, ui::Language language) {
  return language.isJapanese() ? name : std::string(language.code()) + "/" + name;
}

void LoadData(bool withSave) {
  try {
    ReadItems();
    ReadPictures();
    ReadVisitors();
  } catch (const ui::InOutError& e) {
    NoteDataFileFailure(e.what());
    throw;
  }
  // Outside the try, so an error from the save file is not noted as a data file failure.
  if (withSave) ReadSaveFile();
}
