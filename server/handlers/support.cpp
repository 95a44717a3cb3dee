// Gift codes, feedback and uploaded logs.

#include "base/strings.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "schema/sorted_map.h"
#include "server/core/registry.h"
#include "server/feature.h"
#include "server/mail/mailbox.h"

namespace {

constexpr size_t kShortestCode = 4;
constexpr size_t kLongestCode = 32;
constexpr std::string_view kLogKey = "vrx/log/game_log/";
/// The reply to a message, in text ids, so that it reads in the language that its player reads.
constexpr uint64_t kReplyTitle = 209000094, kReplyContent = 209000095;
/// The bytes that the form's input rows take; the app's version and the device's name have no row.
constexpr size_t kLongestTitle = 25, kLongestContact = 25, kLongestMessage = 300, kLongestName = 256;
/// The latest messages of each player, and of those who are not proven to be anybody.
constexpr int kMessagesKept = 50;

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

/// Its body is in the wire encoding, whatever the content type says. The form comes from a player who may be unable
/// to sign in, such as a banned one, so a message whose sender is not proven is taken too: kept apart from every
/// player's, under user 0, and not answered.
WebAnswer TakeFeedback(const WebRequest& request) {
  const auto feedback = ParseOrRefuse<network::FeedbackRequest>(request.body);
  const data::FeedbackData& form = feedback.data();
  Require(form.title().size() <= kLongestTitle && form.contactdetails().size() <= kLongestContact &&
              form.content().size() <= kLongestMessage,
          network::StatusRequestError);
  Require(form.onlyid().size() <= kLongestName && form.version().size() <= kLongestName &&
              form.device().size() <= kLongestName,
          network::StatusRequestError);
  const std::optional<User> sender = Users::Find(feedback.userid());
  const uint32_t senderId = sender && request.IsFrom(*sender) ? sender->Id() : 0;
  auto& kept = Store::Get<server::FeedbackSaveData>(senderId);
  kept.set_userid(senderId);
  kept.set_time(ServerTime::Now());
  *kept.add_list()->mutable_feedback() = form;
  if (kept.list_size() > kMessagesKept) kept.mutable_list()->DeleteSubrange(0, kept.list_size() - kMessagesKept);
  // Each message that reached us from its player is answered, and only those.
  if (senderId != 0) Mailbox::Send(*sender, data::MailTypeFeedback, kReplyTitle, kReplyContent);
  return {R"({"code":0,"data":null})"};
}

/// What the player's uploaded archives take, less the one that the upload replaces.
uintmax_t StoredLogBytes(const Files::Path& folder, const Files::Path& replaced) {
  uintmax_t bytes = 0;
  std::error_code none;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, none);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(none)) {
    if (entry->is_regular_file(none) && entry->path() != replaced) bytes += entry->file_size(none);
  }
  return bytes;
}

/// Stands in for the object store: "/storage/BUCKET/vrx/log/game_log/USER/FILE" goes to "logs/USER/FILE". Only the
/// player himself may upload there, within the limits of a file and of all his files.
WebAnswer TakeLog(const WebRequest& request) {
  const size_t key = request.path.find(kLogKey);
  Require(key != std::string::npos && request.path.ends_with(".zip"), network::StatusRequestError);
  const std::string name = request.path.substr(key + kLogKey.size());
  const size_t slash = name.find('/');
  const std::optional<User> owner = Users::Find(Strings::Parse<uint32_t>(name.substr(0, slash)).value_or(0));
  Require(owner && slash != std::string::npos && request.IsFrom(*owner), network::StatusNotLogin);
  const Files::Path folder = Folders::Data() / "logs" / std::to_string(owner->Id());
  const auto file = Files::Inside(folder, name.substr(slash + 1));
  Require(file, network::StatusRequestError);
  const Limits& limits = Registry::Get().limits;
  Require(limits.logFileBytes == 0 || request.body.size() <= limits.logFileBytes, network::StatusRequestError);
  Require(limits.logQuotaBytes == 0 || StoredLogBytes(folder, *file) + request.body.size() <= limits.logQuotaBytes,
          network::StatusRequestError);
  // The request and its body live until the worker has finished.
  return {.finishOnWorker = [&request, file = *file](WebAnswer&) { Files::Write(file, request.body); }};
}

}  // namespace

SERVER_FEATURE(Support) {
  OnNewWorld(AddWelcomeCode);
  OnWebApi("POST", "/api/v1/tool/use-redemption-code", UseGiftCode);
  OnWeb("POST", "/api/v1/tool/feedback", TakeFeedback);
  // An archive a byte longer than its limit still comes, to be refused by the handler.
  const size_t longestLog = Registry::Get().limits.logFileBytes;
  OnWeb("PUT", "/storage/*", TakeLog,
        longestLog == 0 ? Web::kLongestBody : std::min(longestLog + 1, Web::kLongestBody));
  OnControl("gift-code", [](const Json& gift) { return GiftCode(gift["code"].AsString()) = gift; });
}
