// The gift centre's panels of the custom packages, one per kind, and their reward cells.
#pragma once

#include <array>
#include <vector>

#include "base/color.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "game/shop/customize_activity_model.h"
#include "tables/article.h"
#include "ui/bindable_view.h"

/// A reward of a package: an item, or a currency, in its rarity's frame.
class PackageRewardItem : public BindableView {
 public:
  void Init(const Article& article);

 protected:
  struct Look {
    const char* frame;
    Vec2 iconSize;
    const std::array<Color, 5>* nameColors = nullptr;
    const std::array<Color, 5>* levelColors = nullptr;
    bool hidesLevelOfCurrency = true;
  };
  virtual Look Style() const = 0;
  /// The look of the level, returning-player and paid packages' cells.
  static Look Framed();

  Handle<Image> qualityFrameBox, qualityTagImage, iconImage;
  Handle<Label> nameText, levelText, countText;
  BINDINGS(PackageRewardItem, qualityFrameBox, qualityTagImage, iconImage, nameText, levelText, countText)
};

class LevelPackageItem : public PackageRewardItem {
  Look Style() const override;
};
class OldPlayersReturnItem : public PackageRewardItem {
  Look Style() const override;
};
class YuanPaidPackageItem : public PackageRewardItem {
  Look Style() const override;
};
class BaseCampUpgradeItem : public PackageRewardItem {
  Look Style() const override;
};
class NotPaidPackageItem : public PackageRewardItem {
  Look Style() const override;
};
class MonsterPackageItem : public PackageRewardItem {
  Look Style() const override;
};

/// What the six panels share: the texts, the price and discount, the reward cells and the buy action.
class CustomPackagePanel : public BindableView {
 public:
  void Init(Ref<GiftActivityData> entry);

 protected:
  enum class PricePlace { BuyButtonText, BuyPriceText };
  struct Traits {
    TextId title, description;
    PricePlace price = PricePlace::BuyPriceText;
    bool discountOnNoChoice = false;
  };
  virtual Traits Kind() const = 0;
  /// Fills the reward cells; by default cell i shows reward i, and cells without a reward hide.
  virtual void FillRewards(const data::CustomPackageItem& package);
  /// A currency package: by default its labels stay as the template has them.
  virtual void ShowCurrencyPrice(const CustomizeActivitySqliteData&) {}
  void OnAwake() override;
  void Buy();

  Ref<GiftActivityData> data;
  Handle<Label> titleText, desText, buyButtonText, buyPriceText, discountText, noChoiceDesText, buyPriceOldText;
  Handle<Button> buyButton;
  std::vector<Handle<PackageRewardItem>> itemList;
  BINDINGS(CustomPackagePanel, titleText, desText, buyButtonText, buyPriceText, discountText, noChoiceDesText,
           buyPriceOldText, buyButton, itemList)
};

class LevelPackageUI : public CustomPackagePanel {
  Traits Kind() const override;
};
class BaseCampUpgradePackageUI : public CustomPackagePanel {
  Traits Kind() const override;
};
class OldPlayersReturnPackageUI : public CustomPackagePanel {
  Traits Kind() const override;
};

/// Bought through its price button only: a click of its own as well would buy a second time.
class YuanPaidPackageUI : public CustomPackagePanel {
  Traits Kind() const override;
  void ShowCurrencyPrice(const CustomizeActivitySqliteData& record) override;
  void OnAwake() override {}
};
class MonsterPackageUI : public CustomPackagePanel {
  Traits Kind() const override;
  void ShowCurrencyPrice(const CustomizeActivitySqliteData& record) override;
  void OnAwake() override {}
};

/// Lays three, four or five rewards out in their own slots.
class NotPaidPackageUI : public CustomPackagePanel {
  Traits Kind() const override;
  void FillRewards(const data::CustomPackageItem& package) override;
  void OnAwake() override;

  Handle<NotPaidPackageItem> notPaidPackageItem;
  std::vector<Handle<NotPaidPackageItem>> allItemList;
  Handle<Node> layOut3, layOut4, layOut5;
  std::vector<Handle<Node>> package3List, package4List, package5List;
  BINDINGS(NotPaidPackageUI, notPaidPackageItem, layOut3, layOut4, layOut5, package3List, package4List, package5List)
};
