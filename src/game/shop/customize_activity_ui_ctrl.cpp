/*
 * Shows one gift package in a window and starts its purchase. OnShow sets the title by the
 * package's type and picks one of four layouts by the template row, whose Init fills in rewards,
 * discount and price. The layouts share the record in data, the price binding and Buy, which hands
 * the record to the package model and hides the window. Windows and layouts are filled again for
 * each package, so every Init first resets what the last one left.
 */
#include "game/shop/customize_activity_ui_ctrl.h"

#include "base/format.h"
#include "engine/canvas/layout_group.h"
#include "engine/skeleton/animator.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/number_texts.h"
#include "game/animation/anim_mgr.h"
#include "game/animation/transform_animations.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/object_info.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(CustomizeBoxItem)
REGISTER_COMPONENT(CustomizeTemplateMonsterItem)
REGISTER_COMPONENT(CustomizeTemplateOneUI)
REGISTER_COMPONENT(CustomizeTemplateTwoUI)
REGISTER_COMPONENT(CustomizeTemplateThreeUI)
REGISTER_COMPONENT(CustomizeTemplateFourUI)
REGISTER_COMPONENT(CustomizeTemplateFiveUI)
REGISTER_COMPONENT(CustomizeActivityUICtrl)

namespace {

constexpr char kTitle[] = "定制礼包";
// Two hundred above the ids of the launch screen's texts, which the package screen once shared with it.
constexpr TextId kLevelTitle{217000202}, kPaidTitle{217000204}, kMonsterTitle{217000206}, kOfferTitle{217000201},
    kHoleText{217000205};
constexpr int kFallbackMonster = 520208;
/// What layout one shows of a package without rewards.
constexpr std::array<std::pair<int, int>, 5> kFallbackBoxes{
    {{520208, 1}, {520207, 1}, {520206, 1}, {720202, 1}, {720202, 1}}};
constexpr float kHighlightAfter = 0.25f;
constexpr float kStep = 0.083f, kShortStep = 0.05f;
constexpr float kLightTurnSeconds = 8;
constexpr float kMessageTilt = 33, kMessageSeconds = 0.18f, kHotFade = 0.1f, kHotStep = 0.08f;

// Waits a quarter of a second, then triggers the highlight on the buttons that are visible by
// then. Callers may therefore pass a hidden button, such as the currency button of a package sold
// through the store.
void HighlightLater(std::vector<Handle<Button>> buttons) {
  AnimMgr::TweenWait(kHighlightAfter, [buttons] {
    for (const auto& button : buttons) {
      if (button && button->GetNode().ActiveInHierarchy()) {
        button->GetNode().GetOrAddComponent<Animator>()->SetTrigger("Highlighted2");
      }
    }
  });
}

// Turns a fraction into a percentage of up to seven significant digits without trailing zeros:
// 0.25 gives 25% and 0.125 gives 12.5%.
std::string Discount(float discount) { return Format("{0}% \n OFF", fmt::format("{:.7g}", discount * 100)); }

}  // namespace

void CustomizeBoxItem::OnAwake() {
  clickButton->onClick.Add(this, [this] {
    // An id of 0 means that the box has not been filled, and a click on it opens nothing.
    if (id != 0) ComUtil::ShowItemDetailUI(id);
  });
}

void CustomizeBoxItem::Refresh(int itemId, int amount) {
  // Kept for the click handler, which reads it at the time of the click, so one subscription in
  // OnAwake serves every later refill.
  id = itemId;
  const ObjectInfo info(itemId);
  mapObjectIconImage->SetSprite(SpriteAtlasUtil::GetObjectIcon(info.Id));
  countText->SetText(std::to_string(amount));
  boxImage->SetSprite(SpriteAtlasUtil::GetObjectBox(info.Rarity));
}

void CustomizeTemplateMonsterItem::Init() {
  figure->SetData(SkeletonData::Find(std::to_string(kFallbackMonster)));
  figure->Loop("idle");
}

void CustomizeTemplateUI::Buy() {
  CustomizeActivityModel::BuyOneCustomPackage(data);
  // The window goes at once, without waiting for the store or the server; the model handles the
  // result on its own.
  UIMgr::HideUI<CustomizeActivityUICtrl>();
}

// Makes the button show a cost and buy on a click when the player has enough. Expects a
// BuyNumericalValueButton on the same node as the button.
void CustomizeTemplateUI::BindPrice(const Handle<Button>& button, int costId, int costCount) {
  const auto price = button->GetComponent<BuyNumericalValueButton>();
  price->InitData(costId, costCount, true);
  // Init binds the price again for every package shown. Without this removal the handlers would
  // pile up, and one click would buy as many times as the layout had been filled.
  price->Event_BuyNumericalValueButtonClickForUserDiamond.RemoveAll(this);
  price->Event_BuyNumericalValueButtonClickForUserDiamond.Add(this, [this](bool enough, int) {
    if (enough) Buy();
  });
}

