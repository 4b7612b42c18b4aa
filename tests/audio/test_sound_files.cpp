// test_sound_files.cpp -- WAV and Ogg Vorbis files read as the mixer and the browser take them, and turned into the mixer's stereo
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "platform/audio/sound_file.h"
#include "platform/audio/stereo_stream.h"
#include "platform/audio/wav_reader.h"

namespace audio_test {
namespace {

// ---------------------------------------------------------------- the WAV reader

struct WavCase {
  const char* what;
  std::string bytes;
  const char* problem;  // nullptr: it reads
  // These defaults let a case that must be refused stop after its problem text, since its
  // channels, rate and samples are never compared.
  int channels = 0;
  int rate = 0;
  // Interleaved by channel, with full scale at 1.0; float files may go beyond it, as the 1.5 in
  // one case does.
  std::vector<float> samples = {};
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.what; }

std::vector<WavCase> WavCases() {
  using namespace std::string_literals;
  // Two stereo frames. Divided by 32768 they read as -1.0, just under 1.0, 0.5 and just under 0.
  const std::string twoFrames = Pcm16({-32768, 32767, 16384, -1});
  // 8-bit samples are unsigned around 0x80, so 00, 80, FF read as -1, 0, 127/128. The LIST chunk
  // declares 3 bytes but takes 4 with its padding, which the reader must skip to find the format.
  // The overlong data chunk holds 7 bytes, giving three samples and a dropped half. Cutting at 36
  // keeps the 12-byte RIFF header and the 24-byte format chunk, so the file ends just before
  // "data". Literals with zero bytes carry a length or the s suffix, or they would be cut short.
  return {
      {"8-bit mono", WavBytes({1, 8000, 8}, std::string("\x00\x80\xFF", 3)), nullptr, 1, 8000,
       {-1.0f, 0.0f, 127 / 128.0f}},
      {"16-bit stereo", WavBytes({}, twoFrames), nullptr, 2, 44100, {-1.0f, 32767 / 32768.0f, 0.5f, -1 / 32768.0f}},
      {"32-bit float, three channels", WavBytes({3, 48000, 32, true}, Floats({0.25f, -0.5f, 1.5f})), nullptr, 3,
       48000, {0.25f, -0.5f, 1.5f}},
      {"16-bit in an extensible format chunk", WavBytes({2, 44100, 16, false, true}, twoFrames), nullptr, 2, 44100,
       {-1.0f, 32767 / 32768.0f, 0.5f, -1 / 32768.0f}},
      {"an odd-sized chunk, padded, before the format",
       WavBytes({1, 22050, 16}, Pcm16({100, 200}), std::string("LIST\x03\x00\x00\x00" "abc\x00", 12)), nullptr, 1,
       22050, {100 / 32768.0f, 200 / 32768.0f}},
      {"a data chunk longer than the file: what is there plays",
       WavBytes({1, 44100, 16}, Pcm16({7, 8, 9}) + "\x01", {}, 100000), nullptr, 1, 44100,
       {7 / 32768.0f, 8 / 32768.0f, 9 / 32768.0f}},
      {"an empty file", "", "not a WAV file"},
      {"text under a WAV's name", "bang\n", "not a WAV file"},
      {"RIFF of another kind", "RIFF\x04\x00\x00\x00" "AVI "s, "not a WAV file"},
      {"no format chunk", "RIFF\x0c\x00\x00\x00WAVEdata\x00\x00\x00\x00"s, "no usable format chunk"},
      {"no data chunk", WavBytes({}, "").substr(0, 36), "no data chunk"},
      {"no channels", WavBytes({0, 44100, 16}, twoFrames), "no usable format chunk"},
      {"a rate of 0", WavBytes({2, 0, 16}, twoFrames), "no usable format chunk"},
      {"24-bit PCM", WavBytes({2, 44100, 24}, std::string(12, '\x01')),
       "an encoding other than 8- or 16-bit PCM or 32-bit float"},
      {"an empty data chunk", WavBytes({}, ""), "no samples"},
      {"less than one frame", WavBytes({2, 44100, 16}, "\x01\x02"), "no samples"},
  };
}

class WavFiles : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFiles, ReadWholeAsTheirSamplesOrSayWhyNot) {
  const WavCase& c = GetParam();
  TempFolder folder;
  WriteFile(folder / "sound.wav", c.bytes);
  std::vector<float> samples;
  int channels = 0, rate = 0;
  const char* problem = ReadWholeWav((folder / "sound.wav").c_str(), &samples, &channels, &rate);
  // For a refused file only the exact wording counts; what the reader left in the outputs is not
  // looked at.
  if (c.problem != nullptr) {
    ASSERT_NE(problem, nullptr);
    EXPECT_STREQ(problem, c.problem);
    return;
  }
  ASSERT_EQ(problem, nullptr) << problem;
  EXPECT_EQ(channels, c.channels);
  EXPECT_EQ(rate, c.rate);
  // Exact equality works because the expected values are small integers over powers of two, which
  // a float holds without rounding.
  EXPECT_EQ(samples, c.samples);
}

INSTANTIATE_TEST_SUITE_P(Cases, WavFiles, ::testing::ValuesIn(WavCases()));

TEST(WavFile, MissingIsSaidSo) {
  TempFolder folder;
  std::vector<float> samples;
  int channels = 0, rate = 0;
  const char* problem = ReadWholeWav((folder / "none.wav").c_str(), &samples, &channels, &rate);
  ASSERT_NE(problem, nullptr);
  // The folder exists but the file does not, so the expected text is the system's own message for
  // a missing file.
  EXPECT_STREQ(problem, "No such file or directory");
}

// The music is read a block of the file at a time and handed out in pieces of any size: across
// the blocks' edges, back to the start from within a later block and from the end, every frame
// comes out once and in order.
TEST(WavFile, StreamsAcrossItsBlocksAndBackToItsStart) {
  constexpr size_t kFrames = 70001;  // seventeen blocks of 16-bit stereo and a bit
  const std::vector<std::int16_t> tone = Tone(kFrames, 12000);
  TempFolder folder;
  WriteStereoWav(folder / "music.wav", tone);
  WavFile wav;
  ASSERT_EQ(OpenWav(std::fopen((folder / "music.wav").c_str(), "rb"), &wav), nullptr);
  EXPECT_EQ(wav.frames, kFrames);
  // Reads until at least count frames are gathered or the file ends. The last piece is not
  // trimmed, so the result can run over count by up to piece - 1 frames.
  auto readFrames = [&](size_t count, int piece) {
    std::vector<float> got;
    std::vector<float> buffer(2 * static_cast<size_t>(piece));
    while (got.size() < 2 * count) {
      const int n = ReadWavFrames(&wav, buffer.data(), piece);
      // Without this, asking for more frames than the file has would loop for ever.
      if (n == 0) break;
      // Only the n frames just read are appended; the rest of the buffer may still hold an earlier
      // piece.
      got.insert(got.end(), buffer.begin(), buffer.begin() + 2 * n);
    }
    return got;
  };
  // from is a frame, while i counts samples, hence the doubling. Only the samples in got are
  // compared, so a short read has to be caught by a size check.
  auto matches = [&](const std::vector<float>& got, size_t from) {
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i] != tone[2 * from + i] / 32768.0f) return false;
    }
    return true;
  };
  // Stops well inside the file, so the rewind below starts from the middle and not from the end.
  std::vector<float> part = readFrames(20000, 777);
  EXPECT_TRUE(matches(part, 0));
  ASSERT_TRUE(RewindWav(&wav));
  // Asks for 1000 frames more than exist; the size must still come out as 140002 samples, two for
  // each of the 70001 frames.
  std::vector<float> whole = readFrames(kFrames + 1000, 4093);
  EXPECT_EQ(whole.size(), 2 * kFrames) << "read past the end";
  EXPECT_TRUE(matches(whole, 0));
  float spare[2];
  // Reading again at the end must keep answering 0, and the rewind after it must still work from
  // that state.
  EXPECT_EQ(ReadWavFrames(&wav, spare, 1), 0);
  ASSERT_TRUE(RewindWav(&wav));
  EXPECT_TRUE(matches(readFrames(100, 1), 0));
  CloseWav(&wav);
}

