/*
 * Answers lookups by name and folder from a table built once, when the pack is constructed.
 * Building it pairs the index lines with the files that a listing of their folders finds.
 * Contains, Read and FolderOf all resolve a name through Find, while NamesIn walks the entries in
 * order. File contents are not kept, so Read goes to the file on each hit.
 */
#include "engine/assets/asset_source.h"

#include "base/strings.h"
#include "platform/files.h"

namespace {

constexpr std::string_view File_ResIni = "resIni.txt";

using FilesByStem = std::map<std::string, Files::Path>;

/// The index leaves out the extensions, so they come from a listing.
FilesByStem ListByStem(const Files::Path& folder) {
  FilesByStem files;
  // Files that share a stem share a key, so the one listed later wins.
  for (Files::Path& file : Files::List(folder)) files[file.stem().string()] = file;
  return files;
}

}  // namespace

AssetPack::AssetPack(std::filesystem::path root) : root_(std::move(root)) { LoadResourcesDependentFile(); }

void AssetPack::LoadResourcesDependentFile() {
  std::map<std::string, FilesByStem> listings;
  for (const std::string& line : Strings::Split(Files::TryRead(root_ / File_ResIni).value_or(""), '\n')) {
    if (line.empty()) break;
    const std::vector<std::string> fields = Strings::Split(line, '|');
    if (fields.size() < 2) continue;
    const std::string& name = fields[0];
    const std::string& folder = fields[1];
    // A folder is listed at its first mention, and later lines naming it reuse that listing.
    if (!listings.contains(folder)) listings[folder] = ListByStem(root_ / folder);
    // Positions are stored, not pointers, because entries_ moves its elements as it grows.
    resourcesInfoDic_[name].push_back(entries_.size());
    entries_.push_back({name, folder, listings[folder][name]});
  }
}

const AssetPack::Entry* AssetPack::Find(std::string_view name, std::string_view folder) const {
  const auto named = resourcesInfoDic_.find(name);
  if (named == resourcesInfoDic_.end()) return nullptr;
  const Entry* last = nullptr;
  // After lines a|Atlas and a|Texture, an empty folder yields the Texture entry and "Atlas" the
  // first.
  for (const std::size_t index : named->second) {
    if (folder.empty() || entries_[index].folder == folder) last = &entries_[index];
  }
  return last;
}

bool AssetPack::Contains(std::string_view name, std::string_view folder) const { return Find(name, folder) != nullptr; }

std::optional<std::string> AssetPack::Read(std::string_view name, std::string_view folder) const {
  const Entry* entry = Find(name, folder);
  return entry ? Files::TryRead(entry->file) : std::nullopt;
}

std::vector<std::string> AssetPack::NamesIn(std::string_view folder) const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) {
    if (entry.folder == folder) names.push_back(entry.name);
  }
  return names;
}

std::string_view AssetPack::FolderOf(std::string_view name) const {
  const Entry* entry = Find(name, {});
  // The view points into the entry, so it must not outlive the pack.
  return entry ? std::string_view(entry->folder) : std::string_view();
}
