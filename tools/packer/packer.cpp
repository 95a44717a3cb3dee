#include "packer/packer.h"

#include <map>
#include <set>

#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"
#include "framework/hash_util.h"
#include "platform/files.h"
#include "platform/zip.h"
#include "resources/asset_bundle.h"

namespace packer {
namespace {

using Files::Path;
/// The assets' paths in the pack, by the name of their bundle.
using Bundles = std::map<std::string, std::vector<Path>>;

constexpr char kBundleExtension[] = ".bundle";
/// Every layout is built with the styles and templates in this one.
constexpr char kDefinitionsBundle[] = "LayoutDefinitions.bundle";

std::vector<std::string> Lines(const Path& file) { return Strings::Split(Files::Read(file), '\n'); }

std::vector<Path> IndexedAssets(const Path& pack) {
  const std::vector<std::string> lines = Lines(pack / "resIni.txt");
  const std::set<std::string> index(lines.begin(), lines.end());
  std::vector<Path> assets;
  for (const Path& file : Files::ListTree(pack)) {
    const Path asset = file.lexically_relative(pack);
    // The build configuration is never read from a bundle.
    if (asset.parent_path() == "Config") continue;
    if (index.contains(asset.stem().string() + "|" + asset.parent_path().generic_string())) assets.push_back(asset);
  }
  return assets;
}

/// Each asset is a bundle of its own, but an atlas takes its pages along: the client reads them from where it came.
Bundles Group(const Path& pack) {
  const std::vector<Path> assets = IndexedAssets(pack);
  std::map<Path, Path> atlasOfPage;
  for (const Path& asset : assets) {
    if (asset.parent_path() != "Atlas") continue;
    for (const std::string& line : Lines(pack / asset)) {
      if (!line.starts_with("page|")) continue;
      // The picture of the page, and its blocks as the GPU keeps them.
      for (const char* folder : {"Texture", "TextureBlocks"})
        atlasOfPage[Path(folder) / Strings::Split(line, '|')[1]] = asset;
    }
  }
  Bundles bundles;
  for (const Path& asset : assets) {
    const auto page = atlasOfPage.find(Path(asset).replace_extension());
    bundles[(page == atlasOfPage.end() ? asset : page->second).stem().string() + kBundleExtension].push_back(asset);
  }
  return bundles;
}

std::string Manifest(const Bundles& bundles) {
  Json manifest = Json::Object{};
  for (const auto& [name, assets] : bundles) {
    const bool hasLayout =
        std::ranges::any_of(assets, [](const Path& asset) { return asset.parent_path() == "Layout"; });
    if (hasLayout && name != kDefinitionsBundle && bundles.contains(kDefinitionsBundle)) {
      manifest.Set(name, Json().Add(kDefinitionsBundle));
    }
  }
  return Zip::Pack({{AssetBundle::kManifestAsset, manifest.Dump()}});
}

}  // namespace

std::vector<std::string> PackUpdate(const Path& shipped, const Path& current, const Path& site) {
  Bundles bundles = Group(current);
  const auto isUnchanged = [&](const Path& asset) {
    return Files::TryRead(shipped / asset) == Files::Read(current / asset);
  };
  std::erase_if(bundles, [&](const auto& bundle) { return std::ranges::all_of(bundle.second, isUnchanged); });

  const Path folder = site / AssetBundle::kPlatform / AssetBundle::Directory_AssetBundle;
  Files::DeleteFolder(folder);
  std::vector<std::string> names;
  std::string index;
  for (const auto& [name, assets] : bundles) {
    std::vector<Zip::Entry> entries;
    for (const Path& asset : assets) {
      entries.push_back({asset.generic_string(), Files::Read(current / asset)});
      index += Format("{0}|{1}|{2}\n", asset.stem().string(), asset.generic_string(), name);
    }
    const std::string bundle = Zip::Pack(entries);
    Files::Write(folder / name, bundle);
    Files::Write(folder / AssetBundle::DownloadName(name), Zip::Pack({{name, bundle}}));
    names.push_back(name);
  }
  Files::Write(folder / AssetBundle::File_AssetBundle, Manifest(bundles));
  // Never empty, so that it also replaces the index of an update that is being taken back.
  Files::Write(folder / AssetBundle::File_AssetBundleIni, index.empty() ? "\n" : index);
  HashUtil::ComputeVersionAndHash(folder, AssetBundle::File_Version);
  return names;
}

}  // namespace packer
