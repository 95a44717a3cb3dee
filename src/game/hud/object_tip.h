// The bobbing bubble over a map object, or any other point, that says what can be done there.
#pragma once

#include <functional>

#include "base/geometry.h"
#include "ui/bindable_view.h"

class MapObject;

enum class SenceTipEnum { Text, Icon, TextAndIcon, ClickConfirmButton, DoubleClick };

class ObjectTip : public BindableView {
 public:
  /// These two move the tip to the object's top.
  void ShowTip(Handle<MapObject> mapObject, std::string_view text, SenceTipEnum type);
  void ShowTip(Handle<MapObject> mapObject, TextId text, SenceTipEnum type);
  void ShowTip(Handle<Node> anchor, std::string_view text, SenceTipEnum type);

  /// Shows the tip, and hides it after that many seconds. It stays lent.
  void HideAfterDelay(int hideTime);
  void ClearHideTimer();
  /// Whether a timer is to hide it.
  bool Fades() const { return hideTimer_ != 0; }

  /// What its bubble says.
  const std::string& Text() const;
  /// Where its bubble stands in the world, its bobbing left out.
  Rect RestingRect() const;
  /// Where its bubble may stand as it bobs.
  Rect BobbingRect() const;
  /// Lifts it clear of a bubble that it would overlap, by enough that the two never meet as they bob.
  void RiseAbove(const Rect& bubble);
  /// Does that now, or, on an object that is still out of sight, as a merge's output is until it comes, once the tip
  /// comes into sight with it; a new showing forgets it.
  void WhenInSight(std::function<void()> action);

  std::function<void(Handle<MapObject>)> Event_ClickConfirmButtonOK;

 private:
  void OnAwake() override;
  void OnLateUpdate() override;
  void Show(Handle<MapObject> target, SenceTipEnum type);
  /// Stands above the bar of a creature that collects under it and the bubble of what one carries there, as long as
  /// its bubble would meet them as it bobs, or unseen in its place where it would meet another tip up there, and back
  /// in its place once they have gone.
  void KeepClearOfCreatures();
  /// Moves as little as keeps what it draws whole in the window and clear of the display, as long as any of it would
  /// be in the window, its tail still under its object; above a tip that it would then meet, or unseen where no such
  /// place is left.
  void KeepWhole();
  /// Where it stands in the world, but for the window.
  Vec2 Home() const;
  bool Unseen() const { return yields_ || crowded_; }
  void SetUnseen(bool yields, bool crowded);

  Loan<MapObject> target_;
  /// How far it stands above its place for them, or whether it waits unseen.
  float clearance_ = 0;
  bool yields_ = false;
  /// How far the window and the display move it from there, under its parent, and whether it waits unseen for them.
  Vec3 shift_{0};
  bool crowded_ = false;
  int hideTimer_ = 0;
  std::function<void()> inSight_;

  Handle<Node> animTran;
  Handle<Label> tipText;
  Handle<Node> icon;
  Handle<Button> clickConfirmButton;
  Handle<RectTransform> tail;
  BINDINGS(ObjectTip, animTran, tipText, icon, clickConfirmButton, tail)
};
