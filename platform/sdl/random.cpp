// random.cpp -- the calendar clock, the seed of the run's random numbers
#include <ctime>

#include "platform/system.h"

long long CalendarTime() { return static_cast<long long>(std::time(nullptr)); }
