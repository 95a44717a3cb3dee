/*
 * Runs the lottery window: the main panel with the draw buttons, the list of possible heroes and
 * the odds table, which LotteryStoreUICtrl connects through their events. A draw goes from a
 * button through LotteryModel to the server and returns as Event_LotterySuccess, which plays the
 * chest and opens the reward cards. Only when those are closed does the lucky bar move to its new
 * value. The field oldSchedule ties this together: it holds the bar's share from before the draw,
 * or -1 when nothing is to be animated. Init writes the bar and gift buttons at once for -1 and
 * otherwise leaves them to AnimateBar, so it must be set before a request is sent or Init is
 * called.
 */
#include "game/shop/lottery_store_ui_ctrl.h"

#include <cmath>

#include "base/format.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/toggle.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "engine/tween/tween.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/number_texts.h"
#include "framework/player_profile.h"
#include "framework/timer_mgr.h"
#include "framework/vfx_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/animation/message_dialogue_window.h"
#include "game/common/com_util/object_offsets.h"
#include "game/hud/object_box.h"
#include "game/hud/supply_bars.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/hud/widgets/buy_numerical_value_button.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "game/shop/lottery_reward_show_ui.h"
#include "game/shop/shop_model.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(LotteryMainUI)
REGISTER_COMPONENT(LotteryStoreItem)
REGISTER_COMPONENT(HeroesPoolUI)
REGISTER_COMPONENT(LotteryProbabilityDisplayUI)
REGISTER_COMPONENT(LotteryStoreUIView)
REGISTER_COMPONENT(LotteryStoreUICtrl)

namespace {

constexpr TextId kLuckyText{223000001}, kGiftDesText{223000002}, kSkipText{223000003}, kPrizeText{223000004},
    kFreeText{223000005}, kOnceCostText{223000006}, kManyCostText{223000007}, kFreeTimeText{223000008},
    kPoolTitle{223000009}, kPoolText{223000010}, kOddsTitle{223000011}, kOddsText{223000012};
// The most gift buttons shown, however many lucky rewards are waiting.
constexpr int kGiftButtons = 5;
constexpr float kBarSeconds = 0.5f;
constexpr float kGiftFlySeconds = 0.3f;
constexpr float kTipScale = 0.65f;
constexpr int kLayerLift = 10;
constexpr float kMusicWhileOpen = 0.7f;
constexpr int kBubbleMaxWidth = 300;
constexpr int kBubbleBelow = -1;
constexpr int kDefenceSection = 1;
// The table rows behind the odds columns, one per line of the level text written in OnAwake.
constexpr std::array kOddsRows{2, 3, 4};
const char* const kTicketsValue = "抽奖券";
const char* const kDiamondsValue = "钻石";

namespace Analytics {
constexpr int kOnce = 1301, kMany = 1302, kFree = 1303, kFreeInTutorial = 11102, kPool = 1305, kOdds = 1306,
              kGift = 1307, kSkip = 1308, kOncePaidWith = 11104, kManyPaidWith = 11105;
}

// Walks up from the node and takes the order of the nearest canvas, or 0 if there is none.
int CanvasOrder(const Node& node) {
  for (const Node* at = &node; at; at = at->Parent().Get()) {
    if (const auto canvas = at->GetComponent<Canvas>()) return canvas->SortingOrder();
  }
  return 0;
}

bool SkipsShow() { return SettingModel::IsOn(SwitchSettingEnum::Lottery_Animation); }

/// A fraction written as a percentage: rounded to four places, then in general form.
std::string Percent(float probability) {
  // Rounding in double removes the noise of the float, and 15 digits hide what the multiplication
  // adds. 0.1234567 becomes 0.1235 and prints as 12.35; 0.07 prints as 7, without trailing zeros.
  const double rounded = std::round(static_cast<double>(probability) * 10000) / 10000;
  return fmt::format("{:.15g}", rounded * 100);
}

// Shows the ticket price when the tickets suffice. Otherwise it shows the diamond price, even if
// the player cannot pay that either.
void SetCost(const Handle<Button>& button, bool tickets, data::Variable ticket, int ticketCount, data::Variable price,
             int priceCount) {
  const auto cost = button->GetComponent<BuyNumericalValueButton>();
  if (tickets) {
    cost->InitData(ticket, ticketCount, true);
  } else {
    cost->InitData(price, priceCount, true);
  }
}

}  // namespace

