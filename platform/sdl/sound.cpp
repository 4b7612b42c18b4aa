// sound.cpp -- WAV sounds on SDL_mixer: the looping music and the one shared effect channel
#include <SDL_mixer.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/sound.h"
#include "platform/system.h"

namespace {

constexpr int kFrequency = 44100;  // Hz
constexpr int kChunkFrames = 1024;  // samples per mixing pass, about 23 ms
constexpr int kMusicChannel = 0;   // reserved: the looping music
constexpr int kEffectChannel = 1;  // reserved: one effect at a time
constexpr int kChannels = 4;
constexpr size_t kMaxCachedEffects = 32;

bool audioOpen = false;
std::vector<Mix_Chunk*> sounds;  // handle = index; loaded by LoadSound, freed at shutdown

// PlaySoundFile decodes a file on its first call only and keeps the chunk for later calls;
// a file that could not be loaded is remembered too, so it is logged once and not retried.
struct EffectFile {
  std::string path;
  Mix_Chunk* chunk = nullptr;
};
std::vector<EffectFile> effects;
size_t nextEffectToEvict = 0;

// Mix_LoadWAV with the file opened apart, so that a missing file is logged as such.
Mix_Chunk* LoadWav(const char* path) {
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  Mix_Chunk* chunk = file != nullptr ? Mix_LoadWAV_RW(file, 1) : nullptr;
  if (chunk == nullptr) {
    WriteLog("cannot load sound %s: %s", path, file != nullptr ? Mix_GetError() : SDL_GetError());
  }
  return chunk;
}

const EffectFile* FindEffect(const char* path) {
  for (const EffectFile& effect : effects) {
    if (std::strcmp(effect.path.c_str(), path) == 0) return &effect;
  }
  return nullptr;
}

const EffectFile* LoadEffect(const char* path) {
  Mix_Chunk* chunk = LoadWav(path);
  if (effects.size() < kMaxCachedEffects) {
    effects.push_back({path, chunk});
    return &effects.back();
  }
  // The effect channel is halted, so no cached chunk is playing and any may go.
  EffectFile& evicted = effects[nextEffectToEvict];
  nextEffectToEvict = (nextEffectToEvict + 1) % kMaxCachedEffects;
  if (evicted.chunk != nullptr) Mix_FreeChunk(evicted.chunk);
  evicted.path = path;
  evicted.chunk = chunk;
  return &evicted;
}

}  // namespace

void OpenSound() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    WriteLog("no audio device (%s): sounds are off", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    WriteLog("no audio device (%s): sounds are off", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  audioOpen = true;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(2);  // the music and the effect channel are never picked for anything else
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  WriteLog("audio: %s, %d Hz, %d channels", SDL_GetCurrentAudioDriver(), frequency, channels);
}

void CloseSound() {
  if (!audioOpen) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : sounds) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  for (EffectFile& effect : effects) {
    if (effect.chunk != nullptr) Mix_FreeChunk(effect.chunk);
  }
  std::vector<Mix_Chunk*>().swap(sounds);
  std::vector<EffectFile>().swap(effects);
  nextEffectToEvict = 0;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

void PauseSounds() {
  if (audioOpen) Mix_Pause(-1);
}

void ResumeSounds() {
  if (audioOpen) Mix_Resume(-1);
}

int LoadSound(const char* path) {
  if (!audioOpen || path == nullptr) return kNoSound;  // no device: said once at start-up
  Mix_Chunk* chunk = LoadWav(path);
  if (chunk == nullptr) return kNoSound;
  sounds.push_back(chunk);
  return static_cast<int>(sounds.size()) - 1;
}

int PlaySoundLooping(int sound) {
  if (!audioOpen || sound < 0 || sound >= static_cast<int>(sounds.size())) return -1;
  // The mixer repeats the chunk sample after sample: the loop has no gap.
  return Mix_PlayChannel(kMusicChannel, sounds[sound], -1) == kMusicChannel ? 0 : -1;
}

int PlaySoundFile(const char* path) {
  if (!audioOpen || path == nullptr) return -1;
  Mix_HaltChannel(kEffectChannel);  // effects never overlap, whether or not this one loads
  const EffectFile* effect = FindEffect(path);
  if (effect == nullptr) effect = LoadEffect(path);
  if (effect->chunk == nullptr) return -1;
  return Mix_PlayChannel(kEffectChannel, effect->chunk, 0) == kEffectChannel ? 0 : -1;
}
