#include "game/map/input/drag_object_mgr.h"

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/creatures/attacking.h"
#include "game/creatures/object_lists.h"
#include "game/creatures/producers.h"
#include "game/creatures/status_machine.h"
#include "game/defence/wall_link_for_drag.h"
#include "game/effects/map_object_outline.h"
#include "game/hud/object_tip.h"
#include "game/hud/tips.h"
#include "game/map/input/flower_collider_detection.h"
#include "game/map/input/object_outlines.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/drag_preview.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/move_messages.h"
#include "game/map/manager/moves.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/feeding.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "l10n/l10_mgr.h"
#include "ui/sprite_atlas_util.h"

namespace DragObjectMgr {
namespace {

constexpr int kStillBurningText = 213000069;
constexpr int kUpgradingText = 213000092;

/// An object of one cell hangs with the middle of that cell under the finger.
constexpr Vec2 kSmallObjectGrip{0, 0.75f};
/// From a large object's lowest corner into its anchor cell.
constexpr Vec2 kProbeOffset{0, 0.3f};
constexpr Vec2 kTipProbeOffset{0, 0.4f};

/// From the moment at which the object is taken up.
struct Carry {
  Vec2 offsetpositionSelf;              ///< From the object to the finger.
  std::optional<Point> currentMapGrid;  ///< The last anchor under the finger that lay on the map.
  std::optional<Point> moveMapGrid;     ///< The last anchor on open land, which the previews show.
  Point lastEffectiveArea;              ///< The last anchor at which the object could really be put.
  bool previewed = false;               ///< Whether the map shows the landing at the target now.
  bool rayCheck = false;                ///< Whether the flower detector follows the object.
};
std::optional<Carry> carry;

const MapObjectTableData& RowOf(const Loan<MapObject>& object) { return *object->Data()->basicTableData; }

void PutAt(const MapObject& object, Vec2 position) {
  object.GetNode().SetPosition(Vec3(position, object.GetNode().Position().z));
}

/// Tells the player why not, where there is something to tell.
bool MayTakeUp(const Loan<MapObject>& object) {
  if (object->extinguishing || object->upgrading) {
    AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(object->extinguishing ? kStillBurningText : kUpgradingText));
    return false;
  }
  // It may have begun to merge since the finger came down.
  return object->IsCanBeSelected() && GameMgr::GetGameState() != GameState::VisitOthersFightDef &&
         !MapMgr::IsBeingAttacked(object);
}

void DrawDragTipOutLine(const Loan<MapObject>& dragged, Vec2 position) {
  PoolMgr_ObjectTip::RecycleAllDragTip();
  const Loan<MapObject> producer = MapMgr::GetEntity(Vec3(position, 0));
  const int id = dragged->Data()->Id();
  if (!producer || !producer->IsPurified() || !producer->Data()->CanBeProduced(id) ||
      !dragged->Data()->CanBeProduced(id)) {
    return;
  }
  PoolMgr_ObjectTip::GetDragTip(producer->GetNode())->ShowTip(producer->GetNode(), "Production", SenceTipEnum::Text);
}

/// Whether a chapter's character stands on one of the cells, as it does once the land under it is cured. An object
/// put there would lie behind it, and the taps meant for the object would find the character.
bool CharacterStandsOn(Point anchor, Point area) {
  for (const Loan<MapObject>& character : MapMgr::taskNPCEntityList.Members()) {
    if (!character || !character->Data() || !character->Data()->IsFloatingObject() ||
        character->CurrentStatus == StatusName::Lock) {
      continue;  // still bound to its dead cell, or on its way
    }
    const Point cell = MapMgr::GetPointByWorld(character->GetNode().Position());
    if (cell.x >= anchor.x && cell.x < anchor.x + area.x && cell.y >= anchor.y && cell.y < anchor.y + area.y) {
      return true;
    }
  }
  return false;
}

/// The probe itself, or where the object slides to along the edge of the open land, if no character stands there.
std::optional<Point> CheckCanMoveTo(const Loan<MapObject>& object) {
  const Point area = object->Data()->Area();
  if (MapMgr::IsLegalMovement(*carry->currentMapGrid, RowOf(object))) {
    return CharacterStandsOn(*carry->currentMapGrid, area) ? std::nullopt : carry->currentMapGrid;
  }
  const std::optional<Point> slid = MapMgr::IsLegalMovementOptimization(
      *carry->currentMapGrid, carry->moveMapGrid.value_or(object->StaticPos()), RowOf(object));
  return slid && !CharacterStandsOn(*slid, area) ? slid : std::nullopt;
}

void UndoLanding() {
  if (std::exchange(carry->previewed, false)) MapMgr::DragEndChangePosition();
}

void ShowLanding(const Loan<MapObject>& object, Point anchor) {
  UndoLanding();
  carry->moveMapGrid = anchor;
  carry->previewed = true;
  if (CheckCanBePlace(anchor, object)) carry->lastEffectiveArea = anchor;
  ObjectOutlines::MoveDragOutLine(object, anchor);
  MapMgr::DragStartChangePosition(object, anchor);
  if (object->Data()->IsWall()) LinkWallNode(object->Data()->Id(), anchor, {object->StaticPos()});
}

/// The map shows the landing at the probe, or where the object slides to from there. Over cells that it cannot reach,
/// the object lands nowhere, though it drops at the target it had.
void JugeObjectMove(const Loan<MapObject>& object) {
  const std::optional<Point> anchor = CheckCanMoveTo(object);
  if (!anchor) return UndoLanding();
  if (anchor != carry->moveMapGrid || !carry->previewed) ShowLanding(object, *anchor);
}

void CarryOverCells(const Loan<MapObject>& object, Vec2 finger) {
  const Point area = object->Data()->Area();
  const bool isSmall = area == Point::kOne;
  if (carry->rayCheck) FlowerColliderDetection::Check(object, finger);
  DrawDragTipOutLine(object, finger - carry->offsetpositionSelf + kTipProbeOffset);
  PutAt(*object, finger - (isSmall ? kSmallObjectGrip : carry->offsetpositionSelf));

  const Point probe =
      MapMgr::GetPointByWorld(Vec3(isSmall ? finger : finger - carry->offsetpositionSelf + kProbeOffset, 0));
  if (MapMgr::IsInBounds(probe) && MapMgr::CheckAreaIntheBoundary(probe, area)) {
    carry->currentMapGrid = probe;
  } else {
    Debug::Log("物体已经拖出界外");
  }
  // Back over its target the object changes nothing: a landing undone on the way shows again at the next cell that
  // it reaches, or at the drop.
  if (!carry->currentMapGrid || carry->currentMapGrid == carry->moveMapGrid) return;
  JugeObjectMove(object);
}

/// False unless a producer on that cell takes the object as its food.
bool FeedProducer(const Loan<MapObject>& food, Point cell) {
  const Loan<MapObject> producer = MapMgr::GetEntity(cell);
  if (!producer || !producer->IsPurified() || !MapMgr::CanStartProduce(producer, food)) return false;
  MapMgr::DragEndChangePosition();
  return MapMgr::StartProduceMapObject(producer, food);
}

/// False unless an object on that cell that lives on gifts, such as the thirsty tree, takes this one and uses it up.
bool FeedHungryObject(const Loan<MapObject>& food, Point cell) {
  const Loan<MapObject> eater = MapMgr::GetEntity(cell);
  if (!eater || !eater->IsPurified() || !MapMgr::FeedWithFood(food, eater, cell)) return false;
  MapMgr::DragEndChangePosition();
  return true;
}

void DropOnCells(const Loan<MapObject>& object) {
  if (!carry->moveMapGrid || MapMgr::loadingMap) return MapMgr::AbandonDrag(object);
  const Point target = *carry->moveMapGrid;
  if (FeedProducer(object, target) || FeedHungryObject(object, target)) return;
  if (!CheckCanMoveTo(object)) {
    Debug::Log("无效区域");
  } else if (CheckCanBePlace(target, object)) {
    carry->lastEffectiveArea = target;
  }
  MapMgr::DragStartChangePosition(object, target);
  MapMgr::DragEnd(object, target, carry->lastEffectiveArea);
  MapMgr::DragEndChangePosition();
}

void LetGo() {
  carry.reset();
  dragObject = nullptr;
  dragEndObject = nullptr;
  FlowerColliderDetection::Clear();
  PoolMgr_WallLinkForDrag.RecycleAllWallLinkForDrag();
  PoolMgr_OutLine.RecycleAllOutline();
  PoolMgr_ObjectTip::RecycleAllDragTip();
}

void PutBack() {
  const Loan<MapObject> object = dragObject;
  LetGo();
  MapMgr::ReturnToIdle(object);
  if (!object->Data()->IsFloatingObject()) MapMgr::AbandonDrag(object);
}

void OnGameStateLeave() {
  const Loan<MapObject> object = std::exchange(dragObject, nullptr);
  if (!carry) return;
  LetGo();
  if (!object) return;
  MapMgr::ReturnToIdle(object);
  if (!object->Data()->IsFloatingObject()) MapMgr::RefreshMapObjectToNormolPostion(object);
  MapMgr::DragEndChangePosition();
}

/// An object that cannot be pushed aside takes the other only as food.
bool Swallows(const MapObjectGameData& eater, const MapObjectGameData& food) {
  return (!food.CanBeFed() && eater.CanGoOnFeed()) ||
         (!food.CanProduce() && eater.CanProduce() && eater.CanBeProduced(food.Id()));
}

bool MakesWay(const Loan<MapObject>& occupant, const MapObjectGameData& comer) {
  const MapObjectGameData& data = *occupant->Data();
  const bool refusesFood = !comer.CanProduce() && data.CanProduce() && !data.CanBeProduced(comer.Id());
  return occupant->IsCanBeSelected() && !refusesFood && !MapMgr::IsAttackTarget(occupant) &&
         !MapMgr::IsBeingAttacked(occupant);
}

}  // namespace

