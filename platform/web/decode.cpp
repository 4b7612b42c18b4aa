// decode.cpp -- pictures decoded in the module with stb_image, alpha kept
#include <vector>

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/system.h"
#include "platform/web/backend.h"

bool DecodePicture(const char* path, std::vector<unsigned>* argb, int* width, int* height) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load(path, &w, &h, &channels, 4);
  if (rgba == nullptr) {
    WriteLog("cannot load image %s: %s", path, stbi_failure_reason());
    return false;
  }
  // Grey and RGB pictures have no transparency of their own: their black is see-through.
  bool keyBlack = channels == 1 || channels == 3;
  argb->resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < argb->size(); ++i) {
    const stbi_uc* p = rgba + 4 * i;
    unsigned alpha = keyBlack && (p[0] | p[1] | p[2]) == 0 ? 0 : p[3];
    (*argb)[i] = alpha << 24 | static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2];
  }
  stbi_image_free(rgba);
  *width = w;
  *height = h;
  return true;
}
