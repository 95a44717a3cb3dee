/*
 * Shows a researched building's life, output and stock, either as they are now or compared with
 * the next level. OnShow stores the building and draws the present values, and for the upgrade
 * form ShowNextLevel then draws over the same bars. The figures come from the building's own table
 * rows, the rows of its research target and the top rows of its kind, which set the full length of
 * the bars. OnUpdate moves only the countdown; the bars change when OnShow runs again, as it does
 * when the shown building finishes its upgrade.
 */
#include "game/hud/buildings/resource_building_msg_ui_ctrl.h"

#include "framework/com_util/number_texts.h"
#include "game/defence/building_upgrades.h"
#include "game/hud/hud_util.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ResourceBuildingMsgUICtrl)
REGISTER_COMPONENT(ResourceBuildingMsgUIView)

namespace {

constexpr float kSecondsPerHour = 3600;

int CapacityOf(const TimeEventTableData& row) { return static_cast<int>(row.outputCount->max); }

/// Whole hours, but for a charge of less than one.
float HoursOf(const TimeEventTableData& row) {
  // A charge of 5400 seconds counts as 1 hour, not 1.5, while one of 1800 seconds stays 0.5, since
  // rounding it down would make RateOf divide by zero.
  const float hours = static_cast<float>(row.chargeTime) / kSecondsPerHour;
  return hours < 1 ? hours : std::floor(hours);
}

// A capacity of 300 with a charge of 5400 seconds gives 300 an hour, because HoursOf returns 1. A
// row without a charge time has a rate of 0.
float RateOf(const TimeEventTableData& row) { return row.chargeTime > 0 ? row.outputCount->max / HoursOf(row) : 0; }

std::string RateText(bool goldMine, const TimeEventTableData& row) {
  if (goldMine) return Format("{0}/h", static_cast<int>(RateOf(row)));
  // Other mines show the yield of one charge and its length, rounded to two decimals: 1000 seconds
  // become 0.28 hours.
  return Format("{0}/{1}h", CapacityOf(row), std::round(HoursOf(row) * 100) / 100);
}

std::string RateText(const MapObjectGameData& mine) { return RateText(mine.IsGoldMine(), *mine.fixedOutPutData); }

// The row is dereferenced unchecked, so this is called only for buildings that CanFixOut.
const TimeEventTableData& TopOutput(const MapObjectGameData& mine) {
  return *TableDataMgr::GetTopTimeEventForType(KindOfObject(mine.Id()));
}

int TopLife(const MapObjectGameData& mine) {
  return TableDataMgr::GetTopTowerForType(KindOfObject(mine.Id()))->bloodVolume;
}

}  // namespace

void ResourceBuildingMsgUICtrl::OnCreate() {
  BuildingPanel::OnCreate();
  view->upgradeUI->onStarted.Add(this, &UIBase::Hide);
  MapMgr::Event_OneResourceBuildingUpgradeFinish.Add(
      this, [this](const Loan<MapObject>& old, const Loan<MapObject>& upgraded) {
        // The upgrade hands over a new object, so the panel switches to it; finished upgrades of
        // other buildings are ignored.
        if (old == mapObject_ && IsRunning()) OnShow(upgraded, BuildingForm::Detail);
      });
}

void ResourceBuildingMsgUICtrl::OnShow(Loan<MapObject> mine, BuildingForm form) {
  mapObject_ = std::move(mine);
  const MapObjectGameData& data = *mapObject_->Data();
  view->normol->SetActive(form == BuildingForm::Detail);
  view->upgradeUI->SetActive(form == BuildingForm::Upgrade);
  Describe(data.Id());
  ShowPresent(data);
  // This has to follow ShowPresent, which sets the same bars without any gain.
  if (form == BuildingForm::Upgrade) ShowNextLevel(data);
}

