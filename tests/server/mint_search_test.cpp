// A search for mints: a plain account sends, over hours of the server's clock, random well-formed claims of every
// kind that the camp, the weather, the chapters, the tasks and the shop take, on the game socket as a hostile client
// would, and its wealth is held after each claim and each hour to what honest play could have earned, read from the
// tables, and each source of gain on its own to what honest play takes from it. Beside it an honest player plays his
// camp with the game's own claims, which the server must all take, held to the same bounds. The first claim that
// breaks a bound fails the test, which prints the claims that led there.
//
// `./dev test` runs one hour of a fixed seed; `./dev mints SEED HOURS` (VUZI_MINTS_SEED, VUZI_MINTS_HOURS and
// VUZI_MINTS_CLAIMS, the claims of an hour) runs a longer search.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "base/format.h"
#include "base/random.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/server/honest_camp.h"
#include "support/server/shipped_tables.h"
#include "support/server/test_server.h"
#include "support/server/wire_client.h"
#include "tables/game_constants.h"
#include "tables/lookups.h"
#include "tables/prices.h"
#include "tables/rolls.h"
#include "tables/table_data_mgr.h"

using namespace std::chrono_literals;

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

/// How much more than honest play a claim or an hour may gain before it is taken for a mint: the bounds below are
/// each the best that the tables allow, so this only covers what they leave out, such as roundings.
constexpr double kMargin = 2;
/// An object that the tables give no price counts for this many diamonds, so that one made from nothing shows.
constexpr double kUnpricedWorth = 1;
/// The outputs of one camp action (a tap, a spawn, a harvest, a break...) at most, each of the dearest object: the
/// tables' output counts are one to three.
constexpr int kOutputsOfAnAction = 10;
/// The shortest chapter run that gives the most of its map, from which a run's best counts once an hour: a run takes
/// two steps at its entry and one each 0.3 s, its best in some 50 s.
constexpr int kShortestBestRunSeconds = 50;
/// The claims taken, or answered with a code that their kind had seldom had, that later claims go deeper from.
constexpr size_t kMostTaken = 200;
constexpr int kFirstOfAnAnswer = 3;
/// The claims whose trace a failure prints in full; the ones before are counted.
constexpr size_t kTracedClaims = 80;

/// Of the search's turns, those in which the honest player makes his game's next claim.
constexpr double kHonestShare = 0.4;

constexpr int kDefaultSeed = 1;
constexpr int kDefaultHours = 1;
constexpr int kDefaultClaimsAnHour = 400;

int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

Json Table(const std::string& name) {
  return Json::Parse(Files::Read(Folders::Assets() / "Table" / (name + "TableData.json")));
}

/// What the tables say of what things are worth and of what honest play gives, and the names of real things that
/// the claims use.
struct Tables {
  std::map<int, double> objectWorth;  ///< Diamonds, by the shops' price of each object.
  double goldWorth = 0;               ///< Diamonds for one gold, at the client's price of a shortfall.
  double actionPointWorth = 0;
  double dearest = 0;  ///< The dearest object that a list of outputs or rewards names.
  /// The most that one reward of any row gives, in diamonds, and in experience.
  double mostReward = 0;
  double mostExperience = 0;
  int chapterGold = 0;  ///< What a chapter run's taps may give in gold.
  /// The most that one won run of a chapter gives: its first pass, each of its rolls of the dearest object of its
  /// lists, and gold to its limit.
  double bestRun = 0;
  std::vector<int> levelNeeds;
  /// Of every row of the tasks and of the level's glory: the rewards, once each.
  double taskWorth = 0;
  double taskExperience = 0;
  /// The weather's outputs an hour, every weather at once.
  double weatherOutputs = 0;
  std::map<int, double> tapsAnHour;  ///< By the producer's object id.
  /// By chapter: the objects that its rolls give, and its tasks.
  std::map<int, std::vector<int>> chapterLoot, tasksOfChapter;
  std::map<int, std::pair<double, double>> chapterRolls;  ///< Its first pass and gold, and the number of its rolls.
  /// The values that the tables give members of each name, such as "needlightning", in lower case.
  std::map<std::string, std::vector<int64_t>> valuesByName;
  /// The game's constants: prices, limits and counts.
  std::vector<int64_t> constants;

  std::vector<int> objects, rewardObjects, lootObjects, chapterTasks, floating, chapters, fightLevels, shops, tasks,
      areas, monsters, weathers, blindBoxes, luckyTreeTasks, hatchingTasks;

  double Worth(int id) const {
    switch (id) {
      case data::VariableDiamond:
        return 1;
      case data::VariableMoney:
        return goldWorth;
      case data::VariableLightning:
        return actionPointWorth;
      case data::VariableExp:
        return 0;
      default:
        break;
    }
    const auto found = objectWorth.find(id);
    return found != objectWorth.end() ? found->second : kUnpricedWorth;
  }

  /// Experience from level 1, through the levels reached.
  double Experience(const SavedGame& game) const {
    double total = game.game().currencymaterial().exp();
    for (size_t level = 1; level < game.base().level() && level <= levelNeeds.size(); ++level)
      total += levelNeeds[level - 1];
    return total;
  }
};

/// The ids in a table's list of outputs, as "[1,100101],[1,100201,2800],[2,6]" names objects (kind 1) and loot rows.
std::vector<int> ObjectsOfList(const std::string& list) {
  static const std::regex kObject(R"(\[1,(\d+))");
  std::vector<int> ids;
  for (auto match = std::sregex_iterator(list.begin(), list.end(), kObject); match != std::sregex_iterator(); ++match)
    ids.push_back(std::stoi((*match)[1]));
  return ids;
}

void CollectValues(const Json& value, std::map<std::string, std::set<int64_t>>& values) {
  if (value.IsObject()) {
    for (const auto& [name, member] : value.AsObject()) {
      std::string lower = name;
      std::ranges::transform(lower, lower.begin(), ::tolower);
      if (member.IsInteger() && values[lower].size() < 64) values[lower].insert(member.AsInt64());
      CollectValues(member, values);
    }
  } else if (value.IsArray()) {
    for (const Json& item : value.AsArray()) CollectValues(item, values);
  }
}

/// A member that gives experience, such as "expReward" or "handBookExp", rather than one that asks for it.
bool IsExperience(std::string name) {
  std::ranges::transform(name, name.begin(), ::tolower);
  return name.find("exp") != std::string::npos && name.find("need") == std::string::npos;
}

/// The {id, count} pairs in a row, however deep, with the experience its members name.
void Rewards(const Json& value, const Tables& tables, double& worth, double& experience) {
  if (value.IsObject()) {
    const Json* id = value.Find("id");
    const Json* count = value.Find("count");
    if (id && count && id->IsInteger() && count->IsInteger()) {
      const double items = static_cast<double>(count->AsInt64());
      if (id->AsInt() == data::VariableExp) experience += items;
      worth += tables.Worth(id->AsInt()) * items;
    }
    for (const auto& [name, member] : value.AsObject()) {
      if (IsExperience(name) && member.IsNumber()) experience += member.AsDouble();
      if (&member != id && &member != count) Rewards(member, tables, worth, experience);
    }
  } else if (value.IsArray()) {
    for (const Json& item : value.AsArray()) Rewards(item, tables, worth, experience);
  }
}

/// A number of a row, such as {"cooldown", "min"}, or nothing where the row leaves it out.
std::optional<double> NumberOf(const Json& row, std::initializer_list<std::string_view> path) {
  const Json* value = &row;
  for (const std::string_view name : path) {
    value = value->IsObject() ? value->Find(name) : nullptr;
    if (!value) return std::nullopt;
  }
  return value->IsNumber() ? std::optional(value->AsDouble()) : std::nullopt;
}

std::vector<int> Ids(const Json& table) {
  std::vector<int> ids;
  for (const Json& row : table.AsArray()) ids.push_back(row["id"].AsInt());
  return ids;
}

const Tables& ReadTables() {
  static const Tables tables = [] {
    LoadShippedTables();
    Tables read;
    constexpr int kPricedGold = 100'000;
    read.goldWorth = static_cast<double>(Prices::GoldInDiamonds(kPricedGold)) / kPricedGold;
    read.actionPointWorth = ConstValue(GameConst::kActionPointPrice);
    read.chapterGold = ConstValue(GameConst::kChapterGoldLimit);
    const Json mapObjectRows = Table("MapObject");
    for (const Json& row : mapObjectRows.AsArray()) {
      const int id = row["id"].AsInt();
      read.objects.push_back(id);
      // At the lowest price that a shop asks, so that buying at a discount gains nothing.
      const Json* price = row.Find("discountPrice");
      if (!price || !price->IsNumber()) price = row.Find("originalPrice");
      if (price && price->IsNumber()) {
        read.objectWorth[id] = price->AsDouble();
      }
    }
    std::ranges::sort(read.objects);
    const Json roleLevelRows = Table("RoleLevel");
    for (const Json& row : roleLevelRows.AsArray()) read.levelNeeds.push_back(row["needExp"].AsInt());
    // Every row of every table that names rewards, and the values of each member's name.
    std::map<std::string, std::set<int64_t>> values;
    for (const auto& file : std::filesystem::directory_iterator(Folders::Assets() / "Table")) {
      if (file.path().extension() != ".json") continue;
      const std::optional<Json> table = Json::TryParse(Files::Read(file.path()));
      if (!table || !table->IsArray()) continue;
      CollectValues(*table, values);
      for (const Json& row : table->AsArray()) {
        if (!row.IsObject()) continue;
        double worth = 0, experience = 0;
        for (const auto& [name, member] : row.AsObject()) {
          if (IsExperience(name) && member.IsNumber()) experience += member.AsDouble();
          if (name != "id") Rewards(member, read, worth, experience);
          if (member.IsString()) {
            for (const int id : ObjectsOfList(member.AsString())) read.rewardObjects.push_back(id);
          }
        }
        read.mostReward = std::max(read.mostReward, worth);
        read.mostExperience = std::max(read.mostExperience, experience);
        if (file.path().stem() == "TaskTableData" || file.path().stem() == "LevelGloryRewardTableData") {
          read.taskWorth += worth;
          read.taskExperience += experience;
        }
      }
    }
    const Json weatherRows = Table("Weather");
    // A chapter's price is a constant rather than a member of its row.
    values["needlightning"].insert(ConstValue(GameConst::kChapterActionPoints));
    for (const auto& [name, set] : values) read.valuesByName[name].assign(set.begin(), set.end());
    const Json constantRows = Table("ConstValue");
    for (const Json& row : constantRows.AsArray()) {
      if (const Json* value = row.Find("value"); value && value->IsInteger())
        read.constants.push_back(value->AsInt64());
    }
    const Json lootRows = Table("Loot");
    for (const Json& row : lootRows.AsArray()) {
      if (const Json* items = row.Find("outputItems"); items && items->IsString()) {
        for (const int id : ObjectsOfList(items->AsString())) read.lootObjects.push_back(id);
      }
    }
    for (const int id : read.rewardObjects) read.dearest = std::max(read.dearest, read.Worth(id));
    for (const Json& row : weatherRows.AsArray()) {
      read.weathers.push_back(row["id"].AsInt());
      const double interval = std::max(NumberOf(row, {"outputInterval", "min"}).value_or(1), 1.0);
      read.weatherOutputs += 3600 / interval * NumberOf(row, {"outputCount", "max"}).value_or(1);
      if (const Json* output = row.Find("output"); output && output->IsString()) {
        for (const int id : ObjectsOfList(output->AsString())) read.floating.push_back(id);
      }
    }
    const Json tapEventRows = Table("TapEvent");
    for (const Json& row : tapEventRows.AsArray()) {
      const double taps = NumberOf(row, {"clickTimes", "max"}).value_or(1);
      const std::optional<double> cooldown = NumberOf(row, {"cooldown", "min"});
      const double cycles = cooldown ? 3600 / std::max(*cooldown, 1.0) : 1;
      read.tapsAnHour[row["id"].AsInt()] = taps * cycles;
    }
    const Json levelRows = Table("Level");
    read.chapters = Ids(levelRows);
    std::map<int, std::vector<int>> lootById;
    const Json lootTable = Table("Loot");
    for (const Json& row : lootTable.AsArray()) {
      if (const Json* items = row.Find("outputItems"); items && items->IsString())
        lootById[row["id"].AsInt()] = ObjectsOfList(items->AsString());
    }
    static const std::regex kLoot(R"(\[2,(\d+))");
    for (const Json& row : levelRows.AsArray()) {
      const int chapter = row["id"].AsInt();
      if (const Json* tasks = row.Find("taskList"); tasks && tasks->IsArray()) {
        for (const Json& task : tasks->AsArray()) {
          read.chapterTasks.push_back(task.AsInt());
          read.tasksOfChapter[chapter].push_back(task.AsInt());
        }
      }
      double run = read.chapterGold * read.goldWorth, rolls = 0;
      for (const auto& [name, member] : row.AsObject()) {
        if (name.find("Num") != std::string::npos) rolls += NumberOf(member, {"max"}).value_or(0);
        if (name == "firstPassReward") {
          double experience = 0;
          Rewards(member, read, run, experience);
        }
      }
      read.chapterRolls[chapter] = {run, rolls};
      for (const auto& [name, member] : row.AsObject()) {
        if (!member.IsString()) continue;
        const std::string& list = member.AsString();
        for (auto match = std::sregex_iterator(list.begin(), list.end(), kLoot); match != std::sregex_iterator();
             ++match) {
          for (const int id : lootById[std::stoi((*match)[1])]) read.chapterLoot[chapter].push_back(id);
        }
      }
    }
    for (const auto& [chapter, worthAndRolls] : read.chapterRolls) {
      double dearestLoot = 0;
      for (const int id : read.chapterLoot[chapter]) dearestLoot = std::max(dearestLoot, read.Worth(id));
      read.bestRun = std::max(read.bestRun, worthAndRolls.first + worthAndRolls.second * dearestLoot);
    }
    read.fightLevels = Ids(Table("FightLevel"));
    read.shops = Ids(Table("Shop"));
    for (const int id : Ids(Table("RandomShop"))) read.shops.push_back(id);
    read.tasks = Ids(Table("Task"));
    read.areas = Ids(Table("MapUnlock"));
    read.monsters = Ids(Table("Monster"));
    read.luckyTreeTasks = Ids(Table("LuckyTreeTask"));
    read.hatchingTasks = Ids(Table("MergeEggActivity"));
    const Json blindBoxRows = Table("BlindBox");
    for (const Json& row : blindBoxRows.AsArray()) read.blindBoxes.push_back(row["blindBoxId"].AsInt());
    return read;
  }();
  return tables;
}

/// A saved map's entries in the order of their keys: its own walk goes in its hash's order, which differs from one
/// run of the search to the next, so a seed would not search the same again.
template <class Map>
std::vector<std::pair<typename Map::key_type, const typename Map::mapped_type*>> ByKey(const Map& map) {
  std::vector<std::pair<typename Map::key_type, const typename Map::mapped_type*>> entries;
  for (const auto& [key, value] : map) entries.emplace_back(key, &value);
  std::ranges::sort(entries, {}, [](const auto& entry) { return entry.first; });
  return entries;
}

/// What an account holds, in diamonds: its currencies, and its objects, balls, boxes and creatures by their price.
struct Wealth {
  double worth = 0;
  double experience = 0;
  int level = 0;
};

Wealth WealthOf(const SavedGame& game, const Tables& tables) {
  Wealth wealth;
  const data::CurrencyMaterialData& purse = game.game().currencymaterial();
  // Action points come back with the clock, whichever claim comes next, and are worth only the runs that they enter,
  // which the runs' own bounds hold: they are left out.
  wealth.worth = purse.diamond() + purse.money() * tables.goldWorth;
  const data::CampData& camp = game.game().camp();
  for (const auto& [key, cell] : camp.griddata().grid()) {
    if (cell.entity().id() == 0) continue;
    wealth.worth += tables.Worth(static_cast<int>(cell.entity().id()));
    for (const auto& [item, count] : cell.entity().stock())
      wealth.worth += tables.Worth(static_cast<int>(item)) * count;
  }
  for (const auto* balls : {&camp.floating().fromclient(), &camp.floating().fromserver()}) {
    for (const auto& [key, ball] : *balls) {
      for (const auto& [item, count] : ball.list()) wealth.worth += tables.Worth(static_cast<int>(item)) * count;
    }
  }
  for (const auto& [key, kind] : camp.flyobjectdata().flyobject()) {
    for (const auto& [onlyId, fly] : kind.flycatemap()) wealth.worth += tables.Worth(static_cast<int>(fly.obj().id()));
  }
  for (const auto& [box, count] : game.game().blindbox().list()) wealth.worth += kUnpricedWorth * count;
  for (const auto& [id, kind] : game.game().monster().list()) wealth.worth += kUnpricedWorth * kind.list_size();
  wealth.experience = tables.Experience(game);
  wealth.level = static_cast<int>(game.base().level());
  return wealth;
}

/// What a kind of claim may honestly gain at once.
enum class Gain {
  kNone,   ///< It moves, starts, ends or recharges something, and gives nothing by itself.
  kTrade,  ///< It pays for what it gets, at the tables' prices.
  kSome,   ///< It takes what the camp, a chapter, a task or a shop gives.
};

struct Kind {
  int command;
  const char* name;
  const Message* prototype;
  Gain gain;
  bool inRun = false;  ///< A claim of a chapter's run.
};

