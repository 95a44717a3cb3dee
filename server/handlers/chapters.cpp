// Merge chapters and fight levels. Both are played on the client, which also rolls a chapter's rewards.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>

#include "base/json.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "server/camp/camp.h"
#include "server/core/outcomes.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/handlers/fight_reports.h"
#include "tables/records/map_template.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr uint32_t kMostStars = 3;
/// The chapter whose rewards may be taken; a first pass clears the mark of entry before they are.
constexpr char kUnclaimedChapter[] = "unclaimed chapter";

data::NormalLevelData& Chapters(User& user) { return *user.Levels().mutable_normal(); }

data::NormalLevelItem& ChapterRecord(User& user, uint32_t id) {
  data::NormalLevelItem& record = (*Chapters(user).mutable_levelmap())[id];
  record.set_id(id);
  return record;
}

Ref<const FightLevelTableData> FightLevelRow(uint32_t id) {
  const auto row = TableDataMgr::TryGetSingleFightLevelTableData(id);
  Require(row != nullptr, network::StatusIdError);
  return row;
}

data::FightLevelItem& FightRecord(User& user, const FightLevelTableData& row) {
  data::FightLevelItem& record = (*user.Levels().mutable_fight()->mutable_levelmap())[row.id];
  if (record.id() == 0) (*record.mutable_surplusmaterial())[data::VariableMoney] = row.plunderCoin;
  record.set_id(row.id);
  return record;
}

/// What the taps of the run have given, by supply; and when it began.
constexpr char kRunGains[] = "chapter run gains";
constexpr char kRunStart[] = "chapter run start";

/// 0 for none.
void MarkEntered(User& user, uint32_t id) {
  Chapters(user).set_curenterid(id);
  Chapters(user).clear_buymap();
  Chapters(user).clear_curaddcount();
  user.Note(kRunGains) = Json::Object{};
  user.Number(kRunStart) = id != 0 ? ServerTime::Now() : 0;
}

/// As the chapter list offers it: a chapter of the list, of the player's level, at most one past the last passed.
void RequireOpen(User& user, const LevelTableData& row) {
  constexpr int kListedKind = 1;
  Require(row.levelType == kListedKind && row.putIn, network::StatusLevelIdError);
  Require(user.Level() >= row.gamerLevel, network::StatusLevelError);
  uint32_t lastPassed = 0;
  for (const auto& [id, record] : Chapters(user).levelmap()) {
    if (record.finish()) lastPassed = std::max(lastPassed, id);
  }
  Require(std::cmp_less_equal(row.id, lastPassed + 1), network::StatusLevelIdError);
}

void Enter(User& user, const network::EnterLevelEvent& event) {
  const auto row = TableDataMgr::TryGetSingleLevelTableData(event.id());
  Require(row != nullptr, network::StatusIdError);
  RequireOpen(user, *row);
  const int price = ConstValue(GameConst::kChapterActionPoints);
  Require(std::cmp_equal(event.needlightning(), price), network::StatusLightningError);
  FightReports::SpendActionPoints(user, price);
  user.Spend(data::VariableDiamond, event.needdiamond());
  MarkEntered(user, event.id());
  user.Number(kUnclaimedChapter) = event.id();
}

void Leave(User& user) {
  MarkEntered(user, 0);
  user.Number(kUnclaimedChapter) = 0;
}

/// The row of the chapter that the user has entered and not been rewarded for.
Ref<const LevelTableData> UnclaimedChapter(User& user, uint32_t id) {
  Require(id != 0 && user.Number(kUnclaimedChapter) == id, network::StatusIdError);
  return TableDataMgr::GetSingleLevelTableData(id);
}

network::CommonRewardResponse PassFirstTime(User& user, const network::FirstFinishLevelEvent& event) {
  const auto row = UnclaimedChapter(user, event.id());
  MarkEntered(user, 0);
  data::NormalLevelItem& record = ChapterRecord(user, event.id());
  network::CommonRewardResponse reply;
  if (!record.finish())
    *reply.mutable_reward() = user.Grant({row->firstPassReward.begin(), row->firstPassReward.end()});
  record.set_finish(true);
  return reply;
}

