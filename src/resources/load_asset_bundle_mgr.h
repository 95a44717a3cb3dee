// Reads atlases and tables straight from the downloaded bundle files of their name, without the index.
// A bundle that it has opened stays open for the rest of the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ref.h"

class SpriteAtlas;

namespace LoadAssetBundleMgr {

std::vector<Ref<SpriteAtlas>> LoadUiSpriteAtlases(const std::vector<std::string>& atlasName);
/// The last one found; an atlas without sprites if there is none.
Ref<SpriteAtlas> LoadUiSpriteAtlas(const std::string& atlasName);

/// The last asset of the last bundle file of that name.
std::optional<std::string> GetTableText(const std::string& tableName);
/// Nothing unless that asset is the JSON form of a `T`.
template <class T>
std::optional<T> GetTableData(const std::string& tableName) {
  return TryFromJson<T>(GetTableText(tableName).value_or(""));
}

}  // namespace LoadAssetBundleMgr
