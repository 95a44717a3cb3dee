#include <fmt/format.h>

#include <algorithm>

#include "figures.h"

void Report(std::string_view name, double value) { fmt::print("{} {:.2f}\n", name, value); }

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> samples, double share) {
  std::ranges::sort(samples);
  return samples.at(static_cast<std::size_t>(share * (samples.size() - 1)));
}

int main() {
  try {
    MeasureGame();
    MeasureSprites();
    MeasureBattle();
  } catch (const std::exception& error) {
    fmt::print(stderr, "bench: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