void Connect() { GameMgr::OnGameStateLeave.Add(&OnGameStateLeave); }

bool StartResponse() { return carry.has_value(); }

void DragStart(Vec2 finger) {
  MapMgr::ClearWallLinkRecords();
  carry.reset();
  if (dragObject && !MayTakeUp(dragObject)) dragObject = nullptr;
  const Loan<MapObject> object = dragObject;
  if (!object) return;

  wallRefreshCheck.clear();
  MapMgr::SwitchStatus(object, StatusName::Drag);
  PoolMgr_OutLine.RecycleAllOutline();
  dragEndObject = object;
  carry = Carry{finger - Vec2(object->GetNode().Position()), {}, {}, object->StaticPos()};
  if (!object->Data()->IsFloatingObject()) {
    carry->rayCheck = FlowerColliderDetection::IsFlower(*object);
    if (object->Data()->IsWall()) wallRefreshCheck = MapMgr::LiftWall(object);
    MapMgr::DrawOnTop(*object);
  }
  ObjectOutlines::DrawDragOutLine(object);
}

void DragObject(Vec2 finger) {
  if (!carry) dragObject = nullptr;
  const Loan<MapObject> object = dragObject;
  if (!object) return;
  if (!object->Data()->IsFloatingObject()) return CarryOverCells(object, finger);
  if (object->Data()->IsMonster()) DrawDragTipOutLine(object, finger);
  PutAt(*object, finger - carry->offsetpositionSelf);
}

