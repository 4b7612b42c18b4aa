// ogg_reader.cpp -- Ogg Vorbis files through stb_vorbis, read a packet at a time
#include "platform/audio/ogg_reader.h"

// Only the calls on a FILE that decode to floats; the implementation comes with the header.
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#include <stb_vorbis.h>

namespace {

// Turns stb_vorbis's open error into text for the log; codes without a case of their own count as
// damaged headers.
const char* Reason(int error) {
  switch (error) {
    case VORBIS_outofmem:
      return "out of memory";
    case VORBIS_too_many_channels:
      return "too many channels";
    case VORBIS_unexpected_eof:
      return "cut off in its headers";
    case VORBIS_missing_capture_pattern:
      return "not an Ogg file";
    case VORBIS_invalid_first_page:
    case VORBIS_invalid_stream_structure_version:
      return "not an Ogg Vorbis stream";
    default:
      return "damaged Ogg Vorbis headers";
  }
}

}  // namespace

// ogg is filled in only once everything has succeeded, so after a failure it is empty and CloseOgg
// on it does nothing.
const char* OpenOgg(std::FILE* file, OggFile* ogg) {
  *ogg = OggFile{};
  int error = 0;
  // The 0 tells stb_vorbis to leave the FILE open when the decoder is closed.
  stb_vorbis* vorbis = stb_vorbis_open_file(file, 0, &error, nullptr);
  if (vorbis == nullptr) return Reason(error);
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  if (info.channels <= 0 || info.sample_rate == 0) {
    // The decoder has not been handed to ogg yet, so CloseOgg could not free it later.
    stb_vorbis_close(vorbis);
    return "no usable format";
  }
  ogg->vorbis = vorbis;
  ogg->channels = info.channels;
  ogg->rate = static_cast<int>(info.sample_rate);
  return nullptr;
}

int ReadOggFrames(OggFile* ogg, float* interleaved, int maxFrames) {
  if (ogg->vorbis == nullptr || maxFrames <= 0) return 0;
  // The library takes its limit in floats but returns frames per channel: 4096 stereo frames are
  // asked for as 8192.
  return stb_vorbis_get_samples_float_interleaved(ogg->vorbis, ogg->channels, interleaved,
                                                  maxFrames * ogg->channels);
}

// False for an empty OggFile as well as for a failed seek.
bool RewindOgg(OggFile* ogg) { return ogg->vorbis != nullptr && stb_vorbis_seek_start(ogg->vorbis) != 0; }

// Emptying the struct makes a second close harmless, and later reads return 0.
void CloseOgg(OggFile* ogg) {
  if (ogg->vorbis != nullptr) stb_vorbis_close(ogg->vorbis);
  *ogg = OggFile{};
}
