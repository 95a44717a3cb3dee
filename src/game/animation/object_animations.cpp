/*
 * Builds the tweens that move, pop, tint and fade map objects, and puts the objects right when
 * these end. Objects can go away during an animation, so many callbacks hold a loan or a guard
 * instead of relying on the object still being there. A move locks its object's status until it
 * ends, and fades of copies hand the copy back from their last callback. Colour sequences on plain
 * nodes are kept in one shared table, so that a new one can replace the one before.
 */
#include <unordered_map>

#include "base/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/widget_tweens.h"
#include "game/animation/anim_mgr.h"
#include "game/animation/steps.h"
#include "game/creatures/status_machine.h"
#include "game/effects/skeleton_vfx_seallock_unlock.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "sound/sound_mgr.h"

namespace AnimMgr {
namespace {

namespace Copies = CopyMapObjectPropertiesModel;

const Curve clickAnimationCurve{{0, 0}, {0.16f, 1.45f}, {0.36f, 0.78f}, {0.58f, 1.1f}, {0.8f, 0.97f}, {1, 1}};

// The running colour sequence of each node; an entry leaves when its sequence is killed.
std::unordered_map<Handle<Node>, Tween> sequenceDict;

// Both the completion and the kill of a move call this, so an object that is idle already is left
// alone. Any other status is replaced, not just the lock.
void MakeIdle(const Loan<MapObject>& object) {
  if (object && object->Data() && object->CurrentStatus != StatusName::Idle)
    MapMgr::SwitchStatus(object, StatusName::Idle);
}

/// Shows `from` at once.
Tween Shade(const Handle<MapObject>& object, Color Shading::* colour, Color from, Color to, float seconds) {
  // `colour` picks the field of the shading to drive, so one function serves both the tint and the
  // flash.
  const Handle<SkeletonAnimation> figure = object->MeshRender();
  const auto show = Guarded(Loan<MapObject>(object), [=](Color now) {
    if (figure) figure->shading.*colour = now;
  });
  // Held as a function so that it can be called here and then handed to the tween. Without this
  // first call, a delayed tween would leave the old colour showing until it starts.
  std::function<void(Color)> set = show;
  set(from);
  return Tweens::Value(from, to, seconds, std::move(set));
}

Tween FadeFigure(const Handle<MapObject>& object, float from, float to, float seconds) {
  return Shade(object, &Shading::tint, Colors::kWhite.WithAlpha(from), Colors::kWhite.WithAlpha(to), seconds);
}

}  // namespace

Tween PlayMoveAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos, float time, ObjectCallback callBack) {
  const Loan<MapObject> object = mapObject;
  // Fingers pick by depth, so an object on the grid stays at that of all the others.
  const bool floats = object->Data()->IsFloatingObject();
  // On the grid the object's present depth replaces the one in `endPos`; a floating object starts
  // from depth 0 and moves to the depth it was given.
  if (!floats) endPos.z = object->GetNode().Position().z;
  object->GetNode().SetPosition({startPos.x, startPos.y, floats ? 0 : endPos.z});
  // Locked before the tween is made, so the lock covers the delay as well.
  MapMgr::SwitchStatus(object, StatusName::Lock);
  return Track(Tweens::Move(object->GetNode(), endPos, time)
                   .SetDelay(moveDelayTime)
                   .OnComplete([object, callBack] {
                     // Idle comes first, so the callback finds the object unlocked and may give it
                     // another status. A move killed on its way unlocks the object without calling
                     // back.
                     MakeIdle(object);
                     if (object && callBack) callBack(object);
                   })
                   .OnKill([object] { MakeIdle(object); }));
}

void PlayNewbornAnimation(Handle<MapObject> mapObject, float delayTime) {
  const Handle<Node> body = mapObject->EntityTransform();
  if (!body || Tweens::IsTweening(body)) return;
  body->SetLocalScale(1);
  // The swings narrow around 1, from 1.3 down to 1.02, and the last step leaves the body at its
  // normal size.
  Track(
      ScaleSteps(
          body, {{1.3f, 0.1f}, {0.88f, 0.13333f}, {1.1f, 0.16666f}, {0.96f, 0.16666f}, {1.02f, 0.16666f}, {1, 0.2333f}})
          .SetDelay(delayTime));
}

void PlayClickAnimation(Handle<Node> node, float currentScale) {
  if (Tweens::IsTweening(node)) return;
  node->SetLocalScale(1);
  Track(Tweens::Scale(node, 1.2f * currentScale, 0.1f).SetEase(Ease::Linear).OnComplete([=] {
    // The curve overshoots its goal before it settles: with a `currentScale` of 1 the node goes
    // from 1.2 to about 0.91 at the first peak, where the curve is 1.45, and ends on 1.
    Tweens::Scale(node, currentScale, 1).SetEase(clickAnimationCurve);
  }));
}

Tween PlayMapObjectFlashAnimation(Handle<MapObject> mapObject, Color startColor, Color endColor) {
  // The delay keeps several flashing objects out of step.
  return Shade(mapObject, &Shading::flash, startColor, endColor, 0.4f)
      .SetLoops(Tween::kForever, LoopType::Yoyo)
      .SetDelay(Random::Range(0.f, 0.2f));
}

Tween PlayMapObjectBeAttackedAnimation(Handle<MapObject> mapObject, Color startColor, Color endColor, Action callBack) {
  return Shade(mapObject, &Shading::tint, startColor, endColor, 0.2f).OnComplete(std::move(callBack));
}

void StopOffsetsLoopAnimation(Handle<MapObject> mapObject) {
  // Completing, unlike killing, leaves the sprite at the end of its tween and not somewhere on the
  // way.
  if (mapObject->spriteRenderer) Tweens::Complete(mapObject->spriteRenderer->GetNode());
}

