// ogg_reader.h -- Ogg Vorbis files through stb_vorbis, read a packet at a time
#pragma once

#include <cstdio>

struct stb_vorbis;

struct OggFile {
  stb_vorbis* vorbis = nullptr;
  int channels = 0;
  int rate = 0;  // frames per second
};

// Reads the file's headers; the file stays the caller's, and must stay open until CloseOgg.
// Returns nullptr when its samples can be read, or why not.
const char* OpenOgg(std::FILE* file, OggFile* ogg);
// Up to maxFrames of the next frames as floats in -1..1, interleaved in the file's channels;
// 0 at the end of the stream, or where a damaged file cannot be decoded further.
int ReadOggFrames(OggFile* ogg, float* interleaved, int maxFrames);
bool RewindOgg(OggFile* ogg);  // back to the first frame
void CloseOgg(OggFile* ogg);