// ---------------------------------------------------------------- Ogg Vorbis

TEST(OggFile, DecodesToTheWavsLengthAndAgainFromItsStart) {
  constexpr size_t kFrames = 30011;
  const std::vector<std::int16_t> tone = Tone(kFrames, 10000);
  TempFolder folder;
  WriteStereoWav(folder / "source.wav", tone);
  ASSERT_EQ(EncodeOgg(folder / "source.wav", folder / "music.ogg"), "");
  SoundFile sound;
  ASSERT_EQ(OpenSoundFile((folder / "music.ogg").c_str(), &sound), nullptr);
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.rate, 44100);
  // Ends at the first read that returns 0, so it leaves the file at its end and a second call
  // needs a rewind first.
  auto decodeAll = [&] {
    std::vector<float> all, buffer(2 * 1000);
    while (int n = ReadSoundFrames(&sound, buffer.data(), 1000)) all.insert(all.end(), buffer.begin(), buffer.begin() + 2 * n);
    return all;
  };
  const std::vector<float> first = decodeAll();
  // Vorbis is lossy in its values, but the length must match to the sample. Stopping here also
  // keeps the loop below from indexing past a shorter result.
  ASSERT_EQ(first.size(), tone.size()) << "a loop of it would have a gap or lose its end";
  double error = 0.0, power = 0.0;
  for (size_t i = 0; i < tone.size(); ++i) {
    const double expected = tone[i] / 32768.0;
    error += (first[i] - expected) * (first[i] - expected);
    power += expected * expected;
  }
  // The error's root mean square relative to the tone's own: 0.05 allows the error 0.25% of the
  // signal's energy. A shifted or swapped channel would go far beyond that.
  EXPECT_LT(std::sqrt(error / power), 0.05) << "the decoded sound is not the one encoded";
  ASSERT_TRUE(RewindSoundFile(&sound));
  // The same decoder over the same bytes is compared exactly, so anything left over from the first
  // pass would show.
  EXPECT_EQ(decodeAll(), first);
  CloseSoundFile(&sound);
}