/// Whether the free rewards of a win are one outcome of the client's rolls, less what the player left out: the reward
/// of each task done, two of one object of the first list, one of the second three times and one of the third for
/// each task not done. An object that several lists can give may come from any of them. The third list is rolled for
/// the tasks whose rewards the list holds: a task done under the reward screen, before a kill and the screen shown
/// again, is reported with a list rolled before it.
bool IsRolledFreeReward(const LevelTableData& row, const std::map<int, int64_t>& claimed,
                        const std::map<int, int>& ofTasks) {
  constexpr int kMainCount = 2;
  int tasksDone = 0;
  for (const auto [reward, tasks] : ofTasks) {
    const auto paid = claimed.find(reward);
    tasksDone += paid == claimed.end() ? 0 : static_cast<int>(std::min<int64_t>(tasks, paid->second));
  }
  const int rollsB = row.freeRewardNumB ? static_cast<int>(kMostStars) : 0;
  const int rollsC = row.freeRewardNumC ? std::max(static_cast<int>(kMostStars) - tasksDone, 0) : 0;
  const std::set<int> listA = Outcomes::OfList(row.freeRewardA);
  const std::set<int> listB = Outcomes::OfList(row.freeRewardB);
  const std::set<int> listC = Outcomes::OfList(row.freeRewardC);
  std::vector<int> mainChoices = {0};  // none at all
  mainChoices.insert(mainChoices.end(), listA.begin(), listA.end());
  return std::ranges::any_of(mainChoices, [&](int main) {
    int64_t onlyB = 0, onlyC = 0, either = 0;
    for (const auto [id, count] : claimed) {
      int64_t left = count - (id == main ? kMainCount : 0);
      if (const auto task = ofTasks.find(id); task != ofTasks.end()) left -= task->second;
      if (left <= 0) continue;  // less than was rolled is no gain
      const bool inB = listB.contains(id) && rollsB > 0, inC = listC.contains(id) && rollsC > 0;
      if (!inB && !inC) return false;
      (inB && inC ? either : inB ? onlyB : onlyC) += left;
    }
    return onlyB <= rollsB && onlyC <= rollsC && onlyB + onlyC + either <= rollsB + rollsC;
  });
}

/// The goods of a win: some of the paid list and some of the objects for sale on the map, at their price in diamonds
/// with the discount for many.
void RequireBoughtAtPrice(const LevelTableData& row, const network::BuyItem& buy) {
  constexpr int kObjectsOfTheMap = 4;
  constexpr int kFullRate = 10000;
  const std::set<int> paid = Outcomes::OfList(row.payReward);
  int64_t cost = 0, count = 0;
  for (const data::CommonItem& item : buy.buylist()) {
    const auto object = TableDataMgr::TryGetSingleMapObjectTableData(item.id());
    Require(object && item.count() > 0 && (object->salePrice >= 1 || paid.contains(object->id)),
            network::StatusIdError);
    cost += int64_t{object->salePrice} * item.count();
    count += item.count();
  }
  const int most = (row.payRewardNum ? static_cast<int>(row.payRewardNum->max) : 0) + kObjectsOfTheMap;
  const bool discounted = count >= ConstValue(GameConst::kChapterRewardDiscountCount);
  const int rate = discounted ? ConstValue(GameConst::kChapterRewardDiscountRate) : kFullRate;
  Require(count <= most && int64_t{buy.spenddiamond()} == cost * rate / kFullRate, network::StatusDiamondNotMatch);
}

