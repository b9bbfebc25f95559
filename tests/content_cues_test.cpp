// The game's sound cues as the build puts them in the program folder: short 16-bit mono PCM waves
// without clicks, equally loud, with nothing folded back from above the Nyquist frequency, heard
// on small speakers; the refusal soft to the ear, the item cue neutral and unlike the gift's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../tools/cuescore.h"
#include "game/cues.h"
#include "support/content_files.h"
#include "support/fixtures.h"

namespace {

// The cues' files, in the order of the game's table of cues.
const std::array<const char*, kCues.size()> kCueFiles = [] {
  std::array<const char*, kCues.size()> files{};
  for (std::size_t i = 0; i < kCues.size(); ++i) files[i] = CueFileName(kCues[i]);
  return files;
}();

// Each event plays the file of its own in the program folder, as the game has always named them.
TEST(CueFiles, EachEventHasItsFile) {
  const std::pair<Cue, const char*> files[] = {{Cue::Gift, "wav0.wav"},     {Cue::NuclearWork, "wav1.wav"},
                                               {Cue::Research, "wav2.wav"}, {Cue::Repair, "wav3.wav"},
                                               {Cue::Refusal, "wav4.wav"},  {Cue::ItemUse, "wav5.wav"}};
  for (const auto& [cue, file] : files) EXPECT_STREQ(CueFileName(cue), file);
}
constexpr int kRate = 22050;

// The samples of a cue, after checking that it is a 16-bit mono PCM wave at 22050 Hz whose every
// chunk fits in the file.
std::vector<double> CueSamples(const std::string& file) {
  const std::string bytes = ReadFile(ProgramFile(file));
  std::vector<double> samples;
  EXPECT_GE(bytes.size(), 44u) << file << " is missing or too short";
  if (bytes.size() < 44) return samples;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
  size_t at = 12;
  bool haveFormat = false;
  std::string data;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = Le32(bytes, at + 4);
    EXPECT_LE(at + 8 + size, bytes.size()) << "chunk " << id << " runs past the end";
    if (at + 8 + size > bytes.size()) return samples;
    if (id == "fmt ") {
      EXPECT_GE(size, 16u);
      EXPECT_EQ(Le16(bytes, at + 8), 1) << "PCM";
      EXPECT_EQ(Le16(bytes, at + 10), 1) << "mono";
      EXPECT_EQ(Le32(bytes, at + 12), static_cast<std::uint32_t>(kRate)) << "sample rate";
      EXPECT_EQ(Le32(bytes, at + 16), 2u * kRate) << "bytes per second";
      EXPECT_EQ(Le16(bytes, at + 20), 2) << "block size";
      EXPECT_EQ(Le16(bytes, at + 22), 16) << "bits per sample";
      haveFormat = true;
    } else if (id == "data") {
      data = bytes.substr(at + 8, size);
    }
    at += 8 + size + (size % 2);
  }
  EXPECT_TRUE(haveFormat);
  EXPECT_EQ(data.size() % 2, 0u);
  for (size_t i = 0; i + 1 < data.size(); i += 2)
    samples.push_back(static_cast<std::int16_t>(Le16(data, i)) / 32768.0);
  return samples;
}

// The sounding part of a cue: the starts of the 10 ms blocks whose own RMS is within 20 dB of the
// loudest block.
std::vector<size_t> SoundingBlocks(const std::vector<double>& s) {
  constexpr size_t kBlock = kRate / 100;
  std::vector<std::pair<size_t, double>> blocks;
  for (size_t at = 0; at + kBlock <= s.size(); at += kBlock) {
    double energy = 0;
    for (size_t i = at; i < at + kBlock; ++i) energy += s[i] * s[i];
    blocks.emplace_back(at, energy / kBlock);
  }
  double loudest = 0;
  for (const auto& b : blocks) loudest = std::max(loudest, b.second);
  std::vector<size_t> sounding;
  for (const auto& [at, energy] : blocks)
    if (energy >= loudest / 100 && energy > 0) sounding.push_back(at);
  return sounding;
}

