// Whether a file may have changed, known without reading it.
#pragma once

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

 private:
  std::filesystem::path file_;
  Descriptor events_;
  int watched_ = -1;
};

}  // namespace Files
