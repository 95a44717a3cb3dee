/*
 * Searches outwards from the cells where an object would land for others that merge with it, and
 * sorts what stands there into partners and obstacles. A check empties JudgeMergeList and
 * resetPosList, fills them and answers; the outlines and PrepareMergeAnimation then read them. The
 * lists describe a merge only after a check that returned true, since a refusal can leave them
 * partly filled, and the next check overwrites them.
 */
#include "game/map/merge/merge_rule.h"

#include <algorithm>
#include <ranges>

#include "game/account/settings/setting_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/effects/map_object_outline.h"
#include "game/effects/merge_tip.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_placement.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

using Cells = std::vector<Ref<MapGrid>>;

bool Lists(const MapObjectList& list, const Loan<MapObject>& object) {
  return std::ranges::find(list, object) != list.end();
}

void ForgetLastCheck() {
  JudgeMergeList.clear();
  resetPosList.clear();
}

void FourDirFindTile(const Cells& cells, const Loan<MapObject>& dropped);

/// Takes the object on the cell as a partner, and then those that touch it.
void AddMapObjectToJudgeMergeList(Point searchPos, const Loan<MapObject>& dropped) {
  const Loan<MapObject> found = GetEntity(searchPos);
  // A candidate is compared with the dropped object, not with the neighbour that led to it. The
  // list test also keeps the dropped object from being counted twice while it still stands on the
  // map.
  if (!found || !found->CanParticipateMerge() || !CanMerge(dropped, found) || Lists(JudgeMergeList, found)) return;
  // Listed before its neighbours are searched; otherwise two partners side by side would find each
  // other without end.
  JudgeMergeList.push_back(found);
  FourDirFindTile(found->StaticMapGridList(), dropped);
}

/// A cell off the map has no object.
void FindAroundTile(Point searchPos, const Loan<MapObject>& dropped) {
  if (GetMapGrid(searchPos)) AddMapObjectToJudgeMergeList(searchPos, dropped);
}

/// Collects, depth first, the partners that touch the cells by a side.
void FourDirFindTile(const Cells& cells, const Loan<MapObject>& dropped) {
  for (const Ref<MapGrid>& cell : cells) {
    const Point point = cell->GetPoint();
    for (const Point side : {point.Left(), point.Down(), point.Right(), point.Up()}) FindAroundTile(side, dropped);
  }
}

/// Whether the drop is onto a partner. Of several objects under it, the last decides.
bool IsExistSameTypeObject(const Cells& area, const Loan<MapObject>& dropped) {
  for (const Ref<MapGrid>& cell : area | std::views::reverse) {
    if (cell->entity && cell->entity != dropped) return CanMerge(cell->entity, dropped);
  }
  return false;
}

bool MustOverlap() {
  return GameMgr::GetGameState() == GameState::MainScene && SettingModel::IsOn(SwitchSettingEnum::Overlapping);
}

/// Lists what has to make room. False when the land or an occupant forbids the merge.
bool ClearTheWay(const Cells& area, const Loan<MapObject>& dropped) {
  for (const Ref<MapGrid>& cell : area) {
    if (cell->State() != MapGridState::UnlockAndCured) return false;
    const Loan<MapObject>& occupant = cell->entity;
    // An object larger than one cell turns up again for the other cells it covers, but is listed
    // once.
    if (!occupant || Lists(resetPosList, occupant)) continue;
    // The dropped object is in JudgeMergeList too, so it is no obstacle to itself when the area
    // overlaps its old cells.
    if (Lists(JudgeMergeList, occupant) || CanMerge(dropped, occupant)) continue;
    if (occupant->CanBlockMerge()) return false;
    resetPosList.push_back(occupant);
  }
  return true;
}

bool CheckGroundObjectCanMerge(const MapGrid& grid, const Loan<MapObject>& dropped) {
  const Point size = dropped->Data()->Area();
  if (!CheckAreaIntheBoundary(grid.GetPoint(), size)) return false;
  const Cells area = GetMapGridsByPointAndArea(grid.GetPoint(), size);
  JudgeMergeList.push_back(dropped);
  FourDirFindTile(area, dropped);
  // The dropped object counts: one partner makes 2 and is refused, two make 3 and pass.
  if (std::ssize(JudgeMergeList) < MERGE_NEED_COUNT) return false;
  if (MustOverlap() && !IsExistSameTypeObject(area, dropped)) return false;
  // Comes after the search because it tells partners from obstacles by JudgeMergeList.
  return ClearTheWay(area, dropped);
}

void Outline(const MapObject& partner) {
  for (const Ref<MapGrid>& cell : partner.StaticMapGridList()) {
    const Loan<MapObjectOutline> outline = PoolMgr_OutLine.GetMergOutline();
    outline->GetNode().SetPosition(GetWorldPosByPointCenter(cell->GetPoint()));
    if (cell->land) outline->GetNode().SetParentInPlace(cell->land->GetNode());
    outline->Init(cell->State());
    outline->SetSpriteColor(MapObjectOutline::CAN_MOVE_CAN_MERGE, 0);
  }
}

