/*
 * Builds short tweens that scale, fade and slide interface nodes, mostly as a sequence of scale
 * steps with fades joined in. Dialog motions go through one map that holds a single animation per
 * dialog, so starting one kills whichever ran there before. The streak of light has a slot of its
 * own, while the other functions keep no record of what they start. Where a motion needs a
 * starting scale, alpha or position, it is set at once, before the tweens begin.
 */
#include <unordered_map>

#include "base/strings.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/animation/anim_mgr.h"
#include "game/animation/steps.h"

namespace AnimMgr {
namespace {

using ComUtil::FT;

constexpr float kQuickFade = 0.115f;
// Falls before the end of both users: unfolding lasts 0.15 + 0.05 + 0.08 = 0.28 s, folding 0.15 +
// 0.08 = 0.23 s. Keep it below those sums when the steps change.
constexpr float kBackgroundCallbackTime = 0.18f;

std::unordered_map<Handle<Node>, Tween> dialogAnimation;
Tween streamerTween;

/// Makes it the dialog's one animation.
Tween PlayOn(const Handle<Node>& dialog, const Tween& animation) {
  std::erase_if(dialogAnimation, [](const auto& entry) { return !entry.second; });
  // The new animation is stored before the old one is killed. Killing, unlike completing, skips
  // the old one's completion callback, so an interrupted hide can't deactivate a dialog that is
  // being shown again.
  std::exchange(dialogAnimation[dialog], animation).Kill();
  return animation;
}

Tween FadeGroup(const Handle<Node>& dialog, float to, float seconds) {
  return Tweens::Fade(dialog->GetOrAddComponent<CanvasGroup>(), to, seconds);
}

Sequence PopIn(const Handle<Node>& dialog) {
  // Set on every call, because a finished hide leaves the dialog at scale 0 and alpha 0.
  dialog->SetLocalScale(0.5f);
  dialog->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
  return ScaleSteps(dialog, {{1.1f, 0.1f}, {1, 0.13f}}).Insert(0, FadeGroup(dialog, 1, 0.1f));
}

Action Hiding(const Handle<Node>& node) {
  return [node] { node->SetActive(false); };
}

template <class Kind>
Tween FadeFromClear(const Handle<Node>& node, float to, float seconds) {
  const Sequence fades;
  for (const Handle<Kind>& graphic : node->GetComponentsInChildren<Kind>()) {
    graphic->SetAlpha(0);
    fades.Join(Tweens::Fade(graphic, to, seconds));
  }
  return fades;
}

}  // namespace

Tween PlayDialogAnimation_Show(Handle<Node> dialog) { return PlayOn(dialog, PopIn(dialog)); }

Tween PlayDialogAnimation_Hide(Handle<Node> dialog) {
  return PlayOn(dialog, ScaleSteps(dialog, {{0, 0.1f}}).Join(FadeGroup(dialog, 0, 0.1f)).OnComplete(Hiding(dialog)));
}

void PlayDialogAnimation_All(Handle<Node> dialog) {
  dialog->SetActive(true);
  // Takes 0.23 s to pop in, 1.5 s of rest and 0.16 s to fade, 1.89 s in all; another call
  // meanwhile starts it over.
  PlayOn(dialog, PopIn(dialog).AppendInterval(1.5f).Append(FadeGroup(dialog, 0, 0.16f)).OnComplete(Hiding(dialog)));
}

void PlayUIAppearAnimation(Handle<Node> panel) {
  panel->SetLocalScale({0, 0, 1});
  ScaleSteps(panel, {{0.011f, 0.1f}, {0.009f, 0.1f}, {0.01f, 0.1f}});
}

// The tween runs from 0 to 1, and `std::lerp` gives exactly `end` at 1, so the last text is the
// true total. From 100 to 200, t = 0.256 gives 125.6, shown as 126.
Tween PlayNumberAnimation(Handle<Label> text, int start, int end, float time) {
  // In doubles: a float would miss the last digits of a large sum.
  const auto show = [=](float t) { text->SetText(std::to_string(std::lround(std::lerp(start, end, t)))); };
  return Tweens::Value(0.f, 1.f, time, show).SetTarget(text);
}

Tween PlayDialogueTextAnimation(Handle<Label> text, std::string content) {
  return Tweens::TypeText(text, std::move(content), 5);
}

void PlayStreamerAnimation(Handle<Node> parma1, float start, float end, float time, float delayTime) {
  streamerTween.Complete();
  const Handle<RectTransform> rect = parma1->GetComponent<RectTransform>();
  rect->SetAnchoredPosition({start, 0});
  const Tween cross =
      Tweens::Value(start, end, time, [rect](float x) { rect->SetAnchoredPosition({std::round(x), 0}); });
  // The wait is part of the looped sequence, so it precedes every crossing and not just the first:
  // a delay of 2 s and a crossing of 0.5 s repeat every 2.5 s.
  streamerTween = Track(Sequence().AppendInterval(delayTime).Append(cross.SetTarget(parma1)).SetLoops(Tween::kForever));
}

Tween PlayButtonShakeAnimation(Handle<Node> button) {
  return ScaleSteps(button, {{1.05f, 0.1f}, {0.9f, 0.08f}, {1, 0.08f}});
}

Tween PlayButtonFadeAnimation(bool isFadeIn, Handle<Node> node, float alphaTime, Action callback) {
  const Sequence sequence;
  for (const Handle<Image>& image : node->GetComponentsInChildren<Image>()) {
    if (!Strings::Contains(image->GetNode().Name(), "ImageMenCeng"))
      sequence.Join(Tweens::Fade(image, isFadeIn ? 1 : 0, alphaTime));
  }
  return sequence.AppendCallback(std::move(callback));
}

void PlayZoomUpAnimation(Handle<Node> node, float scale, float scaleOneTime, float scaleTwoTime, Action callback) {
  ScaleSteps(node, {{scale, scaleOneTime}})
      .Append(Tweens::Scale(node, 1, scaleTwoTime).SetEase(Ease::OutBack))
      .OnComplete(std::move(callback));
}

void PlayerButtonZoomUpAnimation(Handle<Node> node, Action callback) {
  PlayerButtonZoomAnimation(true, node, 1.2f, kQuickFade, 0.07f, 1, kQuickFade, std::move(callback));
}

void PlayerButtonZoomAnimation(bool isZoomUp, Handle<Node> node, float scale, float scaleOneTime, float scaleTwoTime,
                               float alpha, float alphaTime, Action callback) {
  // The images turn clear at the call itself. With `isZoomUp` false they therefore stay invisible
  // for `scaleOneTime`, and fade in as the node returns to scale 1.
  ScaleSteps(node, {{scale, scaleOneTime}, {1, scaleTwoTime}})
      .Insert(isZoomUp ? 0 : scaleOneTime, FadeFromClear<Image>(node, alpha, alphaTime))
      .OnComplete(std::move(callback));
}

void PlayTaskItemZoomUpAnimation(Handle<Node> item, Handle<Node> icon, Handle<Label> desText, Action callback) {
  item->SetLocalScale(0);
  icon->SetLocalScale(1.3f);
  desText->SetActive(false);
  desText->SetAlpha(0);
  // The three stages end at 0.18, 0.28 and 0.43 s, each as long as its longest joined tween; the
  // callback follows the last.
  ScaleSteps(item, {{1.1f, 0.18f}})
      .Join(FadeFromClear<Graphic>(item, 1, kQuickFade))
      .Append(Tweens::Scale(icon, 0.8f, 0.08f))
      .Join(Tweens::Scale(item, 1, 0.1f))
      .Append(Tweens::Scale(icon, 1, 0.1f))
      .Join(Tweens::Fade(desText, 1, 0.15f))
      .AppendCallback(std::move(callback))
      .OnComplete([desText] { desText->SetActive(true); });
}

void PlayTaskItemZoomOutAnimation(Handle<Node> item, float scale, float scaleOneTime, float scaleTwoTime,
                                  Action callback) {
  ScaleSteps(item, {{scale, scaleOneTime}, {0, scaleTwoTime}}).OnComplete(std::move(callback));
}

void PlayAnnouncementAnimationBack(Handle<Node> node, Action callback) {
  node->SetLocalScale(1);
  const Sequence sequence = ScaleSteps(node, {{1, 0, kQuickFade}});
  for (const auto& graphic : node->GetComponentsInChildren<Graphic>(Inactive::Include)) {
    // Graphics at 0.15 or less are skipped, since a fade to 0.22 would make them more visible.
    // Nothing here restores the alphas afterwards.
    if (graphic->GetColor().a > 0.15f) sequence.Join(Tweens::Fade(graphic, 0.22f, kQuickFade));
  }
  sequence.OnComplete(std::move(callback));
}

void GloryActivityTaskUIBGAnimation(Handle<Node> node, Action callback) {
  node->SetLocalScale({0, 1, 1});
  ScaleSteps(node, {{1.07f, 1.09f, 0.15f}, {0.98f, 1, 0.05f}, {1, 0.08f}})
      .InsertCallback(kBackgroundCallbackTime, std::move(callback));
}

void UIBGHideAnimation(Handle<Node> node, Action callback) {
  node->SetLocalScale(1);
  ScaleSteps(node, {{1.07f, 1, 0.15f}, {0, 1, 0.08f}}).InsertCallback(kBackgroundCallbackTime, std::move(callback));
}

void PlayerScrollItemAnimation(Handle<Node> row, Vec2 movePostion1, Vec2 movePostion2, int index, Action callBack) {
  // Row 2 waits 6 `FT`, calls back at 9 `FT`, when only the first move is done, and comes to rest
  // at 14 `FT`.
  Sequence()
      .Append(Tweens::AnchoredMove(row, movePostion1, 3 * FT).OnComplete(std::move(callBack)))
      .Append(Tweens::AnchoredMove(row, movePostion2, 3 * FT).SetEase(Ease::InOutSine))
      .Append(Tweens::AnchoredMove(row, Vec2(0), 2 * FT).SetEase(Ease::InOutSine))
      .SetDelay(static_cast<float>(index + 4) * FT);
}

void PlayVuziScrollItemAnimation(Handle<Node> row, Vec2 movePostion1, Vec2 movePostion2, int index) {
  // Placed at once, so the row waits out its delay at `movePostion1`. Row 2 starts at 2 `FT` and
  // rests at 6 `FT`.
  row->GetComponent<RectTransform>()->SetAnchoredPosition(movePostion1);
  Sequence()
      .Append(Tweens::AnchoredMove(row, movePostion2, 3 * FT))
      .Append(Tweens::AnchoredMove(row, Vec2(0), FT))
      .SetDelay(static_cast<float>(index) * FT);
}

}  // namespace AnimMgr
