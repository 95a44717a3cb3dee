/*
 * Takes the recogniser's gestures in two steps: Route first repeats them unfiltered on the events
 * of GestureBaseMgr, and the handlers here, which listen to those, apply the gates and raise the
 * events of GestureMgr. A finger-down picks the operation from what lies under it, and the long
 * press, tap, drag and finger-up that follow are raised with that stored value. The test of the
 * interface also refreshes tapUIInGame, which the choice of operation reads, so it has to come
 * first. Connect supplies the picker that SetIgnoreLayer writes to, and must run before it.
 */
#include "game/map/input/gesture_mgr.h"

#include "engine/canvas/event_system.h"
#include "engine/render/camera.h"
#include "framework/com_util/layers.h"
#include "game/activities/scene_decoration_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/defence/edit_formation_model.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/input/gesture_base_mgr.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "net/net_mgr.h"

namespace GestureMgr {
namespace {

using enum FingerMgrOperation;
using NoviceGuideSystem::IsCompleted;
using NoviceGuideSystem::IsRunning;

constexpr float kFirstCameraSize = 5.6f;
constexpr char kArrowFrameLayer[] = "ArrowLimit";
constexpr Vec3 kFirstCameraPosition{0, 19.6f, ScreenGestureTool::kCameraDepth};
constexpr float kPixelsPerWheelUnit = 150;

Handle<ScreenPicker> screenPicker;
// Chosen at finger-down and read by the later gestures of the touch. A drag or a pinch can change
// it midway, and a finger-up outside a drag sets it back to None.
FingerMgrOperation operation = None;
bool draging = false;
/// The current touch has been found over the interface.
bool hasDownUI = false;
/// The last test of the interface hit a widget that stands in the world.
bool tapUIInGame = false;

bool InState(GameState state) { return GameMgr::GetGameState() == state; }
bool MapIsShown() { return !InState(GameState::Login); }
bool IsOn(const Handle<Node>& node, std::string_view layer) { return node && node->Layer() == Layers::FromName(layer); }

/// Whether the gesture goes no further.
bool GestureLimit() {
  // The interface is not tested in this case, so hasDownUI and tapUIInGame keep their former
  // values.
  if (disableGesture) return true;
  const bool onUi = ReturnIsTouchOnUi();
  // Once set, the flag stays until a later finger-down clears it, so a drag that began on a panel
  // and slid off it still does not pan the map.
  hasDownUI |= onUi;
  return onUi;
}

// Zoom is barred only while one of the two sections runs, whereas TutorialAllowsPan also wants
// SyntheticWorldTreeSeed completed. A player who has not yet reached that section can therefore
// zoom but not pan.
bool TutorialAllowsZoom() {
  return !IsRunning(NoviceGuideSection::Defensive) && !IsRunning(NoviceGuideSection::SyntheticWorldTreeSeed);
}

bool TutorialAllowsPan() {
  const auto chapterGuide = NoviceGuideSystem::GetSection(NoviceGuideSection::ChapteGuide_1001);
  // Step 15020 of the first chapter's guide teaches a drag, which must not move the map.
  return !IsRunning(NoviceGuideSection::Defensive) && IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed) &&
         (!chapterGuide || chapterGuide->currentIndex != NoviceGuideMgr::ChapterGuide_15020);
}

// The handlers return as soon as this stops a gesture, so their listeners do not hear of it
// either.
bool TutorialHoldsCamera() { return InState(GameState::FightDefMap) && IsRunning(NoviceGuideSection::RepairTower); }

bool CanOperate(const Handle<Node>& selection) {
  const Loan<MapObject> object = MapObjectOf(selection);
  const bool operable = object && object->CanOperation();
  if (InState(GameState::VisitOthersBaseCamp) || InState(GameState::VisitOthersFightDef)) {
    // `operable` comes first because it also proves that there is an object, before its data is
    // read.
    return operable && IsOn(selection, ComUtil::L_MAP_OBJECT) &&
           (object->Data()->IsEntrance() || object->Data()->IsBaseCamp());
  }
  if (InState(GameState::FightingScene)) return false;
  if (!IsOn(selection, ComUtil::L_MAP_OBJECT) && !IsOn(selection, ComUtil::L_CLOUD)) return false;
  // ClickEntrance is asked only about an object that CanOperation has turned down.
  return operable || (object && SceneDecorationModel::ClickEntrance(object));
}

FingerMgrOperation JugeOperationType(const Handle<Node>& selection) {
  // A second finger, or a widget that stands in the world, makes this a gesture of the map,
  // whatever object was picked.
  if (Input::TouchCount() > 1 || tapUIInGame) return OperationMap;
  if (GameMgr::editorTerrain) {
    // The cell tested is the one at the centre of the view, not the one under the finger.
    const Point centre = MapMgr::GetPointByWorld(Vec3(ScreenGestureTool::MapCameraPos(), 0));
    return MapMgr::IsInBounds(centre) ? OperationTerrain : OperationMap;
  }
  return CanOperate(selection) ? OperationObject : OperationMap;
}

/// An object that stays where it is serves as a grip on the map.
bool GripsMap(const Handle<Node>& selection) {
  if (!IsOn(selection, ComUtil::L_MAP_OBJECT) || !selection->ActiveInHierarchy()) return false;
  const Loan<MapObject> object = MapObjectOf(selection);
  // An object that can be carried is already in DragObjectMgr::dragObject since the finger came
  // down, which rules it out here. What remains can be operated but not carried, and a drag that
  // starts on it pans the map.
  return object && object->CanOperation() && !object->Data()->IsMonster() && !DragObjectMgr::dragObject &&
         !EditFormationModel::dragObject;
}

void FingerDownHandler(const FingerEvent& finger) {
  if (!MapIsShown() || !GameMgr::GameNetMgr().IsConnected()) return;
  hasDownUI = false;
  // GestureLimit must precede JugeOperationType, which reads the tapUIInGame that it has just
  // refreshed.
  if (GestureLimit() || !IsCompleted(NoviceGuideSection::Defensive)) return;
  operation = JugeOperationType(finger.selection);
  DragObjectMgr::CancelOperation(finger.selection);
  Event_FingerDown.Raise(operation, finger);
}

void DragHandler(const DragGesture& drag) {
  if (!MapIsShown()) return;
  // Cleared ahead of the gates below. If one of them stopped the end of a drag first, the flag
  // would stay set and FingerUpHandler would not reset the operation.
  if (drag.phase == GesturePhase::Ended) draging = false;
  if (GripsMap(drag.selection)) operation = OperationMap;
  if (!DragObjectMgr::dragObject && hasDownUI) {
    operation = None;
    return;
  }
  if (DragObjectMgr::dragObject && disableGesture) return;
  if (drag.phase == GesturePhase::Started) draging = true;

  if (operation == OperationMap && !BattleSystem::longPress && !BattleSystem::dragging && TutorialAllowsPan()) {
    if (TutorialHoldsCamera()) return;
    ScreenGestureTool::OnDrag(drag);
  }
  // While an object is carried, the camera does not follow the finger's movement but scrolls when
  // the finger comes near the edge of the view.
  const bool carries = SceneObjectGestureMgr::IsDragingObject() || EditFormationModel::dragObject;
  if (carries && drag.phase != GesturePhase::Ended && IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed)) {
    ScreenGestureTool::MoveCameraToIncludePosition(ScreenGestureTool::ScreenToMap(drag.position));
  }
  Event_Drag.Raise(operation, drag);
}

