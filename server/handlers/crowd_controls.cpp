// A crowd of accounts for measuring the server at scale, made many in one request: one with a full start, and the
// others like it, with their own names, levels, trophies and guilds.

#include <ctime>

#include "base/format.h"
#include "platform/heap.h"
#include "server/core/accounts_alike.h"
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
/// "nickname" when that is given. Each is stored as the server writes a saved game, its fields in the order of their
/// numbers (`AccountsAlike`): stored as the model's bytes followed by his own base and trophies, which the schema
/// merges, a saved game could not be laid out in its parts, so that each read of it parsed all of its 68 KB, some 2 ms,
/// and counted 1.4 MB in the store's records, which no player's saved game does.
Json AddCrowd(const Json& arguments) {
  const int count = arguments["count"].AsInt();
  const int guildEvery = arguments.Contains("guildEvery") ? arguments["guildEvery"].AsInt() : kGuildEvery;
  Require(count > 0 && count <= kMostAtOnce && guildEvery > 0, network::StatusRequestError);
  AccountsAlike accounts;
  // The model, with a full start, whom the crowd does not count.
  accounts.Create(
      [](network::GetLoginDataResponse& saved) { saved.mutable_base()->set_nickname(TableDataMgr::RandomNickName()); });
  int64_t& made = Store::Number("crowd made");
  int64_t& guildId = Store::Number("crowd guild");
  for (int i = 0; i < count; ++i, ++made) {
    const int64_t place = made % guildEvery;
    if (place == 0) guildId = Store::NextId("guild");
    const bool joins = place <= std::min<int64_t>(kJoiners, guildEvery - 1);
    const User user = accounts.Create([&](network::GetLoginDataResponse& saved) {
      saved.mutable_base()->set_nickname(arguments.Contains("nickname") ? arguments["nickname"].AsString()
                                                                        : TableDataMgr::RandomNickName());
      saved.mutable_base()->set_level(1 + made % kLevels);
      saved.mutable_base()->set_offlinetime(ServerTime::Now() - made % 86400);
      saved.set_trophy(static_cast<uint32_t>(made * 7919 % (kMostTrophies + 1)));
      if (joins) saved.mutable_base()->set_guildid(std::to_string(guildId));
    });
    if (!joins) continue;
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
  // The log starts again from its beginning, and is cut, only at a transaction that writes: this one writes a number.
  OnControl("store-log-settle", [](const Json&) {
    ++Store::Number("store log settled");
    const Store::LogSize size = Store::LogFileSize();
    return Json::Object{{"bytes", size.bytes}, {"most", size.most}};
  });
  // The time that the server's thread has run, on which controls are served: what a request between two looks cost
  // it, which a busy machine does not stretch as it does the clock's.
  OnControl("thread-time", [](const Json&) {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return Json(static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6);
  });
  OnControl("bytes-written-out", [](const Json&) { return Json(static_cast<int64_t>(Store::BytesWrittenOut())); });
  OnControl("bytes-parsed", [](const Json&) { return Json(static_cast<int64_t>(Store::BytesParsed())); });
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
  OnControl("heap-given-back", [](const Json&) { return Json(Heap::TimesGivenBack()); });
}
