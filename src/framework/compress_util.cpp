/*
 * Reads files whole into memory, packs them and writes the zip archives. Single files and the
 * one-archive-per-file mode both go through `PackAs`, which turns an exception into an empty
 * result, so one bad file does not stop the others. The mode that makes a single archive gathers
 * all its entries before it writes, so there an exception from any file ends the whole job.
 */
#include "framework/compress_util.h"

#include "base/clock.h"
#include "base/debug.h"
#include "platform/files.h"
#include "platform/zip.h"

namespace CompressUtil {
namespace {

constexpr char kTag[] = "CompressUtil";
constexpr char kZip[] = ".zip";

Archive PackAs(const Files::Path& file, const Files::Path& entryName, const Files::Path& folder) {
  try {
    const std::int64_t start = Clock::SteadyMs();
    // Only the archive's extension changes; the entry inside keeps its own. "log.txt" becomes
    // "log.zip" holding "log.txt".
    const Files::Path archive = (folder / entryName).replace_extension(kZip);
    Files::Write(archive, Zip::Pack({{entryName.string(), Files::Read(file)}}));
    Debug::LogD(Format("压缩文件{0}用时{1}ms", file.string(), Clock::SteadyMs() - start), kTag);
    return archive;
  } catch (const std::exception& exception) {
    Debug::LogE("压缩文件" + file.string() + "时发生异常:" + exception.what(), kTag);
    return std::nullopt;
  }
}

std::vector<Files::Path> ListExisting(const Files::Path& folder, const std::string& pattern) {
  // The throw reaches the caller's handler, so a missing folder is logged and is not mistaken for
  // one without matches.
  if (!Files::FolderExists(folder)) throw std::runtime_error("there is no such folder");
  return Files::List(folder, pattern);
}

void ReportFolder(const Files::Path& folder, const std::exception& exception) {
  Debug::LogE("压缩目录" + folder.string() + "时发生异常:" + exception.what(), kTag);
}

}  // namespace

Archive CompressFile(const Files::Path& filePath, const Files::Path& zipSaveFolder) {
  return PackAs(filePath, filePath.filename(), zipSaveFolder.empty() ? filePath.parent_path() : zipSaveFolder);
}

// An empty result means that the listing or the loop itself failed. A file that could not be
// packed leaves an empty element in the list instead.
std::optional<std::vector<Archive>> CompressDirectoryToSeperateZip(const Files::Path& directoryPath,
                                                                   const std::string& searchPattern,
                                                                   const std::string& zipFileNamePrefix) try {
  std::vector<Archive> archives;
  // The files are listed once, before any packing, so archives made in this loop are not visited
  // by it.
  for (const Files::Path& file : ListExisting(directoryPath, searchPattern)) {
    const Archive archive =
        file.extension() == kZip ? file : PackAs(file, zipFileNamePrefix + file.filename().string(), directoryPath);
    // With the prefix "p_", both "a.txt" and an older "p_a.zip" lead to "p_a.zip", which is listed
    // once. Failures are exempt from this test, so each keeps its own element.
    if (!archive || std::ranges::count(archives, archive) == 0) archives.push_back(archive);
  }
  return archives;
} catch (const std::exception& exception) {
  ReportFolder(directoryPath, exception);
  return std::nullopt;
}

void CompressDirectory(const Files::Path& directoryPath, const std::string& searchPattern) try {
  // A path with a trailing slash has no file name: "logs/" is reduced to "logs", so that the
  // archive becomes "logs.zip" beside the folder and not ".zip" inside it.
  const Files::Path folder = directoryPath.has_filename() ? directoryPath : directoryPath.parent_path();
  const std::string root = folder.filename().string() + "Temp/";
  std::vector<Zip::Entry> entries;
  for (const Files::Path& file : ListExisting(folder, searchPattern)) {
    // Entries lie directly under one root, such as "logsTemp/a.txt".
    entries.push_back({root + file.filename().string(), Files::Read(file)});
  }
  const std::string archive = folder.string() + kZip;
  Files::Write(archive, Zip::Pack(entries));
  Debug::Log(directoryPath.string() + "内容压缩至" + archive);
} catch (const std::exception& exception) {
  ReportFolder(directoryPath, exception);
}

}  // namespace CompressUtil
