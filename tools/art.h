// art.h -- every picture of the game as a cairo routine drawing in that picture's own pixels
#pragma once

#include <cairo.h>

// Each routine draws onto a transparent surface of the stated size; the title reuses
// several of them by moving and scaling the context first.
namespace art {

void Punyura(cairo_t* cr);     // 32 x 32, centre (16, 16), facing right (angle 0)
void CannonBase(cairo_t* cr);  // 100 x 100, the barrel turns about (50, 50)
void Barrel(cairo_t* cr);      // 60 x 40, its pivot 10 px left of the image on the middle line
void Target(cairo_t* cr);      // 32 x 32
void Block(cairo_t* cr);       // 32 x 32, the yellow block that knocks shots back
void ChargeRing(cairo_t* cr);  // 100 x 100, white; the game tints it
void Fog(cairo_t* cr);         // 100 x 100, drawn additively
void GuideDot(cairo_t* cr);    // 6 x 6
void LivesIcon(cairo_t* cr);   // 16 x 16
void ScorePanel(cairo_t* cr);  // 125 x 68, drawn additively under the score lines
void Droplet(cairo_t* cr);     // 100 x 100, drawn additively at a tenth of its size
void Background(cairo_t* cr);  // 640 x 480
void Title(cairo_t* cr);       // 640 x 480
void Icon(cairo_t* cr, int size);  // size x size, the creature facing the player: the menu icon

}  // namespace art
