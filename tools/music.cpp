// music.cpp -- the background tune: lead, off-beat chords, bass and drums, rendered as a seamless loop
#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>

#include "sounds.h"
#include "synth.h"

using synth::Attack;
using synth::Decay;
using synth::kRate;
using synth::kTwoPi;

namespace sounds {

namespace {

// kMelody and kChords must both have this many entries. Too many fail to compile, but a missing
// melody line would leave a null pointer for AddMelody to read.
constexpr int kBars = 16;
constexpr int kEighthsPerBar = 8;
// An eighth lasts 60 / 150 / 2 = 0.2 s. It is held as a whole number of samples, and note starts
// are multiples of it, so the parts cannot drift apart.
constexpr int kSamplesPerEighth = kRate * 60 / 150 / 2;  // 150 beats per minute
constexpr size_t kLoopFrames = static_cast<size_t>(kBars) * kEighthsPerBar * kSamplesPerEighth;  // 25.6 s
constexpr double kEighth = kSamplesPerEighth / static_cast<double>(kRate);                      // seconds

// The tune, one bar per line: note and octave, then its length in eighths ("r" rests).
constexpr std::array<const char*, kBars> kMelody = {
    "E4:1 G4:1 C5:2 B4:1 G4:1 E4:2", "A4:1 C5:1 E5:2 D5:1 C5:1 A4:2",
    "F4:1 A4:1 C5:1 A4:1 G4:1 F4:1 A4:2", "G4:3 B4:1 D5:2 r:2",
    "E4:1 G4:1 C5:2 D5:1 E5:1 C5:2", "A4:1 C5:1 E5:2 G5:1 E5:1 C5:2",
    "D5:2 F5:1 E5:1 D5:1 C5:1 A4:2", "B4:2 C5:1 D5:1 G4:4",
    "A4:2 A4:1 C5:1 F5:2 E5:1 D5:1", "D5:2 D5:1 B4:1 G4:2 A4:1 B4:1",
    "G4:2 B4:1 E5:1 G5:2 E5:1 B4:1", "C5:3 B4:1 A4:2 E4:2",
    "F4:1 A4:1 C5:1 F5:1 E5:1 C5:1 A4:2", "G4:1 B4:1 D5:1 G5:1 F5:1 D5:1 B4:2",
    "C5:1 E5:1 G5:2 E5:1 C5:1 G4:2", "G4:2 B4:1 D5:1 F5:2 D5:1 B4:1",
};

// One chord a bar: the bass root and the three notes of the off-beat stabs, as MIDI numbers.
struct Chord {
  // AddAccompaniment plays the root, the fifth 7 semitones up and the octave 12 up.
  int root;
  int stab[3];
};
// The stabs are inverted to stay between 57 and 69, so one chord moves to the next by small steps
// while the roots jump below.
constexpr Chord kC{36, {60, 64, 67}}, kAm{45, {57, 60, 64}}, kF{41, {60, 65, 69}}, kG{43, {59, 62, 67}},
    kDm{38, {62, 65, 69}}, kEm{40, {59, 64, 67}};
constexpr std::array<Chord, kBars> kChords = {kC, kAm, kF, kG, kC, kAm, kDm, kG,
                                             kF, kG, kEm, kAm, kF, kG, kC, kG};

// Turns a name into a MIDI number, counting semitones from C, where octaves begin: A4 is 9 + 12 *
// (4 + 1) = 69, C5 is 0 + 12 * 6 = 72. The letter must be a capital A to G, since it indexes the
// table unchecked; a sharp is understood, a flat is not.
int NoteNumber(const std::string& name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int note = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++note, ++i;
  return note + 12 * (std::atoi(name.c_str() + i) + 1);
}

// A stereo buffer exactly one loop long; anything written past its end wraps to the start,
// so notes still ringing when the loop restarts carry on into its first bars.
struct Loop {
  std::vector<double> left = std::vector<double>(kLoopFrames, 0.0);
  std::vector<double> right = std::vector<double>(kLoopFrames, 0.0);

