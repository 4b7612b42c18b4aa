// wav_reader.cpp -- WAV files of 8- or 16-bit PCM or 32-bit float, any channel count, read whole or a block at a time
#include "platform/audio/wav_reader.h"

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/backend.h"

namespace {

// Reads a WAV front to back through one block of memory. OpenWav checks the header and leaves the
// file at the first sample; TakeFrames then refills the block and hands out runs of it, which
// ReadWavFrames turns into floats and ReadWavSamples16 copies as they are. The block's counters
// and the file's position must move together, so only TakeFrames and RewindWav change them between
// opening and closing.
constexpr unsigned kPcm = 1;
constexpr unsigned kFloat = 3;
constexpr unsigned kExtensible = 0xFFFE;  // the real encoding is in the first two bytes of its sub-format
constexpr int kMaxChannels = 32;
constexpr int kMinRate = 1000;    // frames per second
constexpr int kMaxRate = 384000;  // frames per second

// The top byte is widened before its shift, as an int would take it into the sign bit. Bytes 44 AC
// 00 00 (hex) give 44100.
std::uint32_t Little32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
unsigned Little16(const unsigned char* p) { return p[0] | p[1] << 8; }

bool ReadExactly(std::FILE* file, unsigned char* bytes, size_t size) {
  return std::fread(bytes, 1, size, file) == size;
}

// Walks the chunks until "data", remembering what "fmt " said, and judges the format only after
// the walk. It leaves the file open on failure: OpenWav closes it.
const char* ReadHeader(WavFile* wav) {
  std::FILE* file = wav->file;
  if (std::fseek(file, 0, SEEK_END) != 0) return "it cannot be read";
  const long fileSize = std::ftell(file);
  if (fileSize < 0 || std::fseek(file, 0, SEEK_SET) != 0) return "it cannot be read";
  unsigned char riff[12];
  if (!ReadExactly(file, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return "not a WAV file";
  }
  unsigned format = 0, bits = 0;
  bool haveFormat = false;
  std::uint32_t dataBytes = 0;
  for (;;) {
    unsigned char chunk[8];
    if (!ReadExactly(file, chunk, sizeof chunk)) return haveFormat ? "no data chunk" : "no usable format chunk";
    const std::uint32_t size = Little32(chunk + 4);
    const long body = std::ftell(file);
    if (std::memcmp(chunk, "data", 4) == 0) {
      // Without the format the data's bytes cannot be divided into frames, so "fmt " has to come
      // first.
      if (!haveFormat) return "no usable format chunk";
      wav->dataStart = body;
      // A cut-off file plays what it has.
      const unsigned long available = static_cast<unsigned long>(fileSize - body);
      dataBytes = size < available ? size : static_cast<std::uint32_t>(available);
      // The file now stands at the first sample, where TakeFrames' first read starts without a
      // seek.
      break;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fields[26] = {};
      // The sub-format ends at byte 26, so a chunk of 40 bytes has 26 read, and one of 18 just the
      // basic 16.
      const size_t wanted = size >= sizeof fields ? sizeof fields : 16;
      if (!ReadExactly(file, fields, wanted)) return "no usable format chunk";
      format = Little16(fields);
      wav->channels = static_cast<int>(Little16(fields + 2));
      // A rate too large for an int turns negative here and fails the kMinRate check below.
      wav->rate = static_cast<int>(Little32(fields + 4));
      bits = Little16(fields + 14);
      if (format == kExtensible && wanted >= 26) format = Little16(fields + 24);
      haveFormat = true;
    }
    // Chunks are padded to an even size.
    const unsigned long long next = static_cast<unsigned long long>(body) + size + (size & 1);
    // Compared in 64 bits before the cast to long, so a huge chunk size cannot wrap round to an
    // earlier place. A chunk of 25 bytes is passed by skipping 26.
    if (next > static_cast<unsigned long long>(fileSize) || std::fseek(file, static_cast<long>(next), SEEK_SET) != 0) {
      return haveFormat ? "no data chunk" : "no usable format chunk";
    }
  }
  if (wav->channels <= 0 || wav->channels > kMaxChannels || wav->rate < kMinRate || wav->rate > kMaxRate) {
    return "no usable format chunk";
  }
  if (format == kPcm && (bits == 8 || bits == 16)) {
    wav->sampleBytes = static_cast<int>(bits / 8);
  } else if (format == kFloat && bits == 32) {
    wav->sampleBytes = 4;
    wav->isFloat = true;
  } else {
    return "an encoding other than 8- or 16-bit PCM or 32-bit float";
  }
  // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo are 2 frames.
  wav->frames = dataBytes / static_cast<std::uint32_t>(wav->channels * wav->sampleBytes);
  if (wav->frames == 0) return "no samples";
  return nullptr;
}

float Sample(const WavFile& wav, const unsigned char* p) {
  // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 about 0.992.
  if (wav.sampleBytes == 1) return (static_cast<int>(p[0]) - 128) / 128.0f;
  if (wav.sampleBytes == 2) return static_cast<std::int16_t>(Little16(p)) / 32768.0f;
  const std::uint32_t word = Little32(p);
  float value = 0.0f;
  std::memcpy(&value, &word, sizeof value);
  return value;
}

}  // namespace

const char* OpenWav(std::FILE* file, WavFile* wav) {
  *wav = WavFile{};
  wav->file = file;
  if (file == nullptr) return "it cannot be opened";
  if (const char* problem = ReadHeader(wav)) {
    CloseWav(wav);
    return problem;
  }
  const int frameBytes = wav->channels * wav->sampleBytes;
  // Cut to whole frames, so no frame straddles two blocks: with 6-byte frames, 16384 becomes
  // 16380.
  wav->block.resize(static_cast<size_t>(kWavBlockBytes / frameBytes * frameBytes));
  return nullptr;
}

namespace {

// The next frames of the block, up to maxFrames, read from the file when the block is spent;
// how many there are (0 at the end), `from` set to the first one's bytes.
std::uint32_t TakeFrames(WavFile* wav, int maxFrames, const unsigned char** from) {
  if (wav->file == nullptr || maxFrames <= 0) return 0;
  const int frameBytes = wav->channels * wav->sampleBytes;
  // When the block is spent, the file's position is at frame blockFirst + blockFrames, which the
  // refill relies on.
  if (wav->blockAt == wav->blockFrames) {
    const std::uint32_t next = wav->blockFirst + wav->blockFrames;
    std::uint32_t wanted = static_cast<std::uint32_t>(wav->block.size() / frameBytes);
    if (wanted > wav->frames - next) wanted = wav->frames - next;
    if (wanted == 0) return 0;
    // Counted in frames, so a partial one at the end is left out of got.
    const size_t got = std::fread(wav->block.data(), static_cast<size_t>(frameBytes), wanted, wav->file);
    if (got == 0) return 0;  // a file that cannot be read any more ends here
    wav->blockFirst = next;
    wav->blockFrames = static_cast<std::uint32_t>(got);
    wav->blockAt = 0;
  }
  // A call stops at the block's end, so fewer than maxFrames does not mean the end; only 0 does.
  // With 4096 frames in the block, calls for 1000 give 1000 four times, then 96.
  std::uint32_t frames = wav->blockFrames - wav->blockAt;
  if (frames > static_cast<std::uint32_t>(maxFrames)) frames = static_cast<std::uint32_t>(maxFrames);
  *from = wav->block.data() + static_cast<size_t>(wav->blockAt) * frameBytes;
  wav->blockAt += frames;
  return frames;
}

}  // namespace

int ReadWavFrames(WavFile* wav, float* interleaved, int maxFrames) {
  const unsigned char* from = nullptr;
  const std::uint32_t frames = TakeFrames(wav, maxFrames, &from);
  const size_t samples = static_cast<size_t>(frames) * wav->channels;
  for (size_t i = 0; i < samples; ++i) interleaved[i] = Sample(*wav, from + i * wav->sampleBytes);
  return static_cast<int>(frames);
}

int ReadWavSamples16(WavFile* wav, std::int16_t* interleaved, int maxFrames) {
  if (wav->sampleBytes != 2) return 0;
  const unsigned char* from = nullptr;
  const std::uint32_t frames = TakeFrames(wav, maxFrames, &from);
  if (frames == 0) return 0;
  const size_t samples = static_cast<size_t>(frames) * wav->channels;
  // The file's samples are little-endian, so on such a machine the bytes are already right.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(interleaved, from, samples * sizeof *interleaved);
  } else {
    for (size_t i = 0; i < samples; ++i) interleaved[i] = static_cast<std::int16_t>(Little16(from + 2 * i));
  }
  return static_cast<int>(frames);
}

