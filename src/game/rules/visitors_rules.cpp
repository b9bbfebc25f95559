#include "game/rules/visitors_rules.h"

#include "platform/random.h"

namespace rules {

namespace {

constexpr int kLastRowLevel = 6;  // from this level on it is always the last row
constexpr std::uint8_t kLastRow = 51;

}  // namespace

std::uint8_t VisitorRow(std::uint8_t level) {
  if (level == 1) return static_cast<std::uint8_t>(ui::Random(11));
  const int r = ui::Random(10);
  if (level >= kLastRowLevel) return kLastRow;
  return static_cast<std::uint8_t>((level - 1) * 10 + 1 + r);
}

}  // namespace rules
