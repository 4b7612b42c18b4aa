// mixer.cpp -- the one mixer of every backend with a raw audio device: the looping music streamed, one effect channel
#include "platform/audio/mixer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/audio/effect_cache.h"
#include "platform/audio/sound_file.h"
#include "platform/audio/stereo_stream.h"
#include "platform/sound.h"
#include "platform/system.h"

// The device's side copies and adds samples; the files are read on the game's thread: an
// effect whole on its first play, the music into a ring some 0.65 s ahead of the device, by
// UpdateSounds once a frame. A read that waits for the disk then holds up a frame, not the
// device. Only when the game's thread has left the device less than a quarter of a second of
// the music (it has stood still for 0.4 s: a first frame on a busy machine, the Loading phase's
// pictures) does the device read the next piece of the file itself, as a streaming mixer would
// all along: the read might keep it waiting, but without it the device would surely run dry.
//
// The two sides share the atomics of `shared`, and what those hand over:
// - the music's reading: the side that sets `reading` reads the file and writes the ring, then
//   clears it; the device's side never waits for it, the game's only to start a music;
// - the ring: frames are written past ringWritten, then it is moved on; the device's side reads
//   frames up to it, then moves ringRead on, up to which the ring may be written again;
// - a music started: musicStartsAt is where it begins in the ring, taken by the device's side
//   when musicStarts changes, the rest of the music before left unheard;
// - the effect: the mailbox holds the next one to start (or stopEffect) until the device's
//   side takes it;
// - the passes: a decoded effect that the cache gives up is freed once every pass of MixAudio
//   begun before then has ended, since none begun after can come to it.

namespace {

constexpr std::uint32_t kRingFrames = 1u << 15;  // frames, about 0.74 s at 44100 Hz; a power of two
// Frames of the ring left free as it is kept filled, so that a music started takes its first
// frames in at once, while the device may still be reading the one before.
constexpr std::uint32_t kStartFrames = 4096;
constexpr std::uint32_t kPieceFrames = 4096;  // frames written to the ring at a time
constexpr std::int32_t kLowFrames = 11025;     // frames, 0.25 s: with fewer left, the device reads on itself

struct EffectSound {
  std::vector<std::int16_t> stereo;
};
const EffectSound stopEffect{};

struct Shared {
  std::atomic<bool> paused{false};
  std::atomic<std::uint32_t> ringWritten{0};
  std::atomic<std::uint32_t> ringRead{0};
  std::atomic<std::uint32_t> musicStartsAt{0};
  std::atomic<std::uint32_t> musicStarts{0};
  std::atomic<bool> reading{false};
  std::atomic<bool> musicFlowing{false};      // there is more of the music to read
  std::atomic<std::uint32_t> framesShort{0};  // music frames the device wanted before they were read
  std::atomic<const EffectSound*> effectMailbox{nullptr};
  std::atomic<std::uint32_t> passesBegun{0};
  std::atomic<std::uint32_t> passesEnded{0};
};
Shared shared;
// 2 * kRingFrames samples, made before the first music starts and freed once the device is closed.
std::int16_t* ring = nullptr;

// Touched by MixAudio alone, and set back before the device opens.
struct DeviceSide {
  std::uint32_t readAt = 0;
  std::uint32_t seenStarts = 0;
  const EffectSound* effect = nullptr;
  size_t effectAt = 0;  // samples of it heard
};
DeviceSide device;

// The music's reading, held by whichever side has set shared.reading.
struct MusicReading {
  StereoStream stream;
  std::uint32_t written = 0;  // as ringWritten
  bool failed = false;        // the file gave nothing more: for the game's side to log
};
MusicReading reading;

// The game's side.
bool audioOpen = false;
struct LoadedSound {
  std::string path;
  std::unique_ptr<SoundFile> file;
};
std::vector<LoadedSound> sounds;  // by handle
std::unique_ptr<std::int16_t[]> ringMemory;
int music = kNoSound;  // the sound playing looped
EffectCache effectCache;
std::unique_ptr<EffectSound> effectSlots[kMaxCachedEffects];
struct GivenUp {
  std::unique_ptr<EffectSound> sound;
  std::uint32_t passesBegun;  // as it was given up
};
std::vector<GivenUp> givenUp;

std::int16_t Saturated(int sample) {
  return static_cast<std::int16_t>(sample > 32767 ? 32767 : sample < -32768 ? -32768 : sample);
}

void SetBackShared() {
  shared.paused.store(false);
  shared.reading.store(false);
  shared.ringWritten.store(0);
  shared.ringRead.store(0);
  shared.musicStartsAt.store(0);
  shared.musicStarts.store(0);
  shared.musicFlowing.store(false);
  shared.framesShort.store(0);
  shared.effectMailbox.store(nullptr);
  shared.passesBegun.store(0);
  shared.passesEnded.store(0);
  device = DeviceSide{};
  reading = MusicReading{};
}

bool TakeReading() { return !shared.reading.exchange(true, std::memory_order_acquire); }
void LetGoOfReading() { shared.reading.store(false, std::memory_order_release); }

// With the reading held: the ring filled from the music's file, up to keepFree frames short of
// the frame the device is at, and by `most` frames at most.
void ReadMusicAhead(std::uint32_t keepFree, std::uint32_t most) {
  if (reading.stream.file == nullptr || reading.stream.ended) return;
  const std::uint32_t queued = reading.written - shared.ringRead.load(std::memory_order_acquire);
  if (queued + keepFree >= kRingFrames) return;
  std::uint32_t room = std::min(kRingFrames - keepFree - queued, most);
  while (room > 0) {
    const std::uint32_t at = reading.written & (kRingFrames - 1);
    const std::uint32_t piece = std::min({room, kRingFrames - at, kPieceFrames});
    const int got = PullStereo(&reading.stream, ring + 2 * static_cast<size_t>(at), static_cast<int>(piece));
    reading.written += static_cast<std::uint32_t>(got);
    room -= static_cast<std::uint32_t>(got);
    shared.ringWritten.store(reading.written, std::memory_order_release);
    if (got < static_cast<int>(piece)) {
      shared.musicFlowing.store(false);
      reading.failed = true;
      break;
    }
  }
}

// With the reading held, on the game's side: the ring filled, and a file that failed logged.
void ReadMusicAheadAndLetGo(std::uint32_t keepFree) {
  ReadMusicAhead(keepFree, kRingFrames);
  // Once a started music's first frames are in, a frame the device finds missing is one it
  // should have heard.
  shared.musicFlowing.store(!reading.stream.ended);
  const bool failed = reading.failed;
  reading.failed = false;
  LetGoOfReading();
  if (failed) WriteLog("cannot play sound %s on: nothing more can be read, even from its start", sounds[music].path.c_str());
}

void FreeGivenUpEffects() {
  const std::uint32_t ended = shared.passesEnded.load(std::memory_order_acquire);
  size_t kept = 0;
  for (GivenUp& entry : givenUp) {
    if (static_cast<std::int32_t>(ended - entry.passesBegun) < 0) givenUp[kept++] = std::move(entry);
  }
  givenUp.resize(kept);
}

int LoadEffect(const char* path, int slot) {
  std::vector<std::int16_t> stereo;
  if (const char* problem = DecodeWholeSound(path, &stereo)) {
    WriteLog("cannot load sound %s: %s", path, problem);
    return -1;
  }
  effectSlots[slot].reset(new (std::nothrow) EffectSound{std::move(stereo)});
  if (effectSlots[slot] == nullptr) {
    WriteLog("cannot load sound %s: out of memory", path);
    return -1;
  }
  return slot;
}

// The slot's effect is no longer in the mailbox (PlaySoundFile has stopped it first), but a
// pass under way may still be adding it.
void GiveUpEffect(int slot) {
  givenUp.push_back({std::move(effectSlots[slot]), shared.passesBegun.load()});
}

void DropEffect(int slot) { effectSlots[slot].reset(); }

}  // namespace

