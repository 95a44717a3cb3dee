// Whole-file reads and writes, and folder listings. Contents are bytes held in a std::string.
// Failures throw std::filesystem::filesystem_error, which names the path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Files {

using Path = std::filesystem::path;

bool Exists(const Path& file);
bool FolderExists(const Path& folder);

std::string Read(const Path& file);
/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryRead(const Path& file);

/// Replaces the file in one step, so that a reader or a crash never meets half of it. Creates missing folders.
void Write(const Path& file, std::string_view bytes);
/// Deletes what the writes that a crash cut short left in the folder. Only while no other thread writes there.
void DeleteDrafts(const Path& folder);
void Append(const Path& file, std::string_view bytes);
/// Replaces `to` the way Write does.
void Copy(const Path& from, const Path& to);

/// Deleting what is not there is no failure.
void Delete(const Path& file);
void DeleteFolder(const Path& folder);
void CreateFolder(const Path& folder);

/// The files directly in a folder whose names match a pattern with * and ?, sorted. A missing folder has none.
/// Hidden files, such as what an interrupted Write left behind, are never listed.
std::vector<Path> List(const Path& folder, const std::string& pattern = "*");
/// As List, with every subfolder.
std::vector<Path> ListTree(const Path& folder, const std::string& pattern = "*");

/// Lets the system drop from its memory the cached pages of a file from `offset` to its end, which must be written back
/// already; nothing when the file cannot be opened. What is read later comes from the disk again.
void DropCachedPages(const Path& file, int64_t offset);

/// `folder / name` for a name that came from outside; nothing when it would lead out of the folder.
std::optional<Path> Inside(const Path& folder, std::string_view name);

/// An exclusive hold on a file, which is made when missing, kept from every other process until this object ends or
/// its process does.
class FileLock {
 public:
  /// Nothing while another process holds it. Throws when the file cannot be opened.
  static std::optional<FileLock> TryTake(const Path& file);
  FileLock(FileLock&&) noexcept;
  FileLock& operator=(FileLock&&) noexcept;
  ~FileLock();

 private:
  explicit FileLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

/// A new empty folder that is deleted, with its content, when this object ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const Path& Get() const { return path_; }
  Path operator/(const Path& name) const { return path_ / name; }

 private:
  Path path_;
};

}  // namespace Files
