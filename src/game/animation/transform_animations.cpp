/*
 * Builds each effect as a tween or a sequence on the node it is given and keeps no state of its
 * own, so a running effect lives in the tween system and, where one is returned, in the caller's
 * handle. The effects differ in how they treat a node that is already moving: some decline, some
 * kill its tweens first, and some just start. Where an effect needs a starting pose, it sets that
 * before building the tween, which runs on from there.
 */
#include "game/animation/transform_animations.h"

#include "engine/canvas/image.h"
#include "engine/tween/widget_tweens.h"
#include "game/animation/steps.h"

namespace AnimMgr {
namespace {

// The starting scale is set at once because the tween is given only its end. Yoyo then runs it
// back and forth: from 1 to 1.2 in 0.5 seconds makes a whole breath of 1 second.
Tween Breathe(const Handle<Node>& node, float from, float to, float seconds) {
  node->SetLocalScale(from);
  return Tweens::Scale(node, to, seconds).SetLoops(Tween::kForever, LoopType::Yoyo);
}

}  // namespace

Tween PlayShakeAnimation(Handle<Node> node, float duration, float strength, int vibrato) {
  return Tweens::IsTweening(node) ? Tween() : Tweens::Shake(node, duration, strength, vibrato, 0);
}

Tween PlayFloatingAnimation(Handle<Node> node, float startValue, float distance, float duration) {
  if (Tweens::IsTweening(node)) return {};
  // Only the height is reset; x and z are kept. The bobbing then stays between `startValue` and
  // `startValue + distance`, and a negative distance goes below the start.
  node->SetLocalPosition({node->LocalPosition().x, startValue, node->LocalPosition().z});
  return Tweens::LocalMoveY(node, startValue + distance, duration)
      .SetEase(Ease::InOutQuad)
      .SetLoops(Tween::kForever, LoopType::Yoyo);
}

Tween PlayRotateAnimation(Handle<Node> node, Vec3 rotatevalue, float duration, int loop, RotateMode mode) {
  if (Tweens::IsTweening(node)) return {};
  return Tweens::Rotate(node, rotatevalue, duration, mode).SetEase(Ease::Linear).SetLoops(loop);
}

Tween PlayBreathAnimation(Handle<Node> node, float strength, float duration) {
  return Breathe(node, 1, strength, duration).SetEase(Ease::Linear);
}

Tween PlayBreathAnimation(Handle<Node> node, float start, float end, float duration) {
  Tweens::Kill(node);
  return Breathe(node, start, end, duration);
}

Tween PlayBreathAnimationWithEase(Handle<Node> node, float strength, float duration) {
  return Sequence()
      .Append(Tweens::Scale(node, strength, duration))
      .Append(Tweens::Scale(node, 1, duration).SetEase(Ease::InQuad))
      .SetLoops(Tween::kForever);
}

// Grows from whatever scale the node has now, so a caller that wants it to appear from nothing
// must set 0 first.
Tween PlayAppearAnimation(Handle<Node> node, Action callback, float duration) {
  Tweens::Kill(node);
  return Tweens::Scale(node, 1, duration).SetEase(Ease::InBack).OnComplete(std::move(callback));
}

Tween PlayItemEjectAnimation(Handle<Node> node) {
  return ScaleSteps(node, {{1.05f, 0.1f}, {0.94f, 0.05f}, {1, 0.05f}});
}

Tween PlayNpcAnimation(Handle<Node> node) {
  // Starts at full width with no height, so the first step shoots it up to 1.1 before it settles.
  node->SetLocalScale({1, 0, 1});
  return ScaleSteps(node, {{0.94f, 1.1f, 0.08f}, {1.05f, 0.94f, 0.067f}, {1, 0.08f}});
}

void PlayBounceAnimation(Handle<Node> tagertTransform, float startPosY, float movePosY) {
  Tweens::Kill(tagertTransform);
  const Handle<RectTransform> rect = tagertTransform->GetComponent<RectTransform>();
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, startPosY});
  // A squash killed half-way would leave the node flattened.
  tagertTransform->SetLocalScale(1);
  // The hop lasts 0.3 seconds. The squash starts there, and the joined return to 1 starts 0.05
  // seconds after it.
  Sequence()
      .Append(Tweens::AnchoredMoveY(tagertTransform, movePosY, 0.15f))
      .Append(Tweens::AnchoredMoveY(tagertTransform, startPosY, 0.15f))
      .Append(Tweens::Scale(tagertTransform, Vec3(1.1f, 0.8f, 1), 0.1f))
      .Join(Tweens::Scale(tagertTransform, 1, 0.1f).SetDelay(0.05f));
}

void ClickBatterBall(Handle<Node> node, Action callback) {
  // The callback comes after 0.2 + 0.1 = 0.3 seconds, with the node still at 0.9, and not at the
  // end of the effect.
  ScaleSteps(node, {{0.8f, 0.2f}, {0.9f, 0.1f}})
      .AppendCallback(std::move(callback))
      .Append(Tweens::Scale(node, 1, 0.1f));
}

void RemakeAnimation(Handle<Node> hide, Handle<Node> show) {
  constexpr float kTwoFrames = 0.06666f;
  // A flip that is turned back half-way must not end by hiding the panel that is now wanted.
  Tweens::Kill(hide);
  Tweens::Kill(show);
  hide->SetActive(true);
  show->SetActive(true);
  // An earlier flip leaves its hidden panel at scale 0, and a killed one leaves some width in
  // between, so both start afresh.
  hide->SetLocalScale(1);
  show->SetLocalScale({0, 1, 1});
  ScaleSteps(hide, {{1.05f, 1, 0.1f}, {0, 1, kTwoFrames}})
      .Append(ScaleSteps(show, {{1.05f, 1, 0.1f}, {0.95f, 1, kTwoFrames}, {1, kTwoFrames}}))
      .OnComplete([hide] {
        hide->SetActive(false);
        hide->SetLocalScale(0);
      });
}

Tween PlayUnlockAnimation(Handle<Image> lockedIcon_1, Handle<Image> lockedIcon_2, Handle<Image> lockedContent,
                          Action callBack) {
  // The steps end at 0.13, 0.23 and 0.38 seconds. The joined tweens start with the last step, at
  // 0.23, so the second icon takes over from the first while both stretch alike. It is opaque at
  // 0.33, where the inserted fade takes it out by 0.38, and the content fades after that. The
  // delay of 0.5 seconds comes before all of it.
  return ScaleSteps(lockedIcon_1->GetNode(), {{0.8f, 1.2f, 0.13f}, {1.28f, 0.69f, 0.1f}, {0.55f, 1.23f, 0.15f}})
      .Join(Tweens::Scale(lockedIcon_2->GetNode(), Vec3(0.55f, 1.23f, 1), 0.15f))
      .Join(Tweens::Fade(lockedIcon_1, 0, 0.1f))
      .Join(Tweens::Fade(lockedIcon_2, 1, 0.1f))
      .Insert(0.33f, Tweens::Fade(lockedIcon_2, 0, 0.05f))
      .Append(Tweens::Fade(lockedContent, 0, 0.08f))
      .SetDelay(0.5f)
      .OnComplete(std::move(callBack));
}

void PlayColorAnimation(Handle<Node> node, Color color, float time, Action callback) {
  const Sequence sequence;
  for (const auto& graphic : node->GetComponentsInChildren<Graphic>(Inactive::Include)) {
    // Joined and not appended, so that all graphics change together and the whole lasts `time`,
    // however many there are.
    sequence.Join(Tweens::Tint(graphic, color, time));
  }
  sequence.OnComplete(std::move(callback));
}

}  // namespace AnimMgr
