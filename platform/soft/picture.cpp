// picture.cpp -- from decoded pixels to what the drawing reads: premultiplied copy, row extents, opacity
#include "platform/soft/picture.h"

#include <algorithm>
#include <cstddef>

#include "platform/soft/pixel_ops.h"

// Derives from argb what the draws read: an opacity flag, a premultiplied copy, row extents and a
// bounding box. The view holds raw pointers into the same PictureData, so its vectors must not be
// resized while the view is in use. KeyOutBlack has to run before FinishPicture, because all of
// these depend on the alpha it clears.
void FinishPicture(PictureData* data, int width, int height, int identity) {
  const std::vector<std::uint32_t>& argb = data->argb;
  bool opaque = true;
  for (std::uint32_t pixel : argb) opaque = opaque && pixel >= 0xFF000000u;
  if (opaque) {
    data->premultiplied.clear();
  } else {
    data->premultiplied.resize(argb.size());
    for (size_t i = 0; i < argb.size(); ++i) data->premultiplied[i] = Premultiply(argb[i]);
  }
  data->rowExtents.assign(2 * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = argb.data() + static_cast<size_t>(y) * width;
    // Alphas 0, 9, 0, 7, 0 give first 1 and end 4, keeping the inner gap; a clear row gives width
    // for both.
    int first = 0;
    int end = width;
    while (first < end && row[first] < 0x01000000u) ++first;
    while (end > first && row[end - 1] < 0x01000000u) --end;
    data->rowExtents[2 * y] = first;
    data->rowExtents[2 * y + 1] = end;
  }
  Picture& view = data->view;
  // The box starts inside out, so a wholly clear picture keeps visibleX0 above visibleX1 and
  // counts as empty.
  view.visibleX0 = width;
  view.visibleY0 = height;
  view.visibleX1 = 0;
  view.visibleY1 = 0;
  for (int y = 0; y < height; ++y) {
    int first = data->rowExtents[2 * y];
    int end = data->rowExtents[2 * y + 1];
    if (first >= end) continue;
    view.visibleX0 = std::min(view.visibleX0, first);
    view.visibleX1 = std::max(view.visibleX1, end);
    view.visibleY0 = std::min(view.visibleY0, y);
    view.visibleY1 = y + 1;
  }
  view.argb = argb.data();
  view.premultiplied = opaque ? argb.data() : data->premultiplied.data();
  view.rowExtents = data->rowExtents.data();
  view.width = width;
  view.height = height;
  view.opaque = opaque;
  view.identity = identity;
}

void KeyOutBlack(std::vector<std::uint32_t>* argb) {
  for (std::uint32_t& pixel : *argb) {
    if ((pixel & 0xFFFFFFu) == 0) pixel = 0;
  }
}

void FreePicture(PictureData* data) {
  // Swapping with an empty temporary releases the storage; clear() would keep the capacity.
  std::vector<std::uint32_t>().swap(data->argb);
  std::vector<std::uint32_t>().swap(data->premultiplied);
  std::vector<int>().swap(data->rowExtents);
  data->view = Picture();
}
