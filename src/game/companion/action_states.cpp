/*
 * Runs the timed actions of the companion. A state's Begin starts its animation and, in most
 * states, sets an end time; OnFixedUpdate compares that with the clock and calls OnTimeUp.
 * NextState then leads to a handler for the current kind of scene, which chooses the successor.
 * Feed and Interaction also depend on events, from the skeleton and from the expression tip, and
 * Feed must release its food and its listener in OnLeave.
 */
#include "game/companion/action_states.h"

#include "base/debug.h"
#include "base/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/companion/vuzi_choices.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_model.h"
#include "game/creatures/status_machine.h"
#include "game/hud/icon_tips.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

using namespace MapMgr;

namespace {

// Seconds, with both ends included.
constexpr int kShortestIdle = 2, kLongestIdle = 4;
constexpr int kShortestRest = 10, kLongestRest = 29;
// Both last until the clock has passed their third second.
constexpr int kAngrySeconds = 4, kRepairSeconds = 4;
// Counted from the start of the current clock second, so the wait is one second at most and often
// shorter.
constexpr int kChestSeconds = 1;
// Added to Now() directly, so these two are exact and not tied to whole seconds.
constexpr int kStartleMilliseconds = 300, kTrembleMilliseconds = 2000;

}  // namespace

// The end time is not cleared here, so OnTimeUp is called again on each fixed update until the
// state is left or a later end is set.
void VuziTimedState::OnFixedUpdate() {
  if (Now() >= end_) OnTimeUp();
}

// Works in whole clock seconds and converts to milliseconds: 4 seconds asked for at 10.7 s end at
// 14000, after 3.3 s. The 64-bit type comes before the multiplication because a timestamp in
// milliseconds does not fit an int.
void VuziTimedState::EndInSeconds(int seconds) { EndAt((std::int64_t{TimerMgr::TimestampSecond()} + seconds) * 1000); }

// Idle has no successor in the base camp: there it lasts until a tap.

void VuziStateMachine_Idle::Begin() {
  AnimationPlay(VuziAnimations::Vuzi_Animation_Idle_1, VuziAnimations::Vuzi_Animation_Idle_2, true);
  // The + 1 lets the longest value be drawn too: a range of 2 to 5 gives 2, 3 or 4.
  EndInSeconds(Random::Range(kShortestIdle, kLongestIdle + 1));
}

void VuziStateMachine_Idle::NextState_VisitOthers() { VuziVisitOtherLogic(Vuzi()); }
void VuziStateMachine_Idle::NextState_FightDefMap() { SelfVuziDefFightSceneLogic_Normal(Vuzi()); }
void VuziStateMachine_Idle::NextState_FightSceneMap() { VuziFightSceneLogic(Vuzi()); }

// GridRest

void VuziStateMachine_GridRest::Begin() {
  AnimationPlay(VuziAnimations::Vuzi_Animation_Idle_1, VuziAnimations::Vuzi_Animation_Idle_2, true);
  EndInSeconds(Random::Range(kShortestRest, kLongestRest + 1));
}

void VuziStateMachine_GridRest::NextState_VisitOthers() { VuziVisitOtherLogic(Vuzi()); }
void VuziStateMachine_GridRest::NextState_FightDefMap() { SelfVuziDefFightSceneLogic_Normal(Vuzi()); }

// Feed

void VuziStateMachine_Feed::Begin() {
  // Food that is no longer idle is in other hands, so the state moves on before it locks anything
  // or adds a listener.
  if (Target()->CurrentStatus != StatusName::Idle) return NextState();

  meal_ = Target();
  // The lock marks the food as taken during the meal. It ends with the removal in OnAnimationEvent
  // or with ReturnToIdle in OnLeave.
  SwitchStatus(meal_, StatusName::Lock);
  Vuzi()->skeletonAnimation->onEvent.Add(this, &VuziStateMachine_Feed::OnAnimationEvent);
  // The middle of the food decides, since the companion may stand right on the food's origin.
  Face(meal_->LogicPosition());
  // The meal has a turn of its own: the back view always mirrored, the front view never, whichever side the food is on.
  SetMirrored(FacesUp());
  // The state lasts as long as the clip, whose end Play returns.
  EndAt(Play(FacesUp() ? VuziAnimations::Vuzi_Animation_Eat_2 : VuziAnimations::Vuzi_Animation_Eat_1, false));
}

void VuziStateMachine_Feed::OnAnimationEvent(const SkeletonEvent& event) {
  // Either event of an eating clip swallows the food. The first one empties meal_, so a second one
  // finds nothing to do.
  const bool swallows = event.animation.starts_with("eat") && (event.name == "hide" || event.name == "over");
  if (!swallows || !meal_) return;

  // Id and cell are read first, because the food is gone after the removal but the progress still
  // needs both.
  const int id = meal_->Data()->Id();
  const Point cell = meal_->StaticPos();
  // meal_ is emptied before the removal runs, so OnLeave cannot return eaten food to idle.
  RemoveOneMapObject(std::exchange(meal_, nullptr));
  VuziModel::AddVuziFeedProgressValue(*Vuzi()->vuziEatData, id, cell);
}

void VuziStateMachine_Feed::OnLeave() {
  // A map that is being left has let go of the food already.
  if (const Loan<MapObject> spared = std::exchange(meal_, nullptr)) ReturnToIdle(spared);
  // Without this, the next meal would add a second listener to the same skeleton.
  Vuzi()->skeletonAnimation->onEvent.RemoveAll(this);
  // Runs whether the food was eaten or spared, since both change what there is to feed on.
  RefreshVuziFeedList();
}

