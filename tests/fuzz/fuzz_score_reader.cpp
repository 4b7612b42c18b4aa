// fuzz_score_reader.cpp -- libFuzzer target: any score.txt reads as a score in 0..INT_MAX or as damaged
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/score_file.h"

// The score file's reader logs and saves through the platform; the fuzzer has none.
void WriteLog(const char*, ...) {}
bool SaveFileAtomically(const char*, const char*, int, const char**) { return false; }

namespace {

// What the first line means, worked out another way: strtol over the line.
long Expected(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  line = line.substr(0, line.find('\n'));
  line = line.substr(0, line.find('\0'));  // strtol stops at a NUL as at any other non-digit
  const char* start = line.c_str();
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(start, &end, 10);
  bool digits = false;
  for (const char* p = start; p < end; ++p) digits |= *p >= '0' && *p <= '9';
  if (!digits || errno == ERANGE || value < 0 || value > INT_MAX) return -1;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;  // fmemopen refuses an empty buffer on some libcs
  char text[16];
  std::memset(text, 'x', sizeof text);
  int score = ParseScoreStream(file, text, sizeof text);
  std::fclose(file);
  if (score < -1) std::abort();
  if (score != Expected(data, size)) std::abort();
  if (std::memchr(text, '\0', sizeof text) == nullptr) std::abort();  // always terminated
  if (std::strncmp(text, reinterpret_cast<const char*>(data), std::strlen(text)) != 0) std::abort();
  return 0;
}
