// pixel_ops.h -- what one pixel becomes: products of 8-bit values, mixing, adding, premultiplying
#pragma once

#include <cstdint>

// a * b / 255, rounded, for a and b in 0..255.
inline unsigned Mul255(unsigned a, unsigned b) {
  unsigned t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Image alpha 0..255 to an opacity 0..256 (256: wholly the picture) at a blend parameter
// 0..255: round(alpha * parameter * 256 / 65025). Each parameter's table is made on its first
// use and kept.
const std::uint16_t* OpacityTable(int parameter);

// The share 0..256 of a colour channel that an additive draw adds at a blend parameter and a
// drawing colour channel, both 0..255.
inline std::uint16_t AddFactor(int tint, int parameter) {
  return static_cast<std::uint16_t>((tint * parameter * 256 + 32512) / 65025);
}

// d and s mixed at opacity o (0..256); red and blue side by side in one multiply. Opaque.
inline std::uint32_t Over(std::uint32_t d, std::uint32_t s, unsigned o) {
  unsigned rb = ((s & 0xFF00FFu) * o + (d & 0xFF00FFu) * (256 - o)) >> 8;
  unsigned g = ((s & 0xFF00u) * o + (d & 0xFF00u) * (256 - o)) >> 8;
  return 0xFF000000u | (rb & 0xFF00FFu) | (g & 0xFF00u);
}

// d plus s at share o (0..256), each channel stopping at 255. Opaque.
inline std::uint32_t Add(std::uint32_t d, std::uint32_t s, unsigned o) {
  unsigned rb = ((((s & 0xFF00FFu) * o) >> 8) & 0xFF00FFu) + (d & 0xFF00FFu);
  unsigned g = ((((s & 0xFF00u) * o) >> 8) & 0xFF00u) + (d & 0xFF00u);
  unsigned carry = rb & 0x01000100u;
  rb |= carry - (carry >> 8);
  if (g > 0xFF00u) g = 0xFF00u;
  return 0xFF000000u | (rb & 0xFF00FFu) | g;
}

// Each colour channel of s times its alpha / 255; the alpha kept.
inline std::uint32_t Premultiply(std::uint32_t s) {
  unsigned a = s >> 24;
  return (s & 0xFF000000u) | Mul255(s >> 16 & 0xFF, a) << 16 | Mul255(s >> 8 & 0xFF, a) << 8 |
         Mul255(s & 0xFF, a);
}

// Each colour channel of s times its factor / 256 (0..256), rounded down; alpha 0. What an
// additive draw adds, worked out once for a picture it draws again and again.
inline std::uint32_t ScaleChannels(std::uint32_t s, unsigned red, unsigned green, unsigned blue) {
  return ((s >> 16 & 0xFF) * red >> 8) << 16 | ((s >> 8 & 0xFF) * green >> 8) << 8 |
         ((s & 0xFF) * blue >> 8);
}

// d plus s per colour channel, each stopping at 255. Opaque.
inline std::uint32_t AddSaturated(std::uint32_t d, std::uint32_t s) {
  unsigned r = (d >> 16 & 0xFF) + (s >> 16 & 0xFF);
  unsigned g = (d >> 8 & 0xFF) + (s >> 8 & 0xFF);
  unsigned b = (d & 0xFF) + (s & 0xFF);
  return 0xFF000000u | (r < 255 ? r : 255) << 16 | (g < 255 ? g : 255) << 8 | (b < 255 ? b : 255);
}