void LotteryMainUI::OnAwake() {
  backButton->onClick.Add(this, [] { UIMgr::HideUI<LotteryStoreUICtrl>(); });
  showRewardButton->onClick.Add(this, [this] {
    GameAnalysisMgr::GameAnalysisMethod(Analytics::kPool);
    Event_OnShowRewardButtonClick.Raise();
  });
  freeButton->onClick.Add(this, [] {
    GameAnalysisMgr::GameAnalysisMethod(Analytics::kFree);
    // Before the defence section of the tutorial is completed, the free draw is also reported
    // under an event of its own.
    if (!NoviceGuideSystem::IsCompleted(kDefenceSection)) {
      GameAnalysisMgr::GameAnalysisMethod(Analytics::kFreeInTutorial);
    }
    // The amount of 0 makes this the free draw; the supply named here is then not read.
    LotteryModel::Server_Lottery(LotteryType::DeluxeDiamond, 1, 0, data::VariableDiamond);
  });
  oneButton->GetComponent<BuyNumericalValueButton>()->Event_BuyNumericalValueButtonClickForUserDiamond.Add(
      this, [this](bool, int) { DrawOnce(); });
  sixButton->GetComponent<BuyNumericalValueButton>()->Event_BuyNumericalValueButtonClickForUserDiamond.Add(
      this, [this](bool, int) { DrawMany(); });
  for (int i = 0; i < std::ssize(giftButton); ++i) {
    giftButton[i]->onClick.Add(this, [this, i] { ClaimGift(i); });
  }
  giftDesButton->onClick.Add(this, [this] {
    const auto bubble = PoolMgr_MessageDialogueWindow.GetDialogueWindow(
        giftDesButton->GetNode().Position(), kBubbleBelow, L10Mgr::GetText(kGiftDesText), kBubbleMaxWidth, true);
  });
  // On means that the opening animations are skipped, as SkipsShow reads it.
  skipToggle->onValueChanged.Add(this, [](bool on) {
    GameAnalysisMgr::GameAnalysisMethod(Analytics::kSkip, Format("{0}", on ? "True" : "False"));
    SettingModel::ChangeSwitch(SwitchSettingEnum::Lottery_Animation, on);
  });

  TextExpansion::SetText(luckyValueText, kLuckyText);
  TextExpansion::SetText(skipVideoText, kSkipText);
  TextExpansion::SetText(freeButtonText, kFreeText);
  TextExpansion::SetText(oneCostText, kOnceCostText);
  TextExpansion::SetText(freeCostText, kOnceCostText);
  TextExpansion::SetText(sixCostText, kManyCostText);
  TextExpansion::SetText(prizeDesText, kPrizeText);
  WriteTickets();
  diamondBarComponent->Refresh();
  // The cooldown has ended. Even with the window closed oldSchedule is reset, so no bar animation
  // is left pending.
  LotteryModel::Event_LotteryRefresh.Add(this, [this](Ref<LotteryData> lottery) {
    oldSchedule = -1;
    if (UIMgr::IsOpen<LotteryStoreUICtrl>()) Init(lottery);
  });
  LotteryModel::Event_LotterySuccess.Add(this, &LotteryMainUI::OnLotterySuccess);
  // The bar waits for the cards to be closed, since they would hide its movement.
  lotteryRewardShowUI->Event_ShowRewardOver.Add(this, &LotteryMainUI::AnimateBar);
  // Set without notifying, or the handler above would report a click and write the setting back.
  skipToggle->SetIsOnWithoutNotify(SkipsShow());
}

// Tickets are followed only while the panel is enabled. OnDisable removes the handler again, so
// repeated opening does not pile up subscriptions, and Init writes the count for changes missed in
// between.
void LotteryMainUI::OnEnable() {
  PlayerModel::GameData().Event_AdvancedDiamondLotteryTicketChanged.Add(this, [this](int) { WriteTickets(); });
}

