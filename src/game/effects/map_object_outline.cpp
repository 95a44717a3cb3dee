/*
 * Dresses pooled outlines as cell squares, circles or range rings, and lends them out by use. Each
 * use has its own list, so that the marks of a drag can go back without touching those of a click.
 * The editor's marks are kept by cell instead, with a second map for the timers that remove them.
 * The Init methods only shape an outline that the caller has already taken from the pool.
 */
#include "game/effects/map_object_outline.h"

#include "engine/tween/widget_tweens.h"
#include "framework/timer_mgr.h"
#include "game/effects/defence_ranges.h"
#include "game/effects/range_out_line.h"
#include "game/map/view/map_object.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(MapObjectOutline)

namespace {

// The scale is the diameter, so a radius of 2.5 gives 5 by 5. The ring is also switched on,
// because ShowAlone may have hidden it in an earlier use.
void ShowRange(SpriteRenderer& ring, std::string_view sprite, Color color, float radius) {
  ring.SetActive(true);
  ring.SetSprite(SpriteAtlasUtil::LoadSprite(sprite));
  ring.SetColor(color);
  ring.GetNode().SetLocalScale({2 * radius, 2 * radius, 1});
}

// Serves as both of the pool's hooks, and ends the fade that HideEditorOutlineAfterDelay puts on
// range1.
void StopFading(MapObjectOutline& outline) { Tweens::Kill(outline.range1); }

}  // namespace

OutLinePool PoolMgr_OutLine{"MapObjectOutline", PoolMgr::PoolRoot, {.beforeOne = StopFading, .beforeAll = StopFading}};

// Undoes what an earlier use may have left: a visible second ring, and a first one that ShowRange
// scaled to its diameter, at which a cell's square would come out far too large.
void MapObjectOutline::ShowAlone() {
  range2->SetActive(false);
  GetNode().SetLocalScale(1);
  range1->GetNode().SetLocalScale(1);
}

void MapObjectOutline::Init(MapGridState state) {
  ShowAlone();
  range1->SetSprite(SpriteAtlasUtil::LoadSprite(SELECT_OUTLINE_SQUARE));
  if (state == MapGridState::UnlockButDead) range1->SetColor(Colors::kRed);
  if (state == MapGridState::UnlockAndCured) range1->SetColor(Colors::kGreen);
}

void MapObjectOutline::InitNoPostion(int state) {
  ShowAlone();
  // Other states get the reset above, but keep their sprite and colour.
  if (state != 1 && state != 2) return;
  range1->SetSprite(SpriteAtlasUtil::LoadSprite(SELECT_OUTLINE_CIRCLE));
  range1->SetColor(state == 1 ? Colors::kGreen : Colors::kRed);
}

void MapObjectOutline::SetSpriteColor(Color color, int orderLayer) {
  range1->SetColor(color);
  range1->SetSortingOrder(orderLayer);
}

void MapObjectOutline::InitPatrolRange(float selfRange, float patrolRange) {
  ShowAlone();
  ShowRange(*range1, SELECT_ATTACK_RANGE, BATTLE_PATROL, selfRange + patrolRange);
}

void MapObjectOutline::InitTowerRange(float selfRange, float attackRange, std::string_view spriteName) {
  ShowAlone();
  ShowRange(*range1, spriteName.empty() ? SELECT_ATTACK_RANGE : spriteName, BATTLE_RED, selfRange + attackRange);
}

// Both rings are in use here, so ShowRange switches on and rescales each, and nothing has to be
// hidden. With a selfRange of 0, a trigger range of 2 and a damage range of 3, the scales are 4
// and 6.
void MapObjectOutline::InitTrapRange(float selfRange, float triggerRange, float damageRange) {
  ShowRange(*range1, SELECT_ATTACK_RANGE, BATTLE_YELLOW, selfRange + triggerRange);
  ShowRange(*range2, SELECT_ATTACK_RANGE, BATTLE_RED, selfRange + damageRange);
}

void MapObjectOutline::InitMonsterBattleRange(float selfRange, float warningRange, float attackRange) {
  // The warning range takes the yellow ring and the attack range the red one.
  InitTrapRange(selfRange, warningRange, attackRange);
}