network::CommonRewardResponse Finish(User& user, const network::FinishLevelEvent& event) {
  const auto row = UnclaimedChapter(user, event.id());
  Leave(user);
  data::NormalLevelItem& record = ChapterRecord(user, event.id());
  record.set_finish(true);
  std::map<int, int> ofTasks;
  std::set<uint32_t> named;
  for (const uint32_t task : event.finishtasks()) {
    // Each task is done once in a run, and pays once.
    Require(std::ranges::count(row->taskList, static_cast<int>(task)) > 0 && named.insert(task).second,
            network::StatusIdError);
    if (std::ranges::count(record.completedtasks(), task) == 0) record.add_completedtasks(task);
    if (const auto taskRow = TableDataMgr::TryGetSingleTaskTableData(static_cast<int>(task));
        taskRow && taskRow->reward) {
      ++ofTasks[taskRow->reward->id];
    }
  }

  // Summed wide: two entries of one object, each of 2^31 - 1, would wrap an int round to a count that the rolls give.
  std::map<int, int64_t> free;
  for (const data::CommonItem& item : event.reward()) {
    Require(item.count() > 0, network::StatusRewardError);
    free[static_cast<int>(item.id())] += item.count();
  }
  Require(IsRolledFreeReward(*row, free, ofTasks), network::StatusRewardError);
  RequireBoughtAtPrice(*row, event.buy());

  std::vector<Article> items;
  for (const auto* list : {&event.reward(), &event.buy().buylist()}) {
    for (const data::CommonItem& item : *list) {
      Require(TableDataMgr::TryGetSingleMapObjectTableData(item.id()) != nullptr, network::StatusIdError);
      items.push_back({static_cast<int>(item.id()), static_cast<int>(item.count())});
    }
  }
  const uint32_t price = event.buy().spenddiamond();
  user.Spend(data::VariableDiamond, price);
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = user.Grant(items);
  if (price > 0) (*reply.mutable_reward()->mutable_materialmap())[data::VariableDiamond] -= price;
  return reply;
}

/// The good stays on the chapter's map, of which the server knows nothing.
network::CommonRewardResponse BuyInChapter(User& user, const network::LevelShopBuyItemEvent& event) {
  const auto level = UnclaimedChapter(user, Chapters(user).curenterid());
  Require(std::ranges::count(level->productList, static_cast<int>(event.shopid())) > 0, network::StatusIdError);
  const auto good = TableDataMgr::GetSingleShopTableData(event.shopid());
  const int bought = (*Chapters(user).mutable_buymap())[event.shopid()]++;
  const int price = ShopPrice(*good, bought);

  network::CommonRewardResponse reply;
  *reply.mutable_reward() = user.Grant({{good->currency, -price}});
  (*reply.mutable_productlist())[good->index->id] = good->index->count;
  return reply;
}

bool IsSupply(int id) { return id != 0 && !TableDataMgr::TryGetSingleMapObjectTableData(id); }

/// What stands on a chapter's map when it opens, each as often as it stands there.
std::vector<int> PlacedOn(const LevelTableData& level) {
  std::vector<int> objects;
  const auto text = Files::TryRead(Folders::Assets() / "Map" / (std::string(level.fileName) + ".json"));
  if (const auto map = text ? TryFromJson<MapDataCache>(*text) : std::nullopt) {
    for (const MapGridGameData& cell : map->dataList) objects.push_back(cell.id);
    for (const EntranceClassData& entrance : map->entranceList) objects.push_back(entrance.entranceId);
    for (const SentryTowerClassData& sentry : map->stList) objects.push_back(sentry.monsterId);
  }
  std::erase(objects, 0);
  return objects;
}

/// What stands on a chapter's map when it opens, and what its wind and its shop bring there.
std::set<int> FirstObjectsOf(const LevelTableData& level) {
  const std::vector<int> placed = PlacedOn(level);
  std::set<int> objects(placed.begin(), placed.end());
  objects.merge(Outcomes::OfList(level.windItems));
  for (const int good : level.productList) {
    if (const auto row = TableDataMgr::TryGetSingleShopTableData(good); row && row->index)
      objects.insert(row->index->id);
  }
  for (const auto& weather : TableDataMgr::GetAllWeatherTableData()) {
    constexpr int kInChapters = 2;
    if (weather->outputScenario & kInChapters) objects.merge(Outcomes::OfList(weather->output));
  }
  objects.erase(0);
  return objects;
}

