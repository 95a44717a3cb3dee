// The component that connects the map's input to the scene, and drives what it does in every frame.

#include "engine/scene/attributes.h"
#include "game/map/input/drag_object_mgr.h"
#include "game/map/input/editor_terrain_gesture_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/input/sky_effect.h"

/// Brings its own recogniser and picker. Attributes: `pinchSpeed`, `disableGesture`, and those of the picker.
class MapInput : public Component {
 public:
  void ReadAttributes(Attributes& attributes) override {
    attributes.Read("pinchSpeed", ScreenGestureTool::pinchSpeed);
    attributes.Read("disableGesture", GestureMgr::disableGesture);
  }

 private:
  void OnAttach() override {
    GetNode().GetOrAddComponent<ScreenPicker>();
    GetNode().GetOrAddComponent<GestureRecognizer>();
  }

  void OnAwake() override {
    GestureMgr::Connect(GetNode());
    SceneObjectGestureMgr::Connect();
    DragObjectMgr::Connect();
    EditorTerrainGestureMgr::Connect();
  }

  void OnUpdate() override {
    GestureMgr::ReadWheel();
    SkyEffect::Drift();
  }

  void OnLateUpdate() override { ScreenGestureTool::Coast(); }
};

REGISTER_COMPONENT(MapInput)
