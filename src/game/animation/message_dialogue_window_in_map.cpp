#include "game/animation/message_dialogue_window_in_map.h"

#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "game/hud/hud_cover.h"
#include "game/map/input/screen_gesture_tool.h"

REGISTER_COMPONENT(MessageDialogueWindowInMap)

namespace {

constexpr float BASE_POINT_POSITION_Y = -0.55f;
constexpr float BASE_POSITION_Y = 1.83f;
constexpr float BASE_POSITION_Y_CANTEAT = 2.53f;
constexpr float kShownSeconds = 5;
constexpr Vec2 kMargins{0.4f, 0.3f};
constexpr float kFadeSeconds = 0.15f;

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
  dialoguePanelUpAndDown->SetLocalPosition({0, size.y / 2 + (canEat ? BASE_POSITION_Y : BASE_POSITION_Y_CANTEAT), 0});
  dialoguePanelUpAndDownPoint->SetLocalPosition({0, (1 - size.y) / 2 + BASE_POINT_POSITION_Y, 0});
}

void MessageDialogueWindowInMap::Hide() { dialoguePanelUpAndDown->SetActive(false); }

void MessageDialogueWindowInMap::OnUpdate() {
  if (waitTime_ <= 0) return;
  waitTime_ -= Time::Delta();
  if (waitTime_ <= 0) Hide();
}

void MessageDialogueWindowInMap::OnLateUpdate() {
  const Handle<Camera> camera = ScreenGestureTool::MapCamera();
  if (!camera || !dialoguePanelUpAndDown->ActiveInHierarchy()) return;
  const Rect world = dialoguePanelRender->WorldBounds();
  const Vec2 low(camera->WorldToScreenPoint(Vec3(world.min, 0))), high(camera->WorldToScreenPoint(Vec3(world.max, 0)));
  const bool covered = Hud::CoversOnScreen({glm::min(low, high), glm::max(low, high)});
  // Out of the way at once, and back softly.
  alpha_ = covered ? 0 : std::min(1.f, alpha_ + Time::Delta() / kFadeSeconds);
  for (const Handle<SpriteRenderer>& sprite : dialoguePanelUpAndDown->GetComponentsInChildren<SpriteRenderer>()) {
    Color color = sprite->GetColor();
    color.a = alpha_;
    sprite->SetColor(color);
  }
  Color color = dialogueUpAndDownText->GetColor();
  color.a = alpha_;
  dialogueUpAndDownText->SetColor(color);
}
