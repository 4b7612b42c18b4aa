// stereo_stream.h -- a sound file as 16-bit stereo at the mixer's rate, looped without a gap when asked
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/sound_file.h"

constexpr int kMixRate = 44100;  // frames per second: every sound is mixed at this rate

// Mono is heard on both sides; of more channels, those of an even index are averaged into the
// left and those of an odd one into the right. Another rate is stepped through linearly.
struct StereoStream {
  SoundFile* file = nullptr;  // the caller's, open while the stream is read
  bool loop = false;          // the file's first frame follows its last
  bool asItIs = false;        // a 16-bit stereo WAV at the mixer's rate: its samples copied
  std::vector<float> decoded;  // frames as the file gave them, in its own channels
  int decodedFrames = 0;
  int decodedAt = 0;
  float from[2] = {};  // the file's frames, as stereo, that the next output frame lies between
  float to[2] = {};
  bool toIsPast = false;     // the file has ended after from: to only repeats it
  std::uint32_t phase = 0;   // how far the next output frame is past from, in 1/kMixRate of a file frame
  bool ended = true;
};

// Starts the stream at the file's first frame; false when the file gives none.
bool StartStereoStream(StereoStream* stream, SoundFile* file, bool loop);
// Writes up to `frames` of the next frames, interleaved; fewer only at the end of a stream that
// does not loop, or of a looping one whose file gives nothing more, even from its start.
int PullStereo(StereoStream* stream, std::int16_t* stereo, int frames);

// The whole of a sound file, once through, as stereo at the mixer's rate; nullptr, or why not.
const char* DecodeWholeSound(const char* path, std::vector<std::int16_t>* stereo);
