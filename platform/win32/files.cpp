// files.cpp -- Log.txt and the atomic save on Windows: the wide-character C functions and MoveFileExW
#include <io.h>
#include <share.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/backend.h"
#include "platform/system.h"
#include "platform/win32/backend.h"

namespace {

std::FILE* logFile = nullptr;  // nullptr before LogOpen, after LogClose or when Log.txt cannot be opened
char problem[128];

bool Fail(const char** why, const char* what, unsigned long error) {
  if (why != nullptr) {
    std::snprintf(problem, sizeof problem, "%s (error %lu)", what, error);
    *why = problem;
  }
  return false;
}

}  // namespace

bool LogOpen() {
  // Not emptied here: a second copy that is refused must not wipe the log of the running one.
  // Append mode puts every write at the file's end, also after LogEmpty and beside that copy's.
  logFile = _wfsopen(L"Log.txt", L"ab", _SH_DENYNO);
  return logFile != nullptr;
}

void LogEmpty() {
  static constexpr char kCannotEmpty[] = "cannot empty Log.txt\n";
  if (logFile == nullptr) return;
  std::FILE* emptied = _wfsopen(L"Log.txt", L"wb", _SH_DENYNO);
  if (emptied != nullptr) {
    std::fclose(emptied);
  } else {
    LogLine(kCannotEmpty, sizeof kCannotEmpty - 1);
  }
}

void LogClose() {
  if (logFile != nullptr) std::fclose(logFile);
  logFile = nullptr;
}

// Flushed at once: the line is the system's when this returns, so a crash right after loses nothing.
void LogLine(const char* line, int length) {
  std::FILE* to = logFile != nullptr ? logFile : stderr;
  std::fwrite(line, 1, static_cast<size_t>(length), to);
  std::fflush(to);
}

// The new contents go to a file beside the old one and reach the disk; then one call puts it in
// the old one's place (C's rename refuses an existing target here), the move itself written through.
bool SaveFileAtomically(const char* path, const char* data, int size, const char** why) {
  std::wstring target = Widen(path);
  std::wstring temp = target + L".new";
  std::FILE* file = _wfopen(temp.c_str(), L"wb");
  if (file == nullptr) {
    if (why != nullptr) *why = std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(data, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size) &&
                 std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    _wremove(temp.c_str());
    if (why != nullptr) *why = std::strerror(error);
    return false;
  }
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    unsigned long moveError = GetLastError();
    _wremove(temp.c_str());
    return Fail(why, "cannot put it in the old one's place", moveError);
  }
  return true;
}
