#include "platform/wavemix.h"

#include <SDL.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/errors.h"
#include "platform/internal/filecache.h"
#include "platform/language.h"
#include "platform/mixengine.h"
#include "platform/timer.h"
#include "platform/wavfile.h"

namespace ui {
namespace {

// Every wave is converted to this rate, known before the device opens; SDL converts to the rate
// the device plays at.
constexpr int kRate = 44100;
// 11.6 ms at 44,100 Hz: a cue starts within one buffer of being played.
constexpr Uint16 kBufferFrames = 512;
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(std::int16_t));
// Files whose decoded waves are kept (the game has six cues).
constexpr std::size_t kCachedWaves = 16;
// When the device's opening starts after the mixer is made: past the first painting of the windows,
// long before a cue can be played (the title screen comes first).
constexpr int kOpenDelayMs = 250;

// SDL, loaded by the first mixer's opening thread rather than with the program: it brings some
// thirty libraries of its own, which would otherwise be loaded and bound before the first line of
// the program runs. Null when the library is missing: every mixer is then silent.
struct Sdl {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;
  decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
  decltype(&SDL_GetError) GetError = nullptr;
};

// The library and its functions, by each system's own loader: SDL2.dll beside the program on
// Windows.
#ifdef _WIN32
constexpr const char* kSdlLibrary = "SDL2.dll";
void* OpenLibrary(const wchar_t* name) { return reinterpret_cast<void*>(LoadLibraryW(name)); }
void* Symbol(void* library, const char* name) {
  const FARPROC function = GetProcAddress(static_cast<HMODULE>(library), name);
  void* symbol = nullptr;
  std::memcpy(&symbol, &function, sizeof symbol);
  return symbol;
}
#else
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
void* Symbol(void* library, const char* name) { return dlsym(library, name); }
#endif

#ifndef _WIN32
// The ALSA library writes its own complaints to the error output ("ALSA lib pcm.c:... Unknown PCM
// default", eight lines of them where there is no sound card) while SDL tries it: the program says
// once, in one line, that it plays silently. The handler is set in the library SDL will load (the
// same one, as it stays loaded).
void QuietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* /*fmt*/,
               ...) {}
void QuietenAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
  if (!symbol) return;
  SetHandler set = nullptr;
  std::memcpy(&set, &symbol, sizeof set);
  set(&QuietAlsa);
}
#endif

const Sdl* LoadSdl() {
  static const Sdl* const loaded = []() -> const Sdl* {
#ifdef _WIN32
    void* library = OpenLibrary(L"SDL2.dll");
#else
    void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
#endif
    if (!library) return nullptr;
    static Sdl sdl;
    bool found = true;
    const auto find = [&](auto& function, const char* name) {
      void* symbol = Symbol(library, name);
      found = found && symbol != nullptr;
      std::memcpy(&function, &symbol, sizeof function);
    };
    find(sdl.SetHint, "SDL_SetHint");
    find(sdl.InitSubSystem, "SDL_InitSubSystem");
    find(sdl.QuitSubSystem, "SDL_QuitSubSystem");
    find(sdl.OpenAudioDevice, "SDL_OpenAudioDevice");
    find(sdl.PauseAudioDevice, "SDL_PauseAudioDevice");
    find(sdl.CloseAudioDevice, "SDL_CloseAudioDevice");
    find(sdl.GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver");
    find(sdl.TLSCleanup, "SDL_TLSCleanup");
    find(sdl.GetError, "SDL_GetError");
    return found ? &sdl : nullptr;
  }();
  return loaded;
}

// Whether a driver's callback may sleep while nothing plays. Not where the callback runs on the
// sound server's own client thread (pipewire, jack), not for the disk driver (a recording of the
// mix in real time), and not for ALSA, which reports the recovery from the gap on the terminal.
bool CallbackMaySleep(const char* driver) {
  if (!driver) return false;
  for (const char* no : {"pipewire", "jack", "disk", "alsa"})
    if (std::strcmp(driver, no) == 0) return false;
  return true;
}

enum class Opening { Running, Open, Failed };

bool deviceWanted = true;
bool leaveOutLate = false;
int volumeOfNewMixers = MixEngine::kFullVolume;

// Where there is no sound device, the program says so once, however many mixers it makes.
void SayPlaysSilently(const std::string& why) {
  static std::once_flag said;
  std::call_once(said, [&why] {
    const std::string line = ui::Fill(TU("rako: %1。音なしで遊びます\n"), {why});
    std::fputs(line.c_str(), stderr);
  });
}

}  // namespace

void WaveMix::UseDevice(bool on) { deviceWanted = on; }
void WaveMix::LeaveOutLateCues(bool on) { leaveOutLate = on; }
void WaveMix::UseVolume(int percent) { volumeOfNewMixers = percent; }
void WaveMix::setVolume(int percent) { engine_->SetVolume(percent); }
int WaveMix::volume() const { return engine_->Volume(); }

struct WaveMix::Device {
  // The moment of the opening: its timer's context, gone with the mixer.
  std::unique_ptr<QObject> timerContext = std::make_unique<QObject>();
  bool started = false;
  std::thread opener;
  std::atomic<Opening> state{Opening::Running};
  // Written by the opening thread before it publishes the state.
  const Sdl* sdl = nullptr;
  SDL_AudioDeviceID id = 0;
  bool audioInitialised = false;
  bool sleeps = false;

