// Turns the content folder into the pack of assets that the client loads.
#include <cstdlib>
#include <iostream>

#include "bake/steps.h"

namespace {

/// The user's cache folder, so that every build and working tree shares the slow results.
bake::Path CacheFolder(const bake::Path& pack) {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return bake::Path(cache) / "vuzi-bake";
  if (const char* home = std::getenv("HOME"); home && *home) return bake::Path(home) / ".cache/vuzi-bake";
  return pack / ".cache";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !std::filesystem::is_directory(argv[1])) {
    std::cerr << "usage: bake CONTENT_FOLDER PACK_FOLDER\n";
    return EXIT_FAILURE;
  }
  const bake::Folders folders{argv[1], argv[2], CacheFolder(argv[2])};
  const std::string version = bake::Fingerprint(std::filesystem::canonical("/proc/self/exe"));
  return bake::RunSteps(bake::AllSteps(), folders, version, std::cerr) ? EXIT_SUCCESS : EXIT_FAILURE;
}
