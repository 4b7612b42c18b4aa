// compositor.cpp -- the back buffer as our own pixels: cleared, drawn into by tight loops, shown whole
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/graphics.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/read_back.h"
#include "platform/system.h"

// SDL's software renderer blends through generic blitters at some 60 instructions a pixel and
// makes temporary surfaces for scaled copies at the screen's edge; a frame of this game is a
// few dozen small pictures over one full-screen one, so they are drawn here instead, straight
// into a streaming texture. The renderer only copies that texture to the window, so a machine
// with a GPU still presents it accelerated.

namespace {

SDL_Texture* texture = nullptr;  // streaming, in the window's own format where that is 32-bit
bool blackIsZero = false;        // the texture has no alpha byte: clearing is a memset
int screenWidth = 0;
int screenHeight = 0;
Uint32* target = nullptr;  // the locked texture, from the first draw of a frame to its present
int targetPitch = 0;       // in pixels
std::vector<Uint32> sampled;  // one row of a turned or scaled picture, as sampled for blending
std::vector<int> columns;     // the picture's column for each pixel of an unturned row
bool lockFailureLogged = false;
bool clearPending = false;  // ClearScreen was called and no draw has needed the black yet

bool Lock() {
  if (target != nullptr) return true;
  if (texture == nullptr) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    if (!lockFailureLogged) WriteLog("cannot lock the back buffer: %s", SDL_GetError());
    lockFailureLogged = true;
    return false;
  }
  target = static_cast<Uint32*>(pixels);
  targetPitch = pitch / 4;
  return true;
}

// The black of ClearScreen, when a draw needs it under its pixels.
bool Prepare() {
  if (!Lock()) return false;
  if (!clearPending) return true;
  clearPending = false;
  for (int row = 0; row < screenHeight; ++row) {
    Uint32* d = target + row * targetPitch;
    if (blackIsZero) {
      std::memset(d, 0, static_cast<size_t>(screenWidth) * 4);
    } else {
      std::fill_n(d, screenWidth, 0xFF000000u);  // opaque black: no window of ours is see-through
    }
  }
  return true;
}

void Unlock() {
  if (target == nullptr) return;
  SDL_UnlockTexture(texture);
  target = nullptr;
}

// a * b / 255, rounded, for a and b in 0..255.
inline unsigned Mul255(unsigned a, unsigned b) {
  unsigned t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Image alpha 0..255 to an opacity 0..256 (256: wholly the picture) at a blend parameter; the
// table is rebuilt only when a draw comes with another parameter than the one before.
const Uint16* OpacityTable(int parameter) {
  static Uint16 table[256];
  static int tableParameter = -1;
  if (parameter != tableParameter) {
    for (unsigned a = 0; a < 256; ++a) {
      table[a] = static_cast<Uint16>((a * static_cast<unsigned>(parameter) * 256 + 32512) / 65025);
    }
    tableParameter = parameter;
  }
  return table;
}

// d and s mixed at opacity o (0..256); red and blue side by side in one multiply.
inline Uint32 Over(Uint32 d, Uint32 s, unsigned o) {
  unsigned rb = ((s & 0xFF00FFu) * o + (d & 0xFF00FFu) * (256 - o)) >> 8;
  unsigned g = ((s & 0xFF00u) * o + (d & 0xFF00u) * (256 - o)) >> 8;
  return 0xFF000000u | (rb & 0xFF00FFu) | (g & 0xFF00u);
}

// d plus s at share o (0..256), each channel stopping at 255.
inline Uint32 Add(Uint32 d, Uint32 s, unsigned o) {
  unsigned rb = ((((s & 0xFF00FFu) * o) >> 8) & 0xFF00FFu) + (d & 0xFF00FFu);
  unsigned g = ((((s & 0xFF00u) * o) >> 8) & 0xFF00u) + (d & 0xFF00u);
  unsigned carry = rb & 0x01000100u;
  rb |= carry - (carry >> 8);
  if (g > 0xFF00u) g = 0xFF00u;
  return 0xFF000000u | (rb & 0xFF00FFu) | g;
}

// What a row of destination pixels becomes, given the picture's pixels for them: each
// operation works on whole spans, so that the sampling of a turned or scaled picture and the
// blending are two tight loops. kPremultiplied: the operation reads the picture with its
// colour already multiplied by its alpha.
struct CopyOp {  // an opaque picture at full opacity, untinted
  static constexpr bool kPremultiplied = false;
  void Span(Uint32* d, const Uint32* s, int n) const {
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
  }
};

struct OverOp {
  static constexpr bool kPremultiplied = false;
  const Uint16* opacity;
  void Span(Uint32* d, const Uint32* s, int n) const {
    int i = 0;
#ifdef __SSE2__
    // At full opacity a sprite is mostly wholly opaque or wholly clear, four pixels at a time.
    if (opacity[255] == 256) {
      const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
      const __m128i zero = _mm_setzero_si128();
      for (; i + 4 <= n; i += 4) {
        __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i alpha = _mm_and_si128(source, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), source);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) != 0xFFFF) {
          Blend(d + i, s + i, 4);
        }
      }
    }