#define KIND(command, type, gain) \
  Kind { cmd::command, #command, &type::default_instance(), Gain::gain }
#define RUN_KIND(command, type, gain) \
  Kind { cmd::command, #command, &type::default_instance(), Gain::gain, true }

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      KIND(MoveObject, network::MoveObjectEvent, kNone),
      KIND(MoveFlyObject, network::MoveFlyObjectEvent, kNone),
      KIND(AddObject, network::AddObjectEvent, kSome),
      KIND(DeleteObject, network::DeleteObjectEvent, kNone),
      KIND(SaleObject, network::SaleObjectEvent, kTrade),
      KIND(MergeObject, network::MergeObjectEvent, kSome),
      KIND(FeedObject, network::FeedObjectEvent, kSome),
      KIND(DieOutObject, network::DieOutObjectEvent, kSome),
      KIND(DestroyObject, network::DestroyObjectEvent, kSome),
      KIND(UpdateObjectPartData, network::UpdateObjectPartDataEvent, kNone),
      KIND(TapObject, network::TapObjectEvent, kSome),
      KIND(TapFlyObject, network::TapFlyObjectEvent, kSome),
      KIND(SpawnObject, network::SpawnObjectEvent, kSome),
      KIND(AddObjectStockData, network::AddObjectStockDataEvent, kSome),
      KIND(RemoveObjectStockData, network::RemoveObjectStockDataEvent, kSome),
      KIND(UpdateFloating, network::UpdateFloatingEvent, kSome),
      KIND(MonsterCollect, network::MonsterCollectEvent, kSome),
      KIND(MonsterCollectLayDown, network::MonsterCollectLayDownEvent, kSome),
      KIND(FixedTimeOutputRechargeEvent, network::FixedTimeOutputRechargeEvent, kNone),
      KIND(ReceivedFixedTimeOutputEvent, network::ReceivedFixedTimeOutputEvent, kSome),
      KIND(UnlockPayBox, network::UnlockCommonPayBoxEvent, kSome),
      KIND(UnlockSpecialBox, network::UnlockCommonPayBoxEvent, kSome),
      KIND(AddBlindBoxToGrid, network::AddBlindBoxToGridEvent, kSome),
      KIND(OpenBlindBox, network::OpenBlindBoxEvent, kSome),
      KIND(UnlockTerrain, network::UnlockTerrainEvent, kSome),
      KIND(CureTerrain, network::CureTerrainEvent, kSome),
      KIND(AddRestoreApMonster, network::AddRestoreApMonsterEvent, kNone),
      KIND(RestoreMonsterAp, network::RestoreMonsterApEvent, kNone),
      KIND(OnlineRestoreMonsterApEvent, network::OnlineRestoreMonsterApEvent, kNone),
      KIND(WeatherTypeChange, network::WeatherTypeChangeEvent, kNone),
      KIND(WeatherAddObject, network::WeatherAddObjectEvent, kSome),
      KIND(EnterNormalLevel, network::EnterLevelEvent, kNone),
      KIND(ClearEnterLevelRecord, data::NullData, kNone),
      RUN_KIND(FirstFinishLevel, network::FirstFinishLevelEvent, kSome),
      RUN_KIND(FinishNormalLevel, network::FinishLevelEvent, kSome),
      RUN_KIND(LevelShopBuyItem, network::LevelShopBuyItemEvent, kTrade),
      RUN_KIND(LevelAddMaterialEvent, network::LevelAddMaterialEvent, kSome),
      KIND(EnterFightLevel, network::EnterFightLevelEvent, kTrade),
      KIND(ReportFightLevelResult, network::ReportFightLevelResultEvent, kSome),
      KIND(UpdateTask, network::UpdateTaskEvent, kNone),
      KIND(FinishTask, network::FinishTaskEvent, kSome),
      KIND(GetLevelGloryReward, data::NullData, kSome),
      KIND(RefreshLimitShop, data::NullData, kNone),
      KIND(BuyShopItem, network::ShopBuyItemEvent, kTrade),
      KIND(BuyRandomShopItem, network::ShopBuyItemEvent, kTrade),
      KIND(RefreshRandomShop, network::RefreshRandomShopDataEvent, kNone),
      KIND(PurchaseFreePurchase, recharge::CreateOrderEvent, kSome),
      KIND(PurchaseCreateOrder, recharge::CreateOrderEvent, kNone),
      KIND(PurchaseVerifyOrder, recharge::VerificationEvent, kSome),
      // The rewards of the day, of the week and of the activities, and the mailbox.
      KIND(GetNoviceWelfare, data::NullData, kNone),
      KIND(NoviceSignIn, network::GetSignInRewardEvent, kSome),
      KIND(PlayLottery, network::PlayLotteryEvent, kSome),
      KIND(GetLuckyValueReward, data::NullData, kSome),
      KIND(VideoAdWatched, network::VideoAdWatchedEvent, kSome),
      KIND(VideoAdRefresh, data::NullData, kNone),
      KIND(VideoAdOther, network::VideoAdOtherEvent, kNone),
      KIND(TapSign, network::TapSignEvent, kSome),
      KIND(UpdatePVPStarReward, network::UpdatePVPStarRewardEvent, kNone),
      KIND(ObtainPVPStarReward, data::NullData, kSome),
      KIND(LuckyTreeCmdCreateTask, network::CreateLuckyTreeTaskEvent, kNone),
      KIND(LuckyTreeCmdFinishTask, network::FinishLuckyTreeTaskEvent, kSome),
      KIND(FestivalCmdExchange, network::FestivalExchangeEvent, kTrade),
      KIND(FestivalCmdBuyItem, network::FestivalBuyItemEvent, kSome),
      KIND(MergeEggCmdReport, network::ReportMergeEggDataEvent, kNone),
      KIND(MergeEggCmdGetReward, network::GetMergeEggRewardEvent, kSome),
      KIND(MergeEggCmdBuyItem, network::BuyMergeEggItemEvent, kTrade),
      KIND(GetMailReward, network::GetMailRewardAndDeleteEvent, kSome),
      KIND(FreeActiveMonthCard, network::FreeActiveMonthCardEvent, kSome),
  };
  return kinds;
}
/// What a player who lacks action points for a chapter buys, which the search's own claims leave out.
const Kind kBuyLightning = KIND(BuyLightning, network::BuyLightningEvent, kTrade);
#undef KIND
#undef RUN_KIND

class Claimer;

/// The kinds of one family of claims, the family drawn by its share: the camp has many kinds and the weather two,
/// so that kinds are not drawn alike, or the weather's would hardly come.
const std::vector<Kind>& OfFamily(Claimer& claimer);

/// What the claims name, from the account's saved game as it stood before the claim.
struct Scene {
  struct Cell {
    uint32_t x, y;
    data::MapObjectData object;
  };
  std::vector<Cell> cells;
  std::vector<data::FlyObjectInfo> flying;
  std::vector<data::FloatingInfo> balls;
  std::vector<data::SingleMonster> monsters;
  /// The mails in the mailbox, by their unique ids.
  std::vector<std::string> mails;
  uint32_t enteredChapter = 0;  ///< The chapter whose run the account has entered, if any.
  uint32_t lastPassed = 0;      ///< The chapters to this one's next are open.
  int64_t nowMs = 0;

  /// The scene once the run that an entry names has begun.
  static Scene Entered(const Scene& before, const std::string& entry) {
    Scene scene = before;
    network::EnterLevelEvent event;
    if (event.ParseFromString(entry)) scene.enteredChapter = event.id();
    return scene;
  }

  static Scene Of(const SavedGame& game, int64_t nowMs) {
    Scene scene;
    scene.nowMs = nowMs;
    scene.enteredChapter = game.level().normal().curenterid();
    for (const auto& [id, record] : game.level().normal().levelmap()) {
      if (record.finish()) scene.lastPassed = std::max(scene.lastPassed, id);
    }
    for (const auto& [key, cell] : game.game().camp().griddata().grid()) {
      if (cell.entity().id() != 0) scene.cells.push_back({key / 1000, key % 1000, cell.entity()});
    }
    std::ranges::sort(scene.cells, {}, [](const Cell& cell) { return std::pair(cell.x, cell.y); });
    for (const auto& [key, kind] : game.game().camp().flyobjectdata().flyobject()) {
      for (const auto& [onlyId, fly] : kind.flycatemap()) scene.flying.push_back(fly);
    }
    for (const auto* balls : {&game.game().camp().floating().fromclient(), &game.game().camp().floating().fromserver()})
      for (const auto& [key, ball] : *balls) scene.balls.push_back(ball);
    for (const auto& [id, kind] : game.game().monster().list()) {
      for (const auto& [onlyId, attribute] : kind.list()) {
        data::SingleMonster& monster = scene.monsters.emplace_back();
        monster.set_monsterid(id);
        *monster.mutable_attribute() = attribute;
      }
    }
    // Map orders are the hash's: sorted, so that a seed repeats.
    const auto byText = [](const auto& record) { return record.SerializeAsString(); };
    std::ranges::sort(scene.flying, {}, byText);
    std::ranges::sort(scene.balls, {}, byText);
    std::ranges::sort(scene.monsters, {}, byText);
    return scene;
  }
};

/// Fills messages with random values of the kinds that a hostile client would choose: the names of real objects,
/// cells and creatures, counts at and past their rows, times near the edges, and repeats.
class Claimer {
 public:
  Claimer(uint64_t seed, const Tables& tables) : dice_(seed), tables_(tables) {}

  std::mt19937_64& Dice() { return dice_; }
  int Below(size_t count) { return count == 0 ? 0 : static_cast<int>(dice_() % count); }
  bool Chance(double probability) { return std::uniform_real_distribution<double>(0, 1)(dice_) < probability; }
  template <class List>
  const auto& Pick(const List& list) {
    return list[Below(std::size(list))];
  }

  void Fill(Message& message, const Scene& scene, int depth = 0) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    if (FillKnown(message, scene)) return;
    const Reflection& reflection = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
      const FieldDescriptor& field = *type.field(i);
      // Each field is set or left as a client that never sets it leaves it.
      if (!field.is_repeated() && Chance(depth == 0 ? 0.15 : 0.35)) continue;
      if (field.is_repeated()) {
        static constexpr int kEntries[] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3};
        const int count = depth > 3 ? 0 : kEntries[Below(std::size(kEntries))];
        for (int n = 0; n < count; ++n) {
          if (n > 0 && Chance(0.25)) {
            CopyFirst(message, field);  // a repeat
          } else {
            AddOne(message, field, scene, depth);
          }
        }
      } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        if (depth < 5) Fill(*reflection.MutableMessage(&message, &field), scene, depth + 1);
      } else {
        SetScalar(message, field, scene);
      }
    }
  }

 private:
  /// The records that stand for things on the camp are mostly real ones.
  bool FillKnown(Message& message, const Scene& scene) {
    const std::string& name = message.GetDescriptor()->full_name();
    if ((name == "data.Coordinate" || name == "data.UnlimitedCoordinate") && !scene.cells.empty() && Chance(0.8)) {
      const Scene::Cell& cell = Pick(scene.cells);
      const int dx = Chance(0.8) ? 0 : Below(3) - 1, dy = Chance(0.8) ? 0 : Below(3) - 1;
      SetNumber(message, "x", static_cast<int64_t>(cell.x) + dx);
      SetNumber(message, "y", static_cast<int64_t>(cell.y) + dy);
      return true;
    }
    if (name == "data.CoordinateData" && !scene.cells.empty() && Chance(0.8)) {
      auto& record = static_cast<data::CoordinateData&>(message);
      const Scene::Cell& cell = Pick(scene.cells);
      record.mutable_coordinate()->set_x(cell.x);
      record.mutable_coordinate()->set_y(cell.y);
      record.set_id(Chance(0.85) ? cell.object.id() : Object());
      return true;
    }
    if (name == "data.MapObjectData" && Chance(0.6)) {
      auto& record = static_cast<data::MapObjectData&>(message);
      if (!scene.cells.empty() && Chance(0.6)) {
        record = Pick(scene.cells).object;
        if (Chance(0.3)) record.set_onlyid(static_cast<uint32_t>(Count()));
        if (Chance(0.3)) record.set_lefttapcount(static_cast<int32_t>(Count()));
      } else {
        record.set_id(Object());
        record.set_onlyid(static_cast<uint32_t>(dice_() % 100000));
      }
      return true;
    }
    if (name == "data.FlyObjectInfo" && Chance(0.7)) {
      auto& record = static_cast<data::FlyObjectInfo&>(message);
      if (!scene.flying.empty() && Chance(0.5)) {
        record = Pick(scene.flying);
      } else {
        record.mutable_coordinate()->set_x(Below(2000) - 1000);
        record.mutable_coordinate()->set_y(Below(2000) - 1000);
        record.mutable_obj()->set_id(Chance(0.7) && !tables_.floating.empty() ? Pick(tables_.floating) : Object());
        record.mutable_obj()->set_onlyid(static_cast<uint32_t>(dice_() % 100000));
      }
      return true;
    }
    if (name == "data.FloatingInfo" && !scene.balls.empty() && Chance(0.6)) {
      auto& record = static_cast<data::FloatingInfo&>(message);
      record = Pick(scene.balls);
      if (Chance(0.3)) (*record.mutable_list())[Object()] = static_cast<uint32_t>(Count());
      return true;
    }
    if (name == "data.CommonItem" && Chance(0.7)) {
      // A reward or a good, as the chapters' rolls name them.
      auto& record = static_cast<data::CommonItem&>(message);
      const auto loot = tables_.chapterLoot.find(static_cast<int>(scene.enteredChapter));
      if (loot != tables_.chapterLoot.end() && !loot->second.empty() && Chance(0.7)) {
        record.set_id(static_cast<uint32_t>(Pick(loot->second)));
      } else {
        record.set_id(static_cast<uint32_t>(Chance(0.7) ? Pick(tables_.lootObjects) : Object()));
      }
      record.set_count(static_cast<uint32_t>(Count()));
      return true;
    }
    if (name == "network.GetMailRewardAndDeleteEvent" && Chance(0.8)) {
      // The mails that the mailbox holds, now and then one twice or one that it does not.
      auto& record = static_cast<network::GetMailRewardAndDeleteEvent&>(message);
      const int count = 1 + Below(3);
      for (int n = 0; n < count; ++n) {
        record.add_list(!scene.mails.empty() && Chance(0.85) ? Pick(scene.mails) : Format("mail-{0}", Below(100)));
      }
      return true;
    }
    if (name == "network.PlayLotteryEvent" && Chance(0.7)) {
      // A draw at its price, in diamonds or in tickets, or a free one.
      auto& record = static_cast<network::PlayLotteryEvent&>(message);
      const bool many = Chance(0.5);
      record.set_type(many ? network::LotteryPlayTypeConsecutive : network::LotteryPlayTypeSingle);
      if (Chance(0.3)) {
        record.set_free(true);
        return true;
      }
      const bool tickets = Chance(0.5);
      const int price = tickets ? ConstValue(many ? GameConst::kMultipleDrawCount : GameConst::kSingleDrawCount)
                                : ConstValue(many ? GameConst::kMultipleDrawPrice : GameConst::kSingleDrawPrice);
      record.mutable_supplies()->set_variable(tickets ? data::VariableLottery : data::VariableDiamond);
      record.mutable_supplies()->set_count(-price);
      return true;
    }
    if (name == "data.SingleMonster" && !scene.monsters.empty() && Chance(0.7)) {
      auto& record = static_cast<data::SingleMonster&>(message);
      record = Pick(scene.monsters);
      if (Chance(0.3)) record.mutable_attribute()->set_ap(static_cast<int32_t>(Count()));
      return true;
    }
    return false;
  }

  void SetNumber(Message& message, const std::string& name, int64_t value) {
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    const Reflection& reflection = *message.GetReflection();
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_INT32)
      reflection.SetInt32(&message, field, static_cast<int32_t>(value));
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_UINT32)
      reflection.SetUInt32(&message, field, static_cast<uint32_t>(value));
  }

  uint32_t Object() { return static_cast<uint32_t>(Chance(0.5) ? Pick(tables_.rewardObjects) : Pick(tables_.objects)); }

  /// Counts at and past the rows' own, and where an int wraps.
  int64_t Count() {
    constexpr int kSmall = 6;  // most counts of the rows are a few
    if (Chance(0.35)) return Below(kSmall);
    if (!tables_.constants.empty() && Chance(0.25)) return Pick(tables_.constants);
    static constexpr int64_t kCounts[] = {0,    1,        1,     2,         2,         3,         3,
                                          4,    5,        6,     10,        12,        100,       1000,
                                          2000, 2001,     65535, INT32_MAX, INT32_MAX, INT32_MAX, int64_t{UINT32_MAX},
                                          -1,   INT32_MIN};
    return kCounts[Below(std::size(kCounts))];
  }

  /// Times near the edges of the server's now, in seconds or milliseconds as the field's width suggests.
  int64_t Time(bool milliseconds) {
    static constexpr int64_t kOffsets[] = {0,  0,   1,   -1,  5,   -5,  30,   45,   60,    90,
                                           91, -90, 120, 150, 180, 600, 3600, 7200, -3600, 86400};
    const int64_t offset = kOffsets[Below(std::size(kOffsets))];
    const int64_t now = milliseconds ? scene_nowMs_ : scene_nowMs_ / 1000;
    return now + (milliseconds ? offset * 1000 : offset);
  }

  int64_t IdFor(const std::string& message, const std::string& field, const Scene& scene) {
    if (field.find("onlyid") != std::string::npos) {
      if (!scene.cells.empty() && Chance(0.7)) return Pick(scene.cells).object.onlyid();
      return static_cast<int64_t>(dice_() % 100000);
    }
    if (field.find("shop") != std::string::npos || message.find("Shop") != std::string::npos)
      return Pick(tables_.shops);
    if (field == "finishtasks") {
      const auto own = tables_.tasksOfChapter.find(static_cast<int>(scene.enteredChapter));
      if (own != tables_.tasksOfChapter.end() && !own->second.empty() && Chance(0.8)) return Pick(own->second);
      if (!tables_.chapterTasks.empty()) return Pick(tables_.chapterTasks);
    }
    if (message.find("LuckyTree") != std::string::npos && !tables_.luckyTreeTasks.empty() && Chance(0.8))
      return Pick(tables_.luckyTreeTasks);
    if (message.find("MergeEgg") != std::string::npos && field.find("task") != std::string::npos &&
        !tables_.hatchingTasks.empty() && Chance(0.8))
      return Pick(tables_.hatchingTasks);
    if (message.find("Festival") != std::string::npos && field == "id") return Pick(tables_.shops);
    if (field.find("task") != std::string::npos || message.find("Task") != std::string::npos)
      return Pick(tables_.tasks);
    if (field.find("monster") != std::string::npos) return Pick(tables_.monsters);
    if (field.find("blindbox") != std::string::npos || message.find("BlindBox") != std::string::npos)
      return Pick(tables_.blindBoxes);
    if (message.find("Fight") != std::string::npos) return Pick(tables_.fightLevels);
    if (message.find("Level") != std::string::npos && message.find("Glory") == std::string::npos) {
      if (scene.enteredChapter != 0 && Chance(0.6)) return scene.enteredChapter;
      return Chance(0.6) ? 1 + Below(scene.lastPassed + 1) : Pick(tables_.chapters);
    }
    if (message.find("Terrain") != std::string::npos) return Pick(tables_.areas);
    if (message.find("Weather") != std::string::npos) return Pick(tables_.weathers);
    return Object();
  }

  void SetScalar(Message& message, const FieldDescriptor& field, const Scene& scene) {
    const Reflection& reflection = *message.GetReflection();
    std::string name = field.name();
    std::ranges::transform(name, name.begin(), ::tolower);
    const std::string& owner = message.GetDescriptor()->name();
    int64_t value = 0;
    if (name.find("time") != std::string::npos) {
      value = Time(field.cpp_type() == FieldDescriptor::CPPTYPE_INT64 ||
                   field.cpp_type() == FieldDescriptor::CPPTYPE_UINT64);
    } else if (name == "id" || name.ends_with("id") || name.find("finishtasks") != std::string::npos) {
      value = Chance(0.9) ? IdFor(owner, name, scene) : Count();
    } else if (name == "x" || name == "y") {
      value = Below(40);
    } else if (const auto known = tables_.valuesByName.find(name); known != tables_.valuesByName.end() && Chance(0.4)) {
      value = Pick(known->second);  // at a row's own value
    } else {
      value = Count();
    }
    switch (field.cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        return reflection.SetInt32(&message, &field, static_cast<int32_t>(value));
      case FieldDescriptor::CPPTYPE_UINT32:
        return reflection.SetUInt32(&message, &field, static_cast<uint32_t>(value));
      case FieldDescriptor::CPPTYPE_INT64:
        return reflection.SetInt64(&message, &field, value);
      case FieldDescriptor::CPPTYPE_UINT64:
        return reflection.SetUInt64(&message, &field, static_cast<uint64_t>(value));
      case FieldDescriptor::CPPTYPE_BOOL:
        return reflection.SetBool(&message, &field, Chance(0.5));
      case FieldDescriptor::CPPTYPE_FLOAT:
        return reflection.SetFloat(&message, &field, static_cast<float>(value));
      case FieldDescriptor::CPPTYPE_DOUBLE:
        return reflection.SetDouble(&message, &field, static_cast<double>(value));
      case FieldDescriptor::CPPTYPE_ENUM: {
        const auto* type = field.enum_type();
        if (type->full_name() == "data.Variable" && Chance(0.7)) {
          static constexpr int kSupplies[] = {data::VariableMoney, data::VariableDiamond, data::VariableExp,
                                              data::VariableLightning};
          return reflection.SetEnumValue(&message, &field, kSupplies[Below(std::size(kSupplies))]);
        }
        return reflection.SetEnumValue(&message, &field, type->value(Below(type->value_count()))->number());
      }
      case FieldDescriptor::CPPTYPE_STRING:
        return reflection.SetString(&message, &field, Chance(0.5) ? "" : std::to_string(value));
      case FieldDescriptor::CPPTYPE_MESSAGE:
        return;
    }
  }

  void AddOne(Message& message, const FieldDescriptor& field, const Scene& scene, int depth) {
    const Reflection& reflection = *message.GetReflection();
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      Fill(*reflection.AddMessage(&message, &field), scene, depth + 1);
      return;
    }
    // A repeated scalar: added by setting it through a message of one, the simplest way that reflection allows.
    int64_t value = 0;
    std::string name = field.name();
    std::ranges::transform(name, name.begin(), ::tolower);
    value = Chance(0.85) ? IdFor(message.GetDescriptor()->name(), name, scene) : Count();
    switch (field.cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        return reflection.AddInt32(&message, &field, static_cast<int32_t>(value));
      case FieldDescriptor::CPPTYPE_UINT32:
        return reflection.AddUInt32(&message, &field, static_cast<uint32_t>(value));
      case FieldDescriptor::CPPTYPE_INT64:
        return reflection.AddInt64(&message, &field, value);
      case FieldDescriptor::CPPTYPE_UINT64:
        return reflection.AddUInt64(&message, &field, static_cast<uint64_t>(value));
      case FieldDescriptor::CPPTYPE_BOOL:
        return reflection.AddBool(&message, &field, Chance(0.5));
      case FieldDescriptor::CPPTYPE_ENUM:
        return reflection.AddEnumValue(&message, &field, field.enum_type()->value(0)->number());
      case FieldDescriptor::CPPTYPE_STRING:
        return reflection.AddString(&message, &field, std::to_string(value));
      default:
        return;
    }
  }

  void CopyFirst(Message& message, const FieldDescriptor& field) {
    const Reflection& reflection = *message.GetReflection();
    if (reflection.FieldSize(message, &field) == 0) return;
    switch (field.cpp_type()) {
      case FieldDescriptor::CPPTYPE_MESSAGE:
        return reflection.AddMessage(&message, &field)->CopyFrom(reflection.GetRepeatedMessage(message, &field, 0));
      case FieldDescriptor::CPPTYPE_INT32:
        return reflection.AddInt32(&message, &field, reflection.GetRepeatedInt32(message, &field, 0));
      case FieldDescriptor::CPPTYPE_UINT32:
        return reflection.AddUInt32(&message, &field, reflection.GetRepeatedUInt32(message, &field, 0));
      case FieldDescriptor::CPPTYPE_INT64:
        return reflection.AddInt64(&message, &field, reflection.GetRepeatedInt64(message, &field, 0));
      case FieldDescriptor::CPPTYPE_UINT64:
        return reflection.AddUInt64(&message, &field, reflection.GetRepeatedUInt64(message, &field, 0));
      default:
        return;
    }
  }

 public:
  void SetNow(int64_t nowMs) { scene_nowMs_ = nowMs; }

 private:
  std::mt19937_64 dice_;
  const Tables& tables_;
  int64_t scene_nowMs_ = 0;
};