void PinchHandler(const PinchGesture& pinch) {
  // When CancelOperation returns true the pinch is used up: it neither zooms nor reaches the
  // listeners.
  if (!MapIsShown() || DragObjectMgr::CancelOperation(pinch.selection)) return;
  if (GestureLimit()) {
    operation = None;
    // The zoom must spring back wherever the fingers lift.
    if (pinch.phase == GesturePhase::Ended) ScreenGestureTool::PinchOver();
    return;
  }
  operation = OperationMap;
  // A section that bars the zoom still lets the event through, so listeners may hear of a pinch
  // that changed nothing.
  if (TutorialAllowsZoom()) {
    if (TutorialHoldsCamera()) return;
    ScreenGestureTool::OnPinch(pinch);
  }
  Event_Pinch.Raise(operation, pinch);
}

void LongPressHandler(const Gesture& press) {
  if (MapIsShown() && !GestureLimit()) Event_LongPress.Raise(operation, press);
}

void TapHandler(const Gesture& tap) {
  if (!MapIsShown() || GestureLimit()) return;
  Event_Tap.Raise(operation, tap);
}

void FingerUpHandler(const FingerEvent& finger) {
  if (!MapIsShown() || GestureLimit()) return;
  Event_FingerUp.Raise(operation, finger);
  // If the finger lifts while a drag is still open, the operation is kept, so that the end of the
  // drag is raised with it.
  if (!draging) operation = None;
}

