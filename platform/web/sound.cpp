// sound.cpp -- WebAudio sounds: WAVs read by the shared reader, the music looping without a gap, one shared effect channel
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/effect_cache.h"
#include "platform/audio/sound_path.h"
#include "platform/audio/wav_reader.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/web/backend.h"

namespace {

bool audioOpen = false;
EffectCache effects;

bool ReadWholeFile(const char* path, std::vector<unsigned char>* bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bytes->clear();
  unsigned char chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return !failed;
}

int LoadBuffer(const char* path) {
  // The browser decodes an Ogg Vorbis file itself.
  std::string twin = OggTwin(path);
  std::vector<unsigned char> bytes;
  if (!twin.empty() && ReadWholeFile(twin.c_str(), &bytes)) {
    return WebAudioBufferFromFile(bytes.data(), static_cast<int>(bytes.size()), twin.c_str());
  }
  std::vector<float> interleaved;
  int channels = 0, rate = 0;
  if (const char* problem = ReadWholeWav(path, &interleaved, &channels, &rate)) {
    WriteLog("cannot load sound %s: %s", path, problem);
    return -1;
  }
  // WebAudio takes the channels one after the other.
  const int frames = static_cast<int>(interleaved.size() / channels);
  std::vector<float> planar(interleaved.size());
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) planar[static_cast<size_t>(c) * frames + f] = interleaved[static_cast<size_t>(f) * channels + c];
  }
  int buffer = WebAudioBufferFromSamples(planar.data(), frames, channels, rate);
  if (buffer < 0) WriteLog("cannot load sound %s: the browser refused its %d Hz", path, rate);
  return buffer;
}

// The cache's slot means nothing here: the browser keeps the buffer, by its own handle.
int LoadEffect(const char* path, int) { return LoadBuffer(path); }
// The browser's buffers are kept for the run: the game plays four effects, far fewer than the cache holds.
void ReleaseEffect(int) {}

}  // namespace

void OpenSound() {
  int rate = WebAudioOpen();
  audioOpen = rate > 0;
  if (audioOpen) {
    WriteLog("audio: WebAudio, %d Hz (it sounds from the player's first click or key)", rate);
  } else {
    WriteLog("no audio in this browser: sounds are off");
  }
}

void CloseSound() {
  if (audioOpen) WebAudioPlayEffect(-1);
  ClearEffectCache(&effects, ReleaseEffect);
}

void PauseSounds() { WebAudioSetPaused(1); }
void UpdateSounds() {}  // the browser decodes and plays the music itself
void ResumeSounds() { WebAudioSetPaused(0); }

int LoadSound(const char* path) {
  if (!audioOpen || path == nullptr) return kNoSound;  // no audio: said once at start-up
  int buffer = LoadBuffer(path);
  return buffer >= 0 ? buffer : kNoSound;
}

int PlaySoundLooping(int sound) {
  if (!audioOpen || sound < 0) return -1;
  return WebAudioPlayLooping(sound);
}

int PlaySoundFile(const char* path) {
  if (!audioOpen || path == nullptr) return -1;
  // Effects never overlap: the one before stops whether or not this one loads.
  return WebAudioPlayEffect(CachedEffect(&effects, path, LoadEffect, ReleaseEffect));
}