void MixAudio(std::int16_t* stereo, int frames) {
  shared.passesBegun.fetch_add(1);
  if (frames <= 0 || shared.paused.load(std::memory_order_acquire)) {
    if (frames > 0) std::memset(stereo, 0, 2 * static_cast<size_t>(frames) * sizeof *stereo);
    shared.passesEnded.fetch_add(1, std::memory_order_release);
    return;
  }
  if (const EffectSound* next = shared.effectMailbox.exchange(nullptr)) {
    device.effect = next == &stopEffect ? nullptr : next;
    device.effectAt = 0;
  }

  // What has been written is taken before whether a music has started: the frames of a start
  // are then never taken for the music before it.
  std::uint32_t ready = shared.ringWritten.load(std::memory_order_acquire);
  const std::uint32_t starts = shared.musicStarts.load(std::memory_order_acquire);
  const bool justStarted = starts != device.seenStarts;  // its first frames may still be on their way
  if (justStarted) {
    device.seenStarts = starts;
    device.readAt = shared.musicStartsAt.load(std::memory_order_relaxed);
  }
  std::int32_t ahead = static_cast<std::int32_t>(ready - device.readAt);
  if (!justStarted && ahead < kLowFrames && shared.musicFlowing.load(std::memory_order_relaxed) && TakeReading()) {
    ReadMusicAhead(kStartFrames, kPieceFrames);
    // With no music started since `ready` was taken, the frames just read follow on from it.
    if (shared.musicStarts.load(std::memory_order_relaxed) == starts) ready = reading.written;
    LetGoOfReading();
    ahead = static_cast<std::int32_t>(ready - device.readAt);
  }
  const int heard = ahead <= 0 ? 0 : ahead < frames ? static_cast<int>(ahead) : frames;
  for (int done = 0; done < heard;) {
    const std::uint32_t at = (device.readAt + static_cast<std::uint32_t>(done)) & (kRingFrames - 1);
    const int piece = std::min(heard - done, static_cast<int>(kRingFrames - at));
    std::memcpy(stereo + 2 * done, ring + 2 * static_cast<size_t>(at), 2 * static_cast<size_t>(piece) * sizeof *stereo);
    done += piece;
  }
  std::memset(stereo + 2 * heard, 0, 2 * static_cast<size_t>(frames - heard) * sizeof *stereo);
  if (heard < frames && !justStarted && shared.musicFlowing.load(std::memory_order_relaxed)) {
    shared.framesShort.fetch_add(static_cast<std::uint32_t>(frames - heard), std::memory_order_relaxed);
  }
  device.readAt += static_cast<std::uint32_t>(heard);
  shared.ringRead.store(device.readAt, std::memory_order_release);

  if (device.effect != nullptr) {
    const std::vector<std::int16_t>& effect = device.effect->stereo;
    const size_t samples = 2 * static_cast<size_t>(frames);
    const size_t left = effect.size() - device.effectAt;
    const size_t mixed = left < samples ? left : samples;
    const std::int16_t* from = effect.data() + device.effectAt;
    for (size_t i = 0; i < mixed; ++i) stereo[i] = Saturated(stereo[i] + from[i]);
    device.effectAt += mixed;
    if (device.effectAt == effect.size()) device.effect = nullptr;
  }
  shared.passesEnded.fetch_add(1, std::memory_order_release);
}

