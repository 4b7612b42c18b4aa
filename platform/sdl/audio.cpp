// audio.cpp -- the SDL audio device the shared mixer pulls from: opened, paused and closed for it
#include <cstdint>

#include "platform/audio/mixer.h"
#include "platform/sdl/backend.h"
#include "platform/system.h"

namespace {

constexpr int kBufferFrames = 1024;  // frames per pull of the device, about 23 ms at 44100 Hz

SDL_AudioDeviceID device = 0;

// On SDL's audio thread. What the device wants otherwise SDL converts to, so the mixer always
// gives 16-bit stereo at the rate it asked for.
void SDLCALL Pull(void*, Uint8* stream, int bytes) {
  MixAudio(reinterpret_cast<std::int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

}  // namespace

bool AudioOpen(int rate) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    WriteLog("no audio device (%s): sounds are off", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = Pull;
  SDL_AudioSpec got{};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device == 0) {
    WriteLog("no audio device (%s): sounds are off", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  WriteLog("audio: %s, %d Hz, %d channels", SDL_GetCurrentAudioDriver(), got.freq, got.channels);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void AudioPause(bool paused) {
  if (device != 0) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void AudioClose() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
