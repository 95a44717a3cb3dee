/*
 * Moves the companion about the map: walking, running, teleporting, and going in and out of its
 * house. Begin prepares a state, OnFixedUpdate advances it by clock or position, and the NextState
 * overrides pick the successor. The walking states share VuziWalk: PlanPath finds a path and gives
 * it to Follow, Step goes along it cell by cell, and EndWalk plays the ending before the successor
 * is asked for. The target is watched meanwhile, so that moving it brings a new plan and deleting
 * it ends the walk.
 */
#include "game/companion/movement_states.h"

#include "base/debug.h"
#include "base/random.h"
#include "engine/scene/time.h"
#include "game/companion/vuzi_choices.h"
#include "game/companion/vuzi_eat_data.h"
#include "game/companion/vuzi_entity_info_component.h"
#include "game/companion/vuzi_switches.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/manager/footprints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

using namespace MapMgr;

namespace {

/// The search for a way to food at which the companion loses its patience.
constexpr int kAngrySearch = 4;
constexpr int kRunMilliseconds = 2000;
constexpr int kVanishMilliseconds = 1367;
constexpr int kAppearMilliseconds = 1033;
constexpr int kShortestHouseRest = 60;
constexpr int kLongestHouseRest = 179;
constexpr int kNoviceBlindBox = 7323;
constexpr int kPaidKindWithoutChest = 6001;

/// The companion stands on the near corners of cells, so these are the four corners of that one.
std::array<Point, 4> CornersOf(Point cell) { return {cell, cell.Up(), cell.UpRight(), cell.Right()}; }

}  // namespace

// Walking

void VuziWalk::Begin() {
  // The path is planned on the first fixed step and not here, as PlanPath may itself switch to
  // another state.
  moveType_ = VuziStateMachineMoveType::MoveStart;
  // Kept apart from Target(), so that OnLeave removes the handlers from the very object they were
  // added to, even if the target has changed by then.
  watched_ = Target();
  watched_->Event_MapObjectBeMove.Add(this, &VuziWalk::Replan);
  watched_->Event_MapObjectBeDelete.Add(this, &VuziWalk::EndWalk);
}

void VuziWalk::OnLeave() {
  needMove_ = false;
  if (!watched_) return;
  watched_->Event_MapObjectBeMove.RemoveAll(this);
  watched_->Event_MapObjectBeDelete.RemoveAll(this);
}

void VuziWalk::OnFixedUpdate() {
  switch (moveType_) {
    case VuziStateMachineMoveType::MoveStart:
      // Set before Replan, which may end the walk at once when there is no path. Set afterwards,
      // it would overwrite MoveEnd and the walk would never finish.
      moveType_ = VuziStateMachineMoveType::Moving;
      return Replan();
    case VuziStateMachineMoveType::Moving:
      if (needMove_) Step();
      return;
    case VuziStateMachineMoveType::MoveEnd:
      if (Now() >= exitTimer_) NextState();
  }
}

void VuziWalk::Replan() { Target() ? PlanPath() : Follow({}); }

void VuziWalk::Follow(const std::vector<A_Point>& path) {
  moveList_.assign(path.begin(), path.end());
  needMove_ = !path.empty();
  // An unreachable target takes the same way out as an arrival: the ending plays, and then the
  // successor is chosen.
  if (!needMove_) return EndWalk();

  TakeNextCell();
  Face(curTargetPoint_.Postion());
  PlayGait();
}

void VuziWalk::Step() {
  const Vec3 position = curTargetPoint_.Postion();
  if (!HasReached(position)) {
    // The gait is started again only when Face reports true; doing so on every step would keep it
    // at its first frames.
    if (Face(position)) PlayGait();
    return runs_ ? Vuzi()->VuziMoveToTarget_Quicken(position) : Vuzi()->VuziMoveToTarget(position);
  }
  if (moveList_.empty()) {
    SetEntitySortingOrder(curTargetPoint_.cell, *Vuzi());
    needMove_ = false;
    return EndWalk();
  }
  // A lost target is noticed here when a cell is reached, not halfway between two cells.
  if (!Target()) return SwichIdle(Vuzi());
  TakeNextCell();
}

