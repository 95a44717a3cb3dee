#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "cmd.pb.h"
#include "figures.h"
#include "platform/folders.h"
#include "support/server/test_server.h"

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::ranges::sort(samples);
  return samples.at(static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1)));
}

std::string CommandName(int command) {
  if (command == 0) return "none";
  const google::protobuf::FileDescriptor* file = cmd::AccessCmd_descriptor()->file();
  for (int kind = 0; kind < file->enum_type_count(); ++kind) {
    if (const auto* value = file->enum_type(kind)->FindValueByNumber(command)) return value->name();
  }
  return std::to_string(command);
}

/// With names, only those groups of figures: game, sprites, battle, server, or one of the parts of server
/// (`ServerParts`). Every group runs, though one before it fails, and the bench exits with a failure if any did.
int main(int argc, char** argv) {
  const std::vector<std::string_view> wanted(argv + 1, argv + argc);
  const auto measure = [&](std::string_view name, void (*figures)()) {
    if (wanted.empty() || std::ranges::count(wanted, name) > 0) Group(name, figures);
  };
  // Parts of the server's figures, and so only when named.
  const auto part = [&](std::string_view name, const std::function<void()>& figures) {
    if (std::ranges::count(wanted, name) > 0) Group(name, figures);
  };
  // Each line goes out whole as it is printed, so that what the game's clients or a failure write to the error stream
  // falls between the figures' lines, never within one, when both streams go to one file.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  // The servers' refusals and warnings go to a file, and only the figures to the output.
  TestServer::LogAllTo(Folders::Program() / "bench_server.log");
  TestServer::SkipStoreChecks();
  measure("game", MeasureGame);
  measure("sprites", MeasureSprites);
  measure("battle", MeasureBattle);
  measure("server", MeasureServer);
  for (const ServerPart& each : ServerParts()) part(each.name, each.figures);
  return AnyGroupFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