  // pan runs from -1 (left) to 1 (right). The cosine and sine keep l * l + r * r constant, so a
  // voice is equally loud wherever it sits; at 0 both sides get about 0.707 of the gain.
  void Add(size_t start, const std::vector<double>& voice, double gain, double pan) {
    const double l = gain * std::cos((pan + 1.0) * synth::kPi / 4.0);
    const double r = gain * std::sin((pan + 1.0) * synth::kPi / 4.0);
    for (size_t i = 0; i < voice.size(); ++i) {
      // The last bass note starts at 25.4 s and lasts 0.32 s, so its final 0.12 s lands at the
      // start of the loop.
      const size_t at = (start + i) % kLoopFrames;
      left[at] += l * voice[i];
      right[at] += r * voice[i];
    }
  }
};

std::vector<double> Voice(double seconds) { return std::vector<double>(static_cast<size_t>(seconds * kRate), 0.0); }

// Every voice ends with a short fade, so a note never stops on a non-zero sample.
void Settle(std::vector<double>& v) {
  // The fade takes 5 ms, or the whole voice if that is shorter. It counts back from the end, so i
  // = 0 silences the very last sample.
  const size_t fade = std::min<size_t>(v.size(), kRate / 200);
  for (size_t i = 0; i < fade; ++i) v[v.size() - 1 - i] *= static_cast<double>(i) / fade;
}

std::vector<double> Lead(double hz, double seconds) {
  // The note is held for 90% of its length and then released into a 0.3 s tail. An eighth is held
  // for 0.18 s in a 0.48 s voice, so it rings under the next notes.
  const double gate = seconds * 0.9;
  std::vector<double> v = Voice(gate + 0.3);
  synth::LowPass tone;
  double phase = 0.0;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / static_cast<double>(kRate);
    // Vibrato waits 0.12 s, then deepens over 0.2 s to 0.4% of the pitch, so short notes stay
    // almost straight and long ones sing.
    const double vibrato = t < 0.12 ? 0.0 : 0.004 * std::sin(kTwoPi * 5.5 * (t - 0.12)) * std::min((t - 0.12) / 0.2, 1.0);
    const double step = hz * (1.0 + vibrato) / kRate;
    phase += step;
    // Keeps the phase within one cycle, 0 to 1, for Pulse and Triangle.
    phase -= std::floor(phase);
    const double osc = 0.55 * synth::Pulse(phase, step, 0.25) + 0.45 * synth::Triangle(phase);
    const double held = Attack(t, 0.006) * (0.65 + 0.35 * Decay(t, 0.12));
    const double release = t < gate ? 1.0 : Decay(t - gate, 0.05);
    v[i] = tone.Process(osc, 3500.0) * held * release;
  }
  Settle(v);
  return v;
}

std::vector<double> Bass(double hz, double seconds) {
  const double gate = seconds * 0.85;
  std::vector<double> v = Voice(gate + 0.15);
  double phase = 0.0;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / static_cast<double>(kRate);
    phase += hz / kRate;
    // Dropping whole cycles leaves both sines below unchanged, as each repeats at every whole
    // phase.
    phase -= std::floor(phase);
    const double osc = 0.7 * std::sin(kTwoPi * phase) + 0.3 * synth::Triangle(phase) +
                       0.25 * std::sin(2.0 * kTwoPi * phase) * Decay(t, 0.05);
    const double release = t < gate ? 1.0 : Decay(t - gate, 0.03);
    v[i] = osc * Attack(t, 0.004) * (0.55 + 0.45 * Decay(t, 0.15)) * release;
  }
  Settle(v);
  return v;
}

