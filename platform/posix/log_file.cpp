// log_file.cpp -- the diagnostic log Log.txt in the working folder: each line in the file before the call returns
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/backend.h"

namespace {

int logFd = -1;  // -1 before LogOpen, after LogClose or when Log.txt cannot be opened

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

bool LogOpen() {
  // Not emptied here: a second copy that is refused must not wipe the log of the running one.
  // O_APPEND keeps every line at the end of the file, also after LogEmpty.
  logFd = open("Log.txt", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  return logFd >= 0;
}

void LogEmpty() {
  static constexpr char kCannotEmpty[] = "cannot empty Log.txt\n";
  if (logFd >= 0 && ftruncate(logFd, 0) != 0) LogLine(kCannotEmpty, sizeof kCannotEmpty - 1);
}

void LogClose() {
  if (logFd >= 0) close(logFd);
  logFd = -1;
}

// Straight write(2), no stdio buffer: the line is in the kernel's hands when this returns, so a
// crash right after it loses nothing.
void LogLine(const char* line, int length) {
  WriteAll(logFd >= 0 ? logFd : STDERR_FILENO, line, static_cast<size_t>(length));
}