/// The most of each supply that one tap of a producer can give.
std::map<int, int> TapGainsOf(const TapEventTableData& tap) {
  constexpr int kGivesAmount = 2;
  const auto most = [](const std::optional<Range>& range) {
    return range ? static_cast<int>(std::ceil(range->max)) : 0;
  };
  std::map<int, int> gains;
  if ((tap.outputType & kGivesAmount) && IsSupply(tap.itemType)) gains[tap.itemType] += most(tap.outputCount);
  const std::pair<std::string_view, int> lists[] = {
      {tap.mainOutput, most(tap.mainOutputCount)}, {tap.otherOutput, most(tap.otherOutputCount)}, {tap.extraOutput, 1}};
  for (const auto& [list, count] : lists) {
    for (const int id : Outcomes::OfList(list)) {
      if (IsSupply(id)) gains[id] += std::max(count, 1);
    }
  }
  return gains;
}

/// By supply, the most that one tap of an object that can come to the chapter's map gives.
const std::map<int, int>& TapGainsIn(const LevelTableData& level) {
  static std::map<int, std::map<int, int>> byLevel;
  const auto [known, isNew] = byLevel.try_emplace(level.id);
  if (!isNew) return known->second;
  for (const int id : Outcomes::Closure(FirstObjectsOf(level))) {
    const auto tap = TableDataMgr::TryGetSingleTapEventTableData(id);
    if (!tap) continue;
    for (const auto [supply, count] : TapGainsOf(*tap)) known->second[supply] = std::max(known->second[supply], count);
  }
  return known->second;
}

/// The supplies that the taps of a chapter give.
constexpr std::array kRunSupplies{data::VariableMoney, data::VariableDiamond, data::VariableExp};
using Weights = std::array<double, kRunSupplies.size()>;
/// Between two supplies, weights from 2^-6 to 2^6 of the second against the first.
constexpr int kMixes = 6;
constexpr size_t kPairs = kRunSupplies.size() * (kRunSupplies.size() - 1) / 2;
constexpr size_t kDirections = kRunSupplies.size() + kPairs * (2 * kMixes + 1);

/// What a run's gains are held to. An object gives one of its outcomes, not the best of each supply at once, so that a
/// run is bounded not only in each supply alone but in mixes of them: in each direction, the gains weighed by it are no
/// more than the most that one played run weighs, which is the sum over its objects of the outcome of each that weighs
/// most. Weighed so, a heap given in one outcome and taken again as another supply counts once.
const std::array<Weights, kDirections>& Directions() {
  static const auto all = [] {
    std::array<Weights, kDirections> directions{};
    size_t next = 0;
    for (size_t supply = 0; supply < kRunSupplies.size(); ++supply) directions[next++][supply] = 1;
    for (size_t first = 0; first < kRunSupplies.size(); ++first) {
      for (size_t second = first + 1; second < kRunSupplies.size(); ++second) {
        for (int mix = -kMixes; mix <= kMixes; ++mix) {
          directions[next][first] = 1;
          directions[next++][second] = std::ldexp(1.0, mix);
        }
      }
    }
    return directions;
  }();
  return all;
}

std::optional<size_t> IndexOfSupply(int id) {
  const auto found = std::ranges::find(kRunSupplies, id);
  return found != kRunSupplies.end() ? std::optional(static_cast<size_t>(found - kRunSupplies.begin())) : std::nullopt;
}

/// By direction, the most that an object weighs of what it can give, in fractions since merges give fewer objects than
/// they take. Its outcomes are alternatives, the best of which weighs most; what one outcome gives together adds up.
using Worth = std::array<double, kDirections>;

/// The steps that a run may have taken: merges, taps and harvests, each of which makes the objects that the next one
/// uses. The client lets no output be used at once: a merge's are hidden for 0.43 s and held for 0.76 s, and a tap's
/// or a move's fly to their cells for 0.3 s, locked so that they cannot be merged. Only a tap may take an output in
/// flight, and the tables chain no more than two such taps: a tree's chest and the gem in it. So a step for each 0.3 s
/// that the run lasts, and two at its start for such a pair; beyond the most, what the maps give grows no more.
constexpr int kFirstSteps = 2;
constexpr int kStepsEachThreeSeconds = 10;
constexpr int kMostSteps = 160;
/// The most of its own kind that a merge makes of each object that it takes: two of five.
constexpr double kMergeYield = 0.4;

void Best(Worth& worth, const Worth& other, double times) {
  for (size_t direction = 0; direction < kDirections; ++direction)
    worth[direction] = std::max(worth[direction], other[direction] * times);
}

