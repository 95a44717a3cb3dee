/*
 * Runs the bar of armies and the destruction rate of the battle panels. A press on a tab or a card
 * raises an event; BattleComponent_ArmyFormation passes the choice to BattleModel and then redraws
 * from it, so the model alone holds the choice. Initialize subscribes to those events, and without
 * it presses do nothing. The destruction rate is read from BattleSystem, and the component itself
 * remembers only how many stars it has celebrated.
 */
#include "game/pvp/hud/battle_components.h"

#include "battle/battle_records.h"
#include "engine/tween/tween.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/battle/battle_system.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/tips.h"
#include "game/pvp/hud/battle_texts.h"
#include "game/pvp/model/combat_cards.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "sound/sound_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(ArmyFormation)
REGISTER_COMPONENT(BattleComponent_ArmyFormation)
REGISTER_COMPONENT(BattleComponent_DestructionRate)

namespace {

constexpr TextId kFirstArmyText{213000039};
constexpr TextId kEmptyArmyText{213000065};
constexpr int kArmyChangedEvent = 12306;
constexpr int kStarSound = 45;
/// The tutorial may be waiting for a card to be chosen.
constexpr int kSelectTask = 1;

}  // namespace

void ArmyFormation::OnAwake() {
  selectedButton->onClick.Add(this, [this] { Event_OnSelectedButtonClick.Raise(*this); });
}

void ArmyFormation::RefreshUI(int id) {
  index_ = id;
  // The texts of the armies must have consecutive ids: tab 2 shows 213000039 + 2 = 213000041.
  TextExpansion::SetText(selectedText, kFirstArmyText + id);
  Unselect();
}

void ArmyFormation::Select() { selectedImage->SetColor(Color_Selected); }

void ArmyFormation::Unselect() { selectedImage->SetColor(Color_Unselected); }

void ArmyFormation::RefreshAll(std::span<const Handle<ArmyFormation>> tabs, int selected) {
  for (int i = 0; i < std::ssize(tabs); ++i) {
    // Each tab is first drawn as unselected, so the mark of the former choice goes away. An index
    // outside the list leaves no tab marked.
    tabs[i]->RefreshUI(i);
    if (i == selected) tabs[i]->Select();
  }
}

void BattleComponent_ArmyFormation::Initialize() {
  for (const auto& tab : armyFormationList) {
    tab->Event_OnSelectedButtonClick.Add(this, &BattleComponent_ArmyFormation::SelectedArmyFormationHandler);
  }
  for (const auto& card : combatUnitList) {
    card->Event_OnMasterClick.Add(this, &BattleComponent_ArmyFormation::MasterClickHandler);
  }
}

void BattleComponent_ArmyFormation::ShowReconnoiter() {
  combatUnit->SetActive(true);
  armyFormation->SetActive(true);
  RefreshArmyFormation();
  RefreshCombatUnit();
}

void BattleComponent_ArmyFormation::ShowProcess() {
  combatUnit->SetActive(true);
  armyFormation->SetActive(false);
}

void BattleComponent_ArmyFormation::RefreshArmyFormation() {
  ArmyFormation::RefreshAll(armyFormationList, BattleModel::CurrentCombatArmyIndex());
}

void BattleComponent_ArmyFormation::RefreshCombatUnit() {
  CombatUnitItem::ShowAll(combatUnitList, BattleModel::CurrentCombatArmy());
}

void BattleComponent_ArmyFormation::SelectedArmyFormationHandler(ArmyFormation& tab) {
  // An army without units is refused with a tip and the former choice stays, unless there is
  // reinforce data, which makes even an empty army selectable.
  if (!BattleModel::ReinforceData() && BattleModel::CombatUnitsOf(tab.Index()).empty()) {
    return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kEmptyArmyText));
  }
  // The model has to change first, because both refreshes below read the current army from it.
  BattleModel::SelectedOneArmy(tab.Index());
  RefreshArmyFormation();
  RefreshCombatUnit();
  if (BattleSystem::CurrentType() == BattleType::Match) GameAnalysisMgr::GameAnalysisMethod(kArmyChangedEvent, 1);
}

void BattleComponent_ArmyFormation::MasterClickHandler(Ref<CombatUnitItemData> card) {
  BattleModel::ClickOneMonster(card);
  // All the cards are redrawn, not just the one pressed, since choosing one can change how another
  // looks.
  RefreshCombatUnit();
  if (BattleSystem::CurrentType() == BattleType::PVE) NoviceGuideMgr::TryCompleteTask(kSelectTask, card->monsterId);
}

void BattleComponent_DestructionRate::ShowReconnoiter() {
  SetActive(false);
  // Starts the count of celebrated stars again; otherwise a second battle would stay silent until
  // it passed the stars of the first.
  tempStar_ = 0;
  ShowRate();
}

void BattleComponent_DestructionRate::ShowProcess() {
  SetActive(true);
  ShowRate();
}

void BattleComponent_DestructionRate::Refresh() {
  ShowRate();
  // Capped at the number of star widgets, so the loop below cannot index past the list.
  const int stars = std::min<int>(BattleSystem::BattleData().StarRating(), starList.size());
  // Without a new star only the rate is redrawn, so this can be called on every change of the
  // destruction.
  if (tempStar_ >= stars) return;
  SoundMgr::PlayGameVioce(kStarSound);
  // Starts at the first star not yet celebrated: going from 1 to 3 animates the widgets 1 and 2.
  // The sound above plays once, however many stars arrive together.
  for (; tempStar_ < stars; ++tempStar_) {
    const Handle<Node> star = starList[tempStar_]->GetNode();
    // Swells to 0.6 and then settles at 0.4, which is the scale the star keeps.
    Sequence().Append(Tweens::Scale(star, 0.6f, 0.3f)).Append(Tweens::Scale(star, 0.4f, 0.2f));
    VFXMgr::PlayJinbixing(star);
  }
}

void BattleComponent_DestructionRate::ShowRate() {
  const LogicBattleSystemData& battle = BattleSystem::BattleData();
  destructionProgress->SetText(BattleTexts::Percent(battle.destructRate));
  BattleTexts::ShowStars(starList, battle.StarRating());
}
