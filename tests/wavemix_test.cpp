// The wave mixer: queues per channel, summing, the WAV reader's sample formats and its refusals,
// the release of played waves, and the real device path through SDL's dummy and disk drivers.
#include "platform/wavemix.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/mixengine.h"
#include "platform/wavfile.h"
#include "support/fixtures.h"
#include "support/wav.h"

namespace {

using Frames = std::vector<std::int16_t>;  // interleaved stereo

// A 16-bit stereo WAV whose frame i is (i + 1 + offset, -(i + 1 + offset)): every frame is different.
std::string RampWav(std::uint32_t rate, int frames, int offset) {
  std::vector<int> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(i + 1 + offset);
    s.push_back(-(i + 1 + offset));
  }
  return Wav(2, rate, 16, Pcm16(s));
}

// A 16-bit stereo WAV holding one value on each side for every frame.
std::string FlatWav(std::uint32_t rate, int frames, int left, int right) {
  std::vector<int> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(left);
    s.push_back(right);
  }
  return Wav(2, rate, 16, Pcm16(s));
}

// The time a cue's file is given once written: long settled, as a shipped file is, so that the
// mixer keeps what it read from it.
constexpr std::int64_t kSettled = 1'500'000'000;

std::string Save(const std::string& name, const std::string& bytes) {
  static const std::string dir = MakeTempDir();
  WriteFile(dir + name, bytes);
  SetModifiedTime(dir + name, kSettled);
  return dir + name;
}

// Pulls `frames` frames out of an offline mixer in pieces of `piece` frames, like a device would.
Frames Pull(ui::WaveMix& mix, int frames, int piece) {
  Frames out(2 * static_cast<std::size_t>(frames));
  for (int at = 0; at < frames; at += piece) {
    const int n = std::min(piece, frames - at);
    mix.Render(out.data() + 2 * at, n);
  }
  return out;
}

// The left and the right sample of a frame.
std::int16_t Left(const Frames& f, int frame) { return f[2 * static_cast<std::size_t>(frame)]; }
std::int16_t Right(const Frames& f, int frame) { return f[2 * static_cast<std::size_t>(frame) + 1]; }

std::size_t NonSilentFrames(const Frames& f) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < f.size(); i += 2) n += (f[i] != 0 || f[i + 1] != 0) ? 1u : 0u;
  return n;
}

constexpr int kRate = 22050;

class WaveMixQueue : public ::testing::Test {
 protected:
  WaveMixQueue() : mix(ui::WaveMix::Offline{kRate}) { mix.OpenChannels(7); }
  ui::WaveMix mix;
};

// A cue is heard once and whole: every frame in order, then silence.
TEST_F(WaveMixQueue, CueIsHeardOnceAndWhole) {
  const int n = 700;
  auto wave = mix.OpenWave(Save("ramp.wav", RampWav(kRate, n, 0)));
  mix.Play(1, wave, 0, 0, nullptr);
  const Frames out = Pull(mix, n + 1500, 256);
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(Left(out, i), i + 1) << "frame " << i;
    ASSERT_EQ(Right(out, i), -(i + 1)) << "frame " << i;
  }
  EXPECT_EQ(NonSilentFrames(out), static_cast<std::size_t>(n));
}

// Two cues queued on channel 1 play one after the other: the second starts on the frame the first
// ends, whether it was queued before the first began or while it was playing.
TEST_F(WaveMixQueue, SecondCueStartsOnTheFrameTheFirstEnds) {
  const int n1 = 700;
  const int n2 = 333;
  for (const bool queueWhilePlaying : {false, true}) {
    SCOPED_TRACE(queueWhilePlaying ? "queued while the first plays" : "queued together");
    ui::WaveMix m(ui::WaveMix::Offline{kRate});
    m.OpenChannels(7);
    auto a = m.OpenWave(Save("a.wav", RampWav(kRate, n1, 0)));
    auto b = m.OpenWave(Save("b.wav", RampWav(kRate, n2, 10000)));
    m.Play(1, a, 0, 0, nullptr);
    Frames out;
    if (queueWhilePlaying) {
      out = Pull(m, 300, 100);
    }
    m.Play(1, b, 0, 0, nullptr);
    const Frames rest = Pull(m, n1 + n2 + 1000 - static_cast<int>(out.size() / 2), 256);
    out.insert(out.end(), rest.begin(), rest.end());
    for (int i = 0; i < n1; ++i) ASSERT_EQ(Left(out, i), i + 1) << "frame " << i;
    for (int i = 0; i < n2; ++i) ASSERT_EQ(Left(out, n1 + i), 10001 + i) << "frame " << n1 + i;
    EXPECT_EQ(NonSilentFrames(out), static_cast<std::size_t>(n1 + n2));
  }
}

