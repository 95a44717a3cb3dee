#include "game/hud/object_tip.h"

#include <algorithm>
#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/screen.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/creatures/sleeping.h"
#include "game/hud/bars/collection_output.h"
#include "game/hud/bars/progress_bar.h"
#include "game/hud/clear_of_display.h"
#include "game/hud/land/seal_tip.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"

REGISTER_COMPONENT(ObjectTip)

namespace {

constexpr float kScaleOnMap = 0.01f;
constexpr float kBobTop = 12.2f;
constexpr float kBobDistance = -25;
constexpr float kBobSeconds = 3;
/// How far a bubble bobs, as a share of its height.
constexpr float kBobShare = 0.4f;
/// How near the tail may come to either end of its bubble, beyond its own half width, in the bubble's units.
constexpr float kTailInset = 14;

using ClearOfDisplay::OnScreen;

Rect Moved(const Rect& rect, Vec2 by) { return {rect.min + by, rect.max + by}; }

/// Moves a tip on from `shift`, which keeps what it draws clear of the display's `boxes` and the window's edges, until
/// its bubble meets none of `others`, by rising above each that it meets and keeping clear of the display again.
/// Whether that finds such a place.
bool RiseClearOf(const Rect& bubble, const Rect& drawn, const std::vector<Rect>& others, const std::vector<Rect>& boxes,
                 Vec2& shift) {
  constexpr int kMostLifts = 4;
  for (int lift = 0;; ++lift) {
    const Rect at = Moved(bubble, shift);
    const auto met = std::ranges::find_if(others, [&](const Rect& other) { return other.Overlaps(at); });
    if (met == others.end()) return true;
    if (lift == kMostLifts) return false;
    shift.y += met->max.y - at.min.y + 1;
    shift += ClearOfDisplay::ClearOf(Moved(drawn, shift), boxes);
  }
}

/// How far to move what draws at `drawn` so that it lies whole in the window and clear of the display's `boxes`, as the
/// display's rule moves it, and clear of the seals' tips, which may stand anywhere on the screen: the least move past a
/// side of one that it would still meet. Never lower than the display's rule takes it and under `top`, its object's
/// top, since its tail would point down away from the object there, at the ground below it. None where only that would
/// do.
std::optional<Vec2> ClearOfSeals(const Rect& drawn, const std::vector<Rect>& boxes, const std::vector<Rect>& seals,
                                 float top) {
  const Vec2 plain = ClearOfDisplay::ClearOf(drawn, boxes);
  const auto onASeal = [&](Vec2 shift) {
    return std::ranges::any_of(seals, [&](const Rect& seal) { return seal.Overlaps(Moved(drawn, shift)); });
  };
  if (!onASeal(plain)) return plain;
  constexpr float kGap = ClearOfDisplay::kClearance;
  const float lowest = std::min(top, drawn.max.y + plain.y);
  std::optional<Vec2> best;
  for (const Rect& seal : seals) {
    if (!seal.Overlaps(Moved(drawn, plain))) continue;
    for (const Vec2 past : {Vec2(seal.min.x - kGap - drawn.max.x, 0), Vec2(seal.max.x + kGap - drawn.min.x, 0),
                            Vec2(0, seal.min.y - kGap - drawn.max.y), Vec2(0, seal.max.y + kGap - drawn.min.y)}) {
      const Vec2 shift = past + ClearOfDisplay::ClearOf(Moved(drawn, past), boxes);
      if (onASeal(shift) || drawn.max.y + shift.y < lowest) continue;
      if (!best || glm::length(shift) < glm::length(*best)) best = shift;
    }
  }
  return best;
}

/// Where a widget over the map draws, all that it shows together.
void AddDrawnRect(const auto& widget, std::vector<Rect>& rects) {
  if (!widget || !widget->GetNode().ActiveInHierarchy()) return;
  RectTransform::FlushLayout();
  std::optional<Rect> drawn;
  for (const Handle<Graphic>& graphic : widget->GetNode().template GetComponentsInChildren<Graphic>()) {
    const Rect rect = graphic->template GetComponent<RectTransform>()->WorldRect();
    drawn = drawn ? drawn->Union(rect) : rect;
  }
  if (drawn) rects.push_back(*drawn);
}

/// What hangs over the creatures of the map: the bar of one that collects, and the bubble of what one carries.
std::vector<Rect> HungOverCreatures() {
  std::vector<Rect> hung;
  for (const Loan<MapObject>& creature : MapMgr::activeMonsterList) {
    AddDrawnRect(creature->collectBar, hung);
    AddDrawnRect(creature->collectionOutput, hung);
  }
  return hung;
}

/// How far a bubble that rests at `place` is to rise so that it never meets any of `around` as it bobs.
float LiftClearOf(const Rect& place, const std::vector<Rect>& around) {
  constexpr int kMostLifts = 8;
  const Vec2 reach{0, kBobShare / 2 * place.Height()};
  float lift = 0;
  for (int round = 0; round < kMostLifts; ++round) {
    const Vec2 up{0, lift};
    const Rect bobbing{place.min - reach + up, place.max + reach + up};
    const auto met = std::ranges::find_if(around, [&](const Rect& other) { return other.Overlaps(bobbing); });
    if (met == around.end()) break;
    lift = met->max.y - place.min.y + kBobShare * place.Height();
  }
  return lift;
}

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
  constexpr float kSmallest = 0.05f;  // an object that has barely begun to come shows its tip at its own scale
  if (target_->Data()->IsMonster()) {
    GetNode().SetLocalScale(scale * kScaleOnMap);
  } else if (std::abs(scale.x) < kSmallest || std::abs(scale.y) < kSmallest) {
    GetNode().SetLocalScale(kScaleOnMap);
  } else {
    GetNode().SetLocalScale(Vec3(kScaleOnMap / scale.x, kScaleOnMap / scale.y, kScaleOnMap));
  }
  KeepClearOfCreatures();
  KeepWhole();
}

