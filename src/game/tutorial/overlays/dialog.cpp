// A portrait that slides in from the side of the screen, and a speech bubble that unfolds beside it.
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"
#include "engine/tween/widget_tweens.h"
#include "framework/game_config.h"
#include "game/hud/atlas_def.h"
#include "game/tutorial/overlays/novice_guide_ui.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

namespace {

enum class Side { Left, Right };

void SetX(const Widget& widget, float x) {
  widget.GetRect().SetAnchoredPosition({x, widget.GetRect().AnchoredPosition().y});
}

/// What every dialog shares: the portrait, its two motions and its two of the bubble.
class SpeechDialog : public NoviceGuideUI {
 protected:
  explicit SpeechDialog(Side side) : side_(side) {}

  /// 1 for a dialog on the left, -1 for one on the right, which mirrors it.
  float Inward() const { return side_ == Side::Left ? 1 : -1; }

  void SetPortrait(const Handle<Image>& npc) const {
    npc->SetSprite(SpriteAtlasUtil::LoadSprite(Row().avatar, AtlasDef::NoviceGuide));
  }

  /// A tap before the words have shown shows them, rather than passing them by unread.
  bool Unfold() override {
    if (!backgroundEnter_.IsAlive()) return false;
    npcEnter_.Complete();
    backgroundEnter_.Complete();
    return true;
  }

  /// A frame longer than the fade of the words cannot show that fade, and the bubble that it opens or closes would
  /// stand empty until the next frame, which on a busy machine may be seconds away: such a frame unfolds the bubble
  /// whole, its words and its button with it, and one that has begun to take the words away takes the bubble too.
  void OnLateUpdate() override {
    if (Time::Delta() <= kWordsFade) return;
    Unfold();
    backgroundQuit_.Complete();
  }

  void StopMotion() {
    npcEnter_.Kill();
    backgroundEnter_.Kill();
    npcQuit_.Kill();
    backgroundQuit_.Kill();
  }

  /// How long the words take to come, once the bubble has stretched open.
  static constexpr float kWordsFade = 0.267f;

  Tween npcEnter_, backgroundEnter_, npcQuit_, backgroundQuit_;

 private:
  Side side_;
};

/// Laid out by its template: the portrait and the text move between fixed places, and the bubble itself stretches.
class PlainDialog : public SpeechDialog {
 public:
  void Show(int step) override {
    NoviceGuideUI::Show(step);
    TextExpansion::SetText(describe, Row().describe);
    SetPortrait(npc);
    StopMotion();
    SetX(*npc, Inward() * kPortraitAway);
    npcEnter_ = Sequence()
                    .Append(MoveNpc(kPortraitOver, 0.1f))
                    .Append(MoveNpc(kPortraitBack, 0.23f))
                    .Append(MoveNpc(kPortraitRest, 0.33f));

    background->SetAlpha(0);
    background->GetNode().SetLocalScale({kFolded, 1, 1});
    describe->SetAlpha(0);
    describe->GetRect().SetAnchoredPosition({Inward() * kTextAway, 0});
    backgroundEnter_ = Sequence()
                           .AppendInterval(0.267f)
                           .Append(Tweens::Fade(background, 1, 0.067f))
                           .Join(Tweens::ScaleX(background->GetNode(), 1, 0.067f))
                           .Append(Tweens::ScaleX(background->GetNode(), 1.02f, 0.2f))
                           .Append(Tweens::ScaleX(background->GetNode(), 1, 0.233f))
                           .Append(Tweens::Fade(describe, 1, kWordsFade))
                           .Join(Tweens::AnchoredMoveX(describe->GetNode(), Inward() * kTextRest, kWordsFade));
  }

  void Hide() override {
    StopMotion();
    backgroundQuit_ = Sequence()
                          .Append(Tweens::AnchoredMoveX(describe->GetNode(), Inward() * kTextAway, 0.267f))
                          .Join(Tweens::Fade(describe, 0, 0.267f))
                          .Append(Tweens::ScaleX(background->GetNode(), 1.02f, 0.167f))
                          .Append(Tweens::ScaleX(background->GetNode(), kFolded, 0.1f))
                          .Join(Tweens::Fade(background, 0, 0.1f))
                          .OnComplete(Guarded(this, [this] { SetActive(false); }));
    npcQuit_ = Sequence()
                   .AppendInterval(0.333f)
                   .Append(MoveNpc(kPortraitLeaving, 0.267f))
                   .Append(MoveNpc(kPortraitAway, 0.1f));
  }