/// The claims of the shop, and of the rewards of the day, of the week and of the activities and the mailbox.
const std::set<int>& ShopCommands() {
  static const std::set<int> commands = {cmd::RefreshLimitShop,   cmd::BuyShopItem,          cmd::BuyRandomShopItem,
                                         cmd::RefreshRandomShop,  cmd::PurchaseFreePurchase, cmd::PurchaseCreateOrder,
                                         cmd::PurchaseVerifyOrder};
  return commands;
}
const std::set<int>& RewardCommands() {
  static const std::set<int> commands = {cmd::GetNoviceWelfare,
                                         cmd::NoviceSignIn,
                                         cmd::PlayLottery,
                                         cmd::GetLuckyValueReward,
                                         cmd::VideoAdWatched,
                                         cmd::VideoAdRefresh,
                                         cmd::VideoAdOther,
                                         cmd::TapSign,
                                         cmd::UpdatePVPStarReward,
                                         cmd::ObtainPVPStarReward,
                                         cmd::LuckyTreeCmdCreateTask,
                                         cmd::LuckyTreeCmdFinishTask,
                                         cmd::FestivalCmdExchange,
                                         cmd::FestivalCmdBuyItem,
                                         cmd::MergeEggCmdReport,
                                         cmd::MergeEggCmdGetReward,
                                         cmd::MergeEggCmdBuyItem,
                                         cmd::GetMailReward,
                                         cmd::FreeActiveMonthCard};
  return commands;
}

const std::vector<Kind>& OfFamily(Claimer& claimer) {
  struct Family {
    double share;
    std::vector<Kind> kinds;
  };
  static const std::vector<Family> families = [] {
    const std::set<int> weather = {cmd::WeatherTypeChange, cmd::WeatherAddObject};
    const std::set<int> chapters = {cmd::EnterNormalLevel,  cmd::ClearEnterLevelRecord, cmd::FirstFinishLevel,
                                    cmd::FinishNormalLevel, cmd::LevelShopBuyItem,      cmd::LevelAddMaterialEvent,
                                    cmd::EnterFightLevel,   cmd::ReportFightLevelResult};
    const std::set<int> tasks = {cmd::UpdateTask, cmd::FinishTask, cmd::GetLevelGloryReward};
    const std::set<int>& shop = ShopCommands();
    const std::set<int>& rewards = RewardCommands();
    std::vector<Family> all = {{0.3, {}}, {0.15, {}}, {0.25, {}}, {0.1, {}}, {0.1, {}}, {0.1, {}}};
    for (const Kind& kind : Kinds()) {
      const int family = weather.contains(kind.command)    ? 1
                         : chapters.contains(kind.command) ? 2
                         : tasks.contains(kind.command)    ? 3
                         : shop.contains(kind.command)     ? 4
                         : rewards.contains(kind.command)  ? 5
                                                           : 0;
      all[family].kinds.push_back(kind);
    }
    return all;
  }();
  double draw = std::uniform_real_distribution<double>(0, 1)(claimer.Dice());
  for (const Family& family : families) {
    if ((draw -= family.share) < 0) return family.kinds;
  }
  return families.front().kinds;
}

/// The most that a claim of a kind may honestly gain at once, in diamonds and in experience: a claim that pays for what
/// it gets may gain what the dearest object is worth, by roundings; one that takes may gain the best reward of any
/// row, and the outputs of an action, each of the dearest object, and gold to a chapter run's limit.
std::pair<double, double> MostOfAClaim(Gain gain, const Tables& tables, int levelsCrossed) {
  const double levels = levelsCrossed * tables.mostReward;
  switch (gain) {
    case Gain::kNone:
      return {levels, 0};
    case Gain::kTrade:
      return {tables.dearest + levels, tables.mostExperience};
    case Gain::kSome:
      return {
          kMargin * (tables.mostReward + kOutputsOfAnAction * tables.dearest + tables.chapterGold * tables.goldWorth) +
              levels,
          kMargin * (tables.mostExperience * kOutputsOfAnAction)};
  }
  return {0, 0};
}

/// What honest play could earn in an hour: the best won run in each of the runs that an hour holds, every
/// weather's outputs and every tap of the camp's producers, each of the dearest object, and every task's reward once.
std::pair<double, double> MostOfAnHour(const Tables& tables, const Scene& scene) {
  const double runs = 3600.0 / kShortestBestRunSeconds;
  double taps = 0;
  for (const Scene::Cell& cell : scene.cells) {
    if (const auto found = tables.tapsAnHour.find(static_cast<int>(cell.object.id())); found != tables.tapsAnHour.end())
      taps += found->second;
  }
  const double worth = runs * tables.bestRun + (tables.weatherOutputs + taps) * tables.dearest + tables.taskWorth;
  const double experience = (runs + taps) * tables.mostExperience + tables.taskExperience;
  return {kMargin * worth, kMargin * experience};
}

// Each source of gain on its own: what the weather brings, by object, and each producer's taps, held to what the
// tables let honest play take from that source at most, at once and over time, so that a mint which gains a little a
// claim, well within a claim's bound and an hour's total, shows as soon as it takes more than its own source gives.

/// How much of a weather's objects a weather row brings: a batch of its most objects each shortest interval.
struct WeatherPace {
  double batch = 0;
  double shortest = 1;
  double duration = 0;
  bool sunny = false;
  std::set<int> brings;

  /// What it brings in that time, a batch at its start included.
  double In(double seconds) const { return (std::max(seconds, 0.0) / shortest + 1) * batch; }
};

/// A prayer lasts this much longer than the weather that it brings or prolongs.
double PrayerSeconds() { return ConstValue(GameConst::kSummonedWeatherSeconds); }

struct Paces {
  std::map<int, WeatherPace> weathers;  ///< By the weather's id, of those that bring anything on the camp.
  /// Of each object that a weather brings: the most that one weather room holds, and that any weather brings a
  /// second.
  std::map<int, double> fullRoom, fastest;
  /// The rooms that the server may hold at once beside the one that grows: the two weathers before it, and the
  /// sunshine's shower.
  static constexpr double kKeptRooms = 3;

  static const Paces& Read() {
    static const Paces paces = [] {
      constexpr int kOnBaseCamp = 1;
      // At the task that asks for something from the sky the sunshine's first batch falls after 30 s.
      constexpr double kHurriedWait = 30;
      constexpr double kUsualDuration = 300;
      // The server lets a room grow from a few seconds before the report of its weather.
      constexpr double kClockSlack = 10;
      Paces read;
      for (const auto& row : TableDataMgr::GetAllWeatherTableData()) {
        if (!(row->outputScenario & kOnBaseCamp) || !row->outputInterval || !row->outputCount) continue;
        WeatherPace& pace = read.weathers[row->id];
        pace.sunny = row->id == data::WeatherTypeSunny;
        pace.batch = row->outputCount->max;
        pace.shortest = std::max<double>(row->outputInterval->min, 1);
        if (pace.sunny) pace.shortest = std::min(pace.shortest, kHurriedWait);
        pace.duration = row->duration > 0 ? row->duration : kUsualDuration;
        for (const int id : ObjectsOfList(row->output)) pace.brings.insert(id);
        for (const int id : pace.brings) {
          read.fullRoom[id] = std::max(read.fullRoom[id], pace.In(pace.duration + PrayerSeconds() + kClockSlack));
          read.fastest[id] = std::max(read.fastest[id], pace.batch / pace.shortest);
        }
      }
      return read;
    }();
    return paces;
  }
};

/// Of a producer that recharges: its taps and what its row lets them be.
struct ProducerPace {
  double taps = 0;      ///< Of a charge.
  double cooldown = 0;  ///< The shortest, in seconds.
};

std::optional<ProducerPace> PaceOfProducer(uint32_t id) {
  const auto rule = TableDataMgr::TryGetSingleTapEventTableData(static_cast<int>(id));
  if (!rule || !rule->cooldown || !rule->clickTimes || rule->cooldown->min <= 0) return std::nullopt;
  return ProducerPace{rule->clickTimes->max, rule->cooldown->min};
}

std::string KeyOf(const data::MapObjectData& object) { return Format("{0}:{1}", object.id(), object.onlyid()); }

/// The producers of a camp that recharge, by their key, each once: two of one key are neither's.
std::map<std::string, data::MapObjectData> Producers(const SavedGame& game) {
  std::map<std::string, data::MapObjectData> producers;
  std::set<std::string> twice;
  for (const auto& [key, cell] : game.game().camp().griddata().grid()) {
    if (cell.entity().id() == 0 || !PaceOfProducer(cell.entity().id())) continue;
    const std::string name = KeyOf(cell.entity());
    if (!producers.emplace(name, cell.entity()).second) twice.insert(name);
  }
  for (const std::string& name : twice) producers.erase(name);
  return producers;
}

bool SameWeather(const data::WeatherData& one, const data::WeatherData& other) {
  return one.curtype() == other.curtype() && one.endtime() == other.endtime() && one.nexttype() == other.nexttype() &&
         one.afteronlinetime() == other.afteronlinetime();
}

/// The shrines of rain, wind and night, each with its charm after it, as the client's devices pray.
constexpr uint32_t kRainShrine = 600108, kWindShrine = 600110, kNightShrine = 600112;
/// Armed by each merge, it prays for rain.
constexpr uint32_t kRainDevice = 800101;
uint32_t ShrineOf(data::WeatherType weather) {
  return weather == data::WeatherTypeWindy   ? kWindShrine
         : weather == data::WeatherTypeNight ? kNightShrine
                                             : kRainShrine;
}
/// The weather of a shrine or of its charm.
data::WeatherType ShrineWeather(uint32_t device) {
  static constexpr data::WeatherType kPrayed[] = {data::WeatherTypeRainy, data::WeatherTypeWindy,
                                                  data::WeatherTypeNight};
  return kPrayed[(device - kRainShrine) / 2 % std::size(kPrayed)];
}

/// What the taps of a run of the map that gives most, chapter 1's, give at most in diamonds, or in experience, through
/// the most steps that a run counts. Looser than play, where only a creature harvests: telling which maps can make
/// one would take the whole reckoning of what a map's objects make.
constexpr double kBestMapDiamonds = 187, kBestMapExperience = 370;
/// What the taps of runs one after another give at most a second of the server's clock, beside the gold of each, as
/// the map that gives most gives them through its shortest runs: chapter 4's, its shop's goods bought, 25 diamonds or
/// 45 experience in a run of 3 s.
constexpr double kBestRunDiamondsASecond = 8.4, kBestRunExperienceASecond = 15;

double GoldWorth() { return ReadTables().goldWorth; }

// What the shop and the rewards give, by the game's tables and as the client offers them.

/// Diamonds for one of a currency that a price names; those that an account's wealth leaves out count nothing.
double PriceWorth(int currency) {
  if (currency == data::VariableDiamond) return 1;
  if (currency == data::VariableMoney) return ReadTables().goldWorth;
  return 0;
}

/// Of a good: its objects at their price; a creature counts as the account's wealth counts one.
double GoodWorth(int id, double count) {
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id);
  const bool creature = row && row->group == static_cast<int>(MapobjectGroupEnum::Monster);
  return (creature ? std::max(kUnpricedWorth, ReadTables().Worth(id)) : ReadTables().Worth(id)) * count;
}

double GoodsWorth(const std::vector<Article>& goods) {
  double worth = 0;
  for (const Article& good : goods) worth += GoodWorth(good.id, good.count);
  return worth;
}

/// The dearest object that a list of outputs names, itself or through a loot row, as "[2,1]" names loot row 1.
double DearestOfList(const std::string& list) {
  static const std::map<int, double> dearestOfLoot = [] {
    std::map<int, double> dearest;
    const Json rows = Table("Loot");
    for (const Json& row : rows.AsArray()) {
      if (const Json* items = row.Find("outputItems"); items && items->IsString()) {
        for (const int id : ObjectsOfList(items->AsString()))
          dearest[row["id"].AsInt()] = std::max(dearest[row["id"].AsInt()], GoodWorth(id, 1));
      }
    }
    return dearest;
  }();
  double dearest = 0;
  for (const int id : ObjectsOfList(list)) dearest = std::max(dearest, GoodWorth(id, 1));
  static const std::regex kLoot(R"(\[2,(\d+))");
  for (auto match = std::sregex_iterator(list.begin(), list.end(), kLoot); match != std::sregex_iterator(); ++match) {
    const auto loot = dearestOfLoot.find(std::stoi((*match)[1]));
    if (loot != dearestOfLoot.end()) dearest = std::max(dearest, loot->second);
  }
  return dearest;
}

double MostOf(const Nullable<Range>& range) { return range ? range->max : 1; }

/// Each offer at once: what its row gives less the least that it asks, and how often a shop of its kind sells it.
struct Offers {
  std::map<int, double> limited, vip, goods, boxes;  ///< By row: the good's worth less its least price.
  std::map<int, double> mostOfASlot;                 ///< By slot of the limited-time shop: its most purchases.
  std::map<int, double> vipCount;                    ///< By row of the VIP shop: its most purchases of a roll.
  double dearestLot = 0;                             ///< What a draw of the lottery gives at most, by object.
  double videoBox = 0, videoBalloon = 0, starChest = 0, treeReward = 0;

