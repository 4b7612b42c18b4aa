// picture_decoder.cpp -- DecodePicture for the drawing core: PNG files decoded by stb_image into ARGB pixels
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO  // the file is read here, whole, so that its chunks can be looked at too
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/backend.h"
#include "platform/soft/backend_hooks.h"

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Whether the PNG carries transparency of its own: an alpha channel (grey or colour with
// alpha), a tRNS colour key in a grey or RGB one, or a palette entry tRNS makes less than
// opaque. stb_image says 4 channels for a palette with any tRNS at all and 1 or 3 for a keyed
// grey or RGB one (whose keyed pixels it does make transparent), so the chunks are asked.
bool CarriesTransparency(const std::vector<unsigned char>& file) {
  int colourType = -1;
  for (std::size_t at = sizeof kSignature; at + 12 <= file.size();) {
    std::uint32_t length = U32(&file[at]);
    const unsigned char* type = &file[at + 4];
    const unsigned char* data = type + 4;
    if (length > file.size() - at - 12) break;
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) colourType = data[9];
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "tRNS", 4) == 0) {
      if (colourType != 3) return true;
      for (std::uint32_t i = 0; i < length; ++i) {
        if (data[i] < 255) return true;
      }
    }
    at += 12 + length;
  }
  return colourType == 4 || colourType == 6;
}

// The whole file; false, with errno's word for it, when it cannot be read.
bool ReadFile(const char* path, std::vector<unsigned char>* bytes, const char** why) {
  std::FILE* file = OpenGameFile(path);
  if (file == nullptr) {
    *why = std::strerror(errno);
    return false;
  }
  bool read = std::fseek(file, 0, SEEK_END) == 0;
  long size = read ? std::ftell(file) : -1;
  read = size >= 0 && size <= INT_MAX && std::fseek(file, 0, SEEK_SET) == 0;
  if (read) {
    bytes->resize(static_cast<std::size_t>(size));
    read = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
  }
  std::fclose(file);
  if (!read) *why = "cannot read it";
  return read;
}

}  // namespace

bool DecodePicture(const char* path, std::vector<std::uint32_t>* argb, int* width, int* height,
                   bool* hasAlpha, const char** why) {
  std::vector<unsigned char> file;
  if (!ReadFile(path, &file, why)) return false;
  if (file.size() < sizeof kSignature || std::memcmp(file.data(), kSignature, sizeof kSignature) != 0) {
    *why = file.empty() ? "the file is empty" : "not a PNG file";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h,
                                        &channels, 4);
  if (rgba == nullptr) {
    *why = stbi_failure_reason();
    return false;
  }
  *hasAlpha = CarriesTransparency(file);
  std::vector<unsigned char>().swap(file);
  argb->resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < argb->size(); ++i) {
    const stbi_uc* p = rgba + 4 * i;
    (*argb)[i] = static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
                 static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  }
  stbi_image_free(rgba);
  *width = w;
  *height = h;
  return true;
}
