// A small synthesiser: the tones, noises and room that sound recipes are made of. Times are in seconds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bake {

inline constexpr int kSampleRate = 44100;

/// Mono, full scale at 1.
using Samples = std::vector<float>;

struct Envelope {
  float attack = 0.005f;
  /// The time in which the level falls to a third; 0 holds it.
  float decay = 0;
  /// The fade after the note is let go.
  float release = 0.05f;
};

struct Partial {
  float ratio = 1;
  float level = 1;
  /// How many times faster than the note this overtone dies away.
  float damping = 1;
};

struct Instrument {
  std::vector<Partial> partials{{}};
  Envelope envelope;
  /// The depth of the vibrato, as a share of the frequency.
  float vibrato = 0;
};

/// A frequency in hertz that slides from one value to another.
struct Glide {
  float from = 440;
  float to = 440;
};

Samples Tone(const Instrument& instrument, Glide pitch, float length);
/// Noise in a band around `centre`; a higher `sharpness` narrows the band.
Samples Noise(const Envelope& envelope, Glide centre, float sharpness, float length, uint32_t seed);

void Mix(Samples& track, const Samples& sound, float at, float gain);
void AddRoom(Samples& track, float amount);
/// Lays what sounds after `length` over the start, so that the track repeats without a seam.
void FoldIntoLoop(Samples& track, float length);
void TrimSilence(Samples& track);
void Normalize(Samples& track, float peak);

std::string EncodeWav(std::span<const float> track);

}  // namespace bake
