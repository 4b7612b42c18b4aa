// lock.cpp -- one copy at a time: a named mutex in the player's session, and the running copy's window called up
#include "platform/backend.h"
#include "platform/system.h"
#include "platform/win32/backend.h"

namespace {

constexpr wchar_t kMutexName[] = L"Local\\punyura-one-copy";  // Local\: one per logon session
constexpr int kWindowWaits = 40;       // a copy just started may not have its window yet
constexpr DWORD kWindowWaitMs = 50;

HANDLE mutex = nullptr;

}  // namespace

// The system frees the mutex with the process, however it ends: no stale lock after a crash.
LockResult LockTake(const char** where, const char** why) {
  *where = "the mutex Local\\punyura-one-copy";
  *why = "";
  HANDLE made = CreateMutexW(nullptr, FALSE, kMutexName);
  if (made == nullptr) {
    *why = GetLastError() == ERROR_ACCESS_DENIED ? "access denied" : "it cannot be made";
    return LockResult::kUnavailable;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(made);
    return LockResult::kHeldByOther;
  }
  mutex = made;
  return LockResult::kTaken;
}

void LockRelease() {
  if (mutex != nullptr) CloseHandle(mutex);
  mutex = nullptr;
}

bool RaiseRunningCopy() {
  HWND running = nullptr;
  for (int i = 0; i < kWindowWaits && running == nullptr; ++i) {
    running = FindWindowW(kWindowClass, nullptr);
    if (running == nullptr) Sleep(kWindowWaitMs);
  }
  if (running == nullptr) {
    WriteLog("the running copy shows no window to bring to the front");
    return false;
  }
  if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
  // Allowed: this copy was just started by the player, so it may hand the foreground on.
  bool raised = SetForegroundWindow(running) != FALSE;
  WriteLog(raised ? "brought the running copy's window to the front" : "could not bring the running copy's window to the front");
  return raised;
}
