#include "game/rules/missiletest_rules.h"

#include <algorithm>

#include "platform/language.h"
#include "platform/random.h"

namespace rules {

namespace {

// Accuracy is a percentage, shown as at most 100; the hit roll draws from 1000 div accuracy and
// hits on 10 or less.
constexpr int kMostAccuracy = 100;
// Departs: a level-0 missile (negative experience) counts as level 1 in the accuracy, so nothing
// divides by zero.
constexpr int kLeastLevel = 1;
// Departs: below 1 the roll's range would be undefined (a division by zero at 0): such a missile
// only just hits, 11 times in 1000.
constexpr int kLeastAccuracy = 1;
constexpr int kRollScale = 1000;
constexpr int kHighestHit = 10;

// A failed test, at its verdict: cowardice and frustration rise; the next press closes.
std::uint8_t Failed(trako& r, std::uint8_t& testPassed) {
  testPassed = 0;
  r.ikuji += 1;
  r.zasetu += 1;
  return stepClose;
}

}  // namespace

Opening OpenTest(const trako& r, const tchar& visitor, Int32 precision) {
  Opening opening{};
  const Int32 level = std::max<std::int32_t>(r.level, kLeastLevel);
  const Int32 accuracy = precision * 100 / (level * 70);
  opening.accuracy = accuracy > kMostAccuracy ? Int32(kMostAccuracy) : accuracy;

  opening.gauge1 = ui::Random(100);
  opening.gauge2 = ui::Random(100);

  std::string line;
  switch (ui::Random(6)) {
    case 0: line = ui::Fill(TX("%1が興味深そうに見ている"), {visitor.name}); break;
    case 1: line = TX("どれくらいの力と精密性かな？"); break;
    case 2: line = ui::Fill(TX("%1の威力を見せてください。"), {r.name}); break;
    case 3: line = ui::Fill(TX("%1がただの鉄屑でないということを証明してほしい"), {r.name}); break;
    case 4: line = TX("いつでもいいよ、ドキドキします"); break;
    default: line = TX("この用意した目標を破壊できますか？"); break;
  }
  opening.said = ui::Spoken(visitor.name, line);
  return opening;
}

Press Fire(const trako& r, const tchar& visitor, Int32 accuracy, Int32 strength) {
  const Int32 roll = ui::Random(kRollScale / std::max<std::int32_t>(accuracy, kLeastAccuracy));
  if (roll > kHighestHit) return {ui::Fill(TX("%1は命中しなかった！"), {r.name}), stepMissed, roll};
  const Int32 damage = strength + Int32(ui::Random(10));
  const Int32 target = 5 * Int32(ui::Random(5)) + r.exp + 30 * Int32(r.level);
  return {ui::Fill(TX("%1の用意した目標に%2のダメージを与えた！"), {visitor.name, std::to_string(damage)}),
          damage > target ? stepDestroyed : stepStands, roll};
}

std::optional<Press> AfterTheShot(std::uint8_t step, trako& r, std::uint8_t& testPassed,
                                  const tchar& visitor) {
  switch (step) {
    case stepMissed: {
      static const ui::Phrase verdicts[] = {{TN("精密性に欠けています････")},
                                            {TN("話にならない")},
                                            {TN("弱いですね")},
                                            {TN("修行が足りないかもしれませんね")},
                                            {TN("････")},
                                            {TN("当たらなければ意味がありません")}};
      std::string said = ui::Spoken(visitor.name, verdicts[ui::Random(6)].text());
      return Press{said, Failed(r, testPassed), std::nullopt};
    }
    case stepDestroyed:
      return Press{ui::Fill(TX("%1は%2に認められた"), {r.name, visitor.name}), stepReward, {}};
    case stepStands: return Press{TX("目標は破壊できなかった"), stepLeaves, {}};
    case stepReward: {
      const int k = 3 + ui::Random(2);
      r.exp += k;
      testPassed = 1;
      return Press{ui::Fill(TX("経験値%1を取得した！"), {std::to_string(k)}), stepClose, {}};
    }
    case stepLeaves:
      return Press{ui::Fill(TX("%1は去って行った"), {visitor.name}), Failed(r, testPassed), {}};
    default: return std::nullopt;
  }
}

}  // namespace rules
