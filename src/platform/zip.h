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

/// Writes the archive's files under a folder and returns their paths. When it is damaged, or any of its names leads
/// out of the folder, nothing is written.
std::vector<std::filesystem::path> Extract(std::string_view archive, const std::filesystem::path& folder);

}  // namespace Zip