void MapObjectOutline::DelayHide(float delayTime) {
  TimerMgr::StartOneTimerWithSecond(delayTime, Guarded(Loan<MapObjectOutline>(this), [this] { SetActive(false); }),
                                    true);
}

Loan<MapObjectOutline> OutLinePool::GetDragOutline() {
  const Loan<MapObjectOutline> outline = GetFor(dragOutLine_);
  outline->GetNode().SetLocalScale(1);
  return outline;
}

// The radii from DefenceRanges are passed with a selfRange of 0, so they are drawn as they stand.
// Monsters share the sentry tower's list and are taken back along with it.
void OutLinePool::GetDefenceOutLine(Loan<MapObject> object) {
  using enum DefenceRanges::Kind;
  const auto ranges = DefenceRanges::Of(*object);
  if (!ranges) return;
  const auto attached = [&](Use& use) {
    const Loan<MapObjectOutline> outline = GetFor(use);
    ranges->Attach(outline->GetNode(), *object);
    return outline;
  };
  switch (ranges->kind) {
    case Patrol:
      return attached(sentryTowerOutLine_)->InitPatrolRange(0, ranges->outer);
    case Trap:
      return attached(trapOutLine_)->InitTrapRange(0, ranges->outer, ranges->inner);
    case Monster:
      return attached(sentryTowerOutLine_)->InitMonsterBattleRange(0, ranges->outer, ranges->inner);
    case Tower:
      attached(towerOutLine_)->InitTowerRange(0, ranges->outer);
      // InitTowerRange shows a single ring, so a blind zone needs a second outline. Both are in
      // towerOutLine_ and go back together.
      if (ranges->blindInside)
        attached(towerOutLine_)->InitTowerRange(0, ranges->inner, MapObjectOutline::SELECT_ATTACK_RANGE2);
  }
}

void OutLinePool::RecycleAllDefenceOutLine() {
  for (Use* use : {&sentryTowerOutLine_, &towerOutLine_, &bombLine_, &trapOutLine_}) Recycle(*use);
}

void OutLinePool::RecycleAllOutline() {
  for (Use* use : {&dragOutLine_, &mapGridOutLine_, &mergeOutLine_, &clickOutLine_}) Recycle(*use);
  RecycleAllDefenceOutLine();
  PoolMgr_RangeOutline::RecycleAllRangeOutline();
}

Loan<MapObjectOutline> OutLinePool::GetEditorOutline(Point point) {
  const Loan<MapObjectOutline> outline = Get();
  // The new mark is taken before the old one goes back, so the two are never the same instance.
  RecycleOne(std::exchange(editorOutLine_[point], outline));
  // The mark that this one replaces takes its timer with it.
  if (const auto timer = editorTimer_.extract(point)) TimerMgr::CloseIfOpen(timer.mapped());
  return outline;
}

Loan<MapObjectOutline> OutLinePool::HideEditorOutlineAfterDelay(Point point, float seconds) {
  if (const auto shown = editorOutLine_.find(point); shown != editorOutLine_.end() && shown->second)
    Tweens::Kill(shown->second->range1);
  const Loan<MapObjectOutline> outline = GetEditorOutline(point);
  // Two loops of half the time each fill the whole span: for 1 second, two of 0.5.
  Tweens::Fade(outline->range1, 0, seconds / 2).SetLoops(2);
  // Stored only after GetEditorOutline, which closes whatever timer the cell has; the other way
  // round it would close this one.
  editorTimer_[point] =
      TimerMgr::StartOneTimerWithSecond(seconds, [point] { PoolMgr_OutLine.HideTimerFinish(point); }, true);
  return outline;
}

// Runs when a blinking mark's time is up. Both entries are extracted, so a second call for the
// same cell finds nothing to do.
void OutLinePool::HideTimerFinish(Point point) {
  if (const auto shown = editorOutLine_.extract(point); shown && shown.mapped()) {
    Tweens::Kill(shown.mapped()->range1);
    RecycleOne(shown.mapped());
  }
  if (const auto timer = editorTimer_.extract(point)) TimerMgr::CloseIfOpen(timer.mapped());
}

void OutLinePool::RecycleEditorClickOutLine() {
  // The timers are left running. One that fires later finds no mark and only drops its own entry,
  // and a new mark on the cell closes it beforehand.
  for (const auto& [point, outline] : std::exchange(editorOutLine_, {})) RecycleOne(outline);
}
