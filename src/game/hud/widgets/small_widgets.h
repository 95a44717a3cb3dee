// Small views that the screens of other features hold.
#pragma once

#include "game/hud/object_box.h"
#include "ui/kd_scroll_view_item.h"

class MessageDialogueWindow;
struct LineupSingleMonsterData;

/// `<BreakThroughBar/>`: the player's breakthrough stones.
class BreakThroughBar : public BindableView {
 public:
  void Refresh();
  void Refresh(int count);

 private:
  void OnAwake() override;
  void Explain();

  Loan<MessageDialogueWindow> messageDialogueWindow_;

  Handle<Label> breakThroughCount;
  Handle<Button> tipButton;
  BINDINGS(BreakThroughBar, breakThroughCount, tipButton)
};

/// `<AttributeBar/>`: one value of a monster.
class AttributeBar : public BindableView {
 public:
  void Init(float progress, int amount);

 private:
  Handle<Image> filledImage;
  Handle<Label> text;
  BINDINGS(AttributeBar, filledImage, text)
};

/// `<BattleMonster/>`: a monster in the line-up list of a sentry tower.
class BattleMonster : public KDScrollViewItem {
 public:
  Event<BattleMonster&> Event_OnLineupMonsterClick;

  const Ref<LineupSingleMonsterData>& Data() const { return data_; }
  void SetData(Ref<LineupSingleMonsterData> data);
  void RefreshSelect();

 private:
  void OnAwake() override;

  Ref<LineupSingleMonsterData> data_;

  Handle<Node> linedup;
  Handle<ObjectBox> objectBox;
  Handle<Label> countText;
  BINDINGS(BattleMonster, linedup, objectBox, countText)
};

/// `<PopUpCommon/>`: the widgets of a question with two buttons.
class PopUpCommonView : public BindableView {
 public:
  Handle<Label> titleText, contentText, cancelButtonText, confirmButtonText;
  Handle<Button> closeButton, cancelButton, confirmButton;
  BINDINGS(PopUpCommonView, titleText, contentText, cancelButtonText, confirmButtonText, closeButton, cancelButton,
           confirmButton)
};
