// pictures.cpp -- the list of the game's pictures, their sizes, and the PNG output
#include "pictures.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

#include "art.h"

namespace pictures {

namespace {

constexpr char kTitleFont[] = "IPAGothic";

struct Picture {
  const char* file;
  int width, height;  // px
  void (*draw)(cairo_t*);
};

constexpr Picture kPictures[] = {
    {"punyura.png", 32, 32, art::Punyura},      {"taihou+.png", 100, 100, art::CannonBase},
    {"hou.png", 60, 40, art::Barrel},           {"target.png", 32, 32, art::Target},
    {"block.png", 32, 32, art::Block},          {"maru2.png", 100, 100, art::ChargeRing},
    {"haikei.png", 640, 480, art::Background},  {"fog.png", 100, 100, art::Fog},
    {"hougaku+.png", 6, 6, art::GuideDot},      {"zannki.png", 16, 16, art::LivesIcon},
    {"waku.png", 125, 68, art::ScorePanel},     {"maru3.png", 100, 100, art::Droplet},
    {"title.png", 640, 480, art::Title},
};

// Cairo quietly falls back to another face when the one asked for is missing, which would
// put the wrong letters on the title; so the font is looked up first and its absence is an error.
bool TitleFontInstalled() {
  if (!FcInit()) return false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kTitleFont));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = false;
  FcChar8* family = nullptr;
  for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    found = found || std::strcmp(reinterpret_cast<const char*>(family), kTitleFont) == 0;
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

bool Write(const Picture& picture, const std::string& folder) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  picture.draw(cr);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  const std::string path = folder + "/" + picture.file;
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "make_assets: %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace

bool WriteAll(const std::string& folder) {
  if (!TitleFontInstalled()) {
    std::fprintf(stderr, "make_assets: the font \"%s\" is not installed (fonts-ipafont-gothic)\n", kTitleFont);
    return false;
  }
  for (const Picture& picture : kPictures)
    if (!Write(picture, folder)) return false;
  return true;
}

}  // namespace pictures
