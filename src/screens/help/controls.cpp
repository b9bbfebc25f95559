#include "screens/help/controls.h"

#include <cstdlib>

namespace {

// Each press is named as its window shows it in that language; each line fits one row of the list
// (tests/help_test.cpp measures them).
const ControlRow kControls[] = {
    {Place::AnyWindow,
     true,
     {"F1", "F1"},
     {"", ""},
     {"操作の一覧を窓に開く（どの操作が何をするか）", "opens the list of the controls, what each one does"}},

    {Place::Title,
     false,
     {"名前の欄", "the name box"},
     {"Enter", "Enter"},
     {"ミサイルの名前を入れる（全角で六文字まで）。Enter で次へ",
      "type her name, up to 12 letters; Enter moves on"}},
    {Place::Title,
     true,
     {"初期化＆スタート", "Reset & Start"},
     {"Enter", "Enter"},
     {"その名前の新しいミサイルで始める", "starts afresh with a new missile of that name"}},
    {Place::Title,
     false,
     {"続き", "Continue"},
     {"", ""},
     {"保存された育成の続き（だれの続きかはボタンの説明に）",
      "continues the stored game (its tooltip says whose)"}},
    {Place::Title,
     false,
     {"宇宙の果てへ", "To the edge of space"},
     {"", ""},
     {"何も保存せずに終わる", "quits without storing anything"}},
    {Place::Title,
     false,
     {"Tab", "Tab"},
     {"Enter、Space", "Enter, Space"},
     {"次のボタンか名前の欄へ。Enter か Space でボタンを押す",
      "moves on to the next button or box; Enter or Space presses it"}},

    {Place::Raising,
     true,
     {"▼", "▼"},
     {"V", "V"},
     {"訪問者の贈り物を受け取る。もう一度で訪問者を帰す",
      "takes the visitor's gift; pressed again, sends the visitor away"}},
    {Place::Raising,
     false,
     {"五番目の言葉の ▼", "▼ after the fifth line"},
     {"V", "V"},
     {"ミサイル実験を始める", "opens the missile test"}},
    {Place::Raising,
     true,
     {"核", "Nuclear"},
     {"1", "1"},
     {"破壊力（強さ）を上げる。生命力を 10 使う", "raises her Might; costs 10 Life"}},
    {Place::Raising,
     true,
     {"研究", "Research"},
     {"2", "2"},
     {"精密性を上げ、暴走を防ぐ。生命力を 10 使う", "raises her Aim and keeps off a runaway; costs 10 Life"}},
    {Place::Raising,
     true,
     {"停止", "Stop"},
     {"2", "2"},
     {"暴走中の「研究」。暴走を止める（生命力が 1 以上要る）",
      "Research in a runaway: stops it (needs 1 Life or more)"}},
    {Place::Raising,
     true,
     {"修理", "Repair"},
     {"3", "3"},
     {"健康を上げ、病気を治す助けになる。生命力を 10 使う",
      "raises her Health, helps cure an illness; costs 10 Life"}},
    {Place::Raising,
     true,
     {"アイテムの一覧", "the item list"},
     {"↑ ↓", "Up, Down"},
     {"アイテムを選ぶと説明が出る", "selects an item and shows what it is"}},
    {Place::Raising,
     true,
     {"使う", "Use"},
     {"Enter", "Enter"},
     {"選んだアイテムを使う", "uses the selected item"}},
    {Place::Raising,
     false,
     {"S", "S"},
     {"", ""},
     {"彼女の状態を一行で読み上げる", "says her state in one line"}},
    {Place::Raising,
     false,
     {"R", "R"},
     {"", ""},
     {"最後の知らせをもう一度読み上げる", "says the last announcement again"}},
    {Place::Raising,
     false,
     {"P", "P"},
     {"", ""},
     {"ゲームの時間を止める。もう一度で再開", "pauses the game's time; again, goes on"}},
    {Place::Raising,
     true,
     {"終了", "Exit"},
     {"窓の閉じるボタン", "the close box"},
     {"育成を保存して終わる", "stores the game and ends"}},
    {Place::Raising,
     false,
     {"Tab", "Tab"},
     {"Space、Enter", "Space, Enter"},
     {"一覧とボタンを順に移る。Space か Enter でボタンを押す",
      "goes from the list to each button; Space or Enter presses one"}},

    {Place::MissileTest,
     false,
     {"発射ボタン", "Fire!"},
     {"Space、Enter", "Space, Enter"},
     {"発射する。そのあとは ▼ になり、押すごとに次へ", "fires; then it shows ▼, and each press goes on"}},
    {Place::MissileTest,
     false,
     {"窓の閉じるボタン", "the close box"},
     {"", ""},
     {"実験を終える（発射の前なら不合格）", "ends the test (before the shot, as failed)"}},

    {Place::Picture,
     false,
     {"▼", "▼"},
     {"Enter、Space", "Enter, Space"},
     {"絵の窓を閉じる", "closes the picture window"}},

    {Place::Controls, false, {"↑ ↓", "Up, Down"}, {"", ""}, {"一行ずつ読む", "reads the list line by line"}},
    {Place::Controls, false, {"Esc", "Esc"}, {"F1", "F1"}, {"この窓を閉じる", "closes this window"}},
};

}  // namespace

std::span<const ControlRow> ControlTable() { return kControls; }

std::vector<PlaceRows> ControlsByPlace() {
  std::vector<PlaceRows> places;
  for (const ControlRow& row : kControls) {
    if (places.empty() || places.back().place != row.place) places.push_back({row.place, {}});
    places.back().rows.push_back(&row);
  }
  return places;
}

const Words& DoesOf(Place place, std::string_view pressJa) {
  for (const ControlRow& row : kControls)
    if (row.place == place && pressJa == row.press.ja) return row.does;
  // A window asked for a row the table does not have.
  std::abort();
}

Words PlaceHeading(Place place) {
  switch (place) {
    case Place::AnyWindow: return {"どの窓でも", "Every window"};
    case Place::Title: return {"タイトル画面", "The title screen"};
    case Place::Raising: return {"育成画面", "The raising screen"};
    case Place::MissileTest: return {"ミサイル実験", "The missile test"};
    case Place::Picture: return {"絵の窓", "The picture window"};
    case Place::Controls: return {"操作の一覧の窓", "The list of the controls"};
  }
  return {"", ""};
}

std::string ControlLine(const ControlRow& row, ui::Language language) {
  return row.press.in(language) + "\t" + row.also.in(language) + "\t" + row.does.in(language);
}