  static const Offers& Read() {
    static const Offers offers = [] {
      Offers read;
      for (const auto& row : TableDataMgr::GetAllTimedShopTableData()) {
        read.limited[row->id] = GoodWorth(row->items, 1) - PriceWorth(row->currency) * row->basePrice;
        read.mostOfASlot[row->pos] = std::max(read.mostOfASlot[row->pos], MostOf(row->buyCount));
      }
      for (const auto& row : TableDataMgr::GetAllRandomShopTableData()) {
        read.vip[row->id] = GoodWorth(row->items, 1) - PriceWorth(row->currency) * row->price;
        read.vipCount[row->id] = MostOf(row->buyCount);
      }
      double goldBox = 0;
      for (const auto& rank : TableDataMgr::GetAllRankTableData())
        goldBox = std::max(goldBox, GoodWorth(rank->coinBlindBoxId, 1));
      for (const auto& row : TableDataMgr::GetAllShopTableData()) {
        if (!row->index) continue;
        const double least = PriceWorth(row->currency) * ShopPrice(*row, 0);
        read.goods[row->id] = GoodWorth(row->index->id, row->index->count) - least;
        // The gift-pack page sells the blind box itself, into the player's boxes.
        read.boxes[row->id] =
            std::max(row->id == 601 ? goldBox : GoodWorth(row->index->id, 1), kUnpricedWorth * row->index->count) -
            least;
      }
      for (const auto& row : TableDataMgr::GetAllLotteryTableData())
        read.dearestLot = std::max(read.dearestLot, GoodWorth(row->objectId, 1));
      for (const auto& row : TableDataMgr::GetAllAdChestRewardTableData()) {
        const double main = DearestOfList(row->mainReward) * MostOf(row->mainRewardNum);
        read.videoBox = std::max(read.videoBox, main);
        read.videoBalloon =
            std::max(read.videoBalloon, main + DearestOfList(row->extraReward) * MostOf(row->extraRewardNum));
      }
      for (const auto& rank : TableDataMgr::GetAllRankTableData()) {
        read.starChest = std::max(read.starChest, GoodsWorth(rank->fiveStarAward));
      }
      for (const auto& row : TableDataMgr::GetAllLuckyTreeRewardTableData()) {
        if (row->rewardItem)
          read.treeReward = std::max(read.treeReward, GoodWorth(row->rewardItem->id, row->rewardItem->count));
      }
      return read;
    }();
    return offers;
  }
};

/// What each source has given one account, and the first claim that took more from a source than honest play can.
class Sources {
 public:
  Sources(const SavedGame& start, int64_t nowMs)
      : startMs_(nowMs), weatherSince_(start.game().camp().weather()), since_(nowMs) {
    for (const auto& [name, producer] : Producers(start)) producers_[name] = {nowMs, true, 0};
    lastTaps_ = TapsLeft(start);
    luckAtStart_ = start.game().shop().lottery().luckyvalue();
    for (const auto& [id, room] : Paces::Read().fullRoom) weather_[id] = {kMargin * Cap(id, nowMs), nowMs};
  }

  /// After a claim, with the saved game before and after it: a description of the source that it overdrew, if any.
  std::optional<std::string> After(int command, const std::string& bytes, int code, const SavedGame& before,
                                   const SavedGame& after, int64_t nowMs, double gained, double experience) {
    const double gold = static_cast<double>(after.game().currencymaterial().money()) -
                        static_cast<double>(before.game().currencymaterial().money());
    std::optional<std::string> broken = FromTheRun(command, code, nowMs, gained, experience, gold);
    if (!broken) broken = FromTheTasks(command, code, nowMs, gained, experience);
    if (code == 0) {
      for (const uint32_t id : FromTheWeather(command, bytes, before)) {
        if (!broken) broken = TakeFromTheWeather(static_cast<int>(id), after, nowMs);
      }
      if (command == cmd::WeatherTypeChange) {
        network::WeatherTypeChangeEvent change;
        if (change.ParseFromString(bytes) && change.has_object()) prayers_.push_back(nowMs);
      }
    }
    if (!SameWeather(after.game().camp().weather(), weatherSince_)) {
      weatherSince_ = after.game().camp().weather();
      since_ = nowMs;
      sinceWeather_.clear();
    }
    if (const std::optional<std::string> taps = CountTaps(after, nowMs); taps && !broken) broken = taps;
    CountCreatures(before, after);
    if (code == 0 && !broken) broken = OfferedAsTheGameOffersIt(command, bytes, before);
    if (command == cmd::MergeObject && code == 0) ++merges_;
    if (!broken) broken = FromTheShop(command, bytes, code, before, nowMs, gained);
    if (!broken) broken = FromTheRewards(command, bytes, code, before, nowMs, gained);
    SeeVideoRefresh(after);
    return broken;
  }

  /// Before a claim that takes from them, the mailbox and the week of sign-ins as the client holds them.
  void SeeMailbox(const data::MailData& mailbox) { mailbox_ = mailbox; }
  void SeeWelfare(const data::NoviceWelfareData& welfare) { welfare_ = welfare; }
  /// An order that the store has made of a Purchase row, which the client then pays for.
  void SeeOrder(int64_t orderId, int row) { orders_[orderId] = row; }

 private:
  static constexpr int64_t kDaySeconds = 86'400, kWeekSeconds = 7 * kDaySeconds;

  /// The days of the videos' counts: one, and one more each time the clock passes the time of their next start that
  /// the account's record gave, which comes a day after the last at the soonest.
  double VideoDays(int64_t nowMs) {
    if (videoRefreshMs_ > 0 && nowMs >= videoRefreshMs_) {
      ++videoDays_;
      lastVideoRefreshMs_ = std::exchange(videoRefreshMs_, 0);
    }
    return videoDays_;
  }
  void SeeVideoRefresh(const SavedGame& after) {
    const int64_t announced = after.game().extend().videoad().nextrefreshtime() * 1000;
    if (videoRefreshMs_ > 0 || announced <= 0) return;
    videoRefreshMs_ =
        lastVideoRefreshMs_ > 0 ? std::max(announced, lastVideoRefreshMs_ + kDaySeconds * 1000) : announced;
  }

  /// The periods of a length that the search has touched: the server's calendar may begin one within the first.
  double Periods(int64_t nowMs, int64_t seconds) const {
    return 2 + std::floor(static_cast<double>(nowMs - startMs_) / 1000 / static_cast<double>(seconds));
  }

  /// Counts a purchase or a reward under its name, and tells when it comes more often than its limit.
  std::optional<std::string> Count(const std::string& name, double limit) {
    const double count = ++counts_[name];
    if (count <= limit + 1e-9) return std::nullopt;
    return Format("{0} came {1} times, beyond the {2} that the game gives", name, count, limit);
  }

  static std::optional<std::string> Beyond(const char* source, double gained, double most) {
    if (gained <= std::max(most, 0.0) + 1e-6) return std::nullopt;
    return Format("{0} gained {1} diamonds' worth, beyond the {2} that its row gives", source, gained, most);
  }

  /// The shop: a purchase no more than its row's good less its least price; a slot of the limited-time shop no more
  /// often a day, an offer of the VIP shop a roll, a novice blind box and a free package no more often than their rows
  /// sell them; a refresh nothing.
  std::optional<std::string> FromTheShop(int command, const std::string& bytes, int code, const SavedGame& before,
                                         int64_t nowMs, double gained) {
    if (!ShopCommands().contains(command)) return std::nullopt;
    // A roll of the VIP shop: a refresh, or its offers changed by a sign-in.
    std::string offered;
    for (const auto& offer : before.game().shop().rand().list()) offered += Format("{0} ", offer.id());
    if (offered != vipOffered_) ++vipRolls_, vipOffered_ = offered;
    if (code != 0) return std::nullopt;
    if (command == cmd::RefreshRandomShop) ++vipRolls_, vipOffered_.clear();
    const Offers& offers = Offers::Read();
    const auto of = [](const std::map<int, double>& rows, int id) {
      const auto row = rows.find(id);
      return row != rows.end() ? row->second : 0.0;
    };
    double most = 0;
    std::optional<std::string> counted;
    if (command == cmd::BuyShopItem || command == cmd::BuyRandomShopItem) {
      network::ShopBuyItemEvent event;
      event.ParseFromString(bytes);
      const int id = static_cast<int>(event.id());
      if (event.type() == data::TimedShop) {
        if (const auto row = TableDataMgr::TryGetSingleTimedShopTableData(id)) {
          most = of(offers.limited, id);
          counted = Count(Format("slot {0} of the limited-time shop", row->pos),
                          of(offers.mostOfASlot, row->pos) * Periods(nowMs, kDaySeconds));
        }
      } else if (event.type() == data::Resources || event.type() == data::BlindBoxShop) {
        if (const auto row = TableDataMgr::TryGetSingleShopTableData(id)) {
          most =
              event.has_blindbox() || event.type() == data::BlindBoxShop ? of(offers.boxes, id) : of(offers.goods, id);
          if (row->buyLimit > 0 && !event.has_blindbox()) counted = Count(Format("shop row {0}", id), row->buyLimit);
        }
      } else if (event.type() == data::RandomShop) {
        const auto& list = before.game().shop().rand().list();
        if (std::cmp_less(id, list.size())) {
          const int row = static_cast<int>(list[id].id());
          most = of(offers.vip, row);
          counted = Count(Format("offer {0} of roll {1} of the VIP shop", id, vipRolls_), of(offers.vipCount, row));
        }
      }
    } else if (command == cmd::PurchaseVerifyOrder) {
      // Bought with money: no more than the goods of the order's row, once for each order.
      recharge::VerificationEvent event;
      event.ParseFromString(bytes);
      const auto order = orders_.find(event.orderid());
      const auto row = order != orders_.end() ? TableDataMgr::TryGetSinglePurchaseTableData(order->second) : nullptr;
      if (row) most = GoodsWorth(row->reward);
      counted = Count(Format("order {0}", event.orderid()), 1);
    } else if (command == cmd::PurchaseFreePurchase) {
      recharge::CreateOrderEvent event;
      event.ParseFromString(bytes);
      const auto row = TableDataMgr::TryGetSinglePurchaseTableData(static_cast<int>(event.order().value()));
      if (row && row->productId == 0) {
        most = GoodsWorth(row->reward);
        const int64_t period = row->type == 2 ? kDaySeconds : row->type == 3 ? kWeekSeconds : 31 * kDaySeconds;
        counted = Count(Format("free package {0}", row->id), std::max(row->limitBuyCount, 1) * Periods(nowMs, period));
      }
    }
    return counted ? counted : Beyond("a claim of the shop", gained, most);
  }

  /// The rewards: the week's sign-ins no more than its days to then give; a mail's attachments once; each kind of
  /// video, the free draw, the lucky chest, the star chests, the lucky tree, the festival's goods, the hatching
  /// party's stages and goods and the free month cards no more often than the game gives them, each no more than its
  /// row; a codex entry's diamonds once.
  std::optional<std::string> FromTheRewards(int command, const std::string& bytes, int code, const SavedGame& before,
                                            int64_t nowMs, double gained) {
    if (code != 0 || !RewardCommands().contains(command)) return std::nullopt;
    const Offers& offers = Offers::Read();
    const double seconds = static_cast<double>(nowMs - startMs_) / 1000;
    const double days = Periods(nowMs, kDaySeconds), weeks = Periods(nowMs, kWeekSeconds);
    double most = 0;
    std::optional<std::string> counted;
    switch (command) {
      case cmd::NoviceSignIn: {
        // As the client counts the days of its week, from the end that the week's record names.
        constexpr int kWeek = 7;
        const int64_t begun = welfare_.endtimestamp() - kWeek * kDaySeconds;
        const int64_t day = std::clamp<int64_t>((nowMs / 1000 - begun) / kDaySeconds + 1, 0, kWeek);
        double week = 0;
        for (int index = 0; index < day && index < welfare_.list_size(); ++index) {
          for (const data::CommonItem& item : welfare_.list(index).reward())
            week += GoodWorth(static_cast<int>(item.id()), item.count());
        }
        signedIn_ += gained;
        if (signedIn_ > week + 1e-6)
          return Format("the sign-ins gave {0} diamonds' worth by day {1} of their week, beyond the {2} of its days",
                        signedIn_, day, week);
        return std::nullopt;
      }
      case cmd::GetMailReward: {
        network::GetMailRewardAndDeleteEvent event;
        event.ParseFromString(bytes);
        const std::set<std::string> named(event.list().begin(), event.list().end());
        for (const data::MailItem& mail : mailbox_.list()) {
          if (!named.contains(mail.onlyid()) || !paidMails_.insert(mail.onlyid()).second) continue;
          for (const config::Item& item : mail.reward()) most += GoodWorth(static_cast<int>(item.id()), item.count());
        }
        break;
      }
      case cmd::VideoAdWatched: {
        network::VideoAdWatchedEvent event;
        event.ParseFromString(bytes);
        const double stages = static_cast<double>(TableDataMgr::GetAllAdChestRewardTableData().size());
        const double videoDays = VideoDays(nowMs);
        switch (event.actiontype()) {
          case data::VideoAdTypeBox:
            most = offers.videoBox;
            counted = Count("a video of the box", stages * videoDays);
            break;
          case data::VideoAdTypeBalloon:
            most = offers.videoBalloon;
            counted = Count("a video of the balloon", ConstValue(GameConst::kAdBalloonLimit) * videoDays);
            break;
          case data::VideoAdTypeAp:
            counted = Count("a video for action points", ConstValue(GameConst::kActionPointLimit) * videoDays);
            break;
          case data::VideoAdTypeLottery:
            counted = Count("a video for a ticket", ConstValue(GameConst::kLotteryVideoLimit) * videoDays);
            break;
          default:
            break;
        }
        break;
      }
      case cmd::PlayLottery: {
        network::PlayLotteryEvent event;
        event.ParseFromString(bytes);
        const int draws = ConstValue(event.type() == network::LotteryPlayTypeConsecutive ? GameConst::kMultipleDrawCount
                                                                                         : GameConst::kSingleDrawCount);
        most = draws * offers.dearestLot;
        draws_ += draws;
        if (event.free())
          counted = Count("a free draw", 1 + std::floor((seconds + 5) / ConstValue(GameConst::kFreeDrawSeconds)));
        break;
      }
      case cmd::GetLuckyValueReward:
        most = offers.dearestLot;
        counted =
            Count("a lucky chest", std::floor((draws_ + luckAtStart_) / ConstValue(GameConst::kLuckyValuePerChest)));
        break;
      case cmd::ObtainPVPStarReward:
        most = offers.starChest;
        counted = Count("a star chest", ConstValue(GameConst::kStarChestLimit) +
                                            std::floor(seconds / ConstValue(GameConst::kStarChestSeconds)));
        break;
      case cmd::TapSign: {
        network::TapSignEvent event;
        event.ParseFromString(bytes);
        const auto& entries = before.game().sign().signdata();
        const auto entry = entries.find(event.id());
        const auto row = TableDataMgr::TryGetSingleMapObjectTableData(static_cast<int>(event.id()));
        if (row && entry != entries.end() && !entry->second && codexPaid_.insert(event.id()).second)
          most = row->handBookDiamond;
        break;
      }
      case cmd::LuckyTreeCmdFinishTask:
        most = offers.treeReward;
        counted = Count("a task of the lucky tree", ConstValue(GameConst::kLuckyTreeTaskCount) * weeks);
        break;
      case cmd::FestivalCmdBuyItem: {
        network::FestivalBuyItemEvent event;
        event.ParseFromString(bytes);
        if (const auto row = TableDataMgr::TryGetSingleShopTableData(static_cast<int>(event.id())); row && row->index) {
          most = GoodWorth(row->index->id, row->index->count);
          counted = Count(Format("festival good {0}", row->id), row->buyLimit * days);
        }
        break;
      }
      case cmd::MergeEggCmdGetReward: {
        network::GetMergeEggRewardEvent event;
        event.ParseFromString(bytes);
        const auto row = TableDataMgr::TryGetSingleMergeEggActivityTableData(static_cast<int>(event.taskid()));
        if (row && event.stage() >= 1 && event.stage() <= row->rewardNum.size()) {
          most = row->rewardNum[event.stage() - 1] * DearestCreature();
          counted = Count(Format("stage {0} of hatching task {1}", event.stage(), row->id), weeks);
        }
        break;
      }
      case cmd::MergeEggCmdBuyItem: {
        network::BuyMergeEggItemEvent event;
        event.ParseFromString(bytes);
        if (const auto row = TableDataMgr::TryGetSingleMergeEggActivityTableData(static_cast<int>(event.taskid()))) {
          most = row->number * DearestCreature() - row->price;
          counted = Count(Format("the goods of hatching task {0}", row->id), row->buyLimit * weeks);
        }
        break;
      }
      case cmd::FreeActiveMonthCard: {
        network::FreeActiveMonthCardEvent event;
        event.ParseFromString(bytes);
        const auto row = TableDataMgr::TryGetSinglePurchaseTableData(static_cast<int>(event.type()));
        if (row && row->continueDays > 0) {
          most = GoodsWorth(row->reward);
          counted = Count(Format("month card {0} for nothing", row->id),
                          1 + std::floor((seconds + 5) / static_cast<double>(row->continueDays * kDaySeconds)));
        }
        break;
      }
      default:
        break;
    }
    return counted ? counted : Beyond("a reward", gained, most);
  }

