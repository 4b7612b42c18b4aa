// game_record.h -- the one record that holds the whole game's state
#pragma once

#include <numbers>

#include "game/particles.h"

enum Phase {
  Title = 0,
  Loading = 1,
  Ready = 2,
  Charging = 3,
  Launch = 4,
  Flight = 5,
  RoundEnd = 6,
  GameOver = 7,
};

constexpr double kPi = std::numbers::pi;  // radians, half a turn

constexpr int kScreenWidth = 640;   // px
constexpr int kScreenHeight = 480;  // px
constexpr int kCannonBaseX = 50;   // px, top-left of the cannon base picture
constexpr int kCannonBaseY = 335;  // px
constexpr double kAimOriginX = kCannonBaseX + 40.0;  // px, where every aim angle is measured from
constexpr double kAimOriginY = kCannonBaseY + 70.0;  // px
constexpr double kPivotX = 100.0;  // px, barrel pivot and the projectile's rest point
constexpr double kPivotY = 385.0;  // px
constexpr int kStartLives = 3;
constexpr int kAutoFireFrames = 200;  // a hold this long fires by itself

struct GameRecord {
  int phase = Title;
  int heldFrames = 0;       // consecutive frames the left button has been down
  int prevHeldFrames = 0;
  int mouseX = 0, mouseY = 0;
  double aimAngle = 0.0;    // radians, within [-pi/2, 0]
  int pressX = 0, pressY = 0;
  int charge = 0;           // frames held for the current shot

  double shotX = -50.0, shotY = 470.0;  // off screen until the first launch
  double shotVX = 0.0, shotVY = 0.0;    // px per frame
  int hitThisShot = 0;
  int scoredThisShot = 0;
  int deflected = 0;

  int targetX = 0, targetY = 0;
  double targetRadius = 0.0;
  double targetAngle = 0.0;  // radians
  int targetMoving = 0;
  int bobPhase = 0;          // 0..399
  int bobOffset = 0;         // 0..200 px
  int bobSpeed = 2;          // added to bobPhase every frame
  int blockX = -50, blockY = -50;

  int score = 0;
  int lives = kStartLives;
  int highScore = 0;
  char highScoreText[16] = {};  // the score file's text as read at start-up
  int savedHighScore = 0;       // what score.txt holds, as far as this run knows
  bool keepScoreFile = false;   // score.txt is there but could not be read: never written
  bool highScoreSaved = false;  // this result screen has had its one save

  bool showHelp = false;
  bool showBlockWarning = false;
  int frameCount = 0;        // frames since start-up, never reset
  int textColour = 0;
  int bigFont = -1;
  int bgmSound = -1;

  int titleImage = -1;        // held only while the title shows
  // The title shows: from the Title phase's first frame, which loads its picture (found or
  // not), to the frame of the click that leaves it; the picture goes when Loading begins.
  bool titleShown = false;
  int creatureImage = -1;
  int cannonBaseImage = -1;
  int barrelImage = -1;
  int targetImage = -1;
  int chargeRingImage = -1;
  int backgroundImage = -1;
  int fogImage = -1;
  int guideDotImage = -1;
  int livesIconImage = -1;
  int frameImage = -1;
  int splashImage = -1;
  int blockImage = -1;

  ParticlePool particles;
};