void ResourceBuildingMsgUICtrl::OnUpdate() {
  if (mapObject_ && mapObject_->Data())
    view->rewardValueText->SetText(ComUtil::GetTimeStr(mapObject_->Data()->FixedOutPutRemainTime()));
}

void ResourceBuildingMsgUICtrl::ShowPresent(const MapObjectGameData& mine) {
  view->lifeBar->Show(mine.towerTableData->bloodVolume, std::nullopt, TopLife(mine));
  // A researched building that yields nothing, such as the sentry post, has only its life to show.
  view->outputBar->SetActive(mine.CanFixOut());
  view->stockBar->SetActive(mine.CanFixOut());
  if (!mine.CanFixOut()) return;
  const TimeEventTableData& output = *mine.fixedOutPutData;
  view->outputBar->Show(Hud::Share(CapacityOf(output), CapacityOf(TopOutput(mine))), 0, RateText(mine));
  view->outputBar->iconImage->SetSprite(SpriteAtlasUtil::GetSuppliedIcon(output.resourcesOutput));

  // The share of the charge that has passed: with 900 of 3600 seconds left it is 0.75.
  const float charged =
      Hud::Share(output.chargeTime - static_cast<int>(mine.FixedOutPutRemainTime()), output.chargeTime);
  // The stock is estimated from the time passed. With 0.75 charged, an amount of 200 and a
  // capacity of 400, the text reads 150 / 400, and the bar's second share stands for the full 200.
  const float stock = charged * static_cast<float>(mine.fixedOutPutAmount);
  view->stockBar->Show(Hud::Share(stock, CapacityOf(output)), Hud::Share(mine.fixedOutPutAmount, CapacityOf(output)),
                       Format("{0} / {1}", static_cast<int>(stock), CapacityOf(output)));
}

void ResourceBuildingMsgUICtrl::ShowNextLevel(const MapObjectGameData& mine) {
  view->upgradeUI->Show(mine);
  const auto research = TableDataMgr::TryGetSingleResearchUpgradeTableData(mine.Id());
  // A missing research row means that there is no next level, and nextTower is then null as well.
  const auto nextTower = research ? TableDataMgr::TryGetSingleTowerTableData(research->targetId) : nullptr;
  if (!mine.CanFixOut()) {
    // With a number last, the bar gets life values and the top to measure them by; with a string
    // last, it gets ready shares and their text.
    return nextTower ? view->lifeBar->Show(mine.towerTableData->bloodVolume, nextTower->bloodVolume, TopLife(mine))
                     : view->lifeBar->Show(1.f, 1.f, std::to_string(TopLife(mine)));
  }
  const TimeEventTableData& output = *mine.fixedOutPutData;
  const TimeEventTableData& top = TopOutput(mine);
  if (!nextTower) {
    // At the top every bar is full, and gains nothing.
    view->lifeBar->Show(1.f, 1.f, std::to_string(TopLife(mine)));
    view->stockBar->Show(1.f, 1.f, std::to_string(CapacityOf(output)));
    return view->outputBar->Show(1.f, 1.f, RateText(mine.IsGoldMine(), top));
  }

  // A non-null nextTower implies a research row, so targetId can be read here. The same id selects
  // the next level in both the tower and the time event tables.
  const TimeEventTableData& next = *TableDataMgr::GetSingleTimeEventTableData(research->targetId);
  view->lifeBar->Show(mine.towerTableData->bloodVolume, nextTower->bloodVolume, TopLife(mine));
  view->stockBar->Show(CapacityOf(output), CapacityOf(next), CapacityOf(top));
  // Both shares are measured against the top rate, so the bars of all levels are comparable. The
  // coloured gain drops its fraction: from 300 to 450.5 an hour it reads + 150/h.
  view->outputBar->Show(
      Hud::Share(RateOf(output), RateOf(top)), Hud::Share(RateOf(next), RateOf(top)),
      Format("{0}<color=#139959> + {1}/h</color>", RateText(mine), static_cast<int>(RateOf(next) - RateOf(output))));
}
