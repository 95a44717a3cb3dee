/*
 * Runs one state at a time, looked up by id in a map that owns the states. A switch makes the new
 * id current, leaves the old state, raises the event and then enters the new state.
 */
#include "game/companion/state_machine.h"

#include "base/debug.h"

std::string_view ToString(VuziBehavior behavior) {
  // Indexed by the enum's value, so the order must match VuziBehavior: Move is 10 and finds the
  // eleventh name.
  static constexpr std::string_view kNames[] = {
      "VuziBehaveStart", "Angry",     "AwayChock",     "BlindBox",    "EnterBaseCamp", "Feed",
      "GridRest",        "HouseRest", "Idle",          "Interaction", "Move",          "Repair",
      "StillShock",      "Teleport",  "TreasureChest", "EatFull",     "VuziBehaveEnd"};
  return kNames[static_cast<int>(behavior)];
}

IState* StateMachine::GetState(VuziBehavior id) const {
  const auto found = mStateDic_.find(id);
  return found == mStateDic_.end() ? nullptr : found->second.get();
}

bool StateMachine::RegisterState(std::unique_ptr<IState> state) {
  if (!state) {
    Debug::LogError("注册状态 不能为空");
    return false;
  }
  const VuziBehavior id = state->StateId();
  if (mStateDic_.try_emplace(id, std::move(state)).second) return true;
  Debug::LogErrorFormat("这个状态已经注册过了 不能重复注册{0}", static_cast<int>(id));
  return false;
}

bool StateMachine::RemoveState(VuziBehavior id) {
  if (current_ == id) current_ = VuziBehavior::VuziBehaveStart;
  return mStateDic_.erase(id) > 0;
}

bool StateMachine::SwitchState(VuziBehavior newStateId, Loan<MapObject> vuzi, Loan<MapObject> target) {
  IState* from = GetState(current_);
  IState* to = GetState(newStateId);
  if (!to || to == from) return false;

  // Set before the callbacks, so that InState already answers for the new state in them, and a
  // state may switch again from its own OnEnter without being overwritten afterwards.
  current_ = newStateId;
  if (from) from->OnLeave();
  BetweenSwitchStateCallBack.Raise(from, to);
  to->OnEnter(from, std::move(vuzi), std::move(target));
  return true;
}

void StateMachine::StopState() {
  if (IState* state = GetState(current_)) state->OnLeave();
  current_ = VuziBehavior::VuziBehaveStart;
}

void StateMachine::FixedUpdate() {
  if (IState* state = GetState(current_)) state->OnFixedUpdate();
}