void LotteryMainUI::OnDisable() { PlayerModel::GameData().Event_AdvancedDiamondLotteryTicketChanged.Remove(this); }

// Refreshes the countdown on each update and hides it as soon as the free draw is there.
void LotteryMainUI::OnUpdate() {
  const bool counting = lotteryData && lotteryData->RemainTime() > 0;
  freeTimeText->SetActive(counting);
  if (counting) TextExpansion::SetText(freeTimeText, kFreeTimeText, ComUtil::GetTimeStr2(lotteryData->RemainTime()));
}

void LotteryMainUI::WriteTickets() {
  lotteryTicketText->SetText(std::to_string(PlayerModel::GameData().LotteryTicket()));
}

// Brings the whole panel in line with the lottery entry: costs, free draw, bar and tutorial. It
// runs on opening, after each draw and on refresh events, so it has to be repeatable.
void LotteryMainUI::Init(Ref<LotteryData> lottery) {
  lotteryData = std::move(lottery);
  treasureChest->Loop("idle");
  WriteTickets();

  const auto [manyTickets, manyDiamonds, ticket, price] =
      LotteryModel::CheckLotteryCostState(LotteryType::DeluxeDiamond, LotteryModel::LotteryManyCost());
  SetCost(sixButton, manyTickets, ticket, LotteryModel::LotteryManyCost(), price, LotteryModel::ManyCostValue());
  const auto [onceTickets, onceDiamonds, onceTicket, oncePrice] =
      LotteryModel::CheckLotteryCostState(LotteryType::DeluxeDiamond, LotteryModel::LotteryOnceCost());
  SetCost(oneButton, onceTickets, onceTicket, LotteryModel::LotteryOnceCost(), oncePrice,
          LotteryModel::OnceCostValue());

  const bool counting = lotteryData->RemainTime() != 0;
  if (counting) {
    TextExpansion::SetText(freeTimeText, kFreeTimeText, ComUtil::GetTimeStr2(lotteryData->RemainTime()));
  }
  // The free button and the paid single draw take turns: exactly one of them is visible.
  freeButton->SetActive(!counting);
  oneButton->SetActive(counting);
  freeTimeText->SetActive(counting);

  // After a draw the lucky value has already grown while the cards are still being shown. The old
  // bar, text and gift buttons stay until AnimateBar, which needs the old state to start from.
  if (oldSchedule == -1) {
    SetGiftButton();
    WriteLuckyText();
    progressImage->SetFillAmount(lotteryData->ProgressValue());
    progressSliderImage->GetRect().SetAnchoredPosition({lotteryData->ProgressValue() * kBarLength, 0});
    progressSliderValue = progressSliderImage->GetRect().AnchoredPosition();
  }

  // Moves the lottery tutorial along. A locked section jumps to step Lottery_70010 and is unlocked
  // there; one waiting at Lottery_70000 goes one step forward. In other states it is left alone,
  // so calling Init again does not restart it.
  if (const auto section = NoviceGuideSystem::GetSection(NoviceGuideSection::Lottery)) {
    if (section->state == NoviceGuideState::Locked) {
      section->currentIndex = NoviceGuideMgr::Lottery_70010;
      section->state = NoviceGuideState::Unlocked;
      NoviceGuideSystem::UnlockTheGuide(NoviceGuideMgr::Lottery_70010);
    } else if (section->state == NoviceGuideState::Unlocked && section->currentIndex == NoviceGuideMgr::Lottery_70000) {
      NoviceGuideSystem::Forward(NoviceGuideSection::Lottery);
    }
  }
}

// Writes the progress since the last full threshold: a lucky value of 130 with a threshold of 100
// gives (30/100).
void LotteryMainUI::WriteLuckyText() {
  TextExpansion::SetText(
      luckyValueText, kLuckyText,
      TextAffixes{.hString = Format("<color=#FFE229>({0}/{1})</color>", static_cast<int>(lotteryData->ProgressCount()),
                                    LotteryModel::LuckyThreshold())});
}

