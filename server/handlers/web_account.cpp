// The web calls that make an account, hand out its tokens and bind it to a platform.

#include "base/utf8.h"
#include "server/core/accounts.h"
#include "server/feature.h"

namespace {

constexpr size_t kLongestText = 1024;

/// The client writes an absent text as null.
std::string TextOf(const Json& json, size_t mostBytes = kLongestText) {
  return json.IsString() ? Utf8::Repair(Utf8::FirstBytes(json.AsString(), mostBytes)) : "";
}

int NumberOf(const Json& json) { return json.IsInteger() ? json.AsInt() : 0; }

/// The name that the client drew for a new player is his while nobody has it; else the game draws one that nobody has.
/// A name of the player's own, or of his platform, is his as it stands.
std::string NameOfNewUser(const Json& form) {
  const std::string wanted = TextOf(form["nickname"], User::kLongestNickname);
  if (wanted.empty() || (Users::IsDrawnNickName(wanted) && Users::IsNickNameTaken(wanted))) {
    return Users::UnusedNickName();
  }
  return wanted;
}

void TakeNameAndPicture(const User& user, const Json& form) {
  const std::string nickname = TextOf(form["nickname"], User::kLongestNickname);
  if (!nickname.empty()) user.Base().set_nickname(nickname);
  user.Base().set_avatarurl(TextOf(form["url"]));
}

Json Credentials(const User& user) {
  if (Accounts::BanOf(user) == network::StatusCheatBan) {
    AnswerWith(network::StatusCheatBan);
    return Json::Object{{"user_id", user.Id()}};
  }
  return Json::Object{{"auth_token", Accounts::IssueToken(user)},
                      {"user_id", user.Id()},
                      {"register_version", user.Profile().version()},
                      {"birthdate", user.Profile().birthdate()}};
}

User Register(const Json& form, const std::string& address) {
  Accounts::AdmitNewAccount(TextOf(form["equipment_identity"]), address);
  const User user = Users::Create(NameOfNewUser(form));
  user.Base().set_avatarurl(TextOf(form["url"]));
  user.Profile().set_version(TextOf(form["version"]));
  user.Profile().set_country(TextOf(form["country"]));
  Accounts::SetLastDevice(user, TextOf(form["equipment_identity"]));
  // A device that names a user unknown here has played on another server. To call it a new device makes the client
  // delete what it has kept from there.
  if (NumberOf(form["user_id"]) != 0) Accounts::SetLastDevice(user, "");
  if (const int platform = NumberOf(form["platform_type"])) {
    Accounts::Bind(user, platform, TextOf(form["platform_identity"]));
  }
  return user;
}

Json Login(const WebRequest& request) {
  const Json form = request.BodyAsJson();
  Require(form.IsObject(), network::StatusRequestError);
  if (const auto bound = Accounts::FindByIdentity(NumberOf(form["platform_type"]), TextOf(form["platform_identity"]))) {
    return Credentials(*bound);
  }
  const std::optional<User> known = Users::Find(NumberOf(form["user_id"]));
  if (!known) return Credentials(Register(form, request.address));
  Require(Accounts::IsKnownDevice(*known, TextOf(form["equipment_identity"])),
          network::StatusEquipmentIdentityNotEqual);
  return Credentials(*known);
}

Json Bind(const WebRequest& request) {
  const User user = request.Bearer();
  const Json form = request.BodyAsJson();
  Require(NumberOf(form["user_id"]) == static_cast<int>(user.Id()), network::StatusErrorUserId);
  Accounts::Bind(user, NumberOf(form["platform_type"]), TextOf(form["platform_identity"]));
  TakeNameAndPicture(user, form);
  return {};
}

Json GetAnyToken(const WebRequest& request) {
  return Credentials(Users::Get(NumberOf(request.BodyAsJson()["user_id"])));
}

}  // namespace

SERVER_FEATURE(WebAccount) {
  OnWebApi("POST", "/api/v1/auth/login", Login);
  OnWebApi("POST", "/api/v1/auth/bind", Bind);
  if (IsDeveloperServer()) OnWebApi("POST", "/api/v1/auth/get-token", GetAnyToken);
}