// Loudness of the sounding part, in dB against full scale.
double SoundingLoudnessDb(const std::vector<double>& s) {
  constexpr size_t kBlock = kRate / 100;
  const std::vector<size_t> blocks = SoundingBlocks(s);
  if (blocks.empty()) return -200;
  double energy = 0;
  for (size_t at : blocks)
    for (size_t i = at; i < at + kBlock; ++i) energy += s[i] * s[i];
  return 10 * std::log10(energy / static_cast<double>(blocks.size() * kBlock));
}

class CueFile : public testing::TestWithParam<const char*> {};

TEST_P(CueFile, IsAShortAudibleMonoPcmWaveWithoutClicksOrClipping) {
  const std::vector<double> s = CueSamples(GetParam());
  ASSERT_GT(s.size(), 4u);
  const double seconds = static_cast<double>(s.size()) / kRate;
  EXPECT_GE(seconds, 0.25);
  EXPECT_LE(seconds, 1.0);
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  EXPECT_LT(20 * std::log10(peak), -0.9) << "no sample at full scale";
  EXPECT_GT(SoundingLoudnessDb(s), -24.0) << "too quiet to hear";
  // Faded in and out: the first and last samples are near silence.
  for (size_t i : {size_t{0}, size_t{1}, s.size() - 2, s.size() - 1})
    EXPECT_LT(std::abs(s[i]), 0.02) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Content, CueFile, testing::ValuesIn(kCueFiles),
                         [](const testing::TestParamInfo<const char*>& test) {
                           return std::string(test.param).substr(0, 4);
                         });

// Each event has a sound of its own, and none stands out louder or softer than the others.
TEST(CueFiles, AreAllDifferentAndEquallyLoud) {
  std::set<std::string> seen;
  double loudest = -200, softest = 0;
  for (const char* cue : kCueFiles) {
    const std::string bytes = ReadFile(ProgramFile(cue));
    ASSERT_FALSE(bytes.empty()) << cue;
    EXPECT_TRUE(seen.insert(bytes).second) << cue << " repeats an earlier cue";
    const double db = SoundingLoudnessDb(CueSamples(cue));
    std::printf("%s: sounding part at %.2f dBFS RMS\n", cue, db);
    loudest = std::max(loudest, db);
    softest = std::min(softest, db);
  }
  EXPECT_LE(loudest - softest, 3.0) << "loudest " << loudest << " dB, softest " << softest << " dB";
}

// In-place radix-2 FFT of a power-of-two length.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// The spectrum of a whole cue, zero-padded to a power of two, with the width of one bin in Hz.
std::vector<std::complex<double>> Spectrum(const std::vector<double>& s, double& binHz) {
  size_t n = 1;
  while (n < s.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < s.size(); ++i) a[i] = s[i];
  Fft(a);
  binHz = static_cast<double>(kRate) / static_cast<double>(n);
  return a;
}

// The cue as heard through a filter that weighs each frequency by `gain` (a zero-phase filter,
// applied to the spectrum and brought back to the samples), in dB against full scale, over the
// 10 ms blocks where the unfiltered cue sounds.
double FilteredLoudnessDb(const std::vector<double>& s, const std::function<double(double)>& gain) {
  double binHz = 0;
  std::vector<std::complex<double>> a = Spectrum(s, binHz);
  const size_t n = a.size();
  for (size_t b = 0; b < n; ++b) {
    const double hz = static_cast<double>(std::min(b, n - b)) * binHz;
    a[b] = std::conj(a[b] * gain(hz));  // conjugated: the forward transform then inverts it
  }
  Fft(a);
  std::vector<double> filtered(s.size());
  for (size_t i = 0; i < s.size(); ++i) filtered[i] = a[i].real() / static_cast<double>(n);
  constexpr size_t kBlock = kRate / 100;
  const std::vector<size_t> blocks = SoundingBlocks(s);
  double energy = 0;
  for (size_t at : blocks)
    for (size_t i = at; i < at + kBlock; ++i) energy += filtered[i] * filtered[i];
  return 10 * std::log10(std::max(energy / static_cast<double>(blocks.size() * kBlock), 1e-20));
}

