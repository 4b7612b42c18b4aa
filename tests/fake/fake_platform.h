// fake_platform.h -- a recording stand-in for the platform: scripted input, logged calls
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fake {

// What the player does on one frame.
struct FrameInput {
  int buttons = 0;  // bit 0: left button
  int x = 0, y = 0;
  bool escape = false;
};

// One platform call as the game made it.
struct Call {
  std::string op;            // "DrawImage", "SetBlend", "DrawText", "PlaySoundFile", ...
  std::vector<double> args;  // numbers in parameter order
  std::string text;          // path or formatted text
  bool drew = false;         // an image or text call that showed something
};

struct State {
  std::vector<FrameInput> script;  // frame k reads script[k]; past the end the window closes
  int frame = -1;                  // index of the current frame, advanced by ClearScreen
  int initResult = 0;
  long long calendarTime = 12345;  // the run's random seed: with the script, the whole game
  std::set<std::string> missingFiles;  // images and sounds that fail to load
  bool closed = false;
  int nextHandle = 100;  // image handles are never reused
  std::set<int> liveImages;
  bool record = true;  // off for long soaks: only the counters below move
  // Sees every call (and every WriteLog line, as op "WriteLog") as it is made, recorded or not.
  std::function<void(const Call&)> observer;
  // Every draw of the game's random streams as a call too, from PlatformInit on: RandomNumber as
  // "rand" with the value, RandomUpTo as "PlatformRand" with n and the value.
  bool recordRandom = false;
  std::vector<Call> calls;
  std::vector<std::string> log;
  int presented = 0;
  bool shutDown = false;
};

State& Get();
void Reset();  // a fresh state: no script, no calls

// The calls of one op, in order.
std::vector<Call> CallsOf(const std::string& op);
// The texts drawn, in order.
std::vector<std::string> Texts();

}  // namespace fake