TEST(SoundFile, TakesTheOggBesideAWavAndTellsAFileByItsBytes) {
  TempFolder folder;
  WriteStereoWav(folder / "source.wav", Tone(5000, 8000));
  ASSERT_EQ(EncodeOgg(folder / "source.wav", folder / "music.ogg"), "");
  SoundFile sound;
  // No music.wav at all: the Ogg beside where it would be is played.
  ASSERT_EQ(OpenSoundFile((folder / "music.wav").c_str(), &sound), nullptr);
  // A non-null oggFile is how the test sees that the Vorbis decoder was chosen, whatever the name
  // asked for.
  EXPECT_NE(sound.oggFile, nullptr);
  CloseSoundFile(&sound);
  // Ogg Vorbis under a WAV's name, with no twin, is still read as what it is.
  std::filesystem::rename(folder / "music.ogg", folder / "named.wav");
  ASSERT_EQ(OpenSoundFile((folder / "named.wav").c_str(), &sound), nullptr);
  EXPECT_NE(sound.oggFile, nullptr);
  CloseSoundFile(&sound);
  WriteFile(folder / "broken.ogg", "OggS but nothing more");
  // No broken.wav exists, only the damaged Ogg beside it. The message must be there and not be
  // empty, but its wording is left open.
  const char* problem = OpenSoundFile((folder / "broken.wav").c_str(), &sound);
  ASSERT_NE(problem, nullptr);
  EXPECT_NE(std::string(problem), "");
}

