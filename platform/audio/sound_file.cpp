// sound_file.cpp -- a sound file read as float frames, WAV or Ogg Vorbis as its first bytes say
#include "platform/audio/sound_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/audio/sound_path.h"
#include "platform/backend.h"

namespace {

// What stb_vorbis reads comes through stdio: in blocks of this size rather than stdio's own few kB.
constexpr size_t kOggBufferBytes = 16 * 1024;

}  // namespace

const char* OpenSoundFile(const char* path, SoundFile* sound) {
  *sound = SoundFile{};
  const std::string twin = OggTwin(path);
  std::FILE* file = twin.empty() ? nullptr : OpenGameFile(twin.c_str());
  const char* opened = twin.c_str();
  if (file == nullptr) {
    file = OpenGameFile(path);
    opened = path;
  }
  if (file == nullptr) return std::strerror(errno);
  unsigned char magic[4] = {};
  const bool isOgg = std::fread(magic, 1, sizeof magic, file) == sizeof magic && std::memcmp(magic, "OggS", 4) == 0;
  if (!isOgg) {
    // The WAV reader reports anything else as what it is not.
    const char* problem = OpenWav(file, &sound->wav);
    if (problem != nullptr) return problem;
    sound->channels = sound->wav.channels;
    sound->rate = sound->wav.rate;
    return nullptr;
  }
  // Opened again: stdio takes a buffer's size only before the first read.
  std::fclose(file);
  file = OpenGameFile(opened);
  if (file == nullptr) return std::strerror(errno);
  if (std::setvbuf(file, nullptr, _IOFBF, kOggBufferBytes) != 0) {
    std::fclose(file);
    return "it cannot be read";
  }
  if (const char* problem = OpenOgg(file, &sound->ogg)) {
    std::fclose(file);
    return problem;
  }
  sound->oggFile = file;
  sound->channels = sound->ogg.channels;
  sound->rate = sound->ogg.rate;
  return nullptr;
}

int ReadSoundFrames(SoundFile* sound, float* interleaved, int maxFrames) {
  if (sound->oggFile != nullptr) return ReadOggFrames(&sound->ogg, interleaved, maxFrames);
  return ReadWavFrames(&sound->wav, interleaved, maxFrames);
}

bool RewindSoundFile(SoundFile* sound) {
  if (sound->oggFile != nullptr) return RewindOgg(&sound->ogg);
  return RewindWav(&sound->wav);
}

void CloseSoundFile(SoundFile* sound) {
  CloseOgg(&sound->ogg);
  if (sound->oggFile != nullptr) std::fclose(sound->oggFile);
  CloseWav(&sound->wav);
  *sound = SoundFile{};
}
