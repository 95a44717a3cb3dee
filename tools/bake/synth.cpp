/*
 * Computes sounds sample by sample and encodes them as WAV bytes. Tone and Noise each return a new
 * buffer that lasts for the length plus the release, shaped by the same Gate and Decay. Mix lays
 * such buffers into a track, which the other functions then change in place. Nothing is clipped
 * until EncodeWav, so a track may exceed full scale while it is being mixed.
 */
#include "bake/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace bake {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kVibratoHertz = 5.2;
constexpr float kRoomTail = 1.6f;
constexpr float kSilence = 0.002f;

size_t CountOf(float seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }
float TimeOf(size_t index) { return static_cast<float>(index) / kSampleRate; }

/// A quarter sine from 0 to 1. Two noises that cross-fade by it keep their loudness.
float Ramp(float time, float duration) {
  // A duration of 0 returns 1 at time 0, ahead of the division.
  return time >= duration ? 1 : std::sin(std::max(time, 0.0f) / duration * std::numbers::pi_v<float> / 2);
}

// The second ramp runs backwards from the end. With a length of 1 and a release of 0.05, it is
// still 1 at time 1 and about 0.71 at 1.025.
float Gate(const Envelope& envelope, float time, float length) {
  return Ramp(time, envelope.attack) * Ramp(length + envelope.release - time, envelope.release);
}

float Decay(const Envelope& envelope, float time) { return envelope.decay > 0 ? std::exp(-time / envelope.decay) : 1; }

float FrequencyAt(Glide glide, float progress) {
  // Equal times cover equal musical intervals: halfway from 220 to 880 is 440. The cap holds the
  // last pitch through the release. Neither end may be 0.
  return glide.from * std::pow(glide.to / glide.from, std::min(progress, 1.0f));
}

float Peak(const Samples& track) {
  float peak = 0;
  for (float sample : track) peak = std::max(peak, std::abs(sample));
  return peak;
}

/// Adds the echoes between two walls, each duller than the one before.
void AddEchoes(Samples& wet, const Samples& dry, size_t delay) {
  constexpr float kFeedback = 0.8f;
  constexpr float kDullness = 0.4f;
  Samples line(delay);
  float dulled = 0;
  for (size_t i = 0; i < dry.size(); ++i) {
    // The slot holds what was stored `delay` samples ago, so it must be heard before it is
    // overwritten. The feedback stays below 1, which makes the echoes die out.
    float& slot = line[i % delay];
    wet[i] += slot;
    dulled = std::lerp(slot, dulled, kDullness);
    slot = dry[i] + dulled * kFeedback;
  }
}

/// Smears the echoes without colouring them.
void Diffuse(Samples& wet, size_t delay) {
  constexpr float kFeedback = 0.5f;
  Samples line(delay);
  for (size_t i = 0; i < wet.size(); ++i) {
    const float delayed = line[i % delay];
    line[i % delay] = wet[i] + delayed * kFeedback;
    // An all-pass filter: a lone sample of 1 comes out as -0.5 at once, 0.75 after one delay and
    // 0.375 after two. Both places must use the same feedback, or some frequencies would grow
    // louder than others.
    wet[i] = delayed - line[i % delay] * kFeedback;
  }
}

void AppendLittleEndian(std::string& bytes, size_t value, int size) {
  // The lowest byte goes first: 44100, or 0xAC44, in four bytes becomes 44 AC 00 00.
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

}  // namespace

Samples Tone(const Instrument& instrument, Glide pitch, float length) {
  Samples samples(CountOf(length + instrument.envelope.release));
  double phase = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float time = TimeOf(i);
    const double frequency =
        FrequencyAt(pitch, time / length) * (1 + instrument.vibrato * std::sin(kTurn * kVibratoHertz * time));
    // Summing the phase keeps the wave continuous while the frequency moves. It is not wrapped at
    // a full turn, since a partial with a fractional ratio would jump there.
    phase += kTurn * frequency / kSampleRate;
    for (const Partial& partial : instrument.partials) {
      // A partial at or above half the sample rate would fold back as a false tone: 24000 Hz would
      // sound as 20100 Hz.
      if (frequency * partial.ratio >= kSampleRate / 2.0) continue;
      samples[i] += static_cast<float>(std::sin(phase * partial.ratio)) * partial.level *
                    Decay(instrument.envelope, time * partial.damping);
    }
    samples[i] *= Gate(instrument.envelope, time, length);
  }
  return samples;
}

