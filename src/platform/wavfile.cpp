/*
 * Turns WAV bytes into signed 16-bit samples and resamples them to stereo at a chosen rate.
 * ReadWav loads a size-limited file and passes its bytes to ParseWav, which checks the RIFF
 * header, walks the chunks and has ParseFormat vet the format before Sample decodes any data.
 * ToStereoAtRate is a separate later step on the parsed result. The byte readers do no bounds
 * checks, so each caller must have proved its range first. Refusals leave as InOutError with the
 * file's name in the message.
 */
#include "platform/wavfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/errors.h"
#include "platform/inputfile.h"

namespace ui {
namespace {

// Sound cues are short; a bigger file is not one of ours.
constexpr std::uint64_t kMaxFileBytes = 64u * 1024u * 1024u;
constexpr std::uint64_t kMaxSeconds = 600;
// The lower bound also keeps the rate from being zero, which ParseWav relies on when it divides by
// it.
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 384000;

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// The tail shared by the sub-format GUIDs of the extensible header (after the two-byte tag).
constexpr std::array<std::uint8_t, 14> kGuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint8_t Byte(const std::string& b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }

// Assembled byte by byte, so the little-endian file value comes out the same on any host and at
// any alignment. The caller guarantees that at + 1 is inside the string.
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(Byte(b, at) | (Byte(b, at + 1) << 8));
}

std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// A chunk id fit for a message: unprintable bytes become '?'.
std::string ChunkName(const std::string& b, std::size_t at) {
  std::string id = b.substr(at, 4);
  for (char& c : id) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return id;
}

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
  throw InOutError("sound file " + name + ": " + why);
}

struct Format {
  std::uint16_t tag = 0;  // kTagPcm or kTagFloat once parsed
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

Format ParseFormat(const std::string& b, std::size_t at, std::uint32_t size, const std::string& name) {
  if (size < 16) Fail(name, "format chunk of " + std::to_string(size) + " bytes is too short");
  Format f;
  f.tag = U16(b, at);
  f.channels = U16(b, at + 2);
  f.rate = U32(b, at + 4);
  f.blockAlign = U16(b, at + 12);
  f.bits = U16(b, at + 14);
  if (f.tag == kTagExtensible) {
    // The real encoding is the sub-format GUID's first two bytes; the sample container is still
    // the header's bits per sample (fewer valid bits sit at its top, so they read the same).
    if (size < 40) Fail(name, "extensible format chunk of " + std::to_string(size) + " bytes is too short");
    // The sub-format starts at byte 24 of the chunk: two bytes of tag, then the 14-byte tail from
    // 26 up to 40, hence the minimum size above.
    const std::uint16_t sub = U16(b, at + 24);
    const bool known =
        (sub == kTagPcm || sub == kTagFloat) &&
        std::equal(kGuidTail.begin(), kGuidTail.end(), b.begin() + static_cast<std::ptrdiff_t>(at + 26),
                   [](std::uint8_t g, char c) { return g == static_cast<std::uint8_t>(c); });
    if (!known) Fail(name, "extensible format is neither PCM nor float");
    f.tag = sub;
  }
  if (f.tag != kTagPcm && f.tag != kTagFloat) {
    Fail(name, "format tag " + std::to_string(f.tag) + " is neither PCM nor float");
  }
  if (f.tag == kTagPcm && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
    Fail(name, std::to_string(f.bits) + "-bit samples are not supported");
  }
  if (f.tag == kTagFloat && f.bits != 32)
    Fail(name, std::to_string(f.bits) + "-bit float samples are not supported");
  if (f.channels != 1 && f.channels != 2)
    Fail(name, std::to_string(f.channels) + " channels are not supported");
  if (f.rate < kMinRate || f.rate > kMaxRate)
    Fail(name, "sample rate " + std::to_string(f.rate) + " Hz is out of range");
  // Runs after the channel and bit checks, so a match also proves blockAlign is nonzero, and
  // ParseWav can divide by it. 16-bit stereo, for example, needs 2 * 2 = 4.
  if (f.blockAlign != f.channels * (f.bits / 8)) {
    Fail(name, "block size " + std::to_string(f.blockAlign) + " does not match the format");
  }
  return f;
}

// One stored sample at `at` as signed 16-bit.
std::int16_t Sample(const std::string& b, std::size_t at, const Format& f) {
  if (f.tag == kTagFloat) {
    float v = 0;
    const std::uint32_t raw = U32(b, at);
    static_assert(sizeof v == sizeof raw);
    std::memcpy(&v, &raw, sizeof v);
    // Clipped to full scale; a NaN is silence.
    if (std::isnan(v)) return 0;
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767, so -32768
    // never comes from a float.
    const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(std::lround(scaled));
  }
  switch (f.bits) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    case 8: return static_cast<std::int16_t>((Byte(b, at) - 128) * 256);
    case 16: return static_cast<std::int16_t>(U16(b, at));
    // Little-endian storage puts the top 16 bits last, so the low byte is skipped here and the two
    // low bytes in the 32-bit case.
    case 24: return static_cast<std::int16_t>(U16(b, at + 1));
    default: return static_cast<std::int16_t>(U16(b, at + 2));
  }
}

}  // namespace

