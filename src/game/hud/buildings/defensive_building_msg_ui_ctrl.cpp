/*
 * Fills the panel of a tower, wall, trap, shop or laboratory with its values or with the offer of
 * its next level. OnShow picks the visible group, hides all value rows and bars, and lets
 * ShowValues turn on those that fit the building. An upgrade ends with the research offer for
 * shops and laboratories, or with the required discovery for the rest. That last step also sets
 * `canUpgrade_`, which Upgrade reads at the tap.
 */
#include "game/hud/buildings/defensive_building_msg_ui_ctrl.h"

#include "game/animation/anim_mgr.h"
#include "game/collection/museum_model.h"
#include "game/defence/building_upgrades.h"
#include "game/hud/buildings/building_rows.h"
#include "game/hud/buildings/resource_building_msg_ui_ctrl.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(DefensiveBuildingMsgUICtrl)
REGISTER_COMPONENT(DefensiveBuildingMsgUIView)

namespace {

constexpr TextId kNoConditionText{213000017};
constexpr TextId kSingleTargetText{213000020};
constexpr TextId kAreaText{213000021};
/// A trap that holds its victims and does no harm: it has no values to show.
constexpr int kHoneyPot = 420501;
constexpr TextId kDiscoverText{213000059};
constexpr TextId kUpgradeTitle{213000085};
constexpr TextId kNeedsDiscoveryText{213000086};
constexpr TextId kUpgradeButtonText{213000088};
/// The entry of `attackPower` that counts against monsters.
constexpr std::size_t kAgainstMonsters = 5;

/// A value's label lies in a row with its caption.
void ShowRow(const Handle<Label>& value, const std::optional<std::string>& text) {
  // Without a text the caption disappears together with the value.
  value->GetNode().Parent()->SetActive(text.has_value());
  if (text) value->SetText(*text);
}

// Serves tower and trap rows alike. `attackPower` must have at least six entries in every row
// passed, as index 5 is read. An empty `next` shows no gain.
template <class Row>
void ShowAttack(StatBar& bar, const Row& current, const Ref<const Row>& next, const Row& top) {
  const auto attackOf = [](const Row& row) { return row.attackPower.at(kAgainstMonsters); };
  bar.SetActive(true);
  bar.Show(attackOf(current), next ? std::optional(attackOf(*next)) : std::nullopt, attackOf(top));
}

bool HitsOneTarget(const TowerTableData& tower) {
  // A tower with `attackTarget` 1 still counts as an area tower if one of its skills has a range.
  // Skill ids without a row are passed over.
  return tower.attackTarget == 1 && std::ranges::none_of(tower.skillId, [](int id) {
           const auto skill = TableDataMgr::TryGetSingleSkillTableData(id);
           return skill && skill->skillRange != 0;
         });
}

/// The object whose discovery opens that building; 0 when there is none.
int DiscoveryFor(int buildingId) {
  const auto& discoveries = MuseumModel::MappingObjectLevelDicDB();
  return discoveries.contains(buildingId) ? discoveries.at(buildingId) : 0;
}

}  // namespace

void DefensiveBuildingMsgUICtrl::OnCreate() {
  BuildingPanel::OnCreate();
  view->upgradeButton->onClick.Add(this, &DefensiveBuildingMsgUICtrl::Upgrade);
  // Any answer hides this panel, but the resource panel is hidden only once the research has been
  // asked for.
  view->upgradeUI->onAnswered.Add(this, [this] { Hide(); });
  view->upgradeUI->onStarted.Add(this, [] { UIMgr::HideUI<ResourceBuildingMsgUICtrl>(); });
}

void DefensiveBuildingMsgUICtrl::OnShow(Loan<MapObject> building, BuildingForm form) {
  mapObject_ = std::move(building);
  const MapObjectGameData& data = *mapObject_->Data();
  const bool upgrades = form == BuildingForm::Upgrade;
  // These two are upgraded by research in the laboratory and use `upgradeUI`; other buildings
  // depend on a discovery and use `upgradeAllUI`.
  const bool researched = data.IsShop() || data.IsLaboratory();
  view->msg->SetActive(!upgrades);
  view->upgradeAllUI->SetActive(upgrades && !researched);
  view->upgradeUI->SetActive(upgrades && researched);

  Describe(data.Id());
  // The panel is shown again for other buildings, so what an earlier one turned on has to go off
  // before ShowValues runs.
  view->lifeBar->SetActive(false);
  view->attackBar->SetActive(false);
  for (const Handle<Label>& value :
       {view->rangeValueText, view->attackRangeValueText, view->typeValueText, view->conditionsValueText})
    ShowRow(value, {});
  if (data.Id() != kHoneyPot) ShowValues(data, upgrades);

  if (!upgrades) return;
  // Replaces the picture from Describe with that of the next level. If the next id has no row, the
  // present picture stays.
  ShowPicture(data.Id() + 1);
  // Both need the description written before: the research offer keeps the building's name as the
  // title, while the other branch puts the target level there.
  researched ? view->upgradeUI->Show(data) : ShowCodexRequirement(data);
}

