#include "server/core/user.h"

#include "server/core/accounts.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"

namespace {

/// The client takes smaller ids for opponents that nobody plays.
constexpr uint32_t kUserIdBase = 1000000;
constexpr int kStartingGold = 500;
constexpr int kStartingDiamonds = 50;
/// An adult's, so that no identity number is asked for.
constexpr const char* kDefaultBirthdate = "19900101";

/// Makes every record that the client reads without asking whether it is there. A new player has no tutorial record.
void MakeStartingState(const User& user, const std::string& nickname) {
  user.Base().set_nickname(nickname);
  user.Base().set_level(1);
  user.Base().set_offlinetime(ServerTime::Now());
  user.Camp().mutable_floating();
  user.Camp().mutable_flyobjectdata();
  user.Camp().mutable_weather();
  user.Defence();
  user.Levels().mutable_normal();
  user.Levels().mutable_fight();

  data::GameData& game = user.Game();
  game.mutable_monster();
  game.mutable_sign();
  game.mutable_shop();
  game.mutable_duvadata();
  game.mutable_blindbox();
  game.mutable_extend();
  game.mutable_currencymaterial()->mutable_lightning()->set_count(ConstValue(GameConst::kActionPointLimit));
  user.Add(data::VariableMoney, kStartingGold);
  user.Add(data::VariableDiamond, kStartingDiamonds);
}

}  // namespace

bool User::IsOnline() const { return Gateway::IsOnline(id_); }

uint32_t User::OnlineSeconds() const {
  Accounts::CountOnlineTime(*this);
  return Game().extend().cumulativeonlinetime();
}

bool User::HasMonthCard(config::MonthCardType type) const {
  return std::ranges::any_of(Base().monthcard().list(), [type](const data::MonthCardItem& card) {
    return card.type() == type && card.endtimestamp() > ServerTime::Now();
  });
}

data::PlayerData User::Card() const {
  const data::BaseData& base = Base();
  data::PlayerData card;
  card.set_userid(id_);
  card.set_nickname(base.nickname());
  card.set_avatarurl(base.avatarurl());
  card.set_level(base.level());
  card.set_supermonthcardflag(HasMonthCard(config::MonthCardTypeSuper));
  card.set_isonline(IsOnline());
  card.set_offlinetime(base.offlinetime());
  card.set_trophy(Saved().trophy());
  if (const auto* guild = Store::Find<server::GuildSaveData>(base.guildid())) {
    card.set_guildid(base.guildid());
    card.set_guildname(guild->basedata().name());
    card.set_guildicon(guild->basedata().icon());
  }
  return card;
}

void User::Push(int command, const Schema::Record& message) const {
  Store::AfterCommit([id = id_, command, body = message.SerializeAsString()] { Gateway::Push(id, command, body); });
}

std::optional<User> Users::Find(uint32_t id) {
  if (!Store::Find<server::AccountData>(id)) return std::nullopt;
  return User(id);
}

User Users::Get(uint32_t id) {
  Require(Find(id), network::StatusUserIdNotFind);
  return User(id);
}

std::vector<User> Users::All() {
  std::vector<User> users;
  for (const auto* profile : Store::All<server::AccountData>()) users.emplace_back(profile->userid());
  return users;
}

std::vector<User> Users::Online() {
  const std::set<uint32_t> ids = Gateway::OnlineUsers();
  return std::vector<User>(ids.begin(), ids.end());
}

User Users::Create(const std::string& nickname) {
  User user(kUserIdBase + Store::NextId("user"));
  user.Profile().set_userid(user.Id());
  user.Profile().set_birthdate(kDefaultBirthdate);
  user.Record<server::UserBaseSaveData>().set_registertime(ServerTime::Now());
  MakeStartingState(user, nickname);
  for (const UserHook& hook : Registry::Get().newUser) hook(user);
  return user;
}
