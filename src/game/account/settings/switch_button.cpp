/*
 * Turns clicks into a flipped state, an event and a sliding knob. `SetState` animates and
 * `InitState` jumps, and both draw through `ShowFace`.
 */
#include "game/account/settings/switch_button.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "l10n/text_expansion.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(SwitchButton)

namespace {

constexpr TextId kOnText = 210000087;
constexpr TextId kOffText = 210000088;
constexpr float kDipAlpha = 0.9f;

constexpr float KnobX(bool state) { return state ? 33.2f : -29; }

}  // namespace

void SwitchButton::OnAwake() { switchButton->onClick.Add(this, &SwitchButton::OnClick); }

void SwitchButton::OnClick() {
  state_ = !state_;
  Event_SwitchButtonClick.Raise(state_);
  // Reads `state_` again, since a listener may have put it back: a switch going from on to off
  // that is refused ends as on.
  SetState(state_);
}

void SwitchButton::ShowFace(bool state) {
  // A running animation would go on moving the knob and the alpha. The alpha is reset below
  // because a fade may be cut off short of 1.
  mySequence_.Kill();
  state_ = state;
  switchImage->SetSprite(SpriteAtlasUtil::LoadSprite(state ? "button_on" : "button_off"));
  if (nameText) TextExpansion::SetText(nameText, state ? kOnText : kOffText);
  switchGroup->SetAlpha(1);
}

void SwitchButton::InitState(bool state) {
  ShowFace(state);
  RectTransform& knob = switchImage->GetRect();
  knob.SetAnchoredPosition({KnobX(state), knob.AnchoredPosition().y});
}

void SwitchButton::SetState(bool state) {
  using ComUtil::FT;
  ShowFace(state);
  // The knob slides for 5 `FT`; the alpha dips from 2 to 3 and is back at 1 by 5.
  mySequence_ = Sequence()
                    .Insert(0, Tweens::AnchoredMoveX(&switchImage->GetNode(), KnobX(state), 5 * FT))
                    .Insert(2 * FT, Tweens::Fade(switchGroup, kDipAlpha, FT))
                    .Insert(3 * FT, Tweens::Fade(switchGroup, 1, 2 * FT));
}
