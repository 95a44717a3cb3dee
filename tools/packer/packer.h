// Makes what a resource server offers for a hot update.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packer {

/// Bundles every asset of the baked pack `current` that `shipped`, the pack inside the players' app, lacks or has in
/// another form. Replaces "PLATFORM/AssetBundle" below `site` with the bundles, their archives, the manifest, the index
/// and the version file. Gives the names of the bundles. The same assets always give the same bundle.
std::vector<std::string> PackUpdate(const std::filesystem::path& shipped, const std::filesystem::path& current,
                                    const std::filesystem::path& site);

}  // namespace packer
