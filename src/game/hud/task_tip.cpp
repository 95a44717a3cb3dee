/*
 * Fills the bubble with a task's text and picture, or with a tick alone, and places it anew late
 * in each frame. Placing goes from the node's world position to the screen box of the graphics in
 * view, then to a shift in pixels and back to a world position; the tail is aimed last, at the
 * unshifted spot.
 */
#include "game/hud/task_tip.h"

#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "game/hud/clear_of_display.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(TaskTip)

void TaskTip::InitTaskTip(std::string_view des, Ref<Sprite> sprite) {
  TaskDesText->SetActive(true);
  TaskDesText->SetText(des);
  TaskTipImage->SetSprite(std::move(sprite));
}

void TaskTip::InitTaskTipForComplete() {
  TaskDesText->SetActive(false);
  TaskTipImage->SetSprite(SpriteAtlasUtil::LoadSprite("icon_tick"));
}

/// Over a creature near the window's side, "21/29" was cut off by the edge.
void TaskTip::OnLateUpdate() {
  constexpr float kTailInset = 12;
  Node& bubble = *GetNode().Child(0);
  const Vec3 spot = GetNode().Position();
  // Starting from the node again drops last frame's shift, so shifts don't add up.
  bubble.SetPosition({spot.x, spot.y, bubble.Position().z});
  const Canvas& canvas = *bubble.GetComponent<Canvas>();
  RectTransform::FlushLayout();
  std::optional<Rect> drawn;
  for (const Handle<Graphic>& graphic : bubble.GetComponentsInChildren<Graphic>()) {
    // Hidden graphics, such as the text beside a tick, must not widen the box.
    if (!graphic->GetNode().ActiveInHierarchy()) continue;
    const Rect box = graphic->GetComponent<RectTransform>()->ScreenRect();
    drawn = drawn ? drawn->Union(box) : box;
  }
  const Vec2 shift = drawn ? ClearOfDisplay::Shift(*drawn, ClearOfDisplay::MapDisplay()) : Vec2(0);
  if (shift != Vec2(0)) {
    const Vec2 to = canvas.ScreenToWorld(canvas.WorldToScreen(Vec2(spot)) + shift);
    bubble.SetPosition({to.x, to.y, bubble.Position().z});
  }
  ClearOfDisplay::PointTail(*tail, canvas.WorldToScreen(Vec2(spot)), kTailInset);
}
