/*
 * Runs the steps whose stamp has changed or whose outputs are gone, and collects the outputs of
 * all steps, run or skipped. Update compares a step's stamp with the record of its last good run,
 * and saves a new record only once the step has returned. When every step has succeeded, RunSteps
 * deletes the files that no step lists any more and rewrites the index; after a failure it does
 * neither.
 */
#include "bake/runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kIndexFile = "resIni.txt";
constexpr std::string_view kRecordFolder = ".steps";
constexpr char kIndexedMark = '+';
constexpr char kPlainMark = '-';

/// What a step last read and wrote: a line with the stamp, then a marked line per output.
struct Record {
  std::string stamp;
  std::vector<Output> outputs;

  // A missing file gives an empty stamp and no outputs, so on a first run RemoveLeftovers finds
  // nothing to delete.
  static Record Load(const Path& file) {
    Record record;
    std::istringstream lines(fs::exists(file) ? ReadFile(file) : "");
    std::getline(lines, record.stamp);
    for (std::string line; std::getline(lines, line) && !line.empty();) {
      record.outputs.push_back({line.substr(1), line[0] == kIndexedMark});
    }
    return record;
  }

  void Save(const Path& file) const {
    std::string text = stamp + '\n';
    for (const Output& output : outputs) {
      text += fmt::format("{}{}\n", output.indexed ? kIndexedMark : kPlainMark, output.file.string());
    }
    ReplaceFile(file, text);
  }
};

// Path, size and time of each file go in, so adding, renaming or removing a file in an input
// folder changes the stamp as well.
std::string StampOf(const Step& step, const Context& context, std::string_view toolVersion) {
  std::string state(toolVersion);
  for (const Path& input : step.inputs) {
    if (fs::is_regular_file(context.Content() / input)) state += Fingerprint(context.Content() / input);
    for (const Path& file : context.Files(input)) state += Fingerprint(file);
  }
  return Digest(state);
}

/// Runs the step unless it is up to date, and returns its outputs.
std::vector<Output> Update(const Step& step, const Folders& folders, std::string_view toolVersion, std::ostream& log) {
  Context context(folders);
  const Path recordFile = folders.pack / kRecordFolder / step.name;
  const Record last = Record::Load(recordFile);
  const std::string stamp = StampOf(step, context, toolVersion);
  const auto isPresent = [&](const Output& output) { return fs::exists(folders.pack / output.file); };
  // A step that wrote nothing is skipped on its stamp alone, as all_of holds for an empty list.
  if (last.stamp == stamp && std::ranges::all_of(last.outputs, isPresent)) return last.outputs;

  fs::remove(recordFile);  // a run that fails half way must not pass for the last good one
  const auto start = std::chrono::steady_clock::now();
  step.run(context);
  Record{stamp, context.Outputs()}.Save(recordFile);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  log << fmt::format("bake {}: {} files in {:.2f} s\n", step.name, context.Outputs().size(), took.count());
  return context.Outputs();
}

void WriteIndex(const Path& pack, const std::vector<Output>& outputs) {
  std::string index;
  for (const auto& [file, indexed] : outputs) {
    // "Map/Camp.json" becomes the line "Camp|Map".
    if (indexed) index += fmt::format("{}|{}\n", file.stem().string(), file.parent_path().string());
  }
  ReplaceFile(pack / kIndexFile, index);
}

/// Deletes what the steps wrote once and write no more.
void RemoveLeftovers(const Path& pack, const std::vector<Output>& outputs) {
  const Path listFile = pack / kRecordFolder / ".all";
  std::set<Path> current;
  for (const Output& output : outputs) current.insert(output.file);
  for (const Output& old : Record::Load(listFile).outputs) {
    if (!current.contains(old.file)) fs::remove(pack / old.file);
  }
  // Saved after the deletions, so that if one of them throws, the old list is still there for the
  // next run.
  Record{"", outputs}.Save(listFile);
}

}  // namespace

std::string Fingerprint(const Path& file) {
  const auto written = static_cast<std::int64_t>(fs::last_write_time(file).time_since_epoch().count());
  return fmt::format("{} {} {}\n", file.string(), fs::file_size(file), written);
}

bool RunSteps(std::span<const Step> steps, const Folders& folders, std::string_view toolVersion, std::ostream& log) {
  std::vector<Output> outputs;
  bool succeeded = true;
  for (const Step& step : steps) {
    // Caught for each step, so that one run reports the faults of all of them.
    try {
      std::ranges::copy(Update(step, folders, toolVersion, log), std::back_inserter(outputs));
    } catch (const std::exception& error) {
      log << fmt::format("{}\nbake {}: failed\n", error.what(), step.name);
      succeeded = false;
    }
  }
  // The outputs of a failed step are not in the list, so going on would delete the files it wrote
  // earlier and drop them from the index.
  if (!succeeded) return false;
  RemoveLeftovers(folders.pack, outputs);
  WriteIndex(folders.pack, outputs);
  return true;
}

}  // namespace bake