/// A chest that has been paid for is to be opened, not merged away.
bool HasBeenUnlocked(const MapObjectGameData& data) {
  return data.basicTableData && data.basicTableData->initLock && data.objectStatus == MapObjectStatus::Normal;
}

void StrainTowards(const Loan<MapObject>& partner, Point target) {
  constexpr float kLargeReach = 2 * MOVE_RATE;

  Node& node = partner->GetNode();
  // The preview can be asked for again while the last one still runs. Stopping it, and putting an
  // object on the ground back in its static place, keeps the offsets from adding up.
  Tweens::Kill(node);
  if (!partner->Data()->IsFloatingObject()) {
    // The depth is its place in the drawing order.
    node.SetLocalPosition(Vec3(Vec2(GetWorldPosByPoint(partner->StaticPos())), node.LocalPosition().z));
    node.SetLocalScale(1);
  }
  const float reach = partner->Data()->Area() == Point{2, 2} ? kLargeReach : MOVE_RATE;
  AnimMgr::InSituMovement(node, target, partner->StaticPos(), GetWorldPosByPoint(target), reach, IN_SITU_MOVE_TIME,
                          Ease::OutCubic);
  EnsureStatus(partner, StatusName::MergeAnimation);
}

void LeanAside(Node& node) { Tweens::LocalMoveX(node, node.Position().x - MOVE_OFFSET, DRAG_OFFSET_TIME); }

/// Small groups are counted at a glance.
void ShowMergeTip(Point target) {
  constexpr size_t kLeastCounted = 6;
  constexpr Vec3 kAbove{0, 1.6f, 0};
  // The count includes the dropped object: 5 shows no number, 6 shows a 6.
  if (JudgeMergeList.size() < kLeastCounted) return;
  PoolMgr_MergeTip.GetMergeTip(GetWorldPosByPoint(target) + kAbove, std::to_string(JudgeMergeList.size()));
}

}  // namespace

bool CheckCanMerge(Loan<MapObject> object, const Ref<MapGrid>& grid) {
  HideMergeTip();
  if (!CheckCanMergeNoShowTip(object, grid)) return false;
  // The first entry is the dropped object, which gets no outline.
  for (const Loan<MapObject>& partner : JudgeMergeList | std::views::drop(1)) Outline(*partner);
  return true;
}

bool CheckCanMergeNoShowTip(Loan<MapObject> object, const Ref<MapGrid>& grid) {
  // Comes before the tests, so that a null object or cell leaves both lists empty instead of
  // keeping an older result.
  ForgetLastCheck();
  return object && grid && object->CanMerge() && CheckGroundObjectCanMerge(*grid, object);
}

void ResetMergeVariable() {
  HideMergeTip();
  ForgetLastCheck();
}

bool CanMerge(Loan<MapObject> ori, Loan<MapObject> tar) {
  if (!ori || !tar || HasBeenUnlocked(*ori->Data()) || HasBeenUnlocked(*tar->Data())) return false;
  return HasMergeRelationship(ori->Data()->Id(), tar->Data()->Id());
}

bool HasMergeRelationship(int tagertId, int mergeId) {
  if (tagertId == mergeId) return true;
  // Only the row of the first id is asked: if 7 lists 8 but 8 does not list 7, (7, 8) holds and
  // (8, 7) does not. An id without a row merges only with itself.
  const auto rule = TableDataMgr::TryGetSingleMergeEventTableData(tagertId);
  return rule && std::ranges::find(rule->mergeList, mergeId) != rule->mergeList.end();
}

bool IsFirstAnimalEgg(int id) {
  constexpr int kFirstAnimal = 50000;
  constexpr int kLastAnimal = 59999;
  // For example, 50012 passes, 50013 fails on its last digit and 60002 on the range.
  return id >= kFirstAnimal && id <= kLastAnimal && id % 10 == 2;
}

// Relies on a check that succeeded for the same cell, with no other check since. The cell must not
// be null, as its point is read even when the lists are empty.
void PrepareMergeAnimation(Loan<MapObject> dragged, const Ref<MapGrid>& grid) {
  for (const Loan<MapObject>& partner : JudgeMergeList) {
    if (partner && partner != dragged) StrainTowards(partner, grid->GetPoint());
  }
  for (const Loan<MapObject>& occupant : resetPosList) {
    if (occupant) LeanAside(occupant->GetNode());
  }
  ShowMergeTip(grid->GetPoint());
}

void HideMergeTip() { PoolMgr_MergeTip.RecycleAll(); }

}  // namespace MapMgr