// Adds the three notes into one short voice. Each has its own filter, so no filter state leaks
// from one note into the next.
std::vector<double> Stab(const int (&notes)[3]) {
  std::vector<double> v = Voice(0.22);
  for (int note : notes) {
    synth::LowPass tone;
    const double hz = synth::MidiToHz(note);
    double a = 0.0, b = 0.0;  // two slightly detuned oscillators for a fuller chord
    for (size_t i = 0; i < v.size(); ++i) {
      const double t = i / static_cast<double>(kRate);
      // At 440 Hz the pair sounds at 441.32 and 438.68 Hz, which beats about 2.6 times a second.
      const double stepA = hz * 1.003 / kRate, stepB = hz * 0.997 / kRate;
      a += stepA;
      a -= std::floor(a);
      b += stepB;
      b -= std::floor(b);
      const double osc = synth::Pulse(a, stepA, 0.5) + synth::Pulse(b, stepB, 0.5);
      v[i] += tone.Process(osc, 2500.0) * Attack(t, 0.003) * Decay(t, 0.07);
    }
  }
  Settle(v);
  return v;
}

std::vector<double> Kick() {
  std::vector<double> v = Voice(0.28);
  double phase = 0.0;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / static_cast<double>(kRate);
    // The pitch drops towards 50 Hz; accumulating the phase keeps the sweep smooth.
    phase += (50.0 + 110.0 * Decay(t, 0.03)) / kRate;
    v[i] = std::sin(kTwoPi * phase) * Attack(t, 0.001) * Decay(t, 0.11);
  }
  Settle(v);
  return v;
}

// The seed picks the noise, so callers pass a different one for each hit to keep repeated snares
// from sounding identical.
std::vector<double> Snare(uint32_t seed) {
  std::vector<double> v = Voice(0.25);
  synth::Noise noise(seed);
  synth::LowPass body;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / static_cast<double>(kRate);
    const double n = noise.Next();
    // Taking the low-passed noise away from the noise itself leaves the highs, a high-pass made
    // from the low-pass.
    const double rattle = n - body.Process(n, 1200.0);
    v[i] = Attack(t, 0.001) * (0.5 * std::sin(kTwoPi * 185.0 * t) * Decay(t, 0.05) + 0.7 * rattle * Decay(t, 0.07));
  }
  Settle(v);
  return v;
}

std::vector<double> HiHat(uint32_t seed) {
  std::vector<double> v = Voice(0.08);
  synth::Noise noise(seed);
  synth::LowPass low;
  for (size_t i = 0; i < v.size(); ++i) {
    const double t = i / static_cast<double>(kRate);
    const double n = noise.Next();
    // The same subtraction as in Snare, with a higher cutoff for a thinner sound.
    v[i] = (n - low.Process(n, 7000.0)) * Attack(t, 0.0005) * Decay(t, 0.018);
  }
  Settle(v);
  return v;
}

// The first sample of an eighth counted from 0: bar 7, eighth 6 is eighth 62, at 12.4 s.
size_t EighthStart(int bar, int eighth) {
  return (static_cast<size_t>(bar) * kEighthsPerBar + eighth) * kSamplesPerEighth;
}

void AddMelody(Loop& loop) {
  // The lead gets a loop of its own so that the echoes below are taken from it alone and not from
  // the other parts.
  Loop lead;
  for (int bar = 0; bar < kBars; ++bar) {
    std::istringstream tokens(kMelody[bar]);
    std::string token;
    int at = 0;
    while (tokens >> token) {
      const size_t colon = token.find(':');
      const int length = std::atoi(token.c_str() + colon + 1);
      const std::string name = token.substr(0, colon);
      // A rest only moves the position on. The lengths in each bar add up to 8; since the position
      // restarts at every bar, a wrong sum would leave a gap or an overlap there without shifting
      // later bars.
      if (name != "r") lead.Add(EighthStart(bar, at), Lead(synth::MidiToHz(NoteNumber(name)), length * kEighth), 1.0, 0.0);
      at += length;
    }
  }
  // The lead plus a ping-pong echo a dotted eighth behind it (taken round the loop too).
  constexpr size_t kEcho = kSamplesPerEighth * 3 / 2;
  for (size_t i = 0; i < kLoopFrames; ++i) {
    const double dry = lead.left[i];
    // kLoopFrames is added before subtracting because the index is unsigned and would underflow
    // near the start. The echoes lag by 0.3 s and 0.6 s, so frame 0 hears the lead from 25.3 s and
    // 25.0 s. Reading the left channel is enough, as the lead was added at pan 0.
    const double echo1 = lead.left[(i + kLoopFrames - kEcho) % kLoopFrames];
    const double echo2 = lead.left[(i + kLoopFrames - 2 * kEcho) % kLoopFrames];
    // The first echo leans left (0.26 against 0.04), the second right (0.11 against 0.02).
    loop.left[i] += 0.30 * (0.75 * dry + 0.26 * echo1 + 0.02 * echo2);
    loop.right[i] += 0.30 * (0.70 * dry + 0.04 * echo1 + 0.11 * echo2);
  }
}

