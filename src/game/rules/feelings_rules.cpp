#include "game/rules/feelings_rules.h"

#include <cstdint>

#include "platform/language.h"
#include "platform/random.h"

namespace rules {

namespace {

// The feelings; each word is also the middle of its picture's file name.
enum class Feeling { crazy, justice, star, cool, heart, ikuji };

const char* Word(Feeling f) {
  switch (f) {
    case Feeling::crazy: return "crazy";
    case Feeling::justice: return "justice";
    case Feeling::star: return "star";
    case Feeling::cool: return "cool";
    case Feeling::heart: return "heart";
    case Feeling::ikuji: return "ikuji";
  }
  return "";
}

// Of three stats: the larger of the first two (the first on a tie) leads only when it is strictly
// above the third; every tie with the third goes to the third.
Feeling Leading(std::int32_t first, Feeling firstFeeling, std::int32_t second, Feeling secondFeeling,
                std::int32_t third, Feeling thirdFeeling) {
  if (first < second) return second > third ? secondFeeling : thirdFeeling;
  return first > third ? firstFeeling : thirdFeeling;
}

// What she says for a feeling; the cowardly one names her.
std::string Monologue(Feeling f, const std::string& name) {
  switch (f) {
    case Feeling::crazy:
      return TX(
          "「うきゃきゃきゃ････力こそ全てにゃね！だれかもっと力をくれる人はいないかにゃ？今のままじゃ満足できないにゃね」");
    case Feeling::justice:
      return TX("「この剣に我が希望、我が慈愛、そして我が祖国を託そう。技と英知よ、我を震いたたせよ」");
    case Feeling::star:
      return TX(
          "「願い星に祈りをかけて、星と星を追憶で結び、星の瞬きに君の想いを垣間見よう。この光の先に希望あれ」");
    case Feeling::cool:
      return TX(
          "「いずれは爆発して無くなるんだから、感情なんていらないのかも････。そうさ、人を殺すための道具なんだよ････、悪魔と同じだ。」");
    case Feeling::heart:
      return TX(
          "「この花はきれい。どうして？それにとても瑞々しい香りがする････。なに？胸がどきどきするよ？こんなことってあるにゃ？」");
    case Feeling::ikuji:
      // The Japanese line opens without its bracket and closes with one.
      return ui::Fill(
          TX("ジュースこぼれちったにゃ････どうしてあの人はあんなに冷たいのかな、%1の事キライなのかな････、もう戦いたくない。」"),
          {name});
  }
  return {};
}

}  // namespace

Feelings DrawFeelings(const trako& r) {
  // The group is drawn; the stats decide within it.
  const bool groupA = ui::Random(2) == 0;
  const Feeling feeling =
      groupA ? Leading(r.star, Feeling::star, r.crazy, Feeling::crazy, r.justice, Feeling::justice)
             : Leading(r.heart, Feeling::heart, r.cool, Feeling::cool, r.ikuji, Feeling::ikuji);
  return {std::string("feel_") + Word(feeling) + ".bmp", ui::Fill(TX("%1の気持ち"), {r.name}),
          Monologue(feeling, r.name)};
}

}  // namespace rules