// A loop count of 2 plays the wave three times back to back.
TEST_F(WaveMixQueue, LoopsRepeatTheWaveBackToBack) {
  const int n = 50;
  auto wave = mix.OpenWave(Save("loop.wav", RampWav(kRate, n, 0)));
  mix.Play(0, wave, 2, 0, nullptr);
  const Frames out = Pull(mix, 4 * n, 64);
  for (int i = 0; i < 3 * n; ++i) ASSERT_EQ(Left(out, i), i % n + 1) << "frame " << i;
  EXPECT_EQ(NonSilentFrames(out), static_cast<std::size_t>(3 * n));
}

// Cues on different channels sound together, summed, scaled by the volume (toward zero) and only
// then held at the int16 limits: at half the volume two loud cues are heard at half their sum, not
// at half of a clipped one; at 100 the mix is the sum as it always was, at 0 silence. A volume
// outside 0 to 100 is held to it.
TEST_F(WaveMixQueue, ChannelsSumWithSaturation) {
  struct Case {
    int a, b, sum;
    int volume = 100;
  };
  const Case cases[] = {{1000, 2000, 3000},           {-1200, 200, -1000},  {30000, 30000, 32767},
                        {-30000, -30000, -32768},     {32767, -32768, -1},  {30000, 30000, 30000, 50},
                        {-30000, -30000, -30000, 50}, {1001, 0, 500, 50},   {-1001, 0, -500, 50},
                        {32767, 32767, 655, 1},       {32767, 32767, 0, 0}, {30000, 30000, 32767, 150},
                        {1000, 1000, 0, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b) + " at volume " +
                 std::to_string(c.volume));
    ui::WaveMix m(ui::WaveMix::Offline{kRate});
    m.OpenChannels(7);
    m.setVolume(c.volume);
    EXPECT_EQ(m.volume(), std::clamp(c.volume, 0, 100));
    auto a = m.OpenWave(Save("sa.wav", FlatWav(kRate, 100, c.a, c.b)));
    auto b = m.OpenWave(Save("sb.wav", FlatWav(kRate, 100, c.b, c.a)));
    m.Play(0, a, 0, 0, nullptr);
    m.Play(2, b, 0, 0, nullptr);
    const Frames out = Pull(m, 100, 64);
    for (int i = 0; i < 100; ++i) {
      ASSERT_EQ(Left(out, i), c.sum);
      ASSERT_EQ(Right(out, i), c.sum);
    }
  }
}

// A new volume holds from the next frame rendered; the cue plays on.
TEST_F(WaveMixQueue, NewVolumeHoldsFromTheNextFrame) {
  mix.Play(1, mix.OpenWave(Save("vc.wav", FlatWav(kRate, 200, 8000, -8000))), 0, 0, nullptr);
  const Frames loud = Pull(mix, 100, 100);
  mix.setVolume(25);
  const Frames quiet = Pull(mix, 100, 100);
  EXPECT_EQ(Left(loud, 99), 8000);
  EXPECT_EQ(Left(quiet, 0), 2000);
  EXPECT_EQ(Right(quiet, 99), -2000);
}

// Plays the mixer cannot take are refused with InOutError and leave nothing queued.
TEST_F(WaveMixQueue, RefusedPlaysQueueNothing) {
  auto wave = mix.OpenWave(Save("r.wav", FlatWav(kRate, 100, 1000, 1000)));
  ui::WaveHandle none;
  EXPECT_THROW(mix.Play(3, wave, 0, 0, nullptr), ui::InOutError);  // not opened by mask 7
  EXPECT_THROW(mix.Play(8, wave, 0, 0, nullptr), ui::InOutError);
  EXPECT_THROW(mix.Play(-1, wave, 0, 0, nullptr), ui::InOutError);
  EXPECT_THROW(mix.Play(1, none, 0, 0, nullptr), ui::InOutError);
  EXPECT_THROW(mix.Play(1, wave, 0, 1, nullptr), ui::InOutError);
  ui::WaveMix other(ui::WaveMix::Offline{44100});
  EXPECT_THROW(mix.Play(1, other.OpenWave(Save("o.wav", FlatWav(kRate, 10, 1, 1))), 0, 0, nullptr),
               ui::InOutError);
  EXPECT_EQ(mix.QueuedWaves(), 0u);
  EXPECT_EQ(NonSilentFrames(Pull(mix, 200, 200)), 0u);

  mix.OpenChannels(8);
  EXPECT_NO_THROW(mix.Play(3, wave, 0, 0, nullptr));
}

