// pixel_ops.cpp -- the opacity tables of the blend parameters, made on first use
#include "platform/soft/pixel_ops.h"

#include "platform/graphics.h"

namespace {

// A parameter's table is 512 bytes: all 256 of them would be 128 KiB, but a game uses a few, and
// the pages of the ones never asked for are never touched.
std::uint16_t tables[256][256];
bool made[256];

}  // namespace

const std::uint16_t* OpacityTable(int parameter) {
  unsigned p = static_cast<unsigned>(Clamp255(parameter));
  if (!made[p]) {
    for (unsigned a = 0; a < 256; ++a) {
      tables[p][a] = static_cast<std::uint16_t>((a * p * 256 + 32512) / 65025);
    }
    made[p] = true;
  }
  return tables[p];
}
