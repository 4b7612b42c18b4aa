// lock_file.cpp -- the one-copy lock: an flock on a file in the user's runtime folder, holding a note on the holder
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/posix/lock_file.h"
#include "platform/system.h"

namespace {

// Each further try means that another copy removed the file between our open and our lock;
// only copies ending at that very moment do, so a few tries are plenty.
constexpr int kLockTries = 50;

char lockPath[4096] = "";
const char* lockError = "";
int lockFd = -1;  // held open for the whole run; the kernel drops the lock when the process dies
char holderNote[512] = "";  // what the holder wrote into the file, read by a refused copy

// The file's existence decides nothing: a crashed run leaves its file behind unlocked.
bool Named(int fd, const char* path) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && lstat(path, &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

LockResult LockAt(const char* path) {
  std::snprintf(lockPath, sizeof lockPath, "%s", path);
  for (int tries = 0; tries < kLockTries; ++tries) {
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      lockError = std::strerror(errno);
      return LockResult::kUnavailable;
    }
    struct stat file {};
    if (fstat(fd, &file) != 0 || file.st_uid != geteuid()) {
      // In a shared temporary folder another user may have made it: not ours to trust.
      lockError = "the file belongs to another user";
      close(fd);
      return LockResult::kUnavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      if (error == EWOULDBLOCK) {
        ssize_t length = pread(fd, holderNote, sizeof holderNote - 1, 0);
        holderNote[length > 0 ? length : 0] = '\0';
      }
      close(fd);
      if (error == EWOULDBLOCK) return LockResult::kHeldByOther;
      lockError = std::strerror(error);
      return LockResult::kUnavailable;
    }
    if (Named(fd, path)) {
      // Whatever a crashed run noted is about a window that is gone. Should the note stay, a
      // refused copy still finds that its window or its pid does not match.
      if (ftruncate(fd, 0) != 0) {
        WriteLog("cannot clear the note in %s: %s", path, std::strerror(errno));
      }
      lockFd = fd;
      return LockResult::kTaken;
    }
    // The holder that ended removed this file after we opened it: a copy starting now makes
    // and locks a new one, so the lock on this one keeps nobody out.
    close(fd);
  }
  lockError = "the file was replaced at every try";
  return LockResult::kUnavailable;
}

}  // namespace

LockResult LockTake(const char** where, const char** why) {
  *where = lockPath;
  *why = lockError;
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeDir != nullptr && runtimeDir[0] == '/') {
    char path[sizeof lockPath];
    std::snprintf(path, sizeof path, "%s/punyura.lock", runtimeDir);
    LockResult result = LockAt(path);
    *why = lockError;
    if (result != LockResult::kUnavailable) return result;
  }
  // Without a runtime folder (a login gives one; su, cron and containers may not), the
  // temporary folder, with the user's id in the name since every user shares it.
  const char* temporary = std::getenv("TMPDIR");
  if (temporary == nullptr || temporary[0] != '/') temporary = "/tmp";
  char path[sizeof lockPath];
  unsigned user = static_cast<unsigned>(geteuid());
  std::snprintf(path, sizeof path, "%s/punyura-%u.lock", temporary, user);
  LockResult result = LockAt(path);
  *why = lockError;
  return result;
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
  if (lockFd < 0) return;
  // Removed while still held, and only when it is still ours: a copy that opened it meanwhile
  // finds its path gone once it has the lock, and takes a new file (LockAt).
  if (Named(lockFd, lockPath)) unlink(lockPath);
  close(lockFd);
  lockFd = -1;
}