void VuziWalk::TakeNextCell() {
  const A_Point next = moveList_.front();
  moveList_.pop_front();
  // It is drawn by the nearer of the two cells between which it walks.
  const bool walksUp = Vuzi()->GetNode().Position().y < next.Postion().y;
  // Going up, it keeps the order of the cell it leaves; going down, it takes that of the cell it
  // enters. This needs the old StaticPos, so it comes before the update below.
  SetEntitySortingOrder(walksUp ? Vuzi()->StaticPos() : next.cell, *Vuzi());
  curTargetPoint_ = next;
  // The position counts as the next cell from the start of the step, so a new plan made on the way
  // begins at the cell it is heading for.
  Vuzi()->SetStaticPos(next.cell);
}

void VuziWalk::PlayGait() {
  if (runs_) {
    AnimationPlay(VuziAnimations::Vuzi_Animation_Walk_Away_1, VuziAnimations::Vuzi_Animation_Walk_Away_2, true);
  } else {
    AnimationPlay(VuziAnimations::Vuzi_Animation_Walk_1, VuziAnimations::Vuzi_Animation_Walk_2, true);
  }
}

void VuziWalk::EndWalk() {
  // Only the first call plays the ending and sets the timer. VuziStateMachine_AwayShock calls this
  // on every step once its time is up, which would otherwise put off the exit again and again.
  if (std::exchange(moveType_, VuziStateMachineMoveType::MoveEnd) == VuziStateMachineMoveType::MoveEnd) return;
  exitTimer_ = PlayMoveAnimationEnd();
}

// Move

void VuziStateMachine_Move::PlanPath() {
  const auto& data = Target()->Data();
  // Only searches for food count, as the increment comes after the other tests. The first three
  // plan a path as usual; the one that brings the count to 4 turns to anger without looking for a
  // path.
  if (data && data->CanBeVuziFeed() && ++AngryValue == kAngrySearch) return SwichAngry(Vuzi(), Target());
  Follow(FindPath(Vuzi()->StaticPos(), Destination()));
}

Point VuziStateMachine_Move::Destination() const {
  const auto& data = Target()->Data();
  if (data && data->IsVuziHouse()) return Target()->StaticPos();
  if (data && data->IsBaseCamp()) return GetBaseCampMovePoint(Vuzi(), Target());
  // Other targets are approached at whichever corner of their cell is nearest.
  return NearestCell(Vuzi()->StaticPos(), CornersOf(Target()->StaticPos()));
}

void VuziStateMachine_Move::NextState_BaseCamp() {
  if (!Target() || !Target()->Data()) return SwichIdle(Vuzi());

  const bool hungry = Vuzi()->vuziEatData->CanFeed();
  if (Target()->Data()->CanBeVuziFeed() && hungry) return SwichFeed(Vuzi(), Target());
  // A full companion waits at its door in this state, and asks again until its points are claimed.
  if (Target()->Data()->IsVuziHouse()) return hungry ? SwichIdle(Vuzi()) : SwichEatFull(Vuzi());

  // The wish to rest is used up here even if the cell turns out to be occupied and the companion
  // only idles.
  const bool rests = std::exchange(Vuzi()->isBaseCampInGridRest, false);
  rests && !GetEntity(Target()->StaticPos()) ? SwichGridRest(Vuzi()) : SwichIdle(Vuzi());
}

void VuziStateMachine_Move::NextState_VisitOthers() { VuziVisitOtherLogic(Vuzi()); }
void VuziStateMachine_Move::NextState_FightDefMap() { SwichIdle(Vuzi()); }
void VuziStateMachine_Move::NextState_FightSceneMap() { VuziFightSceneLogic(Vuzi()); }