// The A-weighting of a sound level meter: how loud the ear finds each frequency, 0 dB at 1 kHz.
double AWeight(double hz) {
  const double f2 = hz * hz;
  const double ra = 12194.0 * 12194.0 * f2 * f2 /
                    ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                     (f2 + 12194.0 * 12194.0));
  return ra * std::pow(10.0, 2.0 / 20);
}

// The pitch that leads each stretch of a cue: the strongest frequency of each 93 ms frame (hop
// 23 ms) whose energy is within 20 dB of the loudest frame's, in semitones above A4.
std::vector<double> LeadingPitches(const std::vector<double>& s) {
  constexpr size_t kFrame = 2048, kHop = 512;
  std::vector<double> window(kFrame);
  for (size_t i = 0; i < kFrame; ++i)
    window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / (kFrame - 1));
  std::vector<std::pair<double, double>> frames;  // energy, pitch
  double loudest = 0;
  for (size_t at = 0; at + kFrame <= s.size() + kFrame / 2; at += kHop) {
    std::vector<std::complex<double>> a(kFrame);
    for (size_t i = 0; i < kFrame && at + i < s.size(); ++i) a[i] = s[at + i] * window[i];
    Fft(a);
    double energy = 0, strongest = 0;
    size_t peak = 0;
    for (size_t bin = 2; bin < kFrame / 2; ++bin) {
      energy += std::norm(a[bin]);
      if (std::norm(a[bin]) > strongest) {
        strongest = std::norm(a[bin]);
        peak = bin;
      }
    }
    const double hz = static_cast<double>(peak) * kRate / kFrame;
    frames.emplace_back(energy, 12 * std::log2(hz / 440));
    loudest = std::max(loudest, energy);
  }
  std::vector<double> pitches;
  for (const auto& [energy, pitch] : frames)
    if (energy >= loudest / 100) pitches.push_back(pitch);
  return pitches;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

constexpr const char* kGiftCue = CueFileName(Cue::Gift);
constexpr const char* kRefusalCue = CueFileName(Cue::Refusal);
constexpr const char* kItemCue = CueFileName(Cue::ItemUse);

// Laptop and phone speakers give almost nothing below 250 Hz: every cue but the muffled refusal
// keeps as much of itself above 250 Hz as the others, within 4 dB of their median. The nuclear
// work, the button pressed most, was once a thump that lay 28 dB below the rest up there.
TEST(CueFiles, CarryOnSmallSpeakers) {
  std::vector<std::pair<std::string, double>> levels;
  for (const char* cue : kCueFiles) {
    if (std::string(cue) == kRefusalCue) continue;
    const double above = FilteredLoudnessDb(CueSamples(cue), [](double hz) { return hz >= 250 ? 1.0 : 0.0; });
    std::printf("%s: %.1f dBFS RMS above 250 Hz\n", cue, above);
    levels.emplace_back(cue, above);
  }
  std::vector<double> values;
  for (const auto& l : levels) values.push_back(l.second);
  const double median = Median(values);
  for (const auto& [cue, level] : levels)
    EXPECT_GE(level, median - 4.0) << cue << " above 250 Hz, against a median of " << median;
}

