// title_screen.cpp -- draws the title picture full screen and the caption that asks for a click
#include "render/title_screen.h"

#include "platform/graphics.h"
#include "platform/text.h"

void DrawTitleScreen(const GameRecord& game) {
  DrawImage(0, 0, game.titleImage);
  DrawText(300, 380, game.textColour, "Click to Start !");
}
