// picture.h -- a decoded picture as the core draws it: straight and premultiplied pixels, each row's visible extent
#pragma once

#include <cstdint>
#include <vector>

// A view of a picture's pixels, row after row without padding.
struct Picture {
  const std::uint32_t* argb = nullptr;           // straight (not premultiplied) alpha
  const std::uint32_t* premultiplied = nullptr;  // each colour times alpha / 255
  // For each row, the first column and the end of the columns that are not wholly transparent
  // (equal for a clear row): no draw changes a pixel under a transparent one.
  const int* rowExtents = nullptr;
  int width = 0;
  int height = 0;
  // The smallest rectangle of picture pixels holding every one that is not wholly transparent:
  // a draw changes nothing of the screen outside what this covers. Empty for a clear picture.
  int visibleX0 = 0;
  int visibleY0 = 0;
  int visibleX1 = 0;
  int visibleY1 = 0;
  bool opaque = false;  // every alpha 255: drawn by row copies where nothing blends it
  int identity = -1;    // the image handle: the same pixels as long as it stays loaded
};

// The pixels a view points into.
struct PictureData {
  std::vector<std::uint32_t> argb;
  std::vector<std::uint32_t> premultiplied;  // empty when argb is wholly opaque and serves
  std::vector<int> rowExtents;
  Picture view;
};

// Fills in data->view, the premultiplied pixels and the extents from data->argb (width x height).
void FinishPicture(PictureData* data, int width, int height, int identity);

// Makes every black pixel transparent: the rule for a picture without transparency of its own.
void KeyOutBlack(std::vector<std::uint32_t>* argb);

// Gives the memory back now, not when the data is next filled.
void FreePicture(PictureData* data);
