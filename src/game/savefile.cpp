#include "game/savefile.h"

#include <string>

#include "game/replacefile.h"
#include "game/state.h"
#include "game/textfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/language.h"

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
  throw ui::InOutError(ui::Fill(TU("%1 を保存できませんでした：%2"), {kSaveFileName, why}));
}

}  // namespace

void SaveData() {
  const std::string why = ReplaceFile(ui::SavePath(kSaveFileName), FormatRecord(rako));
  if (!why.empty()) RaiseSaveError(why);
}

void ReadSaveFile() {
  TextFile file = TextFile::OpenPath(ui::SavePath(kSaveFileName), kSaveFileName);
  rako.name = file.ReadText();
  rako.level = file.ReadByte();
  rako.condition = file.ReadByte();
  rako.body = file.ReadByte();
  static_assert(kFirstStatLine == 5, "the stats follow name, level, condition and body");
  for (const StatRow& stat : kRecordStats) rako.*stat.field = file.ReadNumber();
  for (std::uint8_t& flag : rako.owned) flag = file.ReadByte();
}
