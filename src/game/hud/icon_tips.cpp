/*
 * Drives small pooled pictures that change or leave by timer. Because the pool lends the same
 * object again, each showing has to undo what the last one left: its timer, its list of icons or
 * its listeners. Delayed callbacks are bound to a loan for the same reason, as the object may have
 * gone back before they are due.
 */
#include "game/hud/icon_tips.h"

#include "base/random.h"
#include "framework/com_util/number_texts.h"
#include "framework/sprite_util.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/map/input/gesture_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(UIIconTip)
REGISTER_COMPONENT(MountUpIcon)
REGISTER_COMPONENT(MonsterExpressionTip)
REGISTER_COMPONENT(CompleteButtonTip)

void UIIconTip::InitIconImage(int id) {
  constexpr float kStaySeconds = 2;
  // The tips go 2 s after the last one came: the timer of an earlier one, which its link's next tap replaced, would
  // take the new picture away as soon as it showed.
  static int timer = 0;
  image->SetSprite(SpriteAtlasUtil::GetObjectIcon(id));
  TimerMgr::CloseIfOpen(timer);
  timer = TimerMgr::StartOneTimerWithSecond(kStaySeconds, [] { PoolMgr_UIIconTip.RecycleAll(); }, true);
}

void MountUpIcon::OnAwake() {
  mountUpIconButton->onClick.Add(this, [this] {
    // A tap that comes while the finger is operating an object is not meant for the bubble.
    if (GestureMgr::Operation() != FingerMgrOperation::OperationObject)
      Event_OnMountUpIconButtonClickHandler.Raise(relatedObjects_);
  });
}

void MountUpIcon::OnUpdate() {
  if (const auto timer = TimerMgr::GetTimerData(timer_))
    timeText->SetText(ComUtil::GetTimeStr2(timer->RemainTimeToSecond()));
}

void MountUpIcon::Init(int id, int count, bool isFull, int timer, Handle<MapObject> relatedObjects) {
  ShowBubble(count, isFull, timer, std::move(relatedObjects));
  // With the list emptied, a later `Init` with ids draws an icon of its own, even if they equal
  // the ids shown before this single one.
  showList_.clear();
  ShowIcon(id);
}

void MountUpIcon::Init(const std::vector<int>& idList, int count, bool isFull, int timer,
                       Handle<MapObject> relatedObjects) {
  ShowBubble(count, isFull, timer, std::move(relatedObjects));
  // `std::exchange` stores the new list and returns the old one. Refreshing with the same ids
  // therefore keeps the current picture instead of jumping to another at each call.
  if (std::exchange(showList_, idList) != idList) ShowIcon(Random::Pick(showList_));
  StartRotation();
}

void MountUpIcon::ShowBubble(int count, bool isFull, int timer, Handle<MapObject> relatedObjects) {
  timer_ = timer;
  relatedObjects_ = std::move(relatedObjects);
  // Stops the rotation of the previous `Init`. Otherwise it would replace a single icon later, or
  // run beside the new rotation.
  TimerMgr::CloseIfOpen(showTimer_);
  timeText->SetActive(TimerMgr::GetTimerStatus(timer) != TimerStatus::Closed);
  spriteIcon->SetSprite(SpriteAtlasUtil::LoadSprite(isFull ? "Full_bubbles" : "Regular_bubbles", "BaseCamp"));
  textLabel->SetActive(count != 0);
  textLabel->SetText(Format("x{0}", count));
}

void MountUpIcon::ShowIcon(int id) {
  constexpr Vec2 kIconSize{95};
  ImageExpand::SetSpriteWithSize(*objectSpriteIcon, SpriteAtlasUtil::GetObjectIcon(id), kIconSize);
}

void MountUpIcon::StartRotation() {
  const auto next = [this] {
    ShowIcon(Random::Pick(showList_));
    StartRotation();
  };
  // A one-shot timer that `next` starts again, so each wait is drawn anew between 5 and 15
  // seconds. `showTimer_` holds the latest one for `ShowBubble` to close.
  showTimer_ =
      TimerMgr::StartOneTimerWithSecond(Random::Range(5.f, 15.f), Guarded(Loan<MountUpIcon>(this), next), true);
}

void MonsterExpressionTip::ShowExpressionSprite(Ref<Sprite> sprite) {
  constexpr float kStaySeconds = 5;
  expressionSprite->SetSprite(std::move(sprite));
  const auto leave = [this] {
    // Goes back before the event, so that a listener can ask the pool for a tip for the same owner
    // at once. If it receives this very object, the object is active again and the listeners just
    // added to it must survive.
    PoolMgr_MonsterExpressionTip.RecycleOne(this);
    Event_TipItemRecycle.Raise();
    if (!ActiveSelf()) Event_TipItemRecycle.Clear();  // unless a listener has lent it again
  };
  AnimMgr::TweenWait(kStaySeconds, Guarded(Loan<MonsterExpressionTip>(this), leave));
}

void CompleteButtonTip::OnAwake() {
  completeButton->onClick.Add(this, [this] { Event_CompleteButtonClick.Raise(*this, true); });
}
