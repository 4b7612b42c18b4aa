// test_assets.cpp -- the generated pictures and sounds: present, decodable, placed right, loop-safe, reproducible
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/stereo_stream.h"
#include "platform/backend.h"

// The generated files are read where the build put them.
std::FILE* OpenGameFile(const char* path) { return std::fopen(path, "rb"); }

namespace {

const std::string kDist = PUNYURA_DIST_DIR;

// ---------------------------------------------------------------- pictures

struct Rgba {
  int r, g, b, a;
};

// A decoded picture as plain RGBA pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<Rgba> pixels;
  const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool Load(const std::string& file, Picture& out) {
  SDL_Surface* loaded = IMG_Load((kDist + "/picture/" + file).c_str());
  if (!loaded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      out.pixels[static_cast<size_t>(y) * rgba->w + x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

struct PictureCase {
  const char* file;
  int width, height;
};

const PictureCase kPictures[] = {
    {"punyura.png", 32, 32},   {"taihou+.png", 100, 100}, {"hou.png", 60, 40},     {"target.png", 32, 32},
    {"block.png", 32, 32},     {"maru2.png", 100, 100},   {"haikei.png", 640, 480}, {"fog.png", 100, 100},
    {"hougaku+.png", 6, 6},    {"zannki.png", 16, 16},    {"waku.png", 125, 68},   {"maru3.png", 100, 100},
    {"title.png", 640, 480},
};

// Drawn rotated or scaled about a point, so any colour in a corner would show as a box.
const char* const kDrawnAboutAPivot[] = {"punyura.png", "hou.png", "target.png", "block.png",
                                         "maru2.png",   "fog.png", "maru3.png"};

std::string TestName(std::string file) {
  file = file.substr(0, file.find('.'));
  std::replace(file.begin(), file.end(), '+', '_');
  return file;
}

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, DecodeAtTheSizeTheGamePlacesThemBy) {
  Picture picture;
  ASSERT_TRUE(Load(GetParam().file, picture)) << IMG_GetError();
  EXPECT_EQ(picture.width, GetParam().width);
  EXPECT_EQ(picture.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Generated, Pictures, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return TestName(info.param.file); });

class PivotedPictures : public ::testing::TestWithParam<const char*> {};

TEST_P(PivotedPictures, AreClearAtTheCorners) {
  Picture p;
  ASSERT_TRUE(Load(GetParam(), p));
  for (const auto& [x, y] : {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
    EXPECT_EQ(p.At(x, y).a, 0) << "corner (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(Generated, PivotedPictures, ::testing::ValuesIn(kDrawnAboutAPivot),
                         [](const auto& info) { return TestName(info.param); });

TEST(CannonBase, LeavesTheBarrelsSwingClearBeyondTheHub) {
  constexpr int kPivot = 50;         // px, where the barrel turns
  constexpr double kHubRadius = 25;  // px, the hub may cover the barrel's breech up to here
  Picture base;
  ASSERT_TRUE(Load("taihou+.png", base));
  EXPECT_EQ(base.At(kPivot, kPivot).a, 255) << "the hub should cover the pivot";
  int covered = 0;
  for (int y = 0; y < kPivot; ++y)
    for (int x = kPivot + 1; x < base.width; ++x)
      if (std::hypot(x + 0.5 - kPivot, y + 0.5 - kPivot) > kHubRadius && base.At(x, y).a != 0) ++covered;
  EXPECT_EQ(covered, 0) << "pixels of the base would hide the raised barrel";
}

TEST(CannonBase, StandsOnTheGroundLine) {
  Picture base;
  ASSERT_TRUE(Load("taihou+.png", base));
  auto solidRow = [&](int y) {
    for (int x = 0; x < base.width; ++x)
      if (base.At(x, y).a > 200) return true;
    return false;
  };
  EXPECT_TRUE(solidRow(94) || solidRow(95) || solidRow(96)) << "the wheel should reach the ground";
  EXPECT_FALSE(solidRow(99)) << "nothing solid below the ground";
}

// WCAG contrast ratio between two colours.
double Contrast(const Rgba& a, const Rgba& b) {
  auto luminance = [](const Rgba& c) {
    auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr Rgba kTextGrey{64, 64, 64, 255};
constexpr double kReadable = 3.5;  // the least contrast that 16 px dark-grey text keeps everywhere

struct TextArea {
  const char* picture;
  const char* what;
  int x0, y0, x1, y1;
};

const TextArea kTextAreas[] = {
    {"haikei.png", "score panel", 5, 5, 170, 95},    {"haikei.png", "help lines", 400, 20, 640, 76},
    {"haikei.png", "warning", 200, 20, 520, 36},     {"haikei.png", "result texts", 20, 50, 600, 340},
    {"title.png", "Click to Start", 300, 380, 440, 396},
};

void PrintTo(const TextArea& area, std::ostream* os) { *os << area.picture << ", " << area.what; }

class TextBackdrop : public ::testing::TestWithParam<TextArea> {};

TEST_P(TextBackdrop, KeepsDarkGreyTextReadable) {
  const TextArea& area = GetParam();
  Picture p;
  ASSERT_TRUE(Load(area.picture, p));
  double worst = 1e9;
  for (int y = area.y0; y < area.y1; ++y)
    for (int x = area.x0; x < area.x1; ++x) worst = std::min(worst, Contrast(p.At(x, y), kTextGrey));
  EXPECT_GE(worst, kReadable) << area.what;
}

INSTANTIATE_TEST_SUITE_P(Generated, TextBackdrop, ::testing::ValuesIn(kTextAreas), [](const auto& info) {
  std::string name = info.param.what;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
});

// The score panel is added onto the sky at 200/255 and 1.3 times its size.
TEST(ScorePanel, LightensTheSkyWithoutTurningItWhite) {
  constexpr int kX = 5, kY = 5;
  constexpr double kScale = 1.3, kStrength = 200.0 / 255.0;
  Picture sky, panel;
  ASSERT_TRUE(Load("haikei.png", sky));
  ASSERT_TRUE(Load("waku.png", panel));
  int white = 0, unreadable = 0;
  double lift = 0.0;
  const int w = static_cast<int>(panel.width * kScale), h = static_cast<int>(panel.height * kScale);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba& add = panel.At(std::min(panel.width - 1, static_cast<int>(x / kScale)),
                                 std::min(panel.height - 1, static_cast<int>(y / kScale)));
      const Rgba& under = sky.At(kX + x, kY + y);
      const double k = kStrength * add.a / 255.0;
      const Rgba out{std::min(255, under.r + static_cast<int>(add.r * k)),
                     std::min(255, under.g + static_cast<int>(add.g * k)),
                     std::min(255, under.b + static_cast<int>(add.b * k)), 255};
      white += out.r == 255 && out.g == 255 && out.b == 255;
      unreadable += Contrast(out, kTextGrey) < kReadable;
      lift += (out.r + out.g + out.b) - (under.r + under.g + under.b);
    }
  EXPECT_EQ(white, 0);
  EXPECT_EQ(unreadable, 0);
  EXPECT_GT(lift / (w * h), 30.0) << "the panel should visibly lighten what lies below";
}

// The HUD texts and the lives icon stand at fixed places over the panel: each, with its widest
// content and a margin round it, must lie on the panel's plain body, clear of its frame line
// and of the sky outside it. Boxes in screen pixels, for the default font of 16 px: at most
// 9 px a half-width character, 16 px the full-width cross, one row more for the emboldening.
TEST(ScorePanel, HoldsTheHudTextsAndTheLivesIconInsideItsFrame) {
  constexpr int kX = 5, kY = 5;  // where the panel is drawn, 1.3 times its size
  constexpr double kScale = 1.3;
  constexpr int kMargin = 2;          // px of plain body round every box
  constexpr double kPlain = 0.3;      // the body's lift may vary this much round its middle's
  constexpr int kHalf = 9, kFull = 16, kRow = 17;
  struct Box {
    const char* what;
    int x, y, w, h;
  };
  const Box boxes[] = {
      {"SCORE:99999", 10, 10, 11 * kHalf, kRow},
      {"lives icon", 10, 30, 16, 16},
      {"    \u00d7 3", 10, 35, 6 * kHalf + kFull, kRow},
      {"HIGH SCORE:99999", 10, 70, 16 * kHalf, kRow},
  };
  Picture panel;
  ASSERT_TRUE(Load("waku.png", panel));
  // How much lighter the panel makes the screen pixel (x, y), sampled nearest as the game draws it.
  auto lift = [&](int x, int y) {
    const int u = static_cast<int>(std::floor((x + 0.5 - kX) / kScale));
    const int v = static_cast<int>(std::floor((y + 0.5 - kY) / kScale));
    if (u < 0 || v < 0 || u >= panel.width || v >= panel.height) return 0.0;
    const Rgba& p = panel.At(u, v);
    return (p.r + p.g + p.b) * p.a / 255.0;
  };
  const double body = lift(kX + static_cast<int>(panel.width * kScale / 2), kY + static_cast<int>(panel.height * kScale / 2));
  ASSERT_GT(body, 0.0) << "the panel's middle adds nothing";
  for (const Box& box : boxes) {
    int off = 0;
    for (int y = box.y - kMargin; y < box.y + box.h + kMargin; ++y)
      for (int x = box.x - kMargin; x < box.x + box.w + kMargin; ++x)
        off += std::abs(lift(x, y) - body) > kPlain * body;
    EXPECT_EQ(off, 0) << box.what << ": pixels of its box on the frame or outside the panel";
  }
}

// Drifting mist is a flat bank, wider than it is tall, never a round glow: where it shows at
// all (a tenth of its densest), it reaches half as far again across as up and down.
TEST(Fog, IsAFlatBankWiderThanItIsTall) {
  Picture fog;
  ASSERT_TRUE(Load("fog.png", fog));
  int densest = 0;
  for (const Rgba& p : fog.pixels) densest = std::max(densest, p.a);
  ASSERT_GT(densest, 0);
  int left = fog.width, right = -1, top = fog.height, bottom = -1;
  for (int y = 0; y < fog.height; ++y)
    for (int x = 0; x < fog.width; ++x)
      if (fog.At(x, y).a * 10 >= densest) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_GE(2 * (right - left + 1), 3 * (bottom - top + 1))
      << "shows over " << right - left + 1 << " x " << bottom - top + 1 << " px";
}

// ---------------------------------------------------------------- sounds

struct Sound {
  SDL_AudioSpec layout{};
  std::vector<Sint16> samples;  // interleaved
  int Channels() const { return layout.channels; }
  size_t Frames() const { return samples.size() / layout.channels; }
  double Seconds() const { return static_cast<double>(Frames()) / layout.freq; }
  int At(size_t frame, int channel) const { return samples[frame * layout.channels + channel]; }
};

bool Load(const std::string& file, Sound& out) {
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV((kDist + "/sound/" + file).c_str(), &out.layout, &buffer, &length)) return false;
  if (out.layout.format != AUDIO_S16LSB) {
    SDL_FreeWAV(buffer);
    return false;
  }
  out.samples.assign(reinterpret_cast<Sint16*>(buffer), reinterpret_cast<Sint16*>(buffer + length));
  SDL_FreeWAV(buffer);
  return true;
}

const char* const kSoundFiles[] = {"bgm.wav", "fire.wav", "hit.wav", "crash.wav", "zabun.wav"};
const char* const kEffects[] = {"fire.wav", "hit.wav", "crash.wav", "zabun.wav"};

class Sounds : public ::testing::TestWithParam<const char*> {};

TEST_P(Sounds, DecodeAsCdQualityPcmThroughTheMixersReader) {
  Sound sound;
  ASSERT_TRUE(Load(GetParam(), sound)) << "not a 16-bit WAV: " << SDL_GetError();
  EXPECT_EQ(sound.layout.freq, 44100);
  // At the mixer's own rate and depth the game hears every sample as it is in the file.
  std::vector<std::int16_t> heard;
  const char* problem = DecodeWholeSound((kDist + "/sound/" + GetParam()).c_str(), &heard);
  ASSERT_EQ(problem, nullptr) << problem;
  ASSERT_EQ(heard.size(), 2 * sound.Frames());
  size_t differing = 0;
  for (size_t f = 0; f < sound.Frames(); ++f)
    for (int side = 0; side < 2; ++side) differing += heard[2 * f + side] != sound.At(f, side % sound.Channels());
  EXPECT_EQ(differing, 0u);
}

auto FileName = [](const auto& info) { return TestName(info.param); };

INSTANTIATE_TEST_SUITE_P(Generated, Sounds, ::testing::ValuesIn(kSoundFiles), FileName);

class Effects : public ::testing::TestWithParam<const char*> {};

TEST_P(Effects, AreShortUnclippedAndSilentAtBothEnds) {
  constexpr int kNearSilence = 330;  // about 1 % of full scale
  Sound sound;
  ASSERT_TRUE(Load(GetParam(), sound));
  ASSERT_GT(sound.Frames(), 0u);
  EXPECT_LT(sound.Seconds(), 1.0);
  int peak = 0;
  for (Sint16 s : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LT(peak, 32767) << "clipped";
  EXPECT_GT(peak, 3000) << "barely audible";
  for (int c = 0; c < sound.Channels(); ++c) {
    EXPECT_LE(std::abs(sound.At(0, c)), kNearSilence) << "starts with a click";
    EXPECT_LE(std::abs(sound.At(sound.Frames() - 1, c)), kNearSilence) << "stops with a click";
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, Effects, ::testing::ValuesIn(kEffects), FileName);

TEST(Music, IsALoopOfFifteenToThirtySeconds) {
  Sound music;
  ASSERT_TRUE(Load("bgm.wav", music));
  EXPECT_GE(music.Seconds(), 15.0);
  EXPECT_LE(music.Seconds(), 30.0);
}

// The music restarts from its first sample after its last, forever: the step across that
// seam must look like any other step of the waveform, and neither end may be padded with silence.
TEST(Music, EndRunsIntoItsStartWithoutAClickOrAGap) {
  Sound music;
  ASSERT_TRUE(Load("bgm.wav", music));
  const size_t n = music.Frames();
  ASSERT_GT(n, 44100u);
  auto rms = [&](size_t from, size_t count, int c) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(music.At(i, c)) * music.At(i, c);
    return std::sqrt(sum / count);
  };
  const size_t window = 44100 / 10;
  for (int c = 0; c < music.Channels(); ++c) {
    const int seam = std::abs(music.At(0, c) - music.At(n - 1, c));
    const int before = std::abs(music.At(n - 1, c) - music.At(n - 2, c));
    const int after = std::abs(music.At(1, c) - music.At(0, c));
    EXPECT_LE(seam, 2 * std::max(before, after) + 64) << "channel " << c;
    EXPECT_LT(seam, 2048) << "channel " << c;
    const double whole = rms(0, n, c);
    EXPECT_GT(rms(0, window, c), 0.25 * whole) << "silence at the start, channel " << c;
    EXPECT_GT(rms(n - window, window, c), 0.25 * whole) << "silence at the end, channel " << c;
  }
}

// ---------------------------------------------------------------- the generator itself

std::vector<char> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Generator, WritesTheSameBytesOnEveryRun) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("punyura_assets_" + std::to_string(getpid()));
  const fs::path first = root / "first", second = root / "second";
  for (const fs::path& dir : {first, second}) {
    const std::string command = std::string("\"") + MAKE_ASSETS_PATH + "\" \"" + dir.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  std::vector<std::string> files;
  for (const auto& picture : kPictures) files.push_back(std::string("picture/") + picture.file);
  for (const char* sound : kSoundFiles) files.push_back(std::string("sound/") + sound);
  for (const std::string& file : files) {
    const std::vector<char> a = Bytes(first / file), b = Bytes(second / file);
    EXPECT_FALSE(a.empty()) << file;
    EXPECT_TRUE(a == b) << file << " differs between two runs";
  }
  fs::remove_all(root);
}

}  // namespace
