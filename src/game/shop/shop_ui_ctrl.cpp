/*
 * Runs the shop panel, whose five pages are all kept active while one is made visible and open to
 * touches. Opening sets the tabs and the VIP lock, shows the page, slides the panel in and
 * refreshes the page once more at the end. currentShop_ decides what ShowPage shows and which
 * model events lead to a refresh. The scroll views ask for cells by index; the resource and
 * diamond pages answer from copies held here, which must be refilled before their view is
 * refreshed, and the others read ShopModel directly.
 */
#include "game/shop/shop_ui_ctrl.h"

#include "engine/input/input.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/shop/shop_cells.h"
#include "l10n/text_expansion.h"
#include "tables/game_constants.h"

REGISTER_COMPONENT(ShopView)
REGISTER_COMPONENT(ShopUICtrl)

namespace {

constexpr TextId kBuyFourTab{220000001};
constexpr TextId kVipTab{220000026};
constexpr TextId kResourceTab{220000023};
constexpr TextId kGiftPackTab{220000002};
constexpr TextId kDiamondTab{220000003};
constexpr TextId kVipLockText{201000052};

constexpr int kBuyFourTabEvent = 1401;
constexpr int kVipTabEvent = 1402;
constexpr int kGiftPackTabEvent = 1404;
constexpr int kDiamondTabEvent = 1406;
// Marks a tab that reports nothing; ShowTab tests for it.
constexpr int kNoAnalytics = 0;

constexpr Color TAP_COLOR = Color::FromBytes(219, 205, 183);
constexpr Color NOTAP_COLOR = Color::FromBytes(178, 153, 118);

constexpr Vec2 kRewardCellSize{310, 360};
constexpr Vec2 kOfferCellSize{260, 360};
constexpr Vec2 kLockedVipLabel{-1.3f, 14.4f};
constexpr Vec2 kVipLabel{-1.3f, 0};
constexpr float kSlide = 555;
constexpr float kPageFadeSeconds = 0.1f;
/// The month cards lead the diamond list and have a screen of their own.
constexpr size_t kMonthCards = 2;

Handle<ShopUICtrl> instance;

}  // namespace

Handle<ShopUICtrl> ShopUICtrl::Instance() { return instance; }