// A laptop's speaker passes roughly 400 to 6,000 Hz: heard through that band, every cue lies within
// 6 dB of every other. The refusal, the only answer a training that does nothing gets, once lay
// 16 dB below the rest there (most of its power under 150 Hz), and the nuclear work 8 dB.
TEST(CueFiles, AreEquallyLoudThroughALaptopSpeaker) {
  double loudest = -200, softest = 0;
  std::string loudestCue, softestCue;
  for (const char* cue : kCueFiles) {
    const double band =
        FilteredLoudnessDb(CueSamples(cue), [](double hz) { return hz >= 400 && hz <= 6000 ? 1.0 : 0.0; });
    std::printf("%s: %.1f dBFS RMS within 400-6000 Hz\n", cue, band);
    if (band > loudest) {
      loudest = band;
      loudestCue = cue;
    }
    if (band < softest) {
      softest = band;
      softestCue = cue;
    }
  }
  EXPECT_LE(loudest - softest, 6.0) << loudestCue << " at " << loudest << " dB, " << softestCue << " at "
                                    << softest << " dB";
}

// The refusal says no softly: a low buzzer, muffled, with nothing above 1 kHz within 25 dB of its
// loudness, and the softest cue of all to the ear (A-weighted), although no softer on the meter.
TEST(CueFiles, TheRefusalIsSoftToTheEar) {
  const std::vector<double> refusal = CueSamples(kRefusalCue);
  const double whole = SoundingLoudnessDb(refusal);
  const double bright = FilteredLoudnessDb(refusal, [](double hz) { return hz >= 1000 ? 1.0 : 0.0; });
  EXPECT_LT(bright, whole - 25) << "above 1 kHz";
  const double weighted = FilteredLoudnessDb(refusal, AWeight);
  for (const char* cue : kCueFiles) {
    const double other = FilteredLoudnessDb(CueSamples(cue), AWeight);
    std::printf("%s: %.1f dB A-weighted\n", cue, other);
    if (std::string(cue) != kRefusalCue) {
      EXPECT_LT(weighted, other - 3) << "against " << cue;
    }
  }
}

// Receiving a gift cheers: its chime climbs. Using an item does not, for a harmful item sounds it
// as well: its leading pitch neither climbs nor falls by more than a semitone, and it lies at
// least a fifth away from the gift's, so the two are told apart at once.
TEST(CueFiles, TheItemCueIsNeutralAndUnlikeTheGiftCue) {
  const std::vector<double> gift = LeadingPitches(CueSamples(kGiftCue));
  const std::vector<double> item = LeadingPitches(CueSamples(kItemCue));
  ASSERT_GE(gift.size(), 3u);
  ASSERT_GE(item.size(), 3u);
  EXPECT_GE(gift.back() - gift.front(), 5) << "the gift cue should climb";
  const auto [low, high] = std::minmax_element(item.begin(), item.end());
  EXPECT_LE(*high - *low, 1.0) << "the item cue moves over " << *high - *low << " semitones";
  EXPECT_GE(std::abs(Median(gift) - Median(item)), 7)
      << "gift " << Median(gift) << ", item " << Median(item) << " semitones above A4";
}

// A stretch of a cue that the score keeps steady: no noise, and every tone that sounds in it
// sounds all through it, past its fade-in and before its fade-out. Its spectrum then holds only
// the partials of those tones and, had the synthesis aliased, their images folded back from above
// the Nyquist frequency, which fall between the partials.
bool SteadyStretch(const cuescore::Cue& cue, double t0, double t1) {
  for (const cuescore::Tone& tone : cue.tones) {
    if (tone.at >= t1 || tone.End() <= t0) continue;
    if (tone.wave == cuescore::Wave::Noise) return false;
    if (tone.at + tone.attackMs / 1000 > t0 || tone.End() - tone.releaseMs / 1000 < t1) return false;
  }
  return true;
}

