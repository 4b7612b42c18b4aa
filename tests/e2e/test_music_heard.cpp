// test_music_heard.cpp -- the music as the real mixer plays it, recorded by SDL's disk audio driver: no gap at the loop, held while the window is inactive
#include "e2e_fixture.h"
// After GoogleTest, whose names Xlib's macros would otherwise take.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "desktop.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;  // frames per second, as the game opens the mixer
// The disk driver waits this many ms between mixing passes of 1024 frames (23 ms of sound):
// the music runs some ten times faster than real time, so a test hears a whole loop quickly.
constexpr char kPassDelayMs[] = "2";

struct Frame {
  std::int16_t left = 0;
  std::int16_t right = 0;
  bool operator==(const Frame& other) const { return left == other.left && right == other.right; }
  bool Silent() const { return left == 0 && right == 0; }
};

std::vector<Frame> LoadWav(const fs::path& path, std::string* problem) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
    *problem = SDL_GetError();
    return {};
  }
  std::vector<Frame> frames;
  if (spec.format == AUDIO_S16LSB && spec.channels == 2 && spec.freq == kRate) {
    frames.resize(length / sizeof(Frame));
    std::memcpy(frames.data(), buffer, frames.size() * sizeof(Frame));
  } else {
    *problem = "not 16-bit stereo at 44100 Hz";
  }
  SDL_FreeWAV(buffer);
  return frames;
}

// What the mixer wrote: 16-bit stereo at 44100 Hz, as the game asks for and the driver takes.
std::vector<Frame> LoadRecording(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<Frame> frames(bytes.size() / sizeof(Frame));
  std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(Frame));
  return frames;
}

// The recording laid against the music played round and round from its first frame.
struct Hearing {
  size_t musicFrames = 0;  // frames of the music heard in order, across the loop
  size_t pauses = 0;       // runs of silence within the music
  size_t pausedFrames = 0;
  size_t wrongAt = 0;      // frame of the music where the recording first went astray
  bool wrong = false;
};

Hearing Hear(const std::vector<Frame>& recording, const std::vector<Frame>& music) {
  Hearing heard;
  size_t first = 0;
  while (first < recording.size() && recording[first].Silent()) ++first;
  size_t last = recording.size();
  while (last > first && recording[last - 1].Silent()) --last;
  size_t lead = 0;  // the music's own silent frames at its start
  while (lead < music.size() && music[lead].Silent()) ++lead;
  if (first < lead || lead == music.size()) return heard;
  bool inPause = false;
  for (size_t i = first - lead; i < last; ++i) {
    const Frame& expected = music[heard.musicFrames % music.size()];
    if (recording[i] == expected) {
      ++heard.musicFrames;
      inPause = false;
    } else if (recording[i].Silent()) {
      heard.pauses += !inPause;
      ++heard.pausedFrames;
      inPause = true;
    } else {
      heard.wrong = true;
      heard.wrongAt = heard.musicFrames;
      break;
    }
  }
  return heard;
}

class MusicHeard : public EndToEnd {};

TEST_F(MusicHeard, LoopsWithoutAGapAndStandsStillWithTheWindow) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  std::string problem;
  std::vector<Frame> music = LoadWav(dist_ / "sound" / "bgm.wav", &problem);
  ASSERT_FALSE(music.empty()) << "sound/bgm.wav: " << problem;
  Desktop desktop;
  ASSERT_TRUE(desktop.ok());

  fs::path folder = MakeGameFolder(here_ / "game", dist_, Assets::kLinked);
  fs::path recordingPath = here_ / "heard.raw";
  GameProcess game(dist_ / "punyura", folder,
                   {{"XDG_RUNTIME_DIR", xdgRuntime_.string()},
                    {"SDL_AUDIODRIVER", "disk"},
                    {"SDL_DISKAUDIOFILE", recordingPath.string()},
                    {"SDL_DISKAUDIODELAY", kPassDelayMs}},
                   here_ / "game-output.txt");
  ASSERT_TRUE(game.started()) << game.problem();
  Window window = None;
  ASSERT_TRUE(WaitUntil(10s, [&] {
    std::vector<Window> found = x_->FindWindows(kWindowTitle);
    if (!found.empty()) window = found.front();
    return window != None || !game.Running();
  }));
  ASSERT_NE(window, None) << "the game ended before its window showed";
  auto heard = [&] { return Hear(LoadRecording(recordingPath), music); };

  // Some seconds in, another window takes the focus for a while.
  ASSERT_TRUE(WaitUntil(20s, [&] { return heard().musicFrames > 3u * kRate; }))
      << "no music heard";
  Window other = desktop.OpenWindow(0, 0, 120, 90, 0x808080);
  desktop.Focus(other);
  ASSERT_TRUE(WaitForLogLines(folder, "window inactive", 1, 3s));
  std::this_thread::sleep_for(500ms);
  desktop.Focus(window);
  ASSERT_TRUE(WaitForLogLines(folder, "window active again", 1, 3s));

  // On past the loop's end, by a few seconds.
  bool pastTheLoop = WaitUntil(30s, [&] {
    Hearing h = heard();
    return h.wrong || h.musicFrames > music.size() + 3u * kRate;
  });
  ASSERT_TRUE(x_->SendDeleteWindow(window));
  ExitStatus closed = game.WaitForExit(5s);
  EXPECT_TRUE(closed.finished && closed.code == 0) << closed;

  Hearing h = heard();
  EXPECT_FALSE(h.wrong) << "the recording leaves the music at its frame " << h.wrongAt << " ("
                        << static_cast<double>(h.wrongAt % music.size()) / kRate
                        << " s into a pass of " << static_cast<double>(music.size()) / kRate
                        << " s): a gap, a click or another sound";
  EXPECT_TRUE(pastTheLoop) << "heard " << static_cast<double>(h.musicFrames) / kRate
                           << " s of the music in order, not past its loop";
  // Paused while inactive, and taken up at the very frame it stopped at.
  EXPECT_EQ(h.pauses, 1u) << "silent spells within the music: one is the inactive window, any other a gap";
  EXPECT_GT(h.pausedFrames, static_cast<size_t>(kRate / 5))
      << "the music did not stand still with the window";
}

}  // namespace
}  // namespace e2e
