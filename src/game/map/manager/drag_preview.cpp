#include "game/map/manager/drag_preview.h"

#include <ranges>

#include "game/animation/anim_mgr.h"
#include "game/effects/map_object_outline.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/shown_map.h"
#include "game/map/merge/merge_rule.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

/// In cells.
constexpr float kLean = 1 / 3.f;

/// The objects that lean aside, each with the tween that takes it there.
OrderedMap<Loan<MapObject>, Tween> dragOffsetList;
// What the preview of a merge has moved. The rule's own lists would not do: a hint, or another object at the end of its
// slide, may make a check of its own during the drag.
MapObjectList strainingPartners;
MapObjectList crowdedOccupants;

bool CanLean(const MapGrid& cell, const Loan<MapObject>& dragged) {
  if (cell.State() != MapGridState::UnlockAndCured) return false;
  const Loan<MapObject>& occupant = cell.entity;
  if (!occupant) return true;
  const MapObjectGameData& data = *occupant->Data();
  return occupant->IsPurified() && occupant->CanDrag() && occupant->IsCanBeSelected() && !data.CanProduce() &&
         !data.CanBeFed() && (!data.IsWall() || occupant == dragged);
}

/// At the depth that it has.
Vec3 HomeOf(const MapObject& object) {
  return {Vec2(GetWorldPosByPoint(object.StaticPos())), object.GetNode().Position().z};
}

Tween MoveOffAnchor(const MapObject& object, Vec2 offset) {
  return Tweens::Move(object.GetNode(), HomeOf(object) + Vec3(offset, 0), DRAG_OFFSET_TIME);
}

bool StandsOnCells(const MapObject& object) {
  return object.Data() && !object.Data()->IsFloatingObject() && !object.StaticMapGridList().empty();
}

}  // namespace

void DragStartChangePosition(Loan<MapObject> dragged, Point cell) {
  if (CheckCanMerge(dragged, GetMapGrid(cell))) {
    for (const Loan<MapObject>& partner : JudgeMergeList | std::views::drop(1)) AppendOnce(strainingPartners, partner);
    for (const Loan<MapObject>& occupant : resetPosList) AppendOnce(crowdedOccupants, occupant);
    PrepareMergeAnimation(dragged, GetMapGrid(cell));
  } else if (!dragged->Data()->IsFloatingObject() && !OnDefenceMap()) {
    DragTagertLeftOffset(dragged, cell);
  }
}

void DragEndChangePosition() {
  CancelMoveAnimation();
  PoolMgr_OutLine.RecycleAllMergeOutLine();
  DragTagertLeftOffsetToNormol();
}

void DragTagertLeftOffset(Loan<MapObject> dragged, Point cell) {
  const std::vector<Ref<MapGrid>> cells = GetMapGridsByPointAndArea(cell, dragged->Data()->Area());
  if (!std::ranges::all_of(cells, [&](const Ref<MapGrid>& covered) { return CanLean(*covered, dragged); })) return;

  const Vec2 lean = (GetWorldPosByPoint(cell.Left()) - GetWorldPosByPoint(cell)) * kLean;
  for (const Ref<MapGrid>& covered : cells) {
    const Loan<MapObject>& occupant = covered->entity;
    if (!occupant || occupant == dragged || dragOffsetList.contains(occupant)) continue;
    dragOffsetList.Add(occupant, MoveOffAnchor(*occupant, lean));
  }
}

void StopLeaning() {
  for (const Tween& lean : dragOffsetList.Values()) lean.Kill();
}

void DragTagertLeftOffsetToNormol() {
  StopLeaning();
  for (const Loan<MapObject>& object : dragOffsetList.Keys()) {
    // One that has been pushed aside, or that merges, is on its way already.
    if (object && object->IsCanBeSelected()) MoveOffAnchor(*object, Vec2(0));
  }
  dragOffsetList.clear();
}

void CancelMoveAnimation() {
  AnimMgr::CancelMergeAnimation();
  HideMergeTip();
  // Those that a merge has taken meanwhile are left to it.
  for (const Loan<MapObject>& partner : std::exchange(strainingPartners, {})) {
    if (!partner || partner->CurrentStatus != StatusName::MergeAnimation) continue;
    Tweens::Kill(partner->GetNode());
    AnimMgr::ResetScale(partner->GetNode(), Vec3(1));
    if (!StandsOnCells(*partner)) continue;
    AnimMgr::ResetPos(partner->GetNode(), HomeOf(*partner));
    ReturnToIdle(partner);
  }
  for (const Loan<MapObject>& pushed : std::exchange(crowdedOccupants, {})) {
    if (!pushed || !StandsOnCells(*pushed) || !pushed->IsCanBeSelected()) continue;
    Tweens::Kill(pushed->GetNode());
    AnimMgr::ResetPos(pushed->GetNode(), HomeOf(*pushed));
  }
}

}  // namespace MapMgr
