/*
 * Makes and reads archives with libzip, over memory buffers instead of files. Smart pointers hold
 * the library's handles, and ownership passes to the library only when a call succeeds, so each
 * release comes after its check. Extract builds on Unpack, which holds all the content in memory.
 */
#include "platform/zip.h"

#include <zip.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "base/debug.h"
#include "platform/files.h"

namespace Zip {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using File = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

constexpr zip_uint32_t kBestCompression = 9;
/// Every entry is dated 1980-01-01, so that the same content always gives the same archive and digest.
constexpr zip_uint16_t kFirstDosDate = 1 << 5 | 1;
/// Keeps a small archive from outside from filling the memory.
constexpr size_t kMaxUnpackedBytes = size_t{1} << 30;

[[noreturn]] void Fail(const std::string& why) { throw std::runtime_error("zip: " + why); }

// The source borrows the bytes without copying them, so they must outlive it. For an added entry
// that means until zip_close, which is when libzip reads the content.
Source SourceOf(std::string_view bytes) {
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
  if (!source) Fail("out of memory");
  return source;
}

// Afterwards the archive and the caller's handle each own a reference. Pack can therefore read the
// source once the archive is closed, and Unpack can pass a temporary.
Archive Open(const Source& source, int flags) {
  Archive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
  if (!archive) Fail("not an archive");
  zip_source_keep(source.get());  // The archive took over one reference.
  return archive;
}

/// Calls `read(buffer, size)` until it gives no more.
std::string Drain(auto read, size_t limit) {
  std::string bytes;
  std::array<char, 64 * 1024> chunk;
  // Zero ends the loop and a negative count is an error. The limit is tested after each append, so
  // at most one chunk of 64 KiB is held beyond it.
  while (const zip_int64_t count = read(chunk.data(), chunk.size())) {
    if (count < 0) Fail("damaged content");
    bytes.append(chunk.data(), count);
    if (bytes.size() > limit) Fail("the content is too large");
  }
  return bytes;
}

void Add(zip_t* archive, const Entry& entry) {
  Source content = SourceOf(entry.bytes);
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), content.get(), ZIP_FL_ENC_UTF_8);
  if (index < 0) Fail(entry.name + ": " + zip_strerror(archive));
  // The archive owns the source only once zip_file_add has succeeded; until then the pointer must
  // free it.
  std::ignore = content.release();
  zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kBestCompression);
  zip_file_set_dostime(archive, index, 0, kFirstDosDate, 0);
}

}  // namespace

std::string Pack(const std::vector<Entry>& entries) {
  // The library writes nothing for an archive without entries: that is an end record alone.
  if (entries.empty()) return std::string("PK\5\6") + std::string(18, '\0');

  const Source packed = SourceOf({});
  Archive archive = Open(packed, ZIP_TRUNCATE);
  for (const Entry& entry : entries) Add(archive.get(), entry);
  // A successful zip_close writes the archive into the source and frees the handle, hence the
  // release below. After a failure the handle is still ours: its message is read first, then it is
  // discarded.
  if (zip_close(archive.get()) != 0) Fail(zip_strerror(archive.get()));
  std::ignore = archive.release();

  if (zip_source_open(packed.get()) != 0) Fail("cannot read the new archive");
  return Drain([&](char* to, size_t size) { return zip_source_read(packed.get(), to, size); }, SIZE_MAX);
}

std::vector<Entry> Unpack(std::string_view bytes) {
  if (bytes.empty()) Fail("not an archive");
  const Archive archive = Open(SourceOf(bytes), ZIP_RDONLY);
  std::vector<Entry> entries;
  // The entries share this one allowance: after a first file of 600 MiB, the rest may unpack to
  // 424 MiB together before Drain fails.
  size_t room = kMaxUnpackedBytes;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
    const char* name = zip_get_name(archive.get(), index, 0);
    const File file(zip_fopen_index(archive.get(), index, 0), zip_fclose);
    if (!name || !file) Fail(zip_strerror(archive.get()));
    if (std::string_view(name).ends_with('/')) continue;
    entries.push_back({name, Drain([&](char* to, size_t size) { return zip_fread(file.get(), to, size); }, room)});
    room -= entries.back().bytes.size();
  }
  return entries;
}

std::vector<Files::Path> Extract(std::string_view archive, const Files::Path& folder) {
  // Everything is unpacked before the first write, so damage in a late entry is found while the
  // folder is still untouched.
  const std::vector<Entry> entries = Unpack(archive);
  std::vector<Files::Path> paths;
  for (const Entry& entry : entries) {
    const std::optional<Files::Path> path = Files::Inside(folder, entry.name);
    if (!path) {
      Debug::LogWarning("压缩包中的文件不在目标目录内，已跳过：" + entry.name);
      continue;
    }
    Files::Write(*path, entry.bytes);
    paths.push_back(*path);
  }
  return paths;
}

}  // namespace Zip
