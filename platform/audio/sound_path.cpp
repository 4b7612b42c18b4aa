// sound_path.cpp -- the Ogg Vorbis file beside a WAV, which a build may ship in its place
#include "platform/audio/sound_path.h"

std::string OggTwin(const char* path) {
  std::string twin = path;
  const size_t dot = twin.rfind(".wav");
  if (dot == std::string::npos || dot + 4 != twin.size()) return {};
  twin.replace(dot, 4, ".ogg");
  return twin;
}
