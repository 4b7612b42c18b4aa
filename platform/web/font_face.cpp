// font_face.cpp -- FontFace for the shared fonts: the face packed into the module's files at build time
#include <cstdio>

#include "platform/common/fonts.h"

namespace {

// Written beside its licence and the note on the original by tools/web/font_subset.py.
constexpr const char* kFaceFile = "font/punyura-gothic.ttf";

}  // namespace

bool FontFace(char* path, int size, int* index) {
  *index = 0;
  return std::snprintf(path, static_cast<size_t>(size), "%s", kFaceFile) < size;
}
