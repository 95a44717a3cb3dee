// Gift codes, feedback and uploaded logs.

#include "base/strings.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "schema/sorted_map.h"
#include "server/feature.h"
#include "server/mail/mailbox.h"

namespace {

constexpr size_t kShortestCode = 4;
constexpr size_t kLongestCode = 32;
constexpr std::string_view kLogKey = "vrx/log/game_log/";
/// The reply to a message, in text ids, so that it reads in the language that its player reads.
constexpr uint64_t kReplyTitle = 209000094, kReplyContent = 209000095;

/// {"reward": [{"id", "count"}...]}, with "single": true when only one player may use it.
Json& GiftCode(const std::string& code) { return Store::Note("gift code", Strings::ToUpper(code)); }

void AddWelcomeCode() {
  const std::vector<Article> reward{{data::VariableMoney, 500}, {data::VariableDiamond, 30}};
  GiftCode("WELCOME").Set("reward", ToJsonValue(reward));
}

template <class Map>
Json CountsToJson(const Map& counts) {
  Json::Object members;
  for (const auto& [id, count] : Schema::SortedByKey(counts)) members.push_back({std::to_string(id), count});
  return members;
}

Json RewardToJson(const data::RewardData& reward) {
  Json json = Json::Object{{"material_map", CountsToJson(reward.materialmap())},
                           {"blind_box", CountsToJson(reward.blindbox())}};
  if (!reward.has_floating()) return json;
  const data::FloatingInfo& ball = reward.floating();
  json.Set("floating", Json::Object{{"list", CountsToJson(ball.list())},
                                    {"floating_only_id", ball.floatingonlyid()},
                                    {"is_server", ball.isserver()},
                                    {"order_id", ball.orderid()},
                                    {"rarity", ball.rarity()}});
  return json;
}

Json UseGiftCode(const WebRequest& request) {
  const User user = request.Bearer();
  const Json typed = request.BodyAsJson()["Code"];
  const std::string code = typed.IsString() ? Strings::ToUpper(Strings::Trim(typed.AsString())) : "";
  Require(code.size() >= kShortestCode && code.size() <= kLongestCode, network::StatusRedemptionCodeLenErr);
  Json& gift = GiftCode(code);
  Require(gift.IsObject(), network::StatusRedemptionCodeNotExist);
  Json& received = user.Note("gift codes received");
  Require(!received.Contains(code), network::StatusRedemptionCodeReceived);
  Require(!gift.Contains("used"), network::StatusRedemptionCodeUsed);
  received.Set(code, true);
  if (gift["single"] == Json(true)) gift.Set("used", true);
  return Json::Object{{"reward", RewardToJson(user.Grant(FromJsonValue<std::vector<Article>>(gift["reward"])))}};
}

/// Its body is in the wire encoding, whatever the content type says.
WebAnswer TakeFeedback(const WebRequest& request) {
  const auto feedback = ParseOrRefuse<network::FeedbackRequest>(request.body);
  auto& kept = Store::Get<server::FeedbackSaveData>(feedback.userid());
  kept.set_userid(feedback.userid());
  kept.set_time(ServerTime::Now());
  *kept.add_list()->mutable_feedback() = feedback.data();
  // Each message that reached us is answered, and only those.
  if (const auto user = Users::Find(feedback.userid())) {
    Mailbox::Send(*user, data::MailTypeFeedback, kReplyTitle, kReplyContent);
  }
  return {R"({"code":0,"data":null})"};
}

/// Stands in for the object store: "/storage/BUCKET/vrx/log/game_log/USER/FILE" goes to "logs/USER/FILE".
WebAnswer TakeLog(const WebRequest& request) {
  const size_t key = request.path.find(kLogKey);
  Require(key != std::string::npos && request.path.ends_with(".zip"), network::StatusRequestError);
  const auto file = Files::Inside(Folders::Data() / "logs", request.path.substr(key + kLogKey.size()));
  Require(file, network::StatusRequestError);
  Files::Write(*file, request.body);
  return {};
}

}  // namespace

SERVER_FEATURE(Support) {
  OnNewWorld(AddWelcomeCode);
  OnWebApi("POST", "/api/v1/tool/use-redemption-code", UseGiftCode);
  OnWeb("POST", "/api/v1/tool/feedback", TakeFeedback);
  OnWeb("PUT", "/storage/*", TakeLog);
  OnControl("gift-code", [](const Json& gift) { return GiftCode(gift["code"].AsString()) = gift; });
}
