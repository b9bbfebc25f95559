// The status refresh: the thirteen gauges, experience, level and the four derived values, and the
// only place that brings the stats back within their bounds (the rules are game/rules/status_rules.h).
#include <charconv>
#include <stdexcept>

#include "game/rules/status_rules.h"
#include "game/state.h"
#include "platform/language.h"
#include "screens/raising/form1.h"

int LabelNumber(const ui::Label& label) {
  // Kept: the derived values live only as these captions; every reader reads them back from here.
  const std::string& text = label.caption();
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::runtime_error(ui::Fill(TU("「%1」は正しい整数ではありません"), {text}));
  return value;
}

namespace {

// Each gauge with the stat it shows, in the order of rules::kGaugeStatOrder (held to it below).
struct GaugeOfStat {
  Int32 trako::*stat;
  ui::Gauge TForm1::*gauge;
};
constexpr GaugeOfStat kGaugeOfStat[rules::kGaugeStats] = {
    {&trako::hp, &TForm1::hp_l},          {&trako::nakayosi, &TForm1::nakayosi_l},
    {&trako::crazy, &TForm1::crazy_l},    {&trako::uran, &TForm1::uran_l},
    {&trako::cool, &TForm1::cool_l},      {&trako::heart, &TForm1::heart_l},
    {&trako::friend_, &TForm1::friend_l}, {&trako::picsy, &TForm1::picsy_l},
    {&trako::star, &TForm1::star_l},      {&trako::justice, &TForm1::justice_l},
    {&trako::ikuji, &TForm1::ikuji_l},    {&trako::aku, &TForm1::aku_l},
    {&trako::zasetu, &TForm1::zasetu_l}};
constexpr bool GaugesFollowTheRefresh() {
  for (std::size_t i = 0; i < rules::kGaugeStats; ++i)
    if (kGaugeOfStat[i].stat != rules::kGaugeStatOrder[i]) return false;
  return true;
}
static_assert(GaugesFollowTheRefresh(), "each gauge shows the stat of its place in the refresh");

}  // namespace

void TForm1::ShowStatus() {
  // Each stat's upper bound is its gauge's.
  ui::Gauge* gauges[rules::kGaugeStats];
  for (std::size_t i = 0; i < rules::kGaugeStats; ++i) gauges[i] = &(this->*kGaugeOfStat[i].gauge);
  rules::GaugeNumbers maxima{};
  for (std::size_t i = 0; i < rules::kGaugeStats; ++i) maxima[i] = gauges[i]->maxValue();

  // Most ticks nothing has changed since the refresh before: then it bounds nothing, and shows what
  // it showed, which the components show already (the window's start again forgets it).
  const auto from = [&] {
    std::array<std::int32_t, 32> f{};
    static_assert(2 * rules::kGaugeStats + 4 <= f.size());
    for (std::size_t i = 0; i < rules::kGaugeStats; ++i) {
      f[i] = rako.*rules::kGaugeStatOrder[i];
      f[rules::kGaugeStats + i] = maxima[i];
    }
    f[2 * rules::kGaugeStats] = rako.exp;
    f[2 * rules::kGaugeStats + 1] = rako.level;
    f[2 * rules::kGaugeStats + 2] = expBase;
    f[2 * rules::kGaugeStats + 3] = expBaseTenth;
    return f;
  };
  const std::array<std::int32_t, 32> before = from();
  if (refreshedFromKnown_ && before == refreshedFrom_) {
    TellStatus(rako.*rules::kGaugeStatOrder[0], rako.level);
    return;
  }
  const rules::Status shown = rules::RefreshStatus(rako, maxima, {expBase, expBaseTenth});
  refreshedFrom_ = before;
  refreshedFromKnown_ = from() == before;

  exp_l.setNumber(shown.exp);
  for (std::size_t i = 0; i < rules::kGaugeStats; ++i) gauges[i]->setProgress(shown.gauges[i]);
  tuyosa.setNumber(shown.strength);
  seimitu.setNumber(shown.precision);
  helth.setNumber(shown.health);
  mind.setNumber(shown.mind);
  lv_l.setNumber(shown.level);
  TellStatus(shown.gauges[0], shown.level);
}

void TForm1::Timer2Timer() {
  ShowStatus();
  // Kept: the experience terms follow exp one tick behind: the refresh above used the previous ones.
  const rules::ExperienceTerms terms = rules::TermsOf(rako.exp);
  expBase = terms.base;
  expBaseTenth = terms.tenth;
  if (rako.condition == condRunaway) CountdownTick();
  SayTold();
}