void Add(Worth& worth, const Worth& other, double times) {
  for (size_t direction = 0; direction < kDirections; ++direction) worth[direction] += other[direction] * times;
}

/// What a run's objects are weighed for. Only a creature harvests, so that a map on which none stands and whose play
/// cannot make one gives nothing by harvests: its harvesters are counted first, weighed as no creature harvests.
enum class Weighing {
  Supplies,
  UnharvestedSupplies,
  Harvesters,  // in every direction, the creatures that can come to the map
};

/// A creature, an object with a row of creatures, harvests; a chapter's enemies, which have rows of their own, do not.
bool IsHarvester(int id) { return TableDataMgr::TryGetSingleMonsterTableData(id) != nullptr; }

/// What so much of a supply weighs.
Worth OfSupply(int id, double amount) {
  Worth worth{};
  if (const auto index = IndexOfSupply(id)) {
    for (size_t direction = 0; direction < kDirections; ++direction)
      worth[direction] = Directions()[direction][*index] * amount;
  }
  return worth;
}

Worth WorthOf(int id, int steps, Weighing weighing);

/// The outcomes of a list of the tables, which never change while the server runs, read once: a run's first claim
/// weighs each list thousands of times.
const std::vector<int>& OutcomesOf(std::string_view list) {
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  static std::unordered_map<std::string, std::vector<int>, TextHash, std::equal_to<>> known;
  if (const auto found = known.find(list); found != known.end()) return found->second;
  const std::set<int> outcomes = Outcomes::OfList(list);
  return known.emplace(list, std::vector<int>(outcomes.begin(), outcomes.end())).first->second;
}

/// The best that one of the list's outcomes gives in so many steps, in each direction.
Worth BestOf(std::string_view list, int steps, Weighing weighing) {
  Worth best{};
  for (const int id : OutcomesOf(list)) Best(best, WorthOf(id, steps, weighing), 1);
  return best;
}

/// By blind box, what it holds.
const std::vector<int>& HeldIn(int box) {
  static const auto byBox = [] {
    std::unordered_map<int, std::vector<int>> held;
    for (const auto& row : TableDataMgr::GetAllBlindBoxTableData()) held[row->blindBoxId].push_back(row->objectId);
    return held;
  }();
  static const std::vector<int> kNone;
  const auto found = byBox.find(box);
  return found != byBox.end() ? found->second : kNone;
}

Worth TapWorth(const TapEventTableData& tap, int steps, Weighing weighing) {
  constexpr int kGivesAmount = 2;
  const auto most = [](const std::optional<Range>& range) { return range ? std::ceil(range->max) : 0.0; };
  Worth once{};
  if ((tap.outputType & kGivesAmount) && IsSupply(tap.itemType) && weighing != Weighing::Harvesters)
    once = OfSupply(tap.itemType, most(tap.outputCount));
  if (steps > 0) {
    const std::pair<std::string_view, double> lists[] = {{tap.mainOutput, std::max(most(tap.mainOutputCount), 1.0)},
                                                         {tap.otherOutput, most(tap.otherOutputCount)},
                                                         {tap.extraOutput, tap.extraOutputRate > 0 ? 1.0 : 0.0}};
    for (const auto& [list, count] : lists) Add(once, BestOf(list, steps - 1, weighing), count);
  }
  Worth all{};
  Best(all, once, std::max(most(tap.clickTimes), 1.0));
  return all;
}

/// Of each object that it takes: its share of the result and of the best extra tier's items. A special offer is bought
/// for about what it gives.
Worth MergeWorth(const MergeEventTableData& merge, int steps, Weighing weighing) {
  Worth roll = WorthOf(merge.targetId, steps, weighing);
  Worth extras{};
  const std::tuple<int, const std::optional<Range>&, const NullableText&> tiers[] = {
      {merge.extraRate1, merge.extraItemCount1, merge.extraItems1},
      {merge.extraRate2, merge.extraItemCount2, merge.extraItems2},
      {merge.extraRate3, merge.extraItemCount3, merge.extraItems3}};
  for (const auto& [rate, count, items] : tiers) {
    if (rate > 0) Best(extras, BestOf(items, steps, weighing), Camp::MostOpen(count));
  }
  Add(roll, extras, 1);
  Worth share{};
  Best(share, roll, kMergeYield);
  return share;
}

