// pictures.h -- writes every PNG of the game into a picture folder
#pragma once

#include <string>

namespace pictures {

// Returns false (after saying why on stderr) when a picture cannot be drawn or written.
bool WriteAll(const std::string& folder);

}  // namespace pictures
