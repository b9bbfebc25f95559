// mkwav: synthesises the game's sound cues from their score and writes them as WAV files.
//
//   mkwav <cues.txt> <output folder>
//
// The score (content/sound/cues.txt) describes each cue as a list of tones; the comment at its
// top explains the settings. Each cue is mixed, scaled so that its loudest sample is at -6 dBFS,
// faded in and out over 3 ms against clicks, and written as 16-bit mono PCM at 22050 Hz.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.5011872336;  // -6 dBFS
constexpr double kEdgeFadeSeconds = 0.003;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Tone {
  double at = 0, len = 0;
  Wave wave = Wave::Sine;
  double freq = 0, to = 0;  // to = 0: no glide
  double vol = 1;
  double attackMs = 2, decayMs = 0, releaseMs = 10;
  double duty = 0.5;
  double lowpass = 0;
  double vibrato = 0, rate = 0;
};

struct Cue {
  std::string file;
  std::vector<Tone> tones;
};

bool Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "mkwav: %s: %s\n", where.c_str(), what.c_str());
  return false;
}

// "A4", "C#6", "Bb5" -> Hz; a plain number is taken as Hz.
bool ParsePitch(const std::string& text, double& hz) {
  static const std::map<char, int> kSemitone = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
  if (text.empty()) return false;
  const auto letter = kSemitone.find(text[0]);
  if (letter == kSemitone.end()) {
    char* end = nullptr;
    hz = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && hz > 0;
  }
  size_t i = 1;
  int semitone = letter->second;
  if (i < text.size() && text[i] == '#') {
    ++semitone;
    ++i;
  } else if (i < text.size() && text[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i >= text.size()) return false;
  char* end = nullptr;
  const long octave = std::strtol(text.c_str() + i, &end, 10);
  if (*end != '\0' || octave < 0 || octave > 9) return false;
  const int midi = 12 * (static_cast<int>(octave) + 1) + semitone;
  hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

bool ParseTone(const std::string& where, std::istringstream& fields, Tone& tone) {
  std::string field;
  bool hasLen = false, hasPitch = false, noise = false;
  while (fields >> field) {
    const size_t eq = field.find('=');
    if (eq == std::string::npos) return Fail(where, "expected key=value, got '" + field + "'");
    const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
    if (key == "wave") {
      static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine}, {"triangle", Wave::Triangle},
                                                         {"square", Wave::Square}, {"saw", Wave::Saw},
                                                         {"noise", Wave::Noise}};
      const auto w = kWaves.find(value);
      if (w == kWaves.end()) return Fail(where, "unknown wave '" + value + "'");
      tone.wave = w->second;
      noise = tone.wave == Wave::Noise;
      continue;
    }
    if (key == "note" || key == "freq" || key == "to") {
      double hz = 0;
      if (!ParsePitch(value, hz)) return Fail(where, "bad pitch '" + value + "'");
      if (key == "to") tone.to = hz;
      else {
        tone.freq = hz;
        hasPitch = true;
      }
      continue;
    }
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || number < 0) return Fail(where, "bad number in '" + field + "'");
    if (key == "at") tone.at = number;
    else if (key == "len") {
      tone.len = number;
      hasLen = number > 0;
    } else if (key == "vol") tone.vol = number;
    else if (key == "attack") tone.attackMs = number;
    else if (key == "decay") tone.decayMs = number;
    else if (key == "release") tone.releaseMs = number;
    else if (key == "duty") tone.duty = std::clamp(number, 0.05, 0.95);
    else if (key == "lowpass") tone.lowpass = number;
    else if (key == "vibrato") tone.vibrato = number;
    else if (key == "rate") tone.rate = number;
    else return Fail(where, "unknown setting '" + key + "'");
  }
  if (!hasLen) return Fail(where, "a tone needs len= above 0");
  if (!hasPitch && !noise) return Fail(where, "a tone needs note= or freq=");
  return true;
}

bool ReadScore(const std::string& path, std::vector<Cue>& cues) {
  std::ifstream in(path);
  if (!in) return Fail(path, "cannot read");
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string where = path + ":" + std::to_string(lineNo);
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first);
    if (line[0] == '[') {
      const size_t close = line.find(']');
      if (close == std::string::npos || close < 2) return Fail(where, "expected [name.wav]");
      cues.push_back({line.substr(1, close - 1), {}});
      continue;
    }
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    if (word != "tone") return Fail(where, "expected 'tone' or '[name.wav]'");
    if (cues.empty()) return Fail(where, "a tone before any [name.wav]");
    Tone tone;
    if (!ParseTone(where, fields, tone)) return false;
    cues.back().tones.push_back(tone);
  }
  for (const Cue& cue : cues)
    if (cue.tones.empty()) return Fail(path, cue.file + " has no tones");
  return true;
}