/// By supply, the most that one object gives in so many steps, by the best of what can be done with it: tapped,
/// merged, harvested, left to spawn, charge, wither or be destroyed, fed or opened, each output counted as often as it
/// comes. A supply is worth itself, and a harvester one, when harvesters are counted.
Worth WorthNow(int id, int steps, Weighing weighing) {
  if (weighing == Weighing::Harvesters && IsHarvester(id)) {
    Worth one;
    one.fill(1);
    return one;
  }
  if (IsSupply(id)) return weighing == Weighing::Harvesters ? Worth{} : OfSupply(id, 1);
  Worth worth{};
  if (const auto tap = TableDataMgr::TryGetSingleTapEventTableData(id)) Best(worth, TapWorth(*tap, steps, weighing), 1);
  if (steps == 0 || !TableDataMgr::TryGetSingleMapObjectTableData(id)) return worth;
  const int before = steps - 1;
  const auto most = [](const std::optional<Range>& range) { return std::max(Camp::MostOf(range), 1); };
  if (const auto merge = TableDataMgr::TryGetSingleMergeEventTableData(id))
    Best(worth, MergeWorth(*merge, before, weighing), 1);
  if (const auto spawn = TableDataMgr::TryGetSingleSpawnEventTableData(id)) {
    Best(worth, BestOf(spawn->output, before, weighing), std::max(spawn->spawnCount, 1) * most(spawn->outputCount));
    Best(worth, BestOf(spawn->weatherOutput, before, weighing),
         std::max(spawn->spawnCount, 1) * most(spawn->outputCount));
  }
  const auto harvest = TableDataMgr::TryGetSingleHarvestEventTableData(id);
  if (harvest && weighing == Weighing::Supplies)
    Best(worth, BestOf(harvest->output, before, weighing), std::max(harvest->harvestCount, 1));
  if (const auto charge = TableDataMgr::TryGetSingleTimeEventTableData(id))
    Best(worth, BestOf(charge->output, before, weighing), most(charge->outputCount));
  if (const auto death = TableDataMgr::TryGetSingleNaturalDeathTableData(id)) {
    Best(worth, BestOf(death->output, before, weighing), most(death->outputCount));
    Best(worth, BestOf(death->weatherOutput, before, weighing), most(death->outputCount));
  }
  if (const auto destruct = TableDataMgr::TryGetSingleDestructEventTableData(id)) {
    Best(worth, BestOf(destruct->output, before, weighing), most(destruct->outputCount));
    Best(worth, BestOf(destruct->otherOutput, before, weighing), most(destruct->otherOutputCount));
  }
  if (const auto feed = TableDataMgr::TryGetSingleFeedEventTableData(id))
    Best(worth, BestOf(feed->output, before, weighing), most(feed->outputCount));
  if (const auto monster = TableDataMgr::TryGetSingleMonsterTableData(id))
    Best(worth, BestOf(monster->deathOutput, before, weighing), 1);
  if (const auto tower = TableDataMgr::TryGetSingleTowerTableData(id))
    Best(worth, BestOf(tower->deathOutput, before, weighing), 1);
  if (const auto house = TableDataMgr::TryGetSingleHouseTableData(id))
    Best(worth, BestOf(house->deathOutput, before, weighing), 1);
  for (const int held : HeldIn(id)) Best(worth, WorthOf(held, before, weighing), 1);
  return worth;
}

/// The tables never change while the server runs, so what an object is worth in so many steps is worked out once.
Worth WorthOf(int id, int steps, Weighing weighing) {
  // Room is made at once, so that a claim seldom waits for the table to grow.
  static std::unordered_map<int64_t, Worth> known = [] {
    std::unordered_map<int64_t, Worth> table;
    table.reserve(1 << 17);
    return table;
  }();
  if (id == 0 || steps < 0) return Worth{};
  static_assert(kMostSteps < 256);
  const int64_t key = (int64_t{id} * 256 + steps) * 4 + static_cast<int64_t>(weighing);
  if (const auto found = known.find(key); found != known.end()) return found->second;
  const Worth worth = WorthNow(id, steps, weighing);
  known.emplace(key, worth);
  return worth;
}

