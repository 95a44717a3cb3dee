/*
 * Runs the HUD of the defence map: its buttons, the menu around a selected building and the ways
 * out to the camp, the chapters and the formation editor. Creation publishes the screen and its
 * bars, then subscribes to gestures, upgrades and tutorial steps. What is visible is settled in
 * two layers, single buttons by level and whole groups by the defence tutorial, with the tutorial
 * applied last. Leaving for the camp or the chapters is refused while newly opened land is still
 * being animated.
 */
#include "game/hud/screens/defensive_scene_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/settings/setting_ui_ctrl.h"
#include "game/app/game_mgr.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/common/hud_bars.h"
#include "game/creatures/semicircle_menu.h"
#include "game/defence/building_upgrades.h"
#include "game/defence/defence_seal_locks.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/edit_formation_ui_ctrl.h"
#include "game/defence/laboratory_ui_ctrl.h"
#include "game/hud/hud_util.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/model/base_camp_hints.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/ranking/leaderboard_ui_ctrl.h"
#include "game/tasks/base_camp_task_ui_ctrl.h"
#include "game/tutorial/novice_guide_system.h"
#include "game/tutorial/sprite_dialog.h"
#include "ui/dialogs/confirm_ui_ctrl.h"

REGISTER_COMPONENT(DefensiveSceneUICtrl)
REGISTER_COMPONENT(DefensiveScenceView)

namespace {

constexpr TextId kResumeTitle{213000049};
constexpr TextId kResumeQuestion{213000050};
constexpr TextId kResumeText{213000051};
constexpr TextId kStartAfreshText{213000052};
constexpr TextId kLandIsOpeningText{213000114};
constexpr int kTasksEvent = 1702;
constexpr int kChaptersEvent = 2101;
/// Steps of the defence tutorial.
constexpr int kLastStepWithoutButtons = 10119;
// Unlocking this step refreshes the groups. It lies past kLastStepWithoutButtons, so a current
// index of 10130 brings out the bottom right group.
constexpr int kWayHomeStep = 10130;

Handle<DefensiveSceneUICtrl> instance;

// Answers no, with a toast that says why, while the opening of land is animated. Both the way to
// the camp and the chapters ask it first.
bool MayLeave() {
  if (MapMgr::isFightSeallockPlayAnimation) Hud::Toast(kLandIsOpeningText);
  return !MapMgr::isFightSeallockPlayAnimation;
}

void EnterBaseCamp() {
  if (!MayLeave()) return;
  // A running load animation or another game state means that a change of scene is already under
  // way, so a repeated tap does nothing.
  if (MapLoadBase::LoadAnimation()->IsRunning() || GameMgr::GetGameState() != GameState::FightDefMap) return;
  // The dialogs go back to their pool before the change of scene is started.
  PoolMgr::RecycleAllSpriteDialogs();
  GameMgr::InMainScene();
  // Going home is itself what ends this lesson, so it is finished here and only if it is running;
  // a refused tap above doesn't count.
  if (NoviceGuideSystem::IsRunning(NoviceGuideSection::NoRepairTower))
    NoviceGuideSystem::FinishTheSection(NoviceGuideSection::NoRepairTower);
}

}  // namespace

Handle<DefensiveSceneUICtrl> DefensiveSceneUICtrl::Instance() { return instance; }

void DefensiveSceneUICtrl::OnCreate() {
  instance = this;
  ComUtil::goldBarInFightDefMapSceneUI = view->goldBar;
  ComUtil::expBarInFightDefMapSceneUI = view->expBar;
  ComUtil::diamondBarfightDefMapSceneUI = view->diamondBar;
  ComUtil::preCollectGoldBarInfightDefMapSceneUI = view->preCollectGoldBar;
  ComUtil::fightDefMapBlindBoxGenerateComponents = view->blindBoxGenerateComponents;
  WireButtons();
  HideMenuOnGestures();
  // Clicks in the menu are passed on to the map manager's event; this screen doesn't interpret
  // them.
  view->semicircleComponentUI->Event_OnButtonClick.Add(&MapMgr::Event_OnSemicircleComponentClickHandler);
  NoviceGuideSystem::Event_OnGuideUnlocked.Add(this, [this](int section, int step) {
    if (section == NoviceGuideSection::Defensive && step == kWayHomeStep) RefreshUIByGuide();
  });
  MapMgr::Event_OneResourceBuildingUpgradeFinish.Add(this, [this](const Loan<MapObject>& old, const Loan<MapObject>&) {
    // An upgrade puts a new object in place of the old one, and a menu left open would still refer
    // to the old. The comparison keeps a menu that belongs to another building open.
    if (view->semicircleComponentUI->Subject() == old) HideMenu();
  });
  HomeHud::OnCreate();
}

