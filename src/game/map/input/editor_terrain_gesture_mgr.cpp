/*
 * Lets the player switch a land cell between water and grass by touching it, while the gesture
 * operation is OperationTerrain. Connect hooks the handler to the finger-down event; the handler
 * finds the cell, tests it, and answers with a tip, a coloured outline or both.
 */
#include "game/map/input/editor_terrain_gesture_mgr.h"

#include "base/strings.h"
#include "framework/com_util/layers.h"
#include "game/effects/map_object_outline.h"
#include "game/hud/tips.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/land/terrain_editing.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"

namespace EditorTerrainGestureMgr {
namespace {

constexpr int kNotEditableText = 201000077;
constexpr int kOccupiedText = 201000078;
constexpr float terrainOutLineTime = 1.5f;
constexpr int kOutlineOrder = 2;
constexpr Color kAccepted{0, 1, 0, 1};
constexpr Color kRefused{1, 0, 0, 1};

// The outline comes from a pool and is handed back after `terrainOutLineTime`, so callers need not
// keep or release it.
void Flash(Point point, Color color) {
  const Loan<MapObjectOutline> outline = PoolMgr_OutLine.HideEditorOutlineAfterDelay(point, terrainOutLineTime);
  outline->Init(MapGridState::UnlockAndCured);
  outline->GetNode().SetPosition(Vec3(MapMgr::GetPointCenterPosition(point), 0));
  outline->SetSpriteColor(color, kOutlineOrder);
}

void Tell(int textId) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(textId)); }

void OnFingerDown(FingerMgrOperation operation, const FingerEvent& finger) {
  if (operation != FingerMgrOperation::OperationTerrain) return;
  // A touch that selected something on another layer is ignored without a tip; one that selected
  // nothing goes on.
  if (finger.selection && finger.selection->Layer() != Layers::FromName(ComUtil::L_MAP_LAND)) return;
  const Point point = MapMgr::GetPointByWorld(Vec3(ScreenGestureTool::ScreenToMap(finger.position), 0));
  const Ref<MapGrid> cell = MapMgr::GetMapGrid(point);

  if (!cell || !cell->land) {
    Tell(kNotEditableText);
    Flash(point, kRefused);
  } else if (cell->entity) {
    // Tested before the state, so an occupied cell gets this text even when it is also locked.
    Tell(kOccupiedText);
    Flash(point, kRefused);
  } else if (cell->State() == MapGridState::UnlockAndCured) {
    // The kind of land is read from the node's name: one containing "land_2" counts as water and
    // turns to grass, any other turns to water.
    const bool isWater = Strings::Contains(cell->land->GetNode().Name(), "land_2");
    MapMgr::ChangeLandTileState(point, isWater ? LandType::Grass : LandType::Water);
    Flash(point, kAccepted);
  } else {
    Tell(kNotEditableText);
  }
}

}  // namespace

void Connect() { GestureMgr::Event_FingerDown.Add(&OnFingerDown); }

}  // namespace EditorTerrainGestureMgr
