// The mixing of the wave mixer, apart from any device: eight channels, each a queue of cues played
// one after the other, summed, scaled by the volume and only then saturated into interleaved
// stereo signed 16-bit frames (so a lower volume never clips what the full one would not).
//
// Two threads use an engine. The GUI thread (one producer) submits cues and reclaims finished ones;
// the mixing thread (one consumer, the audio callback) renders. They meet only in a lock-free
// single-producer single-consumer ring of cue numbers and in one atomic "finished" flag per cue.
// Render never allocates, frees, locks or waits; a wave is released only by Reclaim, on the GUI
// thread, after the mixing thread has said it is done with it. Apart from Render, the mixing thread
// may wait in WaitForCue while nothing plays; Submit and StopWaiting wake it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

// A decoded wave in the mixer's format: interleaved stereo signed 16-bit at the mixer's rate. A wave
// may be made from a conversion that runs when the wave is first measured or played (on the GUI
// thread, where both happen), so that a wave opened and never played costs only its file's samples.
class Wave {
 public:
  Wave(std::vector<std::int16_t> stereo, int rate) : samples_(std::move(stereo)), rate_(rate) {}
  Wave(std::function<std::vector<std::int16_t>()> convert, int rate)
      : convert_(std::move(convert)), rate_(rate) {}

  int Rate() const { return rate_; }
  std::size_t Frames() const { return Converted().size() / 2; }
  const std::int16_t* Samples() const { return Converted().data(); }

 private:
  const std::vector<std::int16_t>& Converted() const {
    if (convert_) {
      samples_ = convert_();
      convert_ = nullptr;
    }
    return samples_;
  }

  mutable std::vector<std::int16_t> samples_;
  mutable std::function<std::vector<std::int16_t>()> convert_;
  int rate_;
};

class MixEngine {
 public:
  static constexpr int kChannels = 8;
  // Cues submitted and not yet reclaimed, over all channels.
  static constexpr int kMaxCues = 256;

  explicit MixEngine(int rate);
  MixEngine(const MixEngine&) = delete;
  MixEngine& operator=(const MixEngine&) = delete;

  int Rate() const { return rate_; }

  // --- GUI thread ---

  // Appends a cue to the channel's queue: it starts on the frame where the cues queued before it on
  // that channel end, and plays loops + 1 times (loops <= 0: once). The engine holds the wave until
  // the cue has finished and Reclaim has run. False (and nothing queued) when the channel is out of
  // range, the wave is empty or of another rate, or kMaxCues cues are still held.
  bool Submit(int channel, std::shared_ptr<const Wave> wave, int loops);

  // Lets go of the waves of finished cues. Returns the cues still held (not yet finished).
  std::size_t Reclaim();

  // Cues submitted and not yet reclaimed.
  std::size_t HeldCues() const { return held_; }

  // Ends every WaitForCue, now and later (the device is about to close).
  void StopWaiting();

  // Lets go of every cue, played or not. Only when no mixing thread runs or ever will (the device
  // never opened).
  void Abandon();

  // The volume of the mix from the next rendered frame on: 0 (silence) to kFullVolume (the sum as
  // it is), in percent of the amplitude; a value outside is held to that range.
  static constexpr int kFullVolume = 100;
  void SetVolume(int percent);
  int Volume() const { return volume_.load(std::memory_order_relaxed); }

  // --- mixing thread ---

  // Writes `frames` stereo frames (2 * frames samples) to out: the sum of every channel's current
  // cue, scaled by the volume (toward zero), saturated at the int16 limits; silence where no cue
  // plays.
  void Render(std::int16_t* out, int frames);

  // Returns once a cue plays or waits to start on some channel, sleeping until then (a quiet
  // mixer's thread costs nothing); at once after StopWaiting.
  void WaitForCue();

 private:
  static constexpr int kChunkFrames = 512;

  // Written by the GUI thread before the cue's number is published; read-only to the mixing thread
  // until it sets `finished`, after which it touches the cue no more.
  struct Cue {
    const std::int16_t* samples = nullptr;
    std::size_t frames = 0;
    int channel = 0;
    int loops = 0;
    std::atomic<bool> finished{false};
  };

  // What the mixing thread knows of one channel; touched by no other thread.
  struct Voice {
    bool playing = false;
    std::uint16_t cue = 0;
    std::size_t pos = 0;
    int loopsLeft = 0;
    std::array<std::uint16_t, kMaxCues> queue{};  // can never overflow: at most kMaxCues cues are held
    std::uint32_t queueHead = 0;
    std::uint32_t queueTail = 0;
  };

  void TakeSubmitted();
  void MixVoice(Voice& voice, std::int32_t* mix, int frames);
  bool StartNext(Voice& voice);
  void Finish(Voice& voice);

  int rate_;
  std::array<Cue, kMaxCues> cues_;

  // GUI thread only.
  std::array<std::shared_ptr<const Wave>, kMaxCues> holds_;
  std::size_t held_ = 0;
  std::size_t searchFrom_ = 0;

  // The hand-over ring: the GUI thread writes slots and advances head, the mixing thread advances tail.
  std::array<std::uint16_t, kMaxCues> ring_{};
  std::atomic<std::uint32_t> ringHead_{0};
  std::atomic<std::uint32_t> ringTail_{0};

  // Counts the wake-ups of a waiting mixing thread: every Submit and StopWaiting.
  std::atomic<std::uint32_t> wake_{0};
  std::atomic<bool> stopWaiting_{false};

  // Written by the GUI thread, read once per Render.
  std::atomic<int> volume_{kFullVolume};

  // Mixing thread only.
  std::array<Voice, kChannels> voices_;
};

}  // namespace ui
