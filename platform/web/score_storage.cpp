// score_storage.cpp -- score.txt kept by the browser: restored from localStorage at start-up, stored with every save
#include <cstdio>
#include <cstring>

#include "platform/system.h"
#include "platform/web/backend.h"

// The game reads score.txt in its working folder with its own rules (read whole at start-up, a
// damaged file read as 0 and logged) and saves it through SaveFileAtomically; in the browser
// that folder lives in memory. A save goes into one localStorage entry as well, so the same rules
// hold across reloads. One setItem of the whole value is atomic: a tab closed in the middle
// leaves the old score or the new one, never a piece.

namespace {

constexpr const char* kScoreFile = "score.txt";
constexpr const char* kScoreTemp = "score.txt.tmp";
constexpr const char* kStorageKey = "punyura.score";
constexpr int kMaxStored = 256;  // bytes: a score is a handful of digits; a longer entry is damaged anyway

bool storageMissing = false;

bool Fail(const char** why, const char* text) {
  if (why != nullptr) *why = text;
  return false;
}

bool WriteInMemory(const char* path, const char* data, int size) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(data, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
  return std::fclose(file) == 0 && written;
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
}

// Written in memory beside the file, stored, then renamed over the file: refused at any step, it
// leaves both the file and the stored value as they were. Without storage for the page (said
// once at start-up) the file lives in memory alone.
bool SaveFileAtomically(const char* path, const char* data, int size, const char** why) {
  if (path == nullptr || std::strcmp(path, kScoreFile) != 0)
    return Fail(why, "the browser keeps no file but score.txt");
  if (size < 0 || size > kMaxStored) return Fail(why, "the browser keeps only a short text");
  if (size > 0 && (data == nullptr || std::memchr(data, '\0', static_cast<size_t>(size)) != nullptr))
    return Fail(why, "the browser keeps only text");
  char value[kMaxStored + 1] = {};
  if (size > 0) std::memcpy(value, data, static_cast<size_t>(size));
  if (!WriteInMemory(kScoreTemp, value, size)) {
    std::remove(kScoreTemp);
    return Fail(why, "the page's memory is full");
  }
  if (!storageMissing && WebStorageWrite(kStorageKey, value) != 0) {
    std::remove(kScoreTemp);
    return Fail(why, "the browser's storage is full or refused it");
  }
  if (std::rename(kScoreTemp, kScoreFile) != 0) {
    std::remove(kScoreTemp);
    return Fail(why, "the page's memory is full");
  }
  return true;
}
