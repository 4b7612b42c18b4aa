// synth.h -- the oscillators, noise, filters and envelopes the game's sounds are made from
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;  // samples per second
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// White noise in -1..1 from a fixed seed, so every build makes the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483647.5 - 1.0;
  }
  double Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() + 1.0) / 2.0; }

 private:
  uint32_t state_;
};

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Rises linearly from 0 to 1 over `seconds`; keeps every sound from starting with a click.
inline double Attack(double t, double seconds) { return t >= seconds ? 1.0 : t / seconds; }
inline double Decay(double t, double tau) { return std::exp(-t / tau); }

// Band-limited pulse and triangle from a phase in cycles (0..1) and the phase step per sample.
double Pulse(double phase, double step, double duty);
double Triangle(double phase);

// One-pole low-pass; cheap softening of bright oscillators and noise.
class LowPass {
 public:
  double Process(double x, double cutoffHz) {
    const double k = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
    y_ += k * (x - y_);
    return y_;
  }

 private:
  double y_ = 0.0;
};

// Chamberlin state-variable filter, used as a band-pass for splashes and metal.
class BandPass {
 public:
  double Process(double x, double cutoffHz, double damping) {
    const double f = 2.0 * std::sin(kPi * std::min(cutoffHz, kRate / 6.0) / kRate);
    low_ += f * band_;
    const double high = x - low_ - damping * band_;
    band_ += f * high;
    return band_;
  }

 private:
  double low_ = 0.0, band_ = 0.0;
};

// Scales a one-shot sound so its loudest sample sits at `peak` of full scale, with short
// fades at both ends so neither end clicks, and converts it to 16-bit samples.
std::vector<int16_t> Finish(std::vector<double> samples, double peak, double fadeInSeconds, double fadeOutSeconds);

// Converts samples already in -1..1 to 16 bit, rounding to nearest.
std::vector<int16_t> ToPcm(const std::vector<double>& samples, double gain);

}  // namespace synth
