// Assets by name: from the downloaded bundles if their index has the name, else from the built-in pack.
// What has been loaded stays usable through every unload and update. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "engine/scene/node.h"

class SpriteAtlas;
class Texture;
struct Sprite;

namespace ResMgr {

/// "AssetBundle" in the data folder.
std::filesystem::path BundleFolder();

/// Reads the downloaded index, and lays its assets over the built-in ones for the whole engine.
void Initialize();
/// After a hot update: forgets all that is loaded and reads the index again.
void ReInitialize();

// A name that is unknown is logged as an error, and gives nothing.

/// A template to clone: its root `Node`, or the component `T` there.
template <class T = Node>
Handle<T> Load(std::string_view name);
template <>
Handle<Node> Load<Node>(std::string_view name);
std::optional<std::string> LoadText(std::string_view name);
Ref<SpriteAtlas> LoadAtlas(std::string_view name);
Ref<Texture> LoadTexture(std::string_view name);

/// The text or bytes of an asset from one source alone; no error if it is not there.
std::optional<std::string> LoadAssetFromAssetBundle(std::string_view name);
std::optional<std::string> LoadAssetFromResource(std::string_view name);

/// The built-in assets of one folder, in the order of their index.
std::vector<std::string> GetAssetsByDirectoryPath(std::string_view folder);

/// The next use reads the asset anew. Its memory goes with its last user.
void UnloadAsset(std::string_view name);
/// Whether the bundle is open.
bool CheckAssetbundleContains(const std::string& bundleName);
/// Closes the bundle and forgets the assets that were loaded from it.
void UnloadAssetBundle(const std::string& bundleName);
/// Closes the bundle, and keeps those assets.
void UnloadAssetBundleMemoryImage(const std::string& bundleName);

/// The bundles that are opened between these two calls are the screen's, for `UnloadUIAsset`.
void StartRecordUIAsset(std::string screenName);
void StopRecordUIAsset();
void UnloadUIAsset(const std::string& screenName);

template <class T>
Handle<T> Load(std::string_view name) {
  const Handle<Node> root = Load<Node>(name);
  return root ? root->GetComponent<T>() : nullptr;
}

}  // namespace ResMgr
