/*
 * Puts pooled labels with a cell's `pureNeed` above dead cells and decides when a touch takes them
 * away. `ShowSliderComponent` places and fills a label, then files it in `deadLandDict` under its
 * cell. The finger and click handlers look the touched cell up in that shared dictionary.
 */
#include "game/hud/land/dead_land_purification_component.h"

#include "game/map/input/click_object_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "resources/view_pool.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(DeadLandPurificationComponent)

namespace {

constexpr Vec3 kAboveCell{0, 1, -4};

ViewPool<DeadLandPurificationComponent> PoolMgr_DeadLandPurificationComponent{"DeadLandPurificationComponent"};

// With no label up, the empty test comes first and the touch ends there. A touch on a labelled
// cell leaves the labels standing.
void ClearUnlessLabelled(Vec2 worldPoint) {
  const auto& labels = DeadLandPurificationComponent::deadLandDict;
  if (!labels.empty() && !labels.contains(MapMgr::GetPointByWorld(Vec3(worldPoint, 0)))) MapMgr::ClearDeadTip();
}

void OnFingerDown(FingerMgrOperation, const FingerEvent& finger) {
  ClearUnlessLabelled(ScreenGestureTool::ScreenToMap(finger.position));
}

void OnClick(Vec2 finger, const Loan<MapObject>&) { ClearUnlessLabelled(finger); }

}  // namespace

void DeadLandPurificationComponent::OnAwake() {
  GestureMgr::Event_FingerDown.Add(&OnFingerDown);
  ClickObjectMgr::Event_ClickObject.Add(&OnClick);
  GestureMgr::Event_Drag.Add(&MapMgr::ClearDeadTip);
}

void DeadLandPurificationComponent::ShowSliderComponent(Ref<const DeadLandTableData> data, Point point) {
  const Loan<DeadLandPurificationComponent> label = PoolMgr_DeadLandPurificationComponent.Get();
  label->GetNode().SetPosition(MapMgr::GetWorldPosByPoint(point) + kAboveCell);
  label->Show(std::move(data));
  deadLandDict[point] = label;
}

// Recycling goes through the pool, not the dictionary, so a label whose entry was overwritten for
// the same cell goes back too.
void DeadLandPurificationComponent::ClearDeadLandTip() {
  deadLandDict.clear();
  PoolMgr_DeadLandPurificationComponent.RecycleAll();
}

void DeadLandPurificationComponent::Show(Ref<const DeadLandTableData> data) {
  purificationCountText->SetText(std::to_string(data->pureNeed));
}