void ShopUICtrl::OnCreate() {
  instance = Handle<ShopUICtrl>(this);
  view->closeButton->onClick.Add(this, &ShopUICtrl::Close);
  view->buyFourButton->onClick.Add(this, [this] { ShowTab(ShopType::BuyFourStore, kBuyFourTabEvent); });
  view->vipShopButton->onClick.Add(this, [this] { ShowTab(ShopType::VIPStore, kVipTabEvent); });
  view->resourceButton->onClick.Add(this, [this] { ShowTab(ShopType::ResourceStore, kNoAnalytics); });
  view->giftPackButton->onClick.Add(this, [this] {
    // The flag lives in the shared entries, not in the cells, so it would otherwise outlast a
    // change of tab.
    for (const Ref<GiftPackStoreData>& entry : ShopModel::GiftPackList()) entry->showInformation = false;
    ShowTab(ShopType::GiftPackCardStore, kGiftPackTabEvent);
  });
  view->diamondButton->onClick.Add(this, [this] { ShowTab(ShopType::DiamondStore, kDiamondTabEvent); });

  TextExpansion::SetText(view->buyFourButtonText, kBuyFourTab);
  TextExpansion::SetText(view->vipShopText, kVipTab);
  TextExpansion::SetText(view->resourceButtonText, kResourceTab);
  TextExpansion::SetText(view->giftPackButtonText, kGiftPackTab);
  TextExpansion::SetText(view->diamondButtonText, kDiamondTab);

  // The free reward leads BuyFourDataList() and gets the wider cell.
  view->buyFourKDScrollview->Event_OnCalculateItemSize = [](int index) {
    return index == 0 ? kRewardCellSize : kOfferCellSize;
  };
  // The model may have replaced the list with a shorter one since the view was given its count, so
  // the index is checked at each call. The handlers below do the same.
  view->buyFourKDScrollview->Event_OnRefreshScrollViewItem.Add(this, [](Node& cell, int index) {
    const auto& list = ShopModel::BuyFourDataList();
    if (index < std::ssize(list)) cell.GetComponent<ShopBuyFourItem>()->SetData(list[index]);
  });
  view->resourceScrollView->Event_OnRefreshScrollViewItem.Add(this, [this](Node& cell, int index) {
    if (index < std::ssize(dataList_)) cell.GetComponent<ShopResourceStoreItem>()->SetData(dataList_[index]);
  });
  view->giftPackScrollView->Event_OnRefreshScrollViewItem.Add(this, [](Node& cell, int index) {
    const auto& list = ShopModel::GiftPackList();
    if (index < std::ssize(list)) cell.GetComponent<GiftPackStoreItem>()->SetShopItemData(list[index]);
  });
  view->gemStoreScrollView->Event_OnRefreshScrollViewItem.Add(this, [this](Node& cell, int index) {
    if (index < std::ssize(diamondStoreList_))
      cell.GetComponent<GemStoreItem>()->SetShopItemData(diamondStoreList_[index]);
  });
  view->vipShopScrollView->Event_OnRefreshScrollViewItem.Add(this, [](Node& cell, int index) {
    const auto& list = ShopModel::VipShopDataList();
    if (index < std::ssize(list)) cell.GetComponent<VipShopItem>()->SetData(list[index]);
  });
  for (const auto& list : {view->buyFourKDScrollview, view->resourceScrollView, view->giftPackScrollView,
                           view->gemStoreScrollView, view->vipShopScrollView}) {
    list->Initialize(true);
  }

  ShopModel::Event_BuyFourSuccess.Add(
      this, [this] { RefreshList(view->buyFourKDScrollview, ShopModel::BuyFourDataList().size()); });
  // The copy is not taken again: its Refs share the offers whose counts have changed.
  ShopModel::Event_BuyResourceSuccess.Add(this, [this] { RefreshList(view->resourceScrollView, dataList_.size()); });
  // Only the page in view is refreshed; the other one is filled by ShowPage when it is opened.
  ShopModel::Event_RefreshPurchaseData.Add(this, [this] {
    if (currentShop_ == ShopType::GiftPackCardStore)
      RefreshList(view->giftPackScrollView, ShopModel::GiftPackList().size());
    if (currentShop_ == ShopType::DiamondStore) FillDiamondStoreList();
  });
  ShopModel::Event_BuyBlindBoxSuccess.Add(this, [this] {
    if (currentShop_ == ShopType::GiftPackCardStore)
      RefreshList(view->giftPackScrollView, ShopModel::GiftPackList().size());
  });
  ShopModel::Event_VipShopRefreshSuccess.Add(this, [this] {
    if (currentShop_ != ShopType::VIPStore) return;
    view->vipShopUICtrl->Init();
    RefreshList(view->vipShopScrollView, ShopModel::VipShopDataList().size());
  });
  view->giftPackRedDotComponent->RegisterEvent(ShopModel::GetRedCount(), ShopModel::Event_GiftPackRedDotCountChange);

  for (const auto& page :
       {view->buyFourStore, view->buildingStore, view->resourceStore, view->monthlyCardStore, view->gemStore}) {
    page->SetActive(true);
  }
  // Open() sets the other three tabs but not these two; a caller of OnShow can still name their
  // pages.
  view->diamondButton->SetActive(false);
  view->giftPackButton->SetActive(false);
}

// Comes back to the page that was shown last.
void ShopUICtrl::OnShow() { Open(currentShop_); }
void ShopUICtrl::OnShow(ShopType page) { Open(page); }

void ShopUICtrl::OnShow(ShopType page, int value) {
  storedValue_ = value;
  Open(page);
}

