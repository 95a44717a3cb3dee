/*
 * Draws the nest from the model's list of recovering monsters. RefreshRecoveryUI hands the
 * sleepers out to the places and decides which are locked, while OnUpdate reads the model's timer
 * for the countdown and the price. A locked place reports its click to the window, which explains
 * the lock beside it. The sign over a sleeper runs on its own timer, apart from the window.
 */
#include "game/hud/nest/biological_recovery_ui_ctrl.h"

#include "base/random.h"
#include "framework/time_util.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/purchase/month_card_model.h"
#include "game/animation/anim_mgr.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/object_offsets.h"
#include "game/hud/atlas_def.h"
#include "game/hud/hud_util.h"
#include "game/hud/item_cells.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "l10n/text_color_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BiologySleepTimeMgr)
REGISTER_COMPONENT(BiologiacalRecoveryItem)
REGISTER_COMPONENT(BiologicalRecoveryUICtrl)

namespace {

constexpr TextId kLevelText{201000004};
constexpr TextId kSleepingTitle{202000001};
constexpr TextId kSleepingText{202000002};
constexpr TextId kNeedsLevelText{202000003};
constexpr TextId kNeedsCardText{202000004};
constexpr TextId kEmptyTitle{202000010};
constexpr TextId kEmptyText{202000011};
constexpr int kSkipEvent = 1107;
constexpr int kHelpEvent = 1108;
constexpr int kShownEvent = 1109;

constexpr Range kSignShownSeconds{3, 6};
constexpr Range kSignHiddenSeconds{5, 10};
constexpr Vec3 kAboveLock{0, 0.22f, 0};

}  // namespace

void BiologySleepTimeMgr::OnDisable() { TimerMgr::CloseIfOpen(timer_); }

// Each call books the opposite one, so a sign shown for 3 to 6 seconds is followed by a gap of 5
// to 10, and so on until OnDisable closes the pending timer.
void BiologySleepTimeMgr::Show(bool shown) {
  sign->SetActive(shown);
  const Range seconds = shown ? kSignShownSeconds : kSignHiddenSeconds;
  timer_ = TimerMgr::StartOneTimerWithSecond(Random::Range(seconds.min, seconds.max),
                                             Guarded(this, [this, shown] { Show(!shown); }), true);
}

// Places count from 0, so place 2 opens with the first row that has a recoveryNumber of 3 or more.
// The first match wins, which needs the rows in rising order of level. Gives 0 if no row opens the
// place.
int BiologiacalRecoveryItem::UnlockLevel() const {
  for (const auto& nest : TableDataMgr::GetAllNestTableData()) {
    if (nest->recoveryNumber > onlyId) return static_cast<int>(nest->playerLevel->min);
  }
  return 0;
}

void BiologiacalRecoveryItem::OnAwake() {
  lockedButton->onClick.Add(this, [this] { Event_OnLockButtonClick.Raise(*this); });
}

void BiologiacalRecoveryItem::Refresh(bool locked, int monsterId) {
  baseImage->SetSprite(SpriteAtlasUtil::LoadSprite(locked ? "base_locked" : "base_unlock", AtlasDef::BiologicalNest));
  lockedButton->SetActive(locked);
  // The label's parent is switched, so that whatever frames the level goes with it. The month
  // card's place shows no level, as a card opens it.
  unlocklevel->GetNode().Parent()->SetActive(locked && !IsMonthCardSlot());
  TextExpansion::SetText(unlocklevel, kLevelText, UnlockLevel());
  monster->SetActive(monsterId != 0);
  // An empty place has no skeleton to load.
  if (monsterId == 0) return;
  monster->SetData(ComUtil::GetMonsterSkeleton(monsterId));
  monster->Loop("idle");
}

