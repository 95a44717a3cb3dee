/*
 * Reads, writes, lists and deletes whole files, mostly throwing a filesystem_error when the system
 * refuses. Replacing writes go to a draft beside the target that is then renamed over it, while
 * appends go straight to the file; both pass through one helper that first makes the parent
 * folder. The two listings share one template and differ only in the iterator that walks the
 * folder. Temporary folders and locks are owned by objects whose destructors give them up.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "platform/descriptor.h"

namespace fs = std::filesystem;

namespace Files {
namespace {

[[noreturn]] void Fail(const char* what, const Path& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// The mode counts only when `flags` holds O_CREAT, and the process's umask still takes bits from
// it.
Descriptor Open(const Path& file, int flags) {
  constexpr mode_t kReadAndWrite = 0666;
  Descriptor opened(::open(file.c_str(), flags | O_CLOEXEC, kReadAndWrite));
  if (!opened) Fail("cannot open", file);
  return opened;
}

void Store(const Path& file, std::string_view bytes, int flags) {
  if (file.has_parent_path()) CreateFolder(file.parent_path());
  if (!Open(file, O_WRONLY | O_CREAT | flags).Write(bytes)) Fail("cannot write", file);
}

template <typename Iterator>
std::vector<Path> Matching(const Path& folder, const std::string& pattern) {
  std::vector<Path> files;
  if (!FolderExists(folder)) return files;
  for (const fs::directory_entry& entry : Iterator(folder)) {
    // FNM_PERIOD lets only a literal dot match a leading dot: "*" passes over ".draft-12", while
    // ".draft-*" finds it.
    if (entry.is_regular_file() && ::fnmatch(pattern.c_str(), entry.path().filename().c_str(), FNM_PERIOD) == 0) {
      files.push_back(entry.path());
    }
  }
  // A folder is walked in no set order, so sorting makes the result repeatable.
  std::ranges::sort(files);
  return files;
}

}  // namespace

bool Exists(const Path& file) {
  std::error_code ignored;
  return fs::is_regular_file(file, ignored);
}

bool FolderExists(const Path& folder) {
  std::error_code ignored;
  return fs::is_directory(folder, ignored);
}

std::string Read(const Path& file) {
  const Descriptor opened = Open(file, O_RDONLY);
  std::string bytes;
  // A count of 0 is the end of the file; a negative one is true as well, so a failure enters the
  // loop and throws.
  while (const ssize_t count = opened.ReadInto(bytes)) {
    if (count < 0) Fail("cannot read", file);
  }
  return bytes;
}

std::optional<std::string> TryRead(const Path& file) {
  try {
    return Read(file);
  } catch (const fs::filesystem_error&) {
    return std::nullopt;
  }
}

constexpr char kDraftPrefix[] = ".draft-";

void Write(const Path& file, std::string_view bytes) {
  // The draft lies in the target's folder because a rename cannot cross file systems. The thread's
  // id keeps writers on different threads apart: thread 12 writes "a/b" by way of "a/.draft-12".
  const Path draft = file.parent_path() / fmt::format("{}{}", kDraftPrefix, ::gettid());
  try {
    // O_TRUNC empties a draft that an earlier thread of the same id left behind.
    Store(draft, bytes, O_TRUNC);
    fs::rename(draft, file);
  } catch (const fs::filesystem_error& failure) {
    ::unlink(draft.c_str());
    // Thrown again so that the error names the file the caller asked for, not the draft.
    throw fs::filesystem_error("cannot write", file, failure.code());
  }
}

void DeleteDrafts(const Path& folder) {
  // A draft deleted between another thread's Store and its rename would make that rename fail.
  for (const Path& draft : List(folder, std::string(kDraftPrefix) + "*")) Delete(draft);
}

void Append(const Path& file, std::string_view bytes) { Store(file, bytes, O_APPEND); }

// The source is read whole before the target is touched, so a failed read leaves `to` as it was.
void Copy(const Path& from, const Path& to) { Write(to, Read(from)); }

void Delete(const Path& file) { fs::remove(file); }

void DeleteFolder(const Path& folder) { fs::remove_all(folder); }

void CreateFolder(const Path& folder) { fs::create_directories(folder); }

std::vector<Path> List(const Path& folder, const std::string& pattern) {
  return Matching<fs::directory_iterator>(folder, pattern);
}

std::vector<Path> ListTree(const Path& folder, const std::string& pattern) {
  return Matching<fs::recursive_directory_iterator>(folder, pattern);
}

std::optional<Path> Inside(const Path& folder, std::string_view name) {
  if (name.find('\0') != name.npos || name.find('\\') != name.npos) return std::nullopt;
  // Normalizing moves any ".." that is left to the front, so looking at the first part is enough:
  // "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
  const Path relative = Path(name).lexically_normal();
  if (relative.empty() || relative.is_absolute() || relative == "." || *relative.begin() == "..") return std::nullopt;
  return folder / relative;
}

TempFolder::TempFolder() {
  std::string name = fs::temp_directory_path() / "vuzi-XXXXXX";
  if (!::mkdtemp(name.data())) Fail("cannot create", name);
  path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::optional<FileLock> FileLock::TryTake(const Path& file) {
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0)
    throw std::filesystem::filesystem_error("cannot open", file, std::error_code(errno, std::generic_category()));
  // The lock belongs to this one opening of the file, so a second TryTake in the same process gets
  // nothing either. Closing the descriptor releases it.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);
    return std::nullopt;
  }
  return FileLock(descriptor);
}

FileLock::FileLock(FileLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

// The hold this object had moves into `other` and lasts until that one ends.
FileLock& FileLock::operator=(FileLock&& other) noexcept {
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

FileLock::~FileLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void DropCachedPages(const Path& file, int64_t offset) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::posix_fadvise(descriptor, offset, 0, POSIX_FADV_DONTNEED);
  ::close(descriptor);
}

}  // namespace Files
