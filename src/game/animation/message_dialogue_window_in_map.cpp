#include "game/animation/message_dialogue_window_in_map.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/map/input/screen_gesture_tool.h"
#include "platform/device.h"

REGISTER_COMPONENT(MessageDialogueWindowInMap)

namespace {

constexpr float BASE_POINT_POSITION_Y = -0.55f;
constexpr float BASE_POSITION_Y = 1.83f;
constexpr float BASE_POSITION_Y_CANTEAT = 2.53f;
constexpr float kShownSeconds = 5;
constexpr Vec2 kMargins{0.4f, 0.3f};
/// Pixels kept between the bubble and the window's side.
constexpr float kSideGap = 8;
/// How near the tail comes to either end of the bubble, in map units: clear of its rounded corners.
constexpr float kTailInset = 0.35f;

}  // namespace

void MessageDialogueWindowInMap::Show(const std::string& msg, float maxWidth, bool canEat) {
  waitTime_ = kShownSeconds;
  dialoguePanelUpAndDown->SetActive(true);
  dialogueUpAndDownText->SetText(msg);

  const float textWidth = dialogueUpAndDownText->PreferredWidth();
  const bool wraps = textWidth >= maxWidth;
  dialogueUpAndDownText->SetSize({wraps ? maxWidth - kMargins.x : 0, 0});
  const Vec2 size{wraps ? maxWidth : textWidth + kMargins.x, dialogueUpAndDownText->PreferredHeight() + kMargins.y};
  dialoguePanelRender->SetSize(size);
  wrapWidth_ = maxWidth;
  halfHeight_ = size.y / 2;
  base_ = canEat ? BASE_POSITION_Y : BASE_POSITION_Y_CANTEAT;
  dialoguePanelUpAndDownPoint->SetLocalPosition({0, (1 - size.y) / 2 + BASE_POINT_POSITION_Y, 0});
  KeepInWindow();
}

void MessageDialogueWindowInMap::FitTheWindow(const Camera& camera) {
  // At most this share of the window's width for a line that wraps, however near the view is: upright, the view
  // that shows the camp's width draws the map twice as large as on a wide window.
  constexpr float kShareOfWidth = 0.4f;
  Node& panel = *dialoguePanelUpAndDown;
  const Vec3 foot = GetNode().ToWorld({0, 0, 0});
  const float perUnit =
      std::abs(camera.WorldToScreenPoint(GetNode().ToWorld({1, 0, 0})).x - camera.WorldToScreenPoint(foot).x);
  const float scale = perUnit > 0 ? std::min(1.f, kShareOfWidth * Screen::Width() / (wrapWidth_ * perUnit)) : 1.f;
  panel.SetLocalScale(scale);
  // It shrinks towards its foot, its tail still over the companion's head.
  const Vec3 at = panel.LocalPosition();
  panel.SetLocalPosition({at.x, halfHeight_ * scale + base_, at.z});
}

void MessageDialogueWindowInMap::KeepInWindow() {
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  if (!camera || !dialoguePanelUpAndDown->ActiveSelf()) return;
  FitTheWindow(*camera);
  Node& panel = *dialoguePanelUpAndDown;
  Vec3 at = panel.LocalPosition();
  panel.SetLocalPosition({0, at.y, at.z});
  const float half = dialoguePanelRender->Size().x / 2;
  const float left = camera->WorldToScreenPoint(panel.ToWorld({-half, 0, 0})).x;
  const float right = camera->WorldToScreenPoint(panel.ToWorld({half, 0, 0})).x;
  if (half <= 0 || right <= left) return;
  const SafeAreaInsets& insets = Device::Facts().safeArea;
  const float low = insets.left + kSideGap, high = Screen::Width() - insets.right - kSideGap;
  // Over the companion where the window has room; moved in from the side it would cross; centred when wider.
  float pixels = 0;
  if (right - left >= high - low) {
    pixels = (low + high - left - right) / 2;
  } else if (left < low) {
    pixels = low - left;
  } else if (right > high) {
    pixels = high - right;
  }
  const float shift = pixels * 2 * half / (right - left);
  at.x = shift * panel.LocalScale().x;
  panel.SetLocalPosition(at);
  // The tail still points at the companion, as far as the bubble reaches.
  Vec3 tail = dialoguePanelUpAndDownPoint->LocalPosition();
  tail.x = std::clamp(-shift, -std::max(half - kTailInset, 0.f), std::max(half - kTailInset, 0.f));
  dialoguePanelUpAndDownPoint->SetLocalPosition(tail);
}

void MessageDialogueWindowInMap::Hide() { dialoguePanelUpAndDown->SetActive(false); }

void MessageDialogueWindowInMap::OnUpdate() {
  if (waitTime_ <= 0) return;
  KeepInWindow();
  waitTime_ -= Time::Delta();
  if (waitTime_ <= 0) Hide();
}