void AddAccompaniment(Loop& loop) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    // Bouncing bass: root and octave, with the fifth before the bar turns.
    const int bass[kEighthsPerBar] = {0, 12, 0, 12, 0, 12, 7, 12};
    for (int e = 0; e < kEighthsPerBar; ++e)
      loop.Add(EighthStart(bar, e), Bass(synth::MidiToHz(chord.root + bass[e]), kEighth), 0.34, 0.0);
    // Rendered once a bar and reused for its four off-beats, as they differ only in position.
    const std::vector<double> stab = Stab(chord.stab);
    for (int e = 1; e < kEighthsPerBar; e += 2) loop.Add(EighthStart(bar, e), stab, 0.05, 0.35);
  }
}

// The kick is one shared voice, while snares and hats are rendered per hit from seeds made of bar
// and eighth. The roll in bars 7 and 15 adds three snares 0.1, 0.2 and 0.3 s after the one on
// eighth 6, with gains 0.17, 0.22 and 0.27.
void AddDrums(Loop& loop) {
  const std::vector<double> kick = Kick();
  for (int bar = 0; bar < kBars; ++bar) {
    for (int e : {0, 4}) loop.Add(EighthStart(bar, e), kick, 0.55, 0.0);
    for (int e : {2, 6}) loop.Add(EighthStart(bar, e), Snare(0x5000u + bar * 8 + e), 0.26, 0.0);
    for (int e = 0; e < kEighthsPerBar; ++e)
      loop.Add(EighthStart(bar, e), HiHat(0x4A70u + bar * 8 + e), e % 2 ? 0.13 : 0.08, e % 2 ? 0.3 : -0.3);
    // A short roll at the end of every eighth bar leads into the next phrase.
    if (bar % 8 == 7)
      for (int s = 1; s < 4; ++s)
        loop.Add(EighthStart(bar, 6) + s * kSamplesPerEighth / 2, Snare(0x6000u + bar * 4 + s), 0.12 + 0.05 * s, 0.0);
  }
}

}  // namespace

std::vector<double> Music() {
  Loop loop;
  AddMelody(loop);
  AddAccompaniment(loop);
  AddDrums(loop);
  // The peak is taken over both channels once all parts are in. One shared gain brings it to 0.8
  // and preserves the stereo balance; a silent loop gets gain 0 instead of a division by zero.
  double loudest = 0.0;
  for (size_t i = 0; i < kLoopFrames; ++i) loudest = std::max({loudest, std::abs(loop.left[i]), std::abs(loop.right[i])});
  const double gain = loudest > 0.0 ? 0.8 / loudest : 0.0;
  // Interleaved left, right, so the result holds two values per frame.
  std::vector<double> stereo(2 * kLoopFrames);
  for (size_t i = 0; i < kLoopFrames; ++i) {
    stereo[2 * i] = gain * loop.left[i];
    stereo[2 * i + 1] = gain * loop.right[i];
  }
  return stereo;
}

}  // namespace sounds
