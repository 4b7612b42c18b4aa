// result_screen.cpp -- the rating table and the result screen's texts
#include "render/result_screen.h"

#include "game/targets.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace {

// Rows must stay in ascending order of minScore, because RatingFor stops at the first threshold
// the score misses. The last row's next must stay nullptr: DrawResultTexts reads the row after any
// row that has one.
constexpr Rating kRatings[] = {
    {0, "評価:E かわうそ", 40, "コメント：おおぷにゅら！当たらないとはふがいない！", nullptr,
     "D評価まであと%d点", 300},
    {kFarTier, "評価:D あざらし", 40, "コメント：愛はお金で買えないけれど、ぷにゅらはお金で買える。",
     "          飼えるかはわからないけれど……", "C評価まであと%d点", 320},
    {kBobbingTier, "評価:C おっとせい", 20, "コメント：ぷにゅらは大変なものを盗んでいきました。",
     "          あなたの時間です。", "B評価まであと%d点", 320},
    {kBlockTier, "評価:B　とど", 40, "コメント：諦めたらそこでぷにゅら終了ですよ", nullptr,
     "A評価まであと%d点", 300},
    {kFastBobbingTier, "評価:A ぷにゅら", 40, "コメント：私を倒しても第二第三のぷにゅらが……", nullptr,
     "S評価まであと%d点", 300},
    {kTopRating, "評価:S ぷにゅら砲", 40, "コメント：俺たちのぷにゅら砲はまだまだこれからだ！", nullptr,
     nullptr, 0},
};
constexpr int kRatingCount = sizeof kRatings / sizeof kRatings[0];

}  // namespace

const Rating& RatingFor(int score) {
  // Row 0's own minScore is not tested, so a negative score also gets it. A score equal to a
  // threshold already earns that row, and the bound is checked before row + 1 is read.
  int row = 0;
  while (row + 1 < kRatingCount && score >= kRatings[row + 1].minScore) ++row;
  return kRatings[row];
}

void DrawResultTexts(const GameRecord& game) {
  const int blue = MakeColour(0, 0, 255);
  DrawStringWithFont(160, 50, "GAMEOVER", game.textColour, game.bigFont);
  DrawTextWithFont(160, 120, game.textColour, game.bigFont, "SCORE:%d", game.score);

  // Keep this a reference into kRatings: (&rating)[1] below steps to the neighbouring row, which a
  // copy would not have. One point short of that row's minScore shows 1.
  const Rating& rating = RatingFor(game.score);
  DrawStringWithFont(rating.lineX, 200, rating.line, blue, game.bigFont);
  DrawText(100, 270, game.textColour, "%s", rating.comment1);
  if (rating.comment2) DrawText(100, 290, game.textColour, "%s", rating.comment2);
  // Every row but the top names the next row's threshold.
  if (rating.next) DrawText(150, rating.nextY, game.textColour, rating.next, (&rating)[1].minScore - game.score);
}