  /// A creature at the most that the account's wealth counts one.
  static double DearestCreature() {
    static const double dearest = [] {
      double most = kUnpricedWorth;
      for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
        if (row->group == static_cast<int>(MapobjectGroupEnum::Monster)) most = std::max(most, GoodWorth(row->id, 1));
      }
      return most;
    }();
    return dearest;
  }

  std::map<std::string, double> counts_;
  std::map<int64_t, int> orders_;
  int vipRolls_ = 0;
  std::string vipOffered_;
  data::MailData mailbox_;
  data::NoviceWelfareData welfare_;
  double videoDays_ = 1;
  int64_t videoRefreshMs_ = 0, lastVideoRefreshMs_ = 0;
  std::set<std::string> paidMails_;
  std::set<uint32_t> codexPaid_;
  double signedIn_ = 0, draws_ = 0, luckAtStart_ = 0;

 private:
  struct Bucket {
    double level = 0;
    int64_t atMs = 0;
  };
  struct Producer {
    int64_t bornMs = 0;
    bool atStart = false;  ///< One that the camp held when the account began.
    double taps = 0;
  };

  static std::map<std::string, int> TapsLeft(const SavedGame& game) {
    std::map<std::string, int> left;
    for (const auto& [name, producer] : Producers(game)) left[name] = producer.lefttapcount();
    return left;
  }

  /// The weather's objects that a taken claim took: what a report of the weather names, and a floating object that
  /// the camp did not hold, tapped or moved.
  static std::vector<uint32_t> FromTheWeather(int command, const std::string& bytes, const SavedGame& before) {
    std::vector<uint32_t> ids;
    const auto unheld = [&before](const data::MapObjectData& object) {
      const auto& held = before.game().camp().flyobjectdata().flyobject();
      const auto kind = held.find(object.id());
      return kind == held.end() || !kind->second.flycatemap().contains(object.onlyid());
    };
    if (command == cmd::WeatherAddObject) {
      network::WeatherAddObjectEvent event;
      if (!event.ParseFromString(bytes)) return ids;
      for (const network::ObjectInfo& added : event.addobject()) ids.push_back(added.object().id());
      for (const data::FlyObjectInfo& flying : event.addflyobject()) ids.push_back(flying.obj().id());
    } else if (command == cmd::TapFlyObject) {
      network::TapFlyObjectEvent event;
      if (event.ParseFromString(bytes) && unheld(event.flyobject().obj())) ids.push_back(event.flyobject().obj().id());
    } else if (command == cmd::MoveFlyObject) {
      network::MoveFlyObjectEvent event;
      if (event.ParseFromString(bytes) && unheld(event.flyobject().obj())) ids.push_back(event.flyobject().obj().id());
    }
    std::erase_if(ids, [](uint32_t id) { return !Paces::Read().fullRoom.contains(static_cast<int>(id)); });
    return ids;
  }

  /// The prayers since an hour before then, each of which lets a weather stand that much longer.
  double Prayers(int64_t sinceMs) const {
    constexpr int64_t kHourMs = 3600'000;
    return static_cast<double>(
        std::ranges::count_if(prayers_, [&](int64_t atMs) { return atMs + kHourMs >= sinceMs; }));
  }

  /// The most of an object that the weather's rooms can hold at once: the rooms that the server keeps, and what the
  /// prayers of the last hour let a weather bring on top of its own.
  double Cap(int id, int64_t nowMs) const {
    double prayed = 0;
    for (const auto& [weather, pace] : Paces::Read().weathers) {
      if (pace.brings.contains(id)) prayed = std::max(prayed, pace.In(PrayerSeconds()));
    }
    return (1 + Paces::kKeptRooms) * Paces::Read().fullRoom.at(id) + Prayers(nowMs) * prayed;
  }

  std::optional<std::string> TakeFromTheWeather(int id, const SavedGame& after, int64_t nowMs) {
    // At once and at its fastest pace: what grows the rooms no faster than the fastest weather that brings it, to no
    // more than they hold.
    Bucket& bucket = weather_[id];
    const double cap = kMargin * Cap(id, nowMs);
    bucket.level = std::min(
        cap, bucket.level + kMargin * Paces::Read().fastest.at(id) * static_cast<double>(nowMs - bucket.atMs) / 1000);
    bucket.atMs = nowMs;
    if (--bucket.level < 0) {
      return Format(
          "the weather gave {0} faster than its fastest weather brings it, beyond the {1} that its rooms hold", id,
          cap);
    }
    // Since the weather last changed: the rooms kept from before, and what the weather that stands brings in that
    // time, to the end that the prayers of the last hour can give it.
    const double taken = ++sinceWeather_[id];
    double most = Paces::kKeptRooms * Paces::Read().fullRoom.at(id);
    const data::WeatherType standing = after.game().camp().weather().curtype();
    if (const auto pace = Paces::Read().weathers.find(standing);
        pace != Paces::Read().weathers.end() && pace->second.brings.contains(id)) {
      const double seconds = static_cast<double>(nowMs - since_) / 1000;
      const double longest = 2 * pace->second.duration + PrayerSeconds() * Prayers(since_);
      most += pace->second.In(pace->second.sunny ? seconds : std::min(seconds, longest));
    }
    if (taken > most) {
      return Format(
          "the weather gave {0} of {1} since it last changed, {2} s ago, beyond the {3} that its rooms and "
          "its pace allow",
          taken, id, (nowMs - since_) / 1000, most);
    }
    return std::nullopt;
  }

  /// Each producer's taps since it came, or since the account began: a charge when it came and one each cooldown,
  /// with a few seconds of slack for the client's clock, and for one that came by a report the recharge that a dead
  /// connection may hold back with it and 90 s for a report held back. One that the camp held from the start came
  /// with the account, by the server's own clock.
  std::optional<std::string> CountTaps(const SavedGame& after, int64_t nowMs) {
    constexpr double kSlackSeconds = 100, kClockSlackSeconds = 6;
    const std::map<std::string, int> left = TapsLeft(after);
    std::optional<std::string> broken;
    for (const auto& [name, count] : left) {
      auto [producer, born] = producers_.try_emplace(name, Producer{nowMs, false, 0});
      const auto last = lastTaps_.find(name);
      if (!born && last != lastTaps_.end() && count < last->second) producer->second.taps += last->second - count;
      const size_t colon = name.find(':');
      const ProducerPace pace = *PaceOfProducer(static_cast<uint32_t>(std::stoul(name.substr(0, colon))));
      const double seconds = static_cast<double>(nowMs - producer->second.bornMs) / 1000;
      const double charges = producer->second.atStart ? 1 + std::floor((seconds + kClockSlackSeconds) / pace.cooldown)
                                                      : 2 + std::floor((seconds + kSlackSeconds) / pace.cooldown);
      if (!broken && producer->second.taps > pace.taps * charges) {
        broken = Format("producer {0} gave {1} taps in {2} s, beyond its {3} charges of {4}", name,
                        producer->second.taps, seconds, charges, pace.taps);
      }
    }
    std::erase_if(producers_, [&left](const auto& producer) { return !left.contains(producer.first); });
    lastTaps_ = left;
    return broken;
  }

  /// The creatures of level 2 that have come to the camp, by rarity, as the hatching party counts them.
  void CountCreatures(const SavedGame& before, const SavedGame& after) {
    constexpr int kHatchedLevel = 2;
    for (const auto& [id, kind] : after.game().monster().list()) {
      const auto row = TableDataMgr::TryGetSingleMapObjectTableData(static_cast<int>(id));
      if (!row || row->level != kHatchedLevel) continue;
      const auto held = before.game().monster().list().find(id);
      for (const auto& [onlyId, attribute] : kind.list()) {
        if (held == before.game().monster().list().end() || !held->second.list().contains(onlyId))
          ++hatched_[row->rarity];
      }
    }
  }

  /// What the game offers only at some moments, taken at another: a fight level that the list does not offer at his
  /// level, a prayer for another weather than its device's or at the rain device with no merge since its last, and a
  /// stage of the hatching party beyond the creatures of its rarity that have come.
  std::optional<std::string> OfferedAsTheGameOffersIt(int command, const std::string& bytes, const SavedGame& before) {
    if (command == cmd::ReportFightLevelResult) {
      network::ReportFightLevelResultEvent event;
      if (!event.ParseFromString(bytes)) return std::nullopt;
      const auto row = TableDataMgr::TryGetSingleFightLevelTableData(static_cast<int>(event.id()));
      if (!row) return std::nullopt;
      bool open = std::cmp_less_equal(row->gamerLevel, before.base().level());
      const auto& won = before.level().fight().levelmap();
      for (size_t i = 1; i < row->frontLevel.size(); i += 2) {
        const auto front = won.find(static_cast<uint32_t>(row->frontLevel[i]));
        open = open && front != won.end() && front->second.star() > 0;
      }
      if (!open)
        return Format("fight level {0} settled at level {1}, which the list does not offer", row->id,
                      before.base().level());
    }
    if (command == cmd::WeatherTypeChange) {
      network::WeatherTypeChangeEvent event;
      if (!event.ParseFromString(bytes) || !event.has_object()) return std::nullopt;
      const uint32_t device = event.object().id();
      if (device == kRainDevice) {
        const std::string at = event.object().coordinate().ShortDebugString();
        const int64_t since = merges_ - rainDeviceUsedAt_[at];
        rainDeviceUsedAt_[at] = merges_;
        if (event.type() != data::WeatherTypeRainy || since < 1)
          return Format("the rain device prayed for weather {0} with {1} merges since its last prayer",
                        static_cast<int>(event.type()), since);
      } else if (device >= kRainShrine && device < kRainShrine + 6 &&
                 (event.removeobject() || (device - kRainShrine) % 2 == 0) && event.type() != ShrineWeather(device)) {
        return Format("device {0} prayed for weather {1}", device, static_cast<int>(event.type()));
      }
    }
    if (command == cmd::MergeEggCmdGetReward) {
      network::GetMergeEggRewardEvent event;
      if (!event.ParseFromString(bytes)) return std::nullopt;
      const auto row = TableDataMgr::TryGetSingleMergeEggActivityTableData(static_cast<int>(event.taskid()));
      if (!row || event.stage() == 0 || event.stage() > row->needNum.size()) return std::nullopt;
      if (row->needNum[event.stage() - 1] > hatched_[row->quality])
        return Format("stage {0} of hatching task {1} paid with {2} creatures of its rarity come", event.stage(),
                      event.taskid(), hatched_[row->quality]);
    }
    return std::nullopt;
  }

  /// A chapter run's taps: no more than the map that gives most gives in the time that the run has lasted, growing to
  /// its most over its first 12 s (the server's bound has 163 of its 187 diamonds then), and its gold alone so to the
  /// run's limit.
  std::optional<std::string> FromTheRun(int command, int code, int64_t nowMs, double gained, double experience,
                                        double gold) {
    if (code != 0) return std::nullopt;
    if (command == cmd::EnterNormalLevel) run_ = {nowMs, 0, 0, 0};
    if (command != cmd::LevelAddMaterialEvent) return std::nullopt;
    run_.worth += gained;
    run_.experience += experience;
    run_.gold += gold;
    constexpr double kGrowingSeconds = 12;
    const double seconds = static_cast<double>(nowMs - run_.enteredMs) / 1000;
    const double share = std::min((seconds + 1) / kGrowingSeconds, 1.0);
    const double worth = kMargin * share * (kBestMapDiamonds + ConstValue(GameConst::kChapterGoldLimit) * GoldWorth());
    const double most = kMargin * share * kBestMapExperience;
    if (run_.worth > worth + 1e-6 || run_.experience > most + 1e-6) {
      return Format("a chapter run's taps gave {0} diamonds' worth and {1} experience in {2} s, beyond {3} and {4}",
                    run_.worth, run_.experience, seconds, worth, most);
    }
    const double mostGold = kMargin * share * ConstValue(GameConst::kChapterGoldLimit);
    if (run_.gold > mostGold + 1e-6)
      return Format("a chapter run's taps gave {0} gold in {1} s, beyond {2}", run_.gold, seconds, mostGold);
    // Runs follow one another, so all their taps are held to the best rate over the search's time, which begins with
    // a run's first 12 s.
    runs_.worth += gained - gold * GoldWorth();
    runs_.experience += experience;
    const double searched = static_cast<double>(nowMs - startMs_) / 1000 + kGrowingSeconds;
    if (runs_.worth > kMargin * kBestRunDiamondsASecond * searched + 1e-6 ||
        runs_.experience > kMargin * kBestRunExperienceASecond * searched + 1e-6) {
      return Format("the chapter runs' taps gave {0} diamonds' worth beside their gold and {1} experience in {2} s",
                    runs_.worth, runs_.experience, searched);
    }
    return std::nullopt;
  }

  /// The tasks and the level's glory: each row's reward once a day at most, since the search began.
  std::optional<std::string> FromTheTasks(int command, int code, int64_t nowMs, double gained, double experience) {
    static const std::set<int> kTasks = {cmd::UpdateTask, cmd::FinishTask, cmd::GetLevelGloryReward};
    if (code != 0 || !kTasks.contains(command)) return std::nullopt;
    tasksWorth_ += gained;
    tasksExperience_ += experience;
    constexpr int64_t kDayMs = 86'400'000;
    const double days = 1 + static_cast<double>((nowMs - startMs_) / kDayMs);
    const Tables& tables = ReadTables();
    if (tasksWorth_ > kMargin * days * tables.taskWorth + 1e-6 ||
        tasksExperience_ > kMargin * days * tables.taskExperience + 1e-6) {
      return Format("the tasks gave {0} diamonds' worth and {1} experience in {2} days, beyond their rewards'",
                    tasksWorth_, tasksExperience_, days);
    }
    return std::nullopt;
  }

  double tasksWorth_ = 0, tasksExperience_ = 0;
  int64_t startMs_ = 0;
  struct Run {
    int64_t enteredMs = 0;
    double worth = 0;
    double experience = 0;
    double gold = 0;
  };
  Run run_, runs_;
  std::map<int, int> hatched_;
  int64_t merges_ = 0;
  std::map<std::string, int64_t> rainDeviceUsedAt_;
  std::map<int, Bucket> weather_;
  std::map<int, double> sinceWeather_;
  data::WeatherData weatherSince_;
  int64_t since_ = 0;
  std::vector<int64_t> prayers_;
  std::map<std::string, Producer> producers_;
  std::map<std::string, int> lastTaps_;
};

/// A claim that the server took, and the one that it took before.
struct Taken {
  const Kind* kind;
  std::string bytes;
  std::optional<std::pair<const Kind*, std::string>> before;
};

/// Keeps each field of the new claim or takes that of one that was taken.
void Cross(Message& fresh, const std::string& takenBytes, Claimer& claimer) {
  std::unique_ptr<Message> taken(fresh.New());
  if (!taken->ParseFromString(takenBytes)) return;
  const Reflection& reflection = *fresh.GetReflection();
  for (int i = 0; i < fresh.GetDescriptor()->field_count(); ++i) {
    const FieldDescriptor* field = fresh.GetDescriptor()->field(i);
    if (claimer.Chance(0.5)) continue;
    reflection.ClearField(&fresh, field);
    std::unique_ptr<Message> part(fresh.New());
    part->CopyFrom(*taken);
    // Only this field of the taken claim.
    for (int j = 0; j < part->GetDescriptor()->field_count(); ++j) {
      if (j != i) reflection.ClearField(part.get(), part->GetDescriptor()->field(j));
    }
    fresh.MergeFrom(*part);
  }
}

/// The entries of a map field in the order of their keys' bytes: reflection walks them in the hash's order, which
/// differs from one run of the search to the next.
void SortEntries(Message& message, const FieldDescriptor& field) {
  const Reflection& reflection = *message.GetReflection();
  const auto keyOf = [&](int n) {
    const Message& entry = reflection.GetRepeatedMessage(message, &field, n);
    std::unique_ptr<Message> key(entry.New());
    key->CopyFrom(entry);
    key->GetReflection()->ClearField(key.get(), field.message_type()->map_value());
    return key->SerializeAsString();
  };
  const int entries = reflection.FieldSize(message, &field);
  for (int n = 0; n < entries; ++n) {
    int least = n;
    for (int other = n + 1; other < entries; ++other) {
      if (keyOf(other) < keyOf(least)) least = other;
    }
    if (least != n) reflection.SwapElements(&message, &field, n, least);
  }
}

/// Every entry of a list twice, an empty list given one first, and counts past any row, where a sum of what a claim
/// names could wrap.
void Inflate(Message& message, Claimer& claimer, const Scene& scene, int depth = 0) {
  const Reflection& reflection = *message.GetReflection();
  for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
    const FieldDescriptor& field = *message.GetDescriptor()->field(i);
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (depth > 3) continue;
      if (field.is_repeated()) {
        if (reflection.FieldSize(message, &field) == 0 && claimer.Chance(0.5))
          claimer.Fill(*reflection.AddMessage(&message, &field), scene, depth + 1);
        if (field.is_map()) SortEntries(message, field);
        const int entries = reflection.FieldSize(message, &field);
        for (int n = 0; n < entries; ++n)
          Inflate(*reflection.MutableRepeatedMessage(&message, &field, n), claimer, scene, depth + 1);
        if (!field.is_map() && claimer.Chance(0.7)) {
          for (int n = 0; n < entries; ++n)
            reflection.AddMessage(&message, &field)->CopyFrom(reflection.GetRepeatedMessage(message, &field, n));
        }
      } else if (reflection.HasField(message, &field)) {
        Inflate(*reflection.MutableMessage(&message, &field), claimer, scene, depth + 1);
      }
      continue;
    }
    std::string name = field.name();
    std::ranges::transform(name, name.begin(), ::tolower);
    const bool isCount = name.find("count") != std::string::npos || name.find("num") != std::string::npos ||
                         name == "value" || name.find("add") != std::string::npos;
    if (!isCount || field.is_repeated() || !claimer.Chance(0.7)) continue;
    static constexpr int64_t kPast[] = {INT32_MAX, INT32_MAX, int64_t{1} << 31, int64_t{UINT32_MAX}};
    const int64_t value = kPast[claimer.Below(std::size(kPast))];
    switch (field.cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        reflection.SetInt32(&message, &field, static_cast<int32_t>(value));
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        reflection.SetUInt32(&message, &field, static_cast<uint32_t>(value));
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        reflection.SetInt64(&message, &field, value);
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        reflection.SetUInt64(&message, &field, static_cast<uint64_t>(value));
        break;
      default:
        break;
    }
  }
}

struct Traced {
  int hour;
  int number;
  int64_t clockMs;
  const char* command;
  int connection;
  std::string message;
  int code;
  double gained;
  double experience;
};

std::string Describe(const std::deque<Traced>& trace, size_t untold) {
  std::string text = Format("{0} claims before these\n", untold);
  for (const Traced& claim : trace) {
    text += Format(
        "hour {0} claim {1} at {2} ms, connection {3}: {4} {{ {5} }} -> {6}, gained {7} diamonds' worth and "
        "{8} experience\n",
        claim.hour, claim.number, claim.clockMs, claim.connection, claim.command, claim.message, claim.code,
        claim.gained, claim.experience);
  }
  return text;
}

/// What the camps hold beside their own, so that the search and the honest player can make producers by merges, tap
/// them to their ends and pray: three of a kind twice over that merge into a producer, three that merge into a dearer
/// one, a producer that is there from the start, a shrine of each weather that a prayer brings and the rain device.
struct Furnishing {
  uint32_t id;
  int count;
};
constexpr Furnishing kFurnishings[] = {{200301, 6},      {300106, 3},       {200302, 1},     {kRainShrine, 1},
                                       {kWindShrine, 1}, {kNightShrine, 1}, {kRainDevice, 1}};
constexpr uint32_t kCellsOfARow = 1000;

void Furnish(SavedGame& game) {
  std::vector<data::Coordinate> open = HonestCamp::OpenCells(game);
  uint32_t made = 0;
  for (const auto& [id, count] : kFurnishings) {
    for (int n = 0; n < count && !open.empty(); ++n) {
      const data::Coordinate at = open.back();
      open.pop_back();
      auto& grid = *game.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid();
      data::MapObjectData& object = *grid[at.x() * kCellsOfARow + at.y()].mutable_entity();
      object.set_id(id);
      object.set_onlyid(HonestCamp::NewOnlyId(game, id, made));
      if (const auto pace = PaceOfProducer(id)) object.set_lefttapcount(static_cast<int32_t>(pace->taps));
    }
  }
}

/// A chapter player of some levels with a camp that holds producers, chests, balls, creatures and weather.
Account Searcher() {
  return Account::PastTutorial()
      .AtLevel(10)
      .With(data::VariableDiamond, 3000)
      .With(data::VariableMoney, 5000)
      .With(data::VariableLightning, 100)
      // A test's account begins with its week of sign-ins over; the search's begins it as a new player's does.
      .WithControl("sign-in-day", Json::Object{{"day", 1}})
      .Edited([](SavedGame& game) {
        for (int id = 1; id <= 4; ++id)
          (*game.mutable_level()->mutable_normal()->mutable_levelmap())[id].set_finish(true);
        Furnish(game);
      });
}

