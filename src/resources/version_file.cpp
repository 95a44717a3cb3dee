/*
 * Parses the text of a version file into two maps, one of the files to be installed and one of the
 * files to be downloaded. Both readers go through the same lines and differ in what they keep; a
 * file that is fetched as it is appears in both.
 */
#include "resources/version_file.h"

#include "base/format.h"
#include "base/strings.h"
#include "resources/asset_bundle.h"

namespace {

std::vector<std::string> NonEmptyPieces(std::string_view text, char separator) {
  std::vector<std::string> pieces = Strings::Split(text, separator);
  // Drops blank pieces, so empty lines do no harm, but an empty field shifts the later ones:
  // `a||5` has two fields and is refused.
  std::erase_if(pieces, [](const std::string& piece) { return Strings::Trim(piece).empty(); });
  return pieces;
}

UpdateFileInfo ParseLine(const std::string& line) {
  const std::vector<std::string> fields = NonEmptyPieces(line, '|');
  // A missing, unreadable or negative size ends in the one test below. `a|b|12` gives the name
  // `a`, the hash `b` and the size 12; further fields are ignored.
  const std::int64_t size = fields.size() >= 3 ? Strings::Parse<std::int64_t>(fields[2]).value_or(-1) : -1;
  if (size < 0) throw std::runtime_error("Malformed line: " + line);
  return {fields[0], fields[1], size};
}

void AddOnce(UpdateFiles& files, const UpdateFileInfo& file) {
  if (!files.Add(file.fileName, file)) throw std::runtime_error("Repeated name: " + file.fileName);
}

}  // namespace

std::string UpdateFileInfo::ToString() const { return Format("{0}|{1}|{2}", fileName, fileHash, fileSize); }

VersionFile VersionFile::Parse(const std::string& text) {
  const std::vector<std::string> lines = NonEmptyPieces(text, '\n');
  return {GetSourcefileVersionInfo(lines), GetZipFileVersionInfo(lines)};
}

UpdateFiles VersionFile::GetSourcefileVersionInfo(const std::vector<std::string>& versionInfo) {
  UpdateFiles files;
  // Starts behind the header. With no lines, or the header alone, the result is empty.
  for (std::size_t i = 1; i < versionInfo.size(); ++i) {
    const UpdateFileInfo file = ParseLine(versionInfo[i]);
    if (!file.fileName.ends_with(AssetBundle::kArchiveExtension)) AddOnce(files, file);
  }
  return files;
}

UpdateFiles VersionFile::GetZipFileVersionInfo(const std::vector<std::string>& versionInfo) {
  UpdateFiles files;
  for (std::size_t i = 1; i < versionInfo.size(); ++i) {
    const UpdateFileInfo file = ParseLine(versionInfo[i]);
    const bool isArchive = file.fileName.ends_with(AssetBundle::kArchiveExtension);
    // A name that `DownloadName` leaves unchanged has no archive, so its own line serves as the
    // download.
    if (isArchive || AssetBundle::DownloadName(file.fileName) == file.fileName) AddOnce(files, file);
  }
  return files;
}
