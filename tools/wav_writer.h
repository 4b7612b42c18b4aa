// wav_writer.h -- writes 16-bit PCM WAV files for the generated sounds
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `samples` holds `channels` interleaved values per frame. Returns false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate);
