// Loads of one bundle or built-in asset in the background. The owner starts one, and asks each frame if it is done.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "resources/asset_bundle.h"

/// `Loaded` is what arrives; it is empty if the load has failed.
template <class Loaded>
class BaseLoader {
 public:
  using Callback = std::function<void(const Loaded&)>;

  virtual ~BaseLoader() = default;

  void DoLoad() { request_ = std::async(std::launch::async, Reader()); }
  /// The first call that finds the load ended runs the callbacks.
  bool IsDone() {
    if (!request_.valid() || request_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    for (const Callback& callback : std::exchange(callbackList_, {})) callback(Result());
    return true;
  }
  void AddCallback(Callback callback) { callbackList_.push_back(std::move(callback)); }

 protected:
  /// The work, which must not refer to the loader.
  virtual std::function<Loaded()> Reader() const = 0;
  /// After `DoLoad`; waits for the end.
  const Loaded& Result() const { return request_.get(); }

 private:
  std::vector<Callback> callbackList_;
  std::shared_future<Loaded> request_;
};

class AssetBundleLoader : public BaseLoader<std::optional<AssetBundle>> {
 public:
  AssetBundleLoader(std::string bundleName, std::filesystem::path bundlePath)
      : mAssetName_(std::move(bundleName)), mFullPath_(std::move(bundlePath)) {}

  const std::string& AssetBundleName() const { return mAssetName_; }
  const std::optional<AssetBundle>& Bundle() const { return Result(); }

 private:
  std::function<std::optional<AssetBundle>()> Reader() const override;

  std::string mAssetName_;
  std::filesystem::path mFullPath_;
};

class ResourcesLoader : public BaseLoader<std::optional<std::string>> {
 public:
  ResourcesLoader(std::string assetName, std::string folder)
      : mAssetName_(std::move(assetName)), folder_(std::move(folder)) {}

  /// Its text or bytes.
  const std::optional<std::string>& Asset() const { return Result(); }

 private:
  std::function<std::optional<std::string>()> Reader() const override;

  std::string mAssetName_;
  std::string folder_;
};
