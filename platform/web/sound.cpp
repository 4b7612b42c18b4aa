// sound.cpp -- WebAudio sounds: WAVs decoded here, the music looping without a gap, one shared effect channel, files that come after the title
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "platform/sound.h"
#include "platform/system.h"
#include "platform/web/backend.h"

namespace {

constexpr size_t kMaxCachedEffects = 32;

bool audioOpen = false;

// PlaySoundFile decodes a file on its first call only; a file that could not be loaded is
// remembered too, so it is logged once and not tried again.
struct EffectFile {
  std::string path;
  int buffer = -1;
};
std::vector<EffectFile> effects;

// The sounds are fetched after the title is up (library.js), so that the title waits only for the
// pictures and the face. A sound asked for before its file is in gets a handle at once that plays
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

std::uint32_t Little32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
unsigned Little16(const unsigned char* p) { return p[0] | p[1] << 8; }

// A RIFF WAVE of 8- or 16-bit PCM or 32-bit float, as planar floats; the reason when it is not.
const char* DecodeWav(const std::vector<unsigned char>& file, std::vector<float>* samples,
                      int* frames, int* channels, int* rate) {
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
      std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
    return "not a WAV file";
  }
  unsigned format = 0, bits = 0;
  *channels = 0;
  *rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  while (at + 8 <= file.size()) {
    std::uint32_t size = Little32(file.data() + at + 4);
    const unsigned char* body = file.data() + at + 8;
    size_t available = file.size() - at - 8;
    if (std::memcmp(file.data() + at, "fmt ", 4) == 0 && size >= 16 && available >= 16) {
      format = Little16(body);
      *channels = static_cast<int>(Little16(body + 2));
      *rate = static_cast<int>(Little32(body + 4));
      bits = Little16(body + 14);
      if (format == 0xFFFE && size >= 26 && available >= 26) format = Little16(body + 24);
    } else if (std::memcmp(file.data() + at, "data", 4) == 0) {
      data = body;
      dataSize = size < available ? size : available;  // a cut-off file plays what it has
      break;
    }
    if (size > available) break;
    at += 8 + size + (size & 1);
  }
  if (*channels <= 0 || *channels > 8 || *rate < 3000 || *rate > 384000) return "no usable format chunk";
  if (data == nullptr) return "no data chunk";
  bool pcm8 = format == 1 && bits == 8, pcm16 = format == 1 && bits == 16;
  bool float32 = format == 3 && bits == 32;
  if (!pcm8 && !pcm16 && !float32) return "an encoding other than 8- or 16-bit PCM or float";
  size_t frameBytes = static_cast<size_t>(*channels) * (bits / 8);
  *frames = static_cast<int>(dataSize / frameBytes);
  if (*frames == 0) return "no samples";
  samples->resize(static_cast<size_t>(*frames) * *channels);
  for (int f = 0; f < *frames; ++f) {
    for (int c = 0; c < *channels; ++c) {
      const unsigned char* p = data + f * frameBytes + c * (bits / 8);
      float value = 0.0f;
      if (pcm8) {
        value = (static_cast<int>(p[0]) - 128) / 128.0f;
      } else if (pcm16) {
        value = static_cast<std::int16_t>(Little16(p)) / 32768.0f;
      } else {
        std::uint32_t word = Little32(p);
        std::memcpy(&value, &word, 4);
      }
      (*samples)[static_cast<size_t>(c) * *frames + f] = value;
    }
  }
  return nullptr;
}

// A file next to the WAV in an encoding the browser decodes itself (the web build ships the
// music as Ogg Vorbis, a tenth of its size), tried first.
std::string CompressedTwin(const char* path) {
  std::string twin = path;
  size_t dot = twin.rfind(".wav");
  if (dot == std::string::npos || dot + 4 != twin.size()) return {};
  twin.replace(dot, 4, ".ogg");
  return twin;
}

// Into the handle `into`, or a new one when it is -1.
int LoadBuffer(const char* path, int into) {
  std::vector<unsigned char> bytes;
  std::string twin = CompressedTwin(path);
  if (!twin.empty() && ReadWholeFile(twin.c_str(), &bytes)) {
    return WebAudioBufferFromFile(bytes.data(), static_cast<int>(bytes.size()), twin.c_str(), into);
  }
  if (!ReadWholeFile(path, &bytes)) {
    WriteLog("cannot load sound %s: no such file", path);
    return -1;
  }
  std::vector<float> samples;
  int frames = 0, channels = 0, rate = 0;
  if (const char* problem = DecodeWav(bytes, &samples, &frames, &channels, &rate)) {
    WriteLog("cannot load sound %s: %s", path, problem);
    return -1;
  }
  int buffer = WebAudioBufferFromSamples(samples.data(), frames, channels, rate, into);
  if (buffer < 0) WriteLog("cannot load sound %s: the browser refused its %d Hz", path, rate);
  return buffer;
}

int LoadBuffer(const char* path) {
  std::string twin = CompressedTwin(path);
  bool coming = (!twin.empty() && !FileExists(twin) && WebLateFileComing(twin.c_str()) != 0) ||
                (!FileExists(path) && WebLateFileComing(path) != 0);
  if (!coming) return LoadBuffer(path, -1);
  int buffer = WebAudioBufferPending();
  if (buffer >= 0) lateLoads.push_back({path, buffer});
  return buffer;
}

}  // namespace

// Called by library.js each time one of the late files has come into the module's files, or
// could not be fetched.
extern "C" EMSCRIPTEN_KEEPALIVE void WebOnLateFile() {
  for (size_t i = 0; i < lateLoads.size();) {
    const LateLoad& load = lateLoads[i];
    std::string twin = CompressedTwin(load.path.c_str());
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
  std::vector<EffectFile>().swap(effects);
  std::vector<LateLoad>().swap(lateLoads);
}

void PauseSounds() { WebAudioSetPaused(1); }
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
  const EffectFile* effect = nullptr;
  for (const EffectFile& cached : effects) {
    if (cached.path == path) effect = &cached;
  }
  if (effect == nullptr) {
    if (effects.size() >= kMaxCachedEffects) effects.erase(effects.begin());
    effects.push_back({path, LoadBuffer(path)});
    effect = &effects.back();
  }
  // Effects never overlap: the one before stops whether or not this one loads.
  return WebAudioPlayEffect(effect->buffer);
}
