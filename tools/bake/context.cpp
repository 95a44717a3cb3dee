/*
 * Lists content files, writes assets into the pack, caches slow results on disk and spreads work
 * over threads. WriteAsset and WriteFile record each output in the context, whereas Cached changes
 * no member and can run inside ParallelFor. Digest turns a cache key into a file name.
 */
#include "bake/context.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

namespace bake {

namespace fs = std::filesystem;

std::vector<Path> Context::Files(const Path& folder, std::string_view extension) const {
  std::vector<Path> files;
  const Path root = folders_.content / folder;
  if (!fs::is_directory(root)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const Path& file = entry.path();
    const bool hidden = file.filename().string().starts_with('.');
    if (entry.is_regular_file() && !hidden && (extension.empty() || file.extension() == extension)) {
      files.push_back(file);
    }
  }
  // Directory order is unspecified; sorting gives the steps the same order on each run.
  std::ranges::sort(files);
  return files;
}

void Context::WriteAsset(std::string_view folder, std::string_view fileName, std::string_view bytes,
                         const Location& origin) {
  const Path file = Path(folder) / fileName;
  const Location where = origin.file.empty() ? Location{file} : origin;
  // The stem is the key, so a.png and a.txt clash within a folder. The check comes before the
  // write, so the first file survives.
  const auto [first, isNew] = origins_.emplace(Path(folder) / file.stem(), where);
  if (!isNew) {
    throw Error(where, fmt::format("the name '{}' is taken by {}", file.stem().string(), first->second.ToString()));
  }
  ReplaceFile(folders_.pack / file, bytes);
  outputs_.push_back({file, true});
}

void Context::WriteFile(const Path& relative, std::string_view bytes) {
  ReplaceFile(folders_.pack / relative, bytes);
  outputs_.push_back({relative, false});
}

std::string Context::Cached(std::string_view key, const std::function<std::string()>& make) const {
  const Path file = folders_.cache / Digest(key);
  if (fs::exists(file)) return ReadFile(file);
  // If make throws, nothing is stored. Threads that miss the same key together each run it.
  std::string result = make();
  ReplaceFile(file, result);
  return result;
}

std::string Digest(std::string_view bytes) {
  return fmt::format("{:016x}{:x}", std::hash<std::string_view>{}(bytes), bytes.size());
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next = 0;
  const auto drain = [&] {
    for (std::size_t index = next++; index < count; index = next++) work(index);
  };
  // hardware_concurrency may return 0.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::future<void>> workers(std::min(count, cores));
  for (auto& worker : workers) worker = std::async(std::launch::async, drain);
  // get rethrows a worker's exception. The remaining futures wait for their threads when
  // destroyed, so no work is still running when the exception leaves this function.
  for (auto& worker : workers) worker.get();
}

}  // namespace bake