/// What a run of the chapter may give by taps: what playing its map can give,
/// each object that stands on it, that its wind has blown in by the server's clock and that its shop has sold in the
/// run giving the best that can be done with it, in the steps that the run's time allows. A run entered again at once
/// gives next to nothing.
Worth RunWorth(User& user, const LevelTableData& level, Weighing weighing) {
  const int64_t seconds = std::max<int64_t>(ServerTime::Now() - user.Number(kRunStart), 0);
  const int steps = static_cast<int>(std::min<int64_t>(kFirstSteps + seconds * kStepsEachThreeSeconds / 3, kMostSteps));
  const auto AddWorth = [&](Worth& worth, int objectId, int64_t times) {
    Add(worth, WorthOf(objectId, steps, weighing), static_cast<double>(times));
  };
  static std::map<std::tuple<int, int, Weighing>, Worth> ofMaps;
  const auto [map, isNew] = ofMaps.try_emplace(std::tuple{level.id, steps, weighing}, Worth{});
  if (isNew) {
    for (const int id : PlacedOn(level)) AddWorth(map->second, id, 1);
  }
  Worth worth = map->second;
  if (level.windOutputCount && level.windOutputInterval) {
    const int64_t gusts = 1 + seconds / std::max<int64_t>(static_cast<int64_t>(level.windOutputInterval->min), 1);
    const int64_t blown = gusts * static_cast<int64_t>(std::ceil(level.windOutputCount->max));
    for (const int id : Outcomes::OfList(level.windItems)) AddWorth(worth, id, blown);
  }
  for (const auto [shopId, bought] : Chapters(user).buymap()) {
    if (const auto good = TableDataMgr::TryGetSingleShopTableData(static_cast<int>(shopId)); good && good->index)
      AddWorth(worth, good->index->id, int64_t{good->index->count} * bought);
  }
  return worth;
}

/// Spends a tap's gain from what the run may still give, and refuses it when that is less in any direction.
void SpendFromRun(User& user, const LevelTableData& level, const data::Material& gain) {
  const auto index = IndexOfSupply(gain.variable());
  Require(index.has_value(), network::StatusRewardError);
  Json& gains = user.Note(kRunGains);
  if (!gains.IsObject()) gains = Json::Object{};
  std::array<int64_t, kRunSupplies.size()> totals{};
  for (size_t supply = 0; supply < kRunSupplies.size(); ++supply) {
    const Json* given = gains.Find(std::to_string(kRunSupplies[supply]));
    totals[supply] = given ? given->AsInt64() : 0;
  }
  totals[*index] += gain.count();
  const bool harvested = RunWorth(user, level, Weighing::Harvesters)[0] >= 1 - 1e-6;
  const Worth worth = RunWorth(user, level, harvested ? Weighing::Supplies : Weighing::UnharvestedSupplies);
  for (size_t direction = 0; direction < kDirections; ++direction) {
    double weighed = 0;
    for (size_t supply = 0; supply < kRunSupplies.size(); ++supply)
      weighed += Directions()[direction][supply] * static_cast<double>(totals[supply]);
    Require(weighed <= worth[direction] + 1e-6, network::StatusRewardError);
  }
  gains.Set(std::to_string(gain.variable()), totals[*index]);
}

/// What a tap in the chapter that the user plays has given, and the client has credited already.
void AddMaterial(User& user, const network::LevelAddMaterialEvent& event) {
  const uint32_t entered = Chapters(user).curenterid();
  Require(entered != 0 && event.id() == entered, network::StatusIdError);
  const auto level = TableDataMgr::GetSingleLevelTableData(entered);
  const std::map<int, int>& gains = TapGainsIn(*level);
  data::Material gain = event.addmaterial();
  const auto most = gains.find(gain.variable());
  Require(most != gains.end() && gain.count() >= 0 && gain.count() <= most->second, network::StatusRewardError);
  if (gain.variable() == data::VariableMoney) {
    // Past the run's limit the client gives none, and says so.
    const int gained = Chapters(user).curaddcount();
    gain.set_count(std::min(gain.count(), std::max(ConstValue(GameConst::kChapterGoldLimit) - gained, 0)));
    Chapters(user).set_curaddcount(gained + gain.count());
  }
  SpendFromRun(user, *level, gain);
  user.Add(gain);
}

