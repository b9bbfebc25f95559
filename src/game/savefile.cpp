#include "game/savefile.h"

#include <optional>
#include <string>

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

void AppendNumber(std::string& out, std::int32_t value) {
  out += std::to_string(value);
  out += kLineEnd;
}

// The 274 lines of the save file, each ending CR LF, the last included.
std::string FormatRecord(const trako& r) {
  std::string out = r.name + kLineEnd;
  AppendNumber(out, r.level);
  AppendNumber(out, r.condition);
  AppendNumber(out, r.body);
  for (const StatRow& stat : kRecordStats) AppendNumber(out, r.*stat.field);
  for (std::uint8_t flag : r.owned) AppendNumber(out, flag);
  return out;
}

[[noreturn]] void RaiseSaveError(const std::string& why) {
  const std::string message =
      ui::Fill(TU("%1 を保存できませんでした：%2", "%1 could not be saved: %2"), {kSaveFileName, why});
  NoteSave(message);
  throw ui::InOutError(message);
}

}  // namespace

void SaveData() {
  const std::string why = ui::ReplaceFile(ui::SavePath(kSaveFileName), FormatRecord(rako));
  if (!why.empty()) RaiseSaveError(why);
  NoteSave({});
}

NoStoredGame::NoStoredGame()
    : ui::InOutError(TU("保存された育成はまだありません。", "There is no stored game yet.")) {}

void ReadSaveFile() { ReadSaveFileInto(rako); }

void ReadSaveFileInto(trako& record) {
  std::optional<TextFile> opened = TextFile::OpenPathIfThere(ui::SavePath(kSaveFileName), kSaveFileName);
  if (!opened) throw NoStoredGame();
  TextFile& file = *opened;
  record.name = file.ReadText();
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