/// A creature that collects stands on the object, and its bar, and then the bubble of what it brings, would hang just
/// under the object's tip, which bobbed over them: "Double-tap to harvest" over a log. Where the risen tip would meet
/// another tip, one in its place or one that rose before it, it waits unseen in its place instead: tips piled up one
/// over another into the seals' tips.
void ObjectTip::KeepClearOfCreatures() {
  const std::vector<Rect> hung = HungOverCreatures();
  if (hung.empty() && clearance_ == 0 && !yields_) return;
  const Rect place = Moved(RestingRect(), Home() - Vec2(GetNode().Position()) - Vec2(0, clearance_));
  float lift = LiftClearOf(place, hung);
  bool yields = false;
  if (lift > 0) {
    const Vec2 up{0, lift};
    const Vec2 reach{0, kBobShare / 2 * place.Height()};
    const Rect risen{place.min - reach + up, place.max + reach + up};
    for (const Loan<ObjectTip>& other : PoolMgr_ObjectTip::ShownMapobjectTips()) {
      if (other.Get() == this || other->Unseen()) continue;
      if (other->clearance_ != 0 && std::less<>()(this, other.Get())) continue;  // that one yields to this
      yields = yields || other->BobbingRect().Overlaps(risen);
    }
  }
  if (yields) lift = 0;
  SetUnseen(yields, crowded_);
  if (lift == clearance_) return;
  GetNode().SetPosition(GetNode().Position() + Vec3(0, lift - clearance_, 0));
  clearance_ = lift;
}

/// A tip near the window's edge was cut off by it, and one near the display lay under its counters and buttons: it
/// moves in, its tail still under its object. Moved in, it could meet a tip beside it, which it rises above, as a tip
/// shown after another does.
void ObjectTip::KeepWhole() {
  const Canvas& canvas = *GetComponent<Canvas>();
  const Vec2 home = Home();
  const Vec2 shifted = Vec2(GetNode().Position()) - home;
  const Vec2 bob = Vec2(animTran->Position() - GetNode().Position());
  const Rect resting = RestingRect();
  const Vec2 reach{0, kBobShare / 2 * resting.Height()};
  const auto atHome = [&](const Rect& rect) {
    return OnScreen(canvas, {rect.min - shifted - reach, rect.max - shifted + reach});
  };
  const Rect bubble = atHome(resting);
  const Rect drawn = bubble.Union(atHome(Moved(tail->WorldRect(), -bob)));
  // Clear of the seals' tips too, which keep clear of the display themselves: "Tap" over a heart by a sealed area lay
  // on that area's tip and its button.
  const std::vector<Rect>& boxes = ClearOfDisplay::DisplayBoxes(ClearOfDisplay::MapDisplay());
  const std::vector<Rect>& seals = SealTip::ShownRects();
  const bool inWindow = !drawn.Empty() && drawn.Overlaps(Rect{Vec2(0), Screen::Size()});
  const std::optional<Vec2> cleared =
      inWindow ? ClearOfSeals(drawn, boxes, seals, canvas.WorldToScreen(home).y) : Vec2(0);
  Vec2 shift = cleared.value_or(Vec2(0));
  bool crowded = !cleared;
  if (shift != Vec2(0)) {
    // It rises above another tip that it meets, an object's or a seal's.
    std::vector<Rect> others = seals;
    for (const Loan<ObjectTip>& other : PoolMgr_ObjectTip::ShownMapobjectTips()) {
      if (other.Get() != this && !other->Unseen()) others.push_back(OnScreen(canvas, other->BobbingRect()));
    }
    Vec2 risen = shift;
    crowded = !RiseClearOf(bubble, drawn, others, boxes, risen);
    if (!crowded) shift = risen;
  }
  SetUnseen(yields_, crowded);
  // Kept under its parent, which a creature turns about.
  const Vec3 place = GetNode().LocalPosition() - shift_;
  Vec3 by(0);
  if (shift != Vec2(0)) {
    const Vec3 to(canvas.ScreenToWorld(canvas.WorldToScreen(home) + shift), GetNode().Position().z);
    const Handle<Node> parent = GetNode().Parent();
    by = (parent ? parent->ToLocal(to) : to) - place;
    by.z = 0;
  }
  if (by != shift_) GetNode().SetLocalPosition(place + by);
  shift_ = by;
  ClearOfDisplay::PointTail(*tail, canvas.WorldToScreen(home), kTailInset);
}

Vec2 ObjectTip::Home() const {
  const Vec3 place = GetNode().LocalPosition() - shift_;
  const Handle<Node> parent = GetNode().Parent();
  return Vec2(parent ? parent->ToWorld(place) : place);
}

void ObjectTip::SetUnseen(bool yields, bool crowded) {
  if ((yields || crowded) != Unseen()) animTran->GetOrAddComponent<CanvasGroup>()->SetAlpha(yields || crowded ? 0 : 1);
  yields_ = yields;
  crowded_ = crowded;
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
  clearance_ = 0;
  shift_ = Vec3(0);
  SetUnseen(false, false);
  tail->SetAnchoredPosition({0, tail->AnchoredPosition().y});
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