void DefensiveBuildingMsgUICtrl::ShowValues(const MapObjectGameData& data, bool showsGain) {
  // Walls, shops and laboratories have their life values in the tower table, so they share this
  // path with the towers.
  if (data.CombatUnitType() == CombatUnitEnum::Tower || data.IsWall() || data.IsShop() || data.IsLaboratory())
    ShowTowerValues(data, showsGain);
  if (data.CombatUnitType() == CombatUnitEnum::Trap) ShowTrapValues(data);
  // A top level of 0 means that the building has no levels known here, and its condition row stays
  // hidden.
  if (Buildings::TopLevelId(data) != 0) ShowCondition(data);
}

void DefensiveBuildingMsgUICtrl::ShowTowerValues(const MapObjectGameData& tower, bool showsGain) {
  const auto current = TableDataMgr::GetSingleTowerTableData(tower.Id());
  // Outside the upgrade form the next row is left empty, so the bars show the current values
  // without a gain.
  const auto next = showsGain ? TableDataMgr::TryGetSingleTowerTableData(tower.Id() + 1) : nullptr;
  const auto top = TableDataMgr::GetTopTowerForType(tower.basicTableData->objectType);
  view->lifeBar->SetActive(true);
  view->lifeBar->Show(current->bloodVolume, next ? std::optional(next->bloodVolume) : std::nullopt, top->bloodVolume);
  // Walls, shops and laboratories stop here with just the life bar; attack, range and target type
  // are for towers.
  if (tower.CombatUnitType() != CombatUnitEnum::Tower) return;

  ShowAttack(*view->attackBar, *current, next, *top);
  ShowRow(view->rangeValueText, ToText(current->attackDistance));
  ShowRow(view->typeValueText, L10Mgr::GetText(HitsOneTarget(*current) ? kSingleTargetText : kAreaText));
}

void DefensiveBuildingMsgUICtrl::ShowTrapValues(const MapObjectGameData& trap) {
  const int type = trap.basicTableData->objectType;
  ShowAttack(*view->attackBar, *trap.trapTableData, TableDataMgr::TryGetSingleTrapTableData(trap.Id() + 1),
             *TableDataMgr::GetTopTrapForType(type));
  ShowRow(view->rangeValueText, ToText(trap.trapTableData->triggerRange));
  // The object type of a trap is also the id of its skill, whose range is the area that it hits.
  ShowRow(view->attackRangeValueText, ToText(TableDataMgr::GetSingleSkillTableData(type)->skillRange));
  ShowRow(view->typeValueText, L10Mgr::GetText(kAreaText));
}

void DefensiveBuildingMsgUICtrl::ShowCondition(const MapObjectGameData& building) {
  // Discoveries are stored under the building that they open, hence the next id. The top level
  // opens nothing further and gets 0, which shows the text for no condition.
  const int discovery = building.Id() == Buildings::TopLevelId(building) ? 0 : DiscoveryFor(building.Id() + 1);
  ShowRow(view->conditionsValueText,
          discovery != 0 ? Buildings::TextWithLink(kDiscoverText, discovery) : L10Mgr::GetText(kNoConditionText));
}

void DefensiveBuildingMsgUICtrl::ShowCodexRequirement(const MapObjectGameData& building) {
  const MapObjectTableData& row = *building.basicTableData;
  const bool atTop = building.Id() == Buildings::TopLevelId(building);
  // At the top the target stays at the present level, so that the title does not promise one that
  // does not exist. Level 3 below the top gives 4; a top level of 5 gives 5.
  const int targetLevel = atTop ? row.level : row.level + 1;
  // The id is put together from the type and the target level, so at the top this is the discovery
  // of the present level.
  const int discovery = DiscoveryFor(ObjectIdOf(row.objectType, targetLevel));
  const auto granted = MuseumModel::GetMappingLevelByTypeForDefensive(row.objectType);
  // The granted level must be above the present one: at level 3 a grant of 3 is not enough, while
  // 4 is. A target without a discovery, or a type without a grant, cannot be upgraded from here.
  canUpgrade_ = !atTop && discovery != 0 && granted && granted->level > row.level;

  TextExpansion::SetText(view->titleText, kUpgradeTitle, targetLevel);
  TextExpansion::SetText(view->upgradeButtonText, kUpgradeButtonText, targetLevel);
  // The top level is tested first, because `discovery` can be set there as well.
  TextExpansion::SetText(view->des1Text, atTop            ? Buildings::kTopLevelText
                                         : discovery != 0 ? kNeedsDiscoveryText
                                                          : kNoConditionText);
  // The button turns grey but still takes taps, since Upgrade answers a refused one by shaking the
  // requirement.
  view->upgradeButton->GetImage()->SetGrey(!canUpgrade_);
  view->redImageSceneObject->SetActive(!canUpgrade_);
  // Without a discovery the image and the level are emptied, so nothing remains from the building
  // shown before.
  view->requiredImage->SetSprite(discovery != 0 ? SpriteAtlasUtil::GetMapObjectSprite(discovery) : nullptr);
  view->levelText->SetText(
      discovery != 0 ? Format("Lv.{0}", TableDataMgr::GetSingleMapObjectTableData(discovery)->level) : "");
}

void DefensiveBuildingMsgUICtrl::Upgrade() {
  // Uses the result from the time the panel was shown. A refused tap leaves the panel open so that
  // the player can read what is needed.
  if (!canUpgrade_) {
    AnimMgr::PlayButtonShakeAnimation(view->redImageSceneObject);
    return;
  }
  // Without a building no request is sent, and the tap just hides the panel.
  if (mapObject_) MapMgr::RequestUpgradeDefenceEntity(mapObject_);
  Hide();
}
