// The assets of the download folder. A bundle is opened, after those it depends on, when its first asset is read.
#pragma once

#include <set>

#include "base/event.h"
#include "base/ordered_map.h"
#include "engine/assets/asset_source.h"
#include "resources/asset_bundle.h"

class DownloadedBundles final : public AssetSource {
 public:
  /// Holds nothing.
  DownloadedBundles() = default;
  /// Reads the index and the manifest. Without a manifest, no bundle depends on another.
  explicit DownloadedBundles(std::filesystem::path folder);

  bool Contains(std::string_view name, std::string_view folder) const override;
  std::optional<std::string> Read(std::string_view name, std::string_view folder) const override;
  std::vector<std::string> NamesIn(std::string_view folder) const override;

  bool IsOpen(const std::string& bundleName) const { return cachedAssetBundleDic_.contains(bundleName); }
  /// False if it was not open.
  bool Close(const std::string& bundleName) { return cachedAssetBundleDic_.erase(bundleName) > 0; }
  void CloseAll() { cachedAssetBundleDic_.clear(); }

  Event<const std::string&> onOpened;

 private:
  struct AssetBundleInfo {
    std::string assetNameWithExtension;  ///< With its folder.
    std::string assetBundleName;
  };

  /// The manifest, then the index; nothing without the download folder.
  void LoadAssetBundleDependentFile();
  void ReadManifest();
  void ReadIndex();
  /// Of several lines of one name and folder, the last.
  const AssetBundleInfo* Find(std::string_view name, std::string_view folder) const;
  /// `visited` ends a cycle of dependencies.
  const AssetBundle* LoadAssetBundle(const std::string& bundleName, std::set<std::string>& visited) const;

  std::filesystem::path local_ABDirectory_;
  OrderedMap<std::string, std::vector<AssetBundleInfo>> assetBundleInfoDic_;
  OrderedMap<std::string, std::vector<std::string>> assetBundleDependencySummary_;
  mutable std::map<std::string, AssetBundle> cachedAssetBundleDic_;
};