#endif
    Blend(d + i, s + i, n - i);
  }
  void Blend(Uint32* d, const Uint32* s, int n) const {
    for (int i = 0; i < n; ++i) {
      unsigned o = opacity[s[i] >> 24];
      if (o == 0) continue;
      d[i] = o == 256 ? (s[i] | 0xFF000000u) : Over(d[i], s[i], o);
    }
  }
};

// The picture's colour times the drawing colour first.
struct TintedOverOp {
  static constexpr bool kPremultiplied = false;
  const Uint16* opacity;
  unsigned red, green, blue;
  void Span(Uint32* d, const Uint32* s, int n) const {
    for (int i = 0; i < n; ++i) {
      unsigned o = opacity[s[i] >> 24];
      if (o == 0) continue;
      Uint32 tinted = Mul255(s[i] >> 16 & 0xFF, red) << 16 | Mul255(s[i] >> 8 & 0xFF, green) << 8 |
                      Mul255(s[i] & 0xFF, blue);
      d[i] = Over(d[i], tinted, o);
    }
  }
};

// dst += premultiplied colour * factor / 256 per channel, stopping at 255; the factor folds
// the blend parameter and the drawing colour together, so a fog puff costs a few vector
// instructions for four pixels.
struct AddOp {
  static constexpr bool kPremultiplied = true;
  Uint16 blue, green, red;  // 0..256
  void Span(Uint32* d, const Uint32* s, int n) const {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = Factor();
    for (; i + 4 <= n; i += 4) {
      Add4(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), factor, zero);
    }
#endif
    for (; i < n; ++i) d[i] = Add1(d[i], s[i]);
  }
  // The same for the pixels row[column[k]], without gathering them first: a stretched fog
  // puff or panel.
  void SpanOfColumns(Uint32* d, const Uint32* row, const int* column, int n) const {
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
#endif
    for (; i < n; ++i) d[i] = Add1(d[i], row[column[i]]);
  }
  Uint32 Add1(Uint32 d, Uint32 s) const {
    unsigned r = (d >> 16 & 0xFF) + ((s >> 16 & 0xFF) * red >> 8);
    unsigned g = (d >> 8 & 0xFF) + ((s >> 8 & 0xFF) * green >> 8);
    unsigned b = (d & 0xFF) + ((s & 0xFF) * blue >> 8);
    return 0xFF000000u | std::min(r, 255u) << 16 | std::min(g, 255u) << 8 | std::min(b, 255u);
  }
#ifdef __SSE2__
  __m128i Factor() const {
    return _mm_setr_epi16(static_cast<short>(blue), static_cast<short>(green),
                          static_cast<short>(red), 0, static_cast<short>(blue),
                          static_cast<short>(green), static_cast<short>(red), 0);
  }
  static void Add4(Uint32* d, __m128i source, __m128i factor, __m128i zero) {
    __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), factor), 8);
    __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), factor), 8);
    __m128i* destination = reinterpret_cast<__m128i*>(d);
    _mm_storeu_si128(destination,
                     _mm_adds_epu8(_mm_loadu_si128(destination), _mm_packus_epi16(low, high)));
  }
#endif
};

