// An X server without a screen, for tests that open a real window.
#pragma once

#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/process.h"

/// The display of this process and its children for as long as it lives.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    using namespace std::chrono_literals;
    // A number far above those that people give their displays by hand. A server that finds its number locked or
    // listened on by another ends at once, without saying that it is ready, and the next try takes another.
    constexpr int kTries = 10;
    std::uniform_int_distribution<int> numbers(1000, 9999);
    std::random_device device;
    for (int i = 0; i < kTries && !ready_; ++i) {
      const std::string number = std::to_string(numbers(device));
      server_.emplace(CommandLine{"Xvfb", ":" + number, "-displayfd", "1", "-screen", "0", "1334x750x24", "-nolisten",
                                  "tcp", "-noreset"});
      ready_ = server_->ReadLine(60s);
    }
    if (!ready_) throw std::runtime_error("no virtual display would start");
    ::setenv("DISPLAY", (":" + *ready_).c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
  }
  ~VirtualDisplay() { ::unsetenv("DISPLAY"); }

 private:
  std::optional<ChildProcess> server_;
  /// The number that the server says once it listens.
  std::optional<std::string> ready_;
};
