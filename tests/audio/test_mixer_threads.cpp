// test_mixer_threads.cpp -- the mixer pulled on a device thread of its own while the game's thread starts, stops and gives up sounds and reads the music
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "platform/audio/mixer.h"
#include "platform/sound.h"

namespace audio_test {
namespace {

constexpr int kEffects = 33;          // one more file than the cache keeps
constexpr std::int16_t kMusic = 1000;  // every sample of the music
constexpr int kEffectStep = 10;        // effect k is (k * kEffectStep, -k * kEffectStep) throughout

// Silence, the music, an effect, or the music and an effect: anything else is a sample of a
// sound torn or freed while it was heard.
bool Whole(std::int16_t left, std::int16_t right) {
  for (const int music : {0, static_cast<int>(kMusic)}) {
    const int l = left - music, r = right - music;
    if (l == 0 && r == 0) return true;
    if (l % kEffectStep == 0 && l == -r && l / kEffectStep >= 1 && l / kEffectStep <= kEffects) return true;
  }
  return false;
}

TEST(MixerThreads, TheDeviceHearsOnlyWholeSoundsWhileTheGameStartsAndStopsThem) {
  TempFolder folder;
  WriteStereoWav(folder / "music.wav", Constant(30011, kMusic, kMusic));
  std::vector<std::string> effects;
  for (int k = 1; k <= kEffects; ++k) {
    effects.push_back((folder / ("effect" + std::to_string(k) + ".wav")).string());
    const auto side = static_cast<std::int16_t>(k * kEffectStep);
    WriteStereoWav(effects.back(), Constant(300 + 97 * static_cast<size_t>(k), side, static_cast<std::int16_t>(-side)));
  }
  device = FakeDevice{};
  OpenSound();
  ASSERT_TRUE(device.open);
  const int music = LoadSound((folder / "music.wav").c_str());
  ASSERT_EQ(PlaySoundLooping(music), 0);

  std::atomic<bool> stop{false};
  std::atomic<long> passes{0}, torn{0};
  std::thread puller([&] {
    std::vector<std::int16_t> buffer(2 * 1024);
    while (!stop.load()) {
      MixAudio(buffer.data(), 1024);
      for (size_t f = 0; f < 1024; ++f) torn += !Whole(buffer[2 * f], buffer[2 * f + 1]);
      ++passes;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  // The cache fills with the first files; then, over and over, its oldest file is played and
  // a file it does not hold straight after, which gives the oldest up while it may be heard.
  std::vector<size_t> slots;
  for (size_t k = 0; k + 1 < effects.size() && slots.size() < 32; ++k) {
    PlaySoundFile(effects[k].c_str());
    slots.push_back(k);
  }
  size_t oldest = 0, outside = slots.size();
  for (int i = 0; i < 600; ++i) {
    const size_t heard = slots[oldest];
    PlaySoundFile(effects[heard].c_str());
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    PlaySoundFile(effects[outside].c_str());
    slots[oldest] = outside;
    oldest = (oldest + 1) % slots.size();
    outside = heard;
    // Now and then the game stands still and the device reads the music on itself.
    if (i / 100 % 2 == 0) UpdateSounds();
    if (i % 97 == 0) PauseSounds();
    if (i % 97 == 3) ResumeSounds();
    if (i % 151 == 0) PlaySoundLooping(music);
  }
  stop = true;
  puller.join();
  CloseSound();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(passes.load(), 100);
}

}  // namespace
}  // namespace audio_test
