// A crowd of accounts for measuring the server at scale, made many in one request: one with a full start, and the
// others like it, with their own names, levels, trophies and guilds.

#include "base/format.h"
#include "server/core/gateway.h"
#include "server/core/web.h"
#include "server/feature.h"
#include "server/guild/guilds.h"

namespace {

constexpr int kMostAtOnce = 1000;
/// Unless asked otherwise, one in this many founds a guild, which the next few join.
constexpr int kGuildEvery = 10;
constexpr int kJoiners = 4;
constexpr int kMostTrophies = 3000;
constexpr int kLevels = 30;
constexpr int kLanguages[] = {101, 102};

/// The same crowd for the same counts: trophies, levels and guilds follow the account's place in it; all are named
/// "nickname" when that is given.
Json AddCrowd(const Json& arguments) {
  const int count = arguments["count"].AsInt();
  const int guildEvery = arguments.Contains("guildEvery") ? arguments["guildEvery"].AsInt() : kGuildEvery;
  Require(count > 0 && count <= kMostAtOnce && guildEvery > 0, network::StatusRequestError);
  const User model = Users::Create(TableDataMgr::RandomNickName());
  const std::string modelGame = model.Saved().SerializeAsString();
  network::GetLoginDataResponse game = model.Saved();
  int64_t& made = Store::Number("crowd made");
  int64_t& guildId = Store::Number("crowd guild");
  for (int i = 0; i < count; ++i, ++made) {
    // What follows the model's game overrides it, as the schema merges records.
    network::GetLoginDataResponse own;
    own.mutable_base()->set_nickname(arguments.Contains("nickname") ? arguments["nickname"].AsString()
                                                                    : TableDataMgr::RandomNickName());
    own.mutable_base()->set_level(1 + made % kLevels);
    own.mutable_base()->set_offlinetime(ServerTime::Now() - made % 86400);
    own.set_trophy(static_cast<uint32_t>(made * 7919 % (kMostTrophies + 1)));
    const int64_t place = made % guildEvery;
    if (place == 0) guildId = Store::NextId("guild");
    if (place <= std::min<int64_t>(kJoiners, guildEvery - 1)) own.mutable_base()->set_guildid(std::to_string(guildId));
    // The same as those bytes give, since the model has no trophies and no guild.
    game.mutable_base()->set_nickname(own.base().nickname());
    game.mutable_base()->set_level(own.base().level());
    game.mutable_base()->set_offlinetime(own.base().offlinetime());
    game.mutable_base()->set_guildid(own.base().guildid());
    game.set_trophy(own.trophy());
    const User user = Users::CreateLike(model, game, modelGame + own.SerializeAsString());

    if (own.base().guildid().empty()) continue;
    Guilds::Guild& guild = Store::Get<Guilds::Guild>(guildId);
    if (place == 0) {
      guild.set_id(std::to_string(guildId));
      data::GuildBaseData& settings = *guild.mutable_basedata();
      settings.set_name(Format("Crowd {0}", made));
      settings.set_language(kLanguages[made / guildEvery % std::size(kLanguages)]);
      settings.set_icon(1);
      settings.set_joinmatch(true);
      settings.set_createtime(ServerTime::Now());
    }
    server::GuildPlayerItem& member = *guild.add_playerlist();
    member.set_userid(user.Id());
    member.set_jointime(ServerTime::Now());
    if (place == 0) member.set_position(config::PositionIdPresident);
    Guilds::Recount(guild);
  }
  return made;
}

}  // namespace

SERVER_FEATURE(CrowdControls) {
  OnControl("crowd", AddCrowd);
  OnControl("rows-read", [](const Json&) { return Json(static_cast<int64_t>(Store::RowsRead())); });
  OnControl("turns", [](const Json&) {
    const Gateway::Turns turns = Gateway::TakeTurns();
    return Json::Object{
        {"longestMs", std::chrono::duration<double, std::milli>(turns.longest).count()},
        {"longestCommand", turns.longestCommand},
        {"mostWaited", static_cast<int64_t>(turns.mostWaited)},
        {"mostWaitedByNew", static_cast<int64_t>(turns.mostWaitedByNew)},
        {"mostFramesAheadOfNew", static_cast<int64_t>(turns.mostFramesAheadOfNew)},
        {"longestChoreMs", std::chrono::duration<double, std::milli>(turns.longestChore).count()},
        {"groups", static_cast<int64_t>(turns.groups)},
        {"fanoutMs", std::chrono::duration<double, std::milli>(turns.fanout).count()},
        {"longestGroupMs", std::chrono::duration<double, std::milli>(turns.longestGroup).count()},
        {"sendsDoneMs", std::chrono::duration<double, std::milli>(turns.sendsDone).count()},
        {"replyWrittenP99Ms", std::chrono::duration<double, std::milli>(turns.replyWrittenP99).count()},
        {"replyWrittenMostMs", std::chrono::duration<double, std::milli>(turns.replyWrittenLongest).count()}};
  });
  OnControl("web-turns", [](const Json&) {
    const Web::Turns turns = Web::TakeTurns();
    const auto ms = [](std::chrono::nanoseconds time) {
      return std::chrono::duration<double, std::milli>(time).count();
    };
    return Json::Object{{"longestWorkMs", ms(turns.longestWork)},
                        {"longestReadMs", ms(turns.longestRead)},
                        {"mostWaited", static_cast<int64_t>(turns.mostWaited)}};
  });
  OnControl("web-open", [](const Json&) { return Json(static_cast<int64_t>(Web::OpenConnections())); });
  OnControl("store-log-holds", [](const Json&) {
    const Store::LogHolds holds = Store::TakeLogHolds();
    return Json::Object{{"holds", holds.holds},
                        {"gaps", holds.gaps},
                        {"mostUnsynced", holds.mostUnsynced},
                        {"longestMs", std::chrono::duration<double, std::milli>(holds.longest).count()}};
  });
  OnControl("store-log-pages", [](const Json&) { return Json(Store::PagesLogged()); });
  OnControl("bytes-written-out", [](const Json&) { return Json(static_cast<int64_t>(Store::BytesWrittenOut())); });
  // Whether the saved game as stored is the one that the server holds, written out whole.
  OnControl("saved-as-held", [](const Json& arguments) {
    const User user = Users::Get(static_cast<uint32_t>(arguments["userId"].AsInt64()));
    const std::string key = std::to_string(user.Id());
    const auto stored = Store::BytesFrom(network::GetLoginDataResponse::descriptor()->full_name(), key);
    const auto own = std::ranges::find(stored, key, &std::pair<std::string, std::string>::first);
    return Json(own != stored.end() && own->second == Store::BytesOf(user.SavedToRead()));
  });
  OnControl("store-cache-bytes", [](const Json&) { return Json(static_cast<int64_t>(Store::CachedBytes())); });
  // What the saved games of the players at play hold, kept beside the records counted above.
  OnControl("store-kept-bytes", [](const Json&) { return Json(static_cast<int64_t>(Store::KeptBytes())); });
}
