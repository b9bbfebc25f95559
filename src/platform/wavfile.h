// Our own reader of RIFF/WAVE files: integer PCM of 8 (unsigned), 16, 24 or 32 bits, or 32-bit
// float, in the plain or the extensible header; mono or stereo, any sample rate. Anything else
// (ADPCM, A-law, 64-bit float, three or more channels) is refused. Every chunk size is checked against the
// bytes really present before anything is read or allocated, so a header that lies about its length is a
// failure, never a huge allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// The PCM of a WAV file as found in it, brought to signed 16-bit (wider samples keep their top 16
// bits, floats are scaled and clipped); interleaved when stereo.
struct PcmSamples {
  int rate = 0;           // frames per second
  int channels = 0;       // 1 or 2
  int bitsPerSample = 0;  // 8, 16, 24 or 32, as stored in the file
  bool floating = false;  // 32-bit IEEE float samples (full scale is -1 to 1)
  std::vector<std::int16_t> samples;

  std::size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

// Parses the bytes of a WAV file; `name` only goes into the messages. Throws ui::InOutError naming
// the file for anything that is not a well-formed WAV of the kinds above.
PcmSamples ParseWav(const std::string& bytes, const std::string& name);

// Reads and parses a WAV file (UTF-8 path). Throws ui::InOutError for a missing, unreadable or
// malformed file.
PcmSamples ReadWav(const std::string& utf8Path);

// The samples as interleaved stereo at `rate` frames per second (mono is doubled onto both sides;
// a different rate is resampled by linear interpolation). The length becomes
// round(frames * rate / source rate).
std::vector<std::int16_t> ToStereoAtRate(const PcmSamples& pcm, int rate);

}  // namespace ui
