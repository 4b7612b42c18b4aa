// stereo_stream.cpp -- a sound file as 16-bit stereo at the mixer's rate, looped without a gap when asked
#include "platform/audio/stereo_stream.h"

namespace {

constexpr int kDecodeFrames = 1024;  // frames asked of the file at a time

// To the nearest sample, halves away from zero: a 16-bit file's samples come back as they were.
std::int16_t ToSample(float value) {
  const float scaled = value * 32768.0f;
  if (scaled != scaled) return 0;  // NaN, in a damaged float WAV
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<std::int16_t>(scaled < 0.0f ? scaled - 0.5f : scaled + 0.5f);
}

// The file's next frame as stereo; false at its end, which a looping stream only reaches when
// the file gives nothing from its start either.
bool NextFrame(StereoStream* s, float stereo[2]) {
  if (s->decodedAt == s->decodedFrames) {
    s->decodedAt = 0;
    s->decodedFrames = ReadSoundFrames(s->file, s->decoded.data(), kDecodeFrames);
    if (s->decodedFrames == 0 && s->loop && RewindSoundFile(s->file)) {
      s->decodedFrames = ReadSoundFrames(s->file, s->decoded.data(), kDecodeFrames);
    }
    if (s->decodedFrames == 0) return false;
  }
  const int channels = s->file->channels;
  const float* frame = s->decoded.data() + static_cast<size_t>(s->decodedAt) * channels;
  ++s->decodedAt;
  if (channels <= 2) {
    stereo[0] = frame[0];
    stereo[1] = frame[channels - 1];
    return true;
  }
  float sums[2] = {};
  for (int c = 0; c < channels; ++c) sums[c & 1] += frame[c];
  stereo[0] = sums[0] / static_cast<float>((channels + 1) / 2);
  stereo[1] = sums[1] / static_cast<float>(channels / 2);
  return true;
}

// Takes the file's next frame as `to`, or marks it as past the end.
void StepFileFrame(StereoStream* s) {
  s->from[0] = s->to[0];
  s->from[1] = s->to[1];
  s->toIsPast = !NextFrame(s, s->to);
  if (s->toIsPast) {
    s->to[0] = s->from[0];
    s->to[1] = s->from[1];
  }
}

// The samples of a file that needs no converting, copied a block at a time.
int PullAsItIs(StereoStream* s, std::int16_t* stereo, int frames) {
  int done = 0;
  while (done < frames && !s->ended) {
    int got = ReadWavSamples16(&s->file->wav, stereo + 2 * done, frames - done);
    if (got == 0 && s->loop && RewindWav(&s->file->wav)) {
      got = ReadWavSamples16(&s->file->wav, stereo + 2 * done, frames - done);
    }
    s->ended = got == 0;
    done += got;
  }
  return done;
}

}  // namespace

bool StartStereoStream(StereoStream* stream, SoundFile* file, bool loop) {
  stream->file = file;
  stream->loop = loop;
  stream->asItIs = file->oggFile == nullptr && file->wav.sampleBytes == 2 && file->channels == 2 &&
                   file->rate == kMixRate;
  if (stream->asItIs) {
    stream->ended = !RewindSoundFile(file);
    return !stream->ended;
  }
  stream->decoded.resize(static_cast<size_t>(kDecodeFrames) * file->channels);
  stream->decodedFrames = 0;
  stream->decodedAt = 0;
  stream->phase = 0;
  stream->ended = !RewindSoundFile(file) || !NextFrame(stream, stream->to);
  if (!stream->ended) StepFileFrame(stream);
  return !stream->ended;
}

int PullStereo(StereoStream* stream, std::int16_t* stereo, int frames) {
  if (stream->asItIs) return PullAsItIs(stream, stereo, frames);
  const std::uint32_t step = static_cast<std::uint32_t>(stream->file != nullptr ? stream->file->rate : kMixRate);
  int done = 0;
  while (done < frames && !stream->ended) {
    if (stream->phase == 0) {
      stereo[2 * done] = ToSample(stream->from[0]);
      stereo[2 * done + 1] = ToSample(stream->from[1]);
    } else {
      const float t = static_cast<float>(stream->phase) / kMixRate;
      for (int c = 0; c < 2; ++c) {
        stereo[2 * done + c] = ToSample(stream->from[c] + (stream->to[c] - stream->from[c]) * t);
      }
    }
    ++done;
    stream->phase += step;
    while (stream->phase >= static_cast<std::uint32_t>(kMixRate)) {
      stream->phase -= kMixRate;
      if (stream->toIsPast) {
        stream->ended = true;
        break;
      }
      StepFileFrame(stream);
    }
  }
  return done;
}

const char* DecodeWholeSound(const char* path, std::vector<std::int16_t>* stereo) {
  SoundFile file;
  if (const char* problem = OpenSoundFile(path, &file)) return problem;
  StereoStream stream;
  stereo->clear();
  if (StartStereoStream(&stream, &file, false)) {
    constexpr int kPiece = 4096;  // frames
    for (;;) {
      const size_t at = stereo->size();
      stereo->resize(at + 2 * kPiece);
      const int got = PullStereo(&stream, stereo->data() + at, kPiece);
      stereo->resize(at + 2 * static_cast<size_t>(got));
      if (got < kPiece) break;
    }
  }
  CloseSoundFile(&file);
  return stereo->empty() ? "it cannot be read" : nullptr;
}
