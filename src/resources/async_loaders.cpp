/*
 * The closures hold copies because a loader's own strings are destroyed before the future in its
 * base waits for the thread.
 */
#include "resources/async_loaders.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/assets.h"

std::function<std::optional<AssetBundle>()> AssetBundleLoader::Reader() const {
  return [path = mFullPath_] { return AssetBundle::Open(path); };
}

std::function<std::optional<std::string>()> ResourcesLoader::Reader() const {
  return [pack = Assets::BuiltIn(), name = mAssetName_, folder = folder_] { return pack->Read(name, folder); };
}
