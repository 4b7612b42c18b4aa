// log.cpp -- the diagnostic log Log.txt: one line per call, in the file before the call returns
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "platform/sdl/backend.h"
#include "platform/system.h"

namespace {

constexpr int kMaxLine = 1024;  // bytes of one line, line break included; longer lines are cut
int logFd = -1;  // -1 before PlatformInit, after PlatformShutdown or when Log.txt cannot be opened

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
}

}  // namespace

bool OpenLog() {
  // Not truncated here: a second copy that is refused must not wipe the log of the running one.
  // O_APPEND keeps every line at the end of the file, also after EmptyLog.
  logFd = open("Log.txt", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return logFd >= 0;
}

void EmptyLog() {
  if (logFd >= 0 && ftruncate(logFd, 0) != 0) WriteLog("cannot empty Log.txt");
}

void CloseLog() {
  if (logFd >= 0) close(logFd);
  logFd = -1;
}

void WriteLog(const char* format, ...) {
  // Straight write(2), no stdio buffer: the line is in the kernel's hands when this returns,
  // so a crash right after it loses nothing.
  char line[kMaxLine];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  if (length < 0) return;
  size_t size = static_cast<size_t>(length) < sizeof line - 2 ? static_cast<size_t>(length)
                                                               : sizeof line - 2;
  line[size++] = '\n';
  WriteAll(logFd >= 0 ? logFd : STDERR_FILENO, line, size);
}
