/*
 * Gets avatar pictures by address, from a file or from the network. `GetThirdPartyAvatar` answers
 * from the file at once if it can; otherwise the callback joins the running download of that
 * address or starts one. `Download` scales the picture, calls everyone who waits and then stores
 * it.
 */
#include "game/account/third_party_avatar_mgr.h"

#include "base/debug.h"
#include "base/strings.h"
#include "engine/assets/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/hash_util.h"
#include "framework/routine_util.h"
#include "framework/web_request_util.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace ThirdPartyAvatarMgr {
namespace {

constexpr int kAvatarSize = 128;

using Waiting = std::vector<Callback>;

/// By address. A download owns its list, so one that is abandoned holds up no later request.
std::map<std::string, std::weak_ptr<Waiting>> callbackDic;

Files::Path Path_Local() { return Folders::Data() / "LocalAvatar"; }
// Hashing turns an address of any length, slashes included, into a plain file name, the same one
// each time.
Files::Path CacheFileOf(const std::string& url) {
  return Path_Local() / Format("{0}.jpg", HashUtil::ComputeMD5WithString(url));
}

/// Addresses come from other players.
bool IsWebAddress(const std::string& url) {
  const std::string lower = Strings::ToLower(url);
  return lower.starts_with("http://") || lower.starts_with("https://");
}

Ref<Sprite> SpriteOf(Bitmap picture) { return Sprite::FromTexture(Texture::FromBitmap(std::move(picture))); }

Bitmap Scaled(const Bitmap& source) {
  Bitmap scaled(kAvatarSize, kAvatarSize);
  for (int y = 0; y < kAvatarSize; ++y) {
    for (int x = 0; x < kAvatarSize; ++x) {
      // Takes a single source pixel and ignores proportions: in a picture 256 wide, column 64
      // comes from 256 * 64 / 128 = 128.
      scaled.At(x, y) = source.At(source.width * x / kAvatarSize, source.height * y / kAvatarSize);
    }
  }
  return scaled;
}

// Both are taken by value, since the coroutine may run on after the caller's arguments are gone.
Routine Download(std::string url, std::shared_ptr<Waiting> waiting) {
  Debug::Log("下载头像：" + url);
  HttpRequest request{.url = url};
  HttpResponse response;
  co_await WebRequestUtil::Send(request, response);
  callbackDic.erase(url);
  const std::optional<Bitmap> picture = response.Ok() ? Bitmap::Decode(response.body) : std::nullopt;
  // On failure the waiting callbacks are dropped without being called; the address has left the
  // map, so a later request tries again.
  if (!picture) {
    Debug::LogError("加载头像失败原因：" + (response.Ok() ? "not a picture" : response.error));
    co_return;
  }
  const Bitmap scaled = Scaled(*picture);
  const Ref<Sprite> sprite = SpriteOf(scaled);
  for (const Callback& callback : *waiting) Debug::Contain([&] { callback(url, sprite); });
  // The scaled picture is stored, so a later hit needs no scaling.
  if (!Files::Exists(CacheFileOf(url))) Files::Write(CacheFileOf(url), scaled.EncodeJpeg());
  Debug::Log("头像下载成功：" + url);
}

}  // namespace

void GetThirdPartyAvatar(const std::string& url, Callback callback) {
  if (!IsWebAddress(url)) return;
  if (const std::optional<std::string> bytes = Files::TryRead(CacheFileOf(url))) {
    if (std::optional<Bitmap> picture = Bitmap::Decode(*bytes)) return callback(url, SpriteOf(std::move(*picture)));
    return Files::Delete(CacheFileOf(url));  // so that the next request fetches it anew
  }
  if (const std::shared_ptr<Waiting> waiting = callbackDic[url].lock()) return waiting->push_back(std::move(callback));
  auto waiting = std::make_shared<Waiting>(Waiting{std::move(callback)});
  // Entered before the move below empties `waiting`. The map keeps only a weak reference, which
  // leaves the routine as the owner.
  callbackDic[url] = waiting;
  RoutineUtil::DoRoutine(Download(url, std::move(waiting)));
}

// Removes only files; downloads under way keep their callbacks.
void ClearCachedAvatar() { Files::DeleteFolder(Path_Local()); }

}  // namespace ThirdPartyAvatarMgr
