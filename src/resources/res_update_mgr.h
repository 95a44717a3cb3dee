// The hot update: brings the downloaded bundles up to the resource server's. It shows nothing; the launch listens.
#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"

namespace ResUpdateMgr {

enum class Phase {
  None,
  CalculateLocalVersion,
  DownloadServerVersion,
  CompareVersion,
  DownloadAssetBundle,
  UpdateCompleted,
};

/// The server has answered for the version file. An error may still follow.
extern Event<> Event_DownloadVersionFinished;
/// The version file could not be had or read; with the reason, if there is one.
extern Event<const std::string&> Event_DownloadVersionError;
/// With the number of bytes to fetch. If that is 0, the check ends here.
extern Event<std::int64_t> Event_CompareVersionFinished;
/// Files still fail after the retries. A new check fetches only what is missing.
extern Event<> Event_DownloadAssetBundleError;
extern Event<> Event_DownloadAllAssetBundleFinished;
/// With whether the local resources have changed.
extern Event<bool> Event_UpdateAssetBundleFinished;

/// Once, before the first check: tells of the platform's folder on the resource server.
void Initialize();
/// Compares the local files with the server's. An empty address deletes them instead, and finishes at once.
void CheckToUpdate(const std::string& baseUrl);
/// Fetches what the comparison has found.
void StartDownloadAssetBundles();
/// Finishes without a change.
void UpdateAssetBundleFinish();
void ClearLocalAssetbundle();
/// Forgets what is left to fetch. Only one check may run at a time.
void Clear();

Phase CurrentPhase();
/// From 0 to 1; it also moves while a file is arriving.
float CurrentProgress();
/// In bytes.
std::int64_t TotalSize();
std::int64_t DownloadedSize();

}  // namespace ResUpdateMgr