Samples Noise(const Envelope& envelope, Glide centre, float sharpness, float length, uint32_t seed) {
  Samples samples(CountOf(length + envelope.release));
  std::mt19937 random(seed);
  // A state-variable filter, in the form that stays stable while its frequency moves.
  float bandState = 0;
  float lowState = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float time = TimeOf(i);
    // The generator's raw numbers are fixed by the C++ standard, whereas its distributions may
    // differ between libraries. The result is scaled to between -1 and 1.
    const float white = static_cast<float>(random()) / static_cast<float>(std::mt19937::max()) * 2 - 1;
    // The centre must stay above 0 and below half the sample rate, where the tangent has its pole.
    const float step = std::tan(std::numbers::pi_v<float> * FrequencyAt(centre, time / length) / kSampleRate);
    const float band = (bandState + step * (white - lowState)) / (1 + step * (step + 1 / sharpness));
    bandState = 2 * band - bandState;
    lowState += 2 * step * band;
    // A low or narrow band holds less of the noise; the divisor makes every band about as loud as a tone.
    samples[i] = band / std::sqrt(step * sharpness) * Gate(envelope, time, length) * Decay(envelope, time);
  }
  return samples;
}

void Mix(Samples& track, const Samples& sound, float at, float gain) {
  const size_t start = CountOf(at);
  // A sound that runs past the end lengthens the track. It must not be the track itself, since
  // this would resize both.
  track.resize(std::max(track.size(), start + sound.size()));
  for (size_t i = 0; i < sound.size(); ++i) track[start + i] += sound[i] * gain;
}

void AddRoom(Samples& track, float amount) {
  constexpr std::array<size_t, 6> kWallDelays{1117, 1277, 1423, 1559, 1693, 1871};
  constexpr std::array<size_t, 3> kDiffusionDelays{557, 347, 223};
  // The tail is added before the copy is sized, so that the echoes have room to fade after the
  // last sound.
  track.resize(track.size() + CountOf(kRoomTail));
  Samples wet(track.size());
  for (size_t delay : kWallDelays) AddEchoes(wet, track, delay);
  for (size_t delay : kDiffusionDelays) Diffuse(wet, delay);
  Mix(track, wet, 0, amount / kWallDelays.size());
}

void FoldIntoLoop(Samples& track, float length) {
  const size_t count = CountOf(length);
  // With a length of 1 second, sample 44110 is added to sample 10. A tail longer than the loop
  // wraps round several times.
  for (size_t i = count; i < track.size(); ++i) track[i % count] += track[i];
  track.resize(count);
}

void TrimSilence(Samples& track) {
  // The threshold follows the track's own peak. In an all-zero track it is 0, which no sample is
  // below, so the track keeps its length.
  const float threshold = Peak(track) * kSilence;
  while (!track.empty() && std::abs(track.back()) < threshold) track.pop_back();
}

void Normalize(Samples& track, float peak) {
  const float loudest = Peak(track);
  if (loudest == 0) return;
  for (float& sample : track) sample *= peak / loudest;
}

std::string EncodeWav(std::span<const float> track) {
  constexpr size_t kSampleBytes = 2;
  constexpr size_t kFormatBytes = 16;
  constexpr size_t kHeaderBytesAfterSize = 36;
  constexpr size_t kPcm = 1;
  constexpr size_t kChannels = 1;
  const size_t dataBytes = track.size() * kSampleBytes;

  std::string wav = "RIFF";
  AppendLittleEndian(wav, kHeaderBytesAfterSize + dataBytes, 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, kFormatBytes, 4);
  AppendLittleEndian(wav, kPcm, 2);
  AppendLittleEndian(wav, kChannels, 2);
  AppendLittleEndian(wav, kSampleRate, 4);
  AppendLittleEndian(wav, kSampleRate * kSampleBytes, 4);
  AppendLittleEndian(wav, kSampleBytes, 2);
  AppendLittleEndian(wav, kSampleBytes * 8, 2);
  wav += "data";
  AppendLittleEndian(wav, dataBytes, 4);
  for (float sample : track) {
    // Without the clamp, a sample above 1 would wrap round to a negative value. -1 becomes -32767,
    // stored as 0x8001.
    AppendLittleEndian(wav, static_cast<uint16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX)),
                       kSampleBytes);
  }
  return wav;
}

}  // namespace bake
