// test_scene.cpp -- what one frame draws, in which order, with which blend and colour
#include <cmath>

#include "game_fixture.h"

namespace {

// Checks the picture by playing frames through the fake platform and comparing the calls each one
// records: order, position, blend and colour. FrameCalls cuts one frame out of the growing call
// list, Drawn keeps just the calls that put something on the screen, and Image reads the picture
// handle. The tests first bring the game to the wanted phase, since that decides what a frame
// draws.
class SceneTest : public GameTest {
 protected:
  // The calls of the frame about to be played, from its clear to its present.
  std::vector<fake::Call> FrameCalls(int buttons, int x, int y) {
    // The fake keeps the calls of earlier frames too, so the count before the frame marks where
    // the new ones begin.
    size_t first = fake::Get().calls.size();
    Frame(buttons, x, y);
    const auto& all = fake::Get().calls;
    return std::vector<fake::Call>(all.begin() + first, all.end());
  }
  static std::vector<fake::Call> Drawn(const std::vector<fake::Call>& calls) {
    std::vector<fake::Call> out;
    for (const fake::Call& c : calls)
      if (c.drew) out.push_back(c);
    return out;
  }
  // The picture handle is the last argument of an image call; a text call has none, so callers
  // check the op first.
  static int Image(const fake::Call& c) { return static_cast<int>(c.args.back()); }
};

TEST_F(SceneTest, TitleShowsOnlyThePictureAndTheCaption) {
  StartGame();
  auto drawn = Drawn(FrameCalls(0, 300, 300));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].op, "DrawImage");
  EXPECT_EQ(Image(drawn[0]), game->titleImage);
  EXPECT_EQ(drawn[0].args[0], 0);
  EXPECT_EQ(drawn[1].op, "DrawText");
  EXPECT_EQ(drawn[1].text, "Click to Start !");
  EXPECT_EQ(drawn[1].args[0], 300);
  EXPECT_EQ(drawn[1].args[1], 380);
  EXPECT_EQ(static_cast<unsigned>(drawn[1].args[2]), 0xFF404040u);
  EXPECT_EQ(fake::CallsOf("LoadImage").size(), 1u) << "the title loads once, not every frame";
  FrameCalls(0, 300, 300);
  EXPECT_EQ(fake::CallsOf("LoadImage").size(), 1u);
}

TEST_F(SceneTest, ReadyFrameDrawsTheSceneInOrderWithTheGuideStraightRight) {
  StartGame();
  ToReady();
  // The pointer is level with the cannon's pivot at y 405, which makes the aim angle 0.
  Frames(2, 0, 400, 405);
  auto drawn = Drawn(FrameCalls(0, 400, 405));
  const GameRecord& g = *game;
  std::vector<int> images;
  std::vector<std::string> texts;
  for (const auto& c : drawn) {
    if (c.op == "DrawText") texts.push_back(c.text);
    else if (Image(c) != g.fogImage) images.push_back(Image(c));
  }
  // Order matters because later pictures cover earlier ones: the guide dots lie under the creature
  // and the cannon, and the panel goes down before the lives icon on it.
  const std::vector<int> expected = {
      g.backgroundImage, g.guideDotImage,   g.guideDotImage, g.guideDotImage,
      g.guideDotImage,  g.guideDotImage,    g.creatureImage, g.barrelImage,
      g.cannonBaseImage, g.targetImage,     g.frameImage,    g.livesIconImage,
      g.blockImage};
  EXPECT_EQ(images, expected);
  const std::vector<std::string> hud = {"SCORE:0", "    × 3", "HIGH SCORE:0", "①マウスで方角決定",
                                        "②クリック長押しで溜め", "③クリックを離して発射！"};
  EXPECT_EQ(texts, hud);

  std::vector<std::pair<int, int>> dots;
  for (const auto& c : drawn)
    if (c.op == "DrawImageRotated" && Image(c) == g.guideDotImage)
      dots.push_back({int(c.args[0]), int(c.args[1])});
  // For a level shot x grows by an even 32 a dot, 130 to 258, while y sinks 0, 0, 1, 4 and 8
  // pixels below 385, the curve of a falling shot.
  const std::vector<std::pair<int, int>> expectedDots = {
      {130, 385}, {162, 385}, {194, 386}, {226, 389}, {258, 393}};
  EXPECT_EQ(dots, expectedDots);
}

