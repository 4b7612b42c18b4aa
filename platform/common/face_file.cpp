// face_file.cpp -- a TrueType or OpenType face read as stb_truetype needs it: its small tables whole, its outlines one glyph at a time
#include "platform/common/face_file.h"

#include <cerrno>
#include <cstring>

#include "platform/backend.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {

constexpr int kNotRead = -1;
constexpr int kUnreadable = -2;  // damaged, or a composite glyph made of itself
constexpr int kReading = -3;     // a composite glyph whose parts are being read
constexpr int kMaxNesting = 8;   // composite glyphs inside composite glyphs
// Room kept for outlines when the tables are read: the game's few hundred glyphs fit.
constexpr std::size_t kOutlineRoom = 64 * 1024;  // bytes

// The tables stb_truetype reads from a face, in the order they are laid out in ours; kerning is
// left out, as the texts are laid out by the glyphs' advances alone.
enum Table { kCmap, kHead, kHhea, kHmtx, kMaxp, kLoca, kGlyf, kCff, kTables };
constexpr const char* kTags[kTables] = {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf", "CFF "};
// Bytes of a table a face needs at the least for what stb_truetype reads of it.
constexpr std::uint32_t kLeast[kTables] = {4, 54, 36, 4, 6, 4, 0, 4};

std::uint32_t U16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }
std::uint32_t U32(const unsigned char* p) { return U16(p) << 16 | U16(p + 2); }
void Put16(unsigned char* p, std::uint32_t value) {
  p[0] = static_cast<unsigned char>(value >> 8);
  p[1] = static_cast<unsigned char>(value);
}
void Put32(unsigned char* p, std::uint32_t value) {
  Put16(p, value >> 16);
  Put16(p + 2, value);
}