  void Open(WaveMix* mixer) {
    sdl = LoadSdl();
    std::string why = Fill(TU("サウンドライブラリ SDL 2（%1）がインストールされていません"), {kSdlLibrary});
    if (sdl) {
#ifndef _WIN32
      QuietenAlsa();
#endif
      // SDL would otherwise catch SIGINT and SIGTERM and turn them into events that nobody reads
      // here, so the program could no longer be stopped by them.
      sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
      audioInitialised = sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (audioInitialised) {
      SDL_AudioSpec want{};
      want.freq = kRate;
      want.format = AUDIO_S16SYS;
      want.channels = 2;
      want.samples = kBufferFrames;
      want.callback = &WaveMix::AudioCallback;
      want.userdata = mixer;
      SDL_AudioSpec have{};
      id = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (sdl && id == 0) why = ui::Fill(TU("サウンドデバイスを開けませんでした（%1）"), {sdl->GetError()});
    if (id != 0) {
      sleeps = CallbackMaySleep(sdl->GetCurrentAudioDriver());
      // The callback first runs after this, and sees what was written above.
      sdl->PauseAudioDevice(id, 0);
    }
    // What SDL kept for this thread (its error text) goes with it.
    if (sdl) sdl->TLSCleanup();
    if (id == 0) SayPlaysSilently(why);
    state.store(id != 0 ? Opening::Open : Opening::Failed, std::memory_order_release);
  }

  void Start(WaveMix* mixer) {
    if (started) return;
    started = true;
    opener = std::thread([this, mixer] { Open(mixer); });
  }

  // Starts the opening if it has not started, and waits for it to end.
  void Join(WaveMix* mixer) {
    Start(mixer);
    if (opener.joinable()) opener.join();
  }
};

WaveMix::WaveMix()
    : engine_(std::make_unique<MixEngine>(kRate)),
      device_(std::make_unique<Device>()),
      cache_(std::make_unique<FileCache<WaveHandle>>(kCachedWaves)) {
  engine_->SetVolume(volumeOfNewMixers);
  // Headless and muted runs open no device, and load no SDL.
  if (!deviceWanted) {
    muted_ = true;
    device_->started = true;
    device_->state.store(Opening::Failed, std::memory_order_relaxed);
    return;
  }
  // Loading SDL and opening the device would compete with the making and the first painting of the
  // windows: the opening starts a moment later, once the first windows are on screen. A play or a
  // question about the device starts it at once if that moment has not come.
  if (QCoreApplication::instance())
    QTimer::singleShot(kOpenDelayMs, device_->timerContext.get(), [this] { device_->Start(this); });
  else
    device_->Start(this);
}

WaveMix::WaveMix(Offline offline)
    : engine_(std::make_unique<MixEngine>(offline.rate)),
      offline_(true),
      cache_(std::make_unique<FileCache<WaveHandle>>(kCachedWaves)) {}

WaveMix::~WaveMix() {
  if (!device_ || !device_->started) return;
  device_->Join(this);
  // A callback asleep would keep SDL from closing the device.
  engine_->StopWaiting();
  // Closing waits for a running callback; after it nothing reads the engine's waves.
  if (device_->id != 0) device_->sdl->CloseAudioDevice(device_->id);
  if (device_->audioInitialised) device_->sdl->QuitSubSystem(SDL_INIT_AUDIO);
}

void WaveMix::AudioCallback(void* self, std::uint8_t* stream, int len) {
  auto* mixer = static_cast<WaveMix*>(self);
  if (mixer->device_->sleeps) mixer->engine_->WaitForCue();
  const int frames = len / kBytesPerFrame;
  mixer->engine_->Render(reinterpret_cast<std::int16_t*>(stream), frames);
  // A stray partial frame (never seen with S16 stereo) is silence.
  const int rest = len - frames * kBytesPerFrame;
  if (rest > 0) std::memset(stream + frames * kBytesPerFrame, 0, static_cast<std::size_t>(rest));
}

bool WaveMix::HasDevice() const {
  if (!device_) return false;
  device_->Join(const_cast<WaveMix*>(this));
  return device_->id != 0;
}

bool WaveMix::SleepsWhenQuiet() const { return HasDevice() && device_->sleeps; }

bool WaveMix::Silent() {
  if (offline_) return false;
  device_->Start(this);
  if (device_->state.load(std::memory_order_acquire) != Opening::Failed) return false;
  device_->Join(this);
  // No mixing thread ever ran, and none will: nothing finishes what was queued meanwhile.
  engine_->Abandon();
  return true;
}

void WaveMix::OpenChannels(std::uint8_t mask) {
  openChannels_ = static_cast<std::uint8_t>(openChannels_ | mask);
}

WaveHandle WaveMix::OpenWave(const std::string& utf8Path) {
  engine_->Reclaim();
  // Where nothing can ever sound (a headless or muted run), no file is read: every wave is one
  // empty wave, which plays as silence like any other.
  if (muted_) {
    static const WaveHandle silence = std::make_shared<Wave>(std::vector<std::int16_t>{}, kRate);
    return silence;
  }
  return cache_->Get(utf8Path, [&] {
    // Read and checked now; converted to the mixer's format when first played.
    auto pcm = std::make_shared<const PcmSamples>(ReadWav(utf8Path));
    const int rate = engine_->Rate();
    return WaveHandle(std::make_shared<Wave>([pcm, rate] { return ToStereoAtRate(*pcm, rate); }, rate));
  });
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
  if (Silent()) return;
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

std::size_t WaveMix::QueuedWaves() {
  if (Silent()) return 0;
  return engine_->Reclaim();
}

void WaveMix::Render(std::int16_t* out, int frames) {
  if (!offline_)
    throw std::logic_error("WaveMix::Render is for offline mixers; the device pulls its own mix");
  engine_->Render(out, frames);
}

}  // namespace ui