// AwayShock

void VuziStateMachine_AwayShock::Begin() {
  VuziWalk::Begin();
  awayTime_ = Now() + kRunMilliseconds;
}

void VuziStateMachine_AwayShock::OnFixedUpdate() {
  // Ending the walk first puts it in MoveEnd, so the base call below takes no further step and
  // just waits for the ending to play out.
  if (awayTime_ < Now()) EndWalk();
  VuziWalk::OnFixedUpdate();
}

void VuziStateMachine_AwayShock::PlanPath() {
  const Point cell = Target()->StaticPos();
  if (Target()->Data() && Target()->Data()->IsVuziHouse()) return Follow(FindPath(Vuzi()->StaticPos(), cell.Right()));

  std::vector<A_Point> path = FindPath(Vuzi()->StaticPos(), cell);
  // The path is cut after its first cell that is a corner of the target: with cells a, b, c, d and
  // c a corner, a, b, c remain. A path that meets no corner is kept whole.
  const auto arrival = std::ranges::find_first_of(path, CornersOf(cell), {}, &A_Point::cell);
  if (arrival != path.end()) path.erase(arrival + 1, path.end());
  Follow(path);
}

void VuziStateMachine_AwayShock::NextState_BaseCamp() {
  IsUnderWay() ? SwichMove(Vuzi(), Target()) : SwichIdle(Vuzi());
}

// Teleport

void VuziStateMachine_Teleport::Begin() {
  const bool toKeep = Target()->Data() && Target()->Data()->IsBaseCamp();
  // The destination is fixed now, so the companion can still appear there if the target goes away
  // while it vanishes.
  targetPoint_ = toKeep ? GetBaseCampMovePoint(Vuzi(), Target()) : Target()->StaticPos();
  Face(GetWorldPosByPoint(targetPoint_));
  AnimationPlay(VuziAnimations::Vuzi_Animation_Delivery_Start_1, VuziAnimations::Vuzi_Animation_Delivery_Start_2,
                false);
  teleportType_ = TeleportType::Start;
  // Vanishing takes 1367 ms and appearing 1033 ms, so the successor is due about 2400 ms after
  // this.
  teleportStartTime_ = Now() + kVanishMilliseconds;
}

void VuziStateMachine_Teleport::OnFixedUpdate() {
  if (teleportType_ == TeleportType::Nil) return;
  if (teleportType_ == TeleportType::End) {
    if (Now() <= teleportEndTime_) return;
    // Cleared before the successor is asked for, so that further steps in this state don't ask
    // again.
    teleportType_ = TeleportType::Nil;
    return Target() ? NextState() : SwichIdle(Vuzi());
  }
  if (Now() <= teleportStartTime_) return;
  teleportType_ = TeleportType::End;
  teleportEndTime_ = Now() + kAppearMilliseconds;
  AnimationPlay(VuziAnimations::Vuzi_Animation_Delivery_End_1, VuziAnimations::Vuzi_Animation_Delivery_End_2, false);
  // The jump happens between the two animations, and the node, the cell and the drawing order
  // change together.
  Vuzi()->GetNode().SetPosition(GetWorldPosByPoint(targetPoint_));
  Vuzi()->SetStaticPos(targetPoint_);
  SetEntitySortingOrder(Target() ? Target()->StaticPos() : targetPoint_, *Vuzi());
}

void VuziStateMachine_Teleport::NextState_BaseCamp() {
  const MapObjectGameData& data = *Target()->Data();
  if (data.IsBlindBox() || data.Id() == kNoviceBlindBox) {
    SwichBlindBox(Vuzi(), Target());
  } else if (data.IsLimitedTimePaidObject() && !data.IsOfType(kPaidKindWithoutChest)) {
    SwichTreasureChest(Vuzi(), Target());
  }
}