// The queue is bounded: once 256 waves wait, a further play is refused; after they have played,
// plays are taken again.
TEST_F(WaveMixQueue, FullQueueRefusesUntilItHasPlayed) {
  auto wave = mix.OpenWave(Save("short.wav", FlatWav(kRate, 10, 5, 5)));
  for (int i = 0; i < ui::MixEngine::kMaxCues; ++i) mix.Play(1, wave, 0, 0, nullptr);
  EXPECT_THROW(mix.Play(1, wave, 0, 0, nullptr), ui::InOutError);
  EXPECT_EQ(NonSilentFrames(Pull(mix, 10 * ui::MixEngine::kMaxCues + 100, 512)),
            static_cast<std::size_t>(10 * ui::MixEngine::kMaxCues));
  EXPECT_NO_THROW(mix.Play(1, wave, 0, 0, nullptr));
  EXPECT_EQ(mix.QueuedWaves(), 1u);
}

// Faster than real time, a cue that would start more than 0.3 s behind the cues still queued on its
// channel is left out, and short cues still queue; at real time every cue queues. Each channel
// keeps its own queue.
TEST_F(WaveMixQueue, LateCuesAreLeftOutFasterThanRealTime) {
  const struct {
    bool leaveOut;
    int frames;  // of each cue
    std::size_t queued;
  } cases[] = {{false, kRate, 3}, {true, kRate, 1}, {true, kRate / 20, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.leaveOut ? "leaving out" : "queueing all") << ", " << c.frames
                                    << " frames");
    ui::WaveMix::LeaveOutLateCues(c.leaveOut);
    ui::WaveMix m(ui::WaveMix::Offline{kRate});
    m.OpenChannels(7);
    auto wave = m.OpenWave(Save("late.wav", FlatWav(kRate, c.frames, 7, 7)));
    for (int i = 0; i < 3; ++i) m.Play(1, wave, 0, 0, nullptr);
    EXPECT_EQ(m.QueuedWaves(), c.queued);
    m.Play(2, wave, 0, 0, nullptr);
    EXPECT_EQ(m.QueuedWaves(), c.queued + 1);
  }
  ui::WaveMix::LeaveOutLateCues(false);
}

// A wave whose last handle was released stays alive while it is queued or playing; once played,
// only the mixer's own copy of its file's wave holds it, and a change of the file lets that go.
TEST_F(WaveMixQueue, ReleasedWaveIsFreedOnceItHasPlayed) {
  const std::string path = Save("rel.wav", FlatWav(kRate, 600, 100, 100));
  auto wave = mix.OpenWave(path);
  std::weak_ptr<ui::Wave> watch = wave;
  mix.Play(1, wave, 0, 0, nullptr);
  mix.FreeWave(wave);
  EXPECT_FALSE(wave);
  EXPECT_EQ(watch.use_count(), 2);  // queued, and the file's wave

  Pull(mix, 300, 300);
  mix.FreeWave(wave);
  EXPECT_EQ(watch.use_count(), 2);  // half played

  Pull(mix, 512, 512);
  EXPECT_EQ(watch.use_count(), 2);  // played, but the mixing side never frees
  mix.QueuedWaves();
  EXPECT_EQ(watch.use_count(), 1);  // only the file's wave
  Save("rel.wav", FlatWav(kRate, 300, 5, 5));
  auto next = mix.OpenWave(path);
  EXPECT_TRUE(watch.expired());
}

// The cue pattern of the raising screen (open, replace the slot, play) over a long session decodes
// the file once and keeps nothing of the played cues.
TEST_F(WaveMixQueue, LongSessionOfCuesHoldsOnlyUnplayedWaves) {
  const std::string path = Save("cue.wav", FlatWav(kRate, 200, 700, 700));
  ui::WaveHandle slot;
  const ui::WaveHandle first = mix.OpenWave(path);
  for (int cue = 0; cue < 1000; ++cue) {
    slot = mix.OpenWave(path);
    ASSERT_EQ(slot, first) << "cue " << cue;
    mix.Play(1, slot, 0, 0, nullptr);
    Pull(mix, 512, 512);
  }
  EXPECT_EQ(mix.QueuedWaves(), 0u);
  EXPECT_EQ(first.use_count(), 3);  // first, the slot and the file's wave
  mix.FreeWave(slot);
  EXPECT_EQ(first.use_count(), 2);
}

struct FileChange {
  const char* name;
  // Changes the cue's file in a temporary folder; false when the file is then gone.
  bool (*change)(const std::string& path);
};

