/*
 * Lets the player move monsters between the list of cards and one of three armies. The edited
 * state lives in BattleModel: each handler changes it there and then redraws the places and the
 * cards from it, and closing the window saves it. EditTeam is the common path for opening,
 * changing tabs and outside changes to the line-up. While the tutorial section runs, taps on cards
 * also drive it forward.
 */
#include "game/pvp/screens/edit_army_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/interface_animations.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(EditArmyUICtrl)

using GameAnalysisMgr::GameAnalysisMethod;

namespace {

// The example in the help panel; its face and its command number both come from this id.
constexpr int TargetMonster = 520102;
constexpr TextId kLockedSlotText{213000043};
constexpr Vec3 kAboveSlot{0, 0.2f, 0};

constexpr int kArmySection = 3;

constexpr int kFirstTutorialTapEvent = 10041;
constexpr int kArmyEditedEvent = 12114;
constexpr int kMonsterAddedEvent = 13501;
constexpr int kHelpEvent = 13502;

bool IsTeaching() { return NoviceGuideSystem::IsRunning(kArmySection); }

void ForwardTutorialIfFull() {
  // With no card left or no room, no further tap could add a monster, so the tutorial moves on
  // instead of waiting for one.
  if (BattleModel::CurrentLineupUnit().empty() || BattleModel::CurrentEditingArmy()->IsFull()) {
    NoviceGuideSystem::Forward(kArmySection);
  }
}

}  // namespace

void EditArmyUICtrl::OnCreate() {
  const std::pair<const Handle<Label>&, TextId> texts[] = {
      {rarityDes, TextId{213000119}},     {dominateName, TextId{213000124}}, {dominateDes, TextId{213000125}},
      {meatShieldDes, TextId{213000121}}, {remotelyDes, TextId{213000122}},  {meleeDes, TextId{213000123}},
      {teamText_1, TextId{213000039}},    {teamText_2, TextId{213000040}},   {teamText_3, TextId{213000041}}};
  for (const auto& [label, text] : texts) TextExpansion::SetText(label, text);
  sampleMonster->Show(TargetMonster);
  dominate->SetText(std::to_string(TableDataMgr::GetSingleMonsterTableData(TargetMonster)->soldierNumber));
  TransformExpansion::SetUIAnimation(monsterExplainPanel, mask);

  helpButton->onClick.Add(this, &EditArmyUICtrl::OnHelpButtonClick);
  monsterExplainCloseButton->onClick.Add(this, &EditArmyUICtrl::OnMonsterExplainCloseButtonClick);
  teamButton_1->onClick.Add(this, &EditArmyUICtrl::OnTeamButton_1Click);
  teamButton_2->onClick.Add(this, &EditArmyUICtrl::OnTeamButton_2Click);
  teamButton_3->onClick.Add(this, &EditArmyUICtrl::OnTramButton_3Click);
  for (const auto& slot : currentArmyList) {
    slot->Event_OnDeleteButtonClick.Add(this, &EditArmyUICtrl::DeleteButtonClickHandler);
    slot->Event_OnLockedButtonClick.Add(this, &EditArmyUICtrl::LockedButtonClickHandler);
  }
  scrollView->OnNewCell<LineupUnitItem>(
      [this](LineupUnitItem& cell) { cell.Event_OnItemClick.Add(this, &EditArmyUICtrl::LineupUnitItemClickHandler); });
  // The attack screen behind rebuilds the armies when an earlier update is confirmed.
  BattleModel::Event_OnLineupChanged.Add(this, [this] {
    // The subscription outlives a closed window. While hidden there is nothing to redraw, and
    // OnShow calls EditTeam anyway.
    if (ActiveSelf()) EditTeam(currentTeam_);
  });
}

void EditArmyUICtrl::OnShow() {
  // The window is reused, so a help panel left open last time is put away first.
  OnMonsterExplainCloseButtonClick();
  // The steps below need an army to edit.
  if (BattleModel::ClientBattleArmy().empty()) return;  // nobody is logged in
  // Comes before EditTeam, which draws the cards from the refreshed line-up.
  BattleModel::RefreshLineupUnit();
  EditTeam(currentTeam_);
  // Starts over at each opening: the first tutorial tap reports 10041, the next 10042.
  gameAnlysisId_ = kFirstTutorialTapEvent;
  // The army may already be full on opening, when no tap on a card could complete the step.
  if (IsTeaching()) ForwardTutorialIfFull();
}

