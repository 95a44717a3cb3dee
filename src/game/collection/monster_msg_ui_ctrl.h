// The details of one kind of monster, measured against the strongest of its family.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "game/hud/widgets/small_widgets.h"
#include "ui/ui_base.h"

struct MapObjectTableData;
struct MonsterTableData;

/// Shows the figure that the monster has on the map, at rest.
void ShowMonsterFigure(SkeletonGraphic& graphic, int monsterId);

/// The widgets of the monster details screen.
class MonsterMsgView : public BindableView {
 public:
  Handle<Image> qualityImage;
  Handle<Label> tittleText, attackStyleText, attackProrityText, speedText, commandStyleText, nameText, desText,
      attackStyleValueText, attackProrityValueText, speedValueText, commandStyleValueText;
  Handle<SkeletonGraphic> skeletonGraphic;
  Handle<RectTransform> upLayOut;
  Handle<AttributeBar> bar1, bar2, bar3, bar4, bar5, bar6;
  Handle<Button> leftButton, rightButton;
  BINDINGS(MonsterMsgView, qualityImage, tittleText, attackStyleText, attackProrityText, speedText, commandStyleText,
           nameText, desText, attackStyleValueText, attackProrityValueText, speedValueText, commandStyleValueText,
           skeletonGraphic, upLayOut, bar1, bar2, bar3, bar4, bar5, bar6, leftButton, rightButton)
};

class MonsterMsgUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(Ref<const MapObjectTableData> row);
  /// Hides the arrows that step through the player's monsters.
  void DisableDirectionButton();

  /// For a purchase, which this screen does not offer.
  Action callback;

 private:
  void RefreshMsg(Ref<const MapObjectTableData> row);
  /// The name with its grade, and the bars and facts, measured against the strongest kind of the family.
  void InitMonsterMsg();
  void ShowBars(const MonsterTableData& monster, const MonsterTableData& top);
  void ShowFacts(const MonsterTableData& monster);

  Ref<const MapObjectTableData> mapObjectTableData;
  Ref<const MonsterTableData> monsterAttributesTableData, topMonsterAttributesTableData;

  Handle<MonsterMsgView> view;
  BINDINGS(MonsterMsgUICtrl, view)
};
