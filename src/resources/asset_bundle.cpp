/*
 * Reads a whole archive into a map by entry name; where a name repeats, the later entry's bytes
 * win.
 */
#include "resources/asset_bundle.h"

#include "platform/files.h"
#include "platform/zip.h"

std::optional<AssetBundle> AssetBundle::Open(const std::filesystem::path& file) {
  try {
    AssetBundle bundle;
    for (Zip::Entry& entry : Zip::Unpack(Files::Read(file))) bundle.assets[entry.name] = std::move(entry.bytes);
    return bundle;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}
