// The resource server's list of files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"

struct UpdateFileInfo {
  std::string fileName;
  std::string fileHash;  ///< MD5, in lower case.
  std::int64_t fileSize = 0;

  std::string ToString() const;
  bool operator==(const UpdateFileInfo&) const = default;
};

/// By name, in the order of the lines.
using UpdateFiles = OrderedMap<std::string, UpdateFileInfo>;

/// Each reader skips the header, the first line. They throw `std::runtime_error` for a malformed or repeated line.
struct VersionFile {
  static VersionFile Parse(const std::string& text);
  /// Every line but those of the archives.
  static UpdateFiles GetSourcefileVersionInfo(const std::vector<std::string>& versionInfo);
  /// The archives, and the files that are fetched as they are.
  static UpdateFiles GetZipFileVersionInfo(const std::vector<std::string>& versionInfo);

  /// The files as they must lie in the bundle folder.
  UpdateFiles sourceVersion;
  /// What is fetched for them.
  UpdateFiles zipVersion;
};
