// Puts the log files into the object storage, one archive each.

#include "base/debug.h"
#include "framework/compress_util.h"
#include "framework/log_files.h"
#include "game/account/player_model.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/lifecycle.h"
#include "game/app/server_settings.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/http.h"

namespace {

constexpr char kContentType[] = "application/zip";

/// Throws when the storage does not take it. The secret only signs the request, and is not sent.
void PutObject(const std::string& key, std::string bytes) {
  // An empty endpoint setting sends the archive to the game's own web server, under "/storage".
  const LogUploadSettings& settings = ServerSettings::logUpload;
  const std::string endpoint =
      settings.endpoint.empty() ? LaunchMgr::WebServerAddress() + "/storage" : settings.endpoint;
  const std::string path = Format("/{0}/{1}", settings.bucket, key);
  // Signs the method, the MD5 of the body and the path, one per line. This has to happen before
  // `bytes` is moved into the request, and with the same path as the URL.
  const std::string signature =
      Crypto::HmacSha1Hex(settings.accessKeySecret, Format("PUT\n{0}\n{1}", Crypto::Md5Hex(bytes), path));
  const HttpResponse response = Http::Fetch({
      .url = endpoint + path,
      .method = "PUT",
      .headers = {{"Content-Type", kContentType},
                  {"Authorization", Format("HMAC {0}:{1}", settings.accessKeyId, signature)}},
      .body = std::move(bytes),
  });
  if (!response.Ok()) throw std::runtime_error(response.error);
}

// The handler covers reading, sending and deleting, so one bad archive does not stop the rest. An
// archive is deleted only after the storage has taken it; after a failure it stays on the disk.
void Upload(const Files::Path& archive, int userId) try {
  PutObject(Format("vrx/log/game_log/{0}/{1}", userId, Http::Escape(archive.filename().string())),
            Files::Read(archive));
  Files::Delete(archive);
  Debug::Log("上传日志成功：" + archive.string());
} catch (const std::exception& failure) {
  Debug::LogError("上传日志失败：" + archive.string() + "；" + failure.what());
}

}  // namespace

// Archive names start with the user's id, such as "42_" for user 42. No result at all ends the
// call, and an empty entry in the list is skipped.
void GameMgr::UploadLog() {
  const int userId = PlayerModel::AccountData().userId;
  const auto archives = CompressUtil::CompressDirectoryToSeperateZip(Debug::LogFolder(), "*.*", Format("{0}_", userId));
  if (!archives) return;
  for (const CompressUtil::Archive& archive : *archives) {
    if (archive) Upload(*archive, userId);
  }
}