// Calls draw(op) with the operation the current draw state asks for; calls nothing when the
// draw cannot change a pixel.
template <typename Draw>
void WithOperation(const Pixels& image, Draw draw) {
  const DrawState& state = CurrentDrawState();
  if (state.mode == kBlendAdd) {
    auto factor = [&state](int tint) {
      return static_cast<Uint16>((tint * state.parameter * 256 + 32512) / 65025);
    };
    AddOp add{factor(state.blue), factor(state.green), factor(state.red)};
    if ((add.red | add.green | add.blue) != 0) draw(add);
    return;
  }
  int parameter = state.mode == kBlendAlpha ? state.parameter : 255;
  if (parameter == 0) return;
  bool tinted = state.red != 255 || state.green != 255 || state.blue != 255;
  if (!tinted) {
    if (image.opaque && parameter == 255) {
      draw(CopyOp{});
    } else {
      draw(OverOp{OpacityTable(parameter)});
    }
    return;
  }
  draw(TintedOverOp{OpacityTable(parameter), static_cast<unsigned>(state.red),
                    static_cast<unsigned>(state.green), static_cast<unsigned>(state.blue)});
}

template <typename Op>
const Uint32* SourceFor(const Pixels& image) {
  return Op::kPremultiplied ? image.premultiplied : image.argb;
}

// Asks for the cache lines of n pixels from p on.
inline void Prefetch(const Uint32* p, int n) {
  const char* from = reinterpret_cast<const char*>(p);
  const char* end = from + static_cast<size_t>(n) * 4;
  for (const char* line = from; line < end; line += 64) __builtin_prefetch(line);
}

// The picture unscaled with its top-left corner at (x, y).
template <typename Op>
void BlitRows(const Pixels& image, int x, int y, Op op) {
  int x0 = std::max(x, 0);
  int x1 = std::min(x + image.width, screenWidth);
  int y0 = std::max(y, 0);
  int y1 = std::min(y + image.height, screenHeight);
  if (x0 >= x1 || y0 >= y1) return;
  const Uint32* source = SourceFor<Op>(image);
  for (int row = y0; row < y1; ++row) {
    const int* extent = image.rowExtents + 2 * (row - y);
    int from = std::max(x0, x + extent[0]);
    int to = std::min(x1, x + extent[1]);
    if (from >= to) continue;
    if constexpr (!std::is_same_v<Op, CopyOp>) {
      // The background's copy has pushed these rows out of the cache by now, and a short row
      // ends before the processor's own prefetching gets going: both rows of the next line
      // are asked for while this one is blended.
      if (row + 1 < y1) Prefetch(target + (row + 1) * targetPitch + from, to - from);
      if (row + 1 < y1) Prefetch(source + (row + 1 - y) * image.width + (from - x), to - from);
    }
    op.Span(target + row * targetPitch + from, source + (row - y) * image.width + (from - x),
            to - from);
  }
}

// Where the centres of a box of destination pixels fall in the picture, in picture pixels.
struct Mapping {
  int x0, x1, y0, y1;     // the box, clipped to the screen
  double u0, v0;          // the centre of its top-left pixel
  double duX, dvX;        // one pixel to the right
  double duY, dvY;        // one row down
};

// Narrows [*lo, *hi] to the k with 0 <= a + k * d <= limit.
bool Narrow(long long a, long long d, long long limit, long long* lo, long long* hi) {
  auto floorDiv = [](long long n, long long m) { return n >= 0 ? n / m : -((-n + m - 1) / m); };
  auto ceilDiv = [&floorDiv](long long n, long long m) { return -floorDiv(-n, m); };
  if (d == 0) return a >= 0 && a <= limit && *lo <= *hi;
  long long from = d > 0 ? ceilDiv(-a, d) : ceilDiv(a - limit, -d);
  long long to = d > 0 ? floorDiv(limit - a, d) : floorDiv(a, -d);
  *lo = std::max(*lo, from);
  *hi = std::min(*hi, to);
  return *lo <= *hi;
}

