// score_storage.cpp -- score.txt kept by the browser: restored from localStorage at start-up, stored whenever the game rewrites it
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/system.h"
#include "platform/web/backend.h"

// The game reads and writes score.txt in its working folder with its own rules (read whole at
// start-up, written once on the result screen, a damaged file read as 0 and logged); in the
// browser that folder lives in memory. This file carries the file's bytes to and from one
// localStorage entry, so the same rules hold across reloads. One setItem of the whole value is
// atomic: a tab closed in the middle leaves the old score or the new one, never a piece.

namespace {

constexpr const char* kScoreFile = "score.txt";
constexpr const char* kStorageKey = "punyura.score";
constexpr int kMaxStored = 256;  // bytes: a score is a handful of digits; a longer entry is damaged anyway

bool storageMissing = false;
bool writeFailureLogged = false;
// The file as last seen: a rewrite by the game replaces it (a new inode) or changes its time.
struct stat lastSeen = {};
bool seen = false;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtime == b.st_mtime &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

void Remember() {
  struct stat now;
  seen = stat(kScoreFile, &now) == 0;
  if (seen) lastSeen = now;
}

}  // namespace

void RestoreScoreFile() {
  char value[kMaxStored + 1];
  int length = WebStorageRead(kStorageKey, value, sizeof value);
  if (length == -2) {
    storageMissing = true;
    WriteLog("the browser keeps no local storage for this page: the high score lasts for this visit only");
  } else if (length >= 0) {
    if (length > kMaxStored) length = kMaxStored;
    std::FILE* file = std::fopen(kScoreFile, "wb");
    if (file != nullptr) {
      std::fwrite(value, 1, std::strlen(value), file);
      std::fclose(file);
    }
  }
  // Nothing stored: no file, which the game creates holding "0" as on a first start.
  Remember();
}

void KeepScoreFile() {
  struct stat now;
  if (stat(kScoreFile, &now) != 0 || (seen && SameFile(now, lastSeen))) return;
  lastSeen = now;
  seen = true;
  if (storageMissing) return;
  char value[kMaxStored + 1] = {};
  std::FILE* file = std::fopen(kScoreFile, "rb");
  if (file == nullptr) return;
  size_t got = std::fread(value, 1, kMaxStored, file);
  std::fclose(file);
  value[got] = '\0';
  if (WebStorageWrite(kStorageKey, value) != 0 && !writeFailureLogged) {
    WriteLog("cannot store the high score in the browser (storage full or refused): it lasts for this visit only");
    writeFailureLogged = true;
  }
}
