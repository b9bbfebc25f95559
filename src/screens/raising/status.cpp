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

void TForm1::ShowStatus() {
  // The gauges in the order of rules::kGaugeStatOrder; each stat's upper bound is its gauge's.
  ui::Gauge* const gauges[rules::kGaugeStats] = {&hp_l,    &nakayosi_l, &crazy_l, &uran_l, &cool_l,
                                                 &heart_l, &friend_l,   &picsy_l, &star_l, &justice_l,
                                                 &ikuji_l, &aku_l,      &zasetu_l};
  rules::GaugeNumbers maxima{};
  for (std::size_t i = 0; i < rules::kGaugeStats; ++i) maxima[i] = gauges[i]->maxValue();

  const rules::Status shown = rules::RefreshStatus(rako, maxima, {expBase, expBaseTenth});

  exp_l.setCaption(std::to_string(shown.exp));
  for (std::size_t i = 0; i < rules::kGaugeStats; ++i) gauges[i]->setProgress(shown.gauges[i]);
  tuyosa.setCaption(std::to_string(shown.strength));
  seimitu.setCaption(std::to_string(shown.precision));
  helth.setCaption(std::to_string(shown.health));
  mind.setCaption(std::to_string(shown.mind));
  lv_l.setCaption(std::to_string(shown.level));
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
