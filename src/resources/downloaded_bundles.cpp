/*
 * Serves assets out of the bundles in one folder. Construction reads two files there: an index
 * that leads from an asset name to its path and bundle, and a manifest that lists the bundles each
 * bundle needs. Lookups are answered from the index alone, so a name can be contained and still
 * give nothing when its bundle fails to open. A read picks an index line, opens that bundle by way
 * of the cache and copies the bytes out. The cache is mutable because these reads are const.
 */
#include "resources/downloaded_bundles.h"

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "platform/files.h"

DownloadedBundles::DownloadedBundles(std::filesystem::path folder) : local_ABDirectory_(std::move(folder)) {
  LoadAssetBundleDependentFile();
}

void DownloadedBundles::LoadAssetBundleDependentFile() {
  if (!Files::FolderExists(local_ABDirectory_)) {
    Debug::Log("persistentDataPath路径下不存在AssetBundle文件夹,认为不存在热更资源");
    return;
  }
  ReadManifest();
  ReadIndex();
}

void DownloadedBundles::ReadManifest() {
  const Files::Path file = local_ABDirectory_ / AssetBundle::File_AssetBundle;
  if (!Files::Exists(file)) return Debug::Log("本地不存在AssetBundle依赖文件");
  // A bundle that does not open is replaced by an empty one, so it ends in the same logged error
  // as a bundle without a readable manifest asset. The dependency map then stays empty.
  AssetBundle summaryBundle = AssetBundle::Open(file).value_or(AssetBundle{});
  auto manifest =
      TryFromJson<decltype(assetBundleDependencySummary_)>(summaryBundle.assets[AssetBundle::kManifestAsset]);
  if (!manifest) return Debug::LogError(Format("加载AssetBundle:{0}出错", AssetBundle::File_AssetBundle));
  assetBundleDependencySummary_ = std::move(*manifest);
}

void DownloadedBundles::ReadIndex() {
  const std::optional<std::string> text = Files::TryRead(local_ABDirectory_ / AssetBundle::File_AssetBundleIni);
  if (!text) return Debug::Log("本地不存在assetbundleIni文件");
  for (const std::string& line : Strings::Split(*text, '\n')) {
    if (Strings::Trim(line).empty()) continue;
    const std::vector<std::string> fields = Strings::Split(Strings::Trim(line), '|');
    // The count is tested first, so that `fields[2]` exists when it is looked at. One bad line is
    // logged and skipped; the others still count.
    if (fields.size() < 3 || !Files::Inside(local_ABDirectory_, fields[2])) {
      Debug::LogError(Format("{0} has a line that cannot be used: {1}", AssetBundle::File_AssetBundleIni, line));
      continue;
    }
    // A line `icon|ui/icon.png|common` files the path `ui/icon.png` and the bundle `common` under
    // `icon`. Further lines of that name are appended, and `Find` relies on this order.
    assetBundleInfoDic_[fields[0]].push_back({fields[1], fields[2]});
  }
}

const DownloadedBundles::AssetBundleInfo* DownloadedBundles::Find(std::string_view name,
                                                                  std::string_view folder) const {
  const std::vector<AssetBundleInfo>* lines = assetBundleInfoDic_.Find(std::string(name));
  if (!lines) return nullptr;
  // Searching from the back lets a later line override an earlier one. An empty folder accepts the
  // last line of the name, whatever its path.
  const auto found = std::find_if(lines->rbegin(), lines->rend(), [folder](const AssetBundleInfo& info) {
    return folder.empty() || Files::Path(info.assetNameWithExtension).parent_path() == folder;
  });
  return found == lines->rend() ? nullptr : &*found;
}

bool DownloadedBundles::Contains(std::string_view name, std::string_view folder) const {
  return Find(name, folder) != nullptr;
}

std::vector<std::string> DownloadedBundles::NamesIn(std::string_view folder) const {
  std::vector<std::string> names = assetBundleInfoDic_.Keys();
  std::erase_if(names, [&](const std::string& name) { return !Contains(name, folder); });
  return names;
}

std::optional<std::string> DownloadedBundles::Read(std::string_view name, std::string_view folder) const {
  const AssetBundleInfo* info = Find(name, folder);
  if (!info) return std::nullopt;
  std::set<std::string> visited;
  const AssetBundle* bundle = LoadAssetBundle(info->assetBundleName, visited);
  if (!bundle) return std::nullopt;
  const auto asset = bundle->assets.find(info->assetNameWithExtension);
  return asset == bundle->assets.end() ? std::nullopt : std::optional(asset->second);
}

const AssetBundle* DownloadedBundles::LoadAssetBundle(const std::string& bundleName,
                                                      std::set<std::string>& visited) const {
  if (!visited.insert(bundleName).second) return nullptr;
  // Dependencies come before the test for an open bundle, so one that was closed in the meantime
  // is opened again. Their results are ignored: a dependency that fails is logged, but does not
  // stop this bundle.
  for (const std::string& dependency : assetBundleDependencySummary_.ValueOr(bundleName))
    LoadAssetBundle(dependency, visited);
  if (IsOpen(bundleName)) return &cachedAssetBundleDic_.at(bundleName);

  const std::optional<Files::Path> file = Files::Inside(local_ABDirectory_, bundleName);
  std::optional<AssetBundle> bundle = file ? AssetBundle::Open(*file) : std::nullopt;
  if (!bundle) {
    Debug::LogError(Format("加载AssetBundle:{0}出错", bundleName));
    return nullptr;
  }
  // The bundle is in the cache before the event is raised, so a listener already finds it open.
  // The returned pointer leads into the cache and ends with `Close` or `CloseAll`.
  const AssetBundle& opened = cachedAssetBundleDic_[bundleName] = std::move(*bundle);
  onOpened.Raise(bundleName);
  return &opened;
}
