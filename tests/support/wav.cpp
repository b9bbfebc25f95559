/*
 * Builds WAV files in memory as byte strings, from little-endian numbers through chunks to a whole
 * RIFF file, so tests can write sounds without sample files.
 */
#include "support/wav.h"

std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id + Le32(static_cast<std::uint32_t>(body.size())) + body;
  // The pad byte is not counted in the size: a 3-byte body records 3 but takes 4.
  if (body.size() % 2 == 1) c += '\0';
  return c;
}

std::string Riff(const std::string& chunks) {
  // The 4 counts "WAVE", which belongs to the RIFF body.
  return "RIFF" + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string FmtBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
  const unsigned block = channels * bits / 8;
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits);
}

// The length is given because the bytes begin with a zero, which would otherwise end the string.
const std::string kGuidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);

std::string Pcm16(const std::vector<int>& samples) {
  std::string s;
  for (int v : samples) s += Le16(static_cast<unsigned>(v) & 0xFFFF);
  return s;
}

std::string Wav(unsigned channels, std::uint32_t rate, unsigned bits, const std::string& data) {
  return Riff(Chunk("fmt ", FmtBody(1, channels, rate, bits)) + Chunk("data", data));
}

// Sixteen samples of silence: unsigned 8-bit sound rests at 0x80.
std::string TinyWav() { return Wav(1, 11025, 8, std::string(16, static_cast<char>(0x80))); }
