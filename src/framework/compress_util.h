// Packs files into zip archives. A failure is logged, and gives nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace CompressUtil {

using Archive = std::optional<std::filesystem::path>;

/// Makes or replaces "name.zip" for "name.ext", in that folder or else beside the file.
Archive CompressFile(const std::filesystem::path& filePath, const std::filesystem::path& zipSaveFolder = {});

/// One archive beside each matching file; archive and entry carry the prefix. A matching file that is an archive
/// already, as a failed upload leaves them, is replaced if its source is still there and otherwise listed as it is.
std::optional<std::vector<Archive>> CompressDirectoryToSeperateZip(const std::filesystem::path& directoryPath,
                                                                   const std::string& searchPattern,
                                                                   const std::string& zipFileNamePrefix);

/// One archive of all matching files, beside the folder and named after it.
void CompressDirectory(const std::filesystem::path& directoryPath, const std::string& searchPattern);

}  // namespace CompressUtil
