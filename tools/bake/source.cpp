/*
 * Reads and writes files whole, and turns faults into errors that name their place. XmlFile loads
 * through ReadFile and keeps the raw text beside the parsed tree, so that an offset can later
 * become a line number.
 */
#include "bake/source.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace bake {

std::string Location::ToString() const { return line > 0 ? fmt::format("{}:{}", file.string(), line) : file.string(); }

Error::Error(const Location& where, std::string_view message)
    : std::runtime_error(fmt::format("{}: error: {}", where.ToString(), message)) {}

std::string ReadFile(const Path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  std::string bytes(error ? 0 : size, '\0');
  if (error || !std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    throw Error({file}, "cannot be read");
  }
  return bytes;
}

void ReplaceFile(const Path& file, std::string_view bytes) {
  std::error_code error;
  // A missing file reports the largest possible size, which no byte count equals, so it goes on to
  // be written.
  if (std::filesystem::file_size(file, error) == bytes.size() && ReadFile(file) == bytes) return;

  std::filesystem::create_directories(file.parent_path());
  // Several builds may share the cache, so each writer needs a draft of its own.
  const Path draft = file.parent_path() / fmt::format(".draft-{:x}", std::random_device{}());
  std::ofstream stream(draft, std::ios::binary);
  stream.write(bytes.data(), std::ssize(bytes));
  stream.close();
  // Buffered bytes may reach the disk only on closing, so the check waits until then and a cut-off
  // draft does not replace the file.
  if (!stream) throw Error({file}, "cannot be written");
  std::filesystem::rename(draft, file);
}

XmlFile::XmlFile(Path file) : file_(std::move(file)), text_(ReadFile(file_)) {
  const pugi::xml_parse_result result = document_.load_buffer(text_.data(), text_.size());
  if (!result) throw Error(AtOffset(result.offset), result.description());
}

Location XmlFile::AtOffset(std::ptrdiff_t offset) const {
  const auto end = text_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text_));
  return {file_, 1 + static_cast<int>(std::count(text_.begin(), end, '\n'))};
}

}  // namespace bake
