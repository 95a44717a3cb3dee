/*
 * Separates the switch from the canvas: key and swipe raise one event, and the canvas answers it
 * by showing or hiding `content`. The drop-down then picks which of the menus inside is active.
 */
#include "game/debug/debug_ui.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/map/input/screen_gesture_tool.h"

REGISTER_COMPONENT(DebugUIGestureMgr)
REGISTER_COMPONENT(DebugUI)

namespace {

constexpr float kCameraSize = 5.6f;
constexpr Vec3 kCameraPosition{0, 19.6f, -10};
constexpr int kSwipeTouches = 3;

}  // namespace

// Runs before `OnAwake`, which fetches the recognizer without testing for null.
void DebugUIGestureMgr::OnAttach() { GetNode().GetOrAddComponent<GestureRecognizer>(); }

void DebugUIGestureMgr::OnAwake() {
  Instance = this;
  GetComponent<GestureRecognizer>()->onSwipe.Add(this, &DebugUIGestureMgr::OnSwipe);
}

void DebugUIGestureMgr::OnStart() {
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  if (!camera) return;
  camera->SetOrthographicSize(kCameraSize);
  camera->GetNode().SetPosition(kCameraPosition);
}

void DebugUIGestureMgr::OnUpdate() {
  if (!Input::GetKeyDown(Key::Z)) return;
  // The count alternates between 0 and 1: the first press opens, the second closes and resets it.
  if (clickKeyCount < 1) {
    Event_OpenDebugUI.Raise(true);
    ++clickKeyCount;
  } else {
    Event_OpenDebugUI.Raise(false);
    clickKeyCount = 0;
  }
}

void DebugUIGestureMgr::OnSwipe(const SwipeGesture& swipe) {
  // More than three fingers also pass; sideways swipes raise nothing.
  if (swipe.touchCount < kSwipeTouches) return;
  if (swipe.direction == SwipeDirection::Down) Event_OpenDebugUI.Raise(true);
  if (swipe.direction == SwipeDirection::Up) Event_OpenDebugUI.Raise(false);
}

const std::vector<std::string>& DebugUI::DebugModeEnumArrNames() {
  static const std::vector<std::string> names(kDebugModeNames.begin(), kDebugModeNames.end());
  return names;
}

void DebugUI::OnAwake() {
  // Hides the child node alone, so this component can still hear the event.
  content->SetActive(false);
  GetComponent<DebugUIGestureMgr>()->Event_OpenDebugUI.Add(this, &DebugUI::Open);
  modelSelectDropDown->SetOptions(DebugModeEnumArrNames());
  modelSelectDropDown->onValueChanged.Add(this, &DebugUI::ShowMenu);
  modelSelectDropDown->SetValueWithoutNotify(0);
  ShowMenu(0);
}

void DebugUI::Open(bool open) { content->SetActive(open); }

void DebugUI::ShowMenu(int mode) {
  // The order must be that of `DebugModeEnum`: mode 2 activates `guidePanel` and hides the other
  // seven.
  const std::array menus{accountLoginMenus, playerDataMenus, guidePanel, objectManagementMenus,
                         levelMenus,        combatMenus,     setMenus,   otherMenus};
  for (size_t i = 0; i < menus.size(); ++i) menus[i]->SetActive(std::cmp_equal(i, mode));
}
