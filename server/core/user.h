// One player's account. A `User` is only the id: what it hands out lives in the store, and is changed in place.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "network.pb.h"
#include "server.pb.h"
#include "server/core/store.h"
#include "tables/article.h"

class User {
 public:
  static constexpr size_t kLongestNickname = 64;  ///< In bytes.

  explicit User(uint32_t id) : id_(id) {}
  uint32_t Id() const { return id_; }
  bool operator==(const User&) const = default;

  // The saved game, which is the login data.

  network::GetLoginDataResponse& Saved() const { return Record<network::GetLoginDataResponse>(); }
  /// For a request that only looks at it; see `Store::Read`. It parses all of it: a request that reads a part of it
  /// reads that part alone with the accessors below, which parse only that part.
  const network::GetLoginDataResponse& SavedToRead() const { return Store::Read<network::GetLoginDataResponse>(id_); }
  /// The saved game with the part that the path of field numbers names, for a request that reads that part and
  /// nothing beyond it, which the saved game may not hold; see `Store::ReadPart`.
  const network::GetLoginDataResponse& SavedPartToRead(std::initializer_list<int64_t> path) const {
    return Store::ReadPart<network::GetLoginDataResponse>(id_, path);
  }
  const data::BaseData& BaseToRead() const { return SavedPartToRead({kBase}).base(); }
  const data::DefensiveData& DefenceToRead() const { return SavedPartToRead({kDefensive}).defensive(); }
  const data::CampData& CampToRead() const { return SavedPartToRead({kGame, kCamp}).game().camp(); }
  const data::LevelData& LevelsToRead() const { return SavedPartToRead({kLevel}).level(); }
  /// The game with the field of that number, to be read alone.
  const data::GameData& GameFieldToRead(int field) const { return SavedPartToRead({kGame, field}).game(); }
  /// The same of the camp, and of the defence.
  const data::CampData& CampFieldToRead(int field) const {
    return SavedPartToRead({kGame, kCamp, field}).game().camp();
  }
  const data::DefensiveData& DefenceFieldToRead(int field) const {
    return SavedPartToRead({kDefensive, field}).defensive();
  }
  int64_t Trophy() const { return SavedPartToRead({kTrophy}).trophy(); }
  /// The saved game's bytes as the transaction saves them; see `Store::SavedBytes`.
  const std::string& SavedBytes() const {
    return Store::SavedBytes(network::GetLoginDataResponse::default_instance(), id_);
  }
  // For a change. Each hands out its part of the saved game alone, and the transaction writes out that part alone
  // (see `Store::detail::PartLike`): nothing beyond the part can be reached through what it gives. A part that is only
  // read is read with the accessors above, which give it to be read alone.

  data::BaseData& Base() const { return *SavedPart({kBase}).mutable_base(); }
  data::GameData& Game() const { return *SavedPart({kGame}).mutable_game(); }
  data::CampData& Camp() const { return *SavedPart({kGame, kCamp}).mutable_game()->mutable_camp(); }
  data::DefensiveData& Defence() const { return *SavedPart({kDefensive}).mutable_defensive(); }
  data::LevelData& Levels() const { return *SavedPart({kLevel}).mutable_level(); }
  /// Currencies and experience.
  data::CurrencyMaterialData& Purse() const {
    return *SavedPart({kGame, data::GameData::kCurrencyMaterialFieldNumber}).mutable_game()->mutable_currencymaterial();
  }
  data::GameExtendData& Extend() const {
    return *SavedPart({kGame, data::GameData::kExtendFieldNumber}).mutable_game()->mutable_extend();
  }
  /// A field of the game alone, by its accessor for a change, such as its shops:
  /// `GameField<&data::GameData::mutable_shop>()`. `Game()` would write out all of the game, the camp's map too, to see
  /// what changed.
  template <auto MutableField>
  auto& GameField() const {
    return *(SavedPart({kGame, Store::FieldNumberOf<MutableField>()}).mutable_game()->*MutableField)();
  }
  /// The same of the camp, such as its weather: `Camp()` would write out its map too.
  template <auto MutableField>
  auto& CampField() const {
    return *(SavedPart({kGame, kCamp, Store::FieldNumberOf<MutableField>()}).mutable_game()->mutable_camp()
                 ->*MutableField)();
  }
  /// The same of the defence, such as its free matches.
  template <auto MutableField>
  auto& DefenceField() const {
    return *(SavedPart({kDefensive, Store::FieldNumberOf<MutableField>()}).mutable_defensive()->*MutableField)();
  }
  void SetSaveIndex(int32_t index) const {
    SavedPart({kGame, data::GameData::kSaveIndexFieldNumber}).mutable_game()->set_saveindex(index);
  }
  void SetTrophy(int64_t trophy) const { SavedPart({kTrophy}).set_trophy(trophy); }
  /// A cell of the camp's map by its key, which changes that cell alone; null when the map has none.
  data::GridInfo* CampCell(uint32_t key) const;
  /// The same on the defence map.
  data::DefensiveGridInfo* DefenceCell(uint32_t key) const;
  int Level() const { return static_cast<int>(BaseToRead().level()); }

  // What only the server knows: one record of each type, and notes and numbers by name.

  template <class T>
  T& Record() const {
    return Store::Get<T>(id_);
  }
  Json& Note(const std::string& name) const { return Store::Note(name, id_); }
  int64_t& Number(const std::string& name) const { return Store::Number(name, id_); }
  /// Country, app version, birth date and ban.
  server::AccountData& Profile() const { return Record<server::AccountData>(); }
  /// Whether he reads Chinese: by the language that he stored in his settings, as his mails are; by his country while
  /// he has stored none.
  bool ReadsChinese() const;

