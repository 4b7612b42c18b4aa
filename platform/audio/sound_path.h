// sound_path.h -- the Ogg Vorbis file beside a WAV, which a build may ship in its place
#pragma once

#include <string>

// "sound/x.ogg" for "sound/x.wav"; empty for a path that does not end in ".wav". A backend
// tries it first: the browser's and the Windows build ship the music as Ogg Vorbis, a tenth of
// its size, under the game's name for the WAV.
std::string OggTwin(const char* path);