bool Unchanged(const std::string&) { return true; }
bool Rewritten(const std::string& path) {
  WriteFile(path, FlatWav(kRate, 441, 900, 900));
  return true;
}
bool SameSizeNewTime(const std::string& path) {
  WriteFile(path, FlatWav(kRate, 441, 800, 800));
  SetModifiedTime(path, 1'000'000'000);
  return true;
}

bool ReplacedByAnother(const std::string& path) {
  WriteFile(path + ".new", FlatWav(kRate, 441, 600, 600));
  return std::rename((path + ".new").c_str(), path.c_str()) == 0;
}
bool Removed(const std::string& path) {
  std::remove(path.c_str());
  return false;
}

class WaveMixFiles : public ::testing::TestWithParam<FileChange> {};

// A file opened again gives the wave decoded before only while it is unchanged: a changed one
// plays its new sound, a removed one fails (and its cue is silent).
TEST_P(WaveMixFiles, OpenedAgainFollowsTheFile) {
  const FileChange& c = GetParam();
  ui::WaveMix mix(ui::WaveMix::Offline{kRate});
  mix.OpenChannels(7);
  const std::string path = MakeTempDir() + "wav1.wav";
  WriteFile(path, FlatWav(kRate, 441, 700, 700));
  SetModifiedTime(path, kSettled);
  const ui::WaveHandle before = mix.OpenWave(path);
  if (!c.change(path)) {
    EXPECT_THROW(mix.OpenWave(path), ui::InOutError);
    return;
  }
  const ui::WaveHandle after = mix.OpenWave(path);
  const bool same = c.change == &Unchanged;
  EXPECT_EQ(after == before, same);
  mix.Play(1, after, 0, 0, nullptr);
  const Frames played = Pull(mix, 441, 441);
  const ui::PcmSamples now = ui::ReadWav(path);
  EXPECT_EQ(played[0], now.samples[0]);
}

INSTANTIATE_TEST_SUITE_P(Wave, WaveMixFiles,
                         ::testing::Values(FileChange{"Unchanged", &Unchanged},
                                           FileChange{"Rewritten", &Rewritten},
                                           FileChange{"SameSizeNewTime", &SameSizeNewTime},
                                           FileChange{"ReplacedByAnother", &ReplacedByAnother},
                                           FileChange{"Removed", &Removed}),
                         [](const auto& row) { return std::string(row.param.name); });

// A quiet engine's mixing thread sleeps in WaitForCue: it renders nothing until a cue comes, wakes
// for it, sleeps again once it has played, and StopWaiting ends the sleep for good.
TEST(MixEngineWait, MixingThreadSleepsWhileNothingPlays) {
  ui::MixEngine engine(kRate);
  std::atomic<int> renders{0};
  std::atomic<bool> stop{false};
  std::thread device([&] {
    std::vector<std::int16_t> buffer(2 * 512);
    while (true) {
      engine.WaitForCue();
      if (stop.load()) return;
      engine.Render(buffer.data(), 512);
      ++renders;
    }
  });
  const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
  settle();
  EXPECT_EQ(renders.load(), 0);
  engine.Submit(1, std::make_shared<ui::Wave>(std::vector<std::int16_t>(2 * 64, 5), kRate), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (renders.load() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  settle();
  EXPECT_EQ(renders.load(), 1);  // the 64-frame cue ends inside its first buffer
  EXPECT_EQ(engine.Reclaim(), 0u);
  stop.store(true);
  engine.StopWaiting();
  device.join();
  engine.WaitForCue();  // returns at once from now on
}

// ---- the WAV reader ----

struct FormatCase {
  const char* name;
  unsigned bits;
  unsigned channels;
  std::uint32_t rate;
};

// Every supported format plays for its own duration at the mixer's rate, with its values intact.
TEST(WaveMixFormats, EveryFormatPlaysAtTheRightLengthAtTheMixerRate) {
  const FormatCase cases[] = {
      {"8-bit mono 11025", 8, 1, 11025},     {"8-bit stereo 11025", 8, 2, 11025},
      {"8-bit mono 22050", 8, 1, 22050},     {"16-bit mono 22050", 16, 1, 22050},
      {"16-bit stereo 22050", 16, 2, 22050}, {"16-bit stereo 44100", 16, 2, 44100},
      {"8-bit stereo 44100", 8, 2, 44100},   {"16-bit mono 11025", 16, 1, 11025},
      {"16-bit stereo 8000", 16, 2, 8000},
  };
  for (const int mixRate : {22050, 44100, 48000}) {
    for (const FormatCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(mixRate));
      // A tenth of a second; left and right hold different values where there are two sides.
      const std::uint32_t frames = c.rate / 10;
      std::string data;
      for (std::uint32_t i = 0; i < frames; ++i) {
        if (c.bits == 8) {
          data += static_cast<char>(200);
          if (c.channels == 2) data += static_cast<char>(60);
        } else {
          data += Le16(12345);
          if (c.channels == 2) data += Le16(static_cast<unsigned>(-23456) & 0xFFFF);
        }
      }
      const int left = c.bits == 8 ? (200 - 128) * 256 : 12345;
      const int right = c.channels == 1 ? left : (c.bits == 8 ? (60 - 128) * 256 : -23456);

      ui::WaveMix m(ui::WaveMix::Offline{mixRate});
      m.OpenChannels(2);
      auto wave = m.OpenWave(Save("fmt.wav", Wav(c.channels, c.rate, c.bits, data)));
      m.Play(1, wave, 0, 0, nullptr);
      // The source's own duration at the mixer's rate, to the nearest frame.
      const auto rate = static_cast<std::uint64_t>(c.rate);
      const auto expected = static_cast<std::size_t>(
          (std::uint64_t{frames} * static_cast<std::uint64_t>(mixRate) + rate / 2) / rate);
      const Frames out = Pull(m, mixRate / 10 + 1000, 512);
      ASSERT_EQ(NonSilentFrames(out), expected);
      for (std::size_t i = 0; i < expected; ++i) {
        ASSERT_EQ(out[2 * i], left) << "frame " << i;
        ASSERT_EQ(out[2 * i + 1], right) << "frame " << i;
      }
    }
  }
}

// Resampling interpolates linearly between source frames and holds the last one at the end.
TEST(WaveMixFormats, ResamplingInterpolatesBetweenFrames) {
  ui::PcmSamples pcm;
  pcm.rate = 11025;
  pcm.channels = 1;
  pcm.bitsPerSample = 16;
  pcm.samples = {0, 4000};
  const std::vector<std::int16_t> up = ui::ToStereoAtRate(pcm, 44100);
  const std::vector<std::int16_t> expected = {0,    0,    1000, 1000, 2000, 2000, 3000, 3000,
                                              4000, 4000, 4000, 4000, 4000, 4000, 4000, 4000};
  EXPECT_EQ(up, expected);

  pcm.rate = 44100;
  pcm.samples = {0, 100, 200, 300, 400, 500};
  EXPECT_EQ(ui::ToStereoAtRate(pcm, 22050), (std::vector<std::int16_t>{0, 0, 200, 200, 400, 400}));
}

// Files that are well-formed but unusual are read: padded odd chunks, data before fmt, the
// extensible header with PCM inside, a RIFF size shorter than the file, a partial last frame.
TEST(WaveMixFormats, UnusualButValidFilesAreRead) {
  const std::string fmt = Chunk("fmt ", FmtBody(1, 1, 22050, 16));
  const std::string data = Chunk("data", Pcm16({100, 200, 300}));
  const std::string guidPcm = Le16(1) + kGuidTail;
  const std::string extensible =
      Chunk("fmt ", FmtBody(0xFFFE, 1, 22050, 16) + Le16(22) + Le16(16) + Le32(4) + guidPcm);
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t frames;
  };
  const Case cases[] = {
      {"odd LIST chunk first", Riff(Chunk("LIST", "abc") + fmt + data), 3},
      {"data before fmt", Riff(data + fmt), 3},
      {"extensible PCM", Riff(extensible + data), 3},
      {"trailing bytes after the RIFF", Riff(fmt + data) + "junk", 3},
      {"partial last frame", Riff(fmt + Chunk("data", Pcm16({1, 2}) + "x")), 2},
      {"empty data", Riff(fmt + Chunk("data", "")), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ui::PcmSamples pcm = ui::ParseWav(c.bytes, "x.wav");
    EXPECT_EQ(pcm.Frames(), c.frames);
    if (c.frames == 3) {
      EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{100, 200, 300}));
    }
  }
}

