// The tab of one family of monsters in the collection.
#pragma once

#include "base/event.h"
#include "game/collection/my_monster_model.h"
#include "game/collection/sliding_tab.h"
#include "ui/red_dot_component.h"

/// The widgets of the tab of a family.
class MonsterTypeView : public BindableView {
 public:
  /// Hidden while the tab is the chosen one.
  Handle<Button> typeButton;
  /// The look of the chosen tab, with its larger portrait.
  Handle<Node> choiceTypeTransform;
  Handle<Image> monsterOneImage, monsterTwoImage, qualityOneImage, qualityTwoImage, qualityBoxImage;
  BINDINGS(MonsterTypeView, typeButton, choiceTypeTransform, monsterOneImage, monsterTwoImage, qualityOneImage,
           qualityTwoImage, qualityBoxImage)
};

class MonsterTypeCtrl : public SlidingTab {
 public:
  /// With its `redCount`.
  Event<int> Event_RedDotChange;
  Event<Handle<MonsterTypeCtrl>> Event_TypeButtonClick;

  const Ref<MyMonsterTypeData>& Data() const { return data_; }
  /// Shows the family, as the chosen tab or beside it.
  void SetData(Ref<MyMonsterTypeData> type, int choiceIndex);

 private:
  void OnAwake() override;
  void ShowLook(bool chosen) override;

  Ref<MyMonsterTypeData> data_;

  Handle<MonsterTypeView> monsterTypeView;
  Handle<RedDotComponent> redDotComponent;
  BINDINGS(MonsterTypeCtrl, monsterTypeView, redDotComponent)
};
