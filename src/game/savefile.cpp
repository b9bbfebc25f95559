#include "game/savefile.h"

#include <optional>
#include <string>
#include <string_view>

#include "game/filefailures.h"
#include "game/rules/status_rules.h"
#include "game/state.h"
#include "game/textfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/replacefile.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

// A save whose name Shift_JIS cannot hold starts with the byte-order mark of UTF-8 and holds the
// name in UTF-8 after it. No name the Japanese game writes starts so: EF is a lead byte that the
// Shift_JIS table leaves unassigned.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The name line. The Japanese game writes the name's Shift_JIS bytes, as it always did; a game in
// another language writes Shift_JIS too where it holds the name (a name in letters, or in kana,
// reads the same in every language), else the name in UTF-8 behind the mark.
std::string SavedName(const std::string& name) {
  if (ui::CurrentLanguage().isJapanese()) return name;
  if (const std::optional<std::string> sjis = ui::SjisExact(name)) return *sjis;
  return std::string(kUtf8Mark) + name;
}

// The name, in the game's bytes, of a name line written by a game in any language. A name that
// only UTF-8 holds cannot be the Japanese game's: it is refused, and the save is left as it is,
// for the language that wrote it.
std::string NameRead(std::string_view line) {
  const bool japanese = ui::CurrentLanguage().isJapanese();
  if (!line.starts_with(kUtf8Mark)) return japanese ? std::string(line) : ui::Utf8FromSjis(line);
  const std::string utf8(line.substr(kUtf8Mark.size()));
  if (!japanese) return utf8;
  if (const std::optional<std::string> sjis = ui::SjisExact(utf8)) return *sjis;
  throw ui::InOutError(ui::Fill(
      TU("%1 のミサイルの名前「%2」はシフトJISで書けないので、日本語のゲームでは続けられません（--lang en "
         "など、ほかの言語のゲームなら続けられます）"),
      {kSaveFileName, utf8}));
}

void AppendNumber(std::string& out, std::int32_t value) {
  out += std::to_string(value);
  out += kLineEnd;
}

// The 274 lines of the save file, each ending CR LF, the last included.
std::string FormatRecord(const trako& r) {
  std::string out = SavedName(r.name) + kLineEnd;
  AppendNumber(out, r.level);
  AppendNumber(out, r.condition);
  AppendNumber(out, r.body);
  for (const StatRow& stat : kRecordStats) AppendNumber(out, r.*stat.field);
  for (std::uint8_t flag : r.owned) AppendNumber(out, flag);
  return out;
}

[[noreturn]] void RaiseSaveError(const std::string& why) {
  const std::string message = ui::Fill(TU("%1 を保存できませんでした：%2"), {kSaveFileName, why});
  NoteSave(message);
  throw ui::InOutError(message);
}

}  // namespace

void SaveData() {
  const std::string why = ui::ReplaceFile(ui::SavePath(kSaveFileName), FormatRecord(rako));
  if (!why.empty()) RaiseSaveError(why);
  NoteSave({});
}

NoStoredGame::NoStoredGame() : ui::InOutError(TU("保存された育成はまだありません。")) {}

void ReadSaveFile() { ReadSaveFileInto(rako); }

void ReadSaveFileInto(trako& record) {
  std::optional<TextFile> opened = TextFile::OpenPathIfThere(ui::SavePath(kSaveFileName), kSaveFileName);
  if (!opened) throw NoStoredGame();
  TextFile& file = *opened;
  record.name = NameRead(file.ReadText());
  record.level = file.ReadByte();
  record.condition = file.ReadByte();
  record.body = file.ReadByte();
  static_assert(kFirstStatLine == 5, "the stats follow name, level, condition and body");
  for (const StatRow& stat : kRecordStats) record.*stat.field = file.ReadNumber();
  for (std::uint8_t& flag : record.owned) flag = file.ReadByte();
}

StoredGame LookAtSave() {
  StoredGame stored;
  trako record;
  try {
    ReadSaveFileInto(record);
  } catch (const NoStoredGame&) {
    // Only a save that is not there at all is no stored game; anything else in its place (a
    // folder, a file that cannot be opened) is what a continue would fail on, and says why.
    return stored;
  } catch (const ui::InOutError& e) {
    stored.kind = StoredGame::Kind::Unreadable;
    stored.why = e.what();
    return stored;
  }
  stored.kind = StoredGame::Kind::Stored;
  stored.name = record.name;
  stored.level = rules::LevelOf(record.exp);
  return stored;
}