// ---------------------------------------------------------------- to the mixer's stereo

struct Conversion {
  const char* what;
  // Rate and channel count here decide which conversion the case exercises; {} is the mixer's own
  // format.
  WavFormat format;
  std::string data;
  bool loop;
  size_t frames;  // output frames asked for
  // Interleaved left and right, holding only the frames that should really come out, which may be
  // fewer or more than the source has.
  std::vector<std::int16_t> expected;
};

void PrintTo(const Conversion& c, std::ostream* os) { *os << c.what; }

// Mono at 22050 Hz moves half a source frame per output frame: 0, 1000, 2000 gives 0, 500, 1000,
// 1500, 2000, and then 2000 held, six frames although ten were asked for. When looped, the step
// after 3000 lies halfway to the first frame, 0, and gives 1500. With three channels, left is (100
// + 300) / 2 = 200 and right is 50. The 8-bit C0 is 64 above the middle, and 64 * 256 = 16384.
const Conversion kConversions[] = {
    {"16-bit stereo at the mixer's rate, sample for sample", {}, Pcm16({1, -2, 32767, -32768}), false, 10,
     {1, -2, 32767, -32768}},
    {"mono on both sides", {1, 44100, 16}, Pcm16({5, -7, 9}), false, 10, {5, 5, -7, -7, 9, 9}},
    {"8-bit as 16-bit", {1, 44100, 8}, std::string("\x00\x80\xC0", 3), false, 10,
     {-32768, -32768, 0, 0, 16384, 16384}},
    {"float, beyond full scale held at it", {2, 44100, 32, true}, Floats({0.5f, -0.25f, 2.0f, -2.0f}), false, 10,
     {16384, -8192, 32767, -32768}},
    {"three channels: the even ones averaged into the left", {3, 44100, 16}, Pcm16({100, 50, 300}), false, 10,
     {200, 50}},
    {"four channels: the odd ones averaged into the right", {4, 44100, 16}, Pcm16({100, 50, 300, 150}), false, 10,
     {200, 100}},
    {"half the rate, stepped through linearly, the last frame held", {1, 22050, 16}, Pcm16({0, 1000, 2000}), false, 10,
     {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}},
    {"twice the rate, every other frame", {1, 88200, 16}, Pcm16({0, 10, 20, 30, 40}), false, 10,
     {0, 0, 20, 20, 40, 40}},
    {"looped, from the last frame on to the first", {1, 44100, 16}, Pcm16({1, 2, 3}), true, 7,
     {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1}},
    {"looped at half the rate: the step over the seam runs to the first frame", {1, 22050, 16},
     Pcm16({0, 1000, 2000, 3000}), true, 10,
     {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2500, 2500, 3000, 3000, 1500, 1500, 0, 0, 500, 500}},
};

class StereoConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(StereoConversion, GivesTheMixersStereo) {
  const Conversion& c = GetParam();
  TempFolder folder;
  WriteFile(folder / "sound.wav", WavBytes(c.format, c.data));
  SoundFile file;
  ASSERT_EQ(OpenSoundFile((folder / "sound.wav").c_str(), &file), nullptr);
  StereoStream stream;
  ASSERT_TRUE(StartStereoStream(&stream, &file, c.loop));
  // The filler makes a frame that is counted but never written show up as a wrong sample.
  std::vector<std::int16_t> out(2 * c.frames, 0x7777);
  const int got = PullStereo(&stream, out.data(), static_cast<int>(c.frames));
  // Cutting to the returned count lets the one comparison check the length as well: the first case
  // asks for 10 frames and must get 2.
  out.resize(2 * static_cast<size_t>(got));
  EXPECT_EQ(out, c.expected);
  // The file stays open until the pull is done, because the stream was started on it and not on a
  // copy of its samples.
  CloseSoundFile(&file);
}

INSTANTIATE_TEST_SUITE_P(Cases, StereoConversion, ::testing::ValuesIn(kConversions));

}  // namespace
}  // namespace audio_test