// Hides all gift buttons, then shows one per waiting reward from the left. With 7 waiting, 5
// appear; the size of the list is a further limit, so the index stays inside it.
void LotteryMainUI::SetGiftButton() {
  for (const auto& button : giftButton) button->SetActive(false);
  const int shown = std::min<int>({kGiftButtons, lotteryData->ExtraRewardCount(), static_cast<int>(giftButton.size())});
  for (int i = 0; i < shown; ++i) {
    // Each pass takes back the tip of the pass before, so only the last button shown carries one.
    // Once a gift has been tapped, the saved profile flag stops the tip altogether.
    PoolMgr_ObjectTip::RecycleAllUITip();
    objectTip = {};
    if (!PlayerProfile::LoadLotteryExtraTip()) {
      objectTip =
          PoolMgr_ObjectTip::GetLotteryStoreTip(giftButton[i]->GetNode(), "UI", CanvasOrder(GetNode()) + kLayerLift);
      objectTip->GetNode().SetLocalScale(kTipScale);
    }
    giftButton[i]->SetActive(true);
  }
}

// Must run before the draw is sent: the reply changes the lucky value, and the old share could not
// be read afterwards.
void LotteryMainUI::RememberBar() {
  oldSchedule = lotteryData->ProgressValue();
  progressSliderValue = progressSliderImage->GetRect().AnchoredPosition();
}

// The index only says which button to hide. The request names no particular gift, since the
// waiting rewards are just whole thresholds of the lucky value.
void LotteryMainUI::ClaimGift(int index) {
  GameAnalysisMgr::GameAnalysisMethod(Analytics::kGift);
  if (lotteryData->luckyValue >= LotteryModel::LuckyThreshold()) {
    // A claim takes off exactly one threshold and leaves the bar's share as it was, so there is
    // nothing to animate and Init may redraw everything.
    oldSchedule = -1;
    progressSliderValue = progressSliderImage->GetRect().AnchoredPosition();
    // With up to five waiting, each has its own button and this one goes. With six, five remain
    // after the claim, so all five buttons stay. The count is read before the reply lowers it.
    if (lotteryData->ExtraRewardCount() <= kGiftButtons) giftButton[index]->SetActive(false);
    LotteryModel::Server_GetLuckyValueReward();
  }
  // A tap on a gift shows that the player knows the button, so the tip is not offered again.
  PlayerProfile::SaveLotteryExtraTip(true);
  if (objectTip) objectTip->SetActive(false);
}

void LotteryMainUI::DrawOnce() {
  GameAnalysisMgr::GameAnalysisMethod(Analytics::kOnce);
  const auto [tickets, diamonds, ticket, price] =
      LotteryModel::CheckLotteryCostState(LotteryType::DeluxeDiamond, LotteryModel::LotteryOnceCost());
  // The model tells a player short of both what is missing, and sends nothing.
  if (!tickets && !diamonds) {
    return LotteryModel::Lottery(LotteryType::DeluxeDiamond, LotteryModel::LotteryTableRow(),
                                 LotteryModel::LotteryOnceCost());
  }
  // Done only once the draw can be paid for; a refused draw leaves oldSchedule untouched.
  RememberBar();
  SoundMgr::PlayGameVioce(Sounds::kLottery);
  LotteryModel::Lottery(LotteryType::DeluxeDiamond, LotteryModel::LotteryTableRow(), LotteryModel::LotteryOnceCost());
  // Uses the answer from before the draw. Lottery also prefers tickets, so the reported supply
  // follows the same order.
  GameAnalysisMgr::GameAnalysisMethod(Analytics::kOncePaidWith, tickets ? kTicketsValue : kDiamondsValue);
}