template <class Record>
void Route(Event<const Record&>& reported, Event<const Record&>& unrouted, void (*handler)(const Record&)) {
  // Holding the event by reference is sound because Route is given the global events of
  // GestureBaseMgr, which outlive the recogniser's.
  reported.Add([&unrouted](const Record& record) { unrouted.Raise(record); });
  unrouted.Add(handler);
}

}  // namespace

FingerMgrOperation Operation() { return operation; }

bool Draging() { return draging; }

bool ReturnIsTouchOnUi(bool isDragging) {
  const LayerMask covering =
      isDragging ? Layers::Mask({ComUtil::L_UI, ComUtil::L_HideInScene, ComUtil::L_SpriteUI, ComUtil::L_FightingUI})
                 : Layers::kAll;
  const std::vector<Handle<Node>> hits = EventSystem::RaycastAll(Input::PointerPosition());
  // With the default argument, a touch that hits only an L_UI_INGAME widget returns false but sets
  // this flag, so the gesture goes on as OperationMap.
  tapUIInGame = std::ranges::any_of(hits, [](const Handle<Node>& hit) { return IsOn(hit, ComUtil::L_UI_INGAME); });
  return std::ranges::any_of(hits, [&](const Handle<Node>& hit) { return Layers::Contains(covering, hit->Layer()); });
}

// Replaces the former mask rather than adding to it. The layers that the camera does not draw are
// read at the moment of the call, so a later change of its culling mask needs another call.
void SetIgnoreLayer(LayerMask layers) {
  // The frame that the arrow to the next seal runs along lies over the sides of the view, for the arrow's ray alone: on
  // a tall screen its sides reach far in, over objects that a finger means.
  screenPicker->ignoreLayers = layers | Layers::Mask({kArrowFrameLayer}) | ~screenPicker->camera->cullingMask;
}

void Connect(Node& node) {
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  camera->SetOrthographicSize(kFirstCameraSize);
  camera->GetNode().SetPosition(kFirstCameraPosition);
  screenPicker = node.GetComponent<ScreenPicker>();
  // The camera has to be in place before SetIgnoreLayer, which reads its culling mask.
  screenPicker->camera = camera;
  SetIgnoreLayer(Layers::Mask({ComUtil::L_MAP_LAND}));

  GestureRecognizer& recognizer = *node.GetComponent<GestureRecognizer>();
  Route(recognizer.onDrag, GestureBaseMgr::Event_Drag, DragHandler);
  Route(recognizer.onFingerDown, GestureBaseMgr::Event_FingerDown, FingerDownHandler);
  Route(recognizer.onFingerUp, GestureBaseMgr::Event_FingerUp, FingerUpHandler);
  Route(recognizer.onLongPress, GestureBaseMgr::Event_LongPress, LongPressHandler);
  Route(recognizer.onTap, GestureBaseMgr::Event_Tap, TapHandler);
  Route(recognizer.onPinch, GestureBaseMgr::Event_Pinch, PinchHandler);
}

void ReadWheel() {
  // Over the interface the wheel scrolls a list.
  if (Input::Wheel() == 0 || !MapIsShown() || !TutorialAllowsZoom() || ReturnIsTouchOnUi()) return;
  // An object in hand stays there.
  if (!SceneObjectGestureMgr::IsDragingObject()) operation = OperationMap;
  if (TutorialHoldsCamera()) return;
  // A wheel reading of 1 acts like a pinch of 150 pixels, and one of 0.1 like 15.
  ScreenGestureTool::OnPinch(Input::Wheel() * kPixelsPerWheelUnit);
  Event_Pinch.Raise(OperationMap, {});
}

}  // namespace GestureMgr
