// What the buildings of the defence map do: their levels, their research and their output.

#include "server/core/prices.h"
#include "server/defence/defence.h"
#include "server/feature.h"
#include "tables/object_ids.h"

namespace {

/// How far the client's clock may be off, in seconds.
constexpr int64_t kClockSlack = 5;

/// The client also asks when nothing may rise.
void Upgrade(User& user, const network::UpgradeBuildingEvent& event) {
  const int kind = KindOfObject(event.baseid());
  const int limit = kind == ObjectKind::kBaseCamp
                        ? LevelOfObject(TableDataMgr::GetSingleRoleLevelTableData(user.Level())->houseLevel)
                        : Defence::GrantedLevel(user, kind).value_or(0);
  const int level = Defence::LevelOf(user, kind);
  if (level > 0 && level < limit) Defence::SetLevel(user, kind, level + 1);
}

void StartResearch(User& user, const network::ResearchRoomUpgradeEvent& event) {
  data::ResearchUpgrade& research = *user.Defence().mutable_researchupgrade();
  if (research.upgradetime() <= ServerTime::Now() + kClockSlack) Defence::FinishResearch(user);
  Require(research.id() == 0 || research.finish(), network::StatusStatusError);
  const auto step = TableDataMgr::TryGetSingleResearchUpgradeTableData(event.id());
  Require(step && Defence::LevelOf(user, KindOfObject(step->id)) == LevelOfObject(step->id), network::StatusIdError);
  Require(Defence::LevelOf(user, ObjectKind::kBaseCamp) >= LevelOfObject(step->houseLevel), network::StatusLevelError);

  // The price in full, or all that the user holds of it and the diamonds for the rest at the table's price.
  const Article price = *step->consumeResource;
  const int held = event.spend().count();
  const bool inFull = event.diamond() == 0 && held == price.count;
  const bool withDiamonds =
      event.diamond() > 0 && held >= 0 && held < price.count &&
      std::cmp_equal(event.diamond(),
                     Prices::ShortfallInDiamonds(static_cast<data::Variable>(price.id), price.count - held));
  Require(event.spend().variable() == price.id && (inFull || withDiamonds), network::StatusNotMatchMaterial);
  user.Spend(event.spend().variable(), event.spend().count());
  user.Spend(data::VariableDiamond, event.diamond());
  research.set_id(step->id);
  research.set_upgradetime(ServerTime::Now() + step->researchTime);
  research.set_finish(false);
}

/// It may have ended by the clock while the request was on its way.
void SkipResearch(User& user, const network::JumpResearchUpgradeEvent& event) {
  const auto step = TableDataMgr::TryGetSingleResearchUpgradeTableData(user.Defence().researchupgrade().id());
  Require(step && std::cmp_equal(step->targetId, event.id()), network::StatusIdError);
  // The client prices the whole seconds left by its clock, which may be a little behind.
  const int64_t left = user.Defence().researchupgrade().upgradetime() - ServerTime::Now() - kClockSlack;
  const int price = Prices::TimeInDiamonds(static_cast<float>(std::max<int64_t>(left, 1)));
  Require(
      event.spend().variable() == data::VariableDiamond && event.spend().count() >= price && event.spend().count() > 0,
      network::StatusDiamondNotMatch);
  user.Spend(data::VariableDiamond, event.spend().count());
  Defence::FinishResearch(user);
}

network::CollectMaterialsResponse Collect(User& user, const network::CollectMaterialsEvent& event) {
  Defence::FinishDueResearch(user);
  network::CollectMaterialsResponse reply;
  for (const network::CollectMaterialItem& item : event.list()) {
    data::DefensiveGridData& mine = Defence::ObjectAt(user, item.coordinate());
    const auto rule = TableDataMgr::TryGetSingleTimeEventTableData(Defence::ObjectIdOf(user, mine));
    Require(rule, network::StatusSourceObjError);
    Require(mine.starttime() / 1000 <= ServerTime::Now() + kClockSlack, network::StatusTimeError);
    user.Add(static_cast<data::Variable>(rule->resourcesOutput), mine.losses());
    network::CollectMaterialItem& credit = *reply.add_list() = item;
    credit.set_count(mine.losses());
    Defence::StartCharge(user, mine);
    mine.set_losses(std::min(mine.losses(), item.losses()));
  }
  return reply;
}

}  // namespace

SERVER_FEATURE(DefenceBuildings) {
  OnLoginData(Defence::FinishDueResearch);
  OnCommand(cmd::UpgradeBuilding, Upgrade);
  OnCommand(cmd::ResearchRoomUpgrade, StartResearch);
  OnCommand(cmd::JumpResearchUpgrade, SkipResearch);
  OnCommand(cmd::CollectMaterials, Collect);
}