bool RewindWav(WavFile* wav) {
  if (wav->file == nullptr) return false;
  // A sound that fits in one block is not read again.
  if (wav->blockFirst == 0 && wav->blockFrames > 0) {
    // Holds for a longer file still in its first block too: the file stands just after that block,
    // where the next refill goes on.
    wav->blockAt = 0;
    return true;
  }
  wav->blockFirst = 0;
  wav->blockFrames = 0;
  wav->blockAt = 0;
  return std::fseek(wav->file, wav->dataStart, SEEK_SET) == 0;
}

void CloseWav(WavFile* wav) {
  if (wav->file != nullptr) std::fclose(wav->file);
  *wav = WavFile{};
}

const char* ReadWholeWav(const char* path, std::vector<float>* interleaved, int* channels, int* rate) {
  std::FILE* file = OpenGameFile(path);
  if (file == nullptr) return std::strerror(errno);
  WavFile wav;
  // OpenWav has already closed the file when it fails.
  if (const char* problem = OpenWav(file, &wav)) return problem;
  *channels = wav.channels;
  *rate = wav.rate;
  interleaved->resize(static_cast<size_t>(wav.frames) * wav.channels);
  size_t done = 0;
  while (done < wav.frames) {
    const int got = ReadWavFrames(&wav, interleaved->data() + done * wav.channels,
                                  static_cast<int>(wav.frames - done));
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  // Drops the unfilled tail when reading stopped early.
  interleaved->resize(done * wav.channels);
  CloseWav(&wav);
  return done == 0 ? "it cannot be read" : nullptr;
}