// Nearest-neighbour sampling in 16.16 fixed point, stepping along each row; each row's span
// inside the picture is solved beforehand, so the loops check no bounds. The samples of a row
// are gathered first and then blended as one span.
template <typename Op>
void MapTurnedRows(const Pixels& image, const Mapping& m, Op op) {
  constexpr double kOne = 65536.0;
  long long du = std::llround(m.duX * kOne);
  long long dv = std::llround(m.dvX * kOne);
  long long uLimit = (static_cast<long long>(image.width) << 16) - 1;
  long long vLimit = (static_cast<long long>(image.height) << 16) - 1;
  const Uint32* source = SourceFor<Op>(image);
  Uint32* out = sampled.data();
  for (int row = m.y0; row < m.y1; ++row) {
    double down = row - m.y0;
    long long u = std::llround((m.u0 + down * m.duY) * kOne);
    long long v = std::llround((m.v0 + down * m.dvY) * kOne);
    long long lo = 0;
    long long hi = m.x1 - m.x0 - 1;
    if (!Narrow(u, du, uLimit, &lo, &hi) || !Narrow(v, dv, vLimit, &lo, &hi)) continue;
    int count = static_cast<int>(hi - lo + 1);
    u += lo * du;
    v += lo * dv;
    for (int k = 0; k < count; ++k) {
      out[k] = source[(v >> 16) * image.width + (u >> 16)];
      u += du;
      v += dv;
    }
    op.Span(target + row * targetPitch + m.x0 + lo, out, count);
  }
}

// out[k] = row[column[k]]: four at a time, the hottest loop of a stretched fog puff.
void Gather(const Uint32* __restrict row, const int* __restrict column, int n,
            Uint32* __restrict out) {
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    out[k] = row[column[k]];
    out[k + 1] = row[column[k + 1]];
    out[k + 2] = row[column[k + 2]];
    out[k + 3] = row[column[k + 3]];
  }
  for (; k < n; ++k) out[k] = row[column[k]];
}

// An unturned picture stretched over a box of whole pixels, sampled at the centres of the
// box's pixels: every row samples the same columns, worked out once for the draw.
template <typename Op>
void StretchRows(const Pixels& image, int boxX, int boxY, int boxW, int boxH, Op op) {
  int i0 = std::max(0, -boxX);
  int i1 = std::min(boxW, screenWidth - boxX);
  int j0 = std::max(0, -boxY);
  int j1 = std::min(boxH, screenHeight - boxY);
  if (i0 >= i1 || j0 >= j1) return;
  unsigned long long stepX = (static_cast<unsigned long long>(image.width) << 16) / boxW;
  unsigned long long stepY = (static_cast<unsigned long long>(image.height) << 16) / boxH;
  int count = i1 - i0;
  int* column = columns.data();
  for (int i = i0; i < i1; ++i) column[i - i0] = static_cast<int>((stepX / 2 + i * stepX) >> 16);
  // The first k whose column is at least a: stepX / 2 + (i0 + k) * stepX >= a << 16.
  auto firstColumnAtLeast = [stepX, i0](int a) {
    long long need = (static_cast<long long>(a) << 16) - static_cast<long long>(stepX / 2);
    long long step = static_cast<long long>(stepX);
    long long i = need <= 0 ? 0 : (need + step - 1) / step;
    return static_cast<int>(std::min<long long>(i - i0, 1 << 30));
  };
  const Uint32* source = SourceFor<Op>(image);
  Uint32* out = sampled.data();
  for (int j = j0; j < j1; ++j) {
    int sourceRow = static_cast<int>((stepY / 2 + j * stepY) >> 16);
    // The columns rise from left to right: the row's visible part is one stretch of them.
    const int* extent = image.rowExtents + 2 * sourceRow;
    int from = std::max(firstColumnAtLeast(extent[0]), 0);
    int to = std::min(firstColumnAtLeast(extent[1]), count);
    if (from >= to) continue;
    Uint32* d = target + (boxY + j) * targetPitch + boxX + i0 + from;
    if constexpr (std::is_same_v<Op, AddOp>) {
      op.SpanOfColumns(d, source + sourceRow * image.width, column + from, to - from);
    } else {
      Gather(source + sourceRow * image.width, column + from, to - from, out);
      op.Span(d, out, to - from);
    }
  }
}

