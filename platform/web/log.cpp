// log.cpp -- the diagnostic log: one line per call on the browser's console, as Log.txt has them on the desktop
#include <cstdarg>
#include <cstdio>

#include "platform/system.h"
#include "platform/web/backend.h"

namespace {

constexpr int kMaxLine = 1024;  // bytes of one line; longer lines are cut

}  // namespace

void WriteLog(const char* format, ...) {
  char line[kMaxLine];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (length < 0) return;
  WebLogLine(line);
}