// The batch version of DrawOnce, with the same early exit for a player short of both supplies.
void LotteryMainUI::DrawMany() {
  GameAnalysisMgr::GameAnalysisMethod(Analytics::kMany);
  const auto [tickets, diamonds, ticket, price] =
      LotteryModel::CheckLotteryCostState(LotteryType::DeluxeDiamond, LotteryModel::LotteryManyCost());
  if (!tickets && !diamonds) {
    return LotteryModel::Lottery(LotteryType::DeluxeDiamond, LotteryModel::LotteryTableRow(),
                                 LotteryModel::LotteryManyCost());
  }
  GameAnalysisMgr::GameAnalysisMethod(Analytics::kManyPaidWith, tickets ? kTicketsValue : kDiamondsValue);
  SoundMgr::PlayGameVioce(Sounds::kLotteryMany);
  RememberBar();
  LotteryModel::Lottery(LotteryType::DeluxeDiamond, LotteryModel::LotteryTableRow(), LotteryModel::LotteryManyCost());
}

// Init runs here to update costs and the free button behind the cards. After a draw it leaves the
// bar alone, because oldSchedule is still set.
void LotteryMainUI::OpenShow(const data::RewardData& reward) {
  lotteryRewardShowUI->ShowReward(reward);
  if (!LotteryModel::LotteryList().empty()) Init(LotteryModel::LotteryList().front());
}

// Handles claimed gifts as well as draws: the model reports a claim as a single draw, so it plays
// "open". With the animations skipped the cards come up directly.
void LotteryMainUI::OnLotterySuccess(Ref<LotteryData>, network::LotteryPlayType type, const data::RewardData& reward) {
  if (SkipsShow()) return OpenShow(reward);
  const char* animation = nullptr;
  if (type == network::LotteryPlayTypeConsecutive) animation = "open2";
  if (type == network::LotteryPlayTypeSingle) animation = "open";
  if (!animation) return;
  lotteryUIImage->SetActive(true);
  lotterySkeleton->Play(animation);
  // The cards appear at the moment marked by the "open" event inside the animation, while the
  // chest is hidden only at the animation's end. The timer keeps its own copy of the reward, which
  // it needs after this call has returned.
  const float openAt = ComUtil::GetSkeletonAnimationEventTime(*lotterySkeleton->Data(), animation, "open");
  TimerMgr::StartOneTimerWithSecond(openAt, Guarded(this, [this, reward] { OpenShow(reward); }), true);
  TimerMgr::StartOneTimerWithSecond(lotterySkeleton->Length(animation),
                                    Guarded(this,
                                            [this] {
                                              lotteryUIImage->SetActive(false);
                                              lotterySkeleton->Loop("idle");
                                            }),
                                    true);
}

// Moves the bar from the remembered share to the current one. It does nothing after a claim or
// refresh, where oldSchedule is -1, or when the share has not changed.
void LotteryMainUI::AnimateBar() {
  if (oldSchedule == -1) return;
  const float next = lotteryData->ProgressValue();
  const float old = oldSchedule;
  if (next == old) return;
  const Handle<Node> marker = progressSliderImage->GetNode();
  // Puts the bar and marker back to where they stood before the draw, so the movement starts from
  // there.
  progressImage->SetFillAmount(old);
  progressSliderImage->GetRect().SetAnchoredPosition(progressSliderValue);
  WriteLuckyText();
  // The tweens hold the image handle by value, because they go on running after this function has
  // returned.
  const auto fill = [image = progressImage](float to, float seconds) {
    return Tweens::To([image] { return image->FillAmount(); }, [image](float value) { image->SetFillAmount(value); },
                      to, seconds);
  };
  // No threshold was crossed: from 20 to 50 of 100, the bar simply grows from 0.2 to 0.5.
  if (next > old) {
    fill(next, kBarSeconds);
    Tweens::AnchoredMoveX(marker, next * kBarLength, kBarSeconds);
    return;
  }
  // A smaller share means that a threshold was passed. From 80 to 110 of 100, the bar fills from
  // 0.8 to 1, the chest opens, and after a pause the bar grows from 0 to 0.1.
  Sequence()
      .Append(fill(1, kBarSeconds)
                  .OnComplete(Guarded(this,
                                      [this] {
                                        treasureChest->Play("open");
                                        TimerMgr::StartOneTimerWithSecond(
                                            treasureChest->Length("open"),
                                            Guarded(this, [this] { treasureChest->Loop("idle"); }), true);
                                      })))
      .AppendInterval(kBarSeconds)
      .Append(
          Tweens::Value(0, next, kBarSeconds, [image = progressImage](float value) { image->SetFillAmount(value); }));
  // The marker keeps the same three steps of half a second as the bar, but slides back from the
  // end to its new place instead of starting again at zero.
  Sequence()
      .Append(Tweens::AnchoredMoveX(marker, kBarLength, kBarSeconds))
      .AppendInterval(kBarSeconds)
      .Append(Tweens::AnchoredMoveX(marker, next * kBarLength, kBarSeconds));
  TimerMgr::StartOneTimerWithSecond(treasureChest->Length("open"), Guarded(this, [this] { RevealGift(); }), true);
}

