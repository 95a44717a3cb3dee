/*
 * Runs the hot update as two coroutines that share the variables below. The check hashes the local
 * files, fetches the server's version file and queues the downloads for what differs; the download
 * empties that queue and retries failures from a second one. Results are told by events. Nothing
 * here leads from the check to the download: after `Event_CompareVersionFinished`, the caller has
 * to choose `StartDownloadAssetBundles` or `UpdateAssetBundleFinish`. As the state is shared, two
 * overlapping runs would mix their queues and counters.
 */
#include "resources/res_update_mgr.h"

#include <deque>

#include "base/debug.h"
#include "base/strings.h"
#include "framework/routine_util.h"
#include "framework/web_request_util.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/zip.h"
#include "resources/asset_bundle.h"
#include "resources/res_mgr.h"
#include "resources/version_file.h"

namespace ResUpdateMgr {

Event<> Event_DownloadVersionFinished;
Event<const std::string&> Event_DownloadVersionError;
Event<std::int64_t> Event_CompareVersionFinished;
Event<> Event_DownloadAssetBundleError;
Event<> Event_DownloadAllAssetBundleFinished;
Event<bool> Event_UpdateAssetBundleFinished;

namespace {

/// In one check, for all files together.
constexpr int kMostRetries = 3;
/// The launch screen keeps drawing while a large folder is hashed.
constexpr int kFilesPerFrame = 21;

using Queue = std::deque<UpdateFileInfo>;

Phase phase = Phase::None;
// Set by the check and used again by the download, so it has to last beyond the check.
std::string serverABDirectory;
std::string serverVersionInfo;
UpdateFiles localVersion;
Queue willDownloadFiles;
Queue downloadedErrorFiles;
// Counts repeated downloads, not rounds through the error queue.
int errorCount = 0;
// The sum of the listed download sizes. For an archive that is its own size, not that of its
// contents.
std::int64_t totalSize = 0;
std::int64_t downloadedSize = 0;
/// Of the file that is on its way.
std::int64_t arrivingSize = 0;

// Puts one slash between the parts whether or not the left one ends with it: `a` and `a/` joined
// with `b` both give `a/b`.
std::string Join(const std::string& left, const std::string& right) {
  return left + (left.ends_with('/') ? "" : "/") + right;
}

void LogLines(const UpdateFiles& files) {
  std::string lines;
  for (const auto& [name, file] : files) lines += file.ToString() + '\n';
  Debug::Log(lines);
}

void UpdateAssetBundleFinished(bool haveNewResource) {
  if (haveNewResource) {
    Debug::Log("将服务器版本文件拷贝到本地");
    // Nothing reads the copy, so the update stands without it.
    const Files::Path localVersionPath = ResMgr::BundleFolder() / AssetBundle::File_Version;
    Debug::Contain([&] { Files::Write(localVersionPath, serverVersionInfo); });
  }
  Debug::Log("热更环节结束");
  Event_UpdateAssetBundleFinished.Raise(haveNewResource);
}

/// A file that cannot be read counts as missing, and is fetched again.
Routine CalculateLocalFileVersion() {
  Debug::Log("计算本地AssetBundleMD5值");
  localVersion.clear();
  int visited = 0;
  for (const Files::Path& file : Files::ListTree(ResMgr::BundleFolder())) {
    ++visited;
    // The folder is left out, so the server's list must use bare file names to match.
    const std::string name = file.filename().string();
    // The saved version file and the archives lie in this folder too, but are not among the files
    // that are compared.
    if (name == AssetBundle::File_Version || file.extension() == AssetBundle::kArchiveExtension) continue;
    if (const auto bytes = Files::TryRead(file))
      localVersion[name] = {name, Crypto::Md5Hex(*bytes), std::ssize(*bytes)};
    // Skipped files are counted as well, so the count can pass the limit before this line is
    // reached. If the 21st file is skipped, the 22nd gets here with 22, which a test for equality
    // would miss. Without skips, 45 files give a pause after the 21st and the 42nd.
    if (visited < kFilesPerFrame) continue;
    visited = 0;
    co_await Wait::EndOfFrame();
  }
  LogLines(localVersion);
}

/// Throws if a changed file has no download line.
void CompareVersion(const VersionFile& server) {
  LogLines(server.sourceVersion);
  Debug::Log("4.开始对比版本文件");
  // Goes by the server's list only: a local file that the server does not name is left where it
  // is.
  for (const auto& [name, source] : server.sourceVersion) {
    const UpdateFileInfo* local = localVersion.Find(name);
    // The whole record must match: name, hash and size. The hash is compared with its letter case,
    // unlike in `Store`.
    if (local && *local == source) continue;
    const UpdateFileInfo* download = server.zipVersion.Find(AssetBundle::DownloadName(name));
    if (!download) throw std::runtime_error("No archive is listed for " + name);
    willDownloadFiles.push_back(*download);
    // The size comes from the download line. A changed file of 900 bytes whose archive has 300
    // adds 300.
    totalSize += download->fileSize;
    Debug::Log((local ? "需要更新文件：" : "需要新增文件：") + download->fileName);
  }
}

/// Queues what has changed; gives the reason if the text cannot be used.
std::optional<std::string> ReadServerVersion(const std::string& text) {
  serverVersionInfo = text;
  Debug::Log("下载versionInfo.txt完成! 内容：" + text);
  // Without this test an empty text would parse into two empty lists, and the check would report
  // that nothing has changed.
  if (text.empty()) return "下载versionInfo.txt内容为空";
  try {
    CompareVersion(VersionFile::Parse(text));
    return std::nullopt;
  } catch (const std::runtime_error& fault) {
    // The comparison may have queued some files before it threw. They must go, or a later download
    // would fetch part of an update.
    willDownloadFiles.clear();
    return Format("{0}: {1}", AssetBundle::File_Version, fault.what());
  }
}

Routine DownloadVersionFromServer() {
  Debug::Log("从服务器下载version文件,用以对比并得出需要下载的资源");
  phase = Phase::DownloadServerVersion;
  const std::string serverVersionPath = Join(serverABDirectory, AssetBundle::File_Version);
  HttpResponse response;
  co_await WebRequestUtil::Send({serverVersionPath}, response);
  if (response.error.empty()) {
    Event_DownloadVersionFinished.Raise();
  } else {
    Debug::LogError(Format("请求{0}出错：{1}", serverVersionPath, response.error));
  }
  // Tested apart from the error text. A response without an error that is still not `Ok` raises
  // both events, the second with an empty reason.
  if (!response.Ok()) co_return Event_DownloadVersionError.Raise(response.error);

  if (const std::optional<std::string> fault = ReadServerVersion(response.body)) {
    Debug::LogError(*fault);
    co_return Event_DownloadVersionError.Raise(*fault);
  }
  co_await Wait::EndOfFrame();
  Event_CompareVersionFinished.Raise(totalSize);
}

Routine Check() {
  // The local list must be complete first, because the comparison at the end of the second step
  // reads it.
  co_await CalculateLocalFileVersion();
  co_await DownloadVersionFromServer();
}

/// Throws unless the file has come and is in its place.
void Store(const UpdateFileInfo& file, const HttpResponse& response) {
  if (!response.error.empty()) throw std::runtime_error(response.error);
  if (response.body.empty()) {
    Debug::Log("下载文件为空" + file.fileName);
    // An empty answer is a failure only if the list promises bytes. With a listed size of 0 the
    // file counts as done, and nothing is written.
    if (file.fileSize > 0) throw std::runtime_error("the answer is empty");
    return;
  }
  // Nothing unchecked reaches the bundle folder: what came must be what the version file lists.
  if (std::ssize(response.body) != file.fileSize || Crypto::Md5Hex(response.body) != Strings::ToLower(file.fileHash))
    throw std::runtime_error("the file differs from its line in the version file");
  const std::optional<Files::Path> path = Files::Inside(ResMgr::BundleFolder(), file.fileName);
  if (!path) throw std::runtime_error("the name leads out of the bundle folder");
  Files::Write(*path, response.body);
  // The archive is unpacked from memory after it has been written. A `std::runtime_error` from
  // either step sends the file to the error queue, like a failed request.
  if (path->extension() == AssetBundle::kArchiveExtension) Zip::Extract(response.body, ResMgr::BundleFolder());
  Debug::Log(Format("更新AssetBundle文件:{0}成功 ", file.fileName));
}

/// Fetches the first file of the queue.
Routine DownloadAssetBundleZip(Queue& updateFiles) {
  // A copy, because `pop_front` destroys the element while the coroutine still needs it across its
  // waits.
  const UpdateFileInfo currentDownloadFile = updateFiles.front();
  updateFiles.pop_front();
  Debug::Log("开始下载文件：" + currentDownloadFile.fileName);
  const HttpCall currentWebRequest({Join(serverABDirectory, Http::Escape(currentDownloadFile.fileName))});
  do {
    co_await Wait::NextFrame();
    // Capped at the listed size, so an answer that is too long cannot inflate the progress: 130
    // bytes received of a listed 100 count as 100.
    arrivingSize = std::min(currentWebRequest.BytesReceived(), currentDownloadFile.fileSize);
  } while (!currentWebRequest.Done());
  // The arriving bytes are dropped before the stored ones are added, so they are not counted
  // twice. There is no wait in between, so a finished file does not make the progress jump back
  // between frames.
  arrivingSize = 0;
  try {
    Store(currentDownloadFile, currentWebRequest.Response());
    // Reached only if `Store` did not throw, so failed attempts add nothing.
    downloadedSize += std::ssize(currentWebRequest.Response().body);
  } catch (const std::runtime_error& fault) {
    Debug::Log(Format("资源{0}下载出错：{1},加入错误队列,准备重新下载", currentDownloadFile.fileName, fault.what()));
    // A file that fails again goes to the end of this queue, behind the others that wait for their
    // retry.
    downloadedErrorFiles.push_back(currentDownloadFile);
  }
}

Routine DownloadAll() {
  while (!willDownloadFiles.empty()) co_await DownloadAssetBundleZip(willDownloadFiles);
  while (!downloadedErrorFiles.empty()) {
    // The limit is shared. If A and B have failed, the retries might run A (fails), B (succeeds),
    // A (fails); the fourth pass then gives up. With four failed files, even three good retries
    // leave the last one untried.
    if (++errorCount > kMostRetries) {
      Debug::Log("存在错误文件,准备重新下载超过三次");
      co_return Event_DownloadAssetBundleError.Raise();
    }
    Debug::Log("所有文件都下载过一遍,存在错误文件,准备重新下载");
    co_await DownloadAssetBundleZip(downloadedErrorFiles);
  }
  Debug::Log("6.所有热更文件下载完毕,热更准备结束");
  Event_DownloadAllAssetBundleFinished.Raise();
  // Reports a change even if the queue was empty from the start, so a check that found nothing
  // should be ended with `UpdateAssetBundleFinish` instead.
  UpdateAssetBundleFinished(true);
}

}  // namespace

void Initialize() {
  // The phones have folders of their own; any other platform is served under its own name, which the resource server
  // must hold. The stand-in does, so this is told at info level, out of the console.
  Debug::Log(Format("未知平台，请在资源服务器上添加相应的平台目录:{0}", AssetBundle::kPlatform));
  Debug::Log("初始化资源更新模块");
}

void CheckToUpdate(const std::string& baseUrl) {
  // Drops the queues and counters of an earlier check; the comparison adds to them and does not
  // reset them itself.
  Clear();
  if (baseUrl.empty()) {
    Debug::Log("开始检查热更,但是地址为空,清除本地AssetBundle");
    // Must be asked before the deletion, which would make the answer false.
    const bool hadBundles = Files::FolderExists(ResMgr::BundleFolder());
    ClearLocalAssetbundle();
    // Raised directly, because `UpdateAssetBundleFinished(true)` would also try to write a version
    // file into the folder that was just deleted.
    return Event_UpdateAssetBundleFinished.Raise(hadBundles);
  }
  Debug::Log("开始检查热更:" + baseUrl);
  Debug::Contain([] { Files::CreateFolder(ResMgr::BundleFolder()); });
  serverABDirectory = Join(Join(baseUrl, AssetBundle::kPlatform), AssetBundle::Directory_AssetBundle);
  RoutineUtil::DoRoutine(Check());
}

void StartDownloadAssetBundles() {
  Debug::Log("开始下载热更文件");
  // Works on the queue that the check has left, so the check must have finished. A second call
  // during a download would have two routines take from the same queue.
  RoutineUtil::DoRoutine(DownloadAll());
}

void UpdateAssetBundleFinish() {
  Debug::Log("没有热更文件需要更新");
  UpdateAssetBundleFinished(false);
}

void ClearLocalAssetbundle() {
  if (!Files::FolderExists(ResMgr::BundleFolder())) return;  // nothing was downloaded, or there is no data folder
  Debug::Contain([] { Files::DeleteFolder(ResMgr::BundleFolder()); });
}

// Resets the state only; a routine that is already running is not stopped.
void Clear() {
  phase = Phase::None;
  errorCount = 0;
  willDownloadFiles.clear();
  downloadedErrorFiles.clear();
  totalSize = downloadedSize = arrivingSize = 0;
}

Phase CurrentPhase() { return phase; }

float CurrentProgress() {
  // With 300 bytes in total, 100 stored and 50 arriving, this gives 0.5. A total of 0 gives 0 and
  // avoids the division.
  return totalSize > 0 ? Clamp01(static_cast<float>(downloadedSize + arrivingSize) / static_cast<float>(totalSize)) : 0;
}

std::int64_t TotalSize() { return totalSize; }
std::int64_t DownloadedSize() { return downloadedSize; }

}  // namespace ResUpdateMgr
