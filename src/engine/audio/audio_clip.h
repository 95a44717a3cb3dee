// A sound, decoded from its file while it is in use.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct Mix_Chunk;

class AudioClip {
 public:
  /// `read` gives a WAV, Ogg, FLAC or MP3 file, or nothing; it is called whenever the samples are decoded, so that
  /// the file's bytes are not kept beside them.
  AudioClip(std::string name, std::function<std::optional<std::string>()> read)
      : name_(std::move(name)), read_(std::move(read)) {}
  AudioClip(std::string name, std::string bytes)
      : AudioClip(std::move(name), [bytes = std::move(bytes)] { return std::optional(bytes); }) {}

  const std::string& Name() const { return name_; }
  /// In seconds; 0, after an error line, for a file that cannot be decoded.
  float Length();
  /// Frees the decoded samples once nothing plays them. The next play decodes them again.
  void UnloadAudioData() { samples_.reset(); }

 private:
  friend class AudioSource;
  std::shared_ptr<Mix_Chunk> Samples();

  std::string name_;
  std::function<std::optional<std::string>()> read_;
  std::shared_ptr<Mix_Chunk> samples_;
  std::optional<float> length_;
};
