// text_format.cpp -- printf-style text front ends shared by every platform backend
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/text.h"

namespace {

int FormatAndDraw(int x, int y, int colour, int font, const char* format, va_list args) {
  // A text without a conversion in it (the help lines) is its own result: drawn as it is, unless
  // it is too long for the buffer, which would cut it.
  if (format != nullptr && std::strchr(format, '%') == nullptr &&
      std::strlen(format) < static_cast<size_t>(kTextBufferSize)) {
    return DrawTextString(x, y, format, colour, font);
  }
  char buffer[kTextBufferSize];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  return DrawTextString(x, y, buffer, colour, font);
}

}  // namespace

int DrawText(int x, int y, int colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = FormatAndDraw(x, y, colour, -1, format, args);
  va_end(args);
  return result;
}

int DrawTextWithFont(int x, int y, int colour, int font, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = FormatAndDraw(x, y, colour, font, format, args);
  va_end(args);
  return result;
}

int DrawStringWithFont(int x, int y, const char* text, int colour, int font) {
  return DrawTextString(x, y, text, colour, font);
}
