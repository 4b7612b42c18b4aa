// input_script.h -- a test hook's scripted input: what the player does, frame by frame, as one line of text
#pragma once

#include <vector>

// The text is a list of entries "frame:buttons:x:y" separated by commas, frames rising; each
// entry holds from its frame until the next one's. Before the first entry nothing is held and
// the pointer is at (0, 0). Bit kScriptEscape of buttons holds Escape down.
constexpr int kScriptEscape = 256;

struct ScriptedFrame {
  long long frame = 0;
  int buttons = 0;  // bit 0: the left button, as GetMouseButtons
  int x = 0;
  int y = 0;
};

struct InputScript {
  std::vector<ScriptedFrame> entries;
};

// False, leaving *script empty, when the text is not such a list.
bool ParseInputScript(const char* text, InputScript* script);
// What the script holds on `frame`.
ScriptedFrame ScriptedInputAt(const InputScript& script, long long frame);