void CustomizeTemplateOneUI::OnAwake() { buyButton->onClick.Add(this, &CustomizeTemplateOneUI::Buy); }

void CustomizeTemplateOneUI::Init(Ref<CustomizeActivitySqliteData> record) {
  data = std::move(record);
  const ActivityTemplateTableData& row = *data->tableData;
  const data::CustomPackageItem& package = data->customPackageItem;
  TextExpansion::SetText(activityDesText, TextId{row.title});
  TextExpansion::SetText(activityDesText2, TextId{row.description});
  priceText->SetText(std::to_string(package.vipexp()));
  discountPriceText->SetText(Discount(row.discount));

  // All boxes are hidden first, since an earlier package may have filled more of them: going from
  // five rewards to two must leave three hidden.
  for (const auto& box : itemList) box->SetActive(false);
  // More rewards than boxes show the first ones.
  if (package.itemlist_size() > 0) {
    for (int i = 0; i < std::min<int>(package.itemlist_size(), std::ssize(itemList)); ++i) {
      itemList[i]->SetActive(true);
      itemList[i]->Refresh(static_cast<int>(package.itemlist(i).id()), static_cast<int>(package.itemlist(i).count()));
    }
  } else {
    for (size_t i = 0; i < std::min(kFallbackBoxes.size(), itemList.size()); ++i) {
      itemList[i]->SetActive(true);
      itemList[i]->Refresh(kFallbackBoxes[i].first, kFallbackBoxes[i].second);
    }
  }

  buyButton->SetActive(false);
  buyNumericalValueButton->SetActive(false);
  // A package with a recharge code shows the store button with its price in dollars, any other the
  // button with the currency cost. Both were hidden above, so one of the two is visible.
  if (package.rechargecode() != 0) {
    buyButton->SetActive(true);
    if (const auto product = TableDataMgr::TryGetSingleProductIdTableData(row.rechargeCode)) {
      // Replaces the vipexp number written above; without a product row that number stays.
      priceText->SetText(Format("{0}$", fmt::format("{:.7g}", product->priceUS)));
    }
  } else {
    BindPrice(buyNumericalValueButton, package.spendmaterial().variable(), package.spendmaterial().count());
    buyNumericalValueButton->SetActive(true);
  }
  // Added whichever way the package is sold; HighlightLater passes over it while it is hidden.
  std::vector<Handle<Button>> highlighted{buyNumericalValueButton};
  for (const auto& box : itemList) highlighted.push_back(box->clickButton);
  HighlightLater(highlighted);
}

void CustomizeTemplateTwoUI::Init(Ref<CustomizeActivitySqliteData> record) {
  data = std::move(record);
  // Gives the last package's cells back to the pool before the list is cleared, because the list
  // is the layout's record of what it has borrowed.
  for (const auto& cell : monsterItemList) PoolMgr_CustomizeTemplateMonsterItem.RecycleOne(cell);
  monsterItemList.clear();
  rewardList.clear();
  // The rows of the package's rewards, one cell each.
  for (const data::CommonItem& item : data->customPackageItem.itemlist()) {
    rewardList.push_back({static_cast<int>(item.id()), static_cast<int>(item.count())});
  }
  const int count = static_cast<int>(rewardList.size());
  // Shows a line and sets its position and spacing. A negative spacing lets neighbouring cells
  // overlap; a line without a layout group just gets the position.
  const auto row = [](const Handle<Node>& line, float spacing, Vec2 position) {
    line->SetActive(true);
    line->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    if (const auto layout = line->GetComponent<LayoutGroup>()) layout->SetGap(Vec2(spacing));
  };
  const auto place = [this](const Handle<Node>& line, float plate) {
    const Loan<CustomizeTemplateMonsterItem> cell = PoolMgr_CustomizeTemplateMonsterItem.Get();
    // Parent and scales are set on every use, because a cell from the pool may still carry those
    // of its last place.
    cell->GetNode().SetParent(line);
    cell->GetNode().SetLocalScale(1);
    cell->basePlateImage->GetNode().SetLocalScale(plate);
    cell->Init();
    monsterItemList.push_back(cell);
  };
  // Five rewards are split into two above and three below. Any other number uses the lower line
  // alone.
  if (count == 5) {
    row(upTransform, -139.7f, {-6, 90});
    row(downTransform, 30.08f, {2, -37.7f});
    for (int i = 0; i < 2; ++i) place(upTransform, 0.7f);
    for (int i = 0; i < 3; ++i) place(downTransform, 0.7f);
  } else {
    upTransform->SetActive(false);
    if (count == 4) row(downTransform, -5.8f, {1, 9});
    if (count == 3) row(downTransform, -84.46f, {12, 9});
    if (count == 2) row(downTransform, -209, {2, 10});
    // Covers none, one, and more than five.
    if (count < 2 || count > 5) row(downTransform, -209, {-1.4f, -2.6f});
    // At most five cells fit, so seven rewards give five cells in one line. A single reward gets
    // its base plate at full size, the others at 0.7.
    for (int i = 0; i < std::min(count, 5); ++i) place(downTransform, count == 1 ? 1.0f : 0.7f);
  }
  const int price = static_cast<int>(data->tableData->discount * data->customPackageItem.spendmaterial().count());
  BindPrice(buyButton, data::VariableDiamond, price);
  discountPriceText->SetText(Discount(data->tableData->discount));
  HighlightLater({buyButton});
}

