/*
 * Registers the companion's states and holds what they have in common. OnEnter stores the
 * companion, the target and the previous state, then starts the state's own Begin. A state ends
 * through NextState, which picks one hook by the current scene. The helpers turn the facing into a
 * view and a mirroring, and give end times that can be compared with Now.
 */
#include "game/companion/vuzi_state.h"

#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/companion/action_states.h"
#include "game/companion/movement_states.h"
#include "game/map/view/map_object.h"

namespace {

constexpr float kArrivalDistance = 0.1f;

// Creates and registers the listed states one by one. Each needs a constructor without arguments,
// which passes its own id to the base.
template <class... States>
void Register(StateMachine& machine) {
  (machine.RegisterState(std::make_unique<States>()), ...);
}

}  // namespace

// EatFull and Interaction are left out, so that every switch to them is refused.
void RegisterVuziStates(StateMachine& machine) {
  Register<VuziStateMachine_Angry, VuziStateMachine_AwayShock, VuziStateMachine_BlindBox,
           VuziStateMachine_EnterBaseCamp, VuziStateMachine_Feed, VuziStateMachine_GridRest, VuziStateMachine_HouseRest,
           VuziStateMachine_Idle, VuziStateMachine_Move, VuziStateMachine_Repair, VuziStateMachine_StillShock,
           VuziStateMachine_Teleport, VuziStateMachine_TreasureChest>(machine);
}

// From (2, 5) to (4, 3) gives RightDown; from (2, 5) to (2, 7) gives LeftUp, as an equal x is not
// to the right.
VuziDirectionType GetVuziDirectionType(Vec2 pos, Vec2 targetPos) {
  const bool right = pos.x < targetPos.x;
  if (pos.y < targetPos.y) return right ? VuziDirectionType::RightUp : VuziDirectionType::LeftUp;
  return right ? VuziDirectionType::RightDown : VuziDirectionType::LeftDown;
}

void VuziStateMachine_Base::OnEnter(IState* previous, Loan<MapObject> vuzi, Loan<MapObject> target) {
  // These fields are set before Begin, which may already ask for them. A machine without a
  // previous state gives VuziBehaveStart.
  prevState_ = previous ? previous->StateId() : VuziBehavior::VuziBehaveStart;
  vuzi_ = std::move(vuzi);
  target_ = std::move(target);
  Begin();
}

void VuziStateMachine_Base::NextState() {
  switch (GameMgr::GetGameState()) {
    case GameState::MainScene:
      NextState_BaseCamp();
      break;
    case GameState::FightingScene:
      NextState_FightSceneMap();
      break;
    case GameState::VisitOthersBaseCamp:
    case GameState::VisitOthersFightDef:
      NextState_VisitOthers();
      break;
    case GameState::FightDefMap:
      NextState_FightDefMap();
      break;
    default:
      break;
  }
  // Runs after the hook, whether or not the hook has switched to another state.
  vuzi_->VuziRaycastEnable();
}

std::int64_t VuziStateMachine_Base::AnimationPlay(std::string_view anim1, std::string_view anim2, bool loop) {
  const VuziDirectionType facing = vuzi_->directionType;
  // Unmirrored, the view from the front looks left and the one from behind looks right, so just
  // these two facings need the flip.
  SetMirrored(facing == VuziDirectionType::LeftUp || facing == VuziDirectionType::RightDown);
  return Play(FacesUp() ? anim2 : anim1, loop);
}

std::int64_t VuziStateMachine_Base::Play(std::string_view animation, bool loop) {
  vuzi_->skeletonAnimation->Play(animation, loop);
  // Length is in seconds: an animation of 1.5 seconds ends 1500 after Now. For a loop this is the
  // end of the first pass.
  return Now() + static_cast<std::int64_t>(vuzi_->skeletonAnimation->Length(animation) * 1000);
}

void VuziStateMachine_Base::SetMirrored(bool mirrored) {
  // Sets the whole scale, so any other size given to this node is lost.
  vuzi_->EntityTransform()->SetLocalScale(Vec3(mirrored ? -1 : 1, 1, 1));
}

bool VuziStateMachine_Base::FacesUp() const {
  return vuzi_->directionType == VuziDirectionType::LeftUp || vuzi_->directionType == VuziDirectionType::RightUp;
}

bool VuziStateMachine_Base::Face(Vec2 position) {
  const VuziDirectionType facing = GetVuziDirectionType(vuzi_->GetNode().Position(), position);
  // exchange stores the new facing and returns the old one, so the comparison tells whether it
  // changed.
  return std::exchange(vuzi_->directionType, facing) != facing;
}

bool VuziStateMachine_Base::HasReached(Vec2 position) const {
  // Compares in the plane only, and with a tolerance, since a step seldom lands exactly on the
  // point: an offset of (0.06, 0.06) is about 0.085 away and counts as reached.
  return glm::distance(Vec2(vuzi_->GetNode().Position()), position) < kArrivalDistance;
}

std::int64_t VuziStateMachine_Base::Now() { return TimerMgr::TimestampMillisecond(); }