void OpenSound() {
  if (audioOpen) return;
  SetBackShared();
  audioOpen = AudioOpen(kMixRate);
}

void CloseSound() {
  if (!audioOpen) return;
  AudioClose();
  audioOpen = false;
  if (const std::uint32_t missed = shared.framesShort.load()) {
    WriteLog("sound: the music came %u frames late for the device (heard as gaps): its reading fell behind", missed);
  }
  ClearEffectCache(&effectCache, DropEffect);
  std::vector<GivenUp>().swap(givenUp);
  for (LoadedSound& sound : sounds) CloseSoundFile(sound.file.get());
  std::vector<LoadedSound>().swap(sounds);
  music = kNoSound;
  ring = nullptr;
  ringMemory.reset();
  SetBackShared();
}

void PauseSounds() {
  if (!audioOpen) return;
  shared.paused.store(true);
  AudioPause(true);
}

void ResumeSounds() {
  if (!audioOpen) return;
  shared.paused.store(false);
  AudioPause(false);
}

void UpdateSounds() {
  if (!audioOpen) return;
  // Left for this frame while the device reads on itself.
  if (TakeReading()) ReadMusicAheadAndLetGo(kStartFrames);
  if (!givenUp.empty()) FreeGivenUpEffects();
}

int LoadSound(const char* path) {
  if (!audioOpen || path == nullptr) return kNoSound;  // no device: said once at start-up
  // The header is read now: a file that is no sound at all is refused here, not when it plays.
  std::unique_ptr<SoundFile> file(new (std::nothrow) SoundFile);
  const char* problem = file == nullptr ? "out of memory" : OpenSoundFile(path, file.get());
  if (problem != nullptr) {
    WriteLog("cannot load sound %s: %s", path, problem);
    return kNoSound;
  }
  sounds.push_back({path, std::move(file)});
  return static_cast<int>(sounds.size()) - 1;
}

int PlaySoundLooping(int sound) {
  if (!audioOpen || sound < 0 || sound >= static_cast<int>(sounds.size())) return -1;
  if (ring == nullptr) {
    ringMemory.reset(new (std::nothrow) std::int16_t[2 * static_cast<size_t>(kRingFrames)]);
    if (ringMemory == nullptr) {
      WriteLog("cannot play sound %s: out of memory", sounds[sound].path.c_str());
      return -1;
    }
    ring = ringMemory.get();
  }
  // The device holds the reading for one piece at most.
  while (!TakeReading()) {
  }
  shared.musicFlowing.store(false);
  const bool started = StartStereoStream(&reading.stream, sounds[sound].file.get(), true);
  music = started ? sound : kNoSound;
  // The music before stops here, whether or not this one can be read.
  shared.musicStartsAt.store(reading.written, std::memory_order_relaxed);
  shared.musicStarts.fetch_add(1, std::memory_order_release);
  if (!started) {
    LetGoOfReading();
    WriteLog("cannot play sound %s: it cannot be read", sounds[sound].path.c_str());
    return -1;
  }
  ReadMusicAheadAndLetGo(0);
  return 0;
}

int PlaySoundFile(const char* path) {
  if (!audioOpen || path == nullptr) return -1;
  // Effects never overlap: the one before stops whether or not this one loads.
  shared.effectMailbox.store(&stopEffect);
  if (!givenUp.empty()) FreeGivenUpEffects();
  const int slot = CachedEffect(&effectCache, path, LoadEffect, GiveUpEffect);
  if (slot < 0) return -1;
  shared.effectMailbox.store(effectSlots[slot].get());
  return 0;
}