void ShopUICtrl::Open(ShopType page) {
  refeshVipAnimation = false;
  const GameState state = GameMgr::GetGameState();
  // A chapter offers the resource tab alone, and FightDefMap none of the three tabs set here.
  // Every other state counts as the camp and gets the VIP and limited-time tabs.
  const bool chapter = state == GameState::ChapterScene;
  const bool camp = state != GameState::FightDefMap && !chapter;
  view->resourceButton->SetActive(chapter);
  for (const auto& tab : {view->vipShopButton, view->buyFourButton}) tab->SetActive(camp);

  const int vipLevel = ConstValue(GameConst::kVipShopLevel);
  // The level itself already unlocks: if 10 is needed, 9 is locked and 10 is open. The locked
  // label sits 14.4 higher than the open one while the level text is shown.
  const bool locked = PlayerModel::GameData().Level() < vipLevel;
  view->vipShopText->GetRect().SetAnchoredPosition(locked ? kLockedVipLabel : kVipLabel);
  view->unLockLevelText->SetActive(locked);
  if (locked) TextExpansion::SetText(view->unLockLevelText, kVipLockText, vipLevel);
  view->vipShopButton->SetInteractable(!locked);

  // The page comes with its goods as the panel slides in, rather than as an empty frame under the tabs.
  currentShop_ = page;
  ShowPage(false);
  // The panel travels from -555 to 0, then goes on to 10 and settles back at 0 in two short moves.
  TransformExpansion::PlayUIAnimation(view->background, UIAnimationEnum::Appear, UIAnimationDirEnum::Up, 0.01f, true)
      .SetMoveIntervalValue(-kSlide, 0)
      .SetUIEase(Ease::InBack)
      .OnUIComplete(Guarded(this, [this, page] {
        Tweens::AnchoredMove(view->background, {0, 10}, 0.1f).SetEase(Ease::OutQuad).OnComplete(Guarded(this, [this] {
          Tweens::AnchoredMove(view->background, {0, 0}, 0.08333f);
        }));
        // The slide ends on the page named in the call, whatever currentShop_ has become in the
        // meantime.
        currentShop_ = page;
        RefreshUI();
      }));
}

void ShopUICtrl::RefreshUI(bool /*flag*/) { ShowPage(true); }

void ShopUICtrl::ShowPage(bool fade) {
  // The view's names differ from the page types: buildingStore is the VIP page and
  // monthlyCardStore the gift-pack page. With ShopType::None no entry matches, so all pages are
  // hidden and all tabs get the untapped colour.
  const std::array<std::pair<ShopType, Handle<CanvasGroup>>, 5> pages{
      {{ShopType::BuyFourStore, view->buyFourStore},
       {ShopType::VIPStore, view->buildingStore},
       {ShopType::ResourceStore, view->resourceStore},
       {ShopType::GiftPackCardStore, view->monthlyCardStore},
       {ShopType::DiamondStore, view->gemStore}}};
  for (const auto& [page, group] : pages) {
    const float alpha = page == currentShop_ ? 1.0f : 0.0f;
    if (fade) {
      Tweens::Fade(group, alpha, kPageFadeSeconds);
    } else {
      group->SetAlpha(alpha);
    }
    // Switches at once, not with the fade, so the outgoing page takes no touches during its last
    // 0.1 seconds.
    group->blocksRaycasts = page == currentShop_;
  }
  const std::array<std::pair<ShopType, Handle<Image>>, 5> tabs{
      {{ShopType::BuyFourStore, view->buyFourButtonImage},
       {ShopType::VIPStore, view->vipShopButtonImage},
       {ShopType::ResourceStore, view->resourceButtonImage},
       {ShopType::GiftPackCardStore, view->giftPackButtonImage},
       {ShopType::DiamondStore, view->diamondButtonImage}}};
  for (const auto& [page, image] : tabs) image->SetColor(page == currentShop_ ? TAP_COLOR : NOTAP_COLOR);

  switch (currentShop_) {
    case ShopType::BuyFourStore:
      RefreshList(view->buyFourKDScrollview, ShopModel::BuyFourDataList().size());
      break;
    case ShopType::ResourceStore:
      dataList_ = ShopModel::ShopUIResourceBuyMsgList();
      // Sorts the copy, so the model keeps its own order for the cache. Offers of equal level stay
      // in the model's order: levels 5, 1, 5, 3 become 1, 3, 5, 5, with the first 5 still ahead.
      std::ranges::stable_sort(dataList_, std::less(), [](const auto& offer) { return offer->lockLevel; });
      RefreshList(view->resourceScrollView, dataList_.size());
      break;
    case ShopType::GiftPackCardStore:
      RefreshList(view->giftPackScrollView, ShopModel::GiftPackList().size());
      break;
    case ShopType::DiamondStore:
      FillDiamondStoreList();
      break;
    case ShopType::VIPStore:
      RefreshList(view->vipShopScrollView, ShopModel::VipShopDataList().size());
      view->vipShopUICtrl->Init();
      break;
    default:
      break;
  }
}

