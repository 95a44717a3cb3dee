// Gift codes, feedback and uploaded logs.

#include <filesystem>
#include <map>

#include "base/strings.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "schema/sorted_map.h"
#include "server/core/gift_codes.h"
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
  GiftCode(std::string(GiftCodes::kWelcome)).Set("reward", ToJsonValue(reward));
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
  Require(!GiftCodes::Received(user, code), network::StatusRedemptionCodeReceived);
  Require(!gift.Contains("used"), network::StatusRedemptionCodeUsed);
  GiftCodes::Receive(user, code);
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
  // Each message that reached us from its player is answered, and only those; while an answer waits unread, the next
  // message needs none, so that a form sent at every tap fills no mailbox.
  if (senderId != 0 && !Mailbox::Holds(*sender, data::MailTypeFeedback)) {
    Mailbox::Send(*sender, data::MailTypeFeedback, kReplyTitle, kReplyContent);
  }
  return {R"({"code":0,"data":null})"};
}

/// The archives that one player may keep: the client uploads each file of its log folder as an archive of its own,
/// and keeps fewer than 25 log files.
constexpr size_t kMostArchives = 100;

/// What the uploaded archives take, by player and by file, counted from the folder at the first upload after the
/// server has started and then as each is taken, so that no upload walks the folders. An archive counts as soon as it
/// is taken, before the worker has written it.
class LogShelf {
 public:
  static LogShelf& Get() {
    static LogShelf shelf(Folders::Data() / "logs");
    return shelf;
  }

  /// Whether the archive of that player, which replaces his file of the same name if there is one, fits within the
  /// limits of a file, of his files and of all players' files.
  bool Fits(uint32_t owner, const Files::Path& file, uintmax_t bytes, const Limits& limits) const {
    const auto held = players_.find(owner);
    uintmax_t replaced = 0, own = 0;
    size_t files = 0;
    if (held != players_.end()) {
      const auto old = held->second.files.find(file);
      replaced = old == held->second.files.end() ? 0 : old->second;
      own = held->second.bytes;
      files = held->second.files.size() + (old == held->second.files.end() ? 1 : 0);
    }
    return (limits.logFileBytes == 0 || bytes <= limits.logFileBytes) &&
           (limits.logQuotaBytes == 0 || own - replaced + bytes <= limits.logQuotaBytes) &&
           (limits.logDiskBytes == 0 || total_ - replaced + bytes <= limits.logDiskBytes) && files <= kMostArchives;
  }

  void Take(uint32_t owner, const Files::Path& file, uintmax_t bytes) {
    Player& player = players_[owner];
    uintmax_t& size = player.files[file];
    player.bytes += bytes - size;
    total_ += bytes - size;
    size = bytes;
  }

 private:
  struct Player {
    std::map<Files::Path, uintmax_t> files;
    uintmax_t bytes = 0;
  };

  explicit LogShelf(const Files::Path& folder) {
    std::error_code none;
    for (const auto& owner : std::filesystem::directory_iterator(folder, none)) {
      const auto id = Strings::Parse<uint32_t>(owner.path().filename().string());
      if (!id) continue;
      for (auto entry = std::filesystem::recursive_directory_iterator(owner.path(), none);
           entry != std::filesystem::recursive_directory_iterator(); entry.increment(none)) {
        if (entry->is_regular_file(none)) Take(*id, entry->path(), entry->file_size(none));
      }
    }
  }

  std::map<uint32_t, Player> players_;
  uintmax_t total_ = 0;
};

/// Stands in for the object store: "/storage/BUCKET/vrx/log/game_log/USER/FILE" goes to "logs/USER/FILE". Only the
/// player himself may upload there, within the limits of a file, of all his files and of the server's disk.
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
  LogShelf& shelf = LogShelf::Get();
  Require(shelf.Fits(owner->Id(), *file, request.body.size(), Registry::Get().limits), network::StatusRequestError);
  shelf.Take(owner->Id(), *file, request.body.size());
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
