#include "resources/res_mgr.h"

#include "base/debug.h"
#include "engine/assets/assets.h"
#include "engine/layout/templates.h"
#include "platform/folders.h"
#include "resources/downloaded_bundles.h"

namespace ResMgr {
namespace {

/// Shared, because the atlases that came from it read their pages from it later.
std::shared_ptr<DownloadedBundles> downloaded = std::make_shared<DownloadedBundles>();
/// The bundles that were opened for each screen.
std::map<std::string, std::vector<std::string>> uiAssetBundleDict;
std::string recordingUI;

void RecordOpening(const std::string& bundleName) {
  if (!recordingUI.empty()) uiAssetBundleDict[recordingUI].push_back(bundleName);
}

/// The engine's caches do not know where an asset came from, so all of them go; each is read again on its next use.
void ForgetLoadedAssets() { Assets::ClearCache(); }

}  // namespace

std::filesystem::path BundleFolder() { return Folders::Data() / AssetBundle::Directory_AssetBundle; }

void Initialize() {
  downloaded = std::make_shared<DownloadedBundles>(BundleFolder());
  downloaded->onOpened.Add(RecordOpening);
  Assets::SetOverlay(downloaded);
}

void ReInitialize() {
  downloaded->CloseAll();
  uiAssetBundleDict.clear();
  Initialize();
}

template <>
Handle<Node> Load<Node>(std::string_view name) {
  if (Templates::Exists(name)) return Templates::Load(name);
  Debug::LogError(Format("你要加载的资源不存在 资源名称：{0}", name));
  return {};
}

std::optional<std::string> LoadText(std::string_view name) { return Assets::Read(name); }
Ref<SpriteAtlas> LoadAtlas(std::string_view name) { return Assets::LoadAtlas(name); }
Ref<Texture> LoadTexture(std::string_view name) { return Assets::LoadTexture(name); }

std::optional<std::string> LoadAssetFromAssetBundle(std::string_view name) { return downloaded->Read(name, {}); }
std::optional<std::string> LoadAssetFromResource(std::string_view name) { return Assets::BuiltIn()->Read(name, {}); }

std::vector<std::string> GetAssetsByDirectoryPath(std::string_view folder) {
  const AssetPack& builtIn = *Assets::BuiltIn();
  std::vector<std::string> names;
  for (std::string& name : builtIn.NamesIn(folder)) {
    // A later line that puts the name in another folder moves it there, and a repeated line lists it once.
    if (builtIn.FolderOf(name) == folder && std::ranges::find(names, name) == names.end())
      names.push_back(std::move(name));
  }
  return names;
}

void UnloadAsset(std::string_view name) {
  if (Assets::Exists(name)) ForgetLoadedAssets();
}

bool CheckAssetbundleContains(const std::string& bundleName) { return downloaded->IsOpen(bundleName); }

void UnloadAssetBundle(const std::string& bundleName) {
  if (!downloaded->Close(bundleName)) return Debug::LogError("你要卸载的资源不归ResMgr管或尚未加载");
  ForgetLoadedAssets();
}

void UnloadAssetBundleMemoryImage(const std::string& bundleName) {
  if (!downloaded->Close(bundleName)) Debug::LogError("你要卸载的资源不归ResMgr管，请自行卸载");
}

void StartRecordUIAsset(std::string screenName) { recordingUI = std::move(screenName); }
void StopRecordUIAsset() { recordingUI.clear(); }

void UnloadUIAsset(const std::string& screenName) {
  const auto recorded = uiAssetBundleDict.extract(screenName);
  if (!recorded) return;
  for (const std::string& bundleName : recorded.mapped()) {
    if (!downloaded->Close(bundleName)) Debug::LogError("(编辑器中请忽略)你要卸载的资源不归ResMgr管，请自行卸载");
  }
  ForgetLoadedAssets();
}

}  // namespace ResMgr