  void Close() override {
    SetActive(false);
    StopMotion();
    describe->GetRect().SetAnchoredPosition({Inward() * kTextRest, 0});
    describe->SetAlpha(1);
    background->GetNode().SetLocalScale(1);
    background->SetAlpha(1);
    SetX(*npc, Inward() * kPortraitRest);
  }

 protected:
  using SpeechDialog::SpeechDialog;

 private:
  // The places of a dialog on the left.
  static constexpr float kPortraitAway = -350, kPortraitOver = -30, kPortraitBack = -18, kPortraitRest = -22;
  static constexpr float kPortraitLeaving = -16;
  static constexpr float kTextAway = 25.5f, kTextRest = 28.5f;
  static constexpr float kFolded = 0.15f;

  Tween MoveNpc(float x, float seconds) const { return Tweens::AnchoredMoveX(npc->GetNode(), Inward() * x, seconds); }

  Handle<Label> describe;
  Handle<Image> background, npc;
  BINDINGS(PlainDialog, describe, background, npc)
};

/// Remembers where its template put things, and unfolds a bubble whose size a hidden copy of the text decides.
class StretchedDialog : public SpeechDialog {
 public:
  void Show(int step) override {
    NoviceGuideUI::Show(step);
    TextExpansion::SetText(describe_hide, Row().describe);
    TextExpansion::SetText(describe_show, Row().describe);
    SetPortrait(npc);
    PlayShow();
  }

  void Hide() override {
    // An entry that went on would unfold the bubble again, and bring its button, while it leaves.
    npcEnter_.Kill();
    backgroundEnter_.Kill();
    backgroundQuit_.Kill();
    backgroundQuit_ =
        Sequence()
            .Append(Tweens::AnchoredMoveX(describe_show->GetNode(), describePosition.x + Inward() * 3, 0.267f))
            .Join(Tweens::Fade(describe_show, 0, 0.267f))
            .Append(Tweens::ScaleX(dialog, 1.02f, 0.167f))
            .Append(Tweens::ScaleX(dialog, 0, 0.1f))
            .Join(Tweens::Fade(background, 0, 0.1f))
            .OnComplete(Guarded(this, [this] { SetActive(false); }));
    npcQuit_.Kill();
    npcQuit_ = Sequence().AppendInterval(0.333f).Append(MoveNpc(-8, 0.267f)).Append(MoveNpc(-Away(), 0.1f));
  }

  void Close() override {
    SetActive(false);
    StopMotion();
    describe_show->GetRect().SetAnchoredPosition(describePosition);
    describe_show->SetAlpha(1);
    dialog->SetLocalScale(1);
    background->SetColor(backGroundColor);
    npc->GetRect().SetAnchoredPosition(npcPosition);
  }

 protected:
  using SpeechDialog::SpeechDialog;

  void OnAwake() override {
    describePosition = describe_show->GetRect().AnchoredPosition();
    npcPosition = npc->GetRect().AnchoredPosition();
    backGroundColor = background->GetColor();
  }

  void PlayShow() {
    npcEnter_.Kill();
    SetX(*npc, npcPosition.x - Inward() * Away());
    npcEnter_ = Sequence().Append(MoveNpc(-8, 0.1f)).Append(MoveNpc(4, 0.23f)).Append(MoveNpc(0, 0.33f));

    backgroundEnter_.Kill();
    background->SetColor(backGroundColor.WithAlpha(0));
    describe_show->SetAlpha(0);
    SetX(*describe_show, describePosition.x - Inward() * 3);
    dialog->SetLocalScale({0, 1, 1});
    backgroundEnter_ = Sequence()
                           .AppendInterval(0.267f)
                           .Append(Tweens::Fade(background, 1, 0.067f))
                           .Join(Tweens::ScaleX(dialog, 1, 0.067f))
                           .Append(Tweens::ScaleX(dialog, 1.02f, 0.2f))
                           .Append(Tweens::ScaleX(dialog, 1, 0.233f))
                           .Append(Tweens::Fade(describe_show, 1, kWordsFade))
                           .Join(Tweens::AnchoredMoveX(describe_show->GetNode(), describePosition.x, kWordsFade))
                           .OnComplete(Guarded(this, [this] { OnUnfolded(); }));
  }

