#include "platform/wavemix.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/errors.h"
#include "platform/mixengine.h"
#include "platform/timer.h"
#include "platform/wavfile.h"

namespace ui {
namespace {

// Asked of the device; SDL may give another rate, and the waves then follow the device.
constexpr int kWantedRate = 44100;
// 11.6 ms at 44,100 Hz: a cue starts within one buffer of being played.
constexpr Uint16 kBufferFrames = 512;
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(std::int16_t));

bool deviceWanted = true;
bool leaveOutLate = false;

}  // namespace

void WaveMix::UseDevice(bool on) { deviceWanted = on; }
void WaveMix::LeaveOutLateCues(bool on) { leaveOutLate = on; }

WaveMix::WaveMix() {
  if (!deviceWanted) {
    engine_ = std::make_unique<MixEngine>(kWantedRate);
    return;
  }
  // SDL would otherwise catch SIGINT and SIGTERM and turn them into events that nobody reads
  // here, so the program could no longer be stopped by them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    audioInitialised_ = true;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &WaveMix::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have;
    SDL_zero(have);
    // Only the rate may differ from what we ask; SDL converts format and channels for us.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ != 0 && have.freq > 0) {
      engine_ = std::make_unique<MixEngine>(have.freq);
      // The callback first runs after this, so it always finds the engine.
      SDL_PauseAudioDevice(device_, 0);
    } else if (device_ != 0) {
      SDL_CloseAudioDevice(device_);
      device_ = 0;
    }
  }
  // Silent without a device: waves are still opened at the rate a device would most likely have.
  if (!engine_) engine_ = std::make_unique<MixEngine>(kWantedRate);
}

WaveMix::WaveMix(Offline offline) : engine_(std::make_unique<MixEngine>(offline.rate)), offline_(true) {}

WaveMix::~WaveMix() {
  // Closing waits for a running callback; after it nothing reads the engine's waves.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void WaveMix::AudioCallback(void* self, std::uint8_t* stream, int len) {
  auto* mixer = static_cast<WaveMix*>(self);
  const int frames = len / kBytesPerFrame;
  mixer->engine_->Render(reinterpret_cast<std::int16_t*>(stream), frames);
  // A stray partial frame (never seen with S16 stereo) is silence.
  const int rest = len - frames * kBytesPerFrame;
  if (rest > 0) std::memset(stream + frames * kBytesPerFrame, 0, static_cast<std::size_t>(rest));
}

void WaveMix::OpenChannels(std::uint8_t mask) {
  openChannels_ = static_cast<std::uint8_t>(openChannels_ | mask);
}

WaveHandle WaveMix::OpenWave(const std::string& utf8Path) {
  engine_->Reclaim();
  const PcmSamples pcm = ReadWav(utf8Path);
  return std::make_shared<Wave>(ToStereoAtRate(pcm, engine_->Rate()), engine_->Rate());
}

void WaveMix::Play(int channel, const WaveHandle& wave, int loops, int flags, void* /*notifyWindow*/) {
  engine_->Reclaim();
  if (channel < 0 || channel >= MixEngine::kChannels || (openChannels_ & (1u << channel)) == 0) {
    throw InOutError("wave mixer: channel " + std::to_string(channel) + " is not open");
  }
  if (!wave) throw InOutError("wave mixer: no wave to play");
  if (flags != 0) throw InOutError("wave mixer: unknown play flags " + std::to_string(flags));
  if (wave->Rate() != engine_->Rate()) throw InOutError("wave mixer: the wave was opened for another rate");
  // Without a device nobody would ever finish the cue: it is dropped here.
  if (!HasDevice() && !offline_) return;
  const std::int64_t now = Clock::RealNanos();
  std::int64_t& end = queueEnds_[channel];
  if (leaveOutLate && end - now > std::int64_t{kLateCueMs} * 1'000'000) return;
  if (!engine_->Submit(channel, wave, loops)) throw InOutError("wave mixer: too many waves queued");
  const auto length =
      static_cast<std::int64_t>(wave->Frames()) * (std::max(loops, 0) + 1) * 1'000'000'000 / engine_->Rate();
  end = std::max(end, now) + length;
}

void WaveMix::FreeWave(WaveHandle& wave) {
  wave.reset();
  engine_->Reclaim();
}

int WaveMix::Rate() const { return engine_->Rate(); }

std::size_t WaveMix::QueuedWaves() { return engine_->Reclaim(); }

void WaveMix::Render(std::int16_t* out, int frames) {
  if (!offline_)
    throw std::logic_error("WaveMix::Render is for offline mixers; the device pulls its own mix");
  engine_->Render(out, frames);
}

}  // namespace ui
