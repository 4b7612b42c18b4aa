// audio_fixture.cpp -- small sound files written by the tests, and a device the tests pull the mixer through themselves
#include "audio_fixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/audio/mixer.h"
#include "platform/backend.h"
#include "platform/system.h"

namespace audio_test {
namespace {

// Peels off the lowest byte first, so the result does not depend on the machine's byte order:
// Little(44100, 4), which is 0xAC44, gives 44 AC 00 00. Bytes above the requested count are
// dropped.
std::string Little(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

}  // namespace

// Shared by every test in the program, so a test that relies on its fields assigns a fresh
// FakeDevice{} before OpenSound.
FakeDevice device;

// The RIFF size is counted from the bytes really present, while the data chunk's size may be
// overridden by dataSize; that is how a test makes a data chunk that claims more than the file
// holds.
std::string WavBytes(const WavFormat& format, const std::string& data, const std::string& before, long dataSize) {
  const int code = format.isFloat ? 3 : 1;
  const int frameBytes = format.channels * format.bits / 8;
  std::string fmt = Little(format.extensible ? 0xFFFE : code, 2) + Little(format.channels, 2) +
                    Little(format.rate, 4) + Little(format.rate * frameBytes, 4) + Little(frameBytes, 2) +
                    Little(format.bits, 2);
  // The 22 counts what follows it: 2 + 4 + 2 + 14 bytes. The chunk grows from 16 to 40 bytes, and
  // the 14 is passed explicitly because the literal begins with a zero byte, which would otherwise
  // end it at once.
  if (format.extensible) {
    // cbSize, valid bits, channel mask, then the sub-format GUID, whose first two bytes are the code.
    fmt += Little(22, 2) + Little(format.bits, 2) + Little(0, 4) + Little(code, 2) +
           std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string body = "WAVE" + before + "fmt " + Little(static_cast<std::uint32_t>(fmt.size()), 4) + fmt + "data" +
                     Little(static_cast<std::uint32_t>(dataSize < 0 ? static_cast<long>(data.size()) : dataSize), 4) +
                     data;
  return "RIFF" + Little(static_cast<std::uint32_t>(body.size()), 4) + body;
}

// Takes interleaved samples; -2 becomes 0xFFFE and is stored as FE FF.
std::string Pcm16(const std::vector<std::int16_t>& samples) {
  std::string out;
  for (std::int16_t s : samples) out += Little(static_cast<std::uint16_t>(s), 2);
  return out;
}

std::string Floats(const std::vector<float>& samples) {
  std::string out;
  for (float f : samples) {
    // Copies the bit pattern rather than converting the value: 0.5f is 0x3F000000 and is stored as
    // 00 00 00 3F.
    std::uint32_t word = 0;
    std::memcpy(&word, &f, sizeof word);
    out += Little(word, 4);
  }
  return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes can be read back as soon
  // as this returns. Binary mode keeps newlines as given.
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteStereoWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  WriteFile(path, WavBytes({}, Pcm16(samples)));
}

std::string EncodeOgg(const std::filesystem::path& wav, const std::filesystem::path& ogg) {
  const std::string command = std::string(PUNYURA_OGGENC) + " --quiet --quality=4 --output='" + ogg.string() +
                              "' '" + wav.string() + "'";
  // Waits for the encoder to finish. The whole command comes back on failure, so comparing with ""
  // prints it in the test's message.
  return std::system(command.c_str()) == 0 ? "" : "failed: " + command;
}

std::vector<std::int16_t> Tone(size_t frames, int amplitude) {
  std::vector<std::int16_t> samples(2 * frames);
  for (size_t f = 0; f < frames; ++f) {
    // Depends on nothing but the arguments, so a test can build the tone again instead of keeping
    // it. The amplitude must fit 16 bits, at most 32767.
    samples[2 * f] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(0.031 * f)));
    samples[2 * f + 1] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(0.017 * f + 1.0)));
  }
  return samples;
}

std::vector<std::int16_t> Constant(size_t frames, std::int16_t left, std::int16_t right) {
  std::vector<std::int16_t> samples(2 * frames);
  for (size_t f = 0; f < frames; ++f) {
    samples[2 * f] = left;
    samples[2 * f + 1] = right;
  }
  return samples;
}

TempFolder::TempFolder() {
  // A writable array, because mkdtemp replaces the X's in place. If it fails, path_ stays empty
  // and the destructor removes nothing.
  char pattern[] = "/tmp/punyura-audio-XXXXXX";
  if (mkdtemp(pattern) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code given, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string>& LogLines() {
  static std::vector<std::string> lines;
  return lines;
}

size_t LinesNaming(const std::string& text) {
  size_t n = 0;
  // Adds one for each line that contains the text, however often it occurs there.
  for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
  return n;
}

}  // namespace audio_test

using audio_test::device;

bool AudioOpen(int rate) {
  device.openedAt = rate;
  // The rate is noted even when the open is refused; setting opens to false before OpenSound plays
  // a machine without a device.
  device.open = device.opens;
  return device.opens;
}

void AudioPause(bool paused) { device.paused = paused; }

void AudioClose() {
  device.open = false;
  ++device.closes;
}

void WriteLog(const char* format, ...) {
  char line[1024];
  va_list args;
  // Formats into the fixed buffer, so a message is cut after 1023 characters.
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  audio_test::LogLines().push_back(line);
}

// The sound files are read from where the test wrote them, as a desktop reads its working folder.
std::FILE* OpenGameFile(const char* path) { return std::fopen(path, "rb"); }
