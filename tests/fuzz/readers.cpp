#include "tests/fuzz/readers.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "base/debug.h"
#include "base/json.h"
#include "base/json_form.h"
#include "engine/text/rich_text.h"
#include "net/codec/msg_tool.h"
#include "net/outbox_files.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/zip.h"
#include "resources/version_file.h"
#include "tables/records/map_template.h"
#include "tables/table_data_mgr.h"

namespace FuzzReaders {
namespace {

constexpr int kUser = 7;
constexpr float kFontSize = 24;

/// The first byte cuts the rest into pieces of that size, as a socket may deliver them.
void Frames(std::string_view bytes) {
  if (bytes.empty()) return;
  const size_t piece = static_cast<unsigned char>(bytes.front()) % 32 + 1;
  bytes.remove_prefix(1);
  MsgTool codec;
  for (size_t at = 0; at < bytes.size(); at += piece) {
    for (const MsgData& frame : codec.Decode(bytes.substr(at, piece))) {
      if (frame.data.size() > bytes.size()) throw std::logic_error("a frame holds more than came in");
    }
  }
}

/// As the outbox finds a file after a crash: saved for the server's index, with what lies beside it.
void Outbox(std::string_view bytes) {
  const OutboxFiles files(kUser, "GameNetMgr");
  files.RemoveAll();
  const Files::Path folder = Folders::Data() / "Cache" / std::to_string(kUser) / "GameNetMgr";
  Files::CreateFolder(folder);
  Files::Write(folder / "Sended_00000002.dat", bytes);
  Files::Write(folder / "Sended_00000004.dat", bytes.substr(0, bytes.size() / 2));
  for (const OutboxMessage& message : files.LoadLocalMessage(0)) {
    if (message.flow != 2 && message.flow != 4) throw std::logic_error("a message came back under another flow");
  }
}

/// Every table reads the same text, so one input meets the forms of all rows.
void Tables(std::string_view bytes) {
  static std::string text;
  static const int provider = TableDataMgr::Event_OnLoadOneTableData.Add([](const std::string&) { return text; });
  static_cast<void>(provider);
  text = bytes;
  TableDataMgr::UnloadAllTableData();
  TableDataMgr::LoadAllTableData();
}

void Map(std::string_view bytes) {
  const std::optional<MapDataCache> map = TryFromJson<MapDataCache>(bytes);
  if (map && ToJson(*map).empty()) throw std::logic_error("a read map has no form");
}

void Version(std::string_view bytes) {
  try {
    const VersionFile files = VersionFile::Parse(std::string(bytes));
    for (const auto& [name, info] : files.sourceVersion) {
      if (info.fileSize < 0) throw std::logic_error("a negative size was taken");
    }
  } catch (const std::runtime_error&) {
    // The hot update reports a malformed list and tries again.
  }
}

/// Unpacks, then extracts into a folder: nothing may land outside it.
void Archive(std::string_view bytes) {
  const Files::Path folder = Folders::Data() / "unpacked";
  Files::DeleteFolder(folder);
  Files::CreateFolder(folder);
  try {
    Zip::Unpack(bytes);
    for (const Files::Path& path : Zip::Extract(bytes, folder)) {
      if (!Files::Inside(folder, path.lexically_relative(folder).string())) {
        throw std::logic_error("an entry was written outside its folder");
      }
    }
  } catch (const std::runtime_error&) {
    // A damaged archive is refused, and the update fetched again.
  }
}

void RichText(std::string_view bytes) {
  ParseRichText(bytes, kFontSize);
  ParsePlainText(bytes);
}

constexpr std::array kReaders{
    Reader{"frames", Frames},   Reader{"outbox", Outbox},   Reader{"tables", Tables},     Reader{"map", Map},
    Reader{"version", Version}, Reader{"archive", Archive}, Reader{"richtext", RichText},
};

}  // namespace

std::span<const Reader> All() { return kReaders; }

const Reader* Find(std::string_view name) {
  for (const Reader& reader : kReaders) {
    if (reader.name == name) return &reader;
  }
  return nullptr;
}

void Prepare() {
  static const Files::TempFolder data;
  Folders::SetData(data.Get());
  Debug::DisableLogOutput = true;
}

}  // namespace FuzzReaders
