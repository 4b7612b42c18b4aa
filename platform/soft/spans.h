// spans.h -- what a row of destination pixels becomes under each way of drawing, given the picture's pixels for it
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/soft/pixel_ops.h"

// Each operation works on whole spans, so that sampling a turned or scaled picture and blending
// it are two tight loops. kSource says which of the picture's pixels it reads. Under Emscripten,
// -msimd128 -msse2 turns the SSE2 paths into WebAssembly SIMD; without SSE2 the scalar loops do
// all of a span.
enum class SourceKind {
  kStraight,       // the picture as decoded
  kPremultiplied,  // each colour times its alpha / 255
  kScaled,         // premultiplied, then times the draw's additive factors (ScaleChannels)
};

#ifdef __SSE2__
// The last count (1 to 3) pixels of a span as a block of four padded with zeros, which add
// nothing, and back. A fog puff's rows end anywhere. The block is put together and taken apart
// in registers: stored as pixels and loaded back as a block it would stall the processor, which
// cannot forward small stores to a larger load.
inline __m128i LoadTail(const std::uint32_t* p, int count) {
  int second = count > 1 ? static_cast<int>(p[1]) : 0;
  int third = count > 2 ? static_cast<int>(p[2]) : 0;
  return _mm_setr_epi32(static_cast<int>(p[0]), second, third, 0);
}
inline void StoreTail(std::uint32_t* p, __m128i block, int count) {
  p[0] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(block));
  if (count > 1) p[1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(block, 1)));
  if (count > 2) p[2] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(block, 2)));
}
#endif

// An opaque picture at full opacity, untinted.
struct CopyOp {
  static constexpr SourceKind kSource = SourceKind::kStraight;
  void Span(std::uint32_t* d, const std::uint32_t* s, int n) const {
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
  }
};

// The picture over what lies below at its alpha times the blend parameter.
struct OverOp {
  static constexpr SourceKind kSource = SourceKind::kStraight;
  const std::uint16_t* opacity;  // OpacityTable(parameter)
  void Span(std::uint32_t* d, const std::uint32_t* s, int n) const {
    int i = 0;
#ifdef __SSE2__
    // A sprite is mostly wholly opaque or wholly clear, four pixels at a time; the four at its
    // edges, and every four of a draw at part opacity (the guide dots), are mixed together.
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const bool wholly = opacity[255] == 256;
    for (; i + 4 <= n; i += 4) {
      __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      __m128i alpha = _mm_and_si128(source, alphaMask);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
      if (wholly && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), source);
      } else {
        Mix4(d + i, s + i, source, zero);
      }
    }
#endif
    Blend(d + i, s + i, n - i);
  }
  void Blend(std::uint32_t* d, const std::uint32_t* s, int n) const {
    for (int i = 0; i < n; ++i) {
      unsigned o = opacity[s[i] >> 24];
      if (o == 0) continue;
      d[i] = o == 256 ? (s[i] | 0xFF000000u) : Over(d[i], s[i], o);
    }
  }
#ifdef __SSE2__
  // Blend for four pixels at once: each channel (s * o + d * (256 - o)) >> 8 as Over has it,
  // in sixteen bits, which the largest sum, 255 * 256, still fits. A pixel at opacity 0 stays
  // as it was, alpha and all.
  void Mix4(std::uint32_t* d, const std::uint32_t* s, __m128i source, __m128i zero) const {
    __m128i o = _mm_setr_epi32(opacity[s[0] >> 24], opacity[s[1] >> 24], opacity[s[2] >> 24],
                               opacity[s[3] >> 24]);
    __m128i twice = _mm_or_si128(o, _mm_slli_epi32(o, 16));  // o in both halves of each pixel
    __m128i oLow = _mm_unpacklo_epi32(twice, twice);          // the first two pixels' channels
    __m128i oHigh = _mm_unpackhi_epi32(twice, twice);
    const __m128i whole = _mm_set1_epi16(256);
    __m128i* at = reinterpret_cast<__m128i*>(d);
    __m128i below = _mm_loadu_si128(at);
    __m128i low = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), oLow),
        _mm_mullo_epi16(_mm_unpacklo_epi8(below, zero), _mm_sub_epi16(whole, oLow)));
    __m128i high = _mm_add_epi16(
        _mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), oHigh),
        _mm_mullo_epi16(_mm_unpackhi_epi8(below, zero), _mm_sub_epi16(whole, oHigh)));
    __m128i mixed = _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
    mixed = _mm_or_si128(mixed, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    __m128i untouched = _mm_cmpeq_epi32(o, zero);
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(untouched, below),
                                      _mm_andnot_si128(untouched, mixed)));
  }
#endif
};

