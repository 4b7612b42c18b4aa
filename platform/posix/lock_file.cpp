// lock_file.cpp -- the one-copy lock: an flock on a file in the user's runtime directory, holding a note on the holder
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/posix/lock_file.h"
#include "platform/system.h"

namespace {

char lockPath[4096] = "";
const char* lockError = "";
int lockFd = -1;  // held open for the whole run; the kernel drops the lock when the process dies
char holderNote[512] = "";  // what the holder wrote into the file, read by a refused copy

int OpenLockFile(const char* path) {
  std::snprintf(lockPath, sizeof lockPath, "%s", path);
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) lockError = std::strerror(errno);
  return fd;
}

}  // namespace

LockResult LockTake(const char** where, const char** why) {
  int fd = -1;
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeDir != nullptr && runtimeDir[0] != '\0') {
    char path[sizeof lockPath];
    std::snprintf(path, sizeof path, "%s/punyura.lock", runtimeDir);
    fd = OpenLockFile(path);
  }
  if (fd < 0) {
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/punyura-%u.lock", static_cast<unsigned>(getuid()));
    fd = OpenLockFile(path);
  }
  *where = lockPath;
  *why = lockError;
  if (fd < 0) return LockResult::kUnavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    if (error == EWOULDBLOCK) {
      ssize_t length = pread(fd, holderNote, sizeof holderNote - 1, 0);
      holderNote[length > 0 ? length : 0] = '\0';
    }
    close(fd);
    if (error == EWOULDBLOCK) return LockResult::kHeldByOther;
    lockError = std::strerror(error);
    *why = lockError;
    return LockResult::kUnavailable;
  }
  // Whatever an earlier run noted is about a window that is gone. Should the note stay, a
  // refused copy still finds that its window or its pid does not match.
  if (ftruncate(fd, 0) != 0) WriteLog("cannot clear the note in %s: %s", lockPath, std::strerror(errno));
  lockFd = fd;
  return LockResult::kTaken;
}

void WriteLockNote(const char* note) {
  if (lockFd < 0) return;
  // One write from the start: a reader sees the note whole, or not yet.
  size_t length = std::strlen(note);
  if (pwrite(lockFd, note, length, 0) != static_cast<ssize_t>(length)) {
    WriteLog("cannot note the window in %s: %s", lockPath, std::strerror(errno));
  }
}

const char* HolderNote() { return holderNote; }

void LockRelease() {
  // The file stays: removing it would let a third copy lock a new file beside a second one
  // that still holds the old, unlinked one.
  if (lockFd >= 0) close(lockFd);
  lockFd = -1;
}
