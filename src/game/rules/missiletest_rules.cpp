#include "game/rules/missiletest_rules.h"

#include <algorithm>

#include "platform/random.h"
#include "platform/sjis.h"

namespace rules {

namespace {

// Accuracy is a percentage, shown as at most 100; the hit roll draws from 1000 div accuracy and
// hits on 10 or less.
constexpr int kMostAccuracy = 100;
// A level-0 missile (negative experience) counts as level 1 in the accuracy, so nothing divides by
// zero.
constexpr int kLeastLevel = 1;
// Below 1 the roll's range would be undefined: such a missile only just hits, 11 times in 1000.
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
    case 0: line = visitor.name + SJ("が興味深そうに見ている"); break;
    case 1: line = SJ("どれくらいの力と精密性かな？"); break;
    case 2: line = r.name + SJ("の威力を見せてください。"); break;
    case 3: line = r.name + SJ("がただの鉄屑でないということを証明してほしい"); break;
    case 4: line = SJ("いつでもいいよ、ドキドキします"); break;
    default: line = SJ("この用意した目標を破壊できますか？"); break;
  }
  opening.said = visitor.name + SJ("「") + line + SJ("」");
  return opening;
}

Press Fire(const trako& r, const tchar& visitor, Int32 accuracy, Int32 strength) {
  const Int32 roll = ui::Random(kRollScale / std::max<std::int32_t>(accuracy, kLeastAccuracy));
  if (roll > kHighestHit) return {r.name + SJ("は命中しなかった！"), stepMissed, roll};
  const Int32 damage = strength + Int32(ui::Random(10));
  const Int32 target = 5 * Int32(ui::Random(5)) + r.exp + 30 * Int32(r.level);
  return {visitor.name + SJ("の用意した目標に") + std::to_string(damage) + SJ("のダメージを与えた！"),
          damage > target ? stepDestroyed : stepStands, roll};
}

std::optional<Press> AfterTheShot(std::uint8_t step, trako& r, std::uint8_t& testPassed,
                                  const tchar& visitor) {
  switch (step) {
    case stepMissed: {
      static const std::string* const verdicts[] = {&SJ("「精密性に欠けています････」"),
                                                    &SJ("「話にならない」"),
                                                    &SJ("「弱いですね」"),
                                                    &SJ("「修行が足りないかもしれませんね」"),
                                                    &SJ("「････」"),
                                                    &SJ("「当たらなければ意味がありません」")};
      std::string said = visitor.name + *verdicts[ui::Random(6)];
      return Press{said, Failed(r, testPassed), std::nullopt};
    }
    case stepDestroyed: return Press{r.name + SJ("は") + visitor.name + SJ("に認められた"), stepReward, {}};
    case stepStands: return Press{SJ("目標は破壊できなかった"), stepLeaves, {}};
    case stepReward: {
      const int k = 3 + ui::Random(2);
      r.exp += k;
      testPassed = 1;
      return Press{SJ("経験値") + std::to_string(k) + SJ("を取得した！"), stepClose, {}};
    }
    case stepLeaves: return Press{visitor.name + SJ("は去って行った"), Failed(r, testPassed), {}};
    default: return std::nullopt;
  }
}

}  // namespace rules