// Pictures stretched to a box they keep being drawn in (the score panel, each fog puff), kept
// as pictures of their own so that each frame draws them unscaled. A size is kept from the
// second frame in a row it is asked for: the charge ring, which grows every frame, is never
// kept. The memory of an entry stays with it for the next size.
struct Stretch {
  int identity = -1;
  int boxW = 0;
  int boxH = 0;
  long long lastFrame = -1;  // drawn in
  std::vector<Uint32> argb;
  std::vector<Uint32> premultiplied;
  std::vector<int> rowExtents;
  Pixels pixels;
};
struct StretchRequest {
  int identity = -1;
  int boxW = 0;
  int boxH = 0;
  long long frame = -1;
};
constexpr int kStretches = 8;
constexpr int kStretchRequests = 16;
constexpr long long kLargestStretch = 256 * 256;  // pixels; larger ones are drawn directly
Stretch stretches[kStretches];
StretchRequest stretchRequests[kStretchRequests];
long long frameNumber = 0;  // counted by ClearScreen

void MakeStretch(const Pixels& image, int boxW, int boxH, Stretch* entry) {
  size_t size = static_cast<size_t>(boxW) * static_cast<size_t>(boxH);
  entry->argb.resize(size);
  entry->premultiplied.resize(image.opaque ? 0 : size);
  entry->rowExtents.resize(2 * static_cast<size_t>(boxH));
  unsigned long long stepX = (static_cast<unsigned long long>(image.width) << 16) / boxW;
  unsigned long long stepY = (static_cast<unsigned long long>(image.height) << 16) / boxH;
  int* column = columns.data();
  for (int i = 0; i < boxW; ++i) column[i] = static_cast<int>((stepX / 2 + i * stepX) >> 16);
  for (int j = 0; j < boxH; ++j) {
    int sourceRow = static_cast<int>((stepY / 2 + j * stepY) >> 16);
    size_t at = static_cast<size_t>(j) * boxW;
    Gather(image.argb + sourceRow * image.width, column, boxW, entry->argb.data() + at);
    if (!image.opaque) {
      Gather(image.premultiplied + sourceRow * image.width, column, boxW,
             entry->premultiplied.data() + at);
    }
    const int* extent = image.rowExtents + 2 * sourceRow;
    int from = static_cast<int>(std::lower_bound(column, column + boxW, extent[0]) - column);
    int to = static_cast<int>(std::lower_bound(column + from, column + boxW, extent[1]) - column);
    entry->rowExtents[2 * j] = from;
    entry->rowExtents[2 * j + 1] = std::max(from, to);
  }
  entry->identity = image.identity;
  entry->boxW = boxW;
  entry->boxH = boxH;
  entry->pixels.argb = entry->argb.data();
  entry->pixels.premultiplied = image.opaque ? entry->argb.data() : entry->premultiplied.data();
  entry->pixels.rowExtents = entry->rowExtents.data();
  entry->pixels.width = boxW;
  entry->pixels.height = boxH;
  entry->pixels.opaque = image.opaque;
  entry->pixels.identity = -1;
}

// The picture stretched to boxW x boxH as a picture of its own, or nullptr: draw it directly.
const Pixels* KeptStretch(const Pixels& image, int boxW, int boxH) {
  if (image.identity < 0 || static_cast<long long>(boxW) * boxH > kLargestStretch ||
      boxW > screenWidth) {
    return nullptr;
  }
  for (Stretch& entry : stretches) {
    if (entry.identity == image.identity && entry.boxW == boxW && entry.boxH == boxH) {
      entry.lastFrame = frameNumber;
      return &entry.pixels;
    }
  }
  StretchRequest* request = &stretchRequests[0];
  for (StretchRequest& r : stretchRequests) {
    if (r.identity == image.identity && r.boxW == boxW && r.boxH == boxH) {
      request = &r;
      break;
    }
    if (r.frame < request->frame) request = &r;
  }
  bool askedBefore = request->identity == image.identity && request->boxW == boxW &&
                     request->boxH == boxH && request->frame == frameNumber - 1;
  if (!askedBefore) {
    if (request->frame != frameNumber || request->identity != image.identity ||
        request->boxW != boxW || request->boxH != boxH) {
      *request = {image.identity, boxW, boxH, frameNumber};
    }
    return nullptr;
  }
  request->frame = frameNumber;
  Stretch* entry = &stretches[0];
  for (Stretch& candidate : stretches) {
    if (candidate.lastFrame < entry->lastFrame) entry = &candidate;
  }
  if (entry->lastFrame == frameNumber) return nullptr;  // all in use this frame
  MakeStretch(image, boxW, boxH, entry);
  entry->lastFrame = frameNumber;
  return &entry->pixels;
}

