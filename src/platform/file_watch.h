// Whether a file may have changed, known without reading it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/descriptor.h"

namespace Files {

/// Watches one file, which may be written in place, replaced, deleted or made again. A look costs no read of the file,
/// and tells of every write that has returned before it, however soon after the last and whatever its length.
class Watch {
 public:
  explicit Watch(std::filesystem::path file);

  /// True at the first look, after a change of the file since the last look, and at every look while the file cannot
  /// be watched (it is missing, or the system gives no watch), so that the caller reads it then.
  bool MayHaveChanged();
  /// Counts the looks at which the path may have come to name another file than before (the first, each after the
  /// file was replaced or deleted, and each while it cannot be watched): a file held open since a look at which it
  /// stood is the one that the path names, written in place, as long as it stands.
  uint64_t Follows() const { return follows_; }

 private:
  std::filesystem::path file_;
  Descriptor events_;
  int watched_ = -1;
  uint64_t follows_ = 0;
};

}  // namespace Files
