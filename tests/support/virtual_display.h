// An X server without a screen, for tests that open a real window.
#pragma once

#include <cstdlib>

#include "platform/process.h"

/// The display of this process and its children for as long as it lives.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    using namespace std::chrono_literals;
    ::setenv("DISPLAY", (":" + server_.ReadLine(60s).value()).c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
  }
  ~VirtualDisplay() { ::unsetenv("DISPLAY"); }

 private:
  ChildProcess server_{{"Xvfb", "-displayfd", "1", "-screen", "0", "1334x750x24", "-nolisten", "tcp", "-noreset"}};
};
