// test_spans.cpp -- the drawing core's pixel maths and span operations on plain arrays
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/soft/pixel_ops.h"
#include "platform/soft/spans.h"

namespace {

unsigned Channel(std::uint32_t p, int shift) { return p >> shift & 0xFF; }

TEST(PixelMaths, ProductsOfEightBitValuesRoundToTheNearest) {
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) {
      ASSERT_EQ(Mul255(a, b), static_cast<unsigned>(std::lround(a * b / 255.0))) << a << " * " << b;
    }
  }
  // A wholly opaque pixel at a full parameter is the picture itself; no alpha leaves nothing.
  for (int parameter = 0; parameter < 256; ++parameter) {
    const std::uint16_t* table = OpacityTable(parameter);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[255], std::lround(parameter * 256 / 255.0));
  }
  EXPECT_EQ(OpacityTable(255)[255], 256);
}

// Red and blue share one multiply in Over and Add: no channel may spill into its neighbour.
TEST(PixelMaths, MixingAndAddingWorkOnEachChannelAlone) {
  std::mt19937 random(7);
  for (unsigned o = 0; o <= 256; ++o) {
    for (int trial = 0; trial < 200; ++trial) {
      std::uint32_t d = random() | 0xFF000000u;
      std::uint32_t s = random();
      if (trial < 4) s = trial & 1 ? 0xFFFFFFFFu : 0xFF000000u;  // the extremes
      if (trial >= 4 && trial < 8) d = trial & 1 ? 0xFFFFFFFFu : 0xFF000000u;
      std::uint32_t over = Over(d, s, o);
      std::uint32_t add = Add(d, s, o);
      for (int shift : {0, 8, 16}) {
        unsigned dc = Channel(d, shift);
        unsigned sc = Channel(s, shift);
        ASSERT_EQ(Channel(over, shift), (sc * o + dc * (256 - o)) >> 8) << std::hex << d << " " << s << " " << o;
        ASSERT_EQ(Channel(add, shift), std::min(255u, dc + (sc * o >> 8))) << std::hex << d << " " << s << " " << o;
      }
      ASSERT_EQ(over >> 24, 0xFFu);
      ASSERT_EQ(add >> 24, 0xFFu);
    }
  }
}

// Pixels as sprites have them: mostly wholly opaque or wholly clear, some in between.
std::vector<std::uint32_t> SpritePixels(std::mt19937* random, int n) {
  std::vector<std::uint32_t> pixels(n);
  for (std::uint32_t& p : pixels) {
    std::uint32_t colour = (*random)() & 0xFFFFFFu;
    switch ((*random)() % 4) {
      case 0: p = colour; break;                      // clear
      case 1: p = 0xFF000000u | colour; break;       // opaque
      default: p = ((*random)() & 0xFF000000u) | colour; break;
    }
  }
  return pixels;
}

// What each channel of d becomes when s is added at share f (0..256), and what is added.
std::uint32_t AddModel(std::uint32_t d, std::uint32_t s, const unsigned f[3]) {
  std::uint32_t out = 0xFF000000u;
  for (int c = 0; c < 3; ++c) {
    unsigned shift = 16 - 8 * c;
    out |= std::min(255u, Channel(d, shift) + (Channel(s, shift) * f[c] >> 8)) << shift;
  }
  return out;
}
std::uint32_t ScaleModel(std::uint32_t s, const unsigned f[3]) {
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c) out |= (Channel(s, 16 - 8 * c) * f[c] >> 8) << (16 - 8 * c);
  return out;
}
std::uint32_t OverModel(std::uint32_t d, std::uint32_t s, unsigned o) {
  return o == 0 ? d : o == 256 ? s | 0xFF000000u : Over(d, s, o);
}