// A WAV file laid out as sox writes one: integer PCM up to 16 bits in the plain header, wider
// integer PCM in the extensible header (cbSize 22, every bit valid, a channel mask) and float in
// the plain header with cbSize 0, both of these followed by a fact chunk. `extensible` puts any
// format in the extensible header.
std::string SoxLikeWav(bool floating, unsigned bits, unsigned channels, bool extensible,
                       const std::string& data) {
  const unsigned block = channels * bits / 8;
  const std::uint32_t frames = static_cast<std::uint32_t>(data.size() / block);
  const std::string fact = Chunk("fact", Le32(frames));
  extensible = extensible || (!floating && bits > 16);
  if (extensible) {
    const std::string body = FmtBody(0xFFFE, channels, 22050, bits) + Le16(22) + Le16(bits) +
                             Le32(channels == 1 ? 4 : 3) + Le16(floating ? 3 : 1) + kGuidTail;
    return Riff(Chunk("fmt ", body) + fact + Chunk("data", data));
  }
  if (floating)
    return Riff(Chunk("fmt ", FmtBody(3, channels, 22050, bits) + Le16(0)) + fact + Chunk("data", data));
  return Wav(channels, 22050, bits, data);
}

// Integer samples stored `bytes` wide: each value fills the top 16 bits, `low` the bits below.
std::string WidePcm(const std::vector<int>& top, unsigned bytes, std::uint32_t low) {
  std::string s;
  for (int v : top) {
    const std::uint32_t word = (static_cast<std::uint32_t>(v) << (8 * (bytes - 2))) | low;
    for (unsigned i = 0; i < bytes; ++i) s += static_cast<char>((word >> (8 * i)) & 0xFF);
  }
  return s;
}

