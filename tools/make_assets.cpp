// make_assets.cpp -- draws the game's pictures and synthesizes its sounds into a dist folder
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pictures.h"
#include "sounds.h"

// Usage: make_assets DIST writes DIST/picture/*.png and DIST/sound/*.wav, the same bytes every run.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIST_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dist = argv[1];
  std::error_code error;
  for (const char* sub : {"picture", "sound"}) {
    std::filesystem::create_directories(dist / sub, error);
    if (error) {
      std::fprintf(stderr, "make_assets: cannot make %s: %s\n", (dist / sub).c_str(), error.message().c_str());
      return 1;
    }
  }
  if (!pictures::WriteAll((dist / "picture").string())) return 1;
  if (!sounds::WriteAll((dist / "sound").string())) return 1;
  return 0;
}