// Band-limited step correction for the square and saw waves (polyBLEP).
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

void AddTone(const Tone& tone, std::uint32_t seed, std::vector<double>& mix) {
  const size_t start = static_cast<size_t>(std::lround(tone.at * kRate));
  const size_t count = static_cast<size_t>(std::lround(tone.len * kRate));
  if (mix.size() < start + count) mix.resize(start + count, 0.0);
  double phase = 0;
  double filter[3] = {0, 0, 0};
  std::uint32_t noise = seed | 1u;
  const double alpha = tone.lowpass > 0 ? 1 - std::exp(-2 * kPi * tone.lowpass / kRate) : 1;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double progress = static_cast<double>(i) / static_cast<double>(count);
    double hz = tone.to > 0 ? tone.freq * std::pow(tone.to / tone.freq, progress) : tone.freq;
    if (tone.vibrato > 0) hz *= std::pow(2.0, tone.vibrato / 12 * std::sin(2 * kPi * tone.rate * t));
    const double dt = hz / kRate;
    double v = 0;
    switch (tone.wave) {
      case Wave::Sine:
        v = std::sin(2 * kPi * phase);
        break;
      case Wave::Triangle:
        // Summed from its odd harmonics below the Nyquist limit, so high notes stay clean.
        for (int k = 1; k * hz < 0.45 * kRate; k += 2) {
          const double sign = ((k - 1) / 2) % 2 == 0 ? 1 : -1;
          v += sign * std::sin(2 * kPi * k * phase) / (k * k);
        }
        v *= 8 / (kPi * kPi);
        break;
      case Wave::Square: {
        v = phase < tone.duty ? 1 : -1;
        v += Blep(phase, dt);
        v -= Blep(std::fmod(phase + 1 - tone.duty, 1.0), dt);
        break;
      }
      case Wave::Saw:
        v = 2 * phase - 1 - Blep(phase, dt);
        break;
      case Wave::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        v = noise / 2147483648.0 - 1;
        break;
    }
    phase += dt;
    phase -= std::floor(phase);
    // Three one-pole stages make a low-pass steep enough to leave only the rumble of a noise.
    for (double& stage : filter) {
      stage += alpha * (v - stage);
      v = stage;
    }
    double env = tone.vol;
    const double sinceStart = t * 1000, untilEnd = (tone.len - t) * 1000;
    if (tone.attackMs > 0 && sinceStart < tone.attackMs) env *= sinceStart / tone.attackMs;
    if (tone.decayMs > 0) env *= std::exp(-sinceStart / tone.decayMs);
    if (tone.releaseMs > 0 && untilEnd < tone.releaseMs) env *= std::max(0.0, untilEnd / tone.releaseMs);
    mix[start + i] += v * env;
  }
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
  u32(16);                  // size of the format chunk
  u16(1);                   // PCM
  u16(1);                   // mono
  u32(kRate);               // samples per second
  u32(kRate * 2);           // bytes per second
  u16(2);                   // bytes per sample frame
  u16(16);                  // bits per sample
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
  // Fade the edges first, so that the loudest sample left is the one scaled to the peak.
  const size_t edge = static_cast<size_t>(kEdgeFadeSeconds * kRate);
  for (size_t i = 0; i < mix.size(); ++i) {
    const size_t fromEnd = mix.size() - 1 - i;
    if (i < edge) mix[i] *= static_cast<double>(i) / static_cast<double>(edge);
    if (fromEnd < edge) mix[i] *= static_cast<double>(fromEnd) / static_cast<double>(edge);
  }
  double peak = 0;
  for (const double v : mix) peak = std::max(peak, std::abs(v));
  if (peak <= 0) return Fail(cue.file, "the cue is silent");
  std::vector<std::int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<std::int16_t>(std::lround(mix[i] / peak * kPeak * 32767));
  return WriteWav(folder + "/" + cue.file, samples);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkwav <cues.txt> <output folder>\n");
    return 2;
  }
  std::vector<Cue> cues;
  if (!ReadScore(argv[1], cues)) return 1;
  bool ok = true;
  for (const Cue& cue : cues) ok = Make(cue, argv[2]) && ok;
  return ok ? 0 : 1;
}
