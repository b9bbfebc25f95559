#include "screens/raising/keys.h"

#include "platform/edit.h"

namespace {

const RaisingKey kKeys[] = {
    {"1", ui::kKey1, "「核」を押す", "presses Nuclear"},
    {"2", ui::kKey2, "「研究」を押す。暴走中は「停止」", "presses Research, which reads Stop in a runaway"},
    {"3", ui::kKey3, "「修理」を押す", "presses Repair"},
    {"V", ui::kKeyV, "▼ を押す（訪問者に答える）", "presses ▼ (answers a visitor)"},
    {"Enter", ui::kKeyReturn, "アイテムの一覧で、選んだアイテムを使う（「使う」）",
     "in the item list, uses the item selected (Use)"},
    {"S", ui::kKeyS, "彼女の状態を一行で読み上げる", "says her state in one line"},
    {"R", ui::kKeyR, "最後の知らせをもう一度読み上げる", "says the last announcement again"},
    {"P", ui::kKeyP, "ゲームの時間を止める。もう一度で再開", "pauses the game's time; again, goes on"},
};

}  // namespace

std::span<const RaisingKey> RaisingKeys() { return kKeys; }