  virtual void OnUnfolded() {}

 private:
  /// How far off its rest the portrait comes from and goes to, towards its own side.
  float Away() const { return Inward() > 0 ? 361 : 550; }

  /// By canvas units towards the middle of the screen from the portrait's rest.
  Tween MoveNpc(float inward, float seconds) const {
    return Tweens::AnchoredMoveX(npc->GetNode(), npcPosition.x + Inward() * inward, seconds);
  }

  Handle<Label> describe_hide, describe_show;
  Handle<Node> dialog;
  Handle<Image> background, npc;
  Vec2 describePosition{0}, npcPosition{0};
  Color backGroundColor;
  BINDINGS(StretchedDialog, describe_hide, describe_show, dialog, background, npc)
};

/// Waits for an answer: its button comes once the bubble has unfolded and completes the step.
class AnsweredDialog : public StretchedDialog {
 public:
  void Show(int step) override {
    forwardButton->SetActive(false);
    forwardButton->GetNode().SetLocalScale(0.5f);
    StretchedDialog::Show(step);
    TextExpansion::SetText(forwardText, Row().button);
  }

  void Hide() override {
    // It has been answered: the button goes with the words, not after them.
    forwardButton->SetActive(false);
    StretchedDialog::Hide();
  }

 protected:
  using StretchedDialog::StretchedDialog;

  void OnAwake() override {
    StretchedDialog::OnAwake();
    forwardButton->onClick.Add(this, [this] { ForwardIfCurrent(); });
  }

 private:
  void OnUnfolded() override {
    Node& button = forwardButton->GetNode();
    button.SetActive(true);
    Sequence().Append(Tweens::Scale(button, 1.2f, 0.1f)).Append(Tweens::Scale(button, 1, 0.2f));
  }

  Handle<Button> forwardButton;
  Handle<Label> forwardText;
  BINDINGS(AnsweredDialog, forwardButton, forwardText)
};

class NoviceGuideUI_LeftDialog : public PlainDialog {
 public:
  NoviceGuideUI_LeftDialog() : PlainDialog(Side::Left) {}
};

class NoviceGuideUI_RightDialog : public PlainDialog {
 public:
  NoviceGuideUI_RightDialog() : PlainDialog(Side::Right) {}
};

class NoviceGuideUI_LeftDialog_1 : public StretchedDialog {
 public:
  NoviceGuideUI_LeftDialog_1() : StretchedDialog(Side::Left) {}
};

class NoviceGuideUI_RightDialog_1 : public StretchedDialog {
 public:
  NoviceGuideUI_RightDialog_1() : StretchedDialog(Side::Right) {}
};

class NoviceGuideUI_LeftDialog_2 : public AnsweredDialog {
 public:
  NoviceGuideUI_LeftDialog_2() : AnsweredDialog(Side::Left) {}
};

/// For whoever tunes the animations, in a development build: S plays the entry again, K the exit.
class NoviceGuideUI_RightDialog_2 : public AnsweredDialog {
 public:
  NoviceGuideUI_RightDialog_2() : AnsweredDialog(Side::Right) {}

 private:
  void OnUpdate() override {
    if (guide == 0 || !GameConfig::DebugEnabled()) return;
    if (Input::GetKeyDown(Key::S)) PlayShow();
    if (Input::GetKeyDown(Key::K)) Hide();
  }
};

}  // namespace

REGISTER_COMPONENT(NoviceGuideUI_LeftDialog)
REGISTER_COMPONENT(NoviceGuideUI_RightDialog)
REGISTER_COMPONENT(NoviceGuideUI_LeftDialog_1)
REGISTER_COMPONENT(NoviceGuideUI_RightDialog_1)
REGISTER_COMPONENT(NoviceGuideUI_LeftDialog_2)
REGISTER_COMPONENT(NoviceGuideUI_RightDialog_2)
