// sound_file.h -- a sound file read as float frames, WAV or Ogg Vorbis as its first bytes say
#pragma once

#include <cstdio>

#include "platform/audio/ogg_reader.h"
#include "platform/audio/wav_reader.h"

struct SoundFile {
  WavFile wav;             // a WAV's reader, which holds the file
  OggFile ogg;             // or an Ogg Vorbis stream's,
  std::FILE* oggFile = nullptr;  // over this file
  int channels = 0;
  int rate = 0;  // frames per second
};

// Opens the Ogg Vorbis file beside a WAV's path when there is one, else the path itself.
// Returns nullptr when its samples can be read, or why not; nothing stays open then.
const char* OpenSoundFile(const char* path, SoundFile* sound);
// Up to maxFrames of the next frames as floats in -1..1, interleaved in the file's channels;
// 0 at its end, or where it cannot be read further.
int ReadSoundFrames(SoundFile* sound, float* interleaved, int maxFrames);
bool RewindSoundFile(SoundFile* sound);  // back to the first frame
void CloseSoundFile(SoundFile* sound);
