#include "game/hud/object_tip.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

REGISTER_COMPONENT(ObjectTip)

namespace {

constexpr float kScaleOnMap = 0.01f;
constexpr float kBobTop = 12.2f;
constexpr float kBobDistance = -25;
constexpr float kBobSeconds = 3;
/// How far a bubble bobs, as a share of its height.
constexpr float kBobShare = 0.4f;

}  // namespace

void ObjectTip::OnAwake() {
  clickConfirmButton->onClick.Add(this, [this] {
    if (Event_ClickConfirmButtonOK) Event_ClickConfirmButtonOK(target_);
  });
}

/// Undoes the mirroring of a creature that turns, so that the text stays readable. Over any other object the tip keeps
/// its size while the object swells, as one that a merge makes does: it would otherwise grow over its neighbours' tips.
void ObjectTip::OnLateUpdate() {
  if (inSight_) std::exchange(inSight_, nullptr)();
  if (!target_ || !target_->Data()) return;
  const Vec3 scale = target_->GetNode().LocalScale();
  if (target_->Data()->IsMonster()) return GetNode().SetLocalScale(scale * kScaleOnMap);
  constexpr float kSmallest = 0.05f;  // an object that has barely begun to come shows its tip at its own scale
  if (std::abs(scale.x) < kSmallest || std::abs(scale.y) < kSmallest) return GetNode().SetLocalScale(kScaleOnMap);
  GetNode().SetLocalScale(Vec3(kScaleOnMap / scale.x, kScaleOnMap / scale.y, kScaleOnMap));
}

void ObjectTip::ShowTip(Handle<MapObject> mapObject, std::string_view text, SenceTipEnum type) {
  tipText->SetText(text);
  Show(mapObject, type);
}

void ObjectTip::ShowTip(Handle<MapObject> mapObject, TextId text, SenceTipEnum type) {
  TextExpansion::SetText(tipText, text);
  Show(mapObject, type);
}

void ObjectTip::ShowTip(Handle<Node> /*anchor*/, std::string_view text, SenceTipEnum type) {
  tipText->SetText(text);
  Show(nullptr, type);
}

void ObjectTip::Show(Handle<MapObject> target, SenceTipEnum type) {
  target_ = target;
  inSight_ = nullptr;
  clickConfirmButton->SetActive(false);
  tipText->SetActive(type != SenceTipEnum::Icon);
  icon->SetActive(type != SenceTipEnum::Text);
  if (target) {
    GetNode().SetPosition(target->topTransform->Position());
    GetNode().SetLocalScale(kScaleOnMap);
    // Where objects stand close, the tip of the nearer one covers the farther one's, as the objects do.
    GetComponent<Canvas>()->SetSortingOrder(target->GetLayer().order);
  }
  animTran->SetLocalScale(1);
  AnimMgr::PlayFloatingAnimation(animTran, kBobTop, kBobDistance, kBobSeconds);
}

const std::string& ObjectTip::Text() const { return tipText->Text(); }

Rect ObjectTip::RestingRect() const {
  RectTransform::FlushLayout();
  const Rect bobbing = animTran->Child(0)->GetComponent<RectTransform>()->WorldRect();
  const Vec2 bob = Vec2(animTran->Position() - GetNode().Position());
  return {bobbing.min - bob, bobbing.max - bob};
}

Rect ObjectTip::BobbingRect() const {
  const Rect resting = RestingRect();
  const Vec2 reach{0, kBobShare / 2 * resting.Height()};
  return {resting.min - reach, resting.max + reach};
}

void ObjectTip::RiseAbove(const Rect& bubble) {
  const Rect own = RestingRect();
  GetNode().SetPosition(GetNode().Position() + Vec3(0, bubble.max.y - own.min.y + kBobShare * own.Height(), 0));
}

void ObjectTip::WhenInSight(std::function<void()> action) {
  if (GetNode().ActiveInHierarchy()) return action();
  inSight_ = std::move(action);
}

void ObjectTip::HideAfterDelay(int hideTime) {
  SetActive(true);
  ClearHideTimer();
  const auto hide = [this] {
    hideTimer_ = 0;
    SetActive(false);
  };
  hideTimer_ = TimerMgr::StartOneTimerWithSecond(static_cast<float>(hideTime), Guarded(this, hide), true);
}

void ObjectTip::ClearHideTimer() { TimerMgr::CloseIfOpen(std::exchange(hideTimer_, 0)); }
