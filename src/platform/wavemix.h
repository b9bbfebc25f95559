// The wave mixer: PCM WAV files played on eight numbered channels and mixed onto the audio device
// on SDL's audio thread. Each channel is a queue: a wave played with flags 0 starts on the frame
// where the waves queued before it on that channel end. Different channels sound together.
//
// Every operation is for the GUI thread. Play only hands a decoded wave to the mixing thread and
// returns at once; the mixing thread shares nothing with the game. Without an audio device (no
// sound server) the mixer still opens waves and accepts plays, and stays silent; one line on the
// error output says so, once a program (the audio libraries' own complaints are kept off it). A
// mixer made while no device is wanted (headless and muted runs) reads no wave file at all: what it
// opens is silence, and a play of it is taken.
//
// The device is opened on a thread of its own, with SDL loaded there, so that neither delays the
// program's start; plays made while it opens wait in their queues. While nothing plays, the
// device's thread sleeps in the callback until the next play (a quiet mixer costs no time), with
// drivers whose callback may sleep. A file opened again while its path, size and modification time
// stay the same gives the wave decoded before.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

template <typename T>
class FileCache;

class Wave;
class MixEngine;
using WaveHandle = std::shared_ptr<Wave>;  // empty = none

class WaveMix {
 public:
  // A mixer with no device whose mix is pulled through Render (tests and tools).
  struct Offline {
    int rate = 44100;
  };

  // Starts opening the audio device; none, silently, if it cannot be opened.
  WaveMix();
  explicit WaveMix(Offline offline);
  ~WaveMix();
  WaveMix(const WaveMix&) = delete;
  WaveMix& operator=(const WaveMix&) = delete;

  // Opens the channels whose bits are set (bit k: channel k); channels already open stay open.
  void OpenChannels(std::uint8_t mask);

  // Reads a WAV file and converts it to the mixer's format; the same file unchanged since it was
  // last opened gives the same wave. Throws ui::InOutError naming the file for a missing,
  // unreadable or malformed file. A muted mixer reads nothing and gives its silence.
  WaveHandle OpenWave(const std::string& utf8Path);

  // Plays the wave on the channel loops + 1 times (loops 0: once). Flags 0 appends it to the
  // channel's queue; no other flags are known. notifyWindow is accepted and not used: no
  // notification is sent. Throws ui::InOutError for a closed channel, an empty handle, unknown
  // flags or a full queue (256 waves not yet played). The caller may drop its handle at once.
  void Play(int channel, const WaveHandle& wave, int loops, int flags, void* notifyWindow);

  // Releases the caller's handle (an empty one is left alone). The wave itself is freed once
  // nothing plays or queues it any more.
  void FreeWave(WaveHandle& wave);

  // Whether the audio device opened (waits for its opening to end).
  bool HasDevice() const;

  // Whether mixers made from now on open the audio device (not in headless or muted runs).
  static void UseDevice(bool on);
  // Faster than real time, the game asks for cues faster than they can sound: with this on, a cue
  // that would start more than kLateCueMs after it is played (behind the cues still queued on its
  // channel) is left out, so that what is heard keeps up with what is seen. Off, every cue queues.
  static void LeaveOutLateCues(bool on);
  static constexpr int kLateCueMs = 300;
  // The volume of the device's mixers made from now on (--volume; an offline mixer starts at 100):
  // 0 to 100 percent of the mix's amplitude, 100 the mix as it is. It scales the sum of the channels before
  // it is held to the samples' limits, so a lower volume clips nothing the full one did not.
  static void UseVolume(int percent);
  // This mixer's volume from the next rendered frame on, 0 to 100 (outside: held to the range).
  void setVolume(int percent);
  int volume() const;

  // The rate every wave is converted to: the device's, or the offline rate.
  int Rate() const;

  // Waves handed to the mixing thread and not yet finished (0 without a device).
  std::size_t QueuedWaves();
  // The opened device's thread may sleep in the callback while nothing plays (its driver allows it).
  bool SleepsWhenQuiet() const;

  // Offline mixers only: mixes the next `frames` stereo frames into out (2 * frames samples).
  void Render(std::int16_t* out, int frames);

 private:
  struct Device;
  static void AudioCallback(void* self, std::uint8_t* stream, int len);
  // True when no device will ever play: the opening failed (cues queued meanwhile are let go).
  bool Silent();

  std::unique_ptr<MixEngine> engine_;
  std::unique_ptr<Device> device_;
  bool offline_ = false;
  // Made while no device was wanted: no sound can ever play.
  bool muted_ = false;
  std::uint8_t openChannels_ = 0;
  // The waves of the files opened lately, while each file is unchanged.
  std::unique_ptr<FileCache<WaveHandle>> cache_;
  // When each channel's queue will have played out on the real clock (ns), as far as the GUI thread
  // can tell from what it queued.
  std::int64_t queueEnds_[8] = {};
};

}  // namespace ui
