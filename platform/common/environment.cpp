// environment.cpp -- the test hooks as a desktop keeps them: PUNYURA_TEST_SEED, PUNYURA_TEST_INPUT, PUNYURA_TEST_HOLD
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/events.h"

// Looks the hook up under its upper-cased name, so "seed" reads PUNYURA_TEST_SEED; the length
// returned is that of the uncut value.
int EnvironmentTestSetting(const char* name, char* value, int size) {
  char variable[64] = "PUNYURA_TEST_";
  size_t at = std::strlen(variable);
  // Stops one byte short of the array to leave room for the NUL.
  for (const char* c = name; *c != '\0' && at + 1 < sizeof variable; ++c) {
    variable[at++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  }
  variable[at] = '\0';
  const char* set = std::getenv(variable);
  if (set == nullptr) return -1;
  if (size > 0) std::snprintf(value, static_cast<size_t>(size), "%s", set);
  return static_cast<int>(std::strlen(set));
}
