// audio_fixture.h -- small sound files written by the tests, and a device the tests pull the mixer through themselves
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audio_test {

// A WAV's format chunk as the tests write it.
struct WavFormat {
  int channels = 2;
  int rate = 44100;
  int bits = 16;      // 8, 16 or 32 (float when isFloat)
  bool isFloat = false;
  bool extensible = false;  // WAVE_FORMAT_EXTENSIBLE, the real encoding in its sub-format
};

// The whole file: RIFF header, "fmt " and "data" chunks, `before` put in front of the format
// chunk (another chunk, say) and the data chunk's size as given, or the bytes' own when -1.
std::string WavBytes(const WavFormat& format, const std::string& data, const std::string& before = {},
                     long dataSize = -1);
std::string Pcm16(const std::vector<std::int16_t>& samples);
std::string Floats(const std::vector<float>& samples);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// 16-bit stereo at 44100 Hz: what the mixer hears unchanged.
void WriteStereoWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples);
// Encodes a WAV with oggenc (vorbis-tools); "" when it did, else what went wrong.
std::string EncodeOgg(const std::filesystem::path& wav, const std::filesystem::path& ogg);

// A tone of `frames` frames, left and right apart, that no two neighbouring frames repeat.
std::vector<std::int16_t> Tone(size_t frames, int amplitude);
// The same frame `frames` times.
std::vector<std::int16_t> Constant(size_t frames, std::int16_t left, std::int16_t right);

// A folder of its own for the test, removed at its end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The device the tests stand in for: AudioOpen, AudioPause and AudioClose of platform/audio/mixer.h.
struct FakeDevice {
  bool opens = true;  // what AudioOpen answers
  int openedAt = 0;   // the rate asked for, 0 before
  bool open = false;
  bool paused = false;
  int closes = 0;
};
extern FakeDevice device;
std::vector<std::string>& LogLines();  // every WriteLog since the last clear
size_t LinesNaming(const std::string& text);

}  // namespace audio_test
