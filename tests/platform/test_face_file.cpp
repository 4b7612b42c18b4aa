// test_face_file.cpp -- the face read a glyph at a time draws what the whole file draws, and damaged files are refused calmly
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/face_file.h"

// The faces are read from the paths the cases give.
std::FILE* OpenGameFile(const char* path) { return std::fopen(path, "rb"); }

namespace {

const std::string kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// Its accented letters are composite glyphs, some of them made of composite glyphs.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A path that can't be opened gives an empty vector, not an error, so callers check the file or
// its size before indexing into the bytes.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// A folder of the test's own under /tmp, for the damaged copies; gone with it.
class Scratch {
 public:
  Scratch() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array. If it
    // fails, folder_ stays empty and the destructor removes nothing.
    char pattern[] = "/tmp/punyura-face-file-XXXXXX";
    if (mkdtemp(pattern) != nullptr) folder_ = pattern;
  }
  ~Scratch() {
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  std::string Write(const std::vector<unsigned char>& bytes) {
    std::string path = (folder_ / ("face" + std::to_string(count_++) + ".ttf")).string();
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the path is handed back to be opened.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

 private:
  std::filesystem::path folder_;
  int count_ = 0;
};

// Font files store numbers high byte first: 00 01 02 03 gives 0x00010203. The casts come before
// the shifts so that a top byte of 0x80 or more doesn't land in the sign bit of an int.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Where a table's record is in a face file's directory (its offset at +8, its length at +12).
std::size_t TableRecord(const std::vector<unsigned char>& file, const char* tag) {
  // The count of tables is at bytes 4 and 5, and the records of 16 bytes start at byte 12, so
  // record 2 is at 44.
  int count = file[4] << 8 | file[5];
  for (int i = 0; i < count; ++i) {
    if (std::memcmp(&file[12 + 16 * i], tag, 4) == 0) return 12 + 16 * static_cast<std::size_t>(i);
  }
  ADD_FAILURE() << "no " << tag << " table";
  return 0;
}

// The code points of a UTF-8 string.
std::vector<int> CodePoints(const std::string& text) {
  // Expects well-formed UTF-8. For é, C3 A9: C3 means one more byte, its low five bits give 3, and
  // 3 << 6 | 0x29 is 0xE9.
  std::vector<int> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    int value = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) value = value << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(value);
    i += 1 + extra;
  }
  return out;
}

// The box is left, top, right, bottom in pixels. The coverage is one byte a pixel, row after row,
// and stays empty for a glyph with nothing to draw, such as a space.
struct Drawn {
  int box[4] = {};
  std::vector<unsigned char> coverage;
};