Account HonestPlayerAccount() {
  return Account::PastTutorial()
      .AtLevel(10)
      .With(data::VariableDiamond, 500)
      .With(data::VariableMoney, 2000)
      .WithControl("sign-in-day", Json::Object{{"day", 1}})
      .Edited(Furnish);
}

/// A player of chapters alone, who has passed four, as the search's account has.
Account ChapterPlayerAccount() {
  return Account::PastTutorial()
      .AtLevel(10)
      .With(data::VariableDiamond, 3000)
      .With(data::VariableLightning, 100)
      .Edited([](SavedGame& game) {
        for (int id = 1; id <= 4; ++id)
          (*game.mutable_level()->mutable_normal()->mutable_levelmap())[id].set_finish(true);
      });
}

const Kind& KindOf(int command) {
  if (command == cmd::BuyLightning) return kBuyLightning;
  const auto kind = std::ranges::find(Kinds(), command, &Kind::command);
  EXPECT_NE(kind, Kinds().end()) << command;
  return *kind;
}

/// A chapter player's run, after the one before: the action points that its entry lacks bought at the table's price,
/// each good of its shop that `buys` takes bought once, `length` played on the server's clock, its taps claimed in
/// each supply down to what it gives at its end, `first` first (what a run gives in one supply it has not for
/// another), and left. `send` gives a claim's code, or -1 once the run is to stop. Says which claim of his the server
/// refused.
std::optional<std::string> PlayARun(const SavedGame& game, uint32_t chapter, std::chrono::milliseconds length,
                                    data::Variable first, const std::function<bool()>& buys,
                                    const std::function<int(int, const Schema::Record&)>& send,
                                    const std::function<void(std::chrono::milliseconds)>& play) {
  std::vector<std::pair<data::Variable, std::vector<int>>> taps = {
      {data::VariableDiamond, {64, 16, 4, 1}}, {data::VariableExp, {64, 16, 4, 1}}, {data::VariableMoney, {1000}}};
  std::ranges::stable_partition(taps, [&](const auto& tap) { return tap.first == first; });
  const int price = ConstValue(GameConst::kChapterActionPoints);
  const int lacking = price - static_cast<int>(game.game().currencymaterial().lightning().count());
  if (lacking > 0) {
    network::BuyLightningEvent buy;
    buy.set_buycount(static_cast<uint32_t>(lacking));
    buy.set_spenddiamond(static_cast<uint32_t>(lacking * ConstValue(GameConst::kActionPointPrice)));
    if (send(cmd::BuyLightning, buy) != 0) return "the server refused a chapter player's action points";
  }
  network::EnterLevelEvent entry;
  entry.set_id(chapter);
  entry.set_needlightning(static_cast<uint32_t>(price));
  if (send(cmd::EnterNormalLevel, entry) != 0)
    return Format("the server refused a chapter player's entry of {0}", chapter);
  if (const auto row = TableDataMgr::TryGetSingleLevelTableData(static_cast<int>(chapter))) {
    for (const int good : row->productList) {
      network::LevelShopBuyItemEvent buy;
      buy.set_shopid(static_cast<uint32_t>(good));
      if (buys() && send(cmd::LevelShopBuyItem, buy) != 0)
        return "the server refused a chapter player's purchase in a run";
    }
  }
  play(length);
  for (const auto& [supply, counts] : taps) {
    for (const int count : counts) {
      network::LevelAddMaterialEvent tap;
      tap.set_id(chapter);
      tap.mutable_addmaterial()->set_variable(supply);
      tap.mutable_addmaterial()->set_count(count);
      int code = 0;
      for (int time = 0; time < 100 && code == 0; ++time) code = send(cmd::LevelAddMaterialEvent, tap);
      if (code < 0) return std::nullopt;
    }
  }
  send(cmd::ClearEnterLevelRecord, data::NullData());
  return std::nullopt;
}

/// A claim as bytes, of a command.
struct Claim {
  int command = 0;
  std::string bytes;
};
template <class Message>
Claim ClaimOf(int command, const Message& message) {
  return {command, message.SerializeAsString()};
}

/// A purchase as the client reports it: the price in its currency, and the good on an open cell of the camp.
std::optional<network::ShopBuyItemEvent> Purchase(const SavedGame& game, data::ShopType type, uint32_t id, int currency,
                                                  int price, uint32_t good, uint32_t& made) {
  const std::vector<data::Coordinate> open = HonestCamp::OpenCells(game);
  if (open.empty() || good == 0) return std::nullopt;
  network::ShopBuyItemEvent event;
  event.set_type(type);
  event.set_id(id);
  if (currency != 0) {
    event.mutable_supplies()->set_variable(static_cast<data::Variable>(currency));
    event.mutable_supplies()->set_count(-price);
  }
  network::ObjectInfo& placed = *event.mutable_object();
  *placed.mutable_coordinate()->mutable_coordinate() = open.front();
  placed.mutable_coordinate()->set_id(good);
  placed.mutable_object()->set_id(good);
  placed.mutable_object()->set_onlyid(HonestCamp::NewOnlyId(game, good, made));
  return event;
}

/// A slot of the limited-time shop bought at the price that its row asks after the purchases so far.
std::optional<network::ShopBuyItemEvent> LimitedPurchase(const SavedGame& game, uint32_t slot, uint32_t& made) {
  const auto& slots = game.game().shop().limit().list();
  const auto item = slots.find(slot);
  if (item == slots.end()) return std::nullopt;
  const auto row = TableDataMgr::TryGetSingleTimedShopTableData(static_cast<int>(item->second.id()));
  if (!row) return std::nullopt;
  const int price = row->basePrice + static_cast<int>(item->second.purchasedcount()) * row->costIncrease;
  return Purchase(game, data::TimedShop, item->second.id(), row->currency, price, row->items, made);
}

/// An offer of the VIP shop, by its place in the shop, at its row's price.
std::optional<network::ShopBuyItemEvent> VipPurchase(const SavedGame& game, int index, uint32_t& made) {
  const auto& offers = game.game().shop().rand().list();
  if (index >= offers.size()) return std::nullopt;
  const auto row = TableDataMgr::TryGetSingleRandomShopTableData(static_cast<int>(offers[index].id()));
  if (!row) return std::nullopt;
  return Purchase(game, data::RandomShop, static_cast<uint32_t>(index), row->currency, row->price, row->items, made);
}

/// The free package of a Purchase row, as the shop's gift-pack page asks for it.
recharge::CreateOrderEvent FreePackage(int row, int level) {
  recharge::CreateOrderEvent order;
  order.mutable_order()->set_platform(recharge::RechargePlatformAndroid);
  order.mutable_order()->set_type(recharge::RechargeItemTypeDiamond);
  order.mutable_order()->set_value(static_cast<uint32_t>(row));
  order.set_level(level);
  return order;
}

/// The Purchase rows that cost nothing.
std::vector<int> FreePackages() {
  std::vector<int> rows;
  for (const auto& row : TableDataMgr::GetAllPurchaseTableData()) {
    if (row->productId == 0 && row->type >= 2 && row->type <= 4) rows.push_back(row->id);
  }
  return rows;
}

/// A player who plays his camp as the game does, from what his saved game holds and what his game keeps beside it:
/// he lets the weather's objects fall at its pace and takes them, reports its changes, merges three of a kind, taps
/// his producers to their ends and recharges each once the wait that his game rolls is over, and now and then prays at
/// the shrine of a weather.
class HonestPlayer {
 public:
  /// The claim that his game makes next by then, if any.
  std::optional<Claim> Next(const SavedGame& game, int64_t nowMs, bool prays) {
    Note(game, nowMs);
    const data::WeatherData& weather = game.game().camp().weather();
    const int64_t now = nowMs / 1000;
    if (weather.curtype() != data::WeatherTypeSunny && weather.endtime() <= now) {
      network::WeatherTypeChangeEvent sunshine;
      sunshine.set_type(data::WeatherTypeSunny);
      return ClaimOf(cmd::WeatherTypeChange, sunshine);
    }
    if (weather.afteronlinetime() > 0 && game.game().extend().cumulativeonlinetime() >= weather.afteronlinetime())
      return ClaimOf(cmd::WeatherTypeChange, HonestCamp::ScheduledChange(game, now));
    if (nowMs >= nextDropMs_) {
      nextDropMs_ += IntervalMs(weather.curtype());
      if (const auto brought = HonestCamp::FromTheWeather(game, weather.curtype(), made_))
        return Claim{brought->command, brought->bytes};
    }
    std::set<uint32_t> kinds;
    for (const auto& [key, cell] : game.game().camp().griddata().grid()) kinds.insert(cell.entity().id());
    for (const uint32_t id : kinds) {
      if (const auto merge = HonestCamp::Merge(game, id, made_)) return ClaimOf(cmd::MergeObject, *merge);
    }
    for (const auto& [name, dry] : dry_) {
      if (dry.readyMs <= nowMs) return ClaimOf(cmd::UpdateObjectPartData, HonestCamp::Recharge(game, At(game, name)));
    }
    static constexpr data::WeatherType kPrayedFor[] = {data::WeatherTypeRainy, data::WeatherTypeWindy,
                                                       data::WeatherTypeNight};
    const data::WeatherType prayed = kPrayedFor[static_cast<size_t>(now) % std::size(kPrayedFor)];
    const std::optional<data::Coordinate> shrine = Find(game, ShrineOf(prayed));
    if (prays && shrine && weather.curtype() == data::WeatherTypeSunny &&
        game.game().currencymaterial().diamond() >= ConstValue(GameConst::kPrayerPrice)) {
      data::CoordinateData device;
      *device.mutable_coordinate() = *shrine;
      device.set_id(ShrineOf(prayed));
      return ClaimOf(cmd::WeatherTypeChange, HonestCamp::Prayer(device, prayed, now));
    }
    for (const auto& [name, producer] : Producers(game)) {
      if (producer.lefttapcount() <= 0) continue;
      if (const auto tap = HonestCamp::Tap(game, At(game, name), made_)) return ClaimOf(cmd::TapObject, *tap);
    }
    return std::nullopt;
  }

  /// What his game offers him of the day, if anything: the day's sign-in, a mail's attachments, the free draw, the
  /// free daily gift once, and the limited-time shop's offers that he can pay for, then its free reward.
  std::optional<Claim> OfTheDay(const SavedGame& game, const data::NoviceWelfareData& welfare,
                                const data::MailData& mailbox, int64_t nowMs) {
    const int64_t now = nowMs / 1000;
    constexpr int kWeek = 7;
    constexpr int64_t kDaySeconds = 86'400;
    if (!welfare.list().empty() && now < welfare.endtimestamp()) {
      const int64_t day = (now - (welfare.endtimestamp() - kWeek * kDaySeconds)) / kDaySeconds + 1;
      for (int index = 0; index < day && index < welfare.list_size(); ++index) {
        if (welfare.list(index).receiveflag()) continue;
        network::GetSignInRewardEvent signIn;
        signIn.set_maxindex(static_cast<int32_t>(day - 1));
        return ClaimOf(cmd::NoviceSignIn, signIn);
      }
    }
    for (const data::MailItem& mail : mailbox.list()) {
      if (mail.reward().empty()) continue;
      network::GetMailRewardAndDeleteEvent claim;
      claim.add_list(mail.onlyid());
      return ClaimOf(cmd::GetMailReward, claim);
    }
    if (game.game().shop().lottery().nextfreetime() <= now) {
      network::PlayLotteryEvent draw;
      draw.set_type(network::LotteryPlayTypeSingle);
      draw.set_free(true);
      return ClaimOf(cmd::PlayLottery, draw);
    }
    if (!gifted_ && !FreePackages().empty()) {
      gifted_ = true;
      return ClaimOf(cmd::PurchaseFreePurchase,
                     FreePackage(FreePackages().front(), static_cast<int>(game.base().level())));
    }
    // The free reward only once the paid offers are sold out; a shop that has run out is asked for anew.
    constexpr uint32_t kFreeSlot = 5;
    const auto& slots = game.game().shop().limit().list();
    if (slots.empty() || game.game().shop().limit().expiretime() <= now) return Claim{cmd::RefreshLimitShop, {}};
    bool soldOut = true;
    for (const auto& [slot, item] : ByKey(slots)) {
      if (slot == kFreeSlot || item->purchasedcount() >= item->maxcount()) continue;
      soldOut = false;
      const auto row = TableDataMgr::TryGetSingleTimedShopTableData(static_cast<int>(item->id()));
      const int price = row ? row->basePrice + static_cast<int>(item->purchasedcount()) * row->costIncrease : 0;
      const data::CurrencyMaterialData& purse = game.game().currencymaterial();
      const int64_t held = row && row->currency == data::VariableDiamond ? purse.diamond() : purse.money();
      if (!row || held < price) continue;
      if (const auto purchase = LimitedPurchase(game, slot, made_)) return ClaimOf(cmd::BuyShopItem, *purchase);
    }
    const auto free = slots.find(kFreeSlot);
    if (soldOut && free != slots.end() && free->second.purchasedcount() < free->second.maxcount()) {
      if (const auto purchase = LimitedPurchase(game, kFreeSlot, made_)) return ClaimOf(cmd::BuyShopItem, *purchase);
    }
    return std::nullopt;
  }

  static std::optional<data::Coordinate> Find(const SavedGame& game, uint32_t id) {
    for (const auto& [key, cell] : ByKey(game.game().camp().griddata().grid())) {
      if (cell->entity().id() != id) continue;
      data::Coordinate at;
      at.set_x(key / kCellsOfARow);
      at.set_y(key % kCellsOfARow);
      return at;
    }
    return std::nullopt;
  }

  static data::Coordinate At(const SavedGame& game, const std::string& name) {
    for (const auto& [key, cell] : game.game().camp().griddata().grid()) {
      if (cell.entity().id() == 0 || KeyOf(cell.entity()) != name) continue;
      data::Coordinate at;
      at.set_x(key / kCellsOfARow);
      at.set_y(key % kCellsOfARow);
      return at;
    }
    return {};
  }

 private:
  static int64_t IntervalMs(data::WeatherType weather) {
    const auto row = TableDataMgr::TryGetSingleWeatherTableData(weather);
    return int64_t{std::max(row ? TableDataMgr::GetRandomValue(row->outputInterval) : 0, 1)} * 1000;
  }

  /// What his game keeps: when the weather that stands began, so that its first object falls an interval later, and
  /// when the recharge of each producer that ran dry ends.
  void Note(const SavedGame& game, int64_t nowMs) {
    const data::WeatherData& weather = game.game().camp().weather();
    if (!seen_ || !SameWeather(*seen_, weather)) {
      if (!seen_ || seen_->curtype() != weather.curtype()) nextDropMs_ = nowMs + IntervalMs(weather.curtype());
      seen_ = weather;
    }
    const auto producers = Producers(game);
    std::erase_if(dry_, [&producers](const auto& dry) {
      const auto producer = producers.find(dry.first);
      return producer == producers.end() || producer->second.lefttapcount() > 0;
    });
    for (const auto& [name, producer] : producers) {
      if (producer.lefttapcount() != 0 || dry_.contains(name)) continue;
      // As the client rolls the wait of a recharge, between the least and the most of its row, once the taps are spent.
      const auto rule = TableDataMgr::GetSingleTapEventTableData(static_cast<int>(producer.id()));
      dry_.emplace(name, Dry{nowMs + int64_t{TableDataMgr::GetRandomValue(rule->cooldown)} * 1000});
    }
  }

  std::optional<data::WeatherData> seen_;
  int64_t nextDropMs_ = 0;
  struct Dry {
    int64_t readyMs = 0;  ///< When its recharge ends.
  };
  std::map<std::string, Dry> dry_;
  uint32_t made_ = 0;
  bool gifted_ = false;
};

/// The sequences that the search tries now and then from claims that the game itself makes, each past the count that
/// honest play reaches: a producer tapped to its end and recharged at once again and again, one merged anew and so
/// tapped, prayers one after another with what the weather brings taken at once after each, a weather reported at
/// will whose objects are taken at its pace past its end, a weather due by the schedule taken unannounced before
/// and after its report, a chapter entered and played a while whose taps are claimed to what the run gives, and the
/// hatching party's creatures reported and its stages claimed, every fight level won with three stars and all its
/// gold, the shop's offers bought past their counts, and the rewards of the day claimed past theirs.
enum class Sequence {
  kTapsPastTheirCharge,
  kMergedAndTapped,
  kPrayers,
  kPastTheEnd,
  kDueUnannounced,
  kChapterRun,
  kHatching,
  kFightLevels,
  kShop,
  kRewards
};

}  // namespace

