/*
 * Marks a closed cell by telling its rule tile which cells around it are closed too, and can blink
 * or hide the mark. The pool passes a flash on to every mark that is lent out.
 */
#include "game/effects/battle_ignore_outline.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/widget_tweens.h"
#include "framework/timer_mgr.h"

REGISTER_COMPONENT(BattleIgnoreOutline)

void BattleIgnoreOutline::ShowSelf(Point tagert, std::span<const Point> battleIgnoreGridList) {
  unsigned closed = 0;
  unsigned open = 0;
  unsigned bit = 1;
  // Each cell of the list takes the next bit, and lands in exactly one mask. With only the first
  // and third closed, closed is 5 and open is 506.
  for (const Point cell : tagert.Surrounded8AndSelfList()) {
    (std::ranges::count(battleIgnoreGridList, cell) > 0 ? closed : open) |= bit;
    bit *= 2;
  }
  customRuleTile->Refresh({.existSame = closed, .missingSame = open, .existAll = closed, .missingAll = open}, false);
}

void BattleIgnoreOutline::DelayHide(float delayTime) {
  TimerMgr::StartOneTimerWithSecond(delayTime, Guarded(Loan<BattleIgnoreOutline>(this), [this] { SetActive(false); }),
                                    true);
}

void BattleIgnoreOutline::Flash() {
  for (const Handle<TilingRule>& rule : customRuleTile->TilingRules()) {
    const Handle<SpriteRenderer> sprite = rule->GetRenderer();
    // A flash that is cut short would leave the sprite half faded, so it is stopped and reset to
    // white. Four runs of 0.1 seconds then fade out and back twice, ending at full strength.
    Tweens::Kill(sprite);
    sprite->SetColor(Colors::kWhite);
    Tweens::Fade(sprite, 0.4f, 0.1f).SetLoops(4, LoopType::Yoyo);
  }
}

void BattleIgnoreOutlinePool::PlayFlashingAnimation() {
  for (const Loan<BattleIgnoreOutline>& outline : Live()) outline->Flash();
}
