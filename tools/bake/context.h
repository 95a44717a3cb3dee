// What a bake step works with: the content folder to read, the pack to write, and a cache for slow results.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bake/source.h"

namespace bake {

struct Folders {
  Path content;
  Path pack;   ///< Where the baked assets go.
  Path cache;  ///< Results by the hash of what made them; builds may share it.
};

/// A file that a step wrote.
struct Output {
  Path file;  ///< Relative to the pack.
  bool indexed = true;
};

class Context {
 public:
  explicit Context(Folders folders) : folders_(std::move(folders)) {}

  const Path& Content() const { return folders_.content; }
  /// The pack, in which the outputs of the earlier steps can be read.
  const Path& Pack() const { return folders_.pack; }

  /// Every file below a folder of the content, sorted; with an extension (".xml") only those that have it.
  std::vector<Path> Files(const Path& folder, std::string_view extension = {}) const;

  /// Writes `folder/fileName` and lists it in the asset index under the file's stem. A name may be used once per
  /// folder; `origin` is named if it repeats.
  void WriteAsset(std::string_view folder, std::string_view fileName, std::string_view bytes,
                  const Location& origin = {});
  /// Writes a file of the pack that the client does not look up by name, such as a seed of the server.
  void WriteFile(const Path& relative, std::string_view bytes);

  /// The result of `make`, which runs only if no build has made it before. The key must hold everything that the
  /// result depends on, a version of the code included. May be called from several threads.
  std::string Cached(std::string_view key, const std::function<std::string()>& make) const;

  const std::vector<Output>& Outputs() const { return outputs_; }

 private:
  Folders folders_;
  std::vector<Output> outputs_;
  std::map<Path, Location> origins_;
};

/// A short stand-in for some bytes in a cache key.
std::string Digest(std::string_view bytes);

/// Calls `work` with 0 to count - 1 on all cores, and rethrows the first failure.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace bake