void CustomizeTemplateThreeUI::OnAwake() { buyButton->onClick.Add(this, &CustomizeTemplateThreeUI::Buy); }

void CustomizeTemplateThreeUI::Init(Ref<CustomizeActivitySqliteData> record) {
  data = std::move(record);
  const ActivityTemplateTableData& row = *data->tableData;
  const data::CustomPackageItem& package = data->customPackageItem;
  TextExpansion::SetText(activityDesText, TextId{row.description});
  priceText->SetText(std::to_string(package.vipexp()));
  discountPriceText->SetText(Discount(row.discount));
  // Shows the count of the first reward alone; a package without rewards leaves the text empty.
  costHolyWaterCountText->SetText(package.itemlist_size() > 0 ? std::to_string(package.itemlist(0).count()) : "");
  buyButton->SetActive(false);
  buyNumericalValueButton->SetActive(false);
  // The template row's currency decides here: with one, the button shows that cost; without one,
  // the plain buy button appears.
  if (row.currency) {
    BindPrice(buyNumericalValueButton, row.currency->id, row.currency->count);
    buyNumericalValueButton->SetActive(true);
  } else {
    buyButton->SetActive(true);
  }
  HighlightLater({buyNumericalValueButton});
}

void CustomizeTemplateFourUI::Init(Ref<CustomizeActivitySqliteData> record) {
  data = std::move(record);
  const data::CustomPackageItem& package = data->customPackageItem;
  // A package without its monster, or without its diamonds, leaves those parts empty.
  if (package.itemlist_size() > 0) {
    // This layout reads the rewards by position: the first is the monster, the second the
    // diamonds.
    const ObjectInfo monster(static_cast<int>(package.itemlist(0).id()));
    figure->SetData(SkeletonData::Find(std::to_string(monster.Id)));
    figure->Loop("idle");
    monsterDesText->SetText(Format("LV.{0} \n {1} \n {2}", monster.Level, monster.Name, package.itemlist(0).count()));
    qualityImage->SetSprite(SpriteAtlasUtil::GetObjectRarity(monster.Rarity));
  }
  TextExpansion::SetText(holeSqleText, kHoleText);
  for (const auto& light : ligtingImageList) {
    // Ends the rotation started by an earlier Init; otherwise each showing would add another one
    // to the same light.
    Tweens::Kill(light->GetNode());
    AnimMgr::PlayRotateAnimation(light->GetNode(), {0, 0, 360}, kLightTurnSeconds);
  }
  diamondCountText->SetText(package.itemlist_size() > 1 ? std::to_string(package.itemlist(1).count()) : "");
  BindPrice(buyNumericalValueButton, package.spendmaterial().variable(), package.spendmaterial().count());

  // The start state of the entrance: the message tilted and transparent, the tag invisible. It is
  // set here so that neither shows during the wait below.
  msgCanvasGroup->GetNode().SetLocalRotation({0, 0, kMessageTilt});
  msgCanvasGroup->SetAlpha(0);
  hotTag->SetAlpha(0);
  hotTag->GetNode().SetLocalScale(0);
  AnimMgr::TweenWait(kHighlightAfter, Guarded(this, [this] {
                       msgCanvasGroup->GetNode().SetLocalRotation({0, 0, kMessageTilt});
                       msgCanvasGroup->SetAlpha(0);
                       hotTag->SetAlpha(0);
                       // Scale 0 has kept the tag hidden until now; from here its transparency
                       // does, and the pulse starts from full size.
                       hotTag->GetNode().SetLocalScale(1);
                       const Handle<Node> tag = hotTag->GetNode();
                       // The message turns upright and fades in together over 0.18 seconds. Then
                       // the tag fades in over 0.1 seconds while its three scale steps take 0.24,
                       // so the whole entrance ends about 0.67 seconds after Init.
                       Sequence()
                           .Append(Tweens::LocalRotate(msgCanvasGroup->GetNode(), {0, 0, 0}, kMessageSeconds))
                           .Join(Tweens::Fade(msgCanvasGroup, 1, kMessageSeconds))
                           .Append(Tweens::Fade(hotTag, 1, kHotFade))
                           .Join(Sequence()
                                     .Append(Tweens::Scale(tag, 1.05f, kHotStep))
                                     .Append(Tweens::Scale(tag, 0.9f, kHotStep))
                                     .Append(Tweens::Scale(tag, 1, kHotStep)));
                       // Adds a wait of its own, so the button is highlighted about half a second
                       // after Init.
                       HighlightLater({buyNumericalValueButton});
                     }));
}