// Each operation over a span, whose middle its SSE2 path takes and whose last pixels its tail,
// from every alignment and with every length of tail, against what each pixel should become.
TEST(Spans, EveryPixelOfASpanBecomesWhatItsOperationSays) {
  std::mt19937 random(11);
  const unsigned addFactors[3] = {256, 17, 200};  // red, green, blue
  const AddOp add{200, 17, 256};
  const std::uint16_t* half = OpacityTable(128);
  const std::uint16_t* full = OpacityTable(255);
  const std::uint16_t* tintTable = OpacityTable(200);
  struct Case {
    const char* name;
    std::function<void(std::uint32_t* d, const std::uint32_t* s, int n)> span;
    std::function<std::uint32_t(std::uint32_t d, std::uint32_t s)> model;
  };
  std::vector<int> column;
  std::vector<std::uint32_t> columnRow;
  const Case cases[] = {
      {"copy", [](std::uint32_t* d, const std::uint32_t* s, int n) { CopyOp{}.Span(d, s, n); },
       [](std::uint32_t, std::uint32_t s) { return s; }},
      {"over at full opacity",
       [full](std::uint32_t* d, const std::uint32_t* s, int n) { OverOp{full}.Span(d, s, n); },
       [full](std::uint32_t d, std::uint32_t s) { return OverModel(d, s, full[s >> 24]); }},
      {"over at half opacity",
       [half](std::uint32_t* d, const std::uint32_t* s, int n) { OverOp{half}.Span(d, s, n); },
       [half](std::uint32_t d, std::uint32_t s) { return half[s >> 24] == 0 ? d : Over(d, s, half[s >> 24]); }},
      {"tinted over",
       [tintTable](std::uint32_t* d, const std::uint32_t* s, int n) {
         TintedOverOp{tintTable, 255, 128, 0}.Span(d, s, n);
       },
       [tintTable](std::uint32_t d, std::uint32_t s) {
         unsigned o = tintTable[s >> 24];
         std::uint32_t tinted = Channel(s, 16) << 16 | Mul255(Channel(s, 8), 128) << 8;
         return o == 0 ? d : Over(d, tinted, o);
       }},
      {"add", [&add](std::uint32_t* d, const std::uint32_t* s, int n) { add.Span(d, s, n); },
       [&addFactors](std::uint32_t d, std::uint32_t s) { return AddModel(d, s, addFactors); }},
      {"add by columns",
       [&](std::uint32_t* d, const std::uint32_t* s, int n) {
         // The columns pick the pixels of s out of a row in which they lie reversed.
         columnRow.assign(s, s + n);
         std::reverse(columnRow.begin(), columnRow.end());
         column.resize(n);
         for (int i = 0; i < n; ++i) column[i] = n - 1 - i;
         add.SpanOfColumns(d, columnRow.data(), column.data(), n);
       },
       [&addFactors](std::uint32_t d, std::uint32_t s) { return AddModel(d, s, addFactors); }},
      {"scaling for a later add",
       [&add](std::uint32_t* d, const std::uint32_t* s, int n) { add.Scale(d, s, n); },
       [&addFactors](std::uint32_t, std::uint32_t s) { return ScaleModel(s, addFactors); }},
      {"add of scaled pixels",
       [](std::uint32_t* d, const std::uint32_t* s, int n) { AddScaledOp{}.Span(d, s, n); },
       [](std::uint32_t d, std::uint32_t s) {
         const unsigned whole[3] = {256, 256, 256};
         return AddModel(d, s, whole);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int offset = 0; offset < 4; ++offset) {
      for (int n = 0; n <= 37; ++n) {
        std::vector<std::uint32_t> source = SpritePixels(&random, n + offset + 1);
        std::vector<std::uint32_t> below(n + offset + 1);
        for (std::uint32_t& p : below) p = random() | 0xFF000000u;
        std::vector<std::uint32_t> drawn = below;
        c.span(drawn.data() + offset, source.data() + offset, n);
        for (int i = 0; i < n + offset + 1; ++i) {
          bool inSpan = i >= offset && i < offset + n;
          std::uint32_t want = inSpan ? c.model(below[i], source[i]) : below[i];
          ASSERT_EQ(drawn[i], want) << std::hex << "pixel " << std::dec << i - offset << " of " << n
                                    << " from offset " << offset << ": below " << std::hex
                                    << below[i] << ", source " << source[i];
        }
      }
    }
  }
}

// The pixels an additive draw of a kept picture adds are worked out once, then added with
// saturation: the two steps must give what the add of the premultiplied pixels gives.
TEST(Spans, AddingScaledPixelsGivesWhatAddingWithTheFactorsGives) {
  std::mt19937 random(5);
  const unsigned factors[][3] = {{256, 256, 256}, {200, 200, 200}, {1, 128, 255}, {0, 0, 64}};
  for (const auto& f : factors) {
    std::vector<std::uint32_t> source = SpritePixels(&random, 64);
    for (std::uint32_t& p : source) p = Premultiply(p);
    std::vector<std::uint32_t> below(64);
    for (std::uint32_t& p : below) p = random() | 0xFF000000u;
    const AddOp add{static_cast<std::uint16_t>(f[2]), static_cast<std::uint16_t>(f[1]),
                    static_cast<std::uint16_t>(f[0])};
    std::vector<std::uint32_t> scaled(64);
    add.Scale(scaled.data(), source.data(), 64);
    std::vector<std::uint32_t> viaScaled = below;
    std::vector<std::uint32_t> viaFactors = below;
    AddScaledOp{}.Span(viaScaled.data(), scaled.data(), 64);
    add.Span(viaFactors.data(), source.data(), 64);
    EXPECT_EQ(viaScaled, viaFactors) << f[0] << " " << f[1] << " " << f[2];
  }
}

}  // namespace