void LotteryMainUI::RevealGift() {
  if (lotteryData->ExtraRewardCount() > kGiftButtons - 1) return;
  // Takes the first hidden button for the new gift; with none hidden there is nothing to reveal.
  const auto hidden = std::ranges::find_if(giftButton, [](const auto& button) { return !button->ActiveSelf(); });
  if (hidden == giftButton.end()) return;
  const Handle<Button> button = *hidden;
  button->SetActive(true);
  const Handle<Node> content = button->GetNode().Child(0);
  // Without a child to move, the buttons are simply set to their final state.
  if (!content) return SetGiftButton();
  // Back to its own place in the button, which the row may not have laid out yet.
  const Vec3 home = content->LocalPosition();
  // The content starts at the gift description button and flies to its home position. Different
  // curves for x and y bend the path.
  content->SetPosition(giftDesButton->GetNode().Position());
  content->SetLocalScale(1);
  // At the end SetGiftButton sets all buttons from the actual count, which also covers a draw that
  // earned several gifts at once.
  Sequence()
      .Append(Tweens::LocalMoveX(content, home.x, kGiftFlySeconds).SetEase(TipFlyMgr::X_Curve()))
      .Join(Tweens::LocalMoveY(content, home.y, kGiftFlySeconds).SetEase(TipFlyMgr::Y_Curve()))
      .OnComplete(Guarded(this, [this] { SetGiftButton(); }));
}

void HeroesPoolUI::OnAwake() {
  TextExpansion::SetText(heroesPoolText, kPoolTitle);
  TextExpansion::SetText(desText, kPoolText);
  heroesCloseButton->onClick.Add(this, [this] { Event_OnHeroesCloseButtonClick.Raise(); });
  helpButton->onClick.Add(this, [this] { Event_HelpButtonClick.Raise(); });
  heroesPoolScrollView->Initialize(false);
}

void HeroesPoolUI::Init() {
  lotteryList = TableDataMgr::GetAllLotteryTableData();
  // Highest id first.
  std::ranges::sort(lotteryList, std::greater{}, [](const auto& row) { return row->id; });
  heroesPoolScrollView->Fill<LotteryStoreItem>(lotteryList, [](LotteryStoreItem& cell, const auto& row) {
    cell.objectBox->RefreshWithLevelNoChangeIconSize(row->objectId, true, true, true);
  });
}

void LotteryProbabilityDisplayUI::OnAwake() {
  probabilityCloseButton->onClick.Add(this, [this] {
    // The panel is switched off only when its hiding animation is over, while the close event goes
    // out at once.
    TransformExpansion::PlayUIAnimation(GetNode(), UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] {
      SetActive(false);
    }));
    Event_OnProbabilityCloseButtonClick.Raise();
  });
  TextExpansion::SetText(titleText, kOddsTitle);
  TextExpansion::SetText(desText, kOddsText);
  // These three lines have to match kOddsRows in number and order, since the percentages are set
  // beside them line by line.
  levelShowText->SetText("LV.2\nLV.3\nLV.4\n");
  qualityText->SetText("S A B C");
  // One list per rarity, each with a line per table row. Shares of 0.05, 0.1 and 0.2 become the
  // column 5%, 10%, 20%.
  std::array<std::string, kOddsRows.size()> s, a, b, c;
  for (size_t i = 0; i < kOddsRows.size(); ++i) {
    const auto row = TableDataMgr::GetSingleLotteryProbabilityDisplayTableData(kOddsRows[i]);
    s[i] = Percent(row->sMonsterProbability);
    a[i] = Percent(row->aMonsterProbability);
    b[i] = Percent(row->bMonsterProbability);
    c[i] = Percent(row->cMonsterProbability);
  }
  const auto column = [](const auto& lines) { return Format("{0}%\n{1}%\n{2}%", lines[0], lines[1], lines[2]); };
  sDesText->SetText(column(s));
  aDesText->SetText(column(a));
  bDesText->SetText(column(b));
  cDesText->SetText(column(c));
}

