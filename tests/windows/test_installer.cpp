// test_installer.cpp -- punyura-setup.exe under Wine: a silent install, the game started from its Start-menu entry, the uninstall that keeps the score
#include "windows_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::uint32_t U32(const std::string& b, size_t at) {
  if (at + 4 > b.size()) return 0;
  return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
         static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

// The local path a shell link points at: its LinkInfo's base path (the shell link format's
// header, then the item list when there is one, then the LinkInfo). Empty when it has none.
std::string ShortcutTarget(const fs::path& link) {
  std::ifstream in(link, std::ios::binary);
  std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (b.size() < 0x4C || U32(b, 0) != 0x4C) return {};
  std::uint32_t flags = U32(b, 0x14);
  size_t at = 0x4C;
  if (flags & 0x1) at += 2 + (U32(b, at) & 0xFFFF);  // the item list: its size, then its items
  if ((flags & 0x2) == 0) return {};
  size_t base = at + U32(b, at + 16);
  if (base >= b.size()) return {};
  return std::string(b.c_str() + base);
}

// The prefix's user folder, as Wine names it after the Unix user.
fs::path UserFolder(const fs::path& driveC) {
  for (const auto& entry : fs::directory_iterator(driveC / "users")) {
    if (entry.path().filename() != "Public" && fs::exists(entry.path() / "AppData")) return entry.path();
  }
  return {};
}

fs::path UnixPath(const fs::path& driveC, std::string windowsPath) {
  if (windowsPath.rfind("C:\\", 0) != 0) return {};
  std::string rest = windowsPath.substr(3);
  for (char& c : rest) c = c == '\\' ? '/' : c;
  return driveC / rest;
}

class Installer : public WindowsGame {};

TEST_F(Installer, InstallsSilentlyPlaysFromTheStartMenuAndUninstallsKeepingTheScore) {
  const fs::path setup = stage_.parent_path() / "punyura-setup.exe";
  ASSERT_TRUE(fs::exists(setup)) << setup;
  const fs::path programs = DriveC() / "Program Files" / "punyura";
  const fs::path shortcut = DriveC() / "ProgramData/Microsoft/Windows/Start Menu/Programs/ぷにゅら砲.lnk";
  fs::path user = UserFolder(DriveC());
  ASSERT_FALSE(user.empty()) << "no user folder in the prefix";
  const fs::path playerFolder = user / "AppData/Local/punyura";
  fs::remove_all(programs);
  fs::remove_all(playerFolder);

  ASSERT_EQ(Run("install", "wine '" + setup.string() + "' /S", 60s), 0) << "the silent install failed";
  for (const char* file : {"punyura.exe", "uninstall.exe", "README.txt", "picture/title.png", "sound/bgm.ogg",
                           "font/punyura-gothic.ttf", "font/punyura-gothic-LICENSE.txt"}) {
    EXPECT_TRUE(fs::exists(programs / file)) << file << " was not installed";
  }
  ASSERT_TRUE(fs::exists(shortcut)) << "no Start-menu entry";
  std::string target = ShortcutTarget(shortcut);
  ASSERT_EQ(UnixPath(DriveC(), target), programs / "punyura.exe") << "the Start-menu entry points at " << target;

  // Started somewhere else, as the Start menu starts it: it plays in the player's own folder.
  auto game = SessionOfProgram(target, here_ / "elsewhere");
  ASSERT_TRUE(game->Start(20s)) << game->problem();
  ASSERT_TRUE(SeeTitle(*game, scenery_, "installed-title"));
  EscapeQuits(*game);
  std::string score = ReadFile(playerFolder / "score.txt");
  EXPECT_EQ(score.substr(0, score.find('\n')), "0") << "the first start made no score.txt in " << playerFolder;
  EXPECT_TRUE(fs::exists(playerFolder / "Log.txt"));
  EXPECT_FALSE(fs::exists(programs / "score.txt") || fs::exists(programs / "Log.txt"))
      << "the installed game wrote into its program folder";
  EXPECT_FALSE(LinesNaming(ReadLines(playerFolder / "Log.txt"), "the player's own").empty());

  WriteFile(playerFolder / "score.txt", "1234\n");  // a best the uninstall must not lose
  // The uninstaller copies itself away and runs from there: done when the program folder is.
  ASSERT_EQ(Run("uninstall", "wine '" + (programs / "uninstall.exe").string() + "' /S", 60s), 0);
  EXPECT_TRUE(WaitUntil(30s, [&] { return !fs::exists(programs); }))
      << "the uninstaller left the program folder behind";
  EXPECT_FALSE(fs::exists(shortcut)) << "the Start-menu entry stayed";
  EXPECT_EQ(ReadFile(playerFolder / "score.txt"), "1234\n") << "the uninstall lost the player's score";
}

}  // namespace
}  // namespace e2e
