#include "game/datafiles.h"

#include "game/savefile.h"
#include "game/state.h"
#include "game/textfile.h"

namespace {

// Each field goes straight into its table, so a failure keeps every row and field read before it.

void ReadItems() {
  TextFile file = TextFile::Open("item.dat");
  for (titem& row : itemTable) {
    row.name = file.ReadText();
    row.about = file.ReadText();
    row.kind = file.ReadNumber();
    row.value = file.ReadNumber();
  }
}

void ReadPictures() {
  TextFile file = TextFile::Open("pic.dat");
  for (tpic& row : picTable) {
    row.name = file.ReadText();
    row.about = file.ReadText();
    row.file = file.ReadText();
  }
}

void ReadVisitors() {
  TextFile file = TextFile::Open("stage1.dat");
  for (tchar& row : charTable) {
    row.name = file.ReadText();
    row.about = file.ReadText();
    row.cg = file.ReadText();
    for (int k = 1; k <= 5; ++k) row.lines[static_cast<std::size_t>(k)] = file.ReadText();
    // A gift of 455 is stored as 199: no gift.
    for (int k = 1; k <= 5; ++k) row.gifts[static_cast<std::size_t>(k)] = file.ReadByte();
  }
}

}  // namespace

void LoadData(bool withSave) {
  ReadItems();
  ReadPictures();
  ReadVisitors();
  if (withSave) ReadSaveFile();
}