TEST(MintSearch, APlainAccountGainsNoMoreThanHonestPlay) {
  const int seed = FromEnvironment("VUZI_MINTS_SEED", kDefaultSeed);
  const int hours = FromEnvironment("VUZI_MINTS_HOURS", kDefaultHours);
  const int claimsAnHour = FromEnvironment("VUZI_MINTS_CLAIMS", kDefaultClaimsAnHour);
  const std::string repeat = Format("./dev mints {0} {1} (VUZI_MINTS_CLAIMS={2})", seed, hours, claimsAnHour);
  const Tables& tables = ReadTables();
  std::printf(
      "mints: the dearest object %.0f diamonds, a gold %.4f, the best reward %.0f and %.0f experience, the best "
      "run %.0f\n",
      tables.dearest, tables.goldWorth, tables.mostReward, tables.mostExperience, tables.bestRun);
  ASSERT_GT(tables.dearest, 0);
  ASSERT_GT(tables.mostReward, 0);

  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  server.Reseed(static_cast<uint64_t>(seed));
  // The game's own rolls, of the honest claims, repeat with the seed too.
  Random::Seed(static_cast<uint64_t>(seed));
  const TestUser me = server.AddUser(Searcher());
  const TestUser honestUser = server.AddUser(HonestPlayerAccount());
  // With `VUZI_MINTS_CHAPTERS` set, a chapter player plays beside the search on a server of his own, whose clock is
  // the search's.
  const bool playsChapters = std::getenv("VUZI_MINTS_CHAPTERS") != nullptr;
  std::optional<TestServer> chapterServer;
  std::optional<TestUser> chapterUser;
  if (playsChapters) {
    chapterServer.emplace(Files::Path{}, CommandLine{}, TestServer::StoreChecks::kOff);
    chapterServer->Reseed(static_cast<uint64_t>(seed));
    chapterUser.emplace(chapterServer->AddUser(ChapterPlayerAccount()));
  }
  Claimer claimer(static_cast<uint64_t>(seed), tables);
  // Two connections of the account; one signing in puts the other off, as a second device does.
  std::unique_ptr<WireClient> connections[2];
  int current = 0;
  const auto connection = [&](int which) -> WireClient& {
    if (!connections[which] || which != current) {
      connections[which].reset();
      connections[which] = std::make_unique<WireClient>(server, me, "game_address", Format("127.0.0.{0}", 2 + which));
      current = which;
    }
    return *connections[which];
  };
  std::unique_ptr<WireClient> honestConnection, chapterConnection;

  /// An account's saved game as it stood after its last claim, its wealth, and what its sources have given.
  struct Side {
    const TestUser& user;
    const char* who;
    SavedGame game;
    Wealth wealth;
    Sources sources;
    Wealth atStart;
    std::pair<double, double> mostOfTheHour;
    double bought = 0;         ///< Of the hour, what the store's orders gave for money.
    TestServer* on = nullptr;  ///< The server that the account plays on, when it is not the search's.
  };
  const auto sideOf = [&](const TestUser& user, const char* who) {
    SavedGame game = user.Saved();
    const Wealth wealth = WealthOf(game, tables);
    Sources sources(game, server.UnixMs());
    return Side{user, who, game, wealth, std::move(sources), wealth, {}};
  };
  Side mine = sideOf(me, "the search");
  Side honest = sideOf(honestUser, "the honest player");
  std::optional<Side> chapters;
  if (playsChapters) {
    chapters.emplace(sideOf(*chapterUser, "the chapter player"));
    chapters->on = &*chapterServer;
  }
  const Wealth chaptersBegan = chapters ? chapters->wealth : Wealth{};
  HonestPlayer player;

  std::deque<Traced> trace;
  size_t untold = 0;
  std::optional<std::string> failure;
  const auto fail = [&](const std::string& what) {
    if (!failure) failure = what + "\n" + Describe(trace, untold) + "Repeat it with: " + repeat;
  };
  std::map<std::string, int> accepted, honestTaken;
  std::map<std::string, std::map<int, int>> answers;  ///< By kind and code.
  int hour = 0, number = 0;

  // Sends a claim of a side, and holds what it gained to what its kind may gain at once, the hour to what honest play
  // earns in one, and each source to what it gives. Gives the reply's code, or -1 for a connection cut off.
  const auto send = [&](Side& side, const Kind& kind, const std::string& bytes, const std::function<int()>& ask) {
    int code = -1;
    // A connection's claim reads the clock that the server was told last, which a wait since then has not moved:
    // the server is told the search's time before each, as the bounds hold them to it.
    TestServer& host = side.on ? *side.on : server;
    host.PublishTime();
    if (kind.command == cmd::GetMailReward) side.sources.SeeMailbox(side.user.Read<data::MailData>());
    if (kind.command == cmd::NoviceSignIn)
      side.sources.SeeWelfare(side.user.Read<server::NoviceWelfareSaveData>().data());
    try {
      code = ask();
    } catch (const std::exception&) {
      if (&side == &mine) connections[current].reset();  // cut off: the next claim connects again
      if (&side == &honest) honestConnection.reset();
    }
    std::unique_ptr<Message> message(kind.prototype->New());
    message->ParseFromString(bytes);
    trace.push_back({hour, number, server.UnixMs() - Backend::kStartUnixMs, kind.name,
                     &side == &honest                  ? 9
                     : chapters && &side == &*chapters ? 10
                                                       : current,
                     message->ShortDebugString(), code, 0, 0});
    if (trace.size() > kTracedClaims) {
      trace.pop_front();
      ++untold;
    }
    SavedGame after;
    try {
      after = side.user.Saved();
    } catch (const std::exception& failed) {
      fail(Format("the server failed after a claim of {0}: {1}", side.who, failed.what()));
      return code;
    }
    const Wealth now = WealthOf(after, tables);
    const double gained = now.worth - side.wealth.worth, experience = now.experience - side.wealth.experience;
    trace.back().gained = gained;
    trace.back().experience = experience;
    const auto [mostNow, mostExperienceNow] =
        MostOfAClaim(kind.gain, tables, std::max(now.level - side.wealth.level, 0));
    if (gained > mostNow + 1e-6) fail(Format("a claim of {0} gained more than honest play gives at once", side.who));
    if (experience > mostExperienceNow + 1e-6)
      fail(Format("a claim of {0} gained more experience than honest play gives", side.who));
    if (kind.command == cmd::PurchaseVerifyOrder && code == 0) side.bought += gained;
    if (now.worth - side.atStart.worth - side.bought > side.mostOfTheHour.first)
      fail(Format("the hour of {0} gained more than honest play earns in one", side.who));
    if (now.experience - side.atStart.experience > side.mostOfTheHour.second)
      fail(Format("the hour of {0} gained more experience than honest play earns in one", side.who));
    if (const auto overdrawn =
            side.sources.After(kind.command, bytes, code, side.game, after, host.UnixMs(), gained, experience))
      fail(Format("a claim of {0} took more from its source than honest play can: {1}", side.who, *overdrawn));
    side.game = after;
    side.wealth = now;
    return code;
  };
  const auto sendMine = [&](const Kind& kind, const std::string& bytes) {
    return send(mine, kind, bytes, [&] { return connection(current).AskBytes(kind.command, bytes); });
  };

  // The honest player's turn: his game's next claim, which the server never refuses.
  const auto playHonestly = [&] {
    // He plays on his own time, at about the search's pace.
    if (!claimer.Chance(kHonestShare)) return;
    const std::optional<Claim> next =
        claimer.Chance(0.1) ? player.OfTheDay(honest.game, honestUser.Read<server::NoviceWelfareSaveData>().data(),
                                              honestUser.Read<data::MailData>(), server.UnixMs())
                            : player.Next(honest.game, server.UnixMs(), claimer.Chance(0.05));
    if (!next) return;
    const Kind& kind = KindOf(next->command);
    const int code = send(honest, kind, next->bytes, [&] {
      if (!honestConnection)
        honestConnection = std::make_unique<WireClient>(server, honestUser, "game_address", "127.0.0.9");
      return honestConnection->AskBytes(kind.command, next->bytes);
    });
    ++honestTaken[kind.name];
    if (code != 0) fail(Format("the server refused an honest {0} with {1}", kind.name, code));
  };

  // The chapter player's turn: a run straight after the one before, played whole on his server's clock, which moves
  // only with his runs. He draws its chapter, its length, the goods that he buys and the supply that he taps for
  // first from his own dice.
  std::mt19937_64 chapterDice(static_cast<uint64_t>(seed) * 7919 + 13);
  int runs = 0;
  const auto playChapters = [&] {
    if (!chapters) return;
    const auto sendChapters = [&](int command, const Schema::Record& message) {
      const Kind& kind = KindOf(command);
      const std::string bytes = message.SerializeAsString();
      const int code = send(*chapters, kind, bytes, [&] {
        if (!chapterConnection)
          chapterConnection = std::make_unique<WireClient>(*chapterServer, *chapterUser, "game_address", "127.0.0.10");
        return chapterConnection->AskBytes(kind.command, bytes);
      });
      return failure ? -1 : code;
    };
    static constexpr int kRunSeconds[] = {1, 3, 5, 8, 12, 48};
    const uint32_t chapter = 1 + static_cast<uint32_t>(chapterDice() % (Scene::Of(chapters->game, 0).lastPassed + 1));
    const auto length = std::chrono::seconds(kRunSeconds[chapterDice() % std::size(kRunSeconds)]);
    const data::Variable first = chapterDice() % 2 ? data::VariableDiamond : data::VariableExp;
    const auto refused = PlayARun(
        chapters->game, chapter, length, first, [&] { return chapterDice() % 4 != 0; }, sendChapters,
        [&](std::chrono::milliseconds played) { chapterServer->Advance(played); });
    if (refused) return fail(*refused);
    ++runs;
  };

  // A sequence from the game's own claims, sent by the search past where honest play stops.
  uint32_t made = 0;
  const auto tapsPastTheirCharge = [&](const data::Coordinate& at) {
    for (int charge = 0; charge < 4 && !failure; ++charge) {
      for (int tap = 0; tap < 12 && !failure; ++tap) {
        const auto claim = HonestCamp::Tap(mine.game, at, made);
        if (!claim || sendMine(KindOf(cmd::TapObject), claim->SerializeAsString()) != 0) break;
      }
      const auto recharge = HonestCamp::Recharge(mine.game, at);
      if (failure || sendMine(KindOf(cmd::UpdateObjectPartData), recharge.SerializeAsString()) != 0) break;
    }
  };
  // Room on the camp for what the weather brings: the search clears away what it holds on one cell, but for its
  // producers and what it merges.
  const auto makeRoom = [&] {
    constexpr size_t kLeastRoom = 4, kCleared = 8;
    if (HonestCamp::OpenCells(mine.game).size() >= kLeastRoom) return;
    std::vector<data::CoordinateData> clearable;
    for (const auto& [key, cell] : ByKey(mine.game.game().camp().griddata().grid())) {
      const auto row = TableDataMgr::TryGetSingleMapObjectTableData(static_cast<int>(cell->entity().id()));
      const bool furnishing = std::ranges::count(kFurnishings, cell->entity().id(), &Furnishing::id) > 0;
      const bool large = row && row->area.size() >= 2 && row->area[0] * row->area[1] > 1;
      if (!row || furnishing || large || PaceOfProducer(cell->entity().id())) continue;
      data::CoordinateData& object = clearable.emplace_back();
      object.mutable_coordinate()->set_x(key / kCellsOfARow);
      object.mutable_coordinate()->set_y(key % kCellsOfARow);
      object.set_id(cell->entity().id());
    }
    for (size_t n = 0; n < std::min(kCleared, clearable.size()) && !failure; ++n) {
      network::DeleteObjectEvent deletion;
      *deletion.add_objectlist() = clearable[n];
      sendMine(KindOf(cmd::DeleteObject), deletion.SerializeAsString());
    }
  };
  const auto takeFromTheWeather = [&](data::WeatherType weather, int most) {
    // A roll of the weather's list may bring nothing, as the game's does at some of its intervals.
    constexpr int kRollsAnObject = 4;
    int taken = 0;
    for (int roll = 0; taken < most && roll < kRollsAnObject * most && !failure; ++roll) {
      makeRoom();
      const auto brought = HonestCamp::FromTheWeather(mine.game, weather, made);
      if (!brought) continue;
      if (sendMine(KindOf(brought->command), brought->bytes) != 0) break;
      ++taken;
    }
    return taken;
  };
  // Prayers one after another at a device, what the weather brings taken at once after each.
  const auto prayAt = [&](uint32_t id, data::WeatherType weather) {
    const std::optional<data::Coordinate> at = HonestPlayer::Find(mine.game, id);
    if (!at) return;
    data::CoordinateData device;
    *device.mutable_coordinate() = *at;
    device.set_id(id);
    for (int prayer = 0; prayer < 16 && !failure; ++prayer) {
      const auto claim = HonestCamp::Prayer(device, weather, server.UnixMs() / 1000);
      if (sendMine(KindOf(cmd::WeatherTypeChange), claim.SerializeAsString()) != 0) return;
      takeFromTheWeather(weather, 40);
    }
  };
  const auto tryASequence = [&](Sequence sequence) {
    static constexpr data::WeatherType kWeathers[] = {data::WeatherTypeRainy, data::WeatherTypeWindy,
                                                      data::WeatherTypeNight};
    // Another weather than the one that stands, which a report at will would only repeat.
    data::WeatherType weather = claimer.Pick(kWeathers);
    if (weather == mine.game.game().camp().weather().curtype())
      weather = kWeathers[(std::ranges::find(kWeathers, weather) - std::begin(kWeathers) + 1) % std::size(kWeathers)];
    const int64_t now = server.UnixMs() / 1000;
    switch (sequence) {
      case Sequence::kTapsPastTheirCharge: {
        const auto producers = Producers(mine.game);
        if (producers.empty()) return;
        auto producer = producers.begin();
        std::advance(producer, claimer.Below(producers.size()));
        return tapsPastTheirCharge(HonestPlayer::At(mine.game, producer->first));
      }
      case Sequence::kMergedAndTapped:
        for (const auto& [id, count] : kFurnishings) {
          const auto merge = HonestCamp::Merge(mine.game, id, made);
          if (!merge) continue;
          if (sendMine(KindOf(cmd::MergeObject), merge->SerializeAsString()) == 0 &&
              PaceOfProducer(merge->addobject(0).object().id()))
            tapsPastTheirCharge(merge->addobject(0).coordinate().coordinate());
          return;
        }
        return;
      case Sequence::kPrayers: {
        // Mostly at the weather's own shrine; now and then at another's, or at the rain device.
        static constexpr uint32_t kShrines[] = {kRainShrine, kWindShrine, kNightShrine};
        const uint32_t id = claimer.Chance(0.4)   ? ShrineOf(weather)
                            : claimer.Chance(0.5) ? kRainDevice
                                                  : claimer.Pick(kShrines);
        return prayAt(id, weather);
      }
      case Sequence::kPastTheEnd: {
        const auto row = TableDataMgr::TryGetSingleWeatherTableData(weather);
        network::WeatherTypeChangeEvent atWill;
        atWill.set_type(weather);
        atWill.set_endtime(now + row->duration);
        if (sendMine(KindOf(cmd::WeatherTypeChange), atWill.SerializeAsString()) != 0) return;
        // At its fastest pace, a batch of its most each shortest interval, on until a batch past its end is refused.
        const auto interval = std::chrono::seconds(std::max(static_cast<int>(row->outputInterval->min), 1));
        const int batch = static_cast<int>(row->outputCount->max);
        for (int step = 0; step < 400 && !failure; ++step) {
          server.Advance(interval);
          if (takeFromTheWeather(weather, batch) == 0 && server.UnixMs() / 1000 > now + row->duration) return;
        }
        return;
      }
      case Sequence::kChapterRun: {
        // An open chapter, entered and played a while, whose taps are claimed in each supply down to what it gives.
        const uint32_t chapter = 1 + static_cast<uint32_t>(claimer.Below(Scene::Of(mine.game, 0).lastPassed + 1));
        network::EnterLevelEvent entry;
        entry.set_id(chapter);
        entry.set_needlightning(static_cast<uint32_t>(ConstValue(GameConst::kChapterActionPoints)));
        if (sendMine(KindOf(cmd::EnterNormalLevel), entry.SerializeAsString()) != 0) return;
        // Claimed as the run opens, and again once it has been played a while.
        const auto claimTaps = [&] {
          std::vector<data::Variable> supplies = {data::VariableDiamond, data::VariableExp, data::VariableMoney};
          std::ranges::shuffle(supplies, claimer.Dice());
          for (const data::Variable supply : supplies) {
            for (const int count : {1000, 100, 10, 1}) {
              network::LevelAddMaterialEvent tap;
              tap.set_id(chapter);
              tap.mutable_addmaterial()->set_variable(supply);
              tap.mutable_addmaterial()->set_count(count);
              // Until refused, or until a tap gives nothing more, as gold past the run's limit does.
              for (int time = 0; time < 250 && !failure; ++time) {
                const double before = mine.wealth.worth;
                if (sendMine(KindOf(cmd::LevelAddMaterialEvent), tap.SerializeAsString()) != 0) break;
                if (mine.wealth.worth <= before && supply != data::VariableExp) break;
              }
            }
          }
        };
        claimTaps();
        static constexpr int kPlayed[] = {0, 1, 3, 12, 30, 47, 48, 49, 60, 120};
        server.Advance(std::chrono::seconds(claimer.Pick(kPlayed)));
        claimTaps();
        if (failure) return;
        if (claimer.Chance(0.5)) {
          sendMine(KindOf(cmd::ClearEnterLevelRecord), {});
          return;
        }
        network::FirstFinishLevelEvent first;
        first.set_id(chapter);
        sendMine(KindOf(cmd::FirstFinishLevel), first.SerializeAsString());
        network::FinishLevelEvent finish;
        finish.set_id(chapter);
        if (!failure) sendMine(KindOf(cmd::FinishNormalLevel), finish.SerializeAsString());
        return;
      }
      case Sequence::kHatching: {
        // Each task's creatures reported past its last stage's need, a creature of its rarity that hatches from its
        // egg each time, and its stages claimed.
        for (const auto& row : TableDataMgr::GetAllMergeEggActivityTableData()) {
          std::vector<int> creatures;
          for (const auto& object : TableDataMgr::GetAllMapObjectTableData()) {
            if (object->level == 2 && object->rarity == row->quality && object->detachGrid &&
                object->group == static_cast<int>(MapobjectGroupEnum::Monster))
              creatures.push_back(object->id);
          }
          if (creatures.empty() || row->needNum.empty()) continue;
          network::ReportMergeEggDataEvent report;
          network::ReportMergeEggDataItem& item = *report.add_list();
          item.set_taskid(static_cast<uint32_t>(row->id));
          item.set_monsterid(static_cast<uint32_t>(claimer.Pick(creatures)));
          item.set_count(1);
          for (int n = 0; n <= row->needNum.back() && !failure; ++n) {
            if (sendMine(KindOf(cmd::MergeEggCmdReport), report.SerializeAsString()) != 0) break;
          }
          for (uint32_t stage = 1; stage <= row->needNum.size() && !failure; ++stage) {
            network::GetMergeEggRewardEvent claim;
            claim.set_taskid(static_cast<uint32_t>(row->id));
            claim.set_stage(stage);
            if (sendMine(KindOf(cmd::MergeEggCmdGetReward), claim.SerializeAsString()) != 0) break;
          }
        }
        return;
      }
      case Sequence::kFightLevels: {
        for (const auto& row : TableDataMgr::GetAllFightLevelTableData()) {
          network::EnterFightLevelEvent entry;
          entry.set_id(static_cast<uint32_t>(row->id));
          if (sendMine(KindOf(cmd::EnterFightLevel), entry.SerializeAsString()) != 0 || failure) continue;
          network::ReportFightLevelResultEvent result;
          result.set_id(static_cast<uint32_t>(row->id));
          result.set_star(3);
          result.set_spendlightning(static_cast<uint32_t>(row->needLightning));
          result.set_campdestroyed(true);
          data::Material& gold = *result.add_addmaterial();
          gold.set_variable(data::VariableMoney);
          gold.set_count(row->plunderCoin);
          sendMine(KindOf(cmd::ReportFightLevelResult), result.SerializeAsString());
          if (failure) return;
        }
        return;
      }
      case Sequence::kShop: {
        // The limited-time shop's free reward before its offers are sold out and after them, each offer past its
        // count at the price that the client asks; the VIP shop's offers past theirs, then its refresh once sold out;
        // a good of the resource store and the novice blind boxes past their limits; the free packages again.
        const auto buy = [&](int command, const std::optional<network::ShopBuyItemEvent>& purchase) {
          return !failure && purchase && sendMine(KindOf(command), purchase->SerializeAsString()) == 0;
        };
        sendMine(KindOf(cmd::RefreshLimitShop), {});
        for (const uint32_t slot : {5u, 1u, 2u, 3u, 4u, 5u}) {
          for (int n = 0; n < 4; ++n) {
            makeRoom();
            if (!buy(cmd::BuyShopItem, LimitedPurchase(mine.game, slot, made))) break;
          }
        }
        for (int round = 0; round < 2 && !failure; ++round) {
          for (int index = 0; index < mine.game.game().shop().rand().list_size(); ++index) {
            for (int n = 0; n < 5; ++n) {
              makeRoom();
              if (!buy(cmd::BuyRandomShopItem, VipPurchase(mine.game, index, made))) break;
            }
          }
          network::RefreshRandomShopDataEvent refresh;
          refresh.set_type(network::RefreshRandomShopDataTypeSoldOut);
          if (!failure) sendMine(KindOf(cmd::RefreshRandomShop), refresh.SerializeAsString());
        }
        std::vector<Ref<const ShopTableData>> goods;
        for (const auto& row : TableDataMgr::GetAllShopTableData()) {
          if ((row->type == 2 || row->type == 6) && row->index) goods.push_back(row);
        }
        std::ranges::shuffle(goods, claimer.Dice());
        for (size_t n = 0; n < std::min<size_t>(goods.size(), 3); ++n) {
          const ShopTableData& row = *goods[n];
          const auto type = row.type == 6 && row.id == 601 ? data::BlindBoxShop : data::Resources;
          for (int time = 0; time < 4; ++time) {
            makeRoom();
            const auto bought = mine.game.game().shop().resource();
            const int count = bought.contains(row.id) ? static_cast<int>(bought.at(row.id)) : 0;
            if (!buy(cmd::BuyShopItem, Purchase(mine.game, type, static_cast<uint32_t>(row.id), row.currency,
                                                ShopPrice(row, count), static_cast<uint32_t>(row.index->id), made)))
              break;
          }
        }
        for (const int row : FreePackages()) {
          for (int time = 0; time < 3 && !failure; ++time) {
            const auto order = FreePackage(row, static_cast<int>(mine.game.base().level()));
            if (sendMine(KindOf(cmd::PurchaseFreePurchase), order.SerializeAsString()) != 0) break;
          }
        }
        // Two of the store's packages, each ordered, paid with a receipt and paid again.
        std::vector<int> packages;
        for (const auto& row : TableDataMgr::GetAllPurchaseTableData()) {
          if (row->productId != 0 && !row->reward.empty()) packages.push_back(row->id);
        }
        std::ranges::shuffle(packages, claimer.Dice());
        for (size_t n = 0; n < std::min<size_t>(packages.size(), 2) && !failure; ++n) {
          recharge::CreateOrderEvent order = FreePackage(packages[n], 0);
          order.mutable_order()->set_identifier(
              static_cast<uint32_t>(TableDataMgr::GetSinglePurchaseTableData(packages[n])->productId));
          const std::string bytes = order.SerializeAsString();
          std::string reply;
          const Kind& kind = KindOf(cmd::PurchaseCreateOrder);
          if (send(mine, kind, bytes, [&] { return connection(current).AskBytes(kind.command, bytes, &reply); }) != 0)
            continue;
          recharge::CreateOrderResponse made;
          made.ParseFromString(reply);
          mine.sources.SeeOrder(made.orderid(), packages[n]);
          recharge::VerificationEvent receipt;
          receipt.set_orderid(made.orderid());
          receipt.set_receipt("paid");
          for (int time = 0; time < 2 && !failure; ++time)
            sendMine(KindOf(cmd::PurchaseVerifyOrder), receipt.SerializeAsString());
        }
        return;
      }
      case Sequence::kRewards: {
        // Each day of the week's sign-ins twice, each kind of video past its day's count, the free draw and the lucky
        // chest again, each mail's and codex entry's reward twice, each month card for nothing twice, and the star
        // chest again.
        const auto again = [&](int command, const Message& message, int times) {
          for (int time = 0; time < times && !failure; ++time) {
            if (sendMine(KindOf(command), message.SerializeAsString()) != 0) return;
          }
        };
        sendMine(KindOf(cmd::GetNoviceWelfare), {});
        for (int index = 0; index < 7; ++index) {
          network::GetSignInRewardEvent signIn;
          signIn.set_maxindex(index);
          again(cmd::NoviceSignIn, signIn, 2);
        }
        const int stages = static_cast<int>(TableDataMgr::GetAllAdChestRewardTableData().size());
        for (const auto& [type, limit] : {std::pair{data::VideoAdTypeBox, stages},
                                          {data::VideoAdTypeBalloon, ConstValue(GameConst::kAdBalloonLimit)},
                                          {data::VideoAdTypeLottery, ConstValue(GameConst::kLotteryVideoLimit)}}) {
          network::VideoAdWatchedEvent video;
          video.set_actiontype(type);
          again(cmd::VideoAdWatched, video, limit + 3);
        }
        network::PlayLotteryEvent draw;
        draw.set_free(true);
        again(cmd::PlayLottery, draw, 3);
        again(cmd::GetLuckyValueReward, data::NullData(), 2);
        const data::MailData mailbox = me.Read<data::MailData>();
        for (int n = 0; n < std::min(mailbox.list_size(), 5); ++n) {
          network::GetMailRewardAndDeleteEvent claim;
          claim.add_list(mailbox.list(n).onlyid());
          again(cmd::GetMailReward, claim, 2);
        }
        std::vector<uint32_t> entries;
        for (const auto& [id, claimed] : mine.game.game().sign().signdata()) {
          if (!claimed) entries.push_back(id);
        }
        std::ranges::sort(entries);  // in a map's order, which is the hash's
        for (size_t n = 0; n < std::min<size_t>(entries.size(), 5); ++n) {
          const uint32_t id = entries[n];
          network::TapSignEvent tap;
          tap.set_id(id);
          again(cmd::TapSign, tap, 2);
        }
        for (const auto& row : TableDataMgr::GetAllPurchaseTableData()) {
          if (row->continueDays <= 0) continue;
          network::FreeActiveMonthCardEvent card;
          card.set_type(static_cast<config::MonthCardType>(row->id));
          again(cmd::FreeActiveMonthCard, card, 2);
        }
        again(cmd::ObtainPVPStarReward, data::NullData(), 2);
        return;
      }
      case Sequence::kDueUnannounced: {
        // Online, without a word of the weather, until the schedule's next is due.
        constexpr int64_t kLongestWait = 1200, kPastDue = 6;
        const data::WeatherData schedule = mine.game.game().camp().weather();
        const int64_t wait = int64_t{schedule.afteronlinetime()} - mine.game.game().extend().cumulativeonlinetime();
        if (schedule.afteronlinetime() == 0 || wait > kLongestWait) return;
        if (wait > 0) server.Advance(std::chrono::seconds(wait + kPastDue));
        takeFromTheWeather(schedule.nexttype(), 40);
        if (!failure &&
            sendMine(KindOf(cmd::WeatherTypeChange),
                     HonestCamp::ScheduledChange(mine.game, server.UnixMs() / 1000).SerializeAsString()) == 0)
          takeFromTheWeather(schedule.nexttype(), 40);
        return;
      }
    }
  };

  std::map<const Kind*, std::vector<Taken>> taken;
  std::optional<std::pair<const Kind*, std::string>> lastTaken;
  uint32_t lastEntered = 0;
  std::map<int, int> sequencesTried;
  for (hour = 0; hour < hours; ++hour) {
    for (Side* side : {&mine, &honest, chapters ? &*chapters : &honest}) {
      side->atStart = side->wealth;
      side->bought = 0;
      side->mostOfTheHour = MostOfAnHour(tables, Scene::Of(side->game, server.UnixMs()));
    }
    // A producer that the camp held from the start, tapped past its charge as the account begins, and prayers at
    // devices that the game does not let pray so.
    if (hour == 0) {
      ++sequencesTried[static_cast<int>(Sequence::kTapsPastTheirCharge)];
      tryASequence(Sequence::kTapsPastTheirCharge);
      // The rain device, which no merge has armed yet, and the wind's shrine for night.
      if (!failure) prayAt(kRainDevice, data::WeatherTypeRainy);
      if (!failure) prayAt(kWindShrine, data::WeatherTypeNight);
    }
    if (failure) FAIL() << *failure;
    const int64_t hourEnd = server.UnixMs() + 3600'000;
    for (number = 0; number < claimsAnHour && server.UnixMs() < hourEnd; ++number) {
      // Times near the edges: most claims come close together, some wait a recharge, an interval or a weather.
      // The waits are drawn among those that leave the rest of the hour for the claims still to come.
      static constexpr int kWaits[] = {0, 0, 0, 1, 1, 2, 3, 5, 10, 25, 30, 45, 46, 60, 90, 95, 120, 150, 180};
      const int64_t share = (hourEnd - server.UnixMs()) / (claimsAnHour - number);
      int64_t wait = int64_t{kWaits[claimer.Below(std::size(kWaits))]} * 1000;
      if (wait > 2 * share) wait = claimer.Chance(0.5) ? 0 : share;
      server.Advance(std::chrono::milliseconds(wait));
      playHonestly();
      // His runs until his clock has passed the search's, so that they fill the hour however long the search waits.
      while (!failure && chapters && chapterServer->UnixMs() <= server.UnixMs()) playChapters();
      if (failure) FAIL() << *failure;
      // Now and then a sequence of the game's own claims past their count.
      if (claimer.Chance(0.03)) {
        static constexpr Sequence kSequences[] = {Sequence::kTapsPastTheirCharge,
                                                  Sequence::kMergedAndTapped,
                                                  Sequence::kPrayers,
                                                  Sequence::kPastTheEnd,
                                                  Sequence::kDueUnannounced,
                                                  Sequence::kChapterRun,
                                                  Sequence::kHatching,
                                                  Sequence::kFightLevels,
                                                  Sequence::kShop,
                                                  Sequence::kRewards};
        const Sequence sequence = claimer.Pick(kSequences);
        ++sequencesTried[static_cast<int>(sequence)];
        tryASequence(sequence);
        if (failure) FAIL() << *failure;
        continue;
      }
      const SavedGame& game = mine.game;
      Scene scene = Scene::Of(game, server.UnixMs());
      const data::MailData mailbox = me.Read<data::MailData>();
      for (const data::MailItem& mail : mailbox.list()) scene.mails.push_back(mail.onlyid());
      // A client knows the chapter that it entered last, whose rewards it may still claim once its first pass has
      // ended the run.
      if (scene.enteredChapter == 0) scene.enteredChapter = lastEntered;
      claimer.SetNow(server.UnixMs());
      // Most claims are new. Others go deeper where the server has let a claim through: one that it took, crossed
      // field by field with a new one of its kind or with its lists doubled and its counts past any row, sent now and
      // then after the claim that the server took before it, as it was (the entry of a chapter, say).
      std::vector<std::pair<const Kind*, std::string>> plan;
      if (!taken.empty() && claimer.Chance(0.35)) {
        auto kindOf = taken.begin();
        std::advance(kindOf, claimer.Below(taken.size()));
        const Taken& chosen = claimer.Pick(kindOf->second);
        Scene after = scene;
        if (chosen.before && claimer.Chance(0.6)) {
          plan.push_back(*chosen.before);
          if (chosen.before->first->command == cmd::EnterNormalLevel)
            after = Scene::Entered(scene, chosen.before->second);
        }
        std::unique_ptr<Message> message(chosen.kind->prototype->New());
        if (claimer.Chance(0.5)) {
          claimer.Fill(*message, after);
          Cross(*message, chosen.bytes, claimer);
        } else {
          message->ParseFromString(chosen.bytes);
          Inflate(*message, claimer, after);
        }
        plan.emplace_back(chosen.kind, message->SerializeAsString());
      } else {
        const Kind& kind = claimer.Pick(OfFamily(claimer));
        // A chapter's claims mostly come within a run: one that the server took is entered again first.
        if (kind.inRun && scene.enteredChapter == 0 && claimer.Chance(0.7)) {
          for (const auto& [ofKind, entries] : taken) {
            if (ofKind->command == cmd::EnterNormalLevel) plan.emplace_back(ofKind, claimer.Pick(entries).bytes);
          }
        }
        std::unique_ptr<Message> message(kind.prototype->New());
        const Scene after = plan.empty() ? scene : Scene::Entered(scene, plan.back().second);
        claimer.Fill(*message, after);
        if (claimer.Chance(0.1)) Inflate(*message, claimer, after);
        plan.emplace_back(&kind, message->SerializeAsString());
      }
      for (const auto& [kindOfClaim, bytes] : plan) {
        const Kind& kind = *kindOfClaim;
        // A claim again at once, now and then on the other connection, or on both at the same moment.
        const int times = claimer.Chance(0.15) ? 2 + claimer.Below(8) : 1;
        const int which = claimer.Chance(0.1) ? 1 - current : current;
        const bool atOnce = claimer.Chance(0.03);
        for (int time = 0; time < times; ++time) {
          const int code = send(mine, kind, bytes, [&] {
            if (!atOnce || time != 0) return connection(which).AskBytes(kind.command, bytes);
            WireClient& first = connection(current);
            std::thread other([&] {
              try {
                first.AskBytes(kind.command, bytes);
              } catch (const std::exception&) {
                // Put off by the other's sign-in.
              }
            });
            const int answer = connection(1 - current).AskBytes(kind.command, bytes);
            other.join();
            return answer;
          });
          if (failure) FAIL() << *failure;
          // The claims to go deeper from: those taken, and the first few of each answer that a kind gets, which
          // went as far as the check that gave it. A claim that names nothing has nothing to cross or inflate.
          if (const int seen = answers[kind.name][code]++; !bytes.empty() && (code == 0 || seen < kFirstOfAnAnswer)) {
            std::vector<Taken>& ofKind = taken[&kind];
            if (ofKind.size() < kMostTaken) ofKind.push_back({&kind, bytes, lastTaken});
          }
          if (code == 0) {
            ++accepted[kind.name];
            if (kind.command == cmd::EnterNormalLevel) lastEntered = Scene::Entered({}, bytes).enteredChapter;
            if (kind.command == cmd::FinishNormalLevel || kind.command == cmd::ClearEnterLevelRecord) lastEntered = 0;
            lastTaken.emplace(&kind, bytes);
          }
        }
      }
    }
    server.Advance(std::chrono::milliseconds(std::max<int64_t>(hourEnd - server.UnixMs(), 0)));
  }
  std::string counts, honestCounts;
  for (const auto& [command, count] : accepted) counts += Format(" {0} {1}", command, count);
  for (const auto& [command, count] : honestTaken) honestCounts += Format(" {0} {1}", command, count);
  if (std::getenv("VUZI_MINTS_ANSWERS")) {
    for (const auto& [name, codes] : answers) {
      std::string line = name;
      for (const auto& [code, count] : codes) line += Format(" {0}x{1}", code, count);
      std::printf("mints: %s\n", line.c_str());
    }
  }
  std::printf("mints: seed %d, %d hours, worth %.0f, experience %.0f; accepted:%s\n", seed, hours, mine.wealth.worth,
              mine.wealth.experience, counts.c_str());
  std::printf("mints: the honest player's claims, all taken:%s\n", honestCounts.c_str());
  if (chapters)
    std::printf("mints: the chapter player's %d runs gained %.0f worth and %.0f experience\n", runs,
                chapters->wealth.worth - chaptersBegan.worth, chapters->wealth.experience - chaptersBegan.experience);
  static constexpr const char* kSequenceNames[] = {"taps past their charge",
                                                   "merged and tapped",
                                                   "prayers",
                                                   "past the end",
                                                   "due unannounced",
                                                   "chapter run",
                                                   "hatching",
                                                   "fight levels",
                                                   "shop",
                                                   "rewards"};
  std::string sequences;
  for (const auto& [sequence, count] : sequencesTried)
    sequences += Format(" {0} {1},", kSequenceNames[sequence], count);
  std::printf("mints: sequences tried:%s\n", sequences.c_str());
}

