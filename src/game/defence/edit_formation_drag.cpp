// In the formation editor a building follows the finger, from the map or from the stock, and pushes nothing aside.

#include "base/debug.h"
#include "engine/input/input.h"
#include "game/defence/edit_formation_model.h"
#include "game/defence/wall_link_for_drag.h"
#include "game/defence/walls.h"
#include "game/effects/map_object_outline.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/object_outlines.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/move_messages.h"
#include "game/map/manager/moves.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "ui/expression_button_event.h"

namespace EditFormationModel {
namespace {

/// The editor's own log lines.
constexpr Debug::Logger editFormationDebug{"editFormation"};
/// An object of one cell hangs below the finger, so that the finger is on the middle of its cell.
constexpr Vec2 kSmallObjectOffset{0, -0.75f};
/// A larger one aims just inside its anchor cell.
constexpr Vec2 kAimOffset{0, 0.3f};

struct Drag {
  Record operationData;  ///< The dragged building.
  /// From the object to the finger.
  Vec2 grabOffset{0};
  /// The last cell aimed at on the map, and the last one accepted, where the outlines stand.
  std::optional<Point> aimed;
  std::optional<Point> accepted;
  /// The walls to link again after the drop.
  MapObjectList wallRefreshCheck;
};

std::optional<Drag> drag;

Vec2 Finger() { return ScreenGestureTool::ScreenToMap(Input::PointerPosition()); }

void Begin(const Record& record) {
  drag = Drag{record};
  dragObject = record->mapObject;
  dragObject->SetActive(true);
  ExpressionButtonEvent::stop = true;
  MapMgr::ClearWallLinkRecords();
  PoolMgr_OutLine.RecycleAllOutline();
  MapMgr::DrawOnTop(*dragObject);
}

void LiftFromMap(const Record& record, Vec2 finger) {
  Begin(record);
  drag->grabOffset = finger - Vec2(dragObject->GetNode().Position());
  if (dragObject->Data()->IsWall()) {
    drag->wallRefreshCheck = MapMgr::LiftWall(dragObject, false);
  }
  // The first set of outlines stays where the building stood, and the second follows it.
  ObjectOutlines::DrawDragOutLine(dragObject);
  ObjectOutlines::DrawDragOutLine(dragObject);
  Lift(record);
}

void Event_OnDrag(FingerMgrOperation, const DragGesture& gesture) {
  if (!StartOperation() || !dragObject || drag || gesture.phase != GesturePhase::Started) return;
  if (GestureMgr::ReturnIsTouchOnUi()) return editFormationDebug.W("The drag began on the interface");
  const Record record = GetOperationEditFormationMapObject(dragObject);
  if (!record) return;
  if (record->enterStock) return editFormationDebug.E("在编辑仓库中，但是被场上射线检测到了");
  LiftFromMap(record, ScreenGestureTool::ScreenToMap(gesture.startPosition));
}

/// The aimed cell, or else one step towards it along the coast.
std::optional<Point> CheckCanMoveTo(Point aimed) {
  const MapObjectTableData& row = *dragObject->Data()->basicTableData;
  if (MapMgr::IsLegalMovement(aimed, row)) return aimed;
  if (!drag->accepted) return std::nullopt;
  return MapMgr::IsLegalMovementOptimization(aimed, *drag->accepted, row);
}

bool CheckCanBePlace(Point anchor) {
  return std::ranges::all_of(FootprintAt(anchor, drag->operationData->mapObject->Data()->Area()), [](Point point) {
    const Ref<MapGrid> cell = MapMgr::GetMapGrid(point);
    return cell->State() == MapGridState::UnlockAndCured && !cell->entity;
  });
}

void Accept(Point anchor) {
  if (!drag->accepted && drag->operationData->enterStock) ObjectOutlines::DrawDragOutLine(dragObject);
  drag->accepted = anchor;
  ObjectOutlines::MoveDragOutLine(dragObject, anchor);
  if (dragObject->Data()->IsWall()) DragObjectMgr::LinkWallNode(drag->operationData->id, anchor, {});
}

void FollowFinger() {
  const Point area = dragObject->Data()->Area();
  const bool isSmall = area == Point::kOne;
  const Vec2 position = Finger() + (isSmall ? kSmallObjectOffset : -drag->grabOffset);
  dragObject->GetNode().SetPosition(Vec3(position, dragObject->GetNode().Position().z));

  const Point cell = MapMgr::GetPointByWorld(Vec3(isSmall ? Finger() : position + kAimOffset, 0));
  if (MapMgr::GetMapGrid(cell) && MapMgr::CheckAreaIntheBoundary(cell, area)) {
    drag->aimed = cell;
  } else {
    editFormationDebug.D("物体已经拖出界外");
  }
  if (!drag->aimed || drag->aimed == drag->accepted) return;
  if (const std::optional<Point> anchor = CheckCanMoveTo(*drag->aimed)) Accept(*anchor);
}

void SetDown(Point anchor) {
  Place(drag->operationData, anchor);
  AppendOnce(drag->wallRefreshCheck, drag->operationData->mapObject);
  for (const Loan<MapObject>& object : drag->wallRefreshCheck) {
    if (object && object->Data()->IsWall()) MapMgr::LinkWallNode(object, true);
  }
  Event_EditFormationRefresh.Raise();
}

void End() {
  drag.reset();
  dragObject = nullptr;
  ExpressionButtonEvent::stop = false;
  PoolMgr_WallLinkForDrag.RecycleAllWallLinkForDrag();
  PoolMgr_OutLine.RecycleAllOutline();
  PoolMgr_ObjectTip::RecycleAllDragTip();
}

void DragEnd() {
  if (!drag->accepted || !CheckCanBePlace(*drag->accepted)) return AbandonDrag();
  SetDown(*drag->accepted);
  End();
}

}  // namespace

void ConnectDrag() { GestureMgr::Event_Drag.Add(&Event_OnDrag); }

void DragCheck(Loan<MapObject> object) {
  if (!drag) dragObject = object->CanDrag() && !restrictedOperation ? object : nullptr;
}

void DragStart(const Record& record) {
  if (!record || drag || restrictedOperation) return;
  Begin(record);
  FollowFinger();
}

void UpdateDrag() {
  if (drag && !dragObject) return End();  // the map has gone
  if (drag) FollowFinger();
  if (Input::GetMouseButton()) return;
  if (drag) DragEnd();
  dragObject = nullptr;
}

void AbandonDrag() {
  if (!drag) return;
  editFormationDebug.D("无效区域");
  if (const Loan<MapObject> object = drag->operationData->mapObject) {
    if (drag->operationData->enterStock) {
      object->SetActive(false);
    } else {
      SetDown(object->StaticPos());
    }
  }
  End();
}

}  // namespace EditFormationModel