bool ReadAt(std::FILE* file, long at, void* out, std::size_t size) {
  return std::fseek(file, at, SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

struct Found {
  std::uint32_t at = 0;  // in the file
  std::uint32_t length = 0;
  bool present = false;
};

// Whether every character-map subtable stb_truetype may pick lies inside the table, with room
// for the segments or groups it says it has.
bool CmapFits(const unsigned char* cmap, std::uint32_t length) {
  std::uint32_t count = U16(cmap + 2);
  if (4 + 8ull * count > length) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t at = U32(cmap + 4 + 8 * i + 4);
    if (at + 8ull > length) return false;
    const unsigned char* sub = cmap + at;
    std::uint32_t format = U16(sub);
    if (format == 14) continue;  // variation sequences: never drawn from
    std::uint64_t size = format < 8 ? U16(sub + 2) : U32(sub + 4);
    if (at + size > length) return false;
    if (format == 4 && (size < 14 || 16 + 8ull * (U16(sub + 6) / 2) > size)) return false;
    if ((format == 12 || format == 13) && (size < 16 || 16 + 12ull * U32(sub + 12) > size)) {
      return false;
    }
  }
  return true;
}

// Whether a simple glyph's points, as stb_truetype walks them, end inside its bytes.
bool SimpleGlyphFits(const unsigned char* glyph, std::size_t length, std::uint32_t contours) {
  if (contours == 0) return true;  // no points at all
  std::size_t at = 10 + 2 * static_cast<std::size_t>(contours);
  if (at + 2 > length) return false;
  std::uint32_t points = U16(glyph + at - 2) + 1;
  at += 2 + U16(glyph + at);  // past the instructions
  std::size_t coordinates = 0;
  for (std::uint32_t point = 0; point < points;) {
    if (at >= length) return false;
    unsigned flags = glyph[at++];
    std::uint32_t repeat = 1;
    if (flags & 8) {
      if (at >= length) return false;
      repeat += glyph[at++];
    }
    if (repeat > points - point) repeat = points - point;
    std::size_t x = (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
    std::size_t y = (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
    coordinates += (x + y) * repeat;
    point += repeat;
  }
  return at + coordinates <= length;
}

int Read(FaceFile* face, int glyph, int nesting);

// Reads the parts of the composite glyph whose bytes start at `at` in data, and renumbers them
// as read. Only parts placed by offsets: stb_truetype draws no other kind.
bool ReadParts(FaceFile* face, std::size_t at, std::size_t length, int nesting) {
  std::size_t part = 10;
  for (;;) {
    if (part + 4 > length) return false;
    const unsigned char* p = face->data.data() + at + part;
    std::uint32_t flags = U16(p);
    if ((flags & 2) == 0) return false;
    std::size_t size = 4 + ((flags & 1) ? 4 : 2) +
                       ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
    if (part + size > length) return false;
    int read = Read(face, static_cast<int>(U16(p + 2)), nesting + 1);  // may move data
    if (read < 0) return false;
    Put16(face->data.data() + at + part + 2, static_cast<std::uint32_t>(read));
    part += size;
    if ((flags & 0x20) == 0) return true;
  }
}

int Read(FaceFile* face, int glyph, int nesting) {
  int& state = face->readAs[glyph];
  if (state >= 0) return state;
  if (state != kNotRead || nesting > kMaxNesting) return -1;
  std::uint32_t start = face->fileGlyphStarts[glyph];
  std::uint32_t end = face->fileGlyphStarts[glyph + 1];
  if (start > end || end > static_cast<std::uint32_t>(face->fileGlyfLength)) {
    state = kUnreadable;
    return -1;
  }
  // Numbered now, its bytes last in data: its parts, read after it, follow on from its end.
  int number = face->outlinesRead++;
  std::size_t at = face->data.size();
  std::size_t length = end - start;
  face->data.resize(at + length);
  unsigned char* loca = face->data.data() + face->locaAt;
  Put32(loca + 4 * number, static_cast<std::uint32_t>(at - face->glyfAt));
  Put32(loca + 4 * (number + 1), static_cast<std::uint32_t>(at + length - face->glyfAt));
  bool good = length == 0;
  if (!good && length >= 10 && ReadAt(face->file, face->fileGlyfAt + static_cast<long>(start),
                                      face->data.data() + at, length)) {
    std::uint32_t contours = U16(face->data.data() + at);
    state = kReading;
    good = contours < 0x8000 ? SimpleGlyphFits(face->data.data() + at, length, contours)
                             : ReadParts(face, at, length, nesting);
  }
  state = good ? number : kUnreadable;
  return good ? number : -1;
}

// Fails the open with a reason, closing what was opened.
bool Fail(FaceFile* face, const char** why, const char* reason) {
  CloseFaceFile(face);
  *why = reason;
  return false;
}

}  // namespace

bool OpenFaceFile(const char* path, int index, FaceFile* face, const char** why) {
  CloseFaceFile(face);
  face->file = OpenGameFile(path);
  if (face->file == nullptr) return Fail(face, why, std::strerror(errno));
  std::FILE* file = face->file;
  if (std::fseek(file, 0, SEEK_END) != 0) return Fail(face, why, "cannot read it");
  long fileSize = std::ftell(file);

  // A collection names where each of its faces begins.
  unsigned char header[12];
  if (!ReadAt(file, 0, header, sizeof header)) return Fail(face, why, "no font face in it");
  long faceAt = 0;
  if (std::memcmp(header, "ttcf", 4) == 0) {
    unsigned char at[4];
    if (index < 0 || static_cast<std::uint32_t>(index) >= U32(header + 8) ||
        !ReadAt(file, 12 + 4 * static_cast<long>(index), at, 4) ||
        !ReadAt(file, static_cast<long>(U32(at)), header, sizeof header)) {
      return Fail(face, why, "no such face in the collection");
    }
    faceAt = static_cast<long>(U32(at));
  } else if (index != 0) {
    return Fail(face, why, "no such face in the file");
  }
  std::uint32_t version = U32(header);
  if (version != 0x00010000 && std::memcmp(header, "true", 4) != 0 &&
      std::memcmp(header, "OTTO", 4) != 0) {
    return Fail(face, why, "not a TrueType or OpenType face");
  }

  std::uint32_t count = U16(header + 4);
  std::vector<unsigned char> records(16 * static_cast<std::size_t>(count));
  if (!ReadAt(file, faceAt + 12, records.data(), records.size())) {
    return Fail(face, why, "its table directory is cut off");
  }
  Found found[kTables];
  for (std::uint32_t i = 0; i < count; ++i) {
    const unsigned char* record = records.data() + 16 * i;
    for (int t = 0; t < kTables; ++t) {
      if (std::memcmp(record, kTags[t], 4) != 0) continue;
      found[t] = {U32(record + 8), U32(record + 12), true};
      if (static_cast<std::uint64_t>(found[t].at) + found[t].length > static_cast<std::uint64_t>(fileSize) ||
          found[t].length < kLeast[t]) {
        return Fail(face, why, "a table of it is cut off");
      }
    }
  }
  for (int t : {kCmap, kHead, kHhea, kHmtx, kMaxp}) {
    if (!found[t].present) return Fail(face, why, "it lacks a table stb_truetype needs");
  }
  face->cff = !found[kGlyf].present;
  if (face->cff ? !found[kCff].present : !found[kLoca].present) {
    return Fail(face, why, "it has no outlines");
  }

  // Our face: the directory, the tables whole (loca made anew), then the outlines read.
  const int kept[] = {kCmap, kHead, kHhea, kHmtx, kMaxp, face->cff ? kCff : kLoca, kGlyf};
  const int keptCount = face->cff ? 6 : 7;
  unsigned char maxp[6];
  if (!ReadAt(file, static_cast<long>(found[kMaxp].at), maxp, sizeof maxp)) {
    return Fail(face, why, "cannot read it");
  }
  std::uint32_t glyphs = U16(maxp + 4);
  if (glyphs == 0) return Fail(face, why, "it has no glyphs");
  std::size_t at = 12 + 16 * static_cast<std::size_t>(keptCount);
  std::size_t place[kTables] = {};
  std::uint32_t length[kTables] = {};
  for (int i = 0; i < keptCount; ++i) {
    int t = kept[i];
    length[t] = t == kLoca ? 4 * (glyphs + 1) : t == kGlyf ? 0 : found[t].length;
    place[t] = at;
    at += (length[t] + 3) & ~3u;
  }
  face->data.reserve(at + (face->cff ? 0 : kOutlineRoom));
  face->data.assign(at, 0);
  unsigned char* data = face->data.data();
  Put32(data, face->cff ? 0x4F54544Fu : 0x00010000u);  // OTTO, or TrueType
  Put16(data + 4, static_cast<std::uint32_t>(keptCount));
  for (int i = 0; i < keptCount; ++i) {
    int t = kept[i];
    unsigned char* record = data + 12 + 16 * i;
    std::memcpy(record, kTags[t], 4);
    Put32(record + 8, static_cast<std::uint32_t>(place[t]));
    Put32(record + 12, length[t]);
    if (t != kLoca && t != kGlyf &&
        !ReadAt(file, static_cast<long>(found[t].at), data + place[t], length[t])) {
      return Fail(face, why, "cannot read it");
    }
  }

  const unsigned char* head = data + place[kHead];
  const unsigned char* hhea = data + place[kHhea];
  std::uint32_t longMetrics = U16(hhea + 34);
  if (longMetrics == 0 || longMetrics > glyphs ||
      4ull * longMetrics + 2ull * (glyphs - longMetrics) > length[kHmtx]) {
    return Fail(face, why, "its metrics are cut off");
  }
  if (!CmapFits(data + place[kCmap], length[kCmap])) return Fail(face, why, "its character map is damaged");

  if (!face->cff) {
    std::uint32_t format = U16(head + 50);
    std::size_t entry = format == 0 ? 2 : 4;
    if (format > 1 || entry * (glyphs + 1) > found[kLoca].length) {
      return Fail(face, why, "its glyph locations are damaged");
    }
    std::vector<unsigned char> loca(entry * (glyphs + 1));
    if (!ReadAt(file, static_cast<long>(found[kLoca].at), loca.data(), loca.size())) {
      return Fail(face, why, "cannot read it");
    }
    face->fileGlyphStarts.resize(glyphs + 1);
    for (std::uint32_t g = 0; g <= glyphs; ++g) {
      face->fileGlyphStarts[g] = format == 0 ? 2 * U16(&loca[2 * g]) : U32(&loca[4 * g]);
    }
    face->fileGlyfAt = static_cast<long>(found[kGlyf].at);
    face->fileGlyfLength = static_cast<long>(found[kGlyf].length);
    face->readAs.assign(glyphs, kNotRead);
    Put16(data + place[kHead] + 50, 1);  // our loca: 32-bit offsets
    face->locaAt = place[kLoca];
    face->glyfAt = place[kGlyf];
  } else {
    // stb_truetype reads the CFF table itself; the file is not needed again.
    std::fclose(face->file);
    face->file = nullptr;
  }
  if (stbtt_InitFont(&face->info, face->data.data(), 0) == 0) {
    return Fail(face, why, "stb_truetype cannot read it");
  }
  return true;
}

void CloseFaceFile(FaceFile* face) {
  if (face->file != nullptr) std::fclose(face->file);
  *face = FaceFile();
}

int ReadOutline(FaceFile* face, int glyph) {
  if (face->data.empty() || glyph < 0) return -1;
  if (face->cff) return glyph < face->info.numGlyphs ? glyph : -1;
  if (glyph >= static_cast<int>(face->readAs.size())) return -1;
  int number = Read(face, glyph, 0);
  if (face->info.data != face->data.data()) stbtt_InitFont(&face->info, face->data.data(), 0);
  return number;
}
