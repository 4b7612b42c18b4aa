// decode.cpp -- pictures decoded in the module with stb_image, alpha kept
#include <cstdint>
#include <vector>

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/soft/backend_hooks.h"

bool DecodePicture(const char* path, std::vector<std::uint32_t>* argb, int* width, int* height,
                   bool* hasAlpha, const char** why) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load(path, &w, &h, &channels, 4);
  if (rgba == nullptr) {
    *why = stbi_failure_reason();
    return false;
  }
  // stb_image gives a paletted picture with a transparent entry an alpha channel (4 channels).
  *hasAlpha = channels == 2 || channels == 4;
  argb->resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < argb->size(); ++i) {
    const stbi_uc* p = rgba + 4 * i;
    (*argb)[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                 static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  }
  stbi_image_free(rgba);
  *width = w;
  *height = h;
  return true;
}
