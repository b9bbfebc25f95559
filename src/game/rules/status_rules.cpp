#include "game/rules/status_rules.h"

namespace rules {

ExperienceTerms TermsOf(Int32 exp) {
  const Int32 base = exp + 100;
  return {base, base / 10};
}

std::uint8_t LevelOf(Int32 exp) {
  // Kept: the level byte keeps the low eight bits: exp 25,500 gives level 0 again.
  return static_cast<std::uint8_t>(exp / 100 + 1);
}

Status RefreshStatus(trako& r, const GaugeNumbers& maxima, ExperienceTerms terms) {
  Status shown{};
  shown.exp = r.exp;
  // Kept: the gauge takes the value before it is bounded (it draws an out-of-range value at the
  // near end); the upper bound is the gauge's, and applied before the lower one.
  for (std::size_t i = 0; i < kGaugeStats; ++i) {
    Int32& stat = r.*kGaugeStatOrder[i];
    shown.gauges[i] = stat;
    if (stat > maxima[i]) stat = maxima[i];
  }
  for (Int32 trako::*stat : kGaugeStatOrder)
    if (r.*stat < 0) r.*stat = 0;

  // The halving applies to the experience term alone, toward zero.
  shown.strength =
      5 * r.uran + 2 * r.star + 3 * r.crazy + 3 * r.justice + r.cool - 2 * r.heart - r.ikuji - 2 * r.friend_;
  shown.precision = terms.base / 2 + r.star + 5 * r.nakayosi - 3 * r.crazy - r.ikuji - r.cool;
  shown.health = (terms.base + terms.tenth) / 2 + 5 * r.picsy + r.heart - 4 * r.cool - 3 * r.uran - r.ikuji;
  shown.mind =
      (terms.base - terms.tenth) / 2 + r.cool + r.heart + 3 * r.friend_ + r.ikuji - 2 * r.crazy - r.justice;

  r.level = LevelOf(r.exp);
  shown.level = r.level;
  return shown;
}

}  // namespace rules
