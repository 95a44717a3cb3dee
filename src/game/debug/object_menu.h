// The object menu of the debug canvas: lists the map-object table, places a chosen object at the camera, and clears,
// unlocks or purifies the map.
#pragma once

#include <vector>

#include "engine/canvas/dropdown.h"
#include "engine/canvas/toggle.h"
#include "engine/text/input_field.h"
#include "tables/rows/items.h"
#include "tables/table_enums.h"
#include "ui/kd_scroll_view.h"
#include "ui/kd_scroll_view_item.h"

/// One row of the object list.
class AddArticleItem : public KDScrollViewItem {
 public:
  /// With the row id.
  Event<int> Event_OnSelectedButtonClick;

  const Ref<const MapObjectTableData>& Data() const { return data_; }
  void SetData(Ref<const MapObjectTableData> data);

 private:
  void OnAwake() override;

  Ref<const MapObjectTableData> data_;
  Handle<Button> selectedButton;
  Handle<Image> articleIcon;
  Handle<Label> articleName, articleDescribe, articleRarity;
  Handle<Node> putin;
  BINDINGS(AddArticleItem, selectedButton, articleIcon, articleName, articleDescribe, articleRarity, putin)
};

/// The texts of the group filter, by `MapobjectGroupEnum` value.
inline constexpr const char* kGroupFilterTexts[] = {"所有",     "资源类", "奇迹类", "奇迹伴生",
                                                    "防守物品", "怪物类", "杂物",   "其他类"};

class DebugUI_ObjectSubInterface : public BindableView {
 public:
  /// Places one object of the row at the centre of the view and tells the server as the map requires.
  static void AddOneArticle(int id);
  /// Whether the own defence map takes the row: defence buildings, ruins and regrowing obstacles.
  static bool MayPlaceOnDefenceMap(const MapObjectTableData& row);

  const std::vector<Ref<const MapObjectTableData>>& CurrentArticleList() const { return currentArticleList; }

 private:
  void OnAwake() override;
  void ChooseGroup(int group);
  void Search();
  void ShowList();

  std::vector<Ref<const MapObjectTableData>> currentArticleList;
  MapobjectGroupEnum currentEnum = MapobjectGroupEnum::None;

  Handle<Button> addArticleButton, addFlyButton, searchButton, clearArticleButton, unlockTerrainButton,
      purificationButton, clearMonsterButton;
  Handle<InputField> inputField;
  Handle<KDScrollView> scrollView;
  Handle<Dropdown> typeSelectDropDown;
  Handle<Toggle> trapToggle, rangeToggle;
  BINDINGS(DebugUI_ObjectSubInterface, addArticleButton, addFlyButton, searchButton, clearArticleButton,
           unlockTerrainButton, purificationButton, clearMonsterButton, inputField, scrollView, typeSelectDropDown,
           trapToggle, rangeToggle)
};