void CustomizeActivityUICtrl::OnCreate() {
  titleText->SetText(kTitle);
  closeButton->onClick.Add(this, &CustomizeActivityUICtrl::Close);
}

void CustomizeActivityUICtrl::OnShow(Ref<CustomizeActivitySqliteData> offer) {
  data = std::move(offer);
  // A zero time stands in the label until the first OnUpdate writes the real one.
  remainTimeText->SetText(ComUtil::GetTimeStr2(0));
  // The floor, the figure and the flags are flattened or shrunk to nothing before the panel
  // appears, so they stay out of sight until PlayDecoration runs at the end of that animation.
  floorBgCanvasGroup->SetLocalScale({1, 0, 1});
  npcIconImage->SetLocalScale({1, 0, 1});
  for (const auto& flag : flagshipImageList) flag->SetLocalScale(0);
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Appear).OnUIComplete(Guarded(this, [this] {
    PlayDecoration();
  }));

  // Types outside these cases leave the label's text as it is.
  switch (static_cast<GiftType>(data->CustomizeActivityType())) {
    case GiftType::Level:
      TextExpansion::SetText(titleText, kLevelTitle);
      break;
    case GiftType::YuanPaid:
      TextExpansion::SetText(titleText, kPaidTitle);
      break;
    case GiftType::Monster:
      TextExpansion::SetText(titleText, kMonsterTitle);
      break;
    case GiftType::LongTimeUnPaid:
    case GiftType::OldPlayersReturn:
      TextExpansion::SetText(titleText, kOfferTitle);
      break;
    default:
      break;
  }
  // All layouts are hidden first, as the window may last have shown another one.
  oneUI->SetActive(false);
  twoUI->SetActive(false);
  threeUI->SetActive(false);
  fourUI->SetActive(false);
  Handle<CustomizeTemplateUI> layout;
  switch (data->tableData->templateType) {
    case 1:
    // Template types 1 and 5 share the first layout.
    case 5:
      layout = oneUI;
      break;
    case 2:
      layout = twoUI;
      break;
    case 3:
      layout = threeUI;
      break;
    case 4:
      layout = fourUI;
      break;
    default:
      // An unknown template type leaves the window open with its title and time but no layout.
      return;
  }
  layout->SetActive(true);
  layout->Init(data);
}

void CustomizeActivityUICtrl::OnUpdate() {
  // Null until the first OnShow. The label reads the record's timer on each update, so it falls to
  // zero when the timer closes, while the window stays open.
  if (data) remainTimeText->SetText(ComUtil::GetTimeStr2(data->RemainTime()));
}

// Lets the decorations spring up, each overshooting its final size and then settling. The
// sequences start together: the floor takes about 0.17 seconds, the figure about 0.22.
void CustomizeActivityUICtrl::PlayDecoration() {
  const Handle<Node> floor = floorBgCanvasGroup, npc = npcIconImage;
  floor->SetLocalScale({1, 0, 1});
  Sequence().Append(Tweens::ScaleY(floor, 1.25f, kStep)).Append(Tweens::ScaleY(floor, 1, kStep));
  npc->SetLocalScale({1, 0, 1});
  Sequence()
      .Append(Tweens::ScaleY(npc, 1.05f, kStep))
      .Append(Tweens::ScaleY(npc, 0.9f, kShortStep))
      .Append(Tweens::ScaleY(npc, 1, kStep));
  for (size_t i = 0; i < flagshipImageList.size(); ++i) {
    const Handle<Node> flag = flagshipImageList[i];
    flag->SetLocalScale(0);
    // The first flag keeps its direction and the others are mirrored by a negative x scale: the
    // second one goes to -1.05 and settles at -1.
    const float mirror = i == 0 ? 1 : -1;
    Sequence()
        .Append(Tweens::Scale(flag, Vec3(1.05f * mirror, 1.05f, 1), kStep))
        .Append(Tweens::Scale(flag, Vec3(mirror, 1, 1), kStep));
  }
}

void CustomizeActivityUICtrl::Close() {
  // The window is hidden once the closing animation has ended; hiding it at once would cut the
  // animation off.
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] {
    UIMgr::HideUI(*this);
  }));
}
