/*
 * Shows the short-lived marks on the battlefield and the unit being dragged. The feedback and the
 * flag count their own time and hand themselves to BattleSystem for recycling when it is up, while
 * the locking mark plays two tween sequences side by side. The flag and the dragged unit have one
 * node for creatures and another for the other cards, and IsCreature decides which is visible.
 */
#include "game/pvp/hud/battle_markers.h"

#include "engine/scene/time.h"
#include "engine/tween/widget_tweens.h"
#include "game/battle/presentation/markers.h"
#include "game/common/com_util/object_offsets.h"

REGISTER_COMPONENT(BattleComponent_Feedback)
REGISTER_COMPONENT(BattleComponent_Flag)
REGISTER_COMPONENT(BattleComponent_Locking)
REGISTER_COMPONENT(DraggingCombatUnit)

namespace {

constexpr float kFeedbackSeconds = 0.4f;
constexpr float kFlagSeconds = 5;
/// How far a dragged creature hovers over its foot marker.
constexpr Vec3 kHover{0, 0.2f, 0};

bool IsCreature(const CombatUnitItemData& card) { return card.unitType == CombatUnitType::Creature; }

Tween ScaleTo(const Handle<SpriteRenderer>& sprite, float scale, float seconds) {
  return Tweens::Scale(sprite->GetNode(), scale, seconds).SetEase(Ease::Linear);
}

Tween FadeTo(const Handle<SpriteRenderer>& sprite, float alpha, float seconds) {
  return Tweens::Fade(sprite, alpha, seconds).SetEase(Ease::Linear);
}

}  // namespace

void BattleComponent_Feedback::Initialize() {
  // Drops the old track and time, so a mark that has been used before starts from the beginning.
  skeleton->ClearTracks();
  skeleton->Loop("fankui");
  timer_ = 0;
}

void BattleComponent_Feedback::OnUpdate() {
  timer_ += Time::Delta();
  if (timer_ >= kFeedbackSeconds) BattleSystem::RecycleBattleFeed(*this);
}

void BattleComponent_Flag::Show(const CombatUnitItemData& card, Vec3 position) {
  SetActive(true);
  // Shifts the whole flag so that its creature node, not its root, lands on the position. With the
  // position at x = 5 and the node at a local x of 1, an unscaled root goes to x = 4.
  GetNode().SetPosition(position - creature->LocalPosition());
  creature->SetActive(IsCreature(card));
  reinfoce->SetActive(!IsCreature(card));
}

void BattleComponent_Flag::OnUpdate() {
  time_ += Time::Delta();
  if (time_ >= kFlagSeconds) BattleSystem::RecycleBattleFlag(*this);
}

void BattleComponent_Locking::Refresh() {
  // Both sprites start large and invisible, and the sequences fade them in.
  Reset(1.2f, 0);
  // The circle ends after 0.5 + 0.433 + 0.167 + 0.2 = 1.3 seconds, and the inner mark below after
  // 0.167 + 0.167 + 0.3 + 0.3 + 0.367 = 1.301, so they vanish together. A change to one duration
  // needs a matching change in the other sequence.
  circleSequeue_ = Sequence()
                       .Append(FadeTo(circle, 1, 0.5f))
                       .Join(ScaleTo(circle, 0.9f, 0.5f))
                       .AppendInterval(0.433f)
                       .Append(ScaleTo(circle, 1.2f, 0.167f))
                       .Append(ScaleTo(circle, 1.5f, 0.2f))
                       .Join(FadeTo(circle, 0, 0.2f));
  lockingSequeue_ = Sequence()
                        .AppendInterval(0.167f)
                        .Append(ScaleTo(locking, 0.9f, 0.167f))
                        .Join(FadeTo(locking, 1, 0.167f))
                        .Append(ScaleTo(locking, 0.7f, 0.3f))
                        .AppendInterval(0.3f)
                        .Append(ScaleTo(locking, 1.27f, 0.367f))
                        .Join(FadeTo(locking, 0, 0.367f));
}

// Stops the animation and leaves both sprites opaque at their normal size.
void BattleComponent_Locking::Clear() { Reset(1, 1); }

void BattleComponent_Locking::Reset(float scale, float alpha) {
  // Running sequences are stopped first, or they would go on overwriting the scale and colour set
  // below.
  circleSequeue_.Kill();
  lockingSequeue_.Kill();
  for (const auto& sprite : {circle, locking}) {
    sprite->GetNode().SetLocalScale(scale);
    sprite->SetColor({1, 1, 1, alpha});
  }
}

void DraggingCombatUnit::RefreshDisplay(const CombatUnitItemData& card) {
  creature->SetActive(IsCreature(card));
  creatureBottom->SetActive(IsCreature(card));
  reinfoce->SetActive(!IsCreature(card));
  // The rest places the skeleton, which only creatures have on show.
  if (!IsCreature(card)) return;
  // The skeleton must have its data and its pose before the bone is read below, as the position of
  // the feet depends on both.
  creature->SetData(ComUtil::GetMonsterSkeleton(card.monsterId));
  creature->Loop("idle");
  const Vec3 feet(creature->BonePosition("bottom"), 0);
  // Puts the feet, not the origin of the skeleton, just above the marker. With the marker at y = 0
  // and the bone at y = -1, the creature goes to y = 0 + 1 + 0.2 = 1.2.
  creature->GetNode().SetLocalPosition(creatureBottom->LocalPosition() - feet + kHover);
}

void DraggingCombatUnit::RefreshPosition(const CombatUnitItemData& card, Vec3 position) {
  SetActive(true);
  // The node that is visible for this card has to lie at the position, so its local offset is
  // taken off. For a creature that offset comes from RefreshDisplay, which must therefore run
  // first for a new card.
  const Node& held = IsCreature(card) ? creature->GetNode() : *reinfoce;
  GetNode().SetPosition(position - held.LocalPosition());
}
