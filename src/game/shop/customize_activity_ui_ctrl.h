// One custom package, full-screen: a title by its kind, the time left and one of four layouts of its rewards.
#pragma once

#include <vector>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "game/hud/widgets/buy_numerical_value_button.h"
#include "game/shop/customize_activity_model.h"
#include "resources/view_pool.h"
#include "tables/article.h"
#include "ui/ui_base.h"

/// A reward in its rarity's box; a tap shows the item.
class CustomizeBoxItem : public BindableView {
 public:
  // Takes the id and amount as bare numbers, not an Article, so a caller that holds an Article
  // passes its two parts.
  void Refresh(int itemId, int amount);
  // Public, unlike the other bound parts of the box, so the layout that owns the box can reach the
  // button itself.
  Handle<Button> clickButton;

 private:
  void OnAwake() override;

  Handle<Image> boxImage, mapObjectIconImage;
  Handle<Label> countText;
  // Plain run-time state, so it is not listed in BINDINGS; it is 0 while the box has no item.
  int id = 0;
  BINDINGS(CustomizeBoxItem, clickButton, boxImage, mapObjectIconImage, countText)
};

// A view handed out by the pool below. Init() takes no reward, so whatever differs from one reward
// to the next has to be set from outside, for which `basePlateImage` is public.
class CustomizeTemplateMonsterItem : public BindableView {
 public:
  void Init();
  Handle<Image> basePlateImage;

 private:
  Handle<SkeletonGraphic> figure;
  BINDINGS(CustomizeTemplateMonsterItem, basePlateImage, figure)
};

// Being `inline`, this is one pool for the whole program, not one for each source file that
// includes the header.
inline ViewPool<CustomizeTemplateMonsterItem> PoolMgr_CustomizeTemplateMonsterItem{"CustomizeTemplateMonsterItem"};

/// What the four layouts share: the shown record and the purchase.
class CustomizeTemplateUI : public BindableView {
 public:
  // Pure virtual, so a layout derived from this class can't be created without saying how it shows
  // a record.
  virtual void Init(Ref<CustomizeActivitySqliteData> record) = 0;

 protected:
  void Buy();
  /// The price button, which answers only when the player can pay.
  void BindPrice(const Handle<Button>& button, int costId, int costCount);

  // Held in the base so that Buy(), which takes no argument, and the layouts can reach the same
  // record.
  Ref<CustomizeActivitySqliteData> data;
};

class CustomizeTemplateOneUI : public CustomizeTemplateUI {
 public:
  void Init(Ref<CustomizeActivitySqliteData> record) override;

 private:
  void OnAwake() override;

  Handle<Label> activityDesText, activityDesText2, discountPriceText, priceText;
  Handle<Button> buyButton, buyNumericalValueButton;
  // Bound views, so the number of boxes is settled by the layout and not by the number of rewards
  // in the record.
  std::vector<Handle<CustomizeBoxItem>> itemList;
  BINDINGS(CustomizeTemplateOneUI, activityDesText, activityDesText2, discountPriceText, priceText, buyButton,
           buyNumericalValueButton, itemList)
};

class CustomizeTemplateTwoUI : public CustomizeTemplateUI {
 public:
  void Init(Ref<CustomizeActivitySqliteData> record) override;

 private:
  Handle<Node> upTransform, downTransform;
  Handle<Button> buyButton;
  Handle<Label> discountPriceText;
  std::vector<Article> rewardList;
  // Views borrowed from a pool at run time. They are held as Loan instead of Handle and stay out
  // of BINDINGS, since they are no fixed part of this layout.
  std::vector<Loan<CustomizeTemplateMonsterItem>> monsterItemList;
  BINDINGS(CustomizeTemplateTwoUI, upTransform, downTransform, buyButton, discountPriceText)
};

class CustomizeTemplateThreeUI : public CustomizeTemplateUI {
 public:
  void Init(Ref<CustomizeActivitySqliteData> record) override;

 private:
  void OnAwake() override;

  Handle<Label> activityDesText, costHolyWaterCountText, discountPriceText, priceText;
  Handle<Button> buyButton, buyNumericalValueButton;
  BINDINGS(CustomizeTemplateThreeUI, activityDesText, costHolyWaterCountText, discountPriceText, priceText, buyButton,
           buyNumericalValueButton)
};

class CustomizeTemplateFourUI : public CustomizeTemplateUI {
 public:
  void Init(Ref<CustomizeActivitySqliteData> record) override;

 private:
  Handle<SkeletonGraphic> figure;
  Handle<Label> monsterDesText, holeSqleText, diamondCountText;
  Handle<Image> qualityImage;
  // BINDINGS repeats this name, so a change of spelling has to be made in both places.
  std::vector<Handle<Image>> ligtingImageList;
  Handle<CanvasGroup> msgCanvasGroup, hotTag;
  Handle<Button> buyNumericalValueButton;
  BINDINGS(CustomizeTemplateFourUI, figure, monsterDesText, holeSqleText, diamondCountText, qualityImage,
           ligtingImageList, msgCanvasGroup, hotTag, buyNumericalValueButton)
};

/// Template 5 is shown by layout one.
class CustomizeTemplateFiveUI : public BindableView {};

class CustomizeActivityUICtrl : public UIBase {
 public:
  void OnCreate() override;
  // Not an override: UIBase has an OnShow() without parameters, which GiftUICtrl overrides, and
  // this one hides it. The screen therefore has to be opened with a record.
  void OnShow(Ref<CustomizeActivitySqliteData> offer);

 private:
  void OnUpdate() override;
  void PlayDecoration();
  void Close();

  Handle<Node> panel;
  Handle<Label> titleText, remainTimeText;
  Handle<Button> closeButton;
  // All four layouts are bound parts of the screen, whereas the gift centre creates its panels on
  // demand. There is no handle for a fifth.
  Handle<CustomizeTemplateOneUI> oneUI;
  Handle<CustomizeTemplateTwoUI> twoUI;
  Handle<CustomizeTemplateThreeUI> threeUI;
  Handle<CustomizeTemplateFourUI> fourUI;
  Handle<Node> floorBgCanvasGroup, npcIconImage;
  std::vector<Handle<Node>> flagshipImageList;
  Ref<CustomizeActivitySqliteData> data;
  BINDINGS(CustomizeActivityUICtrl, panel, titleText, remainTimeText, closeButton, oneUI, twoUI, threeUI, fourUI,
           floorBgCanvasGroup, npcIconImage, flagshipImageList)
};
