// command_line.cpp -- the options every backend's main answers before the game starts, and the terminal's one line
#include "platform/common/command_line.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage = "Usage: punyura [--help | --version]";

// Follows the usage line.
constexpr const char* kHelp =
    "ぷにゅら砲 (punyura): a mouse arcade game in a 640x480 window.\n"
    "\n"
    "Aim the cannon at the lower left with the mouse, hold the left button to charge and\n"
    "release it to fire the punyura along its arc at the target. Every hit scores and brings\n"
    "a harder target: farther, bobbing, behind a yellow block. A shot that falls into the water\n"
    "or flies off to the right costs one of three lives; then the result screen rates the run\n"
    "from E to S. Click the title to start and the result to go back to it; Escape quits.\n"
    "Only one copy runs at a time: starting another brings the running one to the front.\n"
    "\n"
    "Files, in the folder the game runs in:\n"
    "  picture/, sound/  the game's pictures and sounds (read only)\n"
    "  score.txt         the best score, one number; made holding 0 on the first start\n"
    "  Log.txt           what the last run logged; emptied at each start\n"
    "The installed punyura command runs the game in the player's own data folder,\n"
    "$XDG_DATA_HOME/punyura (by default ~/.local/share/punyura), made on its first start.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n";

bool Is(const char* argument, const char* shortName, const char* longName) {
  return std::strcmp(argument, shortName) == 0 || std::strcmp(argument, longName) == 0;
}

// A full disk or a closed pipe on standard output is an error, not an answer given.
int Printed(const char* text) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  SayOnTerminal("cannot write to standard output: %s", std::strerror(errno));
  return 1;
}

}  // namespace

bool CommandLineAnswers(int argc, const char* const* argv, int* status) {
  if (argc <= 1) return false;
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (Is(argument, "-h", "--help")) {
      help = true;
    } else if (!Is(argument, "-v", "--version")) {
      if (argument[0] == '-') {
        SayOnTerminal("unknown option '%s'", argument);
      } else {
        SayOnTerminal("takes no arguments, only options: '%s'", argument);
      }
      std::fprintf(stderr, "%s; punyura --help tells more.\n", kUsage);
      *status = 2;
      return true;
    }
  }
  if (help) {
    std::printf("%s\n\n", kUsage);  // an error here stays on stdout, for Printed to find
    *status = Printed(kHelp);
  } else {
    char version[64];
    std::snprintf(version, sizeof version, "punyura %s\n", PUNYURA_VERSION);
    *status = Printed(version);
  }
  return true;
}

void SayOnTerminal(const char* format, ...) {
  // Written with one call, so that lines of two copies at once do not mix.
  char line[512];
  int prefix = std::snprintf(line, sizeof line, "punyura: ");
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line + prefix, sizeof line - prefix - 1, format, arguments);
  va_end(arguments);
  std::strcat(line, "\n");
  std::fputs(line, stderr);
}
