// test_sound.cpp -- the music punyura.exe plays through waveOut and Wine, recorded by an ALSA file device, against the mixer's own decoding
#include "windows_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/stereo_stream.h"
#include "platform/backend.h"

// The mixer's decoding reads the music where the case names it.
std::FILE* OpenGameFile(const char* path) { return std::fopen(path, "rb"); }

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Wine and the device start with a little silence before the game's first buffer.
constexpr size_t kMostLeadingSilence = 44100;  // frames: 1 s
constexpr size_t kLeastHeard = 2 * 44100;      // frames: the music's first 2 s
constexpr int kRoundingSteps = 1;              // of a 16-bit sample

class WindowsSound : public WindowsGame {};

// Wine's ALSA driver plays into the default device of the ~/.asoundrc it finds: here a file of
// raw 16-bit stereo, behind which the null device takes samples as fast as they come.
TEST_F(WindowsSound, PlaysTheMusicAsTheMixerDoes) {
  const fs::path home = here_ / "home";
  const fs::path recording = here_ / "heard.raw";
  fs::create_directories(home);
  {
    std::ofstream rc(home / ".asoundrc");
    rc << "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" << recording.string()
       << "\"\n  format \"raw\"\n}\n";
  }
  std::vector<std::int16_t> music;
  const char* problem = DecodeWholeSound((stage_ / "sound/bgm.ogg").c_str(), &music);
  ASSERT_EQ(problem, nullptr) << "the mixer cannot decode the shipped music: " << problem;

  auto game = NewWindowsSession("game", {{"HOME", home.string()}});
  ASSERT_TRUE(game->Start(20s)) << game->problem();
  ASSERT_TRUE(SeeTitle(*game, scenery_, "title"));
  std::this_thread::sleep_for(3s);
  EscapeQuits(*game);
  EXPECT_FALSE(LinesNaming(ReadLines(game->folder() / "Log.txt"), "audio: waveOut").empty())
      << "the game opened no waveOut device";

  std::ifstream in(recording, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> heard(bytes.size() / sizeof(std::int16_t));
  std::memcpy(heard.data(), bytes.data(), heard.size() * sizeof(std::int16_t));
  size_t first = 0;
  while (first < heard.size() && heard[first] == 0) ++first;
  first &= ~size_t{1};  // a whole frame
  ASSERT_LT(first / 2, kMostLeadingSilence) << "nothing but silence was recorded: " << heard.size() / 2 << " frames";
  // Once the game has stopped feeding it (paused as its window lost the focus, or quitting), Wine
  // plays silence until the device closes: that tail is no part of the music.
  size_t end = heard.size();
  while (end > first && heard[end - 1] == 0) --end;
  end = std::min(heard.size(), (end + 1) & ~size_t{1});
  size_t compared = std::min(end - first, music.size());
  ASSERT_GE(compared / 2, kLeastHeard) << "only " << compared / 2 << " frames of music were recorded";
  // Decoded over another C library's maths (the exe's), a sample may round one step apart from
  // the native decoding; a gap, a skip or another volume departs by far more.
  size_t departing = compared;
  size_t apart = 0;
  for (size_t i = 0; i < compared; ++i) {
    int difference = std::abs(heard[first + i] - music[i]);
    apart += difference != 0;
    if (difference > kRoundingSteps && departing == compared) departing = i;
  }
  EXPECT_EQ(departing, compared) << "the recording departs from the music at frame " << departing / 2 << " of "
                                 << compared / 2 << " (a gap, a skip or another volume)";
  EXPECT_LT(apart, compared / 100) << "a sample in a hundred or more is a step apart: not rounding";
}

}  // namespace
}  // namespace e2e
