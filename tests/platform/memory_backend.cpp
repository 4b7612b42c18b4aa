// memory_backend.cpp -- the backend hooks, the log and created fonts over pictures and glyphs made in memory
#include "memory_backend.h"

#include <cstdarg>
#include <cstdio>
#include <map>

#include "platform/soft/backend_hooks.h"
#include "platform/system.h"
#include "platform/text.h"

namespace memory_backend {
namespace {

// Keeps pictures, font sizes and log lines in function-local statics and answers the drawing
// core's hooks from them, with no files or font library. A path has to be given to AddPicture or
// AddBrokenFile before DecodePicture can find it. CreateFontToHandle appends a size, and its index
// is the handle RasteriseText looks it up by. ForgetPictures and TakeLog empty their stores, while
// font sizes stay until the process ends.
struct File {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
  bool hasAlpha = true;
  bool broken = false;
};

std::map<std::string, File>& Files() {
  static std::map<std::string, File> files;
  return files;
}

std::vector<int>& FontSizes() {  // handle = index
  static std::vector<int> sizes;
  return sizes;
}

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

}  // namespace

void AddPicture(const std::string& path, int width, int height, std::vector<std::uint32_t> argb,
                bool hasAlpha) {
  // A path added twice keeps the later picture.
  Files()[path] = File{width, height, std::move(argb), hasAlpha, false};
}

void AddBrokenFile(const std::string& path) { Files()[path] = File{0, 0, {}, true, true}; }

void ForgetPictures() { Files().clear(); }

int GlyphAdvance(int size) { return size / 2; }

std::vector<std::string> TakeLog() {
  std::vector<std::string> lines;
  lines.swap(Log());
  return lines;
}

}  // namespace memory_backend

using namespace memory_backend;

bool DecodePicture(const char* path, std::vector<std::uint32_t>* argb, int* width, int* height,
                   bool* hasAlpha, const char** why) {
  auto found = Files().find(path);
  if (found == Files().end()) {
    *why = "no such file";
    return false;
  }
  if (found->second.broken) {
    *why = "not a picture";
    return false;
  }
  *argb = found->second.argb;
  *width = found->second.width;
  *height = found->second.height;
  *hasAlpha = found->second.hasAlpha;
  return true;
}

int CreateFontToHandle(const char* /*face*/, int size, int /*thickness*/) {
  FontSizes().push_back(size > 0 ? size : kDefaultSize);
  return static_cast<int>(FontSizes().size()) - 1;
}

bool HasFont(int font) { return font == -1 || (font >= 0 && font < static_cast<int>(FontSizes().size())); }

// Writes each row as a run count followed by that many start and length pairs. At size 16, "A B"
// gives 2, 1, 6, 17, 6 for rows 3 to 12 and a lone 0 for the other rows.
bool RasteriseText(int font, const char* text, std::vector<int>* runs, int* rows) {
  if (!HasFont(font)) return false;
  int size = font == -1 ? kDefaultSize : FontSizes()[font];
  int advance = GlyphAdvance(size);
  int cells = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++cells;  // one cell per UTF-8 character
  }
  runs->clear();
  for (int row = 0; row < size; ++row) {
    // An index rather than a reference, because the push_back calls below may move the vector's
    // storage.
    size_t countAt = runs->size();
    runs->push_back(0);
    if (row < 3 || row > size - 4) continue;
    int cell = 0;
    for (const char* p = text; *p != '\0'; ++p) {
      unsigned char c = static_cast<unsigned char>(*p);
      if ((c & 0xC0) == 0x80) continue;
      if (c != ' ') {
        runs->push_back(cell * advance + 1);
        runs->push_back(advance - 2);
        ++(*runs)[countAt];
      }
      ++cell;
    }
  }
  *rows = cells > 0 ? size : 0;
  // Spaces alone still count as cells, so they succeed with empty rows; only an empty text returns
  // false.
  return cells > 0;
}

void WriteLog(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  Log().push_back(buffer);
}
