// The pieces that the overlay of a tutorial step is made of, and the hook on a button that completes a step.
#pragma once

#include "engine/scene/attributes.h"
#include "engine/scene/node.h"

struct TutorialTableData;

class NoviceGuideUI : public Component {
 public:
  /// Only when the overlay is made; a later show just activates it.
  virtual void Show(int step) { guide = step; }
  virtual void Hide() { SetActive(false); }
  /// Without an animation.
  virtual void Close() { SetActive(false); }
  /// Ends at once an entry that is under way, so that what it brings shows; whether there was one.
  virtual bool Unfold() { return false; }

 protected:
  const TutorialTableData& Row() const;
  /// A piece that is on its way out must not complete the step after its own.
  void ForwardIfCurrent() const;

  int guide = 0;
};

class Button;

class NoviceGuideComponent_Button : public Component {
 public:
  /// A press of the button on this node then forwards the section, whatever step is current in it.
  void AddEvent(int sectionId, int guideId);
  void RemoveEvent();

 private:
  void OnTargetButtonClick() const;

  int sectionId_ = 0, guideId_ = 0;
  Handle<Button> targetButton;
};

/// The kinds of piece that the overlay of a step combines.
enum class NoviceGuideUIType {
  Mask = 1,
  ActualClickRange = 2,
  ShowClickRange = 4,
  LeftDialog = 8,
  LeftDialog_1 = 16,
  LeftDialog_2 = 32,
  RightDialog = 64,
  RightDialog_1 = 128,
  RightDialog_2 = 256,
  Hand = 512,
};

/// Notes for whoever designs the overlay of a step; the game itself goes by the layout that the step names.
class NoviceGuideEditUICtrl : public Component {
 public:
  int guideId = 0;
  NoviceGuideUIType uiType = NoviceGuideUIType::Mask;
  Handle<Node> guideSceneObject, mask, actualClickRange, showClickRange, leftDialog, leftDialog_1, leftDialog_2,
      rightDialog, rightDialog_1, rightDialog_2, hand;
};