  // Currencies. Those without a field of their own, such as guild currency, are kept in the warehouse.

  int Amount(data::Variable currency) const;
  /// The count may be negative. Refuses when the user has too little, except that trophies and experience stop at 0.
  /// Experience raises the level as the client does, and action points recover by the clock.
  void Add(data::Variable currency, int64_t count) const;
  void Add(const data::Material& material) const { Add(material.variable(), material.count()); }
  /// Refuses a negative price too.
  void Spend(data::Variable currency, int64_t price) const;
  /// The count may be negative; refuses when the user has too few.
  void AddBlindBoxes(int boxId, int64_t count) const;
  /// The action points as of now.
  const data::LightningData& Lightning() const;

  /// Credits currencies and blind boxes, puts all other items into a new loot ball in the camp, and gives the reward
  /// for the reply. A negative count of a currency is a price that the client is to take.
  data::RewardData Grant(const std::vector<Article>& items) const;
  /// The same for a repeated field of `CommonItem` or `config::Item`.
  template <class Item>
  data::RewardData Grant(const google::protobuf::RepeatedPtrField<Item>& items) const {
    std::vector<Article> articles;
    for (const Item& item : items) articles.push_back({static_cast<int>(item.id()), static_cast<int>(item.count())});
    return Grant(articles);
  }

  // Presence

  bool IsOnline() const;
  /// The cumulative online time as of now.
  uint32_t OnlineSeconds() const;
  /// What other players see.
  data::PlayerData Card() const;
  bool HasMonthCard(config::MonthCardType type) const;
  /// Goes out on the chat connection once the transaction is saved. A user who is not connected misses it.
  void Push(int command, const Schema::Record& message) const;

 private:
  /// The saved game for a change of the part that the path of field numbers names: the accessors above each hand out
  /// that part alone of what it gives.
  network::GetLoginDataResponse& SavedPart(std::initializer_list<int64_t> path) const {
    return Store::detail::GetPart<network::GetLoginDataResponse>(id_, path);
  }

  static constexpr int64_t kBase = network::GetLoginDataResponse::kBaseFieldNumber;
  static constexpr int64_t kGame = network::GetLoginDataResponse::kGameFieldNumber;
  static constexpr int64_t kLevel = network::GetLoginDataResponse::kLevelFieldNumber;
  static constexpr int64_t kDefensive = network::GetLoginDataResponse::kDefensiveFieldNumber;
  static constexpr int64_t kTrophy = network::GetLoginDataResponse::kTrophyFieldNumber;
  static constexpr int64_t kCamp = data::GameData::kCampFieldNumber;

  uint32_t id_;
};

namespace Users {

/// Indexes of users, for `Store::Walk` and its kin: by trophies; by the pieces, the suffixes and the whole of their
/// nicknames in lower case.
inline constexpr char kByTrophies[] = "users by trophies";
inline constexpr char kByNamePiece[] = "users by name piece";
inline constexpr char kByNameSuffix[] = "users by name suffix";
inline constexpr char kByName[] = "users by name";
/// What `Card` shows of a user, as last saved, and when the user's super month card ends.
inline constexpr char kCards[] = "users' cards";
inline constexpr char kSuperCardEnds[] = "users' super card ends";

/// The user's card without parsing the saved game: for lists of many players. That of a player whose saved game is
/// kept parsed, as it is while he plays, is made from it, at no query.
std::optional<data::PlayerData> CardOf(uint32_t id);

/// What a card shows of a guild: its name and icon, as its record holds them.
struct GuildShown {
  std::string name;
  uint32_t icon = 0;
  bool operator==(const GuildShown&) const = default;
};
/// That of the guild, none when it has no record, as a card shows none then. Only reads it.
std::optional<GuildShown> GuildShownOf(const std::string& guildId);
/// What the index holds of a user's card as his saved game was last saved (`kCards`, `kSuperCardEnds`): all that his
/// card shows of his saved game, so that a card made of it is told apart from one that he has changed since by these
/// alone, whatever else of his saved game changes as he plays. None without a saved game.
struct IndexedCard {
  std::string card;
  int64_t superCardEnd = 0;
  bool operator==(const IndexedCard&) const = default;
  /// The guild that his saved game names, empty for none.
  std::string GuildId() const;
};
std::optional<IndexedCard> IndexedCardOf(uint32_t id);
/// His card made of that, showing his guild as given (that of `GuildShownOf`), and whether he is online now.
std::optional<data::PlayerData> CardOf(uint32_t id, const IndexedCard& saved, const std::optional<GuildShown>& guild);

std::optional<User> Find(uint32_t id);
/// Refuses when there is no such user.
User Get(uint32_t id);
/// By id.
std::vector<User> All();
std::vector<User> Online();
/// The ids of those whose nicknames hold that text, in lower case, lowest first: at most `count`.
std::vector<uint32_t> NamedWith(const std::string& lowerText, size_t count);
/// A new account with the model's profile and that saved game, which these bytes give: for making many at once
/// without a new start each.
User CreateLike(const User& model, const network::GetLoginDataResponse& saved, const std::string& bytes);
/// A new account with a full starting state. Nobody can sign in to it until it is given a token.
User Create(const std::string& nickname);
/// Whether that name is one of those that the game draws for a player (`TableDataMgr::RandomNickName`).
bool IsDrawnNickName(const std::string& nickname);
/// Whether a user has that name, whatever its case.
bool IsNickNameTaken(const std::string& nickname);
/// A name that the game draws and that no user has, nor any of those given (in lower case): a draw among those left,
/// or, once every one is taken, one of them with the lowest number after it that is free.
std::string UnusedNickName(const std::set<std::string>& given = {});

}  // namespace Users
