// log.cpp -- WriteLog: one line of the diagnostic log, handed whole to the backend
#include <cstdarg>
#include <cstdio>

#include "platform/backend.h"
#include "platform/common/shared.h"
#include "platform/system.h"

namespace {

constexpr int kMaxLine = 1024;  // bytes of one line, line break included; longer lines are cut

}  // namespace

void WriteLog(const char* format, ...) {
  char line[kMaxLine];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  if (length < 0) return;
  int size = length < kMaxLine - 2 ? length : kMaxLine - 2;
  line[size++] = '\n';
  line[size] = '\0';
  LogLine(line, size);
}