void VuziStateMachine_Teleport::NextState_VisitOthers() { Debug::LogError("访问其他人时不会进入此状态Teleport"); }
void VuziStateMachine_Teleport::NextState_FightDefMap() { VuziStroll(Vuzi()); }

void VuziStateMachine_Teleport::NextState_FightSceneMap() {
  Debug::Log("在战斗场景施展了瞬移，确认目标为大本营，就进入大本营中");
  if (Target()->Data()->IsOfType(ObjectKind::kBaseCamp)) return SwichEnterBaseCamp(Vuzi(), Target());
  Debug::LogErrorFormat("致命错误：战斗场景乌兹施展瞬移的目标据然不是大本营 据然是： {0}", Target()->Data()->Id());
}

// HouseRest

void VuziStateMachine_HouseRest::Begin() {
  house_ = Target();
  // If the house is moved, the rest is broken off and the companion walks after it. Begin turned
  // its raycast off, so that is undone here first.
  house_->Event_MapObjectBeMove.Add(this, [this] {
    Vuzi()->VuziRaycastEnable();
    SwichMove(Vuzi(), Target());
  });
  // OnLeave resets the layer, whichever way the state ends.
  house_->VuziHouseLayerSet();
  WalkTo(house_->StaticPos().UpRight(), VuziAnimations::Vuzi_Animation_Walk_End_2, Phase::WalkIn);
  Vuzi()->VuziRaycastDisable();
}

void VuziStateMachine_HouseRest::WalkTo(Point cell, std::string_view animation, Phase phase) {
  phase_ = phase;
  curTargetPoint_ = {cell};
  // The cell is taken at once, while the node gets there over the following steps.
  Vuzi()->SetStaticPos(cell);
  SetMirrored(true);
  Play(animation, true);
}

void VuziStateMachine_HouseRest::OnFixedUpdate() {
  if (phase_ == Phase::Nil) return;
  if (phase_ == Phase::Rest) {
    // The rest is counted down by step time, unlike the walking and teleport states, which compare
    // the clock with a deadline.
    restSeconds_ -= Time::Delta();
    if (restSeconds_ <= 0)
      WalkTo(house_->StaticPos().Right(), VuziAnimations::Vuzi_Animation_Walk_Start_2, Phase::WalkOut);
  } else if (!HasReached(curTargetPoint_.Postion())) {
    Vuzi()->VuziMoveToTarget(curTargetPoint_.Postion());
  } else if (phase_ == Phase::WalkIn) {
    phase_ = Phase::Rest;
    // The upper bound is exclusive, hence the + 1: the rest lasts from 60 to 179 whole seconds.
    restSeconds_ = Random::Range(kShortestHouseRest, kLongestHouseRest + 1);
    Play(VuziAnimations::Vuzi_Animation_Idle_1, true);
  } else {
    phase_ = Phase::Nil;
    NextState();
  }
}

void VuziStateMachine_HouseRest::OnLeave() {
  phase_ = Phase::Nil;
  if (!house_) return;
  house_->VuziHouseLayerReset();
  house_->Event_MapObjectBeMove.RemoveAll(this);
}

void VuziStateMachine_HouseRest::NextState_BaseCamp() { SelfVuziBaseCampSceneLogic_HouseRest(Vuzi()); }

// EnterBaseCamp

void VuziStateMachine_EnterBaseCamp::Begin() {
  // The direction is fixed for the jump and not worked out by Face, as the teleport does.
  Vuzi()->directionType = VuziDirectionType::RightUp;
  // It is ordered by the target's cell and not by its own, so that it is drawn in the right place
  // as it jumps in.
  SetEntitySortingOrder(Target()->StaticPos(), *Vuzi());
  AnimationPlay(VuziAnimations::Vuzi_Animation_JumpBaseCamp_1, VuziAnimations::Vuzi_Animation_JumpBaseCamp_2, false);
  Vuzi()->vuziInfoComponent->HideName();
}
