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
  for (std::int32_t stat : {r.hp, r.nakayosi, r.crazy, r.uran, r.cool, r.heart, r.ikuji, r.picsy, r.star,
                            r.friend_, r.justice, r.exp, r.aku, r.zasetu}) {
    AppendNumber(out, stat);
  }
  for (std::uint8_t flag : r.owned) AppendNumber(out, flag);
  return out;
}

[[noreturn]] void RaiseSaveError(const std::string& why) {
  throw ui::InOutError(
      ui::Fill(TU("%1 を保存できませんでした：%2", "%1 could not be saved: %2"), {kSaveFileName, why}));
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
  for (Int32* stat :
       {&rako.hp, &rako.nakayosi, &rako.crazy, &rako.uran, &rako.cool, &rako.heart, &rako.ikuji, &rako.picsy,
        &rako.star, &rako.friend_, &rako.justice, &rako.exp, &rako.aku, &rako.zasetu}) {
    *stat = file.ReadNumber();
  }
  for (std::uint8_t& flag : rako.owned) flag = file.ReadByte();
}