void VuziStateMachine_Feed::NextState_BaseCamp() { SelfVuziBaseCampSceneLogic_OnlyFeedMove(Vuzi()); }

// Angry

void VuziStateMachine_Angry::Begin() {
  EndInSeconds(kAngrySeconds);
  AnimationPlay(VuziAnimations::Vuzi_Animation_Idle_1, VuziAnimations::Vuzi_Animation_Idle_2, true);
}

void VuziStateMachine_Angry::NextState_BaseCamp() {
  // Anger interrupts a move, so the companion sets off again for the same target.
  if (PrevState() == VuziBehavior::Move) return SwichMove(Vuzi(), Target());
  Debug::LogErrorFormat("在不是移动状态的情况下进入了生气状态  这是一个异常需要排查 上一状态:{0}",
                        ToString(PrevState()));
}

// EatFull

void VuziStateMachine_EatFull::Begin() {
  AnimationPlay(VuziAnimations::Vuzi_Animation_Idle_1, VuziAnimations::Vuzi_Animation_Idle_2, true);
}
void VuziStateMachine_EatFull::NextState_VisitOthers() { VuziVisitOtherLogic(Vuzi()); }
void VuziStateMachine_EatFull::NextState_FightSceneMap() { VuziFightSceneLogic(Vuzi()); }

// BlindBox

void VuziStateMachine_BlindBox::Begin() { EndAt(Play(VuziAnimations::Vuzi_Animation_BlindBox_2, false)); }

void VuziStateMachine_BlindBox::OnTimeUp() {
  Debug::Log("盲盒祈祷完毕，进入下一状态");
  NextState();
}

// TreasureChest

void VuziStateMachine_TreasureChest::Begin() { EndInSeconds(kChestSeconds); }

void VuziStateMachine_TreasureChest::OnTimeUp() {
  Debug::Log("乌兹将宝箱开启完毕 进入下一状态");
  NextState();
}

// The chest state has no successor in these scenes; the handlers only log that it was reached.
void VuziStateMachine_TreasureChest::NextState_VisitOthers() {
  Debug::LogError("访问其他人时不会进入此状态TreasureChest");
}
void VuziStateMachine_TreasureChest::NextState_FightDefMap() {
  Debug::LogError("战斗防守场景时不会进入此状态TreasureChest");
}
void VuziStateMachine_TreasureChest::NextState_FightSceneMap() {
  Debug::LogError("战斗场景时不会进入此状态TreasureChest");
}

// Repair and StillShock

void VuziDefenceState::NextState_BaseCamp() { Debug::LogErrorFormat("大本营内不会进入此状态{0}", ToString(StateId())); }
void VuziDefenceState::NextState_VisitOthers() {
  Debug::LogErrorFormat("访问其他人时不会进入此状态{0}", ToString(StateId()));
}
void VuziDefenceState::NextState_FightDefMap() { VuziStroll(Vuzi()); }

void VuziStateMachine_Repair::Begin() { EndInSeconds(kRepairSeconds); }

void VuziStateMachine_StillShock::Begin() {
  // An earlier fright leaves this true, which would skip the trembling next time.
  trembling_ = false;
  AnimationPlay(VuziAnimations::Vuzi_Animation_Fear_Start_1, VuziAnimations::Vuzi_Animation_Fear_Start_2, false);
  EndAt(Now() + kStartleMilliseconds);
}

// Called twice in a normal run. The first call, after 300 ms, finds trembling_ false and starts
// the 2000 ms of trembling; the second, at about 2.3 s, finds it true and moves on.
void VuziStateMachine_StillShock::OnTimeUp() {
  if (std::exchange(trembling_, true)) {
    // Set before NextState, so that a handler which only logs is not called again on each update,
    // and so that a new state's own end time is not overwritten.
    EndAt(std::numeric_limits<std::int64_t>::max());
    return NextState();
  }
  AnimationPlay(VuziAnimations::Vuzi_Animation_Fear_1, VuziAnimations::Vuzi_Animation_Fear_2, false);
  EndAt(Now() + kTrembleMilliseconds);
}

// Interaction

void VuziStateMachine_Interaction::Begin() {
  AnimationPlay(VuziAnimations::Vuzi_Animation_Idle_1, VuziAnimations::Vuzi_Animation_Idle_2, true);
  const Ref<VuziEmotionData> emotion = VuziModel::GetVuziExpressionSprite();
  const Loan<MonsterExpressionTip> tip = emotion ? PoolMgr_MonsterExpressionTip.GetFor(Vuzi()) : nullptr;
  if (!tip) return;

  // The parent comes first, because the local position and scale that follow are relative to it.
  tip->GetNode().SetParent(Vuzi()->topTransform);
  tip->GetNode().SetLocalPosition(Vec3(0));
  tip->GetNode().SetLocalScale(1);
  tip->ShowExpressionSprite(emotion->Icon());
  // The tip decides the length of this state: its recycling, not a clock, leads on.
  tip->Event_TipItemRecycle.Add(this, [this] { NextState(); });
}

// Goes back to what the tap interrupted, with the same target.
void VuziStateMachine_Interaction::NextState_BaseCamp() { VuziStateSwitch(PrevState(), Vuzi(), Target()); }
