// Merge chapters and fight levels. Both are played on the client, which also rolls a chapter's rewards.
#include <algorithm>

#include "server/feature.h"
#include "server/guild/guilds.h"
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

/// 0 for none.
void MarkEntered(User& user, uint32_t id) {
  Chapters(user).set_curenterid(id);
  Chapters(user).clear_buymap();
  Chapters(user).clear_curaddcount();
}

void Enter(User& user, const network::EnterLevelEvent& event) {
  const auto row = TableDataMgr::TryGetSingleLevelTableData(event.id());
  Require(row != nullptr, network::StatusIdError);
  const int price = ConstValue(GameConst::kChapterActionPoints);
  Require(std::cmp_equal(event.needlightning(), price), network::StatusLightningError);
  user.Spend(data::VariableLightning, price);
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

network::CommonRewardResponse Finish(User& user, const network::FinishLevelEvent& event) {
  const auto row = UnclaimedChapter(user, event.id());
  Leave(user);
  data::NormalLevelItem& record = ChapterRecord(user, event.id());
  record.set_finish(true);
  for (const uint32_t task : event.finishtasks()) {
    Require(std::ranges::count(row->taskList, static_cast<int>(task)) > 0, network::StatusIdError);
    if (std::ranges::count(record.completedtasks(), task) == 0) record.add_completedtasks(task);
  }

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

void AddMaterial(User& user, const network::LevelAddMaterialEvent& event) {
  data::Material gain = event.addmaterial();
  Require(gain.count() >= 0, network::StatusRequestError);
  if (gain.variable() == data::VariableMoney) {
    const int gained = Chapters(user).curaddcount();
    gain.set_count(std::min(gain.count(), std::max(ConstValue(GameConst::kChapterGoldLimit) - gained, 0)));
    Chapters(user).set_curaddcount(gained + gain.count());
  }
  user.Add(gain);
}

void EnterFight(User& user, const network::EnterFightLevelEvent& event) {
  FightLevelRow(event.id());
  user.Spend(data::VariableDiamond, event.spenddiamond());
  user.Add(data::VariableLightning, event.buylightningcount());
}

void SettleFight(User& user, const network::ReportFightLevelResultEvent& event) {
  const auto row = FightLevelRow(event.id());
  Require(event.star() <= kMostStars, network::StatusIdError);
  // The level's price is the table's, whatever the report says.
  Require(std::cmp_equal(event.spendlightning(), row->needLightning), network::StatusLightningError);
  user.Spend(data::VariableLightning, row->needLightning);
  if (event.consumereinforcement() != 0) Guilds::UseUpReinforcement(user);

  data::FightLevelItem& record = FightRecord(user, *row);
  uint32_t& surplus = (*record.mutable_surplusmaterial())[data::VariableMoney];
  if (event.campdestroyed() && !record.campdestroyed()) {
    surplus += TableDataMgr::GetSingleHouseTableData(row->houseId)->coinReward;
    record.set_campdestroyed(true);
  }
  for (const data::Material& loot : event.addmaterial()) {
    Require(loot.variable() == data::VariableMoney, network::StatusIdError);
    user.Add(loot);
    surplus -= std::min<uint32_t>(surplus, loot.count());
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