// Nothing folds back from above the Nyquist frequency: in every steady stretch of every cue, the
// spectrum away from the partials the score asks for stays 60 dB below its strongest partial.
TEST(CueFiles, HoldNoAliasing) {
  std::vector<cuescore::Cue> cues;
  std::string error;
  ASSERT_TRUE(cuescore::ReadScore(SourceFile("content/sound/cues.txt"), cues, error)) << error;
  ASSERT_EQ(cues.size(), kCueFiles.size());
  constexpr size_t kN = 2048;
  constexpr double kBin = static_cast<double>(kRate) / kN;
  constexpr double kLobeHz = 60;  // the window's main lobe (4 bins) and a decay's spread
  std::vector<double> window(kN);
  for (size_t i = 0; i < kN; ++i) {
    const double x = 2 * M_PI * static_cast<double>(i) / (kN - 1);
    window[i] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
  }
  for (const cuescore::Cue& cue : cues) {
    SCOPED_TRACE(cue.file);
    const std::vector<double> s = CueSamples(cue.file);
    ASSERT_GT(s.size(), kN);
    double loudestBlock = 0;
    for (size_t at = 0; at + 220 <= s.size(); at += 220) {
      double e = 0;
      for (size_t i = at; i < at + 220; ++i) e += s[i] * s[i];
      loudestBlock = std::max(loudestBlock, e / 220);
    }
    int stretches = 0;
    double worst = -200;
    for (size_t start = 128; start + kN + 128 <= s.size(); start += 128) {
      const double t0 = static_cast<double>(start) / kRate, t1 = static_cast<double>(start + kN) / kRate;
      if (!SteadyStretch(cue, t0, t1)) continue;
      double energy = 0;
      for (size_t i = start; i < start + kN; ++i) energy += s[i] * s[i];
      if (energy / kN < loudestBlock / 100) continue;  // past the sounding part
      // Where the partials of the tones sounding here lie, glides and vibrato included.
      std::vector<bool> expected(kN / 2, false);
      for (const cuescore::Tone& tone : cue.tones) {
        if (tone.at >= t1 || tone.End() <= t0) continue;
        double low = 1e9, high = 0;
        for (int step = 0; step <= 64; ++step) {
          const double t = std::clamp(t0 + (t1 - t0) * step / 64 - tone.at, 0.0, tone.len);
          for (double dt = -0.005; dt <= 0.005; dt += 0.001) {
            const double hz = tone.PitchAt(std::clamp(t + dt, 0.0, tone.len));
            low = std::min(low, hz);
            high = std::max(high, hz);
          }
        }
        const double spread = kLobeHz + 3 * tone.rate;
        // Harmonics 70 dB below the tone's first need not be there (a triangle's fall as 1/k^2).
        const int audible = tone.wave == cuescore::Wave::Triangle ? 56 : 1 << 20;
        for (int k = 1; k * low < kRate / 2.0 && k <= audible; ++k) {
          if (!tone.HasHarmonic(k)) continue;
          const auto from = static_cast<size_t>(std::max(0.0, (k * low - spread) / kBin));
          const auto to = std::min(kN / 2 - 1, static_cast<size_t>((k * high + spread) / kBin) + 1);
          for (size_t b = from; b <= to; ++b) expected[b] = true;
        }
      }
      std::vector<std::complex<double>> a(kN);
      for (size_t i = 0; i < kN; ++i) a[i] = s[start + i] * window[i];
      Fft(a);
      double strongest = 0, stray = 0, strayHz = 0;
      size_t checked = 0;
      for (size_t b = 3; b < kN / 2; ++b) {
        const double m = std::abs(a[b]);
        strongest = std::max(strongest, m);
        if (!expected[b]) {
          if (m > stray) {
            stray = m;
            strayHz = static_cast<double>(b) * kBin;
          }
          ++checked;
        }
      }
      ++stretches;
      const double db = 20 * std::log10(std::max(stray, 1e-12) / strongest);
      worst = std::max(worst, db);
      EXPECT_LT(db, -60.0) << "stretch at " << t0 << " s: a stray component at " << db << " dB, " << strayHz
                           << " Hz";
      EXPECT_GT(checked, kN / 8) << "stretch at " << t0
                                 << " s: too little of the spectrum lies between the partials";
    }
    EXPECT_GT(stretches, 0) << "the score keeps no steady stretch of " << kN << " samples";
    std::printf("%s: %d steady stretches, strongest stray component %.1f dB below the strongest partial\n",
                cue.file.c_str(), stretches, -worst);
  }
}

}  // namespace
