/*
 * Mixes stereo 16-bit waves from several channels into one output, handing cues between a
 * submitting and a rendering side without a lock. Submit keeps the wave alive in a slot and
 * publishes the slot's number through a ring; Render moves the numbers into a queue per channel
 * and adds up what plays. A finished flag travels back, and Reclaim then lets go of the wave on
 * the submitting side. The slots' bookkeeping belongs to that side and the voices to the rendering
 * one, neither guarded against a second thread.
 */
#include "platform/mixengine.h"

#include <algorithm>
#include <limits>

namespace ui {
namespace {

constexpr std::uint32_t kRingSize = static_cast<std::uint32_t>(MixEngine::kMaxCues);

// A sum of 40000 becomes 32767; a bare cast would wrap it to -25536, a loud crack.
std::int16_t Saturate(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}

// The sum at a volume, before it is saturated; the division truncates toward zero, so silence
// stays silence and a sign never flips. At the full volume the sum is left as it is.
std::int32_t Scaled(std::int32_t sum, int percent) {
  return percent == MixEngine::kFullVolume ? sum : sum * percent / MixEngine::kFullVolume;
}

}  // namespace

MixEngine::MixEngine(int rate) : rate_(rate) {}

bool MixEngine::Submit(int channel, std::shared_ptr<const Wave> wave, int loops) {
  // Frames are mixed one for one, without resampling, so a wave of another rate would play at the
  // wrong speed.
  if (channel < 0 || channel >= kChannels || !wave || wave->Rate() != rate_) return false;
  Reclaim();
  if (held_ == static_cast<std::size_t>(kMaxCues)) return false;

  // Ends because the check above leaves at least one slot free.
  std::size_t n = searchFrom_;
  while (holds_[n]) n = (n + 1) % kMaxCues;
  searchFrom_ = (n + 1) % kMaxCues;

  Cue& cue = cues_[n];
  cue.samples = wave->Samples();
  cue.frames = wave->Frames();
  cue.channel = channel;
  // An empty wave ends at once however often it repeats.
  cue.loops = cue.frames == 0 ? 0 : std::max(loops, 0);
  // Cleared before the slot is held again, or Reclaim would take the last cue's flag for this
  // one's and drop the wave unplayed.
  cue.finished.store(false, std::memory_order_relaxed);
  holds_[n] = std::move(wave);
  ++held_;

  const std::uint32_t head = ringHead_.load(std::memory_order_relaxed);
  ring_[head % kRingSize] = static_cast<std::uint16_t>(n);
  // The release makes the cue's plain fields and the ring entry visible to TakeSubmitted, so both
  // are written before it.
  ringHead_.store(head + 1, std::memory_order_release);
  wake_.fetch_add(1, std::memory_order_release);
  wake_.notify_one();
  return true;
}

void MixEngine::StopWaiting() {
  stopWaiting_.store(true, std::memory_order_release);
  wake_.fetch_add(1, std::memory_order_release);
  wake_.notify_all();
}

// Drops waves even if unfinished and leaves the voices pointing at them, so no Render may run
// during or after it.
void MixEngine::Abandon() {
  for (auto& hold : holds_) hold.reset();
  held_ = 0;
  ringTail_.store(ringHead_.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void MixEngine::WaitForCue() {
  while (true) {
    // Read before looking, so that a cue submitted after the look has changed it.
    const std::uint32_t seen = wake_.load(std::memory_order_acquire);
    if (stopWaiting_.load(std::memory_order_acquire)) return;
    if (ringTail_.load(std::memory_order_relaxed) != ringHead_.load(std::memory_order_acquire)) return;
    for (const Voice& voice : voices_)
      if (voice.playing || voice.queueHead != voice.queueTail) return;
    wake_.wait(seen, std::memory_order_acquire);
  }
}

std::size_t MixEngine::Reclaim() {
  for (std::size_t n = 0; n < holds_.size(); ++n) {
    // Pairs with the release in Finish: the mixer's last read of the samples comes before they are
    // let go.
    if (holds_[n] && cues_[n].finished.load(std::memory_order_acquire)) {
      holds_[n].reset();
      --held_;
    }
  }
  return held_;
}

void MixEngine::SetVolume(int percent) {
  volume_.store(std::clamp(percent, 0, kFullVolume), std::memory_order_relaxed);
}

void MixEngine::Render(std::int16_t* out, int frames) {
  TakeSubmitted();
  const int volume = volume_.load(std::memory_order_relaxed);
  std::array<std::int32_t, 2 * kChunkFrames> mix;
  while (frames > 0) {
    const int n = std::min(frames, kChunkFrames);
    std::fill_n(mix.begin(), 2 * n, 0);
    for (Voice& voice : voices_) MixVoice(voice, mix.data(), n);
    // Volume applies before the limit: a sum of 40000 at half volume gives 20000, unclipped.
    for (int i = 0; i < 2 * n; ++i) out[i] = Saturate(Scaled(mix[static_cast<std::size_t>(i)], volume));
    out += 2 * n;
    frames -= n;
  }
}

void MixEngine::TakeSubmitted() {
  const std::uint32_t head = ringHead_.load(std::memory_order_acquire);
  std::uint32_t tail = ringTail_.load(std::memory_order_relaxed);
  for (; tail != head; ++tail) {
    const std::uint16_t n = ring_[tail % kRingSize];
    Voice& voice = voices_[static_cast<std::size_t>(cues_[n].channel)];
    voice.queue[voice.queueTail % kRingSize] = n;
    ++voice.queueTail;
  }
  ringTail_.store(tail, std::memory_order_release);
}

bool MixEngine::StartNext(Voice& voice) {
  if (voice.queueHead == voice.queueTail) return false;
  voice.cue = voice.queue[voice.queueHead % kRingSize];
  ++voice.queueHead;
  voice.playing = true;
  voice.pos = 0;
  voice.loopsLeft = cues_[voice.cue].loops;
  return true;
}

// Once the flag is set, Submit may refill the slot, so the cue must not be read afterwards.
void MixEngine::Finish(Voice& voice) {
  voice.playing = false;
  cues_[voice.cue].finished.store(true, std::memory_order_release);
}

// With 256 frames asked, a cue of 100 frames and one loop fills 0 to 199, and the next cue starts
// at 200. With nothing queued, the rest keeps what other voices added.
void MixEngine::MixVoice(Voice& voice, std::int32_t* mix, int frames) {
  const auto total = static_cast<std::size_t>(frames);
  std::size_t at = 0;
  while (at < total) {
    if (!voice.playing && !StartNext(voice)) return;
    const Cue& cue = cues_[voice.cue];
    const std::size_t take = std::min(cue.frames - voice.pos, total - at);
    const std::int16_t* src = cue.samples + 2 * voice.pos;
    std::int32_t* dst = mix + 2 * at;
    for (std::size_t i = 0; i < 2 * take; ++i) dst[i] += src[i];
    voice.pos += take;
    at += take;
    // The next repetition or the next cue begins on the very next frame.
    if (voice.pos == cue.frames) {
      if (voice.loopsLeft > 0) {
        --voice.loopsLeft;
        voice.pos = 0;
      } else {
        Finish(voice);
      }
    }
  }
}

}  // namespace ui