void DragEnd(Vec2 finger) {
  if (!carry) return;
  dragEndObject = nullptr;
  if (const Loan<MapObject> object = dragObject) {
    object->Data()->mapObjectPos = object->GetNode().LocalPosition();
    if (!MapMgr::loadingMap) MapMgr::ReturnToIdle(object);
    if (object->Data()->IsFloatingObject()) {
      MapMgr::DragFloatingEnd(object, Vec3(finger, 0));
    } else {
      DropOnCells(object);
    }
  } else if (carry->moveMapGrid) {
    MapMgr::DragEndChangePosition();  // the object has left the map, but its preview still shows
  }
  LetGo();
}

bool CancelOperation(const Handle<Node>& touched) {
  if (!carry || !dragObject) return false;
  const Loan<MapObject> other = MapObjectOf(touched);
  if (other && (other == dragObject || (other->Data() && other->Data()->IsFloatingObject()))) return false;
  PutBack();
  return true;
}

bool CheckCanBePlace(Point anchor, Loan<MapObject> object) {
  if (!MapMgr::IsLegalMovement(anchor, RowOf(object)) || CharacterStandsOn(anchor, object->Data()->Area()))
    return false;
  const bool onDefenceMap = GameMgr::GetGameState() == GameState::FightDefMap;
  for (const Ref<MapGrid>& cell : MapMgr::GetMapGridsByPointAndArea(anchor, object->Data()->Area())) {
    if (cell->State() != MapGridState::UnlockAndCured) return false;
    const Loan<MapObject>& occupant = cell->entity;
    if (!occupant) continue;
    if ((onDefenceMap && occupant != object) || !occupant->IsPurified()) return false;
    if (!occupant->CanDrag()) return onDefenceMap || Swallows(*occupant->Data(), *object->Data());
    if (!MakesWay(occupant, *object->Data())) return false;
  }
  return true;
}

}  // namespace DragObjectMgr
