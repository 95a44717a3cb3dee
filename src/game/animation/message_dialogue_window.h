// The speech bubble that explains something on the screen, and goes by itself.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/text/label.h"
#include "engine/tween/tween.h"
#include "resources/view_pool.h"

class RectTransform;

/// The caller picks the side with `der`, 1 or -1; a bubble that would run off the screen turns to the other side when
/// it stands beside its spot, and is moved inside otherwise.
class MessageDialogueWindow : public Component {
 public:
  static constexpr int DEFAULT_WIDTH = 300;

  /// Above the world position, or below it for -1.
  void InitUpAndDown(Vec3 postion, int der, const std::string& msg, float maxWidth = DEFAULT_WIDTH,
                     bool autoHideRecycle = true);
  /// Hanging from the position with its tail on the left, or on the right for -1.
  void InitLeftAndRight(Vec3 postion, int der, const std::string& msg, float maxWidth = DEFAULT_WIDTH,
                        bool autoHideRecycle = true);

  bool autoHide = true;
  /// Whether it goes back to its pool when it hides.
  bool autoHideRecycle = true;
  bool playAnimation = true;
  float waitTime = 2;
  int minHight = 80;

 private:
  void OnUpdate() override;
  void Open(const Handle<Node>& panel, Vec3 position, bool recycles);
  void KeepOnScreen(bool sideways);
  /// Turns it to hang from its spot to the other side.
  void Mirror();
  /// Sets the text and fits the width to it; gives the text's height.
  float Fill(Label& text, const std::string& msg, float maxWidth, Vec2 pivot, Vec2 mirror);
  RectTransform& GetRect() const;

  Handle<Node> dialoguePanelUpAndDown, dialoguePanelLeftAndRight;
  Handle<Label> dialogueUpAndDownText, dialogueLeftAndRightText;
  Tween popIn_;
  BINDINGS(MessageDialogueWindow, dialoguePanelUpAndDown, dialoguePanelLeftAndRight, dialogueUpAndDownText,
           dialogueLeftAndRightText)
};

class DialogueWindowPool : public ViewPool<MessageDialogueWindow> {
 public:
  using ViewPool::ViewPool;

  /// For the caller to place and fill.
  Loan<MessageDialogueWindow> GetDialogueWindow();
  /// The vertical form. Without `autoHide` it still hides, but stays the caller's.
  Loan<MessageDialogueWindow> GetDialogueWindow(Vec3 postion, int der, const std::string& msg,
                                                float maxWidth = MessageDialogueWindow::DEFAULT_WIDTH,
                                                bool autoHide = true);
};

inline DialogueWindowPool PoolMgr_MessageDialogueWindow{"MessageDialogueWindow", PoolMgr::TipCanvas};