std::string Float32(const std::vector<float>& values) {
  std::string s;
  for (float v : values) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, &v, sizeof raw);
    s += Le32(raw);
  }
  return s;
}

// Every sample format a player's own cue may come in is read to the values it holds, in either
// header, and plays through the mixer: wide integers keep their top 16 bits, floats are scaled to
// full scale and clipped, a NaN is silence.
TEST(WaveMixFormats, EverySampleFormatDecodesToItsValues) {
  const std::vector<int> values = {0, 12345, -23456, 32767, -32768};
  const std::vector<std::int16_t> same = {0, 12345, -23456, 32767, -32768};
  const std::vector<float> floats = {0.0f, 0.5f, -1.0f, 2.0f, -3.0f, std::nanf("")};
  const std::vector<std::int16_t> fromFloats = {0, 16384, -32767, 32767, -32767, 0};
  struct Case {
    const char* name;
    bool floating;
    unsigned bits;
    unsigned channels;
    bool extensible;
    std::string data;
    std::vector<std::int16_t> expected;
  };
  const std::string unsigned8 = {'\x80', '\xFF', '\x00', '\xC8'};
  const std::vector<std::int16_t> from8 = {0, 32512, -32768, 18432};
  const Case cases[] = {
      {"8-bit", false, 8, 1, false, unsigned8, from8},
      {"8-bit extensible", false, 8, 1, true, unsigned8, from8},
      {"16-bit", false, 16, 1, false, Pcm16(values), same},
      {"16-bit extensible", false, 16, 1, true, Pcm16(values), same},
      {"24-bit as sox writes it", false, 24, 1, false, WidePcm(values, 3, 0xAB), same},
      {"24-bit stereo", false, 24, 2, false, WidePcm({1, -1, 300, -300}, 3, 0xFF), {1, -1, 300, -300}},
      {"32-bit as sox writes it", false, 32, 1, false, WidePcm(values, 4, 0xBEEF), same},
      {"float as sox writes it", true, 32, 1, false, Float32(floats), fromFloats},
      {"float extensible", true, 32, 1, true, Float32(floats), fromFloats},
      {"float stereo", true, 32, 2, false, Float32({0.25f, -0.25f}), {8192, -8192}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = SoxLikeWav(c.floating, c.bits, c.channels, c.extensible, c.data);
    const ui::PcmSamples pcm = ui::ParseWav(bytes, "x.wav");
    EXPECT_EQ(pcm.bitsPerSample, static_cast<int>(c.bits));
    EXPECT_EQ(pcm.floating, c.floating);
    EXPECT_EQ(pcm.channels, static_cast<int>(c.channels));
    EXPECT_EQ(pcm.samples, c.expected);

    ui::WaveMix m(ui::WaveMix::Offline{22050});
    m.OpenChannels(2);
    m.Play(1, m.OpenWave(Save("format.wav", bytes)), 0, 0, nullptr);
    const Frames out = Pull(m, 64, 64);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const std::size_t frame = i / c.channels, side = i % c.channels;
      EXPECT_EQ(out[2 * frame + side], c.expected[i]) << "sample " << i;
      if (c.channels == 1) {
        EXPECT_EQ(out[2 * frame + 1], c.expected[i]) << "mono sample " << i << " on the right";
      }
    }
  }
}

