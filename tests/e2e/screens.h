// screens.h -- what a player sees on each screen of the game, told apart by regions and tolerances
#pragma once

#include <filesystem>

#include "picture.h"

namespace e2e {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr Rect kWholeFrame = {0, 0, kScreenWidth, kScreenHeight};
// Per channel, for "this pixel changed" between two looks at the same spot: low, as the HUD
// texts stand on the dim inside of their frame when the background is missing.
constexpr int kChangeThreshold = 16;

// Places the game draws at. The boxes are generous: the exact width of a text depends on the face.
constexpr Rect kCaptionBox = {296, 376, 180, 28};   // "Click to Start !" at (300, 380)
constexpr Rect kScoreLine = {10, 10, 100, 18};      // "SCORE:0" at (10, 10)
constexpr Rect kLivesLine = {10, 35, 100, 18};      // "    × 3" at (10, 35)
constexpr Rect kHighScoreLine = {10, 70, 130, 18};  // "HIGH SCORE:n" at (10, 70), short of the first target
constexpr Rect kGameOverBox = {170, 50, 225, 75};   // "GAMEOVER" at (160, 50), 70 px, left of the help
constexpr Rect kRatingBox = {40, 200, 600, 75};     // "評価:E かわうそ" at (40, 200), 70 px
constexpr Rect kCannonBox = {50, 335, 100, 100};    // the cannon base's top-left at (50, 335)
constexpr Rect kRingBox = {10, 295, 180, 180};      // the charge ring round the pivot (100, 385)
// Sky the playfield leaves bare in its first seconds: clear of the texts, the cannon, the arc
// the first target lies on, the splash, and the fog (which first shows after five seconds).
constexpr Rect kSkyAreas[] = {{220, 0, 170, 70}, {430, 100, 210, 230}};

// The two full-frame pictures of the game's folder as it shows them (black when a picture is
// missing or broken), and whether texts can be expected at all.
struct Scenery {
  Picture title;
  Picture background;
  bool texts = true;
};
Scenery LoadScenery(const std::filesystem::path& pictureFolder);

// Every text but the rating is drawn in (64, 64, 64); the rating in pure blue.
bool IsTextGrey(Rgb c);
bool IsRatingBlue(Rgb c);

int CaptionInk(const Picture& shot, const Scenery& scenery);
// Text pixels of a HUD line over `under`, the picture the spot shows without texts.
int HudInk(const Picture& shot, const Picture& under, Rect line);
int GameOverInk(const Picture& shot, const Scenery& scenery);
int RatingInk(const Picture& shot, const Scenery& scenery);
// Pixels round the cannon that turned redder than in `before`.
int RedRingPixels(const Picture& charging, const Picture& before);

// Share of the frame, apart from the caption, that is the title picture.
double TitleShare(const Picture& shot, const Scenery& scenery);
// The smallest share of any sky area that is the background picture.
double SkyShare(const Picture& shot, const Scenery& scenery);

bool IsTitle(const Picture& shot, const Scenery& scenery);
bool IsPlayfield(const Picture& shot, const Scenery& scenery);
bool IsResult(const Picture& shot, const Scenery& scenery);

}  // namespace e2e
