/*
 * Runs the tips over the base camp's sealed areas, from the locked display to the opening. Level
 * and power events lead to `RefreshUI`, which decides whether the area can open, and then to
 * `AutoUnlockSeallock` for areas that may open without a press. Locked ordinary tips share
 * `tipList`, from which `SelectOneShow` picks the one to carry the hint button. Recycling empties
 * a tip's area, takes it off that list and picks again, so a tip can be gone after any call that
 * may open its area.
 */
#include "game/hud/land/seallock_tip_component.h"

#include "base/debug.h"
#include "framework/com_util/number_texts.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/purchase/purchase_model.h"
#include "game/app/game_mgr.h"
#include "game/hud/hud_util.h"
#include "game/hud/land/buy_high_area_ui_ctrl.h"
#include "game/hud/land/seal_unlock_condition_ui_ctrl.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/map/land/seal_locks.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/tutorial/novice_guide_system.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(SeallockTipComponent)

ViewPool<SeallockTipComponent> PoolMgr_SeallockTipComponent{"SeallockTipComponent",
                                                            [] { return MapMgr::baseCampLoad->poolTransParent; }};

namespace {

constexpr int kHighAreaOfferEvent = 10403;
constexpr int kFreeUnlockEvent = 10404;
constexpr int kFreeByLevel = 1;
constexpr int kFreeByPurchase = 2;

void ShowNeed(Image& fill, Label& text, int have, int need) {
  fill.SetFillAmount(Hud::Share(have, need));
  text.SetText(ComUtil::ConvertIntToString_K(static_cast<float>(have)) + "/" +
               ComUtil::ConvertIntToString_K(static_cast<float>(need)));
}

bool IsTaught() { return NoviceGuideSystem::IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed); }

std::vector<Loan<SeallockTipComponent>> tipList;

}  // namespace

namespace SeallockTipComponentMgr {

const std::vector<Loan<SeallockTipComponent>>& seallockTipList() { return tipList; }

// Refuses a tip that is already listed, and adds at the end, which keeps the order that settles
// ties.
void AddOneToSeallockTipList(Loan<SeallockTipComponent> tip) {
  if (std::ranges::find(tipList, tip) == tipList.end()) tipList.push_back(std::move(tip));
}

void RemoveOneSeallockTip(const Loan<SeallockTipComponent>& tip) { std::erase(tipList, tip); }

void ClearSeallockTipList() { tipList.clear(); }

// Finds the least power in one pass, moving the hint as it goes. With needs of 50, 30 and 30, the
// first tip gets the hint, the second takes it over, and the third is turned down because its need
// is not lower.
void SelectOneShow() {
  // Loans that have become empty are dropped first, as the loop below dereferences each one.
  std::erase_if(tipList, [](const Loan<SeallockTipComponent>& tip) { return !tip; });
  Loan<SeallockTipComponent> best;
  for (const Loan<SeallockTipComponent>& tip : tipList) {
    if (tip->CanUnLock()) continue;
    if (best && tip->Area()->monsterPower >= best->Area()->monsterPower) {
      tip->ShowHint(false);
      continue;
    }
    if (best) best->ShowHint(false);
    best = tip;
    tip->ShowHint(true);
  }
}

}  // namespace SeallockTipComponentMgr

void SeallockTipComponent::Show(Ref<const MapUnlockTableData> area, Vec3 position) {
  if (static_cast<SealLockType>(area->type) != SealLockType::Sold) alreadyShownList.push_back(area->id);
  const Loan<SeallockTipComponent> tip = PoolMgr_SeallockTipComponent.Get();
  tip->area_ = std::move(area);
  tip->PlaceAt(position);
  tip->EventLevelChangedHandler();
  // The map may still be being built; by the end of the frame a free area can open.
  if (tip) tip->EventPowerChangedHandler();
  // An area that opened by itself has taken its tip back already.
  if (!tip) return;
  // High areas never join the contest for the hint, so theirs is switched off here and they stay
  // out of the list.
  if (tip->IsHighArea()) return tip->ShowHint(false);
  if (!tip->CanUnLock()) SeallockTipComponentMgr::AddOneToSeallockTipList(tip);
  SeallockTipComponentMgr::SelectOneShow();
}

bool SeallockTipComponent::AlreadyExists(int id) { return std::ranges::count(alreadyShownList, id) > 0; }

void SeallockTipComponent::ClearAllSeallockTipComponent() {
  for (const Loan<SeallockTipComponent>& tip : PoolMgr_SeallockTipComponent.Live()) RecycleOneSeallockTipComponent(tip);
  // Recycling has erased one id for each tip; this drops whatever is left.
  alreadyShownList.clear();
  SeallockTipComponentMgr::ClearSeallockTipList();
}

void SeallockTipComponent::RecycleOneSeallockTipComponent(Loan<SeallockTipComponent> tip) {
  if (!tip) return;
  // The area must still be set, since its id is read here. Emptying it tells the event handlers
  // that the tip is in its pool.
  std::erase(alreadyShownList, std::exchange(tip->area_, nullptr)->id);
  // The tip has to leave the list before `SelectOneShow` runs, which reads the area of the locked
  // tips listed, and this one's is now empty.
  SeallockTipComponentMgr::RemoveOneSeallockTip(tip);
  PoolMgr_SeallockTipComponent.RecycleOne(tip);
  SeallockTipComponentMgr::SelectOneShow();
}