// Files written by sox itself, where sox is installed: a half-scale sine of a tenth of a second
// reads at its length and loudness in every sample format sox offers for WAV.
TEST(WaveMixFormats, SoxFilesAreRead) {
  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  const char* const encodings[] = {"-b 8 -e unsigned-integer", "-b 16 -e signed-integer",
                                   "-b 24 -e signed-integer", "-b 32 -e signed-integer",
                                   "-b 32 -e floating-point"};
  const std::string dir = MakeTempDir();
  for (const char* encoding : encodings) {
    SCOPED_TRACE(encoding);
    const std::string path = dir + "sox.wav";
    const std::string command = std::string("sox -n -r 22050 -c 1 ") + encoding + " " + path +
                                " synth 0.1 sine 441 vol 0.5 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const ui::PcmSamples pcm = ui::ReadWav(path);
    EXPECT_EQ(pcm.Frames(), 2205u);
    int peak = 0;
    for (std::int16_t v : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_NEAR(peak, 16384, 300);
  }
}

// Missing and malformed files are refused with InOutError naming the file, and the mixer plays on.
TEST(WaveMixFormats, BrokenFilesAreRefusedAndHarmless) {
  const std::string fmt = Chunk("fmt ", FmtBody(1, 1, 22050, 16));
  const std::string good = Riff(fmt + Chunk("data", Pcm16({1000, 1000, 1000, 1000})));
  // 12 + 24 + 8 + 34 = 78 bytes, whose data chunk claims 0x99999999 bytes.
  const std::string liar = Riff(fmt + "data" + Le32(0x99999999u) + std::string(34, '\x10'));
  ASSERT_EQ(liar.size(), 78u);
  std::string liarRiff = liar;
  liarRiff.replace(4, 4, Le32(0xFFFFFFF0u));
  std::string bigFmt = Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 16)) + Chunk("data", "ab"));
  bigFmt.replace(16, 4, Le32(1000));
  const std::string guidAlaw = Le16(6) + kGuidTail;
  auto fmtOf = [](unsigned tag, unsigned ch, std::uint32_t rate, unsigned bits) {
    return Riff(Chunk("fmt ", FmtBody(tag, ch, rate, bits)) + Chunk("data", std::string(12, '\0')));
  };
  std::string badBlock = fmtOf(1, 2, 22050, 16);
  badBlock.replace(12 + 8 + 12, 2, Le16(3));

  struct Case {
    const char* name;
    std::string bytes;
    const char* why;  // a piece of the message
  };
  const Case cases[] = {
      {"empty file", "", "not a RIFF/WAVE"},
      {"text", "this is not a sound at all, only some words", "not a RIFF/WAVE"},
      {"RIFF of another form", "RIFF" + Le32(4) + "AVI ", "not a RIFF/WAVE"},
      {"header only", "RIFF", "not a RIFF/WAVE"},
      {"truncated file", good.substr(0, good.size() - 3), "RIFF header claims"},
      {"data claims 0x99999999 bytes in 78", liar, "'data' claims 2576980377 bytes, only 34"},
      {"RIFF and data both lie", liarRiff, "RIFF header claims"},
      {"fmt claims more than the file", bigFmt, "'fmt ' claims 1000"},
      {"fmt too short", Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 16).substr(0, 12)) + Chunk("data", "ab")),
       "too short"},
      {"ADPCM", fmtOf(2, 1, 22050, 4), "tag 2 is neither PCM nor float"},
      {"A-law", fmtOf(6, 1, 22050, 8), "tag 6 is neither PCM nor float"},
      {"64-bit float", fmtOf(3, 1, 22050, 64), "64-bit float"},
      {"16-bit float", fmtOf(3, 1, 22050, 16), "16-bit float"},
      {"extensible A-law",
       Riff(Chunk("fmt ", FmtBody(0xFFFE, 1, 22050, 8) + Le16(22) + Le16(8) + Le32(4) + guidAlaw) +
            Chunk("data", std::string(8, '\0'))),
       "extensible format is neither PCM nor float"},
      {"12-bit PCM", fmtOf(1, 1, 22050, 12), "12-bit"},
      {"extensible too short",
       Riff(Chunk("fmt ", FmtBody(0xFFFE, 1, 22050, 16) + Le16(0)) + Chunk("data", "ab")),
       "extensible format chunk of 18 bytes"},
      {"three channels", fmtOf(1, 3, 22050, 16), "3 channels"},
      {"no channels", fmtOf(1, 0, 22050, 16), "0 channels"},
      {"rate 0", fmtOf(1, 1, 0, 16), "rate 0 Hz"},
      {"block size wrong", badBlock, "block size 3"},
      {"no fmt chunk", Riff(Chunk("data", Pcm16({1, 2}))), "no format chunk"},
      {"no data chunk", Riff(fmt), "no data chunk"},
  };
  ui::WaveMix m(ui::WaveMix::Offline{kRate});
  m.OpenChannels(2);
  const std::string goodPath = Save("good.wav", good);
  auto check = [&](const std::string& path, const std::string& why) {
    EXPECT_THAT([&] { m.OpenWave(path); }, testing::ThrowsMessage<ui::InOutError>(testing::AllOf(
                                               testing::HasSubstr(path), testing::HasSubstr(why))));
    auto wave = m.OpenWave(goodPath);
    m.Play(1, wave, 0, 0, nullptr);
    EXPECT_EQ(NonSilentFrames(Pull(m, 600, 600)), 4u);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    check(Save("broken.wav", c.bytes), c.why);
  }
  SCOPED_TRACE("missing file");
  check(MakeTempDir() + "wav9.wav", "cannot open");
}

// ---- the device ----

