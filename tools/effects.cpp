// effects.cpp -- the four sound effects, each synthesized from oscillators and noise
#include <algorithm>

#include "sounds.h"
#include "synth.h"

using synth::Attack;
using synth::Decay;
using synth::kRate;
using synth::kTwoPi;

namespace sounds {

namespace {

// A mono buffer of zeros, its length cut to whole samples. The effects below loop to its size, so
// these seconds set how long each sound lasts.
std::vector<double> Silence(double seconds) { return std::vector<double>(static_cast<size_t>(seconds * kRate), 0.0); }

// A struck bell: a few partials, the higher ones dying sooner.
void AddBell(std::vector<double>& out, double start, double hz, double amplitude, double tau) {
  // ratio multiplies the bell's pitch, level weighs the partial and life shortens tau. With tau
  // 0.28 the 5.43 partial decays with 0.28 * 0.25 = 0.07 s, so the clang goes first and the
  // fundamental rings on.
  const struct {
    double ratio, level, life;
  } partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.0, 0.16, 0.4}, {5.43, 0.07, 0.25}};
  // Time is counted from the strike, so each partial starts at phase 0. The bell is added to what
  // is there, which lets several overlap; a start past the end adds nothing.
  const size_t first = static_cast<size_t>(start * kRate);
  for (size_t i = first; i < out.size(); ++i) {
    const double t = (i - first) / static_cast<double>(kRate);
    double s = 0.0;
    for (const auto& p : partials) s += p.level * std::sin(kTwoPi * hz * p.ratio * t) * Decay(t, tau * p.life);
    out[i] += amplitude * Attack(t, 0.0015) * s;
  }
}

}  // namespace

std::vector<double> Fire() {
  std::vector<double> out = Silence(0.5);
  synth::Noise noise(0xF14E);
  synth::LowPass puffFilter;
  // Phases in cycles, advanced by frequency / kRate at each sample. Computing sin(kTwoPi * f * t)
  // with a moving f would bend the pitch wrongly.
  double phase = 0.0, whistle = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / static_cast<double>(kRate);
    // A thump whose pitch drops fast, a puff of air, and a small rising "pyu" as the
    // creature leaves the barrel.
    phase += (55.0 + 190.0 * Decay(t, 0.035)) / kRate;
    const double thump = (std::sin(kTwoPi * phase) + 0.25 * std::sin(2 * kTwoPi * phase)) * Decay(t, 0.09);
    const double puff = puffFilter.Process(noise.Next(), 300.0 + 900.0 * Decay(t, 0.05)) * 2.5 * Decay(t, 0.045);
    // Climbs from 480 Hz to 1000 Hz in 0.16 s, then holds. It runs from t = 0 although "pyu"
    // enters at 0.03 s, where the whistle has already reached 577.5 Hz.
    whistle += (480.0 + 520.0 * std::min(t / 0.16, 1.0)) / kRate;
    const double pyu = t < 0.03 ? 0.0 : std::sin(kTwoPi * whistle) * Attack(t - 0.03, 0.01) * Decay(t - 0.03, 0.07);
    out[i] = Attack(t, 0.002) * (0.9 * thump + 0.6 * puff + 0.16 * pyu);
  }
  return out;
}

std::vector<double> Hit() {
  std::vector<double> out = Silence(0.9);
  AddBell(out, 0.0, synth::MidiToHz(88), 0.8, 0.28);    // E6
  AddBell(out, 0.075, synth::MidiToHz(95), 0.7, 0.3);   // B6
  AddBell(out, 0.15, synth::MidiToHz(100), 0.3, 0.22);  // E7, a sparkle on top
  return out;
}

std::vector<double> Crash() {
  std::vector<double> out = Silence(0.6);
  // Inharmonic partials in close pairs, so the metal beats as it rings.
  const struct {
    // The 410 and 417 Hz partials beat seven times a second.
    double hz, level, tau;
  } partials[] = {{410, 1.0, 0.16}, {417, 0.6, 0.16}, {1063, 0.7, 0.09}, {1655, 0.55, 0.07},
                  {2430, 0.4, 0.05}, {3310, 0.3, 0.035}};
  // Both are captured by reference, so the second clank carries on the noise sequence and filter
  // state where the first left them, and its click is not a copy.
  synth::Noise noise(0xC1A4);
  synth::BandPass clickFilter;
  auto clank = [&](size_t first, double amplitude) {
    for (size_t i = first; i < out.size(); ++i) {
      const double t = (i - first) / static_cast<double>(kRate);
      double ring = 0.0;
      for (const auto& p : partials) ring += p.level * std::sin(kTwoPi * p.hz * t) * Decay(t, p.tau);
      const double click = clickFilter.Process(noise.Next(), 4000.0, 0.7) * Decay(t, 0.006);
      const double thud = std::sin(kTwoPi * 140.0 * t) * Decay(t, 0.03);
      out[i] += amplitude * Attack(t, 0.001) * (0.35 * ring + 0.8 * click + 0.6 * thud);
    }
  };
  clank(0, 1.0);
  clank(static_cast<size_t>(0.09 * kRate), 0.3);  // a little bounce
  return out;
}

std::vector<double> Splash() {
  std::vector<double> out = Silence(0.85);
  synth::Noise noise(0x5A1A);
  synth::BandPass spray;
  synth::LowPass soften;
  double plunge = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / static_cast<double>(kRate);
    // The band's centre sinks towards 500 Hz as the spray settles.
    const double hiss = spray.Process(noise.Next(), 500.0 + 2800.0 * Decay(t, 0.22), 0.9);
    const double body = hiss * Attack(t, 0.012) * (Decay(t, 0.15) + 0.22 * Decay(t, 0.4));
    plunge += (110.0 + 270.0 * Decay(t, 0.03)) / kRate;
    const double bloop = std::sin(kTwoPi * plunge) * Attack(t, 0.004) * Decay(t, 0.05);
    // This assigns, whereas the bubbles below add, so the splash has to be written first.
    out[i] = soften.Process(1.4 * body, 5000.0) + 0.5 * bloop;
  }
  // Bubbles rising after the splash: short upward chirps.
  synth::Noise pick(0xB0B);
  for (double start : {0.11, 0.17, 0.24, 0.3, 0.39, 0.48, 0.58}) {
    // One draw per bubble, in list order: inserting a start time changes the pitches of those
    // after it. The separate generator keeps these pitches independent of the hiss's draws.
    const double hz = pick.Uniform(500.0, 950.0);
    double phase = 0.0;
    const size_t first = static_cast<size_t>(start * kRate);
    // A bubble gets at most an eighth of a second and stops at the buffer's end.
    for (size_t i = first; i < std::min(out.size(), first + kRate / 8); ++i) {
      const double t = (i - first) / static_cast<double>(kRate);
      // The chirp reaches 1.8 times its first pitch after 40 ms, e.g. 500 Hz to 900 Hz.
      phase += hz * (1.0 + 0.8 * std::min(t / 0.04, 1.0)) / kRate;
      out[i] += 0.16 * std::sin(kTwoPi * phase) * Attack(t, 0.003) * Decay(t, 0.018);
    }
  }
  return out;
}

}  // namespace sounds
