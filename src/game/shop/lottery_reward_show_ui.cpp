/*
 * Deals the objects of a draw onto pooled cards and lets the player turn them over by tapping or
 * all together. ShowReward takes back the old cards, has Place put one card per object into a
 * slot, and frees the taps once the cards have settled. Each card reports the start and the end of
 * its turn through its events, and the panel uses them to block taps during a rare card and to
 * count down showCount. Only at zero can the panel be closed. The static flags stopClick and
 * openAll are shared between the panel and the cards, and ShowReward resets them.
 */
#include "game/shop/lottery_reward_show_ui.h"

#include "base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "engine/tween/tween.h"
#include "framework/timer_mgr.h"
#include "game/account/settings/setting_model.h"
#include "game/common/object_info.h"
#include "l10n/text_expansion.h"
#include "schema/sorted_map.h"
#include "sound/sound_mgr.h"
#include "ui/sprite_atlas_util.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(LotteryRewardSkeleton)
REGISTER_COMPONENT(LotteryRewardSkeletonC)
REGISTER_COMPONENT(LotteryRewardSkeletonB)
REGISTER_COMPONENT(LotteryRewardSkeletonA)
REGISTER_COMPONENT(LotteryRewardSkeletonS)
REGISTER_COMPONENT(LotteryRewardShowUI)

namespace {

constexpr TextId kOpenOneText{223000013}, kOpenAllText{223000014}, kCloseText{223000015};
constexpr float kFlySeconds = 0.2f;
// Longer than the flight of the cards, so none can be tapped while still moving.
constexpr float kTappableAfter = 0.55f;
constexpr float kPanelSeconds = 0.1f;
constexpr float kFirstDelay = 0.05f, kSecondDelay = 0.2f, kThirdDelay = 0.4f;

// The setting is on when the player wants the animations skipped.
bool SkipsShow() { return SettingModel::IsOn(SwitchSettingEnum::Lottery_Animation); }

SDEnum SoundOf(RarityEnum rarity) {
  switch (rarity) {
    case RarityEnum::S:
      return Sounds::kRevealS;
    case RarityEnum::A:
      return Sounds::kRevealA;
    case RarityEnum::B:
      return Sounds::kRevealB;
    default:
      return Sounds::kRevealC;
  }
}

bool IsRare(RarityEnum rarity) { return rarity == RarityEnum::S || rarity == RarityEnum::A; }

}  // namespace

void LotteryRewardSkeleton::OnAwake() { button->onClick.Add(this, &LotteryRewardSkeleton::OnClick); }

// Resets a card that may have been used before. The card must already hang under its slot: it is
// put at the world position start and then flies to the slot's own origin.
void LotteryRewardSkeleton::Init(Vec3 start, int objectId) {
  hasOpen = false;
  button->SetInteractable(true);
  const ObjectInfo info(objectId);
  nameText->SetText(info.Name);
  levelText->SetText(Format("Lv.{0}", info.Level));
  spriteRenderer->SetSprite(SpriteAtlasUtil::GetObjectIcon(objectId));
  faceGroup->SetActive(false);
  skeleton->Play("appear").OnComplete(Guarded(this, [this] {
    // A card turned over while "appear" is still playing must not drop back to "idle".
    if (!hasOpen) skeleton->Loop("idle");
  }));
  Node& node = GetNode();
  node.SetPosition(start);
  Tweens::LocalMove(node, Vec3(0), kFlySeconds).SetEase(Ease::OutQuad);
}

float LotteryRewardSkeleton::ClickLength() const { return skeleton->Length("click"); }

void LotteryRewardSkeleton::OnClick() {
  if (LotteryRewardShowUI::stopClick || hasOpen) return;
  TurnOver();
}

void LotteryRewardSkeleton::Open(float delay) {
  TimerMgr::StartOneTimerWithSecond(delay,
                                    Guarded(this,
                                            [this] {
                                              // Checked when the delay ends, not when it starts:
                                              // the card may have been turned already, and a
                                              // second turn would raise Event_ShowOver again and
                                              // lower the panel's count twice.
                                              if (!hasOpen) TurnOver();
                                            }),
                                    true);
}

