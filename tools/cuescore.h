// The score of the game's sound cues (content/sound/cues.txt) as data: each cue a list of tones.
// mkwav synthesises the cues from it; the content test reads it to know which partials each cue
// should hold. The comment at the top of cues.txt explains every setting.
#pragma once

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "contentlines.h"

namespace cuescore {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Tone {
  double at = 0, len = 0;  // seconds
  Wave wave = Wave::Sine;
  double freq = 0, to = 0;  // Hz; to = 0: no glide
  double vol = 1;
  double attackMs = 2, decayMs = 0, releaseMs = 10;
  double duty = 0.5;
  double lowpass = 0;
  double vibrato = 0, rate = 0;  // semitones, Hz

  double End() const { return at + len; }
  // The pitch at time t seconds into the tone, glide and vibrato included.
  double PitchAt(double t) const {
    const double progress = len > 0 ? t / len : 0;
    double hz = to > 0 ? freq * std::pow(to / freq, progress) : freq;
    if (vibrato > 0) hz *= std::pow(2.0, vibrato / 12 * std::sin(2 * 3.14159265358979323846 * rate * t));
    return hz;
  }
  // Whether harmonic k is part of this tone's wave (a square of duty 1/2 and a triangle have only
  // the odd ones, a sine only the first).
  bool HasHarmonic(int k) const {
    switch (wave) {
      case Wave::Sine: return k == 1;
      case Wave::Triangle: return k % 2 == 1;
      case Wave::Square: return std::abs(duty - 0.5) > 1e-9 || k % 2 == 1;
      case Wave::Saw: return true;
      case Wave::Noise: return false;
    }
    return false;
  }
};

struct Cue {
  std::string file;
  std::vector<Tone> tones;
};

// "A4", "C#6", "Bb5" -> Hz; a plain number is taken as Hz.
inline bool ParsePitch(const std::string& text, double& hz) {
  static const std::map<char, int> kSemitone = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
  if (text.empty()) return false;
  const auto letter = kSemitone.find(text[0]);
  if (letter == kSemitone.end()) {
    char* end = nullptr;
    hz = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && hz > 0;
  }
  std::size_t i = 1;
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

// Reads one tone line's settings (after the word "tone"); false with `error` set on a bad one.
inline bool ParseTone(std::istringstream& fields, Tone& tone, std::string& error) {
  std::string field;
  bool hasLen = false, hasPitch = false;
  while (fields >> field) {
    const std::size_t eq = field.find('=');
    if (eq == std::string::npos) {
      error = "expected key=value, got '" + field + "'";
      return false;
    }
    const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
    if (key == "wave") {
      static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                         {"triangle", Wave::Triangle},
                                                         {"square", Wave::Square},
                                                         {"saw", Wave::Saw},
                                                         {"noise", Wave::Noise}};
      const auto w = kWaves.find(value);
      if (w == kWaves.end()) {
        error = "unknown wave '" + value + "'";
        return false;
      }
      tone.wave = w->second;
      continue;
    }
    if (key == "note" || key == "freq" || key == "to") {
      double hz = 0;
      if (!ParsePitch(value, hz)) {
        error = "bad pitch '" + value + "'";
        return false;
      }
      if (key == "to") {
        tone.to = hz;
      } else {
        tone.freq = hz;
        hasPitch = true;
      }
      continue;
    }
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || number < 0) {
      error = "bad number in '" + field + "'";
      return false;
    }
    if (key == "at") {
      tone.at = number;
    } else if (key == "len") {
      tone.len = number;
      hasLen = number > 0;
    } else if (key == "vol") {
      tone.vol = number;
    } else if (key == "attack") {
      tone.attackMs = number;
    } else if (key == "decay") {
      tone.decayMs = number;
    } else if (key == "release") {
      tone.releaseMs = number;
    } else if (key == "duty") {
      tone.duty = number < 0.05 ? 0.05 : number > 0.95 ? 0.95 : number;
    } else if (key == "lowpass") {
      tone.lowpass = number;
    } else if (key == "vibrato") {
      tone.vibrato = number;
    } else if (key == "rate") {
      tone.rate = number;
    } else {
      error = "unknown setting '" + key + "'";
      return false;
    }
  }
  if (!hasLen) {
    error = "a tone needs len= above 0";
    return false;
  }
  if (!hasPitch && tone.wave != Wave::Noise) {
    error = "a tone needs note= or freq=";
    return false;
  }
  return true;
}

// Reads the score at `path`; false with `error` naming the file and line on a fault.
inline bool ReadScore(const std::string& path, std::vector<Cue>& cues, std::string& error) {
  const bool read = content::ForEachContentLine(path, error, [&](int lineNo, const std::string& line) {
    const std::string where = path + ":" + std::to_string(lineNo) + ": ";
    if (line[0] == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string::npos || close < 2) {
        error = where + "expected [name.wav]";
        return false;
      }
      cues.push_back({line.substr(1, close - 1), {}});
      return true;
    }
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    if (word != "tone") {
      error = where + "expected 'tone' or '[name.wav]'";
      return false;
    }
    if (cues.empty()) {
      error = where + "a tone before any [name.wav]";
      return false;
    }
    Tone tone;
    std::string why;
    if (!ParseTone(fields, tone, why)) {
      error = where + why;
      return false;
    }
    cues.back().tones.push_back(tone);
    return true;
  });
  if (!read) return false;
  for (const Cue& cue : cues) {
    if (cue.tones.empty()) {
      error = path + ": " + cue.file + " has no tones";
      return false;
    }
  }
  return true;
}

}  // namespace cuescore
