#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "figures.h"
#include "platform/folders.h"
#include "support/server/test_server.h"

void Report(std::string_view name, double value) { fmt::print("{} {:.2f}\n", name, value); }

void Report(std::string_view name, std::string_view words) { fmt::print("{} {}\n", name, words); }

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> samples, double share) {
  std::ranges::sort(samples);
  return samples.at(static_cast<std::size_t>(share * (samples.size() - 1)));
}

/// With names, only those groups of figures: game, sprites, battle, server, or crowd, burst, again, floods, judge,
/// growth, restart or chapters, which are parts of server.
int main(int argc, char** argv) {
  const std::vector<std::string_view> wanted(argv + 1, argv + argc);
  const auto measure = [&](std::string_view name, void (*figures)()) {
    if (wanted.empty() || std::ranges::count(wanted, name) > 0) figures();
  };
  // Each line goes out whole as it is printed, so that what the game's clients or a failure write to the error stream
  // falls between the figures' lines, never within one, when both streams go to one file.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  try {
    // The servers' refusals and warnings go to a file, and only the figures to the output.
    TestServer::LogAllTo(Folders::Program() / "bench_server.log");
    TestServer::SkipStoreChecks();
    measure("game", MeasureGame);
    measure("sprites", MeasureSprites);
    measure("battle", MeasureBattle);
    measure("server", MeasureServer);
    // Part of the server's figures, and so only when named.
    if (std::ranges::count(wanted, "crowd") > 0) MeasureCrowd();
    if (std::ranges::count(wanted, "burst") > 0) MeasureCrowd(true);
    if (std::ranges::count(wanted, "again") > 0) MeasureSignInsAgain();
    if (std::ranges::count(wanted, "floods") > 0) MeasureFloods();
    if (std::ranges::count(wanted, "judge") > 0) MeasureServerJudge();
    if (std::ranges::count(wanted, "growth") > 0) MeasureServerGrowth();
    if (std::ranges::count(wanted, "restart") > 0) MeasureRestart();
    if (std::ranges::count(wanted, "chapters") > 0) MeasureChapters();
  } catch (const std::exception& error) {
    fmt::print(stderr, "bench: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