void SeallockTipComponent::ShowHint(bool shown) { lockStateComponentButton->SetActive(shown); }

Handle<Node> SeallockTipComponent::Display() const {
  const Handle<BaseCampUICtrl> hud = BaseCampUICtrl::Instance();
  return hud ? Handle<Node>(hud->GetNode()) : nullptr;
}

// The subscriptions are made on awaking, not on each `Show`, so a pooled tip still hears the
// events; hence the tests of `area_` in the handlers.
void SeallockTipComponent::OnAwake() {
  SealTip::OnAwake();
  lockStateButton->onClick.Add(this, &SeallockTipComponent::ShowConditions);
  lockStateComponentButton->onClick.Add(this, &SeallockTipComponent::ShowConditions);
  unLockStateButton->onClick.Add(this, &SeallockTipComponent::PressUnlock);
  PlayerModel::GameData().Event_OnLevelChanged.Add(this, &SeallockTipComponent::EventLevelChangedHandler);
  MapLoad_BaseCampMap::Event_BaseCampMonsterPowerChange.Add(this, &SeallockTipComponent::EventPowerChangedHandler);
  PurchaseModel::Event_GetNewPurchaseData.Add(this, &SeallockTipComponent::AutoUnlockSeallock);
}

bool SeallockTipComponent::IsHighArea() const {
  const auto type = static_cast<SealLockType>(area_->type);
  return type == SealLockType::Sold || type == SealLockType::FreeFromLevel;
}

void SeallockTipComponent::RefreshUI() {
  const int power = MapMgr::BaseCampMonsterPower();
  ShowNeed(*levelRender, *expNeedText, Hud::PlayerLevel(), area_->gamerLevel);
  ShowNeed(*powerRender, *monsterPowerNeedText, power, area_->monsterPower);
  // Both needs must be met: level 8 of 10 stays locked however great the power is. Meeting a need
  // exactly is enough.
  SetCanUnLock(power >= area_->monsterPower && Hud::PlayerLevel() >= area_->gamerLevel);
  if (!CanUnLock()) return;
  // A tip that can open leaves the contest, and the hint passes to the next one still locked.
  SeallockTipComponentMgr::RemoveOneSeallockTip(this);
  SeallockTipComponentMgr::SelectOneShow();
}

void SeallockTipComponent::EventLevelChangedHandler() {
  if (!area_) return;
  RefreshUI();
  // May open the area and recycle this tip, so nothing after it may rely on `area_`.
  if (!MapMgr::loadingMap) AutoUnlockSeallock();
}

void SeallockTipComponent::EventPowerChangedHandler() {
  if (!area_) return;
  RefreshUI();
  // Only areas with a `freeUnlockLevel` above 0 can open by themselves, so the others start no
  // routine.
  if (IsRunning() && area_->freeUnlockLevel > 0) StartRoutine(AutoUnlockAtEndOfFrame());
}

Routine SeallockTipComponent::AutoUnlockAtEndOfFrame() {
  co_await Wait::EndOfFrame();
  // The power also changes while the camp is built; its areas are looked at again once it is shown.
  if (!MapMgr::loadingMap) AutoUnlockSeallock();
}

// With a `freeUnlockLevel` of 20, a player at level 20 gets the area by level, and one at level 15
// only if `isPayPalyer` is set. A value of 0 rules this way out. The ordinary needs must be met in
// both cases. The area is tested again here because the tip may have been recycled while the
// routine waited.
void SeallockTipComponent::AutoUnlockSeallock() {
  if (!area_ || GameMgr::GetGameState() != GameState::MainScene || !CanUnLock() || area_->freeUnlockLevel < 1) return;
  const bool byLevel = Hud::PlayerLevel() >= area_->freeUnlockLevel;
  if (!byLevel && !MapMgr::isPayPalyer) return;
  GameAnalysisMgr::GameAnalysisMethod(kFreeUnlockEvent, byLevel ? kFreeByLevel : kFreeByPurchase);
  if (!MapMgr::CheckSeallockState(*area_)) Unlock();
}

void SeallockTipComponent::ShowConditions() {
  if (!IsTaught() || !IsFingerFree()) return;
  Debug::Log("弹出提示解锁条件页面");
  UIMgr::ShowUI<SealUnlockConditionUICtrl>(*area_);
}

void SeallockTipComponent::PressUnlock() {
  if (!IsTaught() || !IsFingerFree()) return;
  Debug::Log("进行森林解锁");
  if (!IsHighArea()) return Unlock();
  // For a high area the press only opens the offer. The callback holds a loan, since it may run
  // after the tip has gone back, and recycling ignores an empty loan.
  UIMgr::ShowUI<BuyHighAreaUICtrl>(area_, [tip = Loan(this)] { RecycleOneSeallockTipComponent(tip); });
  GameAnalysisMgr::GameAnalysisMethod(kHighAreaOfferEvent, area_->id);
}

void SeallockTipComponent::Unlock() {
  // Copied first, because recycling empties `area_`.
  const int id = area_->id;
  RecycleOneSeallockTipComponent(this);
  MapMgr::UnLockSealLock(id);
}
