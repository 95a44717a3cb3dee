/*
 * Switches one window between the chapters page and the page for attacks on players, with type_
 * naming the current one. Opening sets the tabs, the page and the shared action point bar at once.
 * A tab press changes type_ immediately, but the pages are swapped only when the animation of the
 * tab being left calls back. Opening also moves the tutorial on, and its arrow is checked again at
 * each refresh.
 */
#include "game/chapters/attack_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_requests.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"

REGISTER_COMPONENT(AttackUICtrl)

namespace {

constexpr int kPveTabEvent = 2102;
constexpr int kPvpTabEvent = 2105;
constexpr int kPveTutorialEvent = 10011;

constexpr int kPvpSection = 3;

constexpr float kBarPosY = 195;

}  // namespace

void AttackUICtrl::OnCreate() {
  pvpButton->GetComponent<Button>()->onClick.Add(this, &AttackUICtrl::OnPVPButtonClick);
  pveButton->GetComponent<Button>()->onClick.Add(this, &AttackUICtrl::OnPVEButtonClick);
  actionPointBar->pveContent = pveContent->GetNode();
  actionPointBar->pvpContent = pvpContent->GetNode();
  // The step may be unlocked while the raids page already stands open, when no refresh would
  // follow to move the arrow on.
  NoviceGuideSystem::Event_OnGuideUnlocked.Add(this, [this](int, int step) {
    if (step == NoviceGuideMgr::EditLineup_30015) PassTheArrowToTheRaids();
  });
}

void AttackUICtrl::OnShow(AttackUIType type) {
  type_ = type;
  pvpButton->Show(type == AttackUIType::PVP);
  pveButton->Show(type == AttackUIType::PVE);
  RefreshLocked();
  RefreshUI();
  actionPointBar->Show();
  Animation().SetMaskEnable(true).SetMaskClickCallBack(Guarded(this, [this] { OnMaskClick(); }));
  AdvanceTutorial();
}

void AttackUICtrl::OnMaskClick() { pvpContent->PlayHideRewardContentAnimation(false); }

// On the chapters page an unfinished section resumes at its current step if it is running and is
// unlocked otherwise; the raids section is unlocked from here too, once the guide chapters are
// done. On the raids page a running section resumes under the same condition.
void AttackUICtrl::AdvanceTutorial() const {
  using namespace NoviceGuideSystem;
  const bool pvpIsOpen = ChapterModel::AllGuideChapterCompleted();
  if (type_ == AttackUIType::PVE) {
    if (constexpr int section = AttackUI_PveContent::kGuideSection; !IsCompleted(section)) {
      NoviceGuideSystem::IsRunning(section) ? UnlockTheGuide(GetSection(section)->currentIndex)
                                            : UnlockTheSection(section);
      GameAnalysisMgr::GameAnalysisMethod(kPveTutorialEvent, PlayerModel::GameData().Level());
    }
    if (pvpIsOpen && StateOf(kPvpSection) == NoviceGuideState::Locked) UnlockTheSection(kPvpSection);
  } else if (NoviceGuideSystem::IsRunning(kPvpSection)) {
    if (pvpIsOpen) UnlockTheGuide(GetSection(kPvpSection)->currentIndex);
  } else if (!IsCompleted(kPvpSection)) {
    // The player has found the way here without being shown it.
    GetSection(kPvpSection)->state = NoviceGuideState::Completed;
    GetSection(kPvpSection)->currentIndex = NoviceGuideMgr::EditLineup_30010;
  }
}

void AttackUICtrl::PassTheArrowToTheRaids() const {
  // All of these must hold, so both callers may call this at any time.
  if (type_ == AttackUIType::PVP && NoviceGuideSystem::IsRunning(kPvpSection) &&
      NoviceGuideSystem::CurrentStep(kPvpSection) == NoviceGuideMgr::EditLineup_30015) {
    NoviceGuideSystem::Forward(kPvpSection);
  }
}

void AttackUICtrl::OnPVEButtonClick() {
  GameAnalysisMgr::GameAnalysisMethod(kPveTabEvent);
  // Hidden at once, since the page that holds the details may be about to disappear.
  pvpContent->PlayHideRewardContentAnimation(true);
  if (type_ == AttackUIType::PVE) return;
  type_ = AttackUIType::PVE;
  PlaySwitchAnimation();
}

void AttackUICtrl::OnPVPButtonClick() {
  GameAnalysisMgr::GameAnalysisMethod(kPvpTabEvent);
  pvpContent->PlayHideRewardContentAnimation(true);
  // While the raids are locked a press is reported but changes nothing else.
  if (!ChapterModel::AllGuideChapterCompleted() || type_ == AttackUIType::PVP) return;
  type_ = AttackUIType::PVP;
  PlaySwitchAnimation();
  RefreshLocked();
}

// Expects type_ to name the new tab already. RefreshUI reads type_ only when the callback runs, so
// the page shown follows the latest choice.
void AttackUICtrl::PlaySwitchAnimation() {
  const bool toPvp = type_ == AttackUIType::PVP;
  (toPvp ? pveButton : pvpButton)->PlayUnselectedAnimation(Guarded(this, [this] { RefreshUI(); }));
  (toPvp ? pvpButton : pveButton)->PlaySelectedAnimation();
}

void AttackUICtrl::OnCloseButtonClick() {
  const GameState state = GameMgr::GetGameState();
  // Opened over a chapter or a fight, closing leads home; elsewhere it only hides the window.
  state == GameState::ChapterScene || state == GameState::FightingScene ? ChapterModel::ReturnHome() : Hide();
}

void AttackUICtrl::RefreshUI() {
  const bool isPve = type_ == AttackUIType::PVE;
  // Both pages share one bar, which moves sideways to the place that suits the page.
  actionPointBar->GetNode().SetLocalPosition({isPve ? pveBarPosX : pvpBarPosX, kBarPosY, 0});
  pveContent->SetActive(isPve);
  pvpContent->SetActive(!isPve);
  isPve ? pveContent->Show() : pvpContent->Show();
  PassTheArrowToTheRaids();
}

void AttackUICtrl::RefreshLocked() { lockText->SetActive(!ChapterModel::AllGuideChapterCompleted()); }
