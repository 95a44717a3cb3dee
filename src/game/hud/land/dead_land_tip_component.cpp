/*
 * Shows pooled bars that slide from an old value to a new one and go back to the pool after three
 * seconds. The timer and `ClearDeadLandTip` both end in `Recycle`, which stops the timer and drops
 * the cell's entry.
 */
#include "game/hud/land/dead_land_tip_component.h"

#include "engine/tween/tween.h"
#include "framework/com_util/layers.h"
#include "framework/timer_mgr.h"
#include "game/hud/hud_util.h"
#include "game/map/manager/footprints.h"
#include "resources/view_pool.h"

REGISTER_COMPONENT(DeadLandTipComponent)

namespace {

constexpr Vec3 kAboveCell{0, 1, 0};
constexpr int kBaseOrder = 2000;
constexpr float kSlideSeconds = 0.2f;
constexpr float kShownSeconds = 3;

ViewPool<DeadLandTipComponent> PoolMgr_DeadLandTipComponent{"DeadLandTipComponent"};

}  // namespace

void DeadLandTipComponent::ShowSliderComponent(int min, int now, int max, Point point, bool showText) {
  const Loan<DeadLandTipComponent> tip = PoolMgr_DeadLandTipComponent.Get();
  tip->GetNode().SetPosition(MapMgr::GetWorldPosByPoint(point) + kAboveCell);
  tip->point_ = point;
  tip->Show(min, now, max, ComUtil::SL_FLOATIONG, kBaseOrder, showText);
  deadLandDict[point] = tip;
}

void DeadLandTipComponent::ClearDeadLandTip() {
  // Walks the pool's live bars, since `Recycle` erases from `deadLandDict` and would disturb a
  // loop over it.
  for (const Loan<DeadLandTipComponent>& tip : PoolMgr_DeadLandTipComponent.Live()) tip->Recycle();
  deadLandDict.clear();
}

void DeadLandTipComponent::Show(int min, int now, int max, std::string_view sortingLayer, int baseOrder,
                                bool showText) {
  countdown->SetActive(showText);
  iconSprite->SetActive(showText);
  countdown->SetText(Format("{0}/{1}", now, max));
  SetSortingLayer(sortingLayer, baseOrder);
  // With min 2, now 5 and max 10 the text reads "5/10" at once, while the bar starts at the share
  // of 2 and slides to that of 5.
  Fill(Hud::Share(min, max));
  SlideTo(Hud::Share(now, max), kSlideSeconds);
  // A timer left from an earlier `Show` would recycle the bar too soon.
  TimerMgr::CloseIfOpen(timer_);
  timer_ = TimerMgr::StartOneTimerWithSecond(kShownSeconds, Guarded(this, [this] { Recycle(); }), true);
}

void DeadLandTipComponent::Recycle() {
  TimerMgr::CloseIfOpen(std::exchange(timer_, 0));
  deadLandDict.erase(point_);
  PoolMgr_DeadLandTipComponent.RecycleOne(this);
}