TEST_F(SceneTest, BlendAndColourAroundTheGuideThePanelAndTheParticles) {
  StartGame();
  ToReady();
  // A live puff would add its own blend calls to the sequence; an empty pool still leaves the
  // closing return to alpha 255.
  ClearParticles(&game->particles);
  auto calls = FrameCalls(0, 400, 300);
  std::vector<std::string> seq;
  for (const auto& c : calls) {
    // Each entry reads B, mode, colon, parameter: B1:100 is alpha at 100 and B2:200 is additive at
    // 200.
    if (c.op == "SetBlend") seq.push_back("B" + std::to_string(int(c.args[0])) + ":" +
                                          std::to_string(int(c.args[1])));
    if (c.op == "DrawImageRotated" && Image(c) == game->frameImage) {
      seq.push_back("panel");
      // In a rotated draw, argument 4 is the scale and argument 0 the x position.
      EXPECT_EQ(c.args[4], 1.3);
      EXPECT_EQ(c.args[0], 5);
    }
    if (c.op == "DrawImageRotated" && Image(c) == game->guideDotImage) seq.push_back("dot");
  }
  // Particles end at alpha 255; the scene sets it again; the guide at 100; the panel additive.
  const std::vector<std::string> expected = {"B1:255", "B1:255", "B1:100", "dot", "dot", "dot",
                                             "dot",    "dot",    "B1:255", "B2:200", "panel",
                                             "B1:255"};
  EXPECT_EQ(seq, expected);
}

TEST_F(SceneTest, ChargeRingPulsesRedAroundTheCannon) {
  StartGame();
  ToReady();
  Frame(1);
  // The press frame counts as 1, so 148 more make 149 and the captured frame is the 150th, still
  // short of the 200 at which the shot fires by itself.
  Frames(148, 1);  // heldFrames 149
  auto calls = FrameCalls(1, 300, 300);  // heldFrames 150: v = 50
  ASSERT_EQ(game->phase, Charging);
  size_t ring = 0;
  for (; ring < calls.size(); ++ring)
    if (calls[ring].op == "DrawImageRotated" && Image(calls[ring]) == game->chargeRingImage) break;
  ASSERT_LT(ring, calls.size());
  // The index is unsigned, so without this check ring - 2 could wrap round to a huge value.
  ASSERT_GE(ring, 2u);
  EXPECT_EQ(calls[ring - 2].op, "SetBlend");
  EXPECT_EQ(calls[ring - 2].args, (std::vector<double>{1, 50}));
  EXPECT_EQ(calls[ring - 1].args, (std::vector<double>{255, 0, 0}));
  EXPECT_EQ(calls[ring].args, (std::vector<double>{100, 385, 50, 50, 1.5, 0, double(game->chargeRingImage)}));
  EXPECT_EQ(calls[ring + 1].args, (std::vector<double>{0, 0}));
  // White has to come back after the ring, or what is drawn next would be tinted red.
  EXPECT_EQ(calls[ring + 2].args, (std::vector<double>{255, 255, 255}));
  // The guide keeps the aim of the press while the pointer moves.
  auto moved = FrameCalls(1, 90, 100);
  for (const auto& c : moved)
    if (c.op == "DrawImageRotated" && Image(c) == game->guideDotImage) {
      // The pointer is now straight above the cannon; a guide that followed it would stand at the
      // cannon's x of 100 instead of leaning to the right.
      EXPECT_GT(c.args[0], 100);
    }
}

TEST_F(SceneTest, LoadingFrameAlreadyShowsScoreLivesAndHighScore) {
  StartGame();
  // A value other than the starting 0 shows that the caption comes from the record.
  game->highScore = 7;
  Click();
  ASSERT_EQ(game->phase, Loading);
  // The click's release only switches the phase to Loading; the next frame is the one that runs in
  // it, so the calls are counted from here.
  size_t first = fake::Get().calls.size();
  Frame(0);
  std::vector<std::string> texts;
  for (size_t i = first; i < fake::Get().calls.size(); ++i)
    if (fake::Get().calls[i].op == "DrawText") texts.push_back(fake::Get().calls[i].text);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "SCORE:0");
  EXPECT_EQ(texts[1], "    × 3");
  EXPECT_EQ(texts[2], "HIGH SCORE:7");
}

}  // namespace
