// Cells that screens put into their lists: items, rewards of the glory pass, rarity tabs and nest levels.
#pragma once

#include <optional>

#include "game/common/object_info.h"
#include "tables/article.h"
#include "tables/table_enums.h"
#include "ui/kd_scroll_view_item.h"

class MessageDialogueWindow;
struct NestTableData;

/// An item in its frame, with a count.
class ItemCell : public BindableView {
 public:
  /// Throws before the first `Show`.
  const ObjectInfo& GetObjectInfo() const { return objectInfo_.value(); }

  Handle<Image> gradeBoxImage, mapObjectIcon;
  Handle<Label> countText;
  Handle<Button> itemButton;

 protected:
  void ShowItem(int id, const std::string& count, Vec2 iconSize);

 private:
  void OnAwake() override;
  virtual void OnClick(const ObjectInfo& item) = 0;

  std::optional<ObjectInfo> objectInfo_;
};

/// `<MapObjectItem/>`: a tap shows the item's description in a bubble.
class MapObjectItemComponent : public ItemCell {
 public:
  void Show(const Article& article) { Show(article.id, article.count); }
  void Show(int id, int count) { ShowItem(id, std::to_string(count), iconSize); }

  Vec2 iconSize{60};

 private:
  void OnClick(const ObjectInfo& item) override;

  Loan<MessageDialogueWindow> messageDialogueWindow_;

  BINDINGS(MapObjectItemComponent, gradeBoxImage, mapObjectIcon, countText, itemButton, iconSize)
};

/// `<GloryItem advanced="true"/>`: after `Show`, one of the four states puts its marks on.
class MapObjectItemGloryComponent : public ItemCell {
 public:
  void Show(const Article& article);
  // `isAdvanced` tells whether the player owns the advanced pass.
  void LockStateShow();
  void CanReceiveStateShow(bool isAdvanced);
  void GeneralReceivedStateShow(bool isAdvanced);
  void AdvancedReceivedStateShow();

  /// Whether the cell is in the row of the advanced pass.
  bool advanced = false;
  Handle<Node> receivedSceneObject, maskSceneObject, lockSceneObject;

 private:
  void OnClick(const ObjectInfo& item) override;

  BINDINGS(MapObjectItemGloryComponent, gradeBoxImage, mapObjectIcon, countText, itemButton, advanced,
           receivedSceneObject, maskSceneObject, lockSceneObject)
};

/// `<MonsterCamp/>`: the tab of one rarity in the tower line-up.
class MonsterCamp : public BindableView {
 public:
  Event<RarityEnum> Event_OnMonsterCampClick;

  void Initialize(RarityEnum camp);
  void Refresh(bool isSelected) { selected->SetActive(isSelected); }

  Handle<Button> campButton;
  Handle<Image> campIcon;
  Handle<Node> selected;

 private:
  void OnClick() { Event_OnMonsterCampClick.Raise(camp_); }

  RarityEnum camp_ = RarityEnum::None;

  BINDINGS(MonsterCamp, campButton, campIcon, selected)
};

/// `<NestDestailItem/>`: one level of the nest, marked if it is the player's.
class NestDestailItem : public KDScrollViewItem {
 public:
  void RefreshUI(const NestTableData& data);

  Handle<Node> backGround;
  Handle<Label> levelText, timeText, numberText;

  BINDINGS(NestDestailItem, backGround, levelText, timeText, numberText)
};
