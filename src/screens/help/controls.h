// The game's controls in one table: window by window, what the player presses (a button, a mark,
// a key), the keys that do the same, and what it does, by its Japanese (the catalogs translate it). The list
// of the controls (F1) shows every row in the game's language; README's lists are the same rows, the short
// one at its start the rows marked brief (tests/help_test.cpp holds README to the table), so the two cannot
// say different things.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"

// A text of the table by its Japanese (marked TN where the catalogs translate it; a key or a mark
// the same in every language is left unmarked), UTF-8.
struct Words {
  const char* ja;
  const char* context = "";  // the catalogs' context, where one Japanese word stands for two texts
  std::string in(ui::Language language) const { return ui::TextIn(language, context, ja); }
};

// Where a control is: in every window, or in one of them.
enum class Place { AnyWindow, Title, Raising, MissileTest, Picture, Controls };

struct ControlRow {
  Place place;
  bool brief;   // one of the handful a newcomer needs first
  Words press;  // what the player presses: a caption as the window shows it, a mark, a key
  Words also;   // the keys (or the close box) that do the same; empty where there are none
  Words does;
};

// The rows, window by window in the order the list shows them.
std::span<const ControlRow> ControlTable();

// The same rows grouped by their places, in that order: each place once, with its rows.
struct PlaceRows {
  Place place;
  std::vector<const ControlRow*> rows;
};
std::vector<PlaceRows> ControlsByPlace();

// What the row of that place whose press is pressJa does, for a window's tooltip (a row the table
// must have: the windows' tests read every one they ask for).
const Words& DoesOf(Place place, std::string_view pressJa);

// The heading of a place in the list ("育成画面", "The raising screen").
Words PlaceHeading(Place place);

// What a row says in the list, in one language (UTF-8), in three columns parted by tabs: the
// press, what else does the same, what it does: "▼\tV\t訪問者の贈り物を受け取る…".
std::string ControlLine(const ControlRow& row, ui::Language language);
