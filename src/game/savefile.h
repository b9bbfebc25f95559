// The save file mydata.dat in the save folder (the program folder, except for an installed game
// or under --dir: platform/files.h): the whole game record, 274 lines in record order (name,
// level, condition, body, the fourteen stats, owned[0] to owned[255]).
//
// The file is the Japanese game's, byte for byte, in every language: the name in Shift_JIS. A name
// that Shift_JIS cannot hold (typed in a language of letters: "Zoé") is written in UTF-8 behind
// UTF-8's byte-order mark, and every game but the Japanese reads it back as typed; the Japanese
// game refuses to continue such a save with a message that says why, and leaves it as it is.
#pragma once

#include <cstdint>
#include <string>

#include "platform/errors.h"

struct trako;

// The save file's name in the save folder.
inline constexpr const char* kSaveFileName = "mydata.dat";

// Writes the game record to the save file, which keeps its place (ReplaceFile: a link is followed,
// a new file beside it is put in its place only once every byte is on disk, a file in a folder
// that cannot be written is rewritten in place). A failed save (a full disk, a read-only file)
// raises ui::InOutError and leaves the stored game as it was, with no new file behind.
void SaveData();

// What reading the save finds where no game has been stored yet: no file of its name at all (the
// first start, before the raising screen has ever closed). The title screen words it as what to
// do next; every other failure to read the save names the file.
class NoStoredGame : public ui::InOutError {
 public:
  NoStoredGame();
};

// Reads the save file into the game record, field by field, taking every value unchanged (the low
// eight bits for level, condition, body and the owned flags). No file raises NoStoredGame; one that
// cannot be opened, or a malformed number, raises ui::InOutError; the fields read before it keep
// their new values. A file that ends early leaves the rest of the fields 0.
void ReadSaveFile();
// The same, into another record.
void ReadSaveFileInto(trako& record);

// What the save holds, as it stands, told before anything is continued: no save yet (what reading
// it finds as NoStoredGame), a stored missile, or a save that a continue would fail on. The game
// record is not touched.
struct StoredGame {
  enum class Kind { None, Stored, Unreadable };
  Kind kind = Kind::None;
  std::string name;        // Stored: her name (Shift_JIS, as the save holds it)
  std::uint8_t level = 0;  // Stored: the level a continue shows her at (the status refresh's rule)
  std::string why;         // Unreadable: the load error a continue would report (UTF-8)
};
StoredGame LookAtSave();
