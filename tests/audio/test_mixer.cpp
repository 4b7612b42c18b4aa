// test_mixer.cpp -- the shared mixer as a device hears it: the music looped without a gap, one effect channel over it, pauses, bad files
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "platform/audio/mixer.h"
#include "platform/audio/stereo_stream.h"
#include "platform/sound.h"

namespace audio_test {
namespace {

namespace fs = std::filesystem;

constexpr int kGameFrame = 735;  // frames of sound in a 60th of a second

// `sound` played round and round from its start, `frames` frames of it.
std::vector<std::int16_t> Looped(const std::vector<std::int16_t>& sound, size_t frames) {
  std::vector<std::int16_t> out(2 * frames);
  for (size_t i = 0; i < out.size(); ++i) out[i] = sound[i % sound.size()];
  return out;
}

std::vector<std::int16_t> Slice(const std::vector<std::int16_t>& samples, size_t fromFrame, size_t frames) {
  return {samples.begin() + 2 * fromFrame, samples.begin() + 2 * (fromFrame + frames)};
}

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    device = FakeDevice{};
    LogLines().clear();
    OpenSound();
    ASSERT_TRUE(device.open);
    ASSERT_EQ(device.openedAt, kMixRate);
  }
  void TearDown() override { CloseSound(); }

  // What the device pulls next, a buffer at a time; between buffers, a game frame's UpdateSounds
  // for every kGameFrame frames heard, unless the game stands still.
  std::vector<std::int16_t> Hear(size_t frames, bool gameRuns = true, int buffer = 1024) {
    std::vector<std::int16_t> out(2 * frames, 0x5555);
    for (size_t done = 0; done < frames;) {
      const int n = static_cast<int>(std::min<size_t>(buffer, frames - done));
      MixAudio(out.data() + 2 * done, n);
      for (size_t f = done; gameRuns && f < done + n; f += kGameFrame) UpdateSounds();
      done += static_cast<size_t>(n);
    }
    return out;
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  int StartMusic(const std::string& name) {
    const int music = LoadSound(Path(name).c_str());
    EXPECT_NE(music, kNoSound) << name;
    EXPECT_EQ(PlaySoundLooping(music), 0);
    return music;
  }

  TempFolder folder_;
};

// The device hears the file, and after its last frame its first, round and round: across the
// file's end and across the edges of the blocks it is read in, as a WAV and as Ogg Vorbis.
class MusicLoop : public Mixer, public ::testing::WithParamInterface<bool> {};

TEST_P(MusicLoop, HasNoGapAcrossTheFilesEnd) {
  constexpr size_t kFrames = 70001;  // some file blocks, no whole number of the device's buffers
  const bool ogg = GetParam();
  WriteStereoWav(folder_ / "music.wav", Tone(kFrames, 15000));
  std::vector<std::int16_t> music = Tone(kFrames, 15000);
  if (ogg) {
    ASSERT_EQ(EncodeOgg(folder_ / "music.wav", folder_ / "music.ogg"), "");
    fs::remove(folder_ / "music.wav");  // the game still asks for the WAV: the Ogg beside it is taken
    ASSERT_EQ(DecodeWholeSound(Path("music.ogg").c_str(), &music), nullptr);
    ASSERT_EQ(music.size(), 2 * kFrames);
  }
  StartMusic("music.wav");
  const std::vector<std::int16_t> heard = Hear(3 * kFrames + 5000);
  ASSERT_EQ(heard.size(), Looped(music, 3 * kFrames + 5000).size());
  size_t wrong = 0;
  while (wrong < heard.size() && heard[wrong] == music[wrong % music.size()]) ++wrong;
  EXPECT_EQ(wrong, heard.size()) << "the music goes astray at its frame " << wrong / 2 % kFrames << " of pass "
                                 << wrong / 2 / kFrames;
  EXPECT_TRUE(LogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, MusicLoop, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OggVorbis" : "Wav"; });

// A game that stands still for seconds (a long frame, a test hook holding one) leaves the
// device to read the music on itself: it plays on round its loop with no gap all the same.
TEST_F(Mixer, MusicPlaysOnWhileTheGameStandsStill) {
  constexpr size_t kFrames = 100003;
  const std::vector<std::int16_t> music = Tone(kFrames, 9000);
  WriteStereoWav(folder_ / "music.wav", music);
  StartMusic("music.wav");
  const std::vector<std::int16_t> heard = Hear(4 * kFrames, false);
  size_t wrong = 0;
  while (wrong < heard.size() && heard[wrong] == music[wrong % music.size()]) ++wrong;
  EXPECT_EQ(wrong, heard.size()) << "the music goes astray at its frame " << wrong / 2 % kFrames << " of pass "
                                 << wrong / 2 / kFrames;
  UpdateSounds();
  EXPECT_EQ(Hear(5000), Slice(music, 0, 5000)) << "four loops heard, the fifth as the game's thread reads on again";
  CloseSound();
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(Mixer, PausedTheMusicAndTheEffectHoldTheirPlaces) {
  const std::vector<std::int16_t> music = Tone(50000, 6000);
  const std::vector<std::int16_t> effect = Tone(20000, 3000);
  WriteStereoWav(folder_ / "music.wav", music);
  WriteStereoWav(folder_ / "effect.wav", effect);
  StartMusic("music.wav");
  EXPECT_EQ(PlaySoundFile(Path("effect.wav").c_str()), 0);
  std::vector<std::int16_t> heard = Hear(3000);
  PauseSounds();
  EXPECT_TRUE(device.paused);
  // A device that pulls on all the same (waveOut keeps playing what it is given) hears silence.
  EXPECT_EQ(Hear(7000), Constant(7000, 0, 0));
  ResumeSounds();
  EXPECT_FALSE(device.paused);
  const std::vector<std::int16_t> after = Hear(5000);
  heard.insert(heard.end(), after.begin(), after.end());
  std::vector<std::int16_t> expected = Slice(music, 0, 8000);
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::int16_t>(expected[i] + effect[i]);
  EXPECT_EQ(heard, expected);
}

TEST_F(Mixer, AnEffectStopsTheOneBeforeWhetherOrNotItLoads) {
  WriteStereoWav(folder_ / "long.wav", Constant(5000, 1000, -1000));
  WriteStereoWav(folder_ / "short.wav", Constant(3000, -2000, 2000));
  ASSERT_EQ(PlaySoundFile(Path("long.wav").c_str()), 0);
  EXPECT_EQ(Hear(1000), Constant(1000, 1000, -1000));
  ASSERT_EQ(PlaySoundFile(Path("short.wav").c_str()), 0);
  std::vector<std::int16_t> expected = Constant(3000, -2000, 2000);
  const std::vector<std::int16_t> silence = Constant(1000, 0, 0);
  expected.insert(expected.end(), silence.begin(), silence.end());
  EXPECT_EQ(Hear(4000), expected) << "the short effect plays once, and the long one does not come back";
  ASSERT_EQ(PlaySoundFile(Path("long.wav").c_str()), 0);
  EXPECT_EQ(Hear(100), Constant(100, 1000, -1000)) << "played again, from its start";
  EXPECT_EQ(PlaySoundFile(Path("missing.wav").c_str()), -1);
  EXPECT_EQ(Hear(100), Constant(100, 0, 0));
  EXPECT_EQ(LinesNaming("missing.wav"), 1u);
}

TEST_F(Mixer, EffectsAreAddedOverTheMusicAndHeldAtFullScale) {
  const std::vector<std::int16_t> music = {30000, -30000, 30000, -30000, -100, 100, 0, 0};
  const std::vector<std::int16_t> effect = {10000, -10000, -5000, 5000, -32768, 32767, 1, -1};
  WriteStereoWav(folder_ / "music.wav", music);
  WriteStereoWav(folder_ / "effect.wav", effect);
  StartMusic("music.wav");
  ASSERT_EQ(PlaySoundFile(Path("effect.wav").c_str()), 0);
  const std::vector<std::int16_t> expected = {32767, -32768, 25000, -25000, -32768, 32767, 1, -1,
                                              30000, -30000, 30000, -30000};
  EXPECT_EQ(Hear(6), expected) << "the effect's sum with the music should stop at full scale, then the music alone";
}

TEST_F(Mixer, AnEffectFileIsReadOnItsFirstPlayAndAFailedOneNeverAgain) {
  const std::vector<std::int16_t> effect = Tone(1000, 4000);
  WriteStereoWav(folder_ / "fire.wav", effect);
  WriteFile(folder_ / "hit.wav", "bang\n");
  ASSERT_EQ(PlaySoundFile(Path("fire.wav").c_str()), 0);
  EXPECT_EQ(PlaySoundFile(Path("hit.wav").c_str()), -1);
  fs::remove(folder_ / "fire.wav");
  WriteStereoWav(folder_ / "hit.wav", effect);
  ASSERT_EQ(PlaySoundFile(Path("fire.wav").c_str()), 0) << "the decoded effect was not kept";
  EXPECT_EQ(Hear(1000), effect);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PlaySoundFile(Path("hit.wav").c_str()), -1) << "tried again";
  EXPECT_EQ(Hear(10), Constant(10, 0, 0));
  EXPECT_EQ(LinesNaming("hit.wav"), 1u);
  EXPECT_EQ(LinesNaming("fire.wav"), 0u);
}

TEST_F(Mixer, MusicThatCannotBePlayedIsLoggedOnceAndSilent) {
  WriteFile(folder_ / "broken.wav", "bang\n");
  WriteFile(folder_ / "broken.ogg", "OggS, and then nothing");  // taken in the WAV's place
  EXPECT_EQ(LoadSound(Path("missing.wav").c_str()), kNoSound);
  EXPECT_EQ(LoadSound(Path("broken.wav").c_str()), kNoSound);
  EXPECT_EQ(PlaySoundLooping(kNoSound), -1);
  EXPECT_EQ(Hear(3000), Constant(3000, 0, 0));
  EXPECT_EQ(LinesNaming("missing.wav"), 1u);
  EXPECT_EQ(LinesNaming("broken.wav"), 1u);
}

TEST_F(Mixer, MusicStartedAgainBeginsAtItsFirstFrame) {
  const std::vector<std::int16_t> first = Tone(40000, 7000), second = Constant(20000, 123, -321);
  WriteStereoWav(folder_ / "first.wav", first);
  WriteStereoWav(folder_ / "second.wav", second);
  const int a = StartMusic("first.wav");
  const int b = LoadSound(Path("second.wav").c_str());
  ASSERT_NE(b, kNoSound);
  Hear(5000);
  ASSERT_EQ(PlaySoundLooping(b), 0);
  EXPECT_EQ(Hear(1000), Slice(second, 0, 1000));
  ASSERT_EQ(PlaySoundLooping(a), 0);
  EXPECT_EQ(Hear(1000), Slice(first, 0, 1000));
}

TEST_F(Mixer, WithoutADeviceEverySoundCallDoesNothing) {
  CloseSound();
  EXPECT_EQ(device.closes, 1);
  device = FakeDevice{};
  device.opens = false;
  WriteStereoWav(folder_ / "sound.wav", Tone(1000, 5000));
  OpenSound();
  EXPECT_EQ(LoadSound(Path("sound.wav").c_str()), kNoSound);
  EXPECT_EQ(PlaySoundLooping(0), -1);
  EXPECT_EQ(PlaySoundFile(Path("sound.wav").c_str()), -1);
  PauseSounds();
  EXPECT_FALSE(device.paused);
  UpdateSounds();
  CloseSound();
  EXPECT_EQ(device.closes, 0);
  EXPECT_TRUE(LogLines().empty()) << "the backend says once that there is no device; the mixer adds nothing";
}

}  // namespace
}  // namespace audio_test