void LotteryRewardSkeleton::TurnOver() {
  // Set before the event goes out, because SetCardsInteractable relies on it to leave turned cards
  // disabled.
  hasOpen = true;
  button->SetInteractable(false);
  Event_ShowStart.Raise(this);
  SoundMgr::PlayGameVioce(SoundOf(rarityEnum));
  skeleton->Play("click").OnComplete(Guarded(this, [this] {
    skeleton->Loop("idle2");
    faceGroup->SetActive(true);
    faceGroup->SetLocalScale(0.6f);
    Tweens::Scale(faceGroup, 1, kFlySeconds).SetEase(Ease::OutBack);
    // Raised only after the "click" animation, so the panel counts a card once its face is up.
    Event_ShowOver.Raise(this);
  }));
}

void LotteryRewardShowUI::OnAwake() {
  closeButton->onClick.Add(this, &LotteryRewardShowUI::Close);
  TextExpansion::SetText(closeButtonText, kCloseText);
  openAllButton->onClick.Add(this, &LotteryRewardShowUI::OpenAll);
  TextExpansion::SetText(openAllButtonText, kOpenAllText);
}

// Starts a new show from scratch. The cards' buttons stay off until the timer at the end,
// whichever way they are then opened.
void LotteryRewardShowUI::ShowReward(const data::RewardData& reward) {
  allLotteryList.clear();
  stopClick = false;
  openAll = false;
  openAllButton->SetActive(!SkipsShow());
  openAllButton->SetInteractable(false);
  closeButton->SetActive(false);
  SetActive(true);
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Appear, UIAnimationDirEnum::Center, kPanelSeconds, true);
  // Recycling also clears the cards' events, so Place can subscribe again without a card reporting
  // twice.
  PoolMgr_LotteryRewardSkeletonC.RecycleAll();
  PoolMgr_LotteryRewardSkeletonB.RecycleAll();
  PoolMgr_LotteryRewardSkeletonA.RecycleAll();
  PoolMgr_LotteryRewardSkeletonS.RecycleAll();

  // Schema maps have no order: the cards follow the object ids.
  std::vector<int> ids;
  // An object appears once per copy: object 5 twice and object 9 once become 5, 5, 9 and take
  // slots 0, 1 and 2.
  for (const auto& [id, count] : Schema::SortedByKey(reward.floating().list())) ids.insert(ids.end(), count, id);
  const int places = static_cast<int>(skeletonPostionList.size());
  // A single card goes to the centre slot instead of the first one.
  if (ids.size() == 1) {
    Place(ids.front(), kCentre);
  } else {
    // Objects past the seventh get no card.
    for (int i = 0; i < std::min<int>(ids.size(), places); ++i) Place(ids[i], i);
  }
  // Only placed cards are counted, so that a show of objects without a card can still be closed.
  showCount = static_cast<int>(allLotteryList.size());
  // Init has just made each card tappable; this undoes it until the cards have settled.
  SetCardsInteractable(false);
  // Without cards no Event_ShowOver will ever come, so the close button has to appear right away.
  if (showCount == 0) {
    openAllButton->SetActive(false);
    closeButton->SetActive(true);
  }
  TimerMgr::StartOneTimerWithSecond(kTappableAfter,
                                    Guarded(this,
                                            [this] {
                                              // With the animations skipped the cards turn by
                                              // themselves, and the buttons are never enabled.
                                              if (SkipsShow()) return OpenAll();
                                              SetCardsInteractable(true);
                                              openAllButton->SetInteractable(true);
                                            }),
                                    true);
  TextExpansion::SetText(openAllButtonText, showCount > 1 ? kOpenAllText : kOpenOneText);
}

