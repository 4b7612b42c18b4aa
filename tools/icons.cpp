// icons.cpp -- make_icons: draws the desktop menu icon, the creature, into a hicolor icon tree or a Windows .ico
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "art.h"

namespace {

// The icon drawn at size x size pixels; *status says whether it was.
cairo_surface_t* DrawIcon(int size, cairo_status_t* status) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  art::Icon(cr, size);
  *status = cairo_status(cr);
  cairo_destroy(cr);
  return surface;
}

bool WriteIcon(const std::filesystem::path& folder, int size) {
  const std::filesystem::path apps = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
  std::error_code error;
  std::filesystem::create_directories(apps, error);
  if (error) {
    std::fprintf(stderr, "make_icons: cannot make %s: %s\n", apps.c_str(), error.message().c_str());
    return false;
  }
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  cairo_surface_t* surface = DrawIcon(size, &status);
  const std::string path = (apps / "punyura.png").string();
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void Put(std::vector<unsigned char>* out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An icon file of PNG images, one per size (at most 256 px), as Windows Vista and later read it.
bool WriteIco(const char* path, const std::vector<int>& sizes) {
  std::vector<std::vector<unsigned char>> images;
  for (int size : sizes) {
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    cairo_surface_t* surface = DrawIcon(size, &status);
    images.emplace_back();
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, AppendBytes, &images.back());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "make_icons: %s: %s\n", path, cairo_status_to_string(status));
      return false;
    }
  }
  std::vector<unsigned char> ico;
  Put(&ico, 0, 2);
  Put(&ico, 1, 2);  // an icon, not a cursor
  Put(&ico, static_cast<unsigned>(sizes.size()), 2);
  unsigned at = 6 + 16 * static_cast<unsigned>(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    Put(&ico, sizes[i] >= 256 ? 0 : sizes[i], 1);  // 0 stands for 256
    Put(&ico, sizes[i] >= 256 ? 0 : sizes[i], 1);
    Put(&ico, 0, 2);   // no palette
    Put(&ico, 1, 2);   // planes
    Put(&ico, 32, 2);  // bits a pixel
    Put(&ico, static_cast<unsigned>(images[i].size()), 4);
    Put(&ico, at, 4);
    at += static_cast<unsigned>(images[i].size());
  }
  for (const auto& image : images) ico.insert(ico.end(), image.begin(), image.end());
  std::FILE* file = std::fopen(path, "wb");
  bool written = file != nullptr && std::fwrite(ico.data(), 1, ico.size(), file) == ico.size();
  if (file != nullptr && std::fclose(file) != 0) written = false;
  if (!written) std::fprintf(stderr, "make_icons: cannot write %s\n", path);
  return written;
}

}  // namespace

// Usage: make_icons --ico FILE SIZE... writes one Windows icon file holding every size (at most 256 px);
// make_icons FOLDER SIZE... writes FOLDER/<SIZE>x<SIZE>/apps/punyura.png for each size (px).
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s HICOLOR_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  const bool ico = std::string(argv[1]) == "--ico";
  const int first = ico ? 3 : 2;
  if (argc <= first) {
    std::fprintf(stderr, "usage: %s --ico FILE SIZE...\n", argv[0]);
    return 2;
  }
  std::vector<int> sizes;
  for (int i = first; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 1 || size > (ico ? 256 : 1024)) {
      std::fprintf(stderr, "make_icons: not a size in pixels: %s\n", argv[i]);
      return 2;
    }
    sizes.push_back(static_cast<int>(size));
  }
  if (ico) return WriteIco(argv[2], sizes) ? 0 : 1;
  for (int size : sizes) {
    if (!WriteIcon(argv[1], size)) return 1;
  }
  return 0;
}