void EditArmyUICtrl::OnCloseButtonClick() {
  // The one place in this window that saves; until then the edits are only in BattleModel.
  BattleModel::SaveTheLineup();
  Hide();
}

void EditArmyUICtrl::OnTeamButton_1Click() { EditTeam(0); }

void EditArmyUICtrl::OnTeamButton_2Click() { EditTeam(1); }

void EditArmyUICtrl::OnTramButton_3Click() { EditTeam(2); }

void EditArmyUICtrl::EditTeam(int index) {
  currentTeam_ = index;
  // The model has to switch armies first, because the refreshes below read its current one.
  BattleModel::EditTheArmy(index);
  RefreshBookMark();
  RefreshArmy();
  RefreshLineup(true);
}

void EditArmyUICtrl::RefreshBookMark() {
  explainPanel->SetActive(false);
  const Handle<Image>* images[] = {&teamImage_1, &teamImage_2, &teamImage_3};
  for (int i = 0; i < 3; ++i) (*images[i])->SetColor(i == currentTeam_ ? Color_Selected : Color_Unselected);
}

void EditArmyUICtrl::RefreshArmy() {
  const std::vector<int>& ids = BattleModel::CurrentEditingArmy()->armyUnitList;
  // Places past the end of the list get 0, for no monster: with 2 ids and 5 places, indices 2 to 4
  // get 0, and each place decides whether it is empty or locked.
  for (int i = 0; i < std::ssize(currentArmyList); ++i)
    currentArmyList[i]->Refresh(i, i < std::ssize(ids) ? ids[i] : 0);
}

void EditArmyUICtrl::RefreshLineup(bool force) {
  BattleModel::RefreshCurrentLineupUnit(force);
  scrollView->Fill<LineupUnitItem>(BattleModel::CurrentLineupUnit(),
                                   [](LineupUnitItem& cell, const auto& card) { cell.Refresh(card); });
  // The list cannot be dragged during the lesson. This is set again at each refill, so scrolling
  // returns with the first one after the lesson ends.
  scrollView->ScrollArea()->SetEnabled(!IsTeaching());
}

void EditArmyUICtrl::LineupUnitItemClickHandler(LineupUnitItemData& card) {
  // A tap with a full army adds nothing, but still reaches the tutorial check below.
  if (const auto army = BattleModel::CurrentEditingArmy(); !army->IsFull()) {
    GameAnalysisMethod(kArmyEditedEvent, army->index);
    GameAnalysisMethod(kMonsterAddedEvent, card.id);
    BattleModel::AddOneUnitToTheArmy(card);
    // Refilling gives the cells other cards and may release this one, so card is not used from
    // here on.
    RefreshLineup(false);
    RefreshArmy();
  }
  // The section is looked up only while it runs, and taps count only in this one step of it.
  if (IsTeaching() && NoviceGuideSystem::GetSection(kArmySection)->currentIndex == NoviceGuideMgr::EditLineup_30020) {
    GameAnalysisMethod(gameAnlysisId_++, PlayerModel::GameData().Level());
    ForwardTutorialIfFull();
  }
}

void EditArmyUICtrl::DeleteButtonClickHandler(ArmyUnitItem& slot) {
  // The index is the place's position in armyUnitList, as RefreshArmy handed it out.
  BattleModel::RemoveOneUnitToTheArmy(slot.Index());
  RefreshArmy();
  RefreshLineup(false);
}

void EditArmyUICtrl::LockedButtonClickHandler(ArmyUnitItem& slot) {
  explainPanel->SetActive(true);
  // One bubble serves all the places, so it is moved above the tapped one; RefreshBookMark hides
  // it when the army is drawn anew.
  explainPanel->SetPosition(slot.GetNode().Position() + kAboveSlot);
  TextExpansion::SetText(explainText, kLockedSlotText, slot.UnlockLevel());
  AnimMgr::PlayDialogAnimation_All(explainPanel);
}

void EditArmyUICtrl::OnHelpButtonClick() {
  monsterExplainPanel->SetActive(true);
  TransformExpansion::PlayUIAnimation(monsterExplainPanel, UIAnimationEnum::Appear);
  GameAnalysisMethod(kHelpEvent);
}

void EditArmyUICtrl::OnMonsterExplainCloseButtonClick() {
  // Panel and mask are hidden at once, without an animation, which also lets OnShow use this as a
  // reset.
  monsterExplainPanel->SetActive(false);
  mask->SetActive(false);
}
