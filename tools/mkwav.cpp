// mkwav: synthesises the game's sound cues from their score and writes them as WAV files.
//
//   mkwav <cues.txt> <output folder>
//
// The score (content/sound/cues.txt, read through cuescore.h) describes each cue as a list of
// tones; the comment at its top explains the settings. The pitched waves are summed from their
// harmonics below the Nyquist frequency, so nothing folds back from above it. Each cue is mixed,
// faded in and out over 3 ms against clicks and scaled to one loudness, the same for every cue:
// the RMS of its sounding part (the 10 ms blocks within 20 dB of its loudest block) at -17 dBFS.
// A cue whose peak would then pass -1 dBFS is refused. Written as 16-bit mono PCM at 22050 Hz.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cuescore.h"

namespace {

using cuescore::Cue;
using cuescore::Tone;
using cuescore::Wave;

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLoudnessDb = -17;  // RMS of the sounding part
constexpr double kPeakCeilingDb = -1;
constexpr double kEdgeFadeSeconds = 0.003;
constexpr int kLoudnessBlock = kRate / 100;  // 10 ms
// Harmonics sound in full up to kFullBelow times the rate and fade out by kSilentFrom, so a
// glide that carries one towards the Nyquist frequency (half the rate) lets it go smoothly.
constexpr double kFullBelow = 0.42, kSilentFrom = 0.46;

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "mkwav: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

// The coefficients of harmonic k of a pitched wave, as cos and sin terms of k times the phase
// angle (peak amplitude 1 for the plain waves; a pulse loses its constant part).
void Harmonic(const Tone& tone, int k, double& cosTerm, double& sinTerm) {
  cosTerm = sinTerm = 0;
  if (!tone.HasHarmonic(k)) return;
  switch (tone.wave) {
    case Wave::Sine: sinTerm = 1; break;
    case Wave::Triangle: sinTerm = (((k - 1) / 2) % 2 == 0 ? 1 : -1) * 8 / (kPi * kPi * k * k); break;
    case Wave::Square: {
      // A pulse high for `duty` of the period: 4/(k pi) sin(k pi d) cos(k(angle - pi d)).
      const double a = 4 / (k * kPi) * std::sin(k * kPi * tone.duty);
      cosTerm = a * std::cos(k * kPi * tone.duty);
      sinTerm = a * std::sin(k * kPi * tone.duty);
      break;
    }
    case Wave::Saw: sinTerm = -2 / (k * kPi); break;
    case Wave::Noise: break;
  }
}

// Weight of a harmonic at `hz`: 1 well below the Nyquist frequency, fading to 0 before it.
double BandWeight(double hz) {
  const double x = hz / kRate;
  if (x <= kFullBelow) return 1;
  if (x >= kSilentFrom) return 0;
  const double t = (x - kFullBelow) / (kSilentFrom - kFullBelow);
  return 0.5 * (1 + std::cos(kPi * t));
}

void AddTone(const Tone& tone, std::uint32_t seed, std::vector<double>& mix) {
  const size_t start = static_cast<size_t>(std::lround(tone.at * kRate));
  const size_t count = static_cast<size_t>(std::lround(tone.len * kRate));
  if (mix.size() < start + count) mix.resize(start + count, 0.0);
  // The harmonics' coefficients, computed once; harmonic k sits at index k.
  std::vector<double> cosTerms, sinTerms;
  const double lowest =
      std::min(tone.freq, tone.to > 0 ? tone.to : tone.freq) / std::pow(2.0, tone.vibrato / 12);
  const int harmonics = tone.wave == Wave::Noise ? 0 : static_cast<int>(kSilentFrom * kRate / lowest) + 1;
  cosTerms.resize(static_cast<size_t>(harmonics) + 1);
  sinTerms.resize(static_cast<size_t>(harmonics) + 1);
  for (int k = 1; k <= harmonics; ++k)
    Harmonic(tone, k, cosTerms[static_cast<size_t>(k)], sinTerms[static_cast<size_t>(k)]);
  double phase = 0;
  double filter[3] = {0, 0, 0};
  std::uint32_t noise = seed | 1u;
  const double alpha = tone.lowpass > 0 ? 1 - std::exp(-2 * kPi * tone.lowpass / kRate) : 1;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = tone.PitchAt(t);
    double v = 0;
    if (tone.wave == Wave::Noise) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      v = noise / 2147483648.0 - 1;
    } else {
      // cos and sin of k times the angle, stepped by one rotation per harmonic.
      const double angle = 2 * kPi * phase;
      const double c1 = std::cos(angle), s1 = std::sin(angle);
      double ck = c1, sk = s1;
      for (int k = 1; k <= harmonics; ++k) {
        const double weight = BandWeight(k * hz);
        if (weight <= 0) break;
        v += weight * (cosTerms[static_cast<size_t>(k)] * ck + sinTerms[static_cast<size_t>(k)] * sk);
        const double next = ck * c1 - sk * s1;
        sk = sk * c1 + ck * s1;
        ck = next;
      }
    }
    phase += hz / kRate;
    phase -= std::floor(phase);
    // Three one-pole stages make a low-pass steep enough to leave only the rumble of a noise.
    for (double& stage : filter) {
      stage += alpha * (v - stage);
      v = stage;
    }
    double env = tone.vol;
    const double sinceStart = t * 1000, untilEnd = (tone.len - t) * 1000;
    // Fades in and out along half a cosine: its smooth ends spread a tone less than a straight ramp.
    if (tone.attackMs > 0 && sinceStart < tone.attackMs)
      env *= 0.5 - 0.5 * std::cos(kPi * sinceStart / tone.attackMs);
    if (tone.decayMs > 0) env *= std::exp(-sinceStart / tone.decayMs);
    if (tone.releaseMs > 0 && untilEnd < tone.releaseMs)
      env *= 0.5 - 0.5 * std::cos(kPi * std::max(0.0, untilEnd) / tone.releaseMs);
    mix[start + i] += v * env;
  }
}

