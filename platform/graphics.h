// graphics.h -- images, blending and colour on the 640 x 480 back buffer
#pragma once

constexpr int kNoImage = -1;  // an empty image slot

// Blend modes for SetBlend; the parameter is clamped to 0..255.
constexpr int kBlendNone = 0;   // image alpha only, parameter ignored
constexpr int kBlendAlpha = 1;  // opacity = image alpha * parameter / 255
constexpr int kBlendAdd = 2;    // adds colour * image alpha * parameter / 255

int LoadImage(const char* path);  // PNG with alpha; kNoImage when missing or undecodable
void ReleaseImage(int image);     // the handle then draws nothing; kNoImage is ignored

// Every draw returns 0, or -1 and draws nothing when the handle holds no image.
// Top-left corner of the image at (x, y), unscaled.
int DrawImage(int x, int y, int image);
// Image point p lands on (x, y) + R(angle) * scale * (p - pivot); the pivot may
// lie outside the image and a positive angle turns clockwise on the screen.
int DrawImageRotated(int x, int y, int pivotX, int pivotY, double scale, double angle, int image);
// The same with separate horizontal and vertical scales along the image's axes.
int DrawImageRotated2(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY,
                      double angle, int image);

void SetBlend(int mode, int parameter);  // stays in force for images and texts until changed
void SetDrawColour(int r, int g, int b);  // multiplies later images and texts by value / 255

// Colour value 0xFFRRGGBB for the text operations.
int MakeColour(int r, int g, int b);

// How SetBlend takes its parameter, and SetDrawColour and MakeColour their channels: into 0..255.
inline int Clamp255(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }
