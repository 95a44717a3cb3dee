#include "platform/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace Files {
namespace {

/// A write, a change of its links or times, and the file's going.
constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
/// After these the watch follows no file that the path names: it is looked for again.
constexpr uint32_t kGone = IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_Q_OVERFLOW;

}  // namespace

Watch::Watch(std::filesystem::path file) : file_(std::move(file)), events_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

bool Watch::MayHaveChanged() {
  if (!events_) {
    ++follows_;
    return true;
  }
  if (watched_ < 0) {
    ++follows_;
    // Whatever is written after this is told; what was written before, the caller reads now.
    watched_ = ::inotify_add_watch(events_.Number(), file_.c_str(), kChanges);
    return true;
  }
  bool changed = false;
  bool gone = false;
  alignas(inotify_event) std::array<char, 4096> buffer{};
  for (ssize_t count; (count = ::read(events_.Number(), buffer.data(), buffer.size())) > 0;) {
    for (ssize_t at = 0; at < count;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      changed = true;
      gone = gone || (event->mask & kGone) != 0;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (gone) {
    // A file that was deleted or replaced is watched anew at the next look, which reads it again.
    ::inotify_rm_watch(events_.Number(), watched_);
    watched_ = -1;
    ++follows_;
  }
  return changed;
}

}  // namespace Files
