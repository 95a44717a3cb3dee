// A sound, kept as its file's bytes and decoded while it is in use.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct Mix_Chunk;

class AudioClip {
 public:
  /// `bytes` is a WAV, Ogg, FLAC or MP3 file.
  AudioClip(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

  const std::string& Name() const { return name_; }
  /// In seconds; 0, after an error line, for a file that cannot be decoded.
  float Length();
  /// Frees the decoded samples once nothing plays them. The next play decodes them again.
  void UnloadAudioData() { samples_.reset(); }

 private:
  friend class AudioSource;
  std::shared_ptr<Mix_Chunk> Samples();

  std::string name_;
  std::string bytes_;
  std::shared_ptr<Mix_Chunk> samples_;
  std::optional<float> length_;
};