void DefensiveSceneUICtrl::WireButtons() {
  Wire(view->avatarButton, {2401}, [] { UIMgr::ShowUI<SettingUICtrl>(); });
  Wire(view->taskButton, {2402}, [] {
    GameAnalysisMgr::GameAnalysisMethod(kTasksEvent);
    UIMgr::ShowUI<BaseCampTaskUICtrl>();
  });
  Wire(view->chapterButton, {2407}, [this] {
    // Reported before MayLeave, so a refused tap is counted as well.
    GameAnalysisMgr::GameAnalysisMethod(kChaptersEvent);
    if (MayLeave()) OpenChapters();
  });
  // The camp's mail button opens the same window at Mail; here it starts with the attacks.
  Wire(view->mailButton, {2412}, [] { UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Attack); });
  Wire(view->rankButton, {2405}, [] { UIMgr::ShowUI<LeaderboardUICtrl>(LeaderboardEnum::Self); });
  Wire(view->chatSwitchButton, {2406}, [] { UIMgr::ShowUI<ChatUICtrl>(); });
  Wire(view->editFormationButton, {2413, 10113}, [this] { EditFormation(); });
  Wire(view->baseCampEntranceButton, {2408}, EnterBaseCamp);
  Wire(view->laboratoryButton, {}, [] { UIMgr::ShowUI<LaboratoryUICtrl>(); });
}

void DefensiveSceneUICtrl::HideMenuOnGestures() {
  // Until the repair lesson is completed, gestures leave the menu alone, so a stray touch can't
  // take away what the lesson needs. A touch on the UI leaves it too; otherwise pressing one of
  // the menu's own buttons would hide it before the click.
  const auto hide = [this] {
    if (NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower) && !GestureMgr::ReturnIsTouchOnUi(true))
      HideMenu();
  };
  GestureMgr::Event_Drag.Add(this, hide);
  // A finger put down on an object doesn't hide the menu, but a drag that follows still can.
  GestureMgr::Event_FingerDown.Add(this, [hide](FingerMgrOperation operation, const FingerEvent&) {
    if (operation != FingerMgrOperation::OperationObject) hide();
  });
}

void DefensiveSceneUICtrl::OnShow() {
  HomeHud::OnShow();
  // Stays hidden except for the two seconds in which FlyTicket shows it to receive a ticket.
  view->lotteryButton->SetActive(false);
  view->chapterRedDot->ShowRedDotText(BaseCampModel::showChapterRedDot ? 1 : 0);
  HideMenu();
}

// The bottom group is switched on along with the menu because ShowGroups may have turned it off
// while the defence section is unfinished.
void DefensiveSceneUICtrl::RevealMenu() {
  view->bottom->SetActive(true);
  view->semicircleComponentUI->SetActive(true);
}

void DefensiveSceneUICtrl::RefreshUIByLevel() {
  using enum GameConst;
  view->chapterButton->SetActive(Hud::HasLevel(kChapterLevel));
  view->rankButton->SetActive(Hud::HasLevel(kRankingButtonLevel));
  view->editFormationButton->SetActive(Hud::HasLevel(kEditFormationLevel));
  view->mailButton->SetActive(Hud::HasLevel(kMailButtonLevel));
  view->chatSwitchButton->SetActive(Hud::HasLevel(kChatButtonLevel));
  // A change of level ends with the tutorial's rule, so the groups match the lesson whichever of
  // the two changed.
  RefreshUIByGuide();
}

void DefensiveSceneUICtrl::RefreshUIByGuide() {
  const auto section = NoviceGuideSystem::GetSection(NoviceGuideSection::Defensive);
  // Without the section there is nothing to judge by, and the groups keep their present state.
  if (!section) return;
  // Goes first, since it sets all groups alike; after the line below it would hide the bottom
  // right group again. With the section unlocked, index 10119 shows no group and 10120 shows the
  // bottom right one alone.
  ShowGroups(section->state == NoviceGuideState::Completed);
  if (section->state == NoviceGuideState::Unlocked && section->currentIndex > kLastStepWithoutButtons)
    view->bottomRight->SetActive(true);
}

void DefensiveSceneUICtrl::ShowGroups(bool shown) {
  for (const Handle<Node>& group : {view->topLeft, view->topRight, view->bottomLeft, view->bottomRight, view->bottom})
    group->SetActive(shown);
  view->topLeftDown->SetActive(shown);
}

void DefensiveSceneUICtrl::EditFormation() {
  MapMgr::RecycleSemicircleComponent();
  // With no cached layout there is nothing to choose between, so the editor opens at once.
  // Otherwise the dialog asks, and its answer opens the editor later.
  if (!EditFormationModel::HasCacheData()) return OpenFormationEditor(false);

  const Handle<ConfirmUICtrl> dialog = UIMgr::ShowUI<ConfirmUICtrl>();
  dialog->SetTitle(L10Mgr::GetText(kResumeTitle))
      .SetDes(L10Mgr::GetText(kResumeQuestion))
      .SetOkAndCancelButtonText(L10Mgr::GetText(kResumeText), L10Mgr::GetText(kStartAfreshText));
  // Confirming passes true and takes up the cached layout; cancelling passes false and starts
  // afresh. Either answer leads to the editor.
  dialog->Event_ConfirmUIResponse = Guarded(this, [this](bool resumes, const std::any&) {
    // The level that shows the button: a layout begun there can be taken up again, or dropped, at once.
    if (Hud::RequireLevel(GameConst::kEditFormationLevel)) OpenFormationEditor(resumes);
  });
}

void DefensiveSceneUICtrl::OpenFormationEditor(bool resumes) {
  // The HUD is hidden and not closed, so the screen remains while the editor takes its place.
  Hide();
  UIMgr::ShowUI<EditFormationUICtrl>(resumes);
}
