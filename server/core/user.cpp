/*
 * Makes and finds player accounts, builds the cards that other players see, and declares the
 * indexes that these lookups read. A card takes two steps: `SavedCard` copies what the saved game
 * holds, and `Completed` adds what depends on the clock, the connection or the guild's record. The
 * first step comes from a saved game that is already parsed, or from the text that the card index
 * keeps, so lists need not parse whole games. A new account takes its id from a counter in the
 * store, then its profile, its starting state and last the hooks of the features. The indexes
 * declared at the end must agree with the lookups in type and in letter case.
 */
#include "server/core/user.h"

#include <algorithm>

#include "base/random.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "server/core/accounts.h"
#include "server/core/gateway.h"
#include "server/core/registry.h"
#include "server/feature.h"
#include "tables/lookups.h"

namespace {

/// The client takes smaller ids for opponents that nobody plays.
constexpr uint32_t kUserIdBase = 1000000;
constexpr int kStartingGold = 500;
constexpr int kStartingDiamonds = 50;
/// An adult's, so that no identity number is asked for.
constexpr const char* kDefaultBirthdate = "19900101";

/// Every name that the game draws for a player, a first name and a last name of its table, sorted.
std::vector<std::string> DrawnNames() {
  const auto& rows = TableDataMgr::GetAllRandomNameTableData();
  std::vector<std::string> names;
  for (const auto& first : rows) {
    // Pairs each first name with each last name, so 100 rows give 10,000 names before duplicates
    // go.
    for (const auto& last : rows) names.push_back(first->firstName + last->lastName);
  }
  // `std::unique` drops only neighbours that are equal, so the sort has to come first.
  // `IsDrawnNickName` also needs this order for its binary search.
  std::ranges::sort(names);
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

/// Makes every record that the client reads without asking whether it is there. A new player has no tutorial record.
void MakeStartingState(const User& user, const std::string& nickname) {
  user.Base().set_nickname(nickname);
  user.Base().set_level(1);
  user.Base().set_offlinetime(ServerTime::Now());
  user.Camp().mutable_floating();
  user.Camp().mutable_flyobjectdata();
  user.Camp().mutable_weather();
  // The accessor itself makes the record through `mutable_defensive`, so the call is enough and
  // its result is dropped.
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
  // The points start at the limit, where `Recover` runs no timer.
  game.mutable_currencymaterial()->mutable_lightning()->set_count(ConstValue(GameConst::kActionPointLimit));
  user.Add(data::VariableMoney, kStartingGold);
  user.Add(data::VariableDiamond, kStartingDiamonds);
}

}  // namespace

bool User::IsOnline() const { return Gateway::IsOnline(id_); }

uint32_t User::OnlineSeconds() const {
  // Has to come before the read below, which would otherwise give the total as of the last count.
  Accounts::CountOnlineTime(*this);
  return GameFieldToRead(data::GameData::kExtendFieldNumber).extend().cumulativeonlinetime();
}

bool User::ReadsChinese() const {
  constexpr uint32_t kLanguageMask = 0xFFFF;
  // Only the low 16 bits hold the language: a stored 0x00030002 gives 2.
  const auto stored =
      static_cast<int>(GameFieldToRead(data::GameData::kSettingFieldNumber).setting().switch_() & kLanguageMask);
  // A stored language decides alone, so a player in China who chose another one gets false. Zero
  // means that none is stored, and the country decides.
  if (stored != 0) return stored == TableDataMgr::LanguageID_CN;
  constexpr std::string_view kChineseCountries[] = {"CN", "TW", "HK", "MO"};
  return std::ranges::count(kChineseCountries, Profile().country()) > 0;
}

bool User::HasMonthCard(config::MonthCardType type) const {
  return std::ranges::any_of(Base().monthcard().list(), [type](const data::MonthCardItem& card) {
    // A card that ends exactly now has already ended. `Card` and `CardOf` compare the same way.
    return card.type() == type && card.endtimestamp() > ServerTime::Now();
  });
}

namespace {

/// What the saved game gives a card; the rest changes with the clock or with other records.
data::PlayerData SavedCard(const network::GetLoginDataResponse& saved) {
  const data::BaseData& base = saved.base();
  data::PlayerData card;
  card.set_nickname(base.nickname());
  card.set_avatarurl(base.avatarurl());
  card.set_level(base.level());
  card.set_offlinetime(base.offlinetime());
  // Trophies lie outside the base record, so whoever calls this needs both parts of the saved game
  // at hand.
  card.set_trophy(saved.trophy());
  card.set_guildid(base.guildid());
  return card;
}

data::PlayerData Completed(data::PlayerData card, uint32_t id, bool hasSuperCard,
                           const std::optional<Users::GuildShown>& guild) {
  card.set_userid(id);
  card.set_supermonthcardflag(hasSuperCard);
  card.set_isonline(Gateway::IsOnline(id));
  if (guild) {
    card.set_guildname(guild->name);
    card.set_guildicon(guild->icon);
  } else {
    // Without a guild record the id goes too, so that a card does not name a guild whose name and
    // icon it cannot show.
    card.clear_guildid();
  }
  return card;
}

// Looks the guild up itself, and asks the store nothing when the card names none.
data::PlayerData Completed(data::PlayerData card, uint32_t id, bool hasSuperCard) {
  const std::optional<Users::GuildShown> guild =
      card.guildid().empty() ? std::nullopt : Users::GuildShownOf(card.guildid());
  return Completed(std::move(card), id, hasSuperCard, guild);
}

// Undoes what the `kCards` index stores: a serialized card in Base64. None when the decoded bytes
// do not parse as a card.
std::optional<data::PlayerData> ParseSavedCard(const std::string& text) {
  data::PlayerData card;
  if (!card.ParseFromString(Crypto::FromBase64(text).value_or(""))) return std::nullopt;
  return card;
}

// The latest end among the super cards: ends of 100 and 250 give 250. Without one it gives 0,
// which the callers' comparison with the clock takes as ended.
int64_t SuperCardEnd(const data::BaseData& base) {
  int64_t end = 0;
  for (const data::MonthCardItem& card : base.monthcard().list()) {
    if (card.type() == config::MonthCardTypeSuper) end = std::max<int64_t>(end, card.endtimestamp());
  }
  return end;
}

}  // namespace

/// Read without being handed out for a change, so that the transaction does not write out the saved game to see
/// whether it has changed.
data::PlayerData User::Card() const {
  // Called for its effect: it makes the trophies readable in the saved game that the next call
  // returns, and `SavedCard` reads both parts.
  SavedPartToRead({kTrophy});
  const network::GetLoginDataResponse& saved = SavedPartToRead({kBase});
  return Completed(SavedCard(saved), id_, SuperCardEnd(saved.base()) > ServerTime::Now());
}

std::optional<data::PlayerData> Users::CardOf(uint32_t id) {
  using Saved = network::GetLoginDataResponse;
  if (const auto* saved = Store::ReadIfKept<Saved>(id, {Saved::kBaseFieldNumber, Saved::kTrophyFieldNumber});
      saved && saved->has_base()) {
    return Completed(SavedCard(*saved), id, SuperCardEnd(saved->base()) > ServerTime::Now());
  }
  // Otherwise the card comes from the indexes, which hold it as last saved. A user without an
  // entry there has no card.
  const std::optional<IndexedCard> saved = IndexedCardOf(id);
  if (!saved) return std::nullopt;
  std::optional<data::PlayerData> card = ParseSavedCard(saved->card);
  if (!card) return std::nullopt;
  return Completed(std::move(*card), id, saved->superCardEnd > ServerTime::Now());
}

std::optional<Users::GuildShown> Users::GuildShownOf(const std::string& guildId) {
  // Only read, so that a card leaves the guild out of what the transaction writes out to see whether it changed, and
  // out of what is told of records that change.
  const auto& guild = Store::Read<server::GuildSaveData>(guildId);
  // An empty record counts as no guild.
  if (guild.ByteSizeLong() == 0) return std::nullopt;
  return GuildShown{.name = guild.basedata().name(), .icon = guild.basedata().icon()};
}

std::string Users::IndexedCard::GuildId() const {
  const std::optional<data::PlayerData> parsed = ParseSavedCard(card);
  return parsed ? parsed->guildid() : std::string();
}

std::optional<Users::IndexedCard> Users::IndexedCardOf(uint32_t id) {
  const std::vector<Store::Value> saved = Store::ValuesOf(kCards, id);
  if (saved.empty()) return std::nullopt;
  const std::vector<Store::Value> superCardEnd = Store::ValuesOf(kSuperCardEnds, id);
  // Each index gives one value for a user, so the first is the whole answer. The types asked for
  // here must be those that the indexes store, or `std::get` throws.
  return IndexedCard{.card = std::get<std::string>(saved.front()),
                     .superCardEnd = superCardEnd.empty() ? 0 : std::get<int64_t>(superCardEnd.front())};
}

// Takes the guild from the caller, so a list can look up each guild once. It must be the one that
// `saved.GuildId()` names, or the card would join one guild's id with another's name.
std::optional<data::PlayerData> Users::CardOf(uint32_t id, const IndexedCard& saved,
                                              const std::optional<GuildShown>& guild) {
  std::optional<data::PlayerData> card = ParseSavedCard(saved.card);
  if (!card) return std::nullopt;
  return Completed(std::move(*card), id, saved.superCardEnd > ServerTime::Now(), guild);
}

void User::Push(int command, const Schema::Record& message) const {
  // The message is serialized now and the id copied, because the action runs later, when this
  // `User` and the message may be gone. Changes made to the message after this call are not sent.
  Store::AfterCommit([id = id_, command, body = message.SerializeAsString()] { Gateway::Push(id, command, body); });
}

std::optional<User> Users::Find(uint32_t id) {
  // Only looks, so that the profile is not written out again at the end.
  if (Store::Read<server::AccountData>(id).ByteSizeLong() == 0) return std::nullopt;
  // An empty account record means no user. Both ways of making an account store its id, which is
  // not zero, so a real record is not empty.
  return User(id);
}

User Users::Get(uint32_t id) {
  // The constructor takes any number without looking, so the check has to be made here.
  Require(Find(id), network::StatusUserIdNotFind);
  return User(id);
}

std::vector<User> Users::All() {
  std::vector<User> users;
  for (const std::string& key : Store::KeysOf(server::AccountData::descriptor()->full_name())) {
    users.emplace_back(static_cast<uint32_t>(std::stoul(key)));
  }
  return users;
}

std::vector<User> Users::Online() {
  const std::set<uint32_t> ids = Gateway::OnlineUsers();
  return std::vector<User>(ids.begin(), ids.end());
}

std::vector<uint32_t> Users::NamedWith(const std::string& lowerText, size_t count) {
  std::vector<uint32_t> found;
  // A text longer than the longest nickname cannot be part of one, so no query is made.
  if (lowerText.size() > User::kLongestNickname) return found;
  for (const std::string& key : Store::KeysHolding(kByNamePiece, kByNameSuffix, kByName, lowerText, count)) {
    found.push_back(static_cast<uint32_t>(std::stoul(key)));
  }
  return found;
}

User Users::Create(const std::string& nickname) {
  // A count of 1 gives the id 1000001.
  User user(kUserIdBase + Store::NextId("user"));
  user.Profile().set_userid(user.Id());
  user.Profile().set_birthdate(kDefaultBirthdate);
  user.Record<server::UserBaseSaveData>().set_registertime(ServerTime::Now());
  MakeStartingState(user, nickname);
  // The hooks run last, so that they find the profile and the starting state in place.
  for (const UserHook& hook : Registry::Get().newUser) hook(user);
  return user;
}

// Compares with the exact case, unlike `IsNickNameTaken`, and builds the whole list anew on each
// call.
bool Users::IsDrawnNickName(const std::string& nickname) { return std::ranges::binary_search(DrawnNames(), nickname); }

bool Users::IsNickNameTaken(const std::string& nickname) {
  return !Store::KeysAt(kByName, Strings::ToLower(nickname), 1).empty();
}

std::string Users::UnusedNickName(const std::set<std::string>& given) {
  std::vector<std::string> names = DrawnNames();
  if (names.empty()) return {};
  // After the shuffle, the first free name is a random draw among all that are free.
  Random::Shuffle(names);
  const auto isFree = [&](const std::string& name) {
    return !given.contains(Strings::ToLower(name)) && !IsNickNameTaken(name);
  };
  if (const auto free = std::ranges::find_if(names, isFree); free != names.end()) return *free;
  // Every drawn name is taken, so one of them gets a number. If "Ann2" is taken and "Ann3" is
  // free, the result is "Ann3". The search ends because the names in use are finite.
  for (int number = 2;; ++number) {
    if (std::string name = names.front() + std::to_string(number); isFree(name)) return name;
  }
}

User Users::CreateLike(const User& model, const network::GetLoginDataResponse& saved, const std::string& bytes) {
  User user(kUserIdBase + Store::NextId("user"));
  user.Profile() = model.Profile();
  // Has to follow the copy of the profile, which brought the model's id with it.
  user.Profile().set_userid(user.Id());
  user.Record<server::UserBaseSaveData>() = model.Record<server::UserBaseSaveData>();
  // The object and the bytes must describe the same game. No starting state is made and no hook
  // runs, since the given game stands for both.
  Store::Put(saved, user.Id(), bytes);
  return user;
}

data::GridInfo* User::CampCell(uint32_t key) const {
  auto& cells = *SavedPart({kGame, kCamp, data::CampData::kGridDataFieldNumber, data::GridData::kGridFieldNumber, key})
                     .mutable_game()
                     ->mutable_camp()
                     ->mutable_griddata()
                     ->mutable_grid();
  // Uses `find` because `[]` would add an empty cell for a key that the map lacks.
  const auto found = cells.find(key);
  return found == cells.end() ? nullptr : &found->second;
}

data::DefensiveGridInfo* User::DefenceCell(uint32_t key) const {
  auto& cells =
      *SavedPart({kDefensive, data::DefensiveData::kGridMapFieldNumber, key}).mutable_defensive()->mutable_gridmap();
  const auto found = cells.find(key);
  return found == cells.end() ? nullptr : &found->second;
}

SERVER_FEATURE(Users) {
  using Saved = network::GetLoginDataResponse;
  // A move on the camp changes a few of its cells.
  Store::AddMapParts<Saved>({Saved::kGameFieldNumber, data::GameData::kCampFieldNumber,
                             data::CampData::kGridDataFieldNumber, data::GridData::kGridFieldNumber},
                            &data::GridData::grid, &data::GridData::mutable_grid);
  // A raid takes the gold of a few mines.
  Store::AddMapParts<Saved>({Saved::kDefensiveFieldNumber, data::DefensiveData::kGridMapFieldNumber},
                            &data::DefensiveData::gridmap, &data::DefensiveData::mutable_gridmap);
  // Each reads the fields that it names, so that a move or a heartbeat, which changes none of them, asks none of them.
  constexpr int kBase = Saved::kBaseFieldNumber, kTrophy = Saved::kTrophyFieldNumber;
  // The field list has to name every field that the function reads, or a change to one of them
  // would leave the index stale.
  Store::AddIndex<Saved>(Users::kByTrophies, 1,
                         [](const Saved& saved) -> std::vector<Store::Value> { return {int64_t{saved.trophy()}}; },
                         {kTrophy});
  Store::AddIndex<Saved>(
      Users::kByName, 1,
      [](const Saved& saved) -> std::vector<Store::Value> { return {Strings::ToLower(saved.base().nickname())}; },
      {kBase});
  Store::AddIndex<Saved>(Users::kCards, 1,
                         [](const Saved& saved) -> std::vector<Store::Value> {
                           // Stores the card before `Completed`, since the online state and the
                           // guild's name change without this game being saved.
                           return {Crypto::ToBase64(SavedCard(saved).SerializeAsString())};
                         },
                         {kBase, kTrophy});
  // Stores the end and not a flag, because a flag would become wrong as time passes with no save
  // to correct it.
  Store::AddIndex<Saved>(Users::kSuperCardEnds, 1,
                         [](const Saved& saved) -> std::vector<Store::Value> { return {SuperCardEnd(saved.base())}; },
                         {kBase});
  // The three name indexes all store lower case, so `NamedWith` and `IsNickNameTaken` must ask in
  // lower case.
  Store::AddIndex<Saved>(Users::kByNamePiece, 1,
                         [](const Saved& saved) { return Store::PiecesOf(Strings::ToLower(saved.base().nickname())); },
                         {kBase});
  Store::AddIndex<Saved>(
      Users::kByNameSuffix, 1,
      [](const Saved& saved) { return Store::SuffixesOf(Strings::ToLower(saved.base().nickname())); }, {kBase});
}
