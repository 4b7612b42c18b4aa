// input_script.cpp -- reads a test hook's scripted input and answers what it holds on a frame
#include "platform/common/input_script.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool ReadNumber(const char** p, long long* value) {
  // strtoll sets errno on overflow but does not clear it, so an earlier error would otherwise look
  // like a failure here.
  errno = 0;
  char* end = nullptr;
  *value = std::strtoll(*p, &end, 10);
  if (end == *p || errno != 0) return false;
  *p = end;
  return true;
}

}  // namespace

bool ParseInputScript(const char* text, InputScript* script) {
  script->entries.clear();
  if (text == nullptr) return false;
  const char* p = text;
  while (*p != '\0') {
    long long numbers[4];
    for (int i = 0; i < 4; ++i) {
      // The first three numbers must each be followed by a colon, which is stepped over; after the
      // fourth, p is left on the comma or the end for the check below.
      if (!ReadNumber(&p, &numbers[i]) || (i < 3 && *p++ != ':')) {
        script->entries.clear();
        return false;
      }
    }
    ScriptedFrame entry{numbers[0], static_cast<int>(numbers[1]), static_cast<int>(numbers[2]),
                        static_cast<int>(numbers[3])};
    // Strictly rising frames let ScriptedInputAt stop at the first later entry.
    if (entry.frame < 0 || (!script->entries.empty() && entry.frame <= script->entries.back().frame)) {
      script->entries.clear();
      return false;
    }
    script->entries.push_back(entry);
    if (*p == ',') {
      ++p;
    } else if (*p != '\0') {
      script->entries.clear();
      return false;
    }
  }
  return !script->entries.empty();
}

ScriptedFrame ScriptedInputAt(const InputScript& script, long long frame) {
  ScriptedFrame held;
  // Before the first entry the answer carries the frame asked for; afterwards it carries the
  // entry's own.
  held.frame = frame;
  for (const ScriptedFrame& entry : script.entries) {
    if (entry.frame > frame) break;
    held = entry;
  }
  return held;
}