/// As the list of levels offers it: of the player's level, once the levels before it are won.
void RequireFightOpen(User& user, const FightLevelTableData& row) {
  Require(user.Level() >= row.gamerLevel, network::StatusLevelError);
  const auto& won = user.Levels().fight().levelmap();
  // Pairs of a kind and a level, of which the level must have been won.
  for (size_t i = 1; i < row.frontLevel.size(); i += 2) {
    const auto front = won.find(static_cast<uint32_t>(row.frontLevel[i]));
    Require(front != won.end() && front->second.star() > 0, network::StatusLevelIdError);
  }
}

/// Only the shortfall of the level's own price may be bought, and at the table's price.
void EnterFight(User& user, const network::EnterFightLevelEvent& event) {
  const auto row = FightLevelRow(event.id());
  RequireFightOpen(user, *row);
  const uint32_t bought = event.buylightningcount();
  Require(std::cmp_less_equal(bought, row->needLightning) &&
              int64_t{event.spenddiamond()} == int64_t{bought} * ConstValue(GameConst::kActionPointPrice),
          network::StatusDiamondNotMatch);
  user.Spend(data::VariableDiamond, event.spenddiamond());
  user.Add(data::VariableLightning, bought);
}

void SettleFight(User& user, const network::ReportFightLevelResultEvent& event) {
  const auto row = FightLevelRow(event.id());
  RequireFightOpen(user, *row);
  Require(event.star() <= kMostStars, network::StatusIdError);
  // The level's price is the table's, whatever the report says.
  Require(std::cmp_equal(event.spendlightning(), row->needLightning), network::StatusLightningError);
  FightReports::SpendActionPoints(user, row->needLightning);
  if (event.consumereinforcement() != 0) Guilds::UseUpReinforcement(user);

  data::FightLevelItem& record = FightRecord(user, *row);
  uint32_t& surplus = (*record.mutable_surplusmaterial())[data::VariableMoney];
  if (event.campdestroyed() && !record.campdestroyed()) {
    surplus += TableDataMgr::GetSingleHouseTableData(row->houseId)->coinReward;
    record.set_campdestroyed(true);
  }
  // The level holds its gold and its camp's, once: what earlier attacks took is gone.
  for (const data::Material& loot : event.addmaterial()) {
    Require(loot.variable() == data::VariableMoney, network::StatusIdError);
    Require(loot.count() >= 0 && std::cmp_less_equal(loot.count(), surplus), network::StatusFightVerifyError);
    user.Add(loot);
    surplus -= loot.count();
  }
  record.set_star(std::max(record.star(), event.star()));
}

void FinishAll(User& user) {
  for (const auto& row : TableDataMgr::GetAllLevelTableData()) ChapterRecord(user, row->id).set_finish(true);
  for (const auto& row : TableDataMgr::GetAllFightLevelTableData()) {
    if (!row->putIn) continue;
    data::FightLevelItem& record = FightRecord(user, *row);
    record.set_star(kMostStars);
    record.set_campdestroyed(true);
    (*record.mutable_surplusmaterial())[data::VariableMoney] = 0;
  }
}

}  // namespace

SERVER_FEATURE(Levels) {
  OnCommand(cmd::EnterNormalLevel, Enter);
  OnCommand(cmd::ClearEnterLevelRecord, Leave);
  OnCommand(cmd::FirstFinishLevel, PassFirstTime);
  OnCommand(cmd::FinishNormalLevel, Finish);
  OnCommand(cmd::LevelShopBuyItem, BuyInChapter);
  OnCommand(cmd::LevelAddMaterialEvent, AddMaterial);
  OnCommand(cmd::EnterFightLevel, EnterFight);
  OnCommand(cmd::ReportFightLevelResult, SettleFight);
  if (IsDeveloperServer()) OnCommand(cmd::DebugFinishAllLevel, FinishAll);
}
