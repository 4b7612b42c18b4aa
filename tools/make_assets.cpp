// make_assets.cpp -- draws the game's pictures and synthesizes its sounds into a dist folder
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "game/asset_files.h"
#include "pictures.h"
#include "sounds.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolders[] = {"picture", "sound"};

// The files under picture/ and sound/, as paths from the dist folder.
std::set<std::string> FilesIn(const fs::path& dist) {
  std::set<std::string> files;
  for (const char* sub : kFolders) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dist / sub, error))
      files.insert(std::string(sub) + "/" + entry.path().filename().string());
  }
  return files;
}

}  // namespace

// Usage: make_assets DIST writes DIST/picture/*.png and DIST/sound/*.wav, the same bytes every run:
// exactly the files of game/asset_files.h, or it fails saying which differ.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIST_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path dist = argv[1];
  std::error_code error;
  for (const char* sub : kFolders) {
    // The folders hold what this run makes and nothing left from an earlier one.
    fs::remove_all(dist / sub, error);
    fs::create_directories(dist / sub, error);
    if (error) {
      std::fprintf(stderr, "make_assets: cannot make %s: %s\n", (dist / sub).c_str(), error.message().c_str());
      return 1;
    }
  }
  if (!pictures::WriteAll((dist / "picture").string())) return 1;
  if (!sounds::WriteAll((dist / "sound").string())) return 1;

  const std::set<std::string> listed(std::begin(kAssetFiles), std::end(kAssetFiles));
  const std::set<std::string> made = FilesIn(dist);
  bool same = true;
  for (const std::string& file : listed) {
    if (made.count(file)) continue;
    std::fprintf(stderr, "make_assets: %s is on the game's list (game/asset_files.h) but not made\n", file.c_str());
    same = false;
  }
  for (const std::string& file : made) {
    if (listed.count(file)) continue;
    std::fprintf(stderr, "make_assets: %s is made but not on the game's list (game/asset_files.h)\n", file.c_str());
    same = false;
  }
  return same ? 0 : 1;
}
