// main.cpp -- process entry of the Windows build: DPI awareness, the command line, the game's folder, then the frame loop
#include <windows.h>
// The headers below need windows.h first.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/record_text.h"
#include "game/startup.h"
#include "platform/backend.h"
#include "platform/common/command_line.h"
#include "platform/system.h"
#include "platform/win32/backend.h"

namespace {

constexpr int kRecordTextSize = 2048;  // bytes: the record's line is some 600

// The window is sized and the pointer read in the monitor's own pixels: sharp on any scale the
// desktop is set to, the playfield fitted by the backend. Windows 10 1703 and later know
// per-monitor awareness v2; before, the whole system's scale is the next best.
void BecomeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
  auto set = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  if (set == nullptr || !set(kPerMonitorAwareV2)) SetProcessDPIAware();
}

bool HasStream(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A program of the Windows subsystem has no console of its own. --help and --version are typed
// in one, so the answer goes there: to the streams it was started with when they lead somewhere
// (a pipe, a file, Wine's terminal), else to the console of the shell that started it. Started
// with an option from a shortcut, with no console anywhere, it shows the answer in a message box.
int AnswerOptions(int argc, const char* const* argv, bool* answered) {
  int status = 0;
  if (HasStream(STD_OUTPUT_HANDLE) || HasStream(STD_ERROR_HANDLE)) {
    *answered = CommandLineAnswers(argc, argv, &status);
    return status;
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    SetConsoleOutputCP(CP_UTF8);
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    std::fputs("\n", stdout);  // the shell's prompt stands on the line already
    *answered = CommandLineAnswers(argc, argv, &status);
    return status;
  }
  // Into a temporary file that the message box then shows.
  wchar_t folder[MAX_PATH];
  wchar_t temp[MAX_PATH];
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"pun", 0, temp) == 0 ||
      _wfreopen(temp, L"w+b", stdout) == nullptr) {
    *answered = CommandLineAnswers(argc, argv, &status);
    return status;
  }
  _dup2(_fileno(stdout), _fileno(stderr));
  *answered = CommandLineAnswers(argc, argv, &status);
  std::fflush(stdout);
  std::string text;
  std::rewind(stdout);
  char block[512];
  for (size_t read; (read = std::fread(block, 1, sizeof block, stdout)) > 0;) text.append(block, read);
  std::fclose(stdout);
  DeleteFileW(temp);
  MessageBoxW(nullptr, Widen(text.c_str()).c_str(), L"ぷにゅら砲", status == 0 ? MB_ICONINFORMATION : MB_ICONWARNING);
  return status;
}

// A run played by the test hooks' input ends with one line of its record, for the tests to hold
// against the same input played elsewhere: after shut-down, so that every frame is in it.
void LogRecordOfScriptedRun(const GameRecord& game) {
  if (TestSetting("input", nullptr, 0) < 0) return;
  char text[kRecordTextSize];
  FormatRecord(game, text, sizeof text);
  LogOpen();
  WriteLog("record at exit: %s", text);
  LogClose();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  BecomeDpiAware();
  int argc = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> arguments;
  for (int i = 0; wide != nullptr && i < argc; ++i) arguments.push_back(Narrow(wide[i]));
  if (wide != nullptr) LocalFree(wide);
  if (arguments.size() > 1) {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    bool answered = false;
    int status = AnswerOptions(static_cast<int>(argv.size()), argv.data(), &answered);
    if (answered) return status;
  }
  EnterGameFolder();
  // The record holds the particle pool; it lives on the heap, allocated once.
  auto game = std::make_unique<GameRecord>();
  int status = StartUp(game.get());
  bool played = status == kKeepRunning;
  while (status == kKeepRunning) status = RunFrame(game.get());
  if (played) LogRecordOfScriptedRun(*game);
  return status;
}