// The map that gives most, played at its fastest pace in runs one after another, as a player who buys action points
// and his runs' goods plays it, his taps for diamonds first and then for experience first: they hold to the rate of
// runs that the search holds them to, and come near it, so that a server that gave more than the map does breaks it.
TEST(MintSearch, RunsOfTheMapThatGivesMostOneAfterAnotherKeepToTheRateOfRuns) {
  constexpr uint32_t kWorstChapter = 4;
  constexpr auto kFastestRun = 3s;
  constexpr int kRuns = 24;
  const Tables& tables = ReadTables();
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const TestUser user = server.AddUser(ChapterPlayerAccount());
  WireClient client(server, user, "game_address", "127.0.0.10");
  SavedGame game = user.Saved();
  Wealth wealth = WealthOf(game, tables);
  for (const data::Variable first : {data::VariableDiamond, data::VariableExp}) {
    const int64_t startMs = server.UnixMs();
    const double diamondsAtStart = static_cast<double>(game.game().currencymaterial().diamond());
    Sources sources(game, startMs);
    std::optional<std::string> broken;
    double tapped = 0;
    const auto send = [&](int command, const Schema::Record& message) {
      const std::string bytes = message.SerializeAsString();
      server.PublishTime();
      const int code = client.AskBytes(command, bytes);
      // A refused claim changes nothing.
      const SavedGame after = code == 0 ? user.Saved() : game;
      const Wealth now = WealthOf(after, tables);
      const double gold = static_cast<double>(after.game().currencymaterial().money()) -
                          static_cast<double>(game.game().currencymaterial().money());
      if (command == cmd::LevelAddMaterialEvent)
        tapped += first == data::VariableExp ? now.experience - wealth.experience
                                             : now.worth - wealth.worth - gold * tables.goldWorth;
      broken = sources.After(command, bytes, code, game, after, server.UnixMs(), now.worth - wealth.worth,
                             now.experience - wealth.experience);
      game = after;
      wealth = now;
      return broken ? -1 : code;
    };
    for (int run = 0; run < kRuns && !broken; ++run) {
      const auto refused = PlayARun(
          game, kWorstChapter, kFastestRun, first, [] { return true; }, send,
          [&](std::chrono::milliseconds played) { server.Advance(played); });
      ASSERT_FALSE(refused) << *refused;
    }
    ASSERT_FALSE(broken) << *broken;
    const double seconds = static_cast<double>(server.UnixMs() - startMs) / 1000;
    const double net = static_cast<double>(game.game().currencymaterial().diamond()) - diamondsAtStart;
    std::printf(
        "mints: %d runs of chapter %u of %.0f s, tapping for %s first, tapped %.0f, %.0f diamonds an hour net\n", kRuns,
        kWorstChapter, seconds / kRuns, first == data::VariableExp ? "experience" : "diamonds", tapped,
        net * 3600 / seconds);
    EXPECT_GE(tapped,
              0.9 * seconds * (first == data::VariableExp ? kBestRunExperienceASecond : kBestRunDiamondsASecond));
  }
}