// The RMS of the sounding part: the 10 ms blocks whose own RMS is within 20 dB of the loudest.
double SoundingRms(const std::vector<double>& mix) {
  std::vector<double> blocks;
  for (size_t at = 0; at + kLoudnessBlock <= mix.size(); at += kLoudnessBlock) {
    double energy = 0;
    for (size_t i = at; i < at + kLoudnessBlock; ++i) energy += mix[i] * mix[i];
    blocks.push_back(energy / kLoudnessBlock);
  }
  const double loudest = blocks.empty() ? 0 : *std::max_element(blocks.begin(), blocks.end());
  double energy = 0;
  int counted = 0;
  for (const double b : blocks) {
    if (b >= loudest / 100) {
      energy += b;
      ++counted;
    }
  }
  return counted > 0 ? std::sqrt(energy / counted) : 0;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Fail(path, "cannot write");
  auto u32 = [&out](std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    out.write(b, 4);
  };
  auto u16 = [&out](std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(b, 2);
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  u32(16);         // size of the format chunk
  u16(1);          // PCM
  u16(1);          // mono
  u32(kRate);      // samples per second
  u32(kRate * 2);  // bytes per second
  u16(2);          // bytes per sample frame
  u16(16);         // bits per sample
  out.write("data", 4);
  u32(dataBytes);
  for (const std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  out.flush();
  if (!out) return Fail(path, "write failed");
  return true;
}

bool Make(const Cue& cue, const std::string& folder) {
  std::vector<double> mix;
  std::uint32_t seed = 0x2545f491u;
  for (const Tone& tone : cue.tones) {
    AddTone(tone, seed, mix);
    seed = seed * 1664525u + 1013904223u;
  }
  const size_t edge = static_cast<size_t>(kEdgeFadeSeconds * kRate);
  for (size_t i = 0; i < mix.size(); ++i) {
    const size_t fromEnd = mix.size() - 1 - i;
    if (i < edge) mix[i] *= static_cast<double>(i) / static_cast<double>(edge);
    if (fromEnd < edge) mix[i] *= static_cast<double>(fromEnd) / static_cast<double>(edge);
  }
  const double rms = SoundingRms(mix);
  if (rms <= 0) return Fail(cue.file, "the cue is silent");
  const double gain = std::pow(10.0, kLoudnessDb / 20) / rms;
  double peak = 0;
  for (const double v : mix) peak = std::max(peak, std::abs(v) * gain);
  if (peak > std::pow(10.0, kPeakCeilingDb / 20)) {
    return Fail(cue.file, "its peak would reach " + std::to_string(20 * std::log10(peak)) +
                              " dBFS at the common loudness; make it less spiky");
  }
  std::vector<std::int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767));
  return WriteWav(folder + "/" + cue.file, samples);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkwav <cues.txt> <output folder>\n");
    return 2;
  }
  std::vector<Cue> cues;
  std::string error;
  if (!cuescore::ReadScore(argv[1], cues, error)) {
    std::fprintf(stderr, "mkwav: %s\n", error.c_str());
    return 1;
  }
  bool ok = true;
  for (const Cue& cue : cues) ok = Make(cue, argv[2]) && ok;
  return ok ? 0 : 1;
}
