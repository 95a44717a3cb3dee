/*
 * Fills the panel of the headquarters, either to describe it or to offer its next level. OnShow
 * writes the shared description, then the line about the player's level, the life bar and the
 * buttons. The upgrade button sends the request for the headquarters on the map and then hides the
 * panel.
 */
#include "game/hud/buildings/base_camp_msg_ui_ctrl.h"

#include "game/account/player_model.h"
#include "game/defence/building_upgrades.h"
#include "game/hud/buildings/building_rows.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(BaseCampMsgUICtrl)
REGISTER_COMPONENT(BaseCampMsgUIView)

namespace {

constexpr TextId kNeedsPlayerLevelText{213000053};
constexpr TextId kUpgradeTitle{213000085};
/// Every show puts the building's name or its next level in its place.
constexpr TextId kFirstTitle{296000036};

}  // namespace

void BaseCampMsgUICtrl::OnCreate() {
  BuildingPanel::OnCreate();
  TextExpansion::SetText(view->titleText, kFirstTitle);
  view->upgradeButton->onClick.Add(this, [this] {
    MapMgr::RequestUpgradeDefenceEntity(MapMgr::BaseCampMapObject);
    Hide();
  });
}

void BaseCampMsgUICtrl::OnShow(Loan<MapObject> headquarters, BuildingForm form) {
  const MapObjectGameData& data = *headquarters->Data();
  Describe(data.Id());
  ShowNextLevelCondition();
  // The next level has the id after this one. At the last level there is no such row, and the life
  // bar shows no gain.
  const auto next = TableDataMgr::TryGetSingleHouseTableData(data.Id() + 1);
  view->lifeBar->Show(data.baseCampTableData->bloodVolume, next ? std::optional(next->bloodVolume) : std::nullopt,
                      TableDataMgr::GetAllHouseTableData().back()->bloodVolume);

  const bool upgrades = form == BuildingForm::Upgrade;
  view->upgradeButton->SetActive(upgrades);
  view->okButton->SetActive(!upgrades);
  // Replaces the name that Describe has put in the title, so it must stay after that call.
  if (upgrades) TextExpansion::SetText(view->titleText, kUpgradeTitle, data.basicTableData->level + 1);
}

void BaseCampMsgUICtrl::ShowNextLevelCondition() {
  // `houseLevel` is the id of a headquarters, not a small level number, so it can be compared with
  // BaseCampID.
  const int allowed = PlayerModel::GameData().CurrentLevelTableData()->houseLevel;
  const int current = MapMgr::BaseCampID;
  // A headquarters above what the player's level allows keeps the line of the last show.
  if (current > allowed) return;
  const auto& levels = TableDataMgr::GetAllRoleLevelTableData();
  // The last player level allows nothing higher than the present headquarters, so there is no
  // further level to announce.
  if (current == allowed && levels.back()->houseLevel == current) {
    TextExpansion::SetText(view->desText2, Buildings::kTopLevelText);
    return;
  }
  const auto next =
      std::ranges::find_if(levels, [current](const auto& level) { return level->houseLevel == current + 1; });
  // Names the first player level that allows the headquarters after this one. If no row allows
  // exactly that id, the label keeps its text.
  if (next != levels.end()) TextExpansion::SetText(view->desText2, kNeedsPlayerLevelText, (*next)->id);
}