void BiologicalRecoveryUICtrl::OnCreate() {
  helpButton->onClick.Add(this, &BiologicalRecoveryUICtrl::ShowLevels);
  skipButton->onClick.Add(this, [this] {
    GameAnalysisMgr::GameAnalysisMethod(kSkipEvent);
    BiologicalRecoveryModel::SkipTheRecoverTime();
    // The window closes whether or not the skip went through.
    Hide();
  });
  closeDetailButton->onClick.Add(this,
                                 [this] { TransformExpansion::PlayUIAnimation(detailContent, UIAnimationEnum::Hide); });
  for (const Handle<BiologiacalRecoveryItem>& slot : itemList)
    slot->Event_OnLockButtonClick.Add(this, &BiologicalRecoveryUICtrl::ExplainLock);
}

void BiologicalRecoveryUICtrl::OnShow() {
  // The hint and the table of levels may still be open from the last visit.
  unlockCondition->SetActive(false);
  TransformExpansion::HideUIAnimation(detailContent);
  RefreshRecoveryUI();
  GameAnalysisMgr::GameAnalysisMethod(kShownEvent);
}

void BiologicalRecoveryUICtrl::RefreshRecoveryUI() {
  const std::vector<std::int64_t>& sleepers = BiologicalRecoveryModel::RecoverList();
  TextExpansion::SetText(titleText, sleepers.empty() ? kEmptyTitle : kSleepingTitle);
  TextExpansion::SetText(describeText, sleepers.empty() ? kEmptyText : kSleepingText);
  batchRow->SetActive(!sleepers.empty());

  // Moves on only when a place takes a sleeper, so one that the player hasn't reached leaves its
  // turn to the next place.
  auto next = sleepers.begin();
  for (const Handle<BiologiacalRecoveryItem>& slot : itemList) {
    // The card's place counts as reached even without a card, so that a sleeper can still be shown
    // there.
    const bool reached = slot->IsMonthCardSlot() || Hud::PlayerLevel() >= slot->UnlockLevel();
    const int monsterId = reached && next != sleepers.end() ? ComUtil::DeserializeObjectGlobalId(*next++).first : 0;
    // A sleeper keeps the card's place unlocked after the card is gone; the lock appears once the
    // place is empty.
    const bool needsCard = slot->IsMonthCardSlot() && monsterId == 0 && !MonthCardModel::HasSuperCard();
    slot->Refresh(!reached || needsCard, monsterId);
  }
}

void BiologicalRecoveryUICtrl::OnUpdate() {
  const std::optional<float> seconds = Hud::RemainingSeconds(BiologicalRecoveryModel::RecoverTimer());
  // Without a running timer the labels keep their last text.
  if (!seconds) return;
  countdown->SetText(TimeUtil::ConvertSecondsToDateTimeString_DHMS(*seconds));
  TextColorMgr::RefreshText(diamondCount, data::VariableDiamond, BiologicalRecoveryModel::SkipCost());
}

void BiologicalRecoveryUICtrl::ExplainLock(const BiologiacalRecoveryItem& slot) {
  TextExpansion::SetText(unlockCondition_1, slot.IsMonthCardSlot() ? kNeedsCardText : kNeedsLevelText,
                         slot.UnlockLevel());
  unlockCondition->SetActive(true);
  // Placed anew at each click, since all the places share this one hint.
  unlockCondition->SetPosition(slot.lockedButton->GetNode().Position() + kAboveLock);
  AnimMgr::PlayDialogAnimation_All(unlockCondition);
}

void BiologicalRecoveryUICtrl::ShowLevels() {
  GameAnalysisMgr::GameAnalysisMethod(kHelpEvent);
  detailContent->SetActive(true);
  TransformExpansion::PlayUIAnimation(detailContent, UIAnimationEnum::Appear);

  const auto& nests = TableDataMgr::GetAllNestTableData();
  scrollView->Fill<NestDestailItem>(static_cast<int>(nests.size()), [](NestDestailItem& row, int index) {
    row.RefreshUI(*TableDataMgr::GetAllNestTableData().at(index));
  });
  // The player's own row is the first whose upper level is not below theirs: with rows that end at
  // 5 and 10, level 7 gives index 1. This too relies on rising rows.
  const auto own =
      std::ranges::find_if(nests, [](const auto& nest) { return Hud::PlayerLevel() <= nest->playerLevel->max; });
  scrollView->MoveTargetToCenter(static_cast<int>(own - nests.begin()));
}
