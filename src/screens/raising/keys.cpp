/*
 * Keeps the raising screen's key descriptions in one constant table and lends it out as a view.
 */
#include "screens/raising/keys.h"

#include "platform/edit.h"
#include "platform/language.h"

namespace {

// Changing a key here does not rebind it: LayOut sets the bindings, and ShowConditionWord spells
// out "2" itself.
const RaisingKey kKeys[] = {
    {"1", ui::kKey1, TN("「核」を押す")},
    {"2", ui::kKey2, TN("「研究」を押す。暴走中は「停止」")},
    {"3", ui::kKey3, TN("「修理」を押す")},
    {"V", ui::kKeyV, TN("▼ を押す（訪問者に答える）")},
    {"Enter", ui::kKeyReturn, TN("アイテムの一覧で、選んだアイテムを使う（「使う」）")},
    {"S", ui::kKeyS, TN("彼女の状態を一行で読み上げる")},
    {"R", ui::kKeyR, TN("最後の知らせをもう一度読み上げる")},
    {"P", ui::kKeyP, TN("ゲームの時間を止める。もう一度で再開")},
};

}  // namespace

// The span stays valid throughout the run, as the table has static storage.
std::span<const RaisingKey> RaisingKeys() { return kKeys; }
