// The WAV reader on any bytes: a failure must be its input/output error, never a crash or an
// allocation beyond what the file holds; a file it takes must have whole frames of one or two
// channels at a rate it plays, and resampling them gives the length promised.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.h"
#include "platform/errors.h"
#include "platform/wavfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ui::PcmSamples pcm;
  try {
    pcm = ui::ParseWav(bytes, "fuzz.wav");
  } catch (const ui::InOutError&) {
    return 0;
  }
  FUZZ_CHECK(pcm.channels == 1 || pcm.channels == 2);
  FUZZ_CHECK(pcm.rate > 0);
  FUZZ_CHECK(pcm.samples.size() % static_cast<std::size_t>(pcm.channels) == 0);
  // Each sample came from at least one byte of the file.
  FUZZ_CHECK(pcm.samples.size() <= bytes.size());
  constexpr std::uint64_t kRate = 22050;
  const std::uint64_t frames = pcm.Frames();
  const std::uint64_t src = static_cast<std::uint64_t>(pcm.rate);
  const std::vector<std::int16_t> stereo = ui::ToStereoAtRate(pcm, static_cast<int>(kRate));
  FUZZ_CHECK(stereo.size() == 2 * ((frames * kRate + src / 2) / src));
  return 0;
}