void PlayDisappearAnimation1(Handle<MapObject> copy, float duration, bool /*forcePlay*/) {
  Tweens::Kill(copy->GetNode());
  copy->skeletonAnimation->SetColor(Colors::kWhite);
  Tweens::Fade(copy->skeletonAnimation, 0, duration).SetEase(Ease::OutSine).OnComplete([lent = Loan<MapObject>(copy)] {
    Copies::RecycleOneMapobjectNoJuge(lent);
  });
}

Tween PlayDisappearAnimation2(Handle<MapObject> copy, float duration, bool /*forcePlay*/) {
  Tweens::Kill(copy->GetNode());
  if (copy->Data()->IsSpecialBall()) {
    const Handle<Node> icon = copy->GetNode().FindDescendant("SpecialOfferIcon");
    // The icon is looked up by name once and then kept in the copy's field.
    if (icon && !copy->specialOfferIcon) copy->specialOfferIcon = icon->GetComponent<SpriteRenderer>();
    if (copy->specialOfferIcon) Tweens::Fade(copy->specialOfferIcon, 0, duration);
  }
  // The copy is returned on the kill, so a fade that is cut short gives it back too.
  return Tweens::Fade(copy->spriteRenderer, 0, duration).OnKill([lent = Loan<MapObject>(copy)] {
    Copies::RecycleOneMapobjectNoJuge(lent);
  });
}

void PlaySeallockObjectDisappearAnimation(Handle<MapObject> mapObject, float delay, ObjectCallback callback,
                                          SDEnum sound) {
  const Handle<Node> node = mapObject->GetNode();
  if (Tweens::IsTweening(node)) return;
  const Loan<MapObject> seal = mapObject;
  const auto sprites = node->GetComponentsInChildren<SpriteRenderer>();
  // Runs after the unlock effect. The callback comes first, then the fade is undone, so the node
  // is left opaque and at its normal size.
  const auto finish = [=] {
    if (seal) callback(seal);
    for (const Handle<SpriteRenderer>& sprite : sprites) sprite->SetColor(sprite->GetColor().WithAlpha(1));
    node->SetLocalScale(1);
  };
  const Sequence sequence;
  sequence.AppendInterval(delay).AppendCallback(Guarded(seal, [=] {
    SoundMgr::PlayGameVioce(sound);
    SkeletonVFX_SeallockUnlock::Show(node, Guarded(node, finish));
  }));
  // Inserted at `delay`, the fades all start together with the effect; appended, they would follow
  // one another.
  for (const Handle<SpriteRenderer>& sprite : sprites) sequence.Insert(delay, Tweens::Fade(sprite, 0, 6 * Rate));
  sequence.SetEase(Ease::InCubic);
}

void PlayColorAnimation(Loan<MapObject> landCopy, Color color, float time) {
  const Sequence sequence;
  for (const auto& sprite : landCopy->GetNode().GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    const std::string& name = sprite->GetNode().Name();
    // These sprites take the colour at once, while the others reach it together over `time`.
    if (name == "Stone_1" || name == "Stone_2" || name == "Water") {
      sprite->SetColor(color);
    } else {
      sequence.Join(Tweens::Tint(sprite, color, time));
    }
  }
  sequence.OnComplete(Guarded(landCopy, [landCopy] { Copies::RecycleLandMapobject(landCopy); }));
}

void PlayColorAnimation(Handle<Node> node, Color color, float time) {
  // The old sequence must go before the new one is stored: its kill callback erases by node and
  // would remove the new entry.
  PlayColorAnimation1(node);
  const Sequence sequence;
  for (const auto& sprite : node->GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
    sequence.Join(Tweens::Tint(sprite, color, time));
  }
  sequenceDict[node] = sequence.OnKill([node] { sequenceDict.erase(node); });
}

void PlayColorAnimation1(Handle<Node> node) {
  // Taking the entry out before the kill means that the kill callback finds nothing to erase. A
  // node without an entry is left alone.
  if (const auto entry = sequenceDict.extract(node)) entry.mapped().Kill();
}

Tween PlayEnterHomeAnimation(Handle<MapObject> monster, Vec3 target, Action callBack) {
  constexpr float kSeconds = 0.6f;
  const Handle<Node> body = monster->EntityTransform();
  // The scale is a share of the present one, so a body mirrored to -1 shrinks to -0.6 and keeps
  // its facing.
  return Sequence()
      .Append(Tweens::Scale(body, body->LocalScale() * 0.6f, kSeconds))
      .Join(Tweens::Move(monster->GetNode(), target, kSeconds))
      .Join(FadeFigure(monster, 1, 0, kSeconds))
      .OnComplete(std::move(callBack));
}

Tween PlayQuitHomeAnimation(Handle<MapObject> monster, Vec3 startPos, Vec3 target, Action callback) {
  constexpr float kWalkSeconds = 2;
  // Placed before it is activated, so it does not show at its old position.
  monster->GetNode().SetPosition(startPos);
  monster->SetActive(true);
  // Going from x 2 to x 5 mirrors the body with -1, and going left gives 1. The figure is fully
  // visible after the first half second of the two-second walk.
  return Sequence()
      .Append(Tweens::Scale(monster->EntityTransform(), Vec3(target.x > startPos.x ? -1 : 1, 1, 1), kWalkSeconds))
      .Join(Tweens::Move(monster->GetNode(), target, kWalkSeconds).OnComplete(std::move(callback)))
      .Join(FadeFigure(monster, 0, 1, 0.5f));
}

}  // namespace AnimMgr
