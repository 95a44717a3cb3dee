// The guilds that a player finds who is alone on a server.
#include <set>

#include "base/random.h"
#include "base/strings.h"
#include "server/core/accounts_alike.h"
#include "server/feature.h"
#include "server/guild/guilds.h"

namespace {

constexpr int kChinese = 101, kEnglish = 102;
constexpr int kFull = -1;
constexpr int kLowestLevel = 10;
constexpr int kHour = 3600;

struct Seed {
  const char* name;
  const char* announcement;
  int language;
  int members;
  data::GuildJoin join = data::GuildJoinNil;
  int level = 0;
  bool apply = false;
};

constexpr Seed kSeeds[] = {
    {"Sprout Club", "Everybody is welcome. Merge five, never three!", kEnglish, 6},
    {"Moonlit Ferns", "A quiet guild for evening gardeners.", kEnglish, 4, data::GuildJoinNil, 0, true},
    {"Stone Wardens", "Strong walls, daily raids. Level 15 and up.", kEnglish, 3, data::GuildJoinByLevel, 15},
    {"Old Grove", "Old friends only, sorry.", kEnglish, 2, data::GuildJoinRefuse},
    {"Honey Hive", "The hive is buzzing. Come back later!", kEnglish, kFull},
    {"Tide Riders", "We help each other out with reinforcements.", kEnglish, 3, data::GuildJoinByLevel, 10},
    {"Dragon Nest", "Veterans wanted.", kEnglish, 2, data::GuildJoinByLevel, 20, true},
    {"新芽小队", "欢迎所有人，一起合成吧！", kChinese, 3},
    {"月下蕨园", "安静种田，互相增援。", kChinese, 2, data::GuildJoinNil, 0, true},
};

/// The members made so far, by their names in lower case, which the store finds only once they are saved.
using GivenNames = std::set<std::string>;

/// A joiner has his guild from the start, so that the store takes his saved game as it is made. Each has a name of
/// his own, as a new player is given one.
User NewMember(AccountsAlike& accounts, GivenNames& given, int level, const std::string& guildId = {}) {
  const std::string name = Users::UnusedNickName(given);
  given.insert(Strings::ToLower(name));
  const User user = accounts.Create([&](network::GetLoginDataResponse& saved) {
    data::BaseData& base = *saved.mutable_base();
    base.set_nickname(name);
    base.set_level(std::max(level, kLowestLevel) + Random::Range(0, 6));
    base.set_offlinetime(ServerTime::Now() - Random::Range(kHour / 4, 72 * kHour));
    base.set_guildid(guildId);
    saved.set_trophy(Random::Range(20, 600));
  });
  user.Number("seeded member") = 1;
  return user;
}

void Plant(AccountsAlike& accounts, GivenNames& given, const Seed& seed, int icon) {
  data::GuildBaseData settings;
  settings.set_name(seed.name);
  settings.set_announcement(seed.announcement);
  settings.set_language(seed.language);
  settings.set_icon(icon);
  settings.set_joinmatch(icon % 3 != 0);
  settings.mutable_condition()->set_join(seed.join);
  settings.mutable_condition()->set_level(seed.level);
  settings.mutable_condition()->set_apply(seed.apply);

  Guilds::Guild& guild = Guilds::Found(NewMember(accounts, given, seed.level), settings);
  while (!Guilds::IsFull(guild) && guild.playerlist_size() != seed.members) {
    Guilds::AddMember(guild, NewMember(accounts, given, seed.level, guild.id()));
  }
  for (auto& member : *guild.mutable_playerlist()) member.set_contribute(10 * Random::Range(1, 90));
}

}  // namespace

void Guilds::SeedOnce() {
  if (std::exchange(Store::Number("guilds seeded"), 1)) return;
  AccountsAlike accounts;
  int icon = 0;
  GivenNames given;
  for (const Seed& seed : kSeeds) Plant(accounts, given, seed, ++icon);
}
