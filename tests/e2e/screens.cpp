// screens.cpp -- the measures behind IsTitle, IsPlayfield and IsResult, and their thresholds
#include "screens.h"

#include <algorithm>

namespace e2e {

namespace {

constexpr int kTolerance = 24;     // per channel, for "this is the picture"
constexpr int kStandOut = 40;      // per channel, for "something is drawn over the picture"
constexpr double kTitleShare = 0.97;
constexpr double kSkyShare = 0.95;
// Ink of a 16 px line of a few characters, and of a 70 px word: well below what a face draws,
// well above what a stray particle could.
constexpr int kSmallTextInk = 25;
constexpr int kBigTextInk = 1000;

Picture OrBlack(Picture picture) {
  if (picture.empty()) return Picture(kScreenWidth, kScreenHeight);
  return picture;
}

}  // namespace

Scenery LoadScenery(const std::filesystem::path& pictureFolder) {
  Scenery scenery;
  scenery.title = OrBlack(LoadPngOverBlack((pictureFolder / "title.png").string(), nullptr));
  scenery.background = OrBlack(LoadPngOverBlack((pictureFolder / "haikei.png").string(), nullptr));
  return scenery;
}

bool IsTextGrey(Rgb c) {
  auto near = [](int v) { return v >= 44 && v <= 84; };
  return near(c.r) && near(c.g) && near(c.b) && ChannelDistance(c, {c.r, c.r, c.r}) <= 12;
}

bool IsRatingBlue(Rgb c) { return c.b >= 200 && c.r <= 60 && c.g <= 60; }

int CaptionInk(const Picture& shot, const Scenery& scenery) {
  return CountStandingOut(shot, scenery.title, kCaptionBox, kStandOut, IsTextGrey);
}

int HudInk(const Picture& shot, const Picture& under, Rect line) {
  return CountStandingOut(shot, under, line, kStandOut, IsTextGrey);
}

int GameOverInk(const Picture& shot, const Scenery& scenery) {
  return CountStandingOut(shot, scenery.background, kGameOverBox, kStandOut, IsTextGrey);
}

int RatingInk(const Picture& shot, const Scenery& scenery) {
  return CountStandingOut(shot, scenery.background, kRatingBox, kStandOut, IsRatingBlue);
}

int RedRingPixels(const Picture& charging, const Picture& before) {
  // The ring is drawn in red and half transparent, so it pulls every channel but red down.
  auto redness = [](Rgb c) { return c.r - std::max(c.g, c.b); };
  int count = 0;
  for (int y = kRingBox.y; y < kRingBox.y + kRingBox.h; ++y) {
    for (int x = kRingBox.x; x < kRingBox.x + kRingBox.w; ++x) {
      if (redness(charging.At(x, y)) - redness(before.At(x, y)) >= 25) ++count;
    }
  }
  return count;
}

double TitleShare(const Picture& shot, const Scenery& scenery) {
  int matching = 0;
  int counted = 0;
  const Rect& c = kCaptionBox;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) continue;
      ++counted;
      if (ChannelDistance(shot.At(x, y), scenery.title.At(x, y)) <= kTolerance) ++matching;
    }
  }
  return static_cast<double>(matching) / counted;
}

double SkyShare(const Picture& shot, const Scenery& scenery) {
  double least = 1.0;
  for (const Rect& sky : kSkyAreas) {
    least = std::min(least, MatchShare(shot, scenery.background, sky, kTolerance));
  }
  return least;
}

bool IsTitle(const Picture& shot, const Scenery& scenery) {
  if (shot.empty() || TitleShare(shot, scenery) < kTitleShare) return false;
  // The title shows its caption and none of the playfield's texts.
  return !scenery.texts || (CaptionInk(shot, scenery) >= kSmallTextInk &&
                            HudInk(shot, scenery.title, kScoreLine) < kSmallTextInk / 2);
}

bool IsPlayfield(const Picture& shot, const Scenery& scenery) {
  if (shot.empty() || SkyShare(shot, scenery) < kSkyShare) return false;
  return !scenery.texts || HudInk(shot, scenery.background, kScoreLine) >= kSmallTextInk;
}

bool IsResult(const Picture& shot, const Scenery& scenery) {
  return !shot.empty() && GameOverInk(shot, scenery) >= kBigTextInk &&
         RatingInk(shot, scenery) >= kBigTextInk;
}

}  // namespace e2e
