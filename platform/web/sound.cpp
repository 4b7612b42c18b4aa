// sound.cpp -- WebAudio sounds: WAVs read by the shared reader, the music looping without a gap, one shared effect channel, files that come after the title
#include <emscripten/emscripten.h>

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

// The sounds are fetched after the title is up (library.js), so that the title waits only for its
// picture and the face. A sound asked for before its file is in gets a handle at once that plays
// nothing until the file has come and been decoded into it.
struct LateLoad {
  std::string path;
  int buffer = -1;
};
std::vector<LateLoad> lateLoads;

bool FileExists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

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

// Into the handle `into`, or a new one when it is -1.
int LoadBuffer(const char* path, int into) {
  // The browser decodes an Ogg Vorbis file itself.
  std::string twin = OggTwin(path);
  std::vector<unsigned char> bytes;
  if (!twin.empty() && ReadWholeFile(twin.c_str(), &bytes)) {
    return WebAudioBufferFromFile(bytes.data(), static_cast<int>(bytes.size()), twin.c_str(), into);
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
  int buffer = WebAudioBufferFromSamples(planar.data(), frames, channels, rate, into);
  if (buffer < 0) WriteLog("cannot load sound %s: the browser refused its %d Hz", path, rate);
  return buffer;
}

int LoadBuffer(const char* path) {
  std::string twin = OggTwin(path);
  bool coming = (!twin.empty() && !FileExists(twin) && WebLateFileComing(twin.c_str()) != 0) ||
                (!FileExists(path) && WebLateFileComing(path) != 0);
  if (!coming) return LoadBuffer(path, -1);
  int buffer = WebAudioBufferPending();
  if (buffer >= 0) lateLoads.push_back({path, buffer});
  return buffer;
}

// The cache's slot means nothing here: the browser keeps the buffer, by its own handle.
int LoadEffect(const char* path, int) { return LoadBuffer(path); }
// The browser's buffers are kept for the run: the game plays four effects, far fewer than the cache holds.
void ReleaseEffect(int) {}

}  // namespace

// Called by library.js each time one of the late files has come into the module's files, or
// could not be fetched.
extern "C" EMSCRIPTEN_KEEPALIVE void WebOnLateFile() {
  for (size_t i = 0; i < lateLoads.size();) {
    const LateLoad& load = lateLoads[i];
    std::string twin = OggTwin(load.path.c_str());
    bool stillComing = (!twin.empty() && WebLateFileComing(twin.c_str()) != 0) ||
                       WebLateFileComing(load.path.c_str()) != 0;
    if (stillComing) {
      ++i;
      continue;
    }
    if (FileExists(load.path) || (!twin.empty() && FileExists(twin))) {
      LoadBuffer(load.path.c_str(), load.buffer);  // says itself what is wrong with the file
    } else {
      WriteLog("cannot load sound %s: the page could not fetch it", load.path.c_str());
    }
    lateLoads.erase(lateLoads.begin() + static_cast<long>(i));
  }
}

void OpenSound() {
  audioOpen = WebAudioOpen() != 0;
  if (audioOpen) {
    WriteLog("audio: WebAudio once the title is up (it sounds from the player's first click or key)");
  } else {
    WriteLog("no audio in this browser: sounds are off");
  }
}

void CloseSound() {
  if (audioOpen) WebAudioPlayEffect(-1);
  ClearEffectCache(&effects, ReleaseEffect);
  std::vector<LateLoad>().swap(lateLoads);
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
