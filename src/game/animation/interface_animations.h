// Animations of dialogs, buttons, list rows and counters.
#pragma once

#include <string>

#include "engine/tween/tween.h"

class Label;

namespace AnimMgr {

/// Each of these two stops the other. Showing does not activate the dialog; hiding deactivates it at the end.
Tween PlayDialogAnimation_Show(Handle<Node> dialog);
Tween PlayDialogAnimation_Hide(Handle<Node> dialog);
/// A notice that pops in, stays a moment and fades.
void PlayDialogAnimation_All(Handle<Node> dialog);
/// Pops a panel on the map to its resting scale of 0.01.
void PlayUIAppearAnimation(Handle<Node> panel);

Tween PlayNumberAnimation(Handle<Label> text, int start, int end, float time);
Tween PlayDialogueTextAnimation(Handle<Label> text, std::string content);
/// A streak of light that crosses a button again and again. There is one at a time, and it is tracked.
void PlayStreamerAnimation(Handle<Node> parma1, float start, float end, float time, float delayTime);

Tween PlayButtonShakeAnimation(Handle<Node> button);
/// Spares the images whose names hold "ImageMenCeng".
Tween PlayButtonFadeAnimation(bool isFadeIn, Handle<Node> node, float alphaTime, Action callback = {});
void PlayZoomUpAnimation(Handle<Node> node, float scale, float scaleOneTime, float scaleTwoTime, Action callback = {});
void PlayerButtonZoomUpAnimation(Handle<Node> node, Action callback = {});
/// The images fade during the first step of the scale if `isZoomUp`, else during the second.
void PlayerButtonZoomAnimation(bool isZoomUp, Handle<Node> node, float scale, float scaleOneTime, float scaleTwoTime,
                               float alpha, float alphaTime, Action callback = {});

void PlayTaskItemZoomUpAnimation(Handle<Node> item, Handle<Node> icon, Handle<Label> desText, Action callback = {});
void PlayTaskItemZoomOutAnimation(Handle<Node> item, float scale, float scaleOneTime, float scaleTwoTime,
                                  Action callback = {});
void PlayAnnouncementAnimationBack(Handle<Node> node, Action callback = {});
/// A background unfolds sideways, or folds up. Both call back shortly before their end.
void GloryActivityTaskUIBGAnimation(Handle<Node> node, Action callback = {});
void UIBGHideAnimation(Handle<Node> node, Action callback = {});

/// The row of that index slides through two anchored positions to its place.
void PlayerScrollItemAnimation(Handle<Node> row, Vec2 movePostion1, Vec2 movePostion2, int index, Action callBack = {});
void PlayVuziScrollItemAnimation(Handle<Node> row, Vec2 movePostion1, Vec2 movePostion2, int index);

}  // namespace AnimMgr
