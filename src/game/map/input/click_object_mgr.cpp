/*
 * Turns presses, clicks and taps on the map into a selection, a click event or a move order.
 * PressObject remembers the object in three places: as the selection, as the one a click must
 * match, and as the one to move. A later ClickToMoveObject uses up the move order and sends the
 * object to the tapped cell if the whole footprint fits there. CancelOperate clears an object from
 * all three.
 */
#include "game/map/input/click_object_mgr.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/defence/edit_formation_model.h"
#include "game/effects/map_object_outline.h"
#include "game/effects/move_tip.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/object_outlines.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/moves.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/tap_dispatch.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_system.h"
#include "resources/view_pool.h"

namespace ClickObjectMgr {
namespace {

constexpr float kMoveTipScale = 2;
constexpr float kMoveTipSeconds = 1;

ViewPool<MoveTip> moveTipPool{"MoveTip"};
int moveTipTimer = 0;

Loan<MapObject> selectedMapObject;
/// The object of the last press, which a click must match.
Loan<MapObject> detectionMapObject;
/// From the cell at which the chosen object was pressed to its anchor.
Point offsetPostion;

void ChooseForMove(Vec2 finger, const Loan<MapObject>& object) {
  // Pressing the same object again keeps the offset of the first press.
  if (SelectedMoveMapObject == object) return;
  SelectedMoveMapObject = object;
  const Point pressed = MapMgr::GetPointByWorld(Vec3(finger, 0));
  const Point offset = object->StaticPos() - pressed;
  const bool isLarge = object->Data()->Area().x > 1 && MapMgr::IsInBounds(pressed);
  // Keeps the grip on a large object, at most one cell from its anchor on the lower side. Anchor
  // (4,4) pressed at (5,4) gives (-1,0); pressed at (6,4) it gives (-2,0), which is raised to
  // (-1,0). Small objects use no offset.
  offsetPostion = isLarge ? Point{std::max(offset.x, -1), std::max(offset.y, -1)} : Point::kZero;
}

// Asked at the tap and not at the press, since the object or the game's state may have changed in
// between. The null test has to stay first.
bool MayBeOrdered(const Loan<MapObject>& object) {
  return object && object->ActiveSelf() && !object->Data()->IsFloatingObject() && object->IsCanBeSelected() &&
         GameMgr::GetGameState() != GameState::VisitOthersFightDef && !EditFormationModel::StartOperation() &&
         NoviceGuideSystem::IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed) && !GestureMgr::Draging();
}

void ShowMoveTip(Point cell, const Loan<MapObject>& moved) {
  if (moved && TimerMgr::GetTimerStatus(moveTipTimer) != TimerStatus::Closed) MapMgr::HideTip(*moved);
  // The old timer must go before a new tip is shown, or its callback would recycle that tip too
  // early.
  TimerMgr::CloseIfOpen(moveTipTimer);
  moveTipPool.RecycleAll();

  const Loan<MoveTip> tip = moveTipPool.Get();
  tip->GetNode().SetPosition(Vec3(MapMgr::GetPointCenterPosition(cell), 0));
  tip->GetNode().SetLocalScale(kMoveTipScale);
  tip->PlayMoveTip();
  moveTipTimer = TimerMgr::StartOneTimerWithSecond(kMoveTipSeconds, [] { moveTipPool.RecycleAll(); }, false);
}

/// Whether a cell under the position is open to objects.
bool ClickCanMoveTo(Vec2 position) {
  const Ref<MapGrid> cell = MapMgr::GetMapGrid(Vec3(position, 0));
  return cell && cell->State() == MapGridState::UnlockAndCured;
}

void StartMoveToTagert(Point tagert, const Loan<MapObject>& object, Point tapped) {
  // The tapped cell is already known to be empty and open; this tests all cells that the object
  // would cover from its anchor.
  if (!DragObjectMgr::CheckCanBePlace(tagert, object)) return;
  MapMgr::MoveEnd(object, tagert);
  // The tip marks the cell that was tapped, which for a large object may differ from its anchor.
  ShowMoveTip(tapped, object);
}

}  // namespace

Loan<MapObject> SelectedMapObject() { return selectedMapObject; }

void PressObject(Vec2 finger, Loan<MapObject> object) {
  PoolMgr_OutLine.RecycleClickOutLine();
  selectedMapObject = object;
  // A press on nothing clears only the selection. The move order survives it, so that the tap on
  // an empty cell can still use it.
  if (object) {
    Debug::LogFormat("按下了位置:x{0} : y{1} 位置的物体{2}", object->StaticPos().x, object->StaticPos().y,
                     object->Data()->Id());
    ChooseForMove(finger, object);
    detectionMapObject = object;
    if (object->Data()->basicTableData->haveSelectBox) DrawOutLine(object);
  }
  Event_PressObject.Raise(finger, object);
}

void ClickObject(Vec2 finger, Loan<MapObject> object) {
  if (!object || detectionMapObject != object) return;
  Debug::Log("点击了" + object->MapObjectName());
  Event_ClickObject.Raise(finger, object);
  // Tested again because the event's handlers have run since the first test.
  if (object) MapMgr::ClickInPeriodTimeLiftUp(object);
}

void ClickToMoveObject(Vec2 finger) {
  // Taken out before any check, so a tap that fails also ends the order and the object must be
  // pressed again.
  const Loan<MapObject> object = std::exchange(SelectedMoveMapObject, nullptr);
  const Ref<MapGrid> tapped = MapMgr::GetMapGrid(Vec3(finger, 0));
  if (!MayBeOrdered(object) || !tapped || tapped->entity || !ClickCanMoveTo(finger)) return;

  // With an offset of (-1,0), a tap on (9,7) puts the anchor at (8,7).
  const Point target = tapped->GetPoint() + offsetPostion;
  if (!MapMgr::IsInBounds(target)) return Debug::LogError("寻找到的格子信息为NUll");
  StartMoveToTagert(target, object, tapped->GetPoint());
}

// Ends the selection only; the move order and the object that a click must match stay.
void ExitClickObject() { selectedMapObject = nullptr; }

bool CancelOperate(Loan<MapObject> object) {
  bool wasHeld = false;
  for (Loan<MapObject>* held : {&selectedMapObject, &detectionMapObject, &SelectedMoveMapObject}) {
    // No early exit on a match, because one press can put the same object in all three.
    if (*held != object) continue;
    *held = nullptr;
    wasHeld = true;
  }
  return wasHeld;
}

void DrawOutLine(Loan<MapObject> object) { ObjectOutlines::DrawSelection(object); }

}  // namespace ClickObjectMgr
