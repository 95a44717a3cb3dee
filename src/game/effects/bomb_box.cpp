/*
 * Plays a blast on one cell and sends the box back to its pool when it is over. A box either goes
 * off after a random wait and raises its event, or is placed by the pool and goes off at once.
 */
#include "game/effects/bomb_box.h"

#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/map/manager/footprints.h"

REGISTER_COMPONENT(BombBox)

namespace {

constexpr char bombBoxAnimationName[] = "idle";

void DropListeners(BombBox& box) { box.Event_BombResponse.Clear(); }

}  // namespace

float BombBox::PlayBombBoxAnimation(Point point) {
  const Loan<BombBox> box = this;
  skeletonAnimation->SetActive(false);
  AnimMgr::TweenWait(Random::Range(0.1f, 0.9f), Guarded(box, [box, point] {
                       const float seconds = box->PlayBlast();
                       AnimMgr::TweenWait(seconds / 2,
                                          Guarded(box, [box, point] { box->Event_BombResponse.Raise(point); }));
                       // With a wait of 0.4 and a blast of 1 second, the response comes at 0.9 and
                       // the return at 1.5. The return must come last, since it drops the
                       // listeners.
                       AnimMgr::TweenWait(seconds + 0.1f, [box] { PoolMgr_BombBox.RecycleOne(box); });
                     }));
  // The random wait is not included, so the blast ends up to 0.9 seconds later than this length
  // suggests.
  return skeletonAnimation->Length(bombBoxAnimationName);
}

float BombBox::PlayBlast() {
  skeletonAnimation->SetActive(true);
  return skeletonAnimation->Play(bombBoxAnimationName).Length();
}

// Both ways of recycling clear the event, so that a box lent again does not call the listeners of
// its last use.
BombBoxPool::BombBoxPool()
    : ViewPool("BombBox", PoolMgr::PoolRoot, {.beforeOne = DropListeners, .beforeAll = DropListeners}) {}

Loan<BombBox> BombBoxPool::GetBombBox(Point point) {
  const Loan<BombBox> box = Get();
  box->GetNode().SetPosition(MapMgr::GetWorldPosByPoint(point));
  TimerMgr::StartOneTimerWithSecond(box->PlayBlast(), [box] { PoolMgr_BombBox.RecycleOne(box); }, true);
  return box;
}
