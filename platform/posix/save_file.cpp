// save_file.cpp -- SaveFileAtomically on POSIX: a temporary file beside the old one, synced, renamed over it, then the folder synced
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/system.h"

namespace {

constexpr int kPathSize = 4096;  // bytes a path may take, NUL included

char tempPath[kPathSize];
char folderPath[kPathSize];

bool Fail(const char** why, int error) {
  if (why != nullptr) *why = std::strerror(error);
  return false;
}

// The temporary file goes; the error that made the save fail is what the caller hears.
bool FailRemovingTemp(const char** why, int error) {
  unlink(tempPath);
  return Fail(why, error);
}

bool WriteWhole(int fd, const char* data, int size) {
  while (size > 0) {
    ssize_t written = write(fd, data, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    data += written;
    size -= static_cast<int>(written);
  }
  return true;
}

// The folder that holds path: "." for a bare name, "/" for a file at the root.
void FolderOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(folderPath, ".");
    return;
  }
  size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
  std::memcpy(folderPath, path, length);
  folderPath[length] = '\0';
}

// The rename lasts through a power cut only once the folder is on disk too. The new file is in
// place whatever happens here, so a folder that cannot be synced (one that cannot be opened, a
// file system without it) costs that certainty and one line in the log, not the save.
void SyncFolder(const char* path) {
  FolderOf(path);
  int fd = open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool synced = fd >= 0 && fsync(fd) == 0;
  int error = errno;
  if (fd >= 0) close(fd);
  if (!synced) {
    WriteLog("%s is saved, but its folder cannot be synced to disk (%s): a power cut may undo it",
             path, std::strerror(error));
  }
}

}  // namespace

bool SaveFileAtomically(const char* path, const char* data, int size, const char** why) {
  if (path == nullptr || path[0] == '\0' || size < 0 || (data == nullptr && size > 0))
    return Fail(why, EINVAL);
  if (std::snprintf(tempPath, sizeof tempPath, "%s.tmp", path) >= kPathSize)
    return Fail(why, ENAMETOOLONG);
  // What an earlier save left when it was cut short goes; a temporary name taken by anything
  // but a file (a folder) stays, and the save fails.
  unlink(tempPath);
  int fd = open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(why, errno);
  if (!WriteWhole(fd, data, size) || fsync(fd) != 0) {
    int error = errno;
    close(fd);
    return FailRemovingTemp(why, error);
  }
  if (close(fd) != 0 || std::rename(tempPath, path) != 0) return FailRemovingTemp(why, errno);
  SyncFolder(path);
  return true;
}
