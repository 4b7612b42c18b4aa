// font_face.cpp -- FontFace for the shared fonts: the face packed into the module's files at build time
#include <cstdio>

#include "platform/common/fonts.h"

namespace {

// Cut down to the game's characters at build time (platform/web/CMakeLists.txt).
constexpr const char* kFaceFile = "font/punyura-gothic.ttf";

}  // namespace

bool FontFace(char* path, int size, int* index) {
  *index = 0;
  return std::snprintf(path, static_cast<size_t>(size), "%s", kFaceFile) < size;
}
