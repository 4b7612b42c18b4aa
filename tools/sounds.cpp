// sounds.cpp -- writes the music and the effects into the sound folder
#include "sounds.h"

#include <cstdio>

#include "synth.h"
#include "wav_writer.h"

namespace sounds {

namespace {

constexpr double kEffectPeak = 0.85;  // of full scale, headroom against clipping on playback
constexpr double kFadeIn = 0.003;     // s
constexpr double kFadeOut = 0.06;     // s, long enough to take the ring out of a bell

bool Write(const std::string& path, const std::vector<int16_t>& samples, int channels) {
  if (WriteWav(path, samples, channels, synth::kRate)) return true;
  std::fprintf(stderr, "make_assets: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

bool WriteAll(const std::string& folder) {
  const struct {
    const char* file;
    std::vector<double> (*make)();
  } effects[] = {{"fire.wav", Fire}, {"hit.wav", Hit}, {"crash.wav", Crash}, {"zabun.wav", Splash}};
  for (const auto& effect : effects)
    if (!Write(folder + "/" + effect.file, synth::Finish(effect.make(), kEffectPeak, kFadeIn, kFadeOut), 1))
      return false;
  return Write(folder + "/bgm.wav", synth::ToPcm(Music(), 1.0), 2);
}

}  // namespace sounds
