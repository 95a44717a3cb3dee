// What the companion's map object, and that of its house, do for its state machine.
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "framework/com_util/layers.h"
#include "game/animation/message_dialogue_window_in_map.h"
#include "game/companion/state_machine.h"
#include "game/companion/vuzi_entity_info_component.h"
#include "game/map/view/map_object.h"
#include "ui/sorting_order_tag.h"

namespace {

// Gives the companion its state machine and the actions around it. InitVuziStateMachine registers
// the states and subscribes to their switches; VuziShow looks up the info panel and the dialogue,
// which the switch handler then keeps in line with the new state. Movement, the order of the house
// front and the collider are separate calls.
constexpr char kHouseFront[] = "602101-2";
/// Enough to cover the companion inside.
constexpr int kHouseFrontLead = 14;
constexpr float kQuickened = 2;

void RaiseHouseFront(const MapObject& house, int by) {
  const Handle<Node> front = house.EntityTransform()->Find(kHouseFront);
  if (!front) return;
  SpriteRenderer& sprite = *front->GetComponent<SpriteRenderer>();
  sprite.SetSortingOrder(sprite.SortingOrder() + by);
  // The tag has to move along with the renderer, or the two would disagree about the order.
  // Changes are relative, so each Set needs one Reset: 5 becomes 19 and then 5 again, but two Sets
  // give 33.
  if (const auto tag = front->GetComponent<SortingOrderTag>()) tag->sortingOrder += by;
}

// A null state matches no behaviour.
bool Is(const IState* state, VuziBehavior behavior) { return state && state->StateId() == behavior; }

}  // namespace

void MapObject::InitVuziStateMachine() {
  stateMachine = MakeRef<StateMachine>();
  RegisterVuziStates(*stateMachine);
  stateMachine->BetweenSwitchStateCallBack.Add(this, &MapObject::EventBetweenSwitchStateHandler);
}

void MapObject::VuziShow() {
  // Inactive children are searched too, so a hidden panel or dialogue is found.
  vuziInfoComponent = GetNode().GetComponentInChildren<VuziEntityInfoComponent>(Inactive::Include);
  vuziMessageDialogue = GetNode().GetComponentInChildren<MessageDialogueWindowInMap>(Inactive::Include);
  if (!vuziInfoComponent) return;
  Node& info = vuziInfoComponent->GetNode();
  const float depth = ComUtil::GetEntityAndTipZDepthDelta(EntityAndTipZDepthDelta::Vuzi_Tip_Z_DepthDelta);
  // Only the z scale is replaced; x and y keep their values.
  info.SetLocalScale(Vec3(Vec2(info.LocalScale()), depth));
  vuziInfoComponent->SetData(vuziEatData);
}

void MapObject::EventBetweenSwitchStateHandler(IState* from, IState* to) {
  // Any target but Idle closes the dialogue, a null one included.
  if (vuziMessageDialogue && !Is(to, VuziBehavior::Idle)) vuziMessageDialogue->Hide();
  // The button depends on resting in the house, so it is updated on entering and on leaving that
  // state.
  if (vuziInfoComponent && (Is(to, VuziBehavior::HouseRest) || Is(from, VuziBehavior::HouseRest))) {
    vuziInfoComponent->APButtonState();
  }
}

void MapObject::VuziMoveToTarget(Vec3 target) { MoveToTarget(target, vuziMoveSpeed); }

void MapObject::VuziMoveToTarget_Quicken(Vec3 target) { MoveToTarget(target, vuziMoveSpeed * kQuickened); }

void MapObject::VuziHouseLayerSet() { RaiseHouseFront(*this, kHouseFrontLead); }

void MapObject::VuziHouseLayerReset() { RaiseHouseFront(*this, -kHouseFrontLead); }

// Unlike the cell-state code, this expects the collider to exist.
void MapObject::VuziRaycastDisable() { entityCollider->SetEnabled(false); }

void MapObject::VuziRaycastEnable() { entityCollider->SetEnabled(true); }
