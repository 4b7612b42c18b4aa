// synth.cpp -- band-limited oscillators and the last step from floating point to PCM
#include "synth.h"

#include <algorithm>

namespace synth {

namespace {

// Polynomial correction around a waveform jump, which keeps high notes from aliasing.
double PolyBlep(double t, double dt) {
  // Just after the jump the correction climbs from -1 to 0; at t = 0 it turns Pulse's 1.0 into 0,
  // the middle of the edge.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Pulse(double phase, double step, double duty) {
  double value = phase < duty ? 1.0 : -1.0;
  value += PolyBlep(phase, step);
  double shifted = phase - duty;
  // PolyBlep expects 0..1, so a phase before the falling edge wraps: phase 0.1 with duty 0.25
  // gives 0.85.
  if (shifted < 0.0) shifted += 1.0;
  value -= PolyBlep(shifted, step);
  // The mean is 2 * duty - 1, so duty 0.25 shifts the levels to 1.5 and -0.5, beyond full scale.
  return value - (2.0 * duty - 1.0);  // no offset for any duty
}

double Triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

std::vector<int16_t> ToPcm(const std::vector<double>& samples, double gain) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [gain](double s) {
    // Clamping comes before the cast so loud samples saturate instead of overflowing int16_t.
    return static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.0, 1.0) * 32767.0));
  });
  return pcm;
}

std::vector<int16_t> Finish(std::vector<double> samples, double peak, double fadeInSeconds, double fadeOutSeconds) {
  const size_t n = samples.size();
  const size_t fadeIn = std::min(n, static_cast<size_t>(fadeInSeconds * kRate));
  const size_t fadeOut = std::min(n, static_cast<size_t>(fadeOutSeconds * kRate));
  for (size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<double>(i) / fadeIn;
  for (size_t i = 0; i < fadeOut; ++i) samples[n - 1 - i] *= static_cast<double>(i) / fadeOut;
  double loudest = 0.0;
  for (double s : samples) loudest = std::max(loudest, std::abs(s));
  // The loudest sample is taken after the fades, which may lower it; silence gets gain 0 instead
  // of a division by zero.
  return ToPcm(samples, loudest > 0.0 ? peak / loudest : 0.0);
}

}  // namespace synth
