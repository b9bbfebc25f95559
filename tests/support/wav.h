// WAV files built byte by byte for tests: little-endian fields, RIFF chunks, the format chunk,
// 16-bit samples, and a whole PCM file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string Le16(unsigned v);
std::string Le32(std::uint32_t v);

// A chunk: id, size, body, and the pad byte that keeps an odd body's successor aligned.
std::string Chunk(const std::string& id, const std::string& body);
// A RIFF/WAVE file of the given chunks.
std::string Riff(const std::string& chunks);
// The body of a format chunk (tag 1 is PCM, 3 float, 0xFFFE extensible).
std::string FmtBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits);
// The tail shared by the sub-format GUIDs of the extensible header.
extern const std::string kGuidTail;

std::string Pcm16(const std::vector<int>& samples);
// A PCM WAV file with the given format and raw sample bytes.
std::string Wav(unsigned channels, std::uint32_t rate, unsigned bits, const std::string& data);
// A short PCM WAV file: 8-bit mono, a few samples.
std::string TinyWav();
