// sound.cpp -- WAV sounds on SDL_mixer: the looping music, streamed, and the one shared effect channel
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
constexpr int kEffectChannel = 0;  // the only channel: one effect at a time
constexpr size_t kMaxCachedEffects = 32;

bool audioOpen = false;
// Handle = index; opened by LoadSound, freed at shutdown. The music is read from its file as
// it plays, a block at a time, rather than decoded whole (25 s of CD audio is 4.5 MB);
// the mixer's music stream runs from the last sample of the file straight on to the first.
std::vector<Mix_Music*> sounds;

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
  Mix_AllocateChannels(1);  // the music has a stream of its own beside the channels
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  WriteLog("audio: %s, %d Hz, %d channels", SDL_GetCurrentAudioDriver(), frequency, channels);
}

void CloseSound() {
  if (!audioOpen) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (Mix_Music* music : sounds) Mix_FreeMusic(music);
  for (EffectFile& effect : effects) {
    if (effect.chunk != nullptr) Mix_FreeChunk(effect.chunk);
  }
  std::vector<Mix_Music*>().swap(sounds);
  std::vector<EffectFile>().swap(effects);
  nextEffectToEvict = 0;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioOpen = false;
}

void PauseSounds() {
  if (!audioOpen) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void ResumeSounds() {
  if (!audioOpen) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

int LoadSound(const char* path) {
  if (!audioOpen || path == nullptr) return kNoSound;  // no device: said once at start-up
  // Opened apart, so that a missing file is logged as such. The header is read now: a file
  // that is no sound at all is refused here, not when it plays. The mixer reads it a few
  // kilobytes a pass as it plays: through a file that reads 64 kB at a time.
  SDL_RWops* file = OpenBlockFile(path);
  Mix_Music* music = file != nullptr ? Mix_LoadMUS_RW(file, 1) : nullptr;
  if (music == nullptr) {
    WriteLog("cannot load sound %s: %s", path, file != nullptr ? Mix_GetError() : SDL_GetError());
    return kNoSound;
  }
  sounds.push_back(music);
  return static_cast<int>(sounds.size()) - 1;
}

int PlaySoundLooping(int sound) {
  if (!audioOpen || sound < 0 || sound >= static_cast<int>(sounds.size())) return -1;
  // The stream starts over within the same mixing pass it ends in: the loop has no gap.
  return Mix_PlayMusic(sounds[sound], -1) == 0 ? 0 : -1;
}

int PlaySoundFile(const char* path) {
  if (!audioOpen || path == nullptr) return -1;
  Mix_HaltChannel(kEffectChannel);  // effects never overlap, whether or not this one loads
  const EffectFile* effect = FindEffect(path);
  if (effect == nullptr) effect = LoadEffect(path);
  if (effect->chunk == nullptr) return -1;
  return Mix_PlayChannel(kEffectChannel, effect->chunk, 0) == kEffectChannel ? 0 : -1;
}
