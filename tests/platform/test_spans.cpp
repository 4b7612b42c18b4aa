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

// Each operation over a whole span, whose middle its SSE2 path takes, against the same operation
// one pixel at a time, which takes its scalar path; from every alignment and with every length
// of tail.
TEST(Spans, AWholeSpanGivesWhatThePixelsGiveOneByOne) {
  std::mt19937 random(11);
  struct Case {
    const char* name;
    std::function<void(std::uint32_t* d, const std::uint32_t* s, int n)> span;
  };
  const AddOp add{200, 17, 256};
  const AddOp columnsAdd{90, 256, 3};
  std::vector<int> column;
  std::vector<std::uint32_t> columnRow;
  const Case cases[] = {
      {"copy", [](std::uint32_t* d, const std::uint32_t* s, int n) { CopyOp{}.Span(d, s, n); }},
      {"over at full opacity",
       [](std::uint32_t* d, const std::uint32_t* s, int n) { OverOp{OpacityTable(255)}.Span(d, s, n); }},
      {"over at half opacity",
       [](std::uint32_t* d, const std::uint32_t* s, int n) { OverOp{OpacityTable(128)}.Span(d, s, n); }},
      {"tinted over",
       [](std::uint32_t* d, const std::uint32_t* s, int n) {
         TintedOverOp{OpacityTable(200), 255, 128, 0}.Span(d, s, n);
       }},
      {"add", [&add](std::uint32_t* d, const std::uint32_t* s, int n) { add.Span(d, s, n); }},
      {"add by columns",
       [&](std::uint32_t* d, const std::uint32_t* s, int n) {
         // The columns pick the pixels of s out of a row in which they lie reversed.
         columnRow.assign(s, s + n);
         std::reverse(columnRow.begin(), columnRow.end());
         column.resize(n);
         for (int i = 0; i < n; ++i) column[i] = n - 1 - i;
         columnsAdd.SpanOfColumns(d, columnRow.data(), column.data(), n);
       }},
      {"scaling for a later add",
       [&add](std::uint32_t* d, const std::uint32_t* s, int n) { add.Scale(d, s, n); }},
      {"add of scaled pixels",
       [](std::uint32_t* d, const std::uint32_t* s, int n) { AddScaledOp{}.Span(d, s, n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int offset = 0; offset < 4; ++offset) {
      for (int n = 0; n <= 37; ++n) {
        std::vector<std::uint32_t> source = SpritePixels(&random, n + offset);
        std::vector<std::uint32_t> below(n + offset);
        for (std::uint32_t& p : below) p = random() | 0xFF000000u;
        std::vector<std::uint32_t> whole = below;
        std::vector<std::uint32_t> byPixel = below;
        c.span(whole.data() + offset, source.data() + offset, n);
        for (int i = 0; i < n; ++i) {
          // The pixel alone, copied out so that no column trick reaches its neighbours.
          std::uint32_t s = source[offset + i];
          c.span(byPixel.data() + offset + i, &s, 1);
        }
        ASSERT_EQ(whole, byPixel) << "offset " << offset << ", length " << n;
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
