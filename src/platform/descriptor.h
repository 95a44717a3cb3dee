// Ownership of one of the operating system's file descriptors.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class Descriptor {
 public:
  explicit Descriptor(int number = -1) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor();

  /// The reading end and the writing end of a new pipe.
  static std::pair<Descriptor, Descriptor> Pipe();
  /// The file opened for reading, or none while it cannot be opened.
  static Descriptor ForReading(const std::filesystem::path& file);

  explicit operator bool() const { return number_ >= 0; }
  int Number() const { return number_; }

  /// Writes everything. On failure errno says why.
  bool Write(std::string_view bytes) const;
  /// Appends what one read gives and returns its length: 0 at the end, negative on failure.
  ssize_t ReadInto(std::string& bytes) const;
  /// Reads what one read gives from the place `at` of a file, into the start of `bytes`, and returns its length: 0 at
  /// the end, negative on failure.
  ssize_t ReadAt(int64_t at, std::span<char> bytes) const;
  /// Whether there is something to read, or the end, before the time is up.
  bool WaitReadable(std::chrono::milliseconds timeout) const;

 private:
  int number_;
};
