/*
 * Finds bundle files by comparing their names, without extension, to the requested ones, and opens
 * them through a cache shared by all callers. Atlas requests wrap each bundle as an asset source
 * and load what lies in its atlas folder; table requests take the bytes directly. Results follow
 * the order of the folder listing, not that of the requested names.
 */
#include "resources/load_asset_bundle_mgr.h"

#include "base/debug.h"
#include "engine/assets/asset_source.h"
#include "engine/assets/sprite_atlas.h"
#include "platform/files.h"
#include "resources/asset_bundle.h"
#include "resources/res_mgr.h"

namespace LoadAssetBundleMgr {
namespace {

// Presents one bundle as an asset source whose names are file names without folder and extension:
// `ui/icon.png` is `icon` in the folder `ui`.
struct BundleSource final : AssetSource {
  explicit BundleSource(AssetBundle opened) : bundle(std::move(opened)) {}

  bool Contains(std::string_view name, std::string_view folder) const override {
    return Read(name, folder).has_value();
  }

  std::optional<std::string> Read(std::string_view name, std::string_view folder) const override {
    for (const auto& [path, bytes] : bundle.assets) {
      if (Files::Path(path).stem() == name && LiesIn(path, folder)) return bytes;
    }
    return std::nullopt;
  }

  std::vector<std::string> NamesIn(std::string_view folder) const override {
    std::vector<std::string> names;
    for (const auto& [path, bytes] : bundle.assets) {
      if (LiesIn(path, folder)) names.push_back(Files::Path(path).stem().string());
    }
    return names;
  }

  // The whole parent path must match, so `ui` does not include `ui/small/icon.png`. An empty
  // folder matches every path.
  static bool LiesIn(const Files::Path& path, std::string_view folder) {
    return folder.empty() || path.parent_path() == folder;
  }

  AssetBundle bundle;
};

using Bundles = std::vector<std::shared_ptr<const BundleSource>>;

/// What becomes of a file that does not open.
enum class OnFailure { NeverTryAgain, TryNextTime };

/// Null for a file that failed.
std::map<Files::Path, std::shared_ptr<const BundleSource>> usingAssetBundleList;

std::shared_ptr<const BundleSource> Open(const Files::Path& file, OnFailure onFailure) {
  // A remembered failure is returned as null here, even to a caller that passes `TryNextTime`.
  // That choice only decides whether a new failure is stored.
  if (const auto known = usingAssetBundleList.find(file); known != usingAssetBundleList.end()) return known->second;
  std::optional<AssetBundle> bundle = AssetBundle::Open(file);
  const auto source = bundle ? std::make_shared<BundleSource>(std::move(*bundle)) : nullptr;
  if (source || onFailure == OnFailure::NeverTryAgain) usingAssetBundleList[file] = source;
  return source;
}

Bundles OpenNamed(const std::vector<std::string>& names, OnFailure onFailure) {
  Bundles bundles;
  for (const Files::Path& file : Files::List(ResMgr::BundleFolder())) {
    // These files can share their stem with a bundle: `shop.zip` beside `shop` would otherwise
    // match the name `shop` too.
    if (const Files::Path kind = file.extension(); kind == ".zip" || kind == ".txt" || kind == ".meta") continue;
    for (const std::string& name : names) {
      if (file.stem() == name) bundles.push_back(Open(file, onFailure));
    }
  }
  // Files that failed to open are dropped here, because the callers use the pointers without a
  // test.
  std::erase(bundles, nullptr);
  return bundles;
}

std::vector<Ref<SpriteAtlas>> AtlasesIn(const Bundles& bundles) {
  std::vector<Ref<SpriteAtlas>> atlases;
  for (const auto& bundle : bundles) {
    for (const std::string& name : bundle->NamesIn(SpriteAtlas::kFolder)) {
      atlases.push_back(SpriteAtlas::Load(bundle, name));
    }
  }
  return atlases;
}

}  // namespace

std::vector<Ref<SpriteAtlas>> LoadUiSpriteAtlases(const std::vector<std::string>& atlasName) {
  return AtlasesIn(OpenNamed(atlasName, OnFailure::NeverTryAgain));
}

Ref<SpriteAtlas> LoadUiSpriteAtlas(const std::string& atlasName) {
  const std::vector<Ref<SpriteAtlas>> atlases = AtlasesIn(OpenNamed({atlasName}, OnFailure::TryNextTime));
  return atlases.empty() ? MakeRef<SpriteAtlas>() : atlases.back();
}

std::optional<std::string> GetTableText(const std::string& tableName) {
  std::optional<std::string> text;
  for (const auto& source : OpenNamed({tableName}, OnFailure::NeverTryAgain)) {
    for (const auto& [path, bytes] : source->bundle.assets) {
      Debug::Log("获取表数据成功");
      // Each asset overwrites the one before, across all matching files. A bundle without assets
      // leaves the earlier text in place, and the result is empty only if no asset was met.
      text = bytes;
    }
  }
  return text;
}

}  // namespace LoadAssetBundleMgr