class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~ScopedAudioDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// Waits up to five seconds for the device to play out everything queued.
bool PlaysOut(ui::WaveMix& mix) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (mix.QueuedWaves() != 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// With no audio device at all the mixer still opens waves and takes plays, silently.
TEST(WaveMixDevice, WithoutDeviceWavesOpenAndPlaysAreTaken) {
  ScopedAudioDriver driver("no-such-driver");
  ui::WaveMix m;
  EXPECT_FALSE(m.HasDevice());
  m.OpenChannels(7);
  auto wave = m.OpenWave(Save("nd.wav", FlatWav(22050, 2205, 500, 500)));
  EXPECT_EQ(wave->Frames(), static_cast<std::size_t>(m.Rate() / 10));
  std::weak_ptr<ui::Wave> watch = wave;
  for (int i = 0; i < 300; ++i) EXPECT_NO_THROW(m.Play(1, wave, 0, 0, nullptr));
  EXPECT_THROW(m.Play(5, wave, 0, 0, nullptr), ui::InOutError);
  EXPECT_EQ(m.QueuedWaves(), 0u);
  m.FreeWave(wave);
  EXPECT_EQ(watch.use_count(), 1);  // only the file's wave: no play holds it
  EXPECT_THROW(m.OpenWave(MakeTempDir() + "missing.wav"), ui::InOutError);
}

// A mixer made while no device is wanted (a headless or muted run) reads no wave file: a missing
// file and a present one open alike, as silence, and its plays are taken.
TEST(WaveMixDevice, MutedMixerReadsNoFile) {
  ui::WaveMix::UseDevice(false);
  ui::WaveMix m;
  ui::WaveMix::UseDevice(true);
  EXPECT_FALSE(m.HasDevice());
  m.OpenChannels(7);
  const std::string missing = MakeTempDir() + "missing.wav";
  ui::WaveHandle wave;
  ASSERT_NO_THROW(wave = m.OpenWave(missing));
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->Frames(), 0u);
  EXPECT_EQ(m.OpenWave(Save("muted.wav", FlatWav(22050, 2205, 500, 500))), wave);
  EXPECT_NO_THROW(m.Play(1, wave, 0, 0, nullptr));
  EXPECT_EQ(m.QueuedWaves(), 0u);
}

// The callback of a real device (SDL's dummy driver) plays queued cues out and they are released.
TEST(WaveMixDevice, DummyDevicePlaysCuesOut) {
  ScopedAudioDriver driver("dummy");
  ui::WaveMix m;
  ASSERT_TRUE(m.HasDevice());
  m.OpenChannels(7);
  auto wave = m.OpenWave(Save("dummy.wav", FlatWav(22050, 441, 500, 500)));
  std::weak_ptr<ui::Wave> watch = wave;
  m.Play(1, wave, 0, 0, nullptr);
  m.Play(1, wave, 0, 0, nullptr);
  m.FreeWave(wave);
  EXPECT_TRUE(PlaysOut(m));
  EXPECT_EQ(watch.use_count(), 1);  // only the file's wave
  EXPECT_TRUE(m.SleepsWhenQuiet());
}

// End to end through SDL's disk driver: the cue reaches the device whole, once, at the volume the
// run asked for.
TEST(WaveMixDevice, CueReachesTheDiskDevice) {
  for (const int volume : {100, 50}) {
    SCOPED_TRACE("volume " + std::to_string(volume));
    ScopedAudioDriver driver("disk");
    const std::string out = MakeTempDir() + "device.raw";
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ui::WaveMix::UseVolume(volume);
    std::size_t cueFrames = 0;
    {
      ui::WaveMix m;
      ui::WaveMix::UseVolume(100);
      ASSERT_TRUE(m.HasDevice());
      EXPECT_EQ(m.volume(), volume);
      m.OpenChannels(7);
      auto wave = m.OpenWave(Save("disk.wav", FlatWav(22050, 1102, 10000, -10000)));
      cueFrames = wave->Frames();
      m.Play(1, wave, 0, 0, nullptr);
      EXPECT_TRUE(PlaysOut(m));
      // The buffer holding the cue's end is written after the callback that mixed it.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    const std::string raw = ReadFile(out);
    ASSERT_GE(raw.size(), 4 * cueFrames);
    const int left = 10000 * volume / 100;
    std::size_t cue = 0;
    std::size_t other = 0;
    for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
      const auto l = static_cast<std::int16_t>(static_cast<unsigned char>(raw[i]) |
                                               static_cast<unsigned char>(raw[i + 1]) << 8);
      const auto r = static_cast<std::int16_t>(static_cast<unsigned char>(raw[i + 2]) |
                                               static_cast<unsigned char>(raw[i + 3]) << 8);
      if (l == left && r == -left) {
        ++cue;
      } else if (l != 0 || r != 0) {
        ++other;
      }
    }
    EXPECT_EQ(cue, cueFrames);
    EXPECT_EQ(other, 0u);
  }
}

}  // namespace
