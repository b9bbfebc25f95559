/*
 * Keeps the one constant table of controls and answers from it: the whole table, its rows grouped
 * by place, what a single row does, or a row as a line of text. The rows handed out are the
 * table's own, which last as long as the program, so callers may keep the pointers and references.
 * Texts stay Japanese until a caller passes a language. TFormHelp's constructor walks the groups
 * of ControlsByPlace and writes a PlaceHeading, then a ControlLine for each row.
 */
#include "screens/help/controls.h"

#include <cstdlib>

#include "platform/language.h"

namespace {

// Each press is named as its window shows it in that language; each line fits one row of the list
// (tests/help_test.cpp measures them).
const ControlRow kControls[] = {
    {Place::AnyWindow, true, {"F1"}, {""}, {TN("操作の一覧を窓に開く（どの操作が何をするか）")}},

    {Place::Title,
     false,
     {TN("名前の欄")},
     {TN("Enter")},
     {TN("ミサイルの名前を入れる（全角で六文字まで）。Enter で次へ")}},
    {Place::Title, true, {TN("初期化＆スタート")}, {TN("Enter")}, {TN("その名前の新しいミサイルで始める")}},
    {Place::Title, false, {TN("続き")}, {""}, {TN("保存された育成の続き（だれの続きかはボタンの説明に）")}},
    {Place::Title, false, {TN("宇宙の果てへ")}, {""}, {TN("何も保存せずに終わる")}},
    {Place::Title,
     false,
     {"Tab"},
     {TN("Enter、Space")},
     {TN("次のボタンか名前の欄へ。Enter か Space でボタンを押す")}},

    {Place::Raising, true, {"▼"}, {"V"}, {TN("訪問者の贈り物を受け取る。もう一度で訪問者を帰す")}},
    {Place::Raising, false, {TN("五番目の言葉の ▼")}, {"V"}, {TN("ミサイル実験を始める")}},
    {Place::Raising, true, {TN("核")}, {"1"}, {TN("破壊力（強さ）を上げる。生命力を 10 使う")}},
    {Place::Raising, true, {TN("研究")}, {"2"}, {TN("精密性を上げ、暴走を防ぐ。生命力を 10 使う")}},
    {Place::Raising,
     true,
     {TN("停止")},
     {"2"},
     {TN("暴走中の「研究」。暴走を止める（生命力が 1 以上要る）")}},
    {Place::Raising, true, {TN("修理")}, {"3"}, {TN("健康を上げ、病気を治す助けになる。生命力を 10 使う")}},
    {Place::Raising, true, {TN("アイテムの一覧")}, {TN("↑ ↓")}, {TN("アイテムを選ぶと説明が出る")}},
    {Place::Raising, true, {TN("使う")}, {TN("Enter")}, {TN("選んだアイテムを使う")}},
    {Place::Raising, false, {"S"}, {""}, {TN("彼女の状態を一行で読み上げる")}},
    {Place::Raising, false, {"R"}, {""}, {TN("最後の知らせをもう一度読み上げる")}},
    {Place::Raising, false, {"P"}, {""}, {TN("ゲームの時間を止める。もう一度で再開")}},
    {Place::Raising, true, {TN("終了")}, {TN("窓の閉じるボタン")}, {TN("育成を保存して終わる")}},
    {Place::Raising,
     false,
     {"Tab"},
     {TN("Space、Enter")},
     {TN("一覧とボタンを順に移る。Space か Enter でボタンを押す")}},

    {Place::MissileTest,
     false,
     {TN("発射ボタン")},
     {TN("Space、Enter")},
     {TN("発射する。そのあとは ▼ になり、押すごとに次へ")}},
    {Place::MissileTest, false, {TN("窓の閉じるボタン")}, {""}, {TN("実験を終える（発射の前なら不合格）")}},

    {Place::Picture, false, {"▼"}, {TN("Enter、Space")}, {TN("絵の窓を閉じる")}},

    {Place::Controls, false, {TN("↑ ↓")}, {""}, {TN("一行ずつ読む")}},
    {Place::Controls, false, {TN("Esc")}, {"F1"}, {TN("この窓を閉じる")}},
};

}  // namespace

std::span<const ControlRow> ControlTable() { return kControls; }

std::vector<PlaceRows> ControlsByPlace() {
  std::vector<PlaceRows> places;
  for (const ControlRow& row : kControls) {
    // A group starts wherever the place differs from the row before, so the rows of one place must
    // stand together in the table: a Title row after the Raising ones would open a second Title
    // group. Emptiness is tested first because back() needs an element.
    if (places.empty() || places.back().place != row.place) places.push_back({row.place, {}});
    places.back().rows.push_back(&row);
  }
  return places;
}

const Words& DoesOf(Place place, std::string_view pressJa) {
  // The place is part of the key because presses repeat between windows: "Tab" is in both Title
  // and Raising. The Japanese is compared whatever language is shown, and the first match wins.
  for (const ControlRow& row : kControls)
    if (row.place == place && pressJa == row.press.ja) return row.does;
  // A window asked for a row the table does not have.
  std::abort();
}

namespace {

// A heading, by its Japanese in the catalogs' context "place" ("ミサイル実験" names a window too).
Words Heading(const char* context, const char* japanese) { return {japanese, context}; }

}  // namespace

Words PlaceHeading(Place place) {
  switch (place) {
    case Place::AnyWindow: return Heading(TNC("place", "どの窓でも"));
    case Place::Title: return Heading(TNC("place", "タイトル画面"));
    case Place::Raising: return Heading(TNC("place", "育成画面"));
    case Place::MissileTest: return Heading(TNC("place", "ミサイル実験"));
    case Place::Picture: return Heading(TNC("place", "絵の窓"));
    case Place::Controls: return Heading(TNC("place", "操作の一覧の窓"));
  }
  // Reached only by a value outside the enumerators.
  return {""};
}

std::string ControlLine(const ControlRow& row, ui::Language language) {
  // Both tabs are written even for a row with no second press, so that the last text stays in the
  // third column.
  return row.press.in(language) + "\t" + row.also.in(language) + "\t" + row.does.in(language);
}