void ShopUICtrl::FillDiamondStoreList() {
  const auto& all = ShopModel::DiamondList();
  // With fewer than two entries the start below would lie past the end, so the old cells are left.
  // With eight entries, cells 0 to 5 show entries 2 to 7.
  if (all.size() < kMonthCards) return;
  diamondStoreList_.assign(all.begin() + kMonthCards, all.end());
  RefreshList(view->gemStoreScrollView, diamondStoreList_.size());
}

void ShopUICtrl::RefreshList(const Handle<KDScrollView>& list, size_t count) {
  list->Refresh(static_cast<int>(count), true);
}

void ShopUICtrl::ShowTab(ShopType page, int analytics) {
  if (analytics != kNoAnalytics) GameAnalysisMgr::GameAnalysisMethod(analytics);
  // Must be set before RefreshUI, which reads the page from it.
  currentShop_ = page;
  RefreshUI();
}

// Takes over the new bubble after giving back the old one, so that at most one is held.
void ShopUICtrl::SwapMessageDialogueWindow(Loan<MessageDialogueWindow> bubble) {
  RecycleMessageDialogueWindow();
  messageDialogueWindow_ = std::move(bubble);
}

void ShopUICtrl::RecycleMessageDialogueWindow() {
  if (messageDialogueWindow_) PoolMgr_MessageDialogueWindow.RecycleOne(messageDialogueWindow_);
  // Clearing the handle lets this be called again without giving the same bubble back to the pool
  // twice.
  messageDialogueWindow_ = {};
}

void ShopUICtrl::OnUpdate() {
  const int timer = ShopModel::BuyFourRefreshTimer();
  // A timer of 0 means that none runs. Once it is closed the text keeps its last value.
  if (timer != 0 && TimerMgr::GetTimerStatus(timer) != TimerStatus::Closed) {
    view->remainTimeText->SetText(ComUtil::GetTimeStr2(TimerMgr::GetRemainTimeToSecond(timer)));
  }
  if (Input::GetMouseButtonDown() && messageDialogueWindow_) RecycleMessageDialogueWindow();
}

// The bubble goes back before the slide, so it does not hang over the moving panel. Hide() waits
// for the end of the animation, which it would otherwise cut short.
void ShopUICtrl::Close() {
  RecycleMessageDialogueWindow();
  TransformExpansion::PlayUIAnimation(view->background, UIAnimationEnum::Hide, UIAnimationDirEnum::Down)
      .SetUIEase(Ease::InBack)
      .SetAlphaAnimtionTime(1)
      .SetAlphaIntervalValue(1, 0.75f)
      .SetMoveIntervalValue(0, -kSlide)
      .OnUIComplete(Guarded(this, [this] { Hide(); }));
}