int ClampToInt(double value, int low, int high) {
  return value < low ? low : value > high ? high : static_cast<int>(value);
}

}  // namespace

bool CreateBackBuffer(int width, int height) {
  SDL_Renderer* renderer = MainRenderer();
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    // The software renderer draws into the window's surface: in the same format, showing the
    // back buffer is a row copy.
    SDL_Surface* surface = SDL_GetWindowSurface(MainWindow());
    if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGB888) {
      format = SDL_PIXELFORMAT_RGB888;
    }
  }
  texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture == nullptr) {
    WriteLog("cannot create the back buffer: %s", SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  blackIsZero = format == SDL_PIXELFORMAT_RGB888;
  screenWidth = width;
  screenHeight = height;
  sampled.assign(static_cast<size_t>(width), 0);
  columns.assign(static_cast<size_t>(width), 0);
  target = nullptr;
  lockFailureLogged = false;
  clearPending = false;
  return true;
}

void DestroyBackBuffer() {
  Unlock();
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
  std::vector<Uint32>().swap(sampled);
  std::vector<int>().swap(columns);
  for (Stretch& entry : stretches) entry = Stretch();
  for (StretchRequest& request : stretchRequests) request = StretchRequest();
}

void ClearBackBuffer() {
  // Done by the first draw of the frame, unless that is an opaque picture over the whole
  // screen (the title, the background), which leaves nothing of the black to see.
  if (Lock()) clearPending = true;
  ++frameNumber;
}

void ShowBackBuffer() {
  SDL_Renderer* renderer = MainRenderer();
  if (renderer == nullptr || texture == nullptr) return;
  if (clearPending) Prepare();  // a frame with nothing drawn shows black
  Unlock();
  // Only a window larger than the back buffer (a HiDPI desktop) has borders to blacken.
  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 ||
      outputWidth != screenWidth || outputHeight != screenHeight) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

void CompositeImage(const Pixels& image, int x, int y) {
  const DrawState& state = CurrentDrawState();
  bool coversScreen = image.opaque && x <= 0 && y <= 0 && x + image.width >= screenWidth &&
                      y + image.height >= screenHeight && state.mode != kBlendAdd &&
                      (state.mode == kBlendNone || state.parameter == 255) &&
                      (state.red & state.green & state.blue) == 255;
  if (coversScreen && Lock()) {
    clearPending = false;
  } else if (!Prepare()) {
    return;
  }
  WithOperation(image, [&](auto op) { BlitRows(image, x, y, op); });
}

void CompositeImageMapped(const Pixels& image, int x, int y, int pivotX, int pivotY,
                          double scaleX, double scaleY, double angle) {
  // Below a millionth a picture is less than a pixel, and its steps through the picture would
  // overflow the fixed point.
  constexpr double kSmallestScale = 1e-6;
  if (!(std::fabs(scaleX) >= kSmallestScale) || !(std::fabs(scaleY) >= kSmallestScale) ||
      !std::isfinite(scaleX) || !std::isfinite(scaleY) || !std::isfinite(angle) || !Prepare()) {
    return;
  }
  double c = std::cos(angle);
  double s = std::sin(angle);
  if (s == 0.0 && c > 0.0 && scaleX > 0.0 && scaleY > 0.0) {
    // Unturned: the box runs from the left and top edges, cut to whole pixels, over the
    // scaled size, also cut; so a panel at scale 1.3 is 162 pixels wide, not 163.
    float left = static_cast<float>(x - scaleX * pivotX);
    float top = static_cast<float>(y - scaleY * pivotY);
    float width = static_cast<float>(x + scaleX * (image.width - pivotX)) - left;
    float height = static_cast<float>(y + scaleY * (image.height - pivotY)) - top;
    if (!(width >= 1.0f && height >= 1.0f && std::fabs(left) < 1e9f && std::fabs(top) < 1e9f &&
          width < 1e9f && height < 1e9f)) {
      return;
    }
    int boxX = static_cast<int>(left);
    int boxY = static_cast<int>(top);
    int boxW = static_cast<int>(width);
    int boxH = static_cast<int>(height);
    if (const Pixels* kept = KeptStretch(image, boxW, boxH)) {
      WithOperation(*kept, [&](auto op) { BlitRows(*kept, boxX, boxY, op); });
    } else {
      WithOperation(image, [&](auto op) { StretchRows(image, boxX, boxY, boxW, boxH, op); });
    }
    return;
  }
  // Turned or mirrored: the screen box around the picture's four corners.
  double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
  for (int corner = 0; corner < 4; ++corner) {
    double dx = scaleX * ((corner == 1 || corner == 2 ? image.width : 0) - pivotX);
    double dy = scaleY * ((corner >= 2 ? image.height : 0) - pivotY);
    double px = x + c * dx - s * dy;
    double py = y + s * dx + c * dy;
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY)) {
    return;
  }
  Mapping m;
  m.x0 = ClampToInt(std::floor(minX), 0, screenWidth);
  m.x1 = ClampToInt(std::ceil(maxX), 0, screenWidth);
  m.y0 = ClampToInt(std::floor(minY), 0, screenHeight);
  m.y1 = ClampToInt(std::ceil(maxY), 0, screenHeight);
  if (m.x0 >= m.x1 || m.y0 >= m.y1) return;
  // Picture point = pivot + diag(1 / scaleX, 1 / scaleY) * R(-angle) * (screen point - (x, y)).
  double qx = m.x0 + 0.5 - x;
  double qy = m.y0 + 0.5 - y;
  m.u0 = pivotX + (c * qx + s * qy) / scaleX;
  m.v0 = pivotY + (-s * qx + c * qy) / scaleY;
  m.duX = c / scaleX;
  m.dvX = -s / scaleY;
  m.duY = s / scaleX;
  m.dvY = c / scaleY;
  WithOperation(image, [&](auto op) { MapTurnedRows(image, m, op); });
}