// The outline is a number the given info understands: the font's own glyph number for the whole
// file, what ReadOutline returned for a FaceFile.
Drawn Draw(const stbtt_fontinfo* info, int outline, float scale) {
  Drawn drawn;
  stbtt_GetGlyphBitmapBox(info, outline, scale, scale, &drawn.box[0], &drawn.box[1], &drawn.box[2],
                          &drawn.box[3]);
  int w = drawn.box[2] - drawn.box[0], h = drawn.box[3] - drawn.box[1];
  if (w > 0 && h > 0) {
    drawn.coverage.assign(static_cast<size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(info, drawn.coverage.data(), w, h, w, scale, scale, outline);
  }
  return drawn;
}

TEST(FaceFile, OutlinesReadGlyphByGlyphDrawAsTheWholeFileDoes) {
  struct Case {
    const std::string& path;
    std::string text;
  };
  const Case cases[] = {
      {kIpaGothic, "Click to Start ! SCORE:0123456789 × GAMEOVER 評価:E かわうそ コメント：おおぷにゅら！"
                   "①マウスで方角決定②クリック長押しで溜め Ａ漢字ー"},
      {kDejaVu, "Hé señor, ǖ ḗ Å ÿ Ǻ fi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_TRUE(std::filesystem::exists(c.path)) << "bash scripts/setup.sh test installs it";
    std::vector<unsigned char> whole = ReadBytes(c.path);
    stbtt_fontinfo reference;
    // stb_truetype keeps a pointer into these bytes and doesn't copy them, so whole must stay
    // alive and unresized while reference is used.
    ASSERT_NE(stbtt_InitFont(&reference, whole.data(), 0), 0);
    FaceFile face;
    const char* why = "";
    ASSERT_TRUE(OpenFaceFile(c.path.c_str(), 0, &face, &why)) << why;
    int composites = 0;
    for (int codePoint : CodePoints(c.text)) {
      SCOPED_TRACE("U+" + std::to_string(codePoint));
      int glyph = stbtt_FindGlyphIndex(&reference, codePoint);
      ASSERT_NE(glyph, 0);
      ASSERT_EQ(stbtt_FindGlyphIndex(&face.info, codePoint), glyph);
      int advance[2], bearing[2];
      stbtt_GetGlyphHMetrics(&reference, glyph, &advance[0], &bearing[0]);
      // Metrics are asked for by the font's glyph number, while drawing below goes by the number
      // from ReadOutline. The two must not be swapped.
      stbtt_GetGlyphHMetrics(&face.info, glyph, &advance[1], &bearing[1]);
      EXPECT_EQ(advance[0], advance[1]);
      int outline = ReadOutline(&face, glyph);
      ASSERT_GE(outline, 0);
      EXPECT_EQ(ReadOutline(&face, glyph), outline) << "read twice";
      // An empty glyph has no bytes of its own, so reading its contour count would look at
      // whatever follows it.
      if (!stbtt_IsGlyphEmpty(&face.info, outline)) {
        // A composite glyph's count of contours is below 0.
        composites += (face.data[face.glyfAt + U32(&face.data[face.locaAt + 4 * outline])] & 0x80) != 0;
      }
      for (float size : {16.0f, 70.0f}) {
        // Each side works out its scale from its own info, so a wrong units-per-em in the face
        // read in part would show here too.
        Drawn expected = Draw(&reference, glyph, stbtt_ScaleForMappingEmToPixels(&reference, size));
        Drawn got = Draw(&face.info, outline, stbtt_ScaleForMappingEmToPixels(&face.info, size));
        EXPECT_EQ(std::vector<int>(got.box, got.box + 4), std::vector<int>(expected.box, expected.box + 4));
        EXPECT_EQ(got.coverage, expected.coverage) << size << " px";
      }
    }
    if (c.path == kDejaVu) {
      EXPECT_GE(composites, 5) << "the composite glyphs were not tried";
    } else {
      // Not the whole file: the character map and metrics, and the outlines read.
      EXPECT_LT(face.data.size(), whole.size() / 10);
    }
    CloseFaceFile(&face);
  }
}

TEST(FaceFile, DamagedOrForeignFilesAreRefusedWithAReason) {
  Scratch scratch;
  std::vector<unsigned char> ipa = ReadBytes(kIpaGothic);
  // Stops the case when the font is missing or short, before the fixed positions below are read.
  ASSERT_GT(ipa.size(), 1000000u);
  // Returns a copy of the font with one 32-bit field of a table's record replaced, high byte
  // first: 40 is written as 00 00 00 28. Field 8 is the offset and 12 the length.
  auto withRecord = [&ipa](const char* tag, int field, std::uint32_t value) {
    std::vector<unsigned char> bytes = ipa;
    unsigned char* p = &bytes[TableRecord(bytes, tag) + field];
    for (int shift = 24, i = 0; shift >= 0; shift -= 8, ++i) p[i] = static_cast<unsigned char>(value >> shift);
    return bytes;
  };
  std::size_t hhea = U32(&ipa[TableRecord(ipa, "hhea") + 8]);
  std::vector<unsigned char> tooManyMetrics = ipa;
  // This is the high byte of the 16-bit count, which becomes at least 65280.
  tooManyMetrics[hhea + 34] = 0xFF;  // more long metrics than glyphs
  std::size_t cmap = U32(&ipa[TableRecord(ipa, "cmap") + 8]);
  std::vector<unsigned char> cmapPastItsEnd = ipa;
  // Past the 4-byte header and the first record's two 16-bit ids comes its 32-bit offset. A top
  // byte of 0x7F puts it beyond two thousand million.
  cmapPastItsEnd[cmap + 4 + 4] = 0x7F;  // the first subtable's offset

  struct Broken {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  // 100 bytes hold the header and five whole records, 12 + 5 * 16 = 92, and part of a sixth. A
  // head table of 20 bytes ends before the loca format at byte 50.
  const Broken broken[] = {
      {"empty", {}},
      {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}},
      {"cut off in its table directory", std::vector<unsigned char>(ipa.begin(), ipa.begin() + 100)},
      {"cut off halfway", std::vector<unsigned char>(ipa.begin(), ipa.begin() + ipa.size() / 2)},
      {"a table past the end", withRecord("hmtx", 8, static_cast<std::uint32_t>(ipa.size()))},
      {"loca too short for its glyphs", withRecord("loca", 12, 40)},
      {"head too short", withRecord("head", 12, 20)},
      {"more metrics than glyphs", tooManyMetrics},
      {"a character map pointing past its end", cmapPastItsEnd},
  };
  for (const Broken& b : broken) {
    SCOPED_TRACE(b.what);
    FaceFile face;
    // Starts as null so that the check below proves the refusal set a reason.
    const char* why = nullptr;
    EXPECT_FALSE(OpenFaceFile(scratch.Write(b.bytes).c_str(), 0, &face, &why));
    ASSERT_NE(why, nullptr);
    EXPECT_GT(std::strlen(why), 3u);
    // A refused face holds no bytes and no open file, so this loop has nothing to close.
    EXPECT_TRUE(face.data.empty());
    EXPECT_EQ(face.file, nullptr);
  }
  FaceFile face;
  const char* why = nullptr;
  EXPECT_FALSE(OpenFaceFile("/nonexistent/face.ttf", 0, &face, &why));
  EXPECT_STREQ(why, std::strerror(ENOENT));
  EXPECT_FALSE(OpenFaceFile(kIpaGothic.c_str(), 1, &face, &why)) << "a second face in a single face's file";
}

// A glyph whose points run past its bytes, or a composite glyph made of itself, is not handed
// to stb_truetype: it draws nothing, and the other glyphs draw on.
TEST(FaceFile, ADamagedGlyphIsNotDrawnAndTheOthersAre) {
  struct Case {
    const std::string& path;
    int codePoint;
    const char* what;
  };
  Scratch scratch;
  const Case cases[] = {
      {kIpaGothic, 'A', "a simple glyph whose last point is 65535"},
      {kDejaVu, 0xE9, "é made of itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FaceFile good;
    const char* why = "";
    ASSERT_TRUE(OpenFaceFile(c.path.c_str(), 0, &good, &why)) << why;
    int glyph = stbtt_FindGlyphIndex(&good.info, c.codePoint);
    std::vector<unsigned char> bytes = ReadBytes(c.path);
    // The undamaged face is opened only to learn where the glyph's bytes lie in the file.
    std::size_t at = static_cast<std::size_t>(good.fileGlyfAt) + good.fileGlyphStarts[glyph];
    // The cast to 16 bits brings back the sign: FF FF is -1, a composite glyph, not 65535
    // contours.
    int contours = static_cast<std::int16_t>(bytes[at] << 8 | bytes[at + 1]);
    if (contours < 0) {
      // A 10-byte glyph header and 2 bytes of flags come first.
      at += 12;  // the first part's glyph number
      bytes[at] = static_cast<unsigned char>(glyph >> 8);
      bytes[at + 1] = static_cast<unsigned char>(glyph);
    } else {
      // After the 10-byte header each contour has a 2-byte last point, so with 2 contours the last
      // one is at 12.
      at += 10 + 2 * (contours - 1);  // the last contour's last point
      bytes[at] = bytes[at + 1] = 0xFF;
    }
    CloseFaceFile(&good);

    FaceFile face;
    // The damage is inside one glyph and the tables are intact, so opening must still succeed; the
    // refusal belongs to ReadOutline.
    ASSERT_TRUE(OpenFaceFile(scratch.Write(bytes).c_str(), 0, &face, &why)) << why;
    EXPECT_EQ(ReadOutline(&face, glyph), -1);
    EXPECT_EQ(ReadOutline(&face, glyph), -1) << "asked again";
    // Read after the two refusals, to show that they left the face usable.
    int other = ReadOutline(&face, stbtt_FindGlyphIndex(&face.info, 'B'));
    ASSERT_GE(other, 0);
    EXPECT_FALSE(Draw(&face.info, other, stbtt_ScaleForMappingEmToPixels(&face.info, 16)).coverage.empty());
    CloseFaceFile(&face);
  }
}

}  // namespace