PcmSamples ParseWav(const std::string& b, const std::string& name) {
  // The length test must come first: it makes the header reads valid and keeps b.size() - 8 from
  // wrapping below.
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    Fail(name, "not a RIFF/WAVE file");
  }
  const std::uint64_t riffSize = U32(b, 4);
  // The RIFF size counts from byte 8 and includes the "WAVE" id, so 4 is the least possible, and
  // end is then at least 12, where the walk begins.
  if (riffSize < 4 || riffSize > b.size() - 8) {
    Fail(name, "RIFF header claims " + std::to_string(riffSize) + " bytes, the file holds " +
                   std::to_string(b.size() - 8));
  }
  const std::size_t end = static_cast<std::size_t>(8 + riffSize);

  bool haveFormat = false;
  bool haveData = false;
  Format format;
  std::size_t dataAt = 0;
  std::uint32_t dataSize = 0;
  std::size_t pos = 12;
  // pos never passes end, so the unsigned subtraction cannot wrap. Fewer than 8 leftover bytes
  // cannot hold a chunk header and are ignored.
  while (end - pos >= 8) {
    const std::uint32_t size = U32(b, pos + 4);
    const std::size_t body = pos + 8;
    if (size > end - body) {
      Fail(name, "chunk '" + ChunkName(b, pos) + "' claims " + std::to_string(size) + " bytes, only " +
                     std::to_string(end - body) + " are left");
    }
    // The first chunk of each kind wins and later ones are skipped. Data is only located here and
    // decoded after the loop, so it may come before the format.
    if (b.compare(pos, 4, "fmt ") == 0 && !haveFormat) {
      format = ParseFormat(b, body, size, name);
      haveFormat = true;
    } else if (b.compare(pos, 4, "data") == 0 && !haveData) {
      dataAt = body;
      dataSize = size;
      haveData = true;
    }
    // Chunks are padded to an even length; a missing pad byte after the last chunk is tolerated.
    pos = body + std::min<std::size_t>(end - body, std::size_t{size} + (size & 1u));
  }
  if (!haveFormat) Fail(name, "no format chunk");
  if (!haveData) Fail(name, "no data chunk");

  PcmSamples pcm;
  pcm.rate = static_cast<int>(format.rate);
  pcm.channels = format.channels;
  pcm.bitsPerSample = format.bits;
  pcm.floating = format.tag == kTagFloat;
  // A partial frame at the end of the data is dropped.
  const std::size_t frames = dataSize / format.blockAlign;
  // Whole-second division: a wave a fraction over 600 seconds still passes, and 601 is refused.
  if (frames / format.rate > kMaxSeconds)
    Fail(name, "longer than " + std::to_string(kMaxSeconds) + " seconds");
  const std::size_t count = frames * format.channels;
  pcm.samples.resize(count);
  const std::size_t width = format.bits / 8u;
  for (std::size_t i = 0; i < count; ++i) pcm.samples[i] = Sample(b, dataAt + i * width, format);
  return pcm;
}

PcmSamples ReadWav(const std::string& utf8Path) {
  InputFile in(utf8Path);
  if (!in.isOpen()) throw InOutError("cannot open sound file " + utf8Path + ": " + in.failure());
  // Checked before readAll, so an oversized file is never loaded.
  if (in.size() > kMaxFileBytes) Fail(utf8Path, "too large");
  const std::optional<std::string> bytes = in.readAll(in.size());
  if (!bytes) throw InOutError("cannot read sound file " + utf8Path);
  return ParseWav(*bytes, utf8Path);
}

std::vector<std::int16_t> ToStereoAtRate(const PcmSamples& pcm, int rate) {
  const std::size_t frames = pcm.Frames();
  if (frames == 0 || rate <= 0 || pcm.rate <= 0) return {};
  const auto src = static_cast<std::uint64_t>(pcm.rate);
  const auto dst = static_cast<std::uint64_t>(rate);
  // Adding half the source rate rounds to nearest: 100 frames from 44100 to 48000 give 109
  // (108.84). A very short wave can round to no frames at all.
  const std::size_t outFrames = static_cast<std::size_t>((frames * dst + src / 2) / src);
  const auto channels = static_cast<std::size_t>(pcm.channels);
  std::vector<std::int16_t> out(outFrames * 2);
  for (std::size_t i = 0; i < outFrames; ++i) {
    // Source position of output frame i, as a whole frame plus a fraction in units of 1/dst.
    const std::uint64_t at = i * src;
    const auto whole = std::min(static_cast<std::size_t>(at / dst), frames - 1);
    const auto frac = static_cast<std::int64_t>(at % dst);
    // The last source frame has no successor, so it is blended with itself and simply held.
    const std::size_t next = std::min(whole + 1, frames - 1);
    for (std::size_t side = 0; side < 2; ++side) {
      const std::size_t c = channels == 1 ? 0 : side;
      const std::int64_t a = pcm.samples[whole * channels + c];
      const std::int64_t bnext = pcm.samples[next * channels + c];
      // Worked in 64 bits because the difference times the fraction can exceed 32. From 22050 to
      // 44100, output frame 3 lies halfway between source frames 1 and 2, so 100 and 200 give 150.
      // The result stays between its two neighbours and fits 16 bits.
      out[2 * i + side] = static_cast<std::int16_t>(a + (bnext - a) * frac / static_cast<std::int64_t>(dst));
    }
  }
  return out;
}

}  // namespace ui
