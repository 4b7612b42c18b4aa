// icons.cpp -- make_icons: draws the desktop menu icon, the creature, into a hicolor icon tree
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "art.h"

namespace {

bool WriteIcon(const std::filesystem::path& folder, int size) {
  const std::filesystem::path apps = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
  std::error_code error;
  std::filesystem::create_directories(apps, error);
  if (error) {
    std::fprintf(stderr, "make_icons: cannot make %s: %s\n", apps.c_str(), error.message().c_str());
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  art::Icon(cr, size);
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  const std::string path = (apps / "punyura.png").string();
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace

// Usage: make_icons FOLDER SIZE... writes FOLDER/<SIZE>x<SIZE>/apps/punyura.png for each size (px).
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s HICOLOR_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 1 || size > 1024) {
      std::fprintf(stderr, "make_icons: not a size in pixels: %s\n", argv[i]);
      return 2;
    }
    if (!WriteIcon(argv[1], static_cast<int>(size))) return 1;
  }
  return 0;
}
