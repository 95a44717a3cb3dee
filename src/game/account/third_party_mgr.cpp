/*
 * Runs a platform sign-in on one shared record and one pair of callbacks. A login call stores the
 * platform and callbacks, then asks the native bridge; the answer comes back separately through
 * `LoginSuccessful` or `LoginFailed`. Those two work on whatever was stored last, so the storing
 * must come before the request.
 */
#include "game/account/third_party_mgr.h"

#include "base/debug.h"
#include "base/json.h"
#include "game/account/qv_native_bridge.h"
#include "schema/member_name.h"
#include "tables/lookups.h"

namespace ThirdPartyMgr {
namespace {

ThirdPartyInfo currentThirdPartInfo;
SuccessCallback Callback_LoginSuccessful;
FailureCallback Callback_LoginFailed;

// Leans on the order of the enum: `Facebook` and the values below it are refused, so renumbering
// the platforms changes what can sign in.
bool IsSupported(data::PlatformType type) { return data::PlatformType_IsValid(type) && type > data::Facebook; }

void Begin(std::string_view logLine, data::PlatformType type, SuccessCallback success, FailureCallback failure) {
  Debug::Log(Format(logLine, NameOf(type)));
  currentThirdPartInfo.platform = type;
  Callback_LoginSuccessful = std::move(success);
  Callback_LoginFailed = std::move(failure);
}

// A value may come as text or as a number: "42" and 42 both give 42, and null gives empty text.
std::string TextOf(const Json& member) {
  return member.IsString() ? member.AsString() : member.IsNull() ? "" : member.Dump();
}

}  // namespace

void Initialize() { currentThirdPartInfo = {}; }
const ThirdPartyInfo& CurrentInfo() { return currentThirdPartInfo; }
std::string NameOf(data::PlatformType type) { return std::string(Schema::MemberName(type)); }

void LoginIntent(data::PlatformType type, SuccessCallback success, FailureCallback failure) {
  Begin("发起第三方平台{0}显式登录。", type, std::move(success), std::move(failure));
  if (!IsSupported(type)) return LoginFailed(NameOf(type) + " is not supported");
  QVNativeBridge::LoginIntent(type);
}

void LoginSilently(data::PlatformType type, SuccessCallback success, FailureCallback failure) {
  Begin("发起第三方平台{0}静默登录。", type, std::move(success), std::move(failure));
  if (type == data::Google) QVNativeBridge::LoginSilently(type);
}

void Logout(data::PlatformType type) {
  if (IsSupported(type)) QVNativeBridge::Logout(type);
}

void LoginSuccessful(const std::string& text) {
  ThirdPartyInfo& info = currentThirdPartInfo;
  Debug::Log(Format("第三方登录{0}成功,返回内容：{1}", NameOf(info.platform), WithoutIdentity(text)));
  const Json answer = Json::TryParse(text).value_or(Json());
  // Checked before the record is filled, so an answer without an id is reported as a failure and
  // writes none of its fields.
  if (TextOf(answer["id"]).empty()) return LoginFailed("the answer names no account");
  info.platformId = TextOf(answer["id"]);
  info.nickName = TextOf(answer["name"]);
  info.avatarUrl = TextOf(answer["avatar"]);
  // Noted before the random name is filled in, after which the two cases look alike.
  info.nameDrawn = info.nickName.empty();
  if (info.nameDrawn) info.nickName = TableDataMgr::RandomNickName();
  // A copy, since the callback may start another sign-in.
  if (const SuccessCallback success = Callback_LoginSuccessful) success(info);
}

void LoginFailed(const std::string& text) {
  Debug::Log(Format("第三方登录{0}失败,返回内容：{1}", NameOf(currentThirdPartInfo.platform), text));
  if (const FailureCallback failure = Callback_LoginFailed) failure(text);
}

// Picks the two fields to keep instead of striking out the id, so any further field in the answer
// stays out of the log too.
std::string WithoutIdentity(const std::string& text) {
  const Json answer = Json::TryParse(text).value_or(Json());
  return Json(Json::Object{{"name", answer["name"]}, {"avatar", answer["avatar"]}}).Dump();
}

}  // namespace ThirdPartyMgr