void CompositeRuns(const int* runs, int rows, int x, int y, int rgb) {
  if (!Prepare()) return;
  const DrawState& state = CurrentDrawState();
  Uint32 colour = 0xFF000000u | Mul255(rgb >> 16 & 0xFF, state.red) << 16 |
                  Mul255(rgb >> 8 & 0xFF, state.green) << 8 | Mul255(rgb & 0xFF, state.blue);
  int parameter = state.mode == kBlendNone ? 255 : state.parameter;
  unsigned o = OpacityTable(parameter)[255];
  if (o == 0) return;
  auto draw = [&](auto pixel) {
    const int* run = runs;
    for (int row = 0; row < rows; ++row) {
      int count = *run++;
      int py = y + row;
      if (py < 0 || py >= screenHeight) {
        run += 2 * count;
        continue;
      }
      Uint32* d = target + py * targetPitch;
      for (int i = 0; i < count; ++i, run += 2) {
        int from = std::max(x + run[0], 0);
        int to = std::min(x + run[0] + run[1], screenWidth);
        for (int px = from; px < to; ++px) d[px] = pixel(d[px]);
      }
    }
  };
  if (state.mode == kBlendAdd) {
    draw([colour, o](Uint32 d) { return Add(d, colour, o); });
  } else if (o == 256) {
    draw([colour](Uint32) { return colour; });
  } else {
    draw([colour, o](Uint32 d) { return Over(d, colour, o); });
  }
}

bool ReadBackBuffer(unsigned* argb640x480) {
  if (argb640x480 == nullptr || screenWidth != 640 || screenHeight != 480 || !Prepare()) {
    return false;
  }
  for (int row = 0; row < screenHeight; ++row) {
    const Uint32* s = target + row * targetPitch;
    for (int i = 0; i < screenWidth; ++i) argb640x480[row * screenWidth + i] = s[i] | 0xFF000000u;
  }
  return true;
}
