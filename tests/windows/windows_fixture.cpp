// windows_fixture.cpp -- the prefix and the unzipped folder for every case, and the end of Wine's processes after each
#include "windows_fixture.h"

#include <cstdlib>
#include <fstream>

namespace e2e {

namespace fs = std::filesystem;

void WindowsGame::SetUp() {
  ASSERT_NO_FATAL_FAILURE(EndToEnd::SetUp());
  const char* stage = std::getenv("PUNYURA_WINDOWS_STAGE");
  ASSERT_TRUE(stage != nullptr && fs::exists(fs::path(stage) / "punyura.exe"))
      << "PUNYURA_WINDOWS_STAGE names the unzipped game (scripts/build_windows.sh builds it)";
  stage_ = stage;
  const char* prefix = std::getenv("WINEPREFIX");
  ASSERT_TRUE(prefix != nullptr && fs::exists(fs::path(prefix) / "system.reg"))
      << "WINEPREFIX names the prefix tests/windows/make_prefix.sh made";
  prefix_ = prefix;
  desktop_ = std::make_unique<Desktop>();
  ASSERT_TRUE(desktop_->ok());
  std::string problem;
  ASSERT_TRUE(desktop_->StartWindowManager(here_ / "openbox", &problem)) << problem;
}

void WindowsGame::TearDown() {
  // Without this a wineserver lingers for its persistence delay, and the next case's game would
  // meet this case's mutex and windows.
  std::system("wineserver -k >/dev/null 2>&1");
  desktop_.reset();
  EndToEnd::TearDown();
}

fs::path WindowsGame::UnzippedFolder(const std::string& name) {
  fs::path folder = MakeGameFolder(here_ / name, dist_, Assets::kLinked);
  fs::copy_file(stage_ / "punyura.exe", folder / "punyura.exe");
  fs::create_directory_symlink(fs::absolute(stage_ / "font"), folder / "font");
  return folder;
}

std::unique_ptr<GameSession> WindowsGame::NewWindowsSession(const std::string& name, Environment extra) {
  return SessionIn(UnzippedFolder(name), std::move(extra));
}

std::unique_ptr<GameSession> WindowsGame::SessionOfProgram(const std::string& windowsPath, const fs::path& folder) {
  // A launcher folder of its own, as GameSession starts dist/punyura.
  fs::path launcher = here_ / "launcher";
  fs::create_directories(launcher);
  {
    std::ofstream script(launcher / "punyura");
    script << "#!/bin/sh\nexec wine '" << windowsPath << "'\n";
  }
  fs::permissions(launcher / "punyura", fs::perms::owner_all, fs::perm_options::add);
  fs::create_directories(folder);
  return std::make_unique<GameSession>(*x_, launcher, folder, xdgRuntime_, here_);
}

int WindowsGame::Run(const std::string& name, const std::string& command, std::chrono::seconds timeout) {
  std::string line = "timeout " + std::to_string(timeout.count()) + " " + command + " > '" +
                     (here_ / (name + ".txt")).string() + "' 2>&1";
  int status = std::system(line.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  int code = WEXITSTATUS(status);
  return code == 124 ? -1 : code;
}

}  // namespace e2e