// The same with the picture's colour times the drawing colour first.
struct TintedOverOp {
  static constexpr SourceKind kSource = SourceKind::kStraight;
  const std::uint16_t* opacity;
  unsigned red, green, blue;  // 0..255
  void Span(std::uint32_t* d, const std::uint32_t* s, int n) const {
    for (int i = 0; i < n; ++i) {
      unsigned o = opacity[s[i] >> 24];
      if (o == 0) continue;
      std::uint32_t tinted = Mul255(s[i] >> 16 & 0xFF, red) << 16 |
                             Mul255(s[i] >> 8 & 0xFF, green) << 8 | Mul255(s[i] & 0xFF, blue);
      d[i] = Over(d[i], tinted, o);
    }
  }
};

// d += premultiplied colour * factor / 256 per channel, stopping at 255; the factor folds the
// blend parameter and the drawing colour together (AddFactor).
struct AddOp {
  static constexpr SourceKind kSource = SourceKind::kPremultiplied;
  std::uint16_t blue, green, red;  // 0..256
  void Span(std::uint32_t* d, const std::uint32_t* s, int n) const {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = Factor();
    for (; i + 4 <= n; i += 4) {
      Add4(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), factor, zero);
    }
    if (i < n) AddTail(d + i, LoadTail(s + i, n - i), n - i, factor, zero);
    return;
#endif
    for (; i < n; ++i) d[i] = AddSaturated(d[i], ScaleChannels(s[i], red, green, blue));
  }
  // The same for the pixels row[column[k]], without gathering them first: a stretched picture.
  void SpanOfColumns(std::uint32_t* d, const std::uint32_t* row, const int* column, int n) const {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = Factor();
    for (; i + 4 <= n; i += 4) {
      __m128i source = _mm_setr_epi32(static_cast<int>(row[column[i]]),
                                      static_cast<int>(row[column[i + 1]]),
                                      static_cast<int>(row[column[i + 2]]),
                                      static_cast<int>(row[column[i + 3]]));
      Add4(d + i, source, factor, zero);
    }
    if (i < n) {
      std::uint32_t picked[3];
      for (int k = i; k < n; ++k) picked[k - i] = row[column[k]];
      AddTail(d + i, LoadTail(picked, n - i), n - i, factor, zero);
    }
    return;
#endif
    for (; i < n; ++i) d[i] = AddSaturated(d[i], ScaleChannels(row[column[i]], red, green, blue));
  }
  // out = what Span would add for the pixels s (ScaleChannels), to be added later by AddScaledOp.
  void Scale(std::uint32_t* out, const std::uint32_t* s, int n) const {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = Factor();
    for (; i + 4 <= n; i += 4) {
      __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Scaled4(source, factor, zero));
    }
#endif
    for (; i < n; ++i) out[i] = ScaleChannels(s[i], red, green, blue);
  }
#ifdef __SSE2__
  __m128i Factor() const {
    return _mm_setr_epi16(static_cast<short>(blue), static_cast<short>(green),
                          static_cast<short>(red), 0, static_cast<short>(blue),
                          static_cast<short>(green), static_cast<short>(red), 0);
  }
  static __m128i Scaled4(__m128i source, __m128i factor, __m128i zero) {
    __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), factor), 8);
    __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), factor), 8);
    return _mm_packus_epi16(low, high);
  }
  static void Add4(std::uint32_t* d, __m128i source, __m128i factor, __m128i zero) {
    __m128i* destination = reinterpret_cast<__m128i*>(d);
    _mm_storeu_si128(destination,
                     _mm_adds_epu8(_mm_loadu_si128(destination), Scaled4(source, factor, zero)));
  }
  // Add4 for the last count (1 to 3) pixels, source padded with zeros.
  static void AddTail(std::uint32_t* d, __m128i source, int count, __m128i factor, __m128i zero) {
    StoreTail(d, _mm_adds_epu8(LoadTail(d, count), Scaled4(source, factor, zero)), count);
  }
#endif
};

// AddOp over pixels already scaled by its factors: one saturating add a channel.
struct AddScaledOp {
  static constexpr SourceKind kSource = SourceKind::kScaled;
  void Span(std::uint32_t* d, const std::uint32_t* s, int n) const {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
      __m128i* destination = reinterpret_cast<__m128i*>(d + i);
      __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      _mm_storeu_si128(destination, _mm_adds_epu8(_mm_loadu_si128(destination), source));
    }
    if (i < n) StoreTail(d + i, _mm_adds_epu8(LoadTail(d + i, n - i), LoadTail(s + i, n - i)), n - i);
    return;
#endif
    for (; i < n; ++i) d[i] = AddSaturated(d[i], s[i]);
  }
};
