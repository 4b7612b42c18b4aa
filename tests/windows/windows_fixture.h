// windows_fixture.h -- what every case of punyura.exe under Wine shares: the prefix, openbox, a folder laid out as the unzipped game
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "e2e_fixture.h"
// After GoogleTest, whose names Xlib's macros would otherwise take.
#include "desktop.h"

namespace e2e {

// The Windows game as a player has it after unzipping, driven by the same hands and eyes as the
// Linux window: PUNYURA_DIST names a launcher folder (its punyura starts the punyura.exe of the
// working folder under Wine), PUNYURA_WINDOWS_STAGE the unzipped game, WINEPREFIX the prefix the
// test run made once. Every case runs under openbox, as a desktop has a window manager.
class WindowsGame : public EndToEnd {
 protected:
  void SetUp() override;
  void TearDown() override;  // every Wine process of the prefix ends: the next case starts clean

  // here()/name laid out as the unzipped game: punyura.exe copied (the game keeps its files beside
  // it), picture/, sound/ and font/ linked.
  std::filesystem::path UnzippedFolder(const std::string& name);
  std::unique_ptr<GameSession> NewWindowsSession(const std::string& name, Environment extra = {});
  // A session of the program at a Windows path (an installed one), started in `folder`.
  std::unique_ptr<GameSession> SessionOfProgram(const std::string& windowsPath,
                                                const std::filesystem::path& folder);
  // Runs `command` (a shell command line) with the case's environment, its output kept in
  // here()/name.txt; its exit status, or -1 when it did not end within the timeout.
  int Run(const std::string& name, const std::string& command, std::chrono::seconds timeout);
  std::filesystem::path DriveC() const { return prefix_ / "drive_c"; }

  std::filesystem::path stage_;   // the unzipped game
  std::filesystem::path prefix_;  // the Wine prefix
  std::unique_ptr<Desktop> desktop_;
};

}  // namespace e2e
