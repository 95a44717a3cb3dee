/*
 * Keeps the widgets shared by the screens that derive from HomeHud in step with the player's data.
 * The derived screen supplies them through Widgets(), which has to work by the time OnCreate runs.
 * OnCreate subscribes to the models, and OnShow reads the same values afresh through the same
 * Refresh methods, so an event and a new showing end in the same code. A change of level is passed
 * on to the derived screen's RefreshUIByLevel. The dancing star comes from a pool that these
 * screens share, which is why they compare the game state with map_ before they touch it.
 */
#include "game/hud/screens/home_hud.h"

#include "engine/tween/widget_tweens.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/chapters/chapter_model.h"
#include "game/chat/chat_model.h"
#include "game/common/com_util/item_windows.h"
#include "game/creatures/sleeping.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/hud_util.h"
#include "game/hud/widgets/base_camp_animation_tip.h"
#include "game/map/manager/map_queries.h"
#include "game/map/model/base_camp_hints.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tutorial/novice_guide_system.h"

namespace {

constexpr TextId kNoCreatureText{201000022};
constexpr float kFadeInSeconds = 0.5f;
constexpr float kLotteryBump = 1.4f;
constexpr float kLotteryBumpSeconds = 0.1f;

}  // namespace

void HomeHud::OnCreate() {
  Widgets().chatRedComponment->RegisterEvent(ChatModel::GetAllRedCount(), ChatModel::Event_ChatRedDotChange);
  Widgets().chapterRedDot->RegisterEvent(0, MapMgr::Event_OnAllMonsterEnterBiologicalNestRefreshRedDot);
  BaseCampTaskModel::Event_TaskFinishCountChange.Add(this, &HomeHud::ShowStarShockAnimation);
  PlayerModel::GameData().Event_OnLevelChanged.Add(this, &HomeHud::RefreshLevel);
  PlayerModel::GameData().Event_OnExpChanged.Add(this, [this] { Widgets().expSkeleton->Play("effect_exup"); });
  PlayerModel::Event_OnAvatarUrlChanged.Add(this, &HomeHud::RefreshAvatar);
  ActionPointModel::Event_ActionPointChanged.Add(this, &HomeHud::RefreshActionPoints);
  Widgets().taskTrack->Init();
}

void HomeHud::OnShow() {
  Widgets().expBar->Refresh();
  // The amount is set without counting, so a screen that opens shows the account's gold at once.
  Widgets().goldBar->SetValueWithoutAnimation(PlayerModel::GameData().Gold());
  Widgets().diamondBar->Refresh();
  Widgets().systemMaintenance->Initialize();
  RefreshAvatar();
  RefreshActionPoints();
  RefreshLevel();
  SlideIn();
  Widgets().blindBoxGenerateComponents->SetLayer(UICanvas()->SortingLayer(), UICanvas()->SortingOrder());
  Widgets().blindBoxGenerateComponents->Refresh();
  // The star may still hang on another screen or be left from the last showing. All go back to the
  // pool first, and the next call borrows one again if tasks are waiting.
  PoolMgr_StarShock.RecycleAll();
  ShowStarShockAnimation();
}

void HomeHud::SlideIn() {
  for (const auto& group : GetNode().GetComponentsInChildren<BaseCampAnimationTip>(Inactive::Include))
    group->PlayEnterAnimation();
  // The alpha has to go to 0 before the tween starts, or from the second showing on the group
  // would fade from 1 to 1.
  Widgets().topLeftDown->SetAlpha(0);
  Tweens::Fade(Widgets().topLeftDown, 1, kFadeInSeconds);
}

void HomeHud::RefreshLevel() {
  Widgets().levelText->SetText(std::to_string(Hud::PlayerLevel()));
  RefreshUIByLevel();
}

void HomeHud::RefreshAvatar() {
  ComUtil::ShowAvatar(*Widgets().headIcon, PlayerModel::AccountData().avatarUrl,
                      Guarded(this, [this](const std::string& /*url*/, Ref<Sprite> picture) {
                        Widgets().headIcon->SetSprite(std::move(picture));
                      }));
}

void HomeHud::RefreshActionPoints() {
  Widgets().actionSliderText->SetText(
      Format("{0}/{1}", ActionPointModel::ActionPoint(), ActionPointModel::ActionPointCeiling()));
}

void HomeHud::ShowStarShockAnimation() {
  // Each created screen hears the task event, but only the one whose map is current may act on it.
  // Another would recycle or take the star that the visible screen is using.
  if (GameMgr::GetGameState() != map_) return;
  const int waiting = BaseCampTaskModel::TaskFinishCount();
  Widgets().taskRedDot->ShowRedDotText(waiting);
  // With 0 tasks the still picture shows; from 1 on it is switched off and the star dances in its
  // place. Only the image is disabled, not its node, because the star is a child of that node and
  // would vanish with it.
  Widgets().starImage->SetEnabled(waiting < 1);
  if (waiting < 1) return PoolMgr_StarShock.RecycleAll();
  // Nothing here resets starShock_, so this test relies on the loan turning empty once the pool
  // has taken the star back. Going from 2 tasks to 3 thus changes the number and lets the dance
  // run on.
  if (starShock_) return;

  starShock_ = PoolMgr_StarShock.Get();
  Node& star = starShock_->GetNode();
  star.SetParent(Widgets().starImage->GetNode());
  // A pooled star can bring the transform of its last use, so scale and position are set anew
  // under the new parent.
  star.SetLocalScale(1);
  star.SetLocalPosition(Vec3(0));
  starShock_->Loop("idle");
}

void HomeHud::PlayLotteryEffect() {
  Node& button = Widgets().lotteryButton->GetNode();
  // Tickets can arrive faster than the 0.2 seconds that one bump takes. A running bump is left to
  // finish, since a reset to scale 1 would make the button jerk.
  if (!Tweens::IsTweening(button)) {
    button.SetLocalScale(1);
    Sequence()
        .Append(Tweens::Scale(button, kLotteryBump, kLotteryBumpSeconds))
        .Append(Tweens::Scale(button, 1.f, kLotteryBumpSeconds));
  }
  // The effect is played for each ticket, even when the bump is skipped.
  VFXMgr::PlayJinbixing(button);
}

void HomeHud::Wire(const Handle<Button>& button, std::vector<int> events, Action action) {
  // The list and the action are moved into the handler because it outlives this call. The events
  // go out in the given order before the action runs, with the level the player has at the tap.
  button->onClick.Add(this, [events = std::move(events), action = std::move(action)] {
    for (const int event : events) Hud::ReportWithLevel(event);
    action();
  });
}

void HomeHud::OpenChapters() {
  if (!Hud::RequireLevel(GameConst::kChapterLevel)) return;
  // A player without creatures gets only the message, and the red dot stays for a later tap.
  if (MapMgr::GetAllMonster().empty()) return Hud::Toast(kNoCreatureText);
  // Both the widget and the model's flag are cleared, as the flag outlasts this widget.
  Widgets().chapterRedDot->ShowRedDotText(0);
  BaseCampModel::showChapterRedDot = false;

  const bool pastGuide = ChapterModel::AllGuideChapterCompleted();
  UIMgr::ShowUI<AttackUICtrl>(pastGuide ? AttackUIType::PVP : AttackUIType::PVE);
  // The guide moves on only after the chapter screen has been requested, and only if this tap is
  // the step it is waiting for.
  if (!pastGuide && NoviceGuideSystem::IsRunning(NoviceGuideSection::TipChapter))
    NoviceGuideSystem::Forward(NoviceGuideSection::TipChapter);
}
