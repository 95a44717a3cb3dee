// Zip archives, made and read in memory. Failures throw std::runtime_error.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Zip {

struct Entry {
  std::string name;  ///< A relative path with "/".
  std::string bytes;

  bool operator==(const Entry&) const = default;
};

std::string Pack(const std::vector<Entry>& entries);
/// The archive's files; its folder entries are left out.
std::vector<Entry> Unpack(std::string_view archive);

/// Writes the archive's files under a folder and returns their paths. An entry whose name leads out of the folder is
/// skipped with a warning, and the others are written; a damaged archive writes nothing.
std::vector<std::filesystem::path> Extract(std::string_view archive, const std::filesystem::path& folder);

}  // namespace Zip
