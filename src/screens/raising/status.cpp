// The status refresh: the thirteen gauges, experience, level and the four derived values, and the
// only place that brings the stats back within their bounds.
#include <charconv>
#include <stdexcept>

#include "game/state.h"
#include "screens/raising/form1.h"

int LabelNumber(const ui::Label& label) {
  // The derived values live only as these captions; every reader reads them back from here.
  const std::string& text = label.caption();
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("\"" + text + "\" is not a valid integer value");
  return value;
}

void TForm1::ShowStatus() {
  exp_l.setCaption(std::to_string(rako.exp));

  struct Stat {
    Int32& value;
    ui::Gauge& gauge;
  };
  const Stat stats[] = {{rako.hp, hp_l},           {rako.nakayosi, nakayosi_l}, {rako.crazy, crazy_l},
                        {rako.uran, uran_l},       {rako.cool, cool_l},         {rako.heart, heart_l},
                        {rako.friend_, friend_l},  {rako.picsy, picsy_l},       {rako.star, star_l},
                        {rako.justice, justice_l}, {rako.ikuji, ikuji_l},       {rako.aku, aku_l},
                        {rako.zasetu, zasetu_l}};
  // The gauge takes the value before it is bounded (it draws an out-of-range value at the near
  // end); the upper bound is read from the gauge, and applied before the lower one.
  for (const Stat& s : stats) {
    s.gauge.setProgress(s.value);
    if (s.value > s.gauge.maxValue()) s.value = s.gauge.maxValue();
  }
  for (const Stat& s : stats)
    if (s.value < 0) s.value = 0;

  const trako& r = rako;
  tuyosa.setCaption(std::to_string(5 * r.uran + 2 * r.star + 3 * r.crazy + 3 * r.justice + r.cool -
                                   2 * r.heart - r.ikuji - 2 * r.friend_));
  seimitu.setCaption(std::to_string(expBase / 2 + r.star + 5 * r.nakayosi - 3 * r.crazy - r.ikuji - r.cool));
  helth.setCaption(std::to_string((expBase + expBaseTenth) / 2 + 5 * r.picsy + r.heart - 4 * r.cool -
                                  3 * r.uran - r.ikuji));
  mind.setCaption(std::to_string((expBase - expBaseTenth) / 2 + r.cool + r.heart + 3 * r.friend_ + r.ikuji -
                                 2 * r.crazy - r.justice));

  // The level byte keeps the low eight bits: exp 25,500 gives level 0 again.
  rako.level = static_cast<std::uint8_t>(rako.exp / 100 + 1);
  lv_l.setCaption(std::to_string(rako.level));
}

void TForm1::Timer2Timer() {
  ShowStatus();
  // The experience terms follow exp one tick behind: the refresh above used the previous ones.
  expBase = rako.exp + 100;
  expBaseTenth = expBase / 10;
  if (rako.condition == condRunaway) CountdownTick();
}