// Connects the panels once; OnShow then resets what they display each time the window opens.
void LotteryStoreUICtrl::OnCreate() {
  lotteryMainUI->Event_OnShowRewardButtonClick.Add(this, [this] {
    heroesPoolUI->SetActive(true);
    TransformExpansion::PlayUIAnimation(heroesPoolUI, UIAnimationEnum::Appear);
    // OnShow puts the particles on a layer above the window's canvas, so they could draw over the
    // hero list if they stayed on.
    ShowParticles(false);
    heroesPoolUI->Init();
  });
  heroesPoolUI->Event_OnHeroesCloseButtonClick.Add(this, [this] {
    ShowParticles(true);
    TransformExpansion::PlayUIAnimation(heroesPoolUI, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] {
      heroesPoolUI->SetActive(false);
    }));
  });
  // The odds open on top of the hero list, which stays active beneath, so the particles remain
  // hidden.
  heroesPoolUI->Event_HelpButtonClick.Add(this, [this] {
    GameAnalysisMgr::GameAnalysisMethod(Analytics::kOdds);
    lotteryProbabilityDisplayUI->SetActive(true);
    TransformExpansion::PlayUIAnimation(lotteryProbabilityDisplayUI, UIAnimationEnum::Appear);
  });
  lotteryProbabilityDisplayUI->Event_OnProbabilityCloseButtonClick.Add(this, [] {});
  // A purchase can change what the player can afford, so the costs are worked out again. Resetting
  // oldSchedule makes Init write the bar directly.
  ShopModel::Event_RefreshPurchaseData.Add(this, [this] {
    if (!UIMgr::IsOpen<LotteryStoreUICtrl>()) return;
    lotteryMainUI->SetActive(true);
    lotteryMainUI->oldSchedule = -1;
    if (!LotteryModel::LotteryList().empty()) lotteryMainUI->Init(LotteryModel::LotteryList().front());
  });
}

void LotteryStoreUICtrl::OnShow() {
  // Lowers the background music while the window is open; OnHide sets it back to full volume.
  if (const auto music = SoundMgr::BgAudioSource()) music->SetVolume(kMusicWhileOpen);
  lotteryMainUI->lotterySkeleton->Loop("idle");
  // Has to come before Init, or a value left from an earlier draw would keep the bar and gift
  // buttons from being written.
  lotteryMainUI->oldSchedule = -1;
  if (!LotteryModel::LotteryList().empty()) lotteryMainUI->Init(LotteryModel::LotteryList().front());
  // Closes whatever was still open when the window was last left, so that it starts with the main
  // panel alone.
  lotteryMainUI->lotteryUIImage->SetActive(false);
  lotteryMainUI->lotteryRewardShowUI->SetActive(false);
  heroesPoolUI->SetActive(false);
  lotteryProbabilityDisplayUI->SetActive(false);
  // Repeated on each show, because the layer is worked out from the canvas order the window has at
  // that moment.
  for (const auto& particles : particleList) {
    ComUtil::ChangeParticleSystem(particles->GetNode(), "UI", UICanvas()->SortingOrder() + kLayerLift);
  }
}

void LotteryStoreUICtrl::OnHide() {
  if (const auto music = SoundMgr::BgAudioSource()) music->SetVolume(1);
}

void LotteryStoreUICtrl::ShowParticles(bool shown) {
  for (const auto& particles : particleList) particles->SetActive(shown);
}
