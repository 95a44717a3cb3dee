// A portrait that slides in from the side of the screen, and a speech bubble that unfolds beside it.
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/text/label.h"
#include "engine/tween/widget_tweens.h"
#include "framework/game_config.h"
#include "game/hud/atlas_def.h"
#include "game/tutorial/overlays/novice_guide_ui.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

namespace {

constexpr float kLeftDistance = 361;
constexpr float kRightDistance = 550;
constexpr float kTextSlide = 3;

void SetX(const Widget& widget, float x) {
  widget.GetRect().SetAnchoredPosition({x, widget.GetRect().AnchoredPosition().y});
}

/// The attribute `fromRight` chooses the side. A step whose row has a caption gets a button that completes it.
class NoviceGuideUI_Dialog : public NoviceGuideUI {
 public:
  void Show(int step) override {
    NoviceGuideUI::Show(step);
    TextExpansion::SetText(describe, Row().describe);
    if (Row().button != 0) TextExpansion::SetText(forwardText, Row().button);
    npc->SetSprite(SpriteAtlasUtil::LoadSprite(Row().avatar, AtlasDef::NoviceGuide));
    PlayShow();
  }

  void Hide() override {
    StopMotion();
    forwardButton->SetActive(false);
    bubbleMotion_ = Sequence()
                        .Append(Tweens::AnchoredMoveX(describe->GetNode(), textRest_ - Outward() * kTextSlide, 0.267f))
                        .Join(Tweens::Fade(describe, 0, 0.267f))
                        .Append(Tweens::ScaleX(dialog, 1.02f, 0.167f))
                        .Append(Tweens::ScaleX(dialog, 0, 0.1f))
                        .Join(Tweens::Fade(background, 0, 0.1f));
    npcMotion_ = Sequence()
                     .AppendInterval(0.333f)
                     .Append(MoveNpc(8, 0.267f))
                     .Append(MoveNpc(Distance(), 0.1f))
                     .OnComplete(Guarded(this, [this] { SetActive(false); }));
  }

  void Close() override {
    SetActive(false);
    StopMotion();
    SetX(*describe, textRest_);
    SetX(*npc, npcRest_);
    describe->SetAlpha(1);
    background->SetAlpha(1);
    dialog->SetLocalScale(1);
  }

 private:
  void OnAwake() override {
    textRest_ = describe->GetRect().AnchoredPosition().x;
    npcRest_ = npc->GetRect().AnchoredPosition().x;
    forwardButton->onClick.Add(this, [this] { ForwardIfCurrent(); });
  }

  /// For whoever tunes the animations.
  void OnUpdate() override {
    if (!fromRight || guide == 0 || !GameConfig::DebugEnabled()) return;
    if (Input::GetKeyDown(Key::S)) PlayShow();
    if (Input::GetKeyDown(Key::K)) Hide();
  }

  float Outward() const { return fromRight ? 1 : -1; }
  float Distance() const { return fromRight ? kRightDistance : kLeftDistance; }

  Tween MoveNpc(float outward, float seconds) const {
    return Tweens::AnchoredMoveX(npc->GetNode(), npcRest_ + Outward() * outward, seconds);
  }

  void StopMotion() {
    npcMotion_.Kill();
    bubbleMotion_.Kill();
  }

  void PlayShow() {
    StopMotion();
    forwardButton->SetActive(false);
    SetX(*npc, npcRest_ + Outward() * Distance());
    npcMotion_ = Sequence().Append(MoveNpc(8, 0.1f)).Append(MoveNpc(-4, 0.23f)).Append(MoveNpc(0, 0.33f));

    background->SetAlpha(0);
    describe->SetAlpha(0);
    SetX(*describe, textRest_ + Outward() * kTextSlide);
    dialog->SetLocalScale({0, 1, 1});
    bubbleMotion_ = Sequence()
                        .AppendInterval(0.267f)
                        .Append(Tweens::Fade(background, 1, 0.067f))
                        .Join(Tweens::ScaleX(dialog, 1, 0.067f))
                        .Append(Tweens::ScaleX(dialog, 1.02f, 0.2f))
                        .Append(Tweens::ScaleX(dialog, 1, 0.233f))
                        .Append(Tweens::Fade(describe, 1, 0.267f))
                        .Join(Tweens::AnchoredMoveX(describe->GetNode(), textRest_, 0.267f))
                        .OnComplete(Guarded(this, [this] { PopButton(); }));
  }

  void PopButton() {
    if (Row().button == 0) return;
    Node& button = forwardButton->GetNode();
    button.SetActive(true);
    button.SetLocalScale(0.5f);
    Sequence().Append(Tweens::Scale(button, 1.2f, 0.1f)).Append(Tweens::Scale(button, 1, 0.2f));
  }

  bool fromRight = false;
  Handle<Label> describe, forwardText;
  Handle<Image> background, npc;
  Handle<Node> dialog;
  Handle<Button> forwardButton;
  float textRest_ = 0, npcRest_ = 0;
  Tween npcMotion_, bubbleMotion_;
  BINDINGS(NoviceGuideUI_Dialog, fromRight, describe, forwardText, background, npc, dialog, forwardButton)
};

}  // namespace

REGISTER_COMPONENT(NoviceGuideUI_Dialog)
