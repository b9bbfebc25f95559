// The kinds of item.dat's items: what using an item of each kind does. Every kind number the game
// knows is named here once, with the family it belongs to; a kind of no family (a number the
// data file may hold but the game gives no meaning) is inert: using it changes nothing, and the
// item is used up.
#pragma once

#include <array>

// What using an item of a family does.
enum class ItemFamily {
  oneStat,      // one stat moves by the amount
  group,        // a fixed line, a group of stats moves by the amount
  runaway,      // a runaway starts
  redPower,     // the named stat and evil move by the amount
  shishiPower,  // the named stat and frustration move by the amount
  mystery,      // evil and frustration move together
  human,        // she becomes human
  experience,   // experience moves, alone or with evil or frustration
  end,          // the raising ends
  picture,      // the picture window shows a row of pic.dat; the item stays
  unusable,     // says it cannot be used; the item stays
  feelings,     // her feelings in the picture window
  inert,        // no effect; the item is used up
};

// The kinds with a single meaning.
inline constexpr int kRunawayKind = 23;
inline constexpr int kMysteryUpKind = 47;
inline constexpr int kMysteryDownKind = 48;
inline constexpr int kHumanKind = 49;
inline constexpr int kEndKind = 53;
inline constexpr int kPictureKind = 200;
inline constexpr int kUnusableKind = 201;
inline constexpr int kFeelingsKind = 202;

// A run of kinds of one family, first to last.
struct ItemKindRange {
  int first;
  int last;
  ItemFamily family;
};

// Every kind the game knows, in ascending order.
inline constexpr std::array<ItemKindRange, 12> kItemKinds = {{
    {0, 12, ItemFamily::oneStat},
    {13, 22, ItemFamily::group},
    {kRunawayKind, kRunawayKind, ItemFamily::runaway},
    {24, 34, ItemFamily::redPower},
    {35, 46, ItemFamily::shishiPower},
    {kMysteryUpKind, kMysteryDownKind, ItemFamily::mystery},
    {kHumanKind, kHumanKind, ItemFamily::human},
    {50, 52, ItemFamily::experience},
    {kEndKind, kEndKind, ItemFamily::end},
    {kPictureKind, kPictureKind, ItemFamily::picture},
    {kUnusableKind, kUnusableKind, ItemFamily::unusable},
    {kFeelingsKind, kFeelingsKind, ItemFamily::feelings},
}};

// The family of a kind; inert for a kind the game does not know.
constexpr ItemFamily FamilyOf(int kind) {
  for (const ItemKindRange& r : kItemKinds)
    if (kind >= r.first && kind <= r.last) return r.family;
  return ItemFamily::inert;
}

// The range of a family (each family is one run of kinds).
constexpr ItemKindRange RangeOf(ItemFamily family) {
  for (const ItemKindRange& r : kItemKinds)
    if (r.family == family) return r;
  return {0, -1, ItemFamily::inert};
}

// Whether a kind is an effect on the record (ApplyItemEffect's kinds, 0 to 53): every family but
// the picture, the unusable, the feelings and the inert ones.
constexpr bool IsEffectKind(int kind) {
  switch (FamilyOf(kind)) {
    case ItemFamily::picture:
    case ItemFamily::unusable:
    case ItemFamily::feelings:
    case ItemFamily::inert: return false;
    case ItemFamily::oneStat:
    case ItemFamily::group:
    case ItemFamily::runaway:
    case ItemFamily::redPower:
    case ItemFamily::shishiPower:
    case ItemFamily::mystery:
    case ItemFamily::human:
    case ItemFamily::experience:
    case ItemFamily::end: return true;
  }
  return false;
}
