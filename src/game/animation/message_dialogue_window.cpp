/*
 * Sizes, places and shows a speech bubble, then hides it when its time is up. Either form fits the
 * text first, sets the height next and opens last, because opening measures the finished rectangle
 * to keep it on the screen. Direction is a mirrored scale, which the text's own node repeats so
 * that the words still read normally. The update then counts the time down and, if asked to,
 * returns the bubble to its pool.
 */
#include "game/animation/message_dialogue_window.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/tween/widget_tweens.h"

REGISTER_COMPONENT(MessageDialogueWindow)

namespace {

constexpr float kShownSeconds = 1.5f;
constexpr float kPopSeconds = 0.2f;
constexpr float kSideMargins = 40;
constexpr float kMargins = 30;
constexpr float kTallText = 70;
/// Room that a bubble leaves between itself and the screen's edge.
constexpr float kScreenMargin = 8;

/// How far a rectangle on the screen must move to lie inside it, short of the margin.
Vec2 IntoScreen(const Rect& shown) {
  // On a screen 1000 wide the limits are 8 and 992, so a rectangle from 900 to 1050 gives -58. The
  // low edge is tested last, with that shift counted in, and wins when the rectangle does not fit:
  // from 5 to 1050 gives 3.
  const Vec2 low(kScreenMargin);
  const Vec2 high = Screen::Size() - kScreenMargin;
  Vec2 shift(0);
  for (const int axis : {0, 1}) {
    if (shown.max[axis] > high[axis]) shift[axis] = high[axis] - shown.max[axis];
    if (shown.min[axis] + shift[axis] < low[axis]) shift[axis] = low[axis] - shown.min[axis];
  }
  return shift;
}

}  // namespace

void MessageDialogueWindow::InitUpAndDown(Vec3 postion, int der, const std::string& msg, float maxWidth,
                                          bool autoHideRecycle) {
  const float height = Fill(*dialogueUpAndDownText, msg, maxWidth, {0.5f, 0}, {1, der});
  // Text 60 high gives 90 and text 100 high gives 160, since the margin counts twice above
  // `kTallText`.
  GetRect().SetHeight(height + (height > kTallText ? 2 * kMargins : kMargins));
  Open(dialoguePanelUpAndDown, postion, autoHideRecycle);
}

void MessageDialogueWindow::InitLeftAndRight(Vec3 postion, int der, const std::string& msg, float maxWidth,
                                             bool autoHideRecycle) {
  const float height = Fill(*dialogueLeftAndRightText, msg, maxWidth, {0.5f, 1}, {der, 1});
  const auto least = static_cast<float>(minHight);
  // With a least height of 80, text 80 high stays at 80 and text 81 high gives 111.
  GetRect().SetHeight(height > least ? height + kMargins : least);
  Open(dialoguePanelLeftAndRight, postion, autoHideRecycle);
}

float MessageDialogueWindow::Fill(Label& text, const std::string& msg, float maxWidth, Vec2 pivot, Vec2 mirror) {
  GetRect().SetPivot(pivot);
  GetNode().SetLocalScale(Vec3(mirror, 1));
  text.GetNode().SetLocalScale(Vec3(mirror, 1));
  text.SetText(msg);
  // Text 200 wide gives 240, and text 290 wide stops at a `maxWidth` of 300. The height is read
  // only after the width is settled.
  GetRect().SetWidth(std::min(text.PreferredWidth() + kSideMargins, maxWidth));
  return text.PreferredHeight();
}

void MessageDialogueWindow::Open(const Handle<Node>& panel, Vec3 position, bool recycles) {
  autoHideRecycle = recycles;
  waitTime = kShownSeconds;
  SetActive(true);
  GetNode().SetPosition(position);
  for (const Handle<Node>& form : {dialoguePanelUpAndDown, dialoguePanelLeftAndRight}) form->SetActive(form == panel);
  KeepOnScreen(panel == dialoguePanelLeftAndRight);

  const Handle<CanvasGroup> group = panel->GetComponent<CanvasGroup>();
  // A bubble opened again during its pop must lose the old tween, which would go on writing the
  // values set below.
  popIn_.Kill();
  panel->SetLocalRotation({0, 0, -15});
  panel->SetLocalScale(0.5f);
  group->SetAlpha(0);
  popIn_ = Sequence()
               .Append(Tweens::LocalRotate(panel, Vec3(0), kPopSeconds))
               .Join(Tweens::Scale(panel, 1, kPopSeconds))
               .Join(Tweens::Fade(group, 1, kPopSeconds));
  if (!playAnimation) popIn_.Complete();
}

void MessageDialogueWindow::OnUpdate() {
  // While this is off the time stands still, so a bubble released later still has what was left of
  // it.
  if (!autoHide) return;
  waitTime -= Time::Delta();
  if (waitTime > 0) return;
  SetActive(false);
  if (autoHideRecycle) PoolMgr_MessageDialogueWindow.RecycleOne(this);
}

void MessageDialogueWindow::KeepOnScreen(bool sideways) {
  const auto shown = [this] {
    const Rect rect = GetRect().ScreenRect();
    // A mirrored scale can swap the corners, and `IntoScreen` needs the smaller values in `min`.
    return Rect{glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
  };
  const Vec2 shift = IntoScreen(shown());
  // A bubble beside its spot turns to the other side, where its tail still points at the spot, when that brings it
  // nearer the screen. One that hangs from its middle would only turn its tail away from the spot, to the screen's
  // edge.
  if (sideways && shift.x != 0) {
    Mirror();
    // A turn that leaves as far to go, or farther, is undone: 20 left instead of 58 keeps it.
    if (std::abs(IntoScreen(shown()).x) >= std::abs(shift.x)) Mirror();
  }
  const Vec2 left = IntoScreen(shown());
  if (left == Vec2(0)) return;
  const Canvas& canvas = *GetComponent<Canvas>();
  const Vec3 at = GetNode().Position();
  GetNode().SetPosition({canvas.ScreenToWorld(canvas.WorldToScreen(Vec2(at)) + left), at.z});
}

void MessageDialogueWindow::Mirror() {
  for (Node* node : {&GetNode(), &dialogueLeftAndRightText->GetNode()}) {
    const Vec3 scale = node->LocalScale();
    node->SetLocalScale({-scale.x, scale.y, scale.z});
  }
}

RectTransform& MessageDialogueWindow::GetRect() const { return *GetComponent<RectTransform>(); }

Loan<MessageDialogueWindow> DialogueWindowPool::GetDialogueWindow() {
  const Loan<MessageDialogueWindow> bubble = Get();
  bubble->GetNode().SetLocalScale(1);
  // The last user may have pinned it, and the next would never be rid of it.
  bubble->autoHide = bubble->playAnimation = true;
  return bubble;
}

Loan<MessageDialogueWindow> DialogueWindowPool::GetDialogueWindow(Vec3 postion, int der, const std::string& msg,
                                                                  float maxWidth, bool autoHide) {
  const Loan<MessageDialogueWindow> bubble = GetDialogueWindow();
  // The flag arrives as `autoHideRecycle`, while the field `autoHide` stays on, so the bubble
  // hides in either case.
  bubble->InitUpAndDown(postion, der, msg, maxWidth, autoHide);
  return bubble;
}
