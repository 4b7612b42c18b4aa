// wav_reader.h -- WAV files of 8- or 16-bit PCM or 32-bit float, any channel count, read whole or a block at a time
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

constexpr int kWavBlockBytes = 16 * 1024;  // bytes read from the file at a time

struct WavFile {
  std::FILE* file = nullptr;  // owned: CloseWav closes it
  int channels = 0;
  int rate = 0;         // frames per second
  int sampleBytes = 0;  // 1, 2 or 4
  bool isFloat = false;
  long dataStart = 0;        // where the first sample is in the file
  std::uint32_t frames = 0;  // what the data chunk holds, or what is left of it in a cut-off file
  std::vector<unsigned char> block;  // whole frames of the file, kWavBlockBytes at most
  std::uint32_t blockFirst = 0;      // the frame block starts with
  std::uint32_t blockFrames = 0;     // frames in block
  std::uint32_t blockAt = 0;         // the next frame of block to hand out
};

// Reads the header of the file, which the WavFile takes over either way (closed on failure).
// Returns nullptr when its samples can be read, or why not ("not a WAV file", ...).
const char* OpenWav(std::FILE* file, WavFile* wav);
// Up to maxFrames of the next frames as floats in -1..1, interleaved in the file's channels;
// 0 at the end of the data, or when the file cannot be read any more.
int ReadWavFrames(WavFile* wav, float* interleaved, int maxFrames);
// The same of a 16-bit file, as its samples are; 0 for a file of any other depth.
int ReadWavSamples16(WavFile* wav, std::int16_t* interleaved, int maxFrames);
bool RewindWav(WavFile* wav);  // back to the first frame; false when the file will not seek
void CloseWav(WavFile* wav);

// The whole of a WAV file as interleaved floats; nullptr, or why it cannot be read.
const char* ReadWholeWav(const char* path, std::vector<float>* interleaved, int* channels, int* rate);
