/*
 * Turns taps, held presses and dragged cards into deployments. The handlers run on gesture events
 * and do not deploy taps or presses themselves: they queue map points, which UpdateGesture works
 * off once a frame. A dragged card deploys directly when it is let go. The shared flags longPress
 * and dragging tell which gesture owns the finger, and ClearGestture resets them together with the
 * queue.
 */
#include "game/battle/presentation/battle_gestures.h"

#include "engine/canvas/event_system.h"
#include "engine/scene/time.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/deployment.h"
#include "game/battle/presentation/markers.h"
#include "game/map/input/gesture_base_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/hud/battle_markers.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "resources/pool_mgr.h"
#include "resources/res_mgr.h"

using ScreenGestureTool::ScreenToMap;

namespace BattleSystem {
namespace {

constexpr float kLongestTapSeconds = 0.25f;
/// Between two deployments of a held press.
constexpr float longPress_Intrval = 0.12f;
/// The training fights' task of choosing a card.
constexpr int kPickCardTask = 1;

// Map points that wait for the next UpdateGesture. Taps enter unchecked, since
// GoIntoBattleCombatUnit checks each point anyway.
std::vector<Vec2> positionQueue;
float longPressTimer = 0;
Vec2 longPressPosition{0};
Ref<CombatUnitItemData> draggingCombatUnitData;
Handle<DraggingCombatUnit> draggingCombatUnit;

// Guards the start of each gesture. A replay, a battle being recovered and a decided battle take
// no deployments from the finger.
bool CanGesture() {
  return GameMgr::GetGameState() == GameState::FightingScene && !Recovering() && IsUndecided() &&
         CurrentType() != BattleType::Display && !IsReplay(CurrentType());
}

bool CanDeployAt(Vec2 point) { return CheckCanGoIntoBattleCombatUnit(BattleModel::CurrentCombatUnit().Get(), point); }

/// Whether a point of the screen is over the interface, whose widgets the finger then works.
bool TouchUI(Vec2 screenPoint) { return EventSystem::IsOverInterface(screenPoint); }

DraggingCombatUnit& Figure() {
  // Covers a drag that comes before any RefreshGesture; the new figure starts hidden.
  if (!draggingCombatUnit) RefreshGesture();
  return *draggingCombatUnit;
}

void LetGoOfCard() {
  dragging = false;
  draggingCombatUnitData = nullptr;
  if (draggingCombatUnit) draggingCombatUnit->SetActive(false);
}

void TapHandler(const Gesture& tap) {
  if (CanGesture() && !TouchUI(tap.position) && tap.elapsedTime < kLongestTapSeconds) {
    positionQueue.push_back(ScreenToMap(tap.position));
  }
}

void LongPressHandler(const Gesture& press) {
  if (!CanGesture() || TouchUI(press.position)) return;
  longPressPosition = ScreenToMap(press.position);
  longPressTimer = 0;
  // A refused point leaves the flag false, so the press deploys nothing and the player has already
  // been told why.
  longPress = CanDeployAt(longPressPosition);
}

Ref<CombatUnitItemData> CardAt(Vec2 screenPoint) {
  const Handle<BattleProcess_Base> panel = Hud().currentProcess;
  if (!panel || !panel->baseArmyFormation) return nullptr;
  for (const Handle<CombatUnitItem>& item : panel->baseArmyFormation->combatUnitList) {
    if (item->GetNode().ActiveInHierarchy() && item->GetComponent<RectTransform>()->ScreenRect().Contains(screenPoint))
      return item->data;
  }
  return nullptr;
}

void BeginDrag(Vec2 fingerDownPosition) {
  // The card is looked up where the finger went down, because by now the drag may have left it.
  const Ref<CombatUnitItemData> card = TouchUI(fingerDownPosition) ? CardAt(fingerDownPosition) : nullptr;
  if (!card || card->remainCount < 1) return;
  dragging = true;
  draggingCombatUnitData = card;
  Figure().RefreshDisplay(*card);
}

void MoveDrag(Vec2 screenPoint) {
  // A held press takes precedence over a card: moving the finger shifts the point at which the
  // next units appear.
  if (longPress) {
    longPressPosition = ScreenToMap(screenPoint);
  } else if (dragging && TouchUI(screenPoint)) {
    Figure().SetActive(false);
  } else if (dragging) {
    Figure().RefreshPosition(*draggingCombatUnitData, Vec3(ScreenToMap(screenPoint), 0));
  }
}

/// A card dragged out without a tap first is picked by the drag, as a tap would pick it: a training fight whose task
/// asks for that card would otherwise wait for it, and point at it, to the end.
void PickDraggedCard() {
  BattleModel::ClickOneMonster(draggingCombatUnitData);
  if (CurrentType() == BattleType::PVE) {
    NoviceGuideMgr::TryCompleteTask(kPickCardTask, draggingCombatUnitData->monsterId);
  }
}

void EndDrag(Vec2 screenPoint) {
  if (dragging && !TouchUI(screenPoint)) {
    // Brings the figure to the point of release first, because the deployment below reads the
    // position of its creatureBottom.
    Figure().RefreshPosition(*draggingCombatUnitData, Vec3(ScreenToMap(screenPoint), 0));
    // GoIntoBattleCombatUnit takes the model's current card, not the dragged one, so the dragged
    // card has to be selected before it.
    if (!draggingCombatUnitData->selected) PickDraggedCard();
    GoIntoBattleCombatUnit(Figure().creatureBottom->Position(), /*allInBattle=*/true);
  }
  // Reached also when the card is dropped over the interface, which thus cancels the drag.
  LetGoOfCard();
}

void DragHandler(const DragGesture& drag) {
  if (!CanGesture()) return LetGoOfCard();  // the battle may have ended under the finger
  switch (drag.phase) {
    case GesturePhase::Started:
      return BeginDrag(drag.startPosition);
    case GesturePhase::Updated:
      return MoveDrag(drag.position);
    case GesturePhase::Ended:
      return EndDrag(drag.position);
  }
}

void RepeatLongPress() {
  longPressTimer += Time::Delta();
  if (longPressTimer < longPress_Intrval) return;
  // Starts again from zero and drops the excess, so a frame adds at most one point. At 60 frames a
  // second that is one in every eighth frame, about 0.133 seconds apart.
  longPressTimer = 0;
  // Checked again for each unit, as the card may have run out or the finger moved to a forbidden
  // cell. A refusal ends the press, so its tip does not repeat at every interval.
  longPress = CanDeployAt(longPressPosition);
  if (longPress) positionQueue.push_back(longPressPosition);
}

}  // namespace

void RefreshGesture() {
  if (!draggingCombatUnit) {
    const Handle<Node> node = ResMgr::Load("DraggingCombatUnit")->Clone(PoolMgr::PoolRoot());
    draggingCombatUnit = node->GetComponent<DraggingCombatUnit>();
  }
  draggingCombatUnit->SetActive(false);
}

void AwakeGesture(Component& owner) {
  GestureBaseMgr::Event_Tap.Add(&owner, TapHandler);
  GestureBaseMgr::Event_LongPress.Add(&owner, LongPressHandler);
  GestureBaseMgr::Event_Drag.Add(&owner, DragHandler);
  GestureBaseMgr::Event_FingerUp.Add(&owner, [](const FingerEvent&) { longPress = false; });
}

void UpdateGesture() {
  if (longPress) RepeatLongPress();
  // The queue is emptied before the loop, so points added during a deployment wait for the next
  // frame and cannot disturb the iteration.
  for (const Vec2 point : std::exchange(positionQueue, {})) GoIntoBattleCombatUnit(point, /*allInBattle=*/false);
  UpdateMarkers();
}

// Without this, points or a held press from one battle would carry on into the next.
void ClearGestture() {
  longPress = false;
  positionQueue.clear();
  LetGoOfCard();
  ClearMarkers();
}

}  // namespace BattleSystem