// Takes a card from the pool of the object's rarity. For a rarity without a pool it returns early,
// which leaves the slot empty and the card uncounted.
void LotteryRewardShowUI::Place(int objectId, int place) {
  Loan<LotteryRewardSkeleton> card;
  switch (static_cast<RarityEnum>(ObjectInfo(objectId).Rarity)) {
    case RarityEnum::C:
      card = PoolMgr_LotteryRewardSkeletonC.Get();
      break;
    case RarityEnum::B:
      card = PoolMgr_LotteryRewardSkeletonB.Get();
      break;
    case RarityEnum::A:
      card = PoolMgr_LotteryRewardSkeletonA.Get();
      break;
    case RarityEnum::S:
      card = PoolMgr_LotteryRewardSkeletonS.Get();
      break;
    default:
      return;
  }
  card->Event_ShowOver.Add(this, &LotteryRewardShowUI::OnShowOver);
  card->Event_ShowStart.Add(this, &LotteryRewardShowUI::OnShowStart);
  Node& node = card->GetNode();
  node.SetParent(skeletonPostionList[place]);
  node.SetLocalPosition(Vec3(0));
  node.SetLocalScale(1);
  card->rarityEnum = static_cast<RarityEnum>(ObjectInfo(objectId).Rarity);
  // All cards start from the centre slot and spread from there, which is why the parent is set
  // first.
  card->Init(skeletonPostionList[kCentre]->Position(), objectId);
  allLotteryList.push_back(card);
}

bool LotteryRewardShowUI::ExitRarity(RarityEnum rarity) const {
  return std::ranges::any_of(allLotteryList, [rarity](const auto& card) { return card && card->rarityEnum == rarity; });
}

void LotteryRewardShowUI::SetCardsInteractable(bool interactable) {
  for (const auto& card : allLotteryList) {
    // A card already turned stays disabled even when the others are enabled again.
    if (card) card->button->SetInteractable(interactable && !card->hasOpen);
  }
}

// An S or A card tapped on its own gets the stage: other taps wait for the length of its "click"
// animation. When all cards open together no such pause is made.
void LotteryRewardShowUI::OnShowStart(Handle<LotteryRewardSkeleton> card) {
  if (openAll || !IsRare(card->rarityEnum)) return;
  stopClick = true;
  SetCardsInteractable(false);
  TimerMgr::StartOneTimerWithSecond(card->ClickLength(),
                                    Guarded(this,
                                            [this] {
                                              SetCardsInteractable(true);
                                              stopClick = false;
                                            }),
                                    true);
}

// showCount is the number of cards not yet fully turned. With three cards the first two calls keep
// the panel open, and the third offers the close button.
void LotteryRewardShowUI::OnShowOver(Handle<LotteryRewardSkeleton>) {
  --showCount;
  if (showCount > 0) {
    if (!SkipsShow()) openAllButton->SetActive(true);
    closeButton->SetActive(false);
    return;
  }
  closeButton->SetActive(true);
  if (SkipsShow()) openAllButton->SetActive(false);
}

void LotteryRewardShowUI::OpenAll() {
  // The flag stays set until the next ShowReward, so a second press does nothing.
  if (openAll) return;
  stopClick = false;
  openAll = true;
  const bool hasS = ExitRarity(RarityEnum::S), hasA = ExitRarity(RarityEnum::A);
  const float rareDelay = hasS ? kSecondDelay : kFirstDelay;
  const float plainDelay = hasS && hasA ? kThirdDelay : hasS || hasA ? kSecondDelay : kFirstDelay;
  SetCardsInteractable(false);
  for (const auto& card : allLotteryList) {
    if (!card) continue;
    switch (card->rarityEnum) {
      case RarityEnum::S:
        card->Open(kFirstDelay);
        break;
      case RarityEnum::A:
        card->Open(rareDelay);
        break;
      default:
        card->Open(plainDelay);
        break;
    }
  }
}

void LotteryRewardShowUI::Close() {
  if (showCount != 0) return;
  TransformExpansion::PlayUIAnimation(panel, UIAnimationEnum::Hide, UIAnimationDirEnum::Center, kPanelSeconds, true);
  // Waits twice the length of the hiding animation before switching the panel off, so that it is
  // not cut short.
  TimerMgr::StartOneTimerWithSecond(kPanelSeconds * 2, Guarded(this, [this] { SetActive(false); }), true);
  // Raised at once, while the panel is still fading, so that the listener can start moving the
  // lucky bar.
  Event_ShowRewardOver.Raise();
}
