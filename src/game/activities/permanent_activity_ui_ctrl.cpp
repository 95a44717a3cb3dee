/*
 * Runs the offers' screen: a list of tabs on one side and, for the chosen tab, the panel of that
 * offer's kind. Showing the screen picks an offer and Select does the rest, marking the record,
 * filling the panel and redrawing the tabs. The mark lives in the shared record, so the tabs learn
 * of a choice only when they are refilled. The title is hidden at each show and bounces in once
 * the opening animation is complete.
 */
#include "game/activities/permanent_activity_ui_ctrl.h"

#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "framework/time_util.h"
#include "framework/timer_mgr.h"

REGISTER_COMPONENT(PermanentActivityItem)
REGISTER_COMPONENT(PermanentActivityUICtrl)

namespace {

// The heights through which the title bounces.
constexpr float kTitleHidden = 196, kTitlePeak = 307, kTitleDip = 281, kTitleRest = 290;
// The decoration grows from a width of 0 past its full size to this scale, then settles at 1.
constexpr float kDecorationPeak = 1.09f;

/// The record of the offer's own kind.
template <class Record>
Ref<Record> RecordIn(const std::map<int, Ref<Record>>& records, const PermanentActivityData& offer) {
  const auto found = records.find(offer.OnlyID);
  // Null when the map has no such id, which leaves that panel hidden.
  return found != records.end() ? found->second : nullptr;
}

}  // namespace

void PermanentActivityItem::OnAwake() {
  itemButton->onClick.Add(this, [this] { Event_OnItemClick.Raise(data_); });
}

void PermanentActivityItem::Refresh(const Ref<PermanentActivityData>& data) {
  // OnUpdate writes the countdown only while a timer runs, so without this a reused tab would keep
  // the time of its former offer. A refill with the same offer leaves the text alone.
  if (data_ != data) countdown->SetText("");
  data_ = data;
  title->SetText(data->Title);
  mask->SetActive(!data->Selected);
}

void PermanentActivityItem::OnUpdate() {
  if (data_ && TimerMgr::GetTimerStatus(data_->Timer) == TimerStatus::Running)
    countdown->SetText(TimeUtil::ConvertSecondsToDateTimeString_DHMS(TimerMgr::GetRemainTimeToSecond(data_->Timer)));
}

void PermanentActivityUICtrl::OnCreate() {
  scrollView->OnNewCell<PermanentActivityItem>(
      [this](PermanentActivityItem& tab) { tab.Event_OnItemClick.Add(this, &PermanentActivityUICtrl::Select); });
}

void PermanentActivityUICtrl::OnShow() {
  ResetTitle();
  Animation().OnUIComplete([this] { PlayTitleAnimation(); });
  const auto& offers = PermanentActivityModel::AllActivity();
  // Reopening keeps the last choice. After a new reply the records are new objects, so the old
  // choice is no longer found and the first offer is taken, or none if the list is empty.
  const bool stillListed = std::ranges::count(offers, currentData_) > 0;
  Select(stillListed ? currentData_ : offers.empty() ? nullptr : offers.front());
}

void PermanentActivityUICtrl::Select(Ref<PermanentActivityData> offer) {
  // Unmarking comes first, so that tapping the chosen tab again leaves it marked.
  if (currentData_) currentData_->Selected = false;
  if (offer) offer->Selected = true;
  currentData_ = offer;
  RefreshContent();
  // Filled after both marks are set, since each tab draws its mask from Selected.
  scrollView->Fill<PermanentActivityItem>(PermanentActivityModel::AllActivity(),
                                          [](PermanentActivityItem& tab, const auto& listed) { tab.Refresh(listed); });
}

void PermanentActivityUICtrl::RefreshContent() {
  using namespace PermanentActivityModel;
  // Ids are looked up only in the map of the offer's own type, so at most one of the three records
  // is found. With no offer chosen, all three panels are hidden.
  const auto isChosen = [this](PermanentActivityType type) { return currentData_ && currentData_->Type == type; };
  const auto diamondA = isChosen(PermanentActivityType::DiamondA) ? RecordIn(DiamondADic(), *currentData_) : nullptr;
  const auto diamondB = isChosen(PermanentActivityType::DiamondB) ? RecordIn(DiamondBDic(), *currentData_) : nullptr;
  const auto recharge = isChosen(PermanentActivityType::Recharge) ? RecordIn(RechargeDic(), *currentData_) : nullptr;
  diamondAContent->SetActive(static_cast<bool>(diamondA));
  diamondBContent->SetActive(static_cast<bool>(diamondB));
  rechargeContent->SetActive(static_cast<bool>(recharge));
  if (diamondA) diamondAContent->Refresh(diamondA, /*highlight=*/true);
  if (diamondB) diamondBContent->Refresh(diamondB);
  if (recharge) rechargeContent->Refresh(recharge);
}

void PermanentActivityUICtrl::ResetTitle() {
  // A bounce still running would go on moving the title after it has been put back.
  tweenAnimation_.Kill();
  titleRect->SetAnchoredPosition({titleRect->AnchoredPosition().x, kTitleHidden});
  tittleDeractionRect->GetNode().SetLocalScale({0, 1, 1});
}

void PermanentActivityUICtrl::PlayTitleAnimation() {
  using ComUtil::FT;
  ResetTitle();
  Node& title = titleRect->GetNode();
  Node& decoration = tittleDeractionRect->GetNode();
  // Each Join runs beside the Append before it. The title goes from 196 up to 307, down to 281 and
  // rests at 290.
  tweenAnimation_ = Sequence()
                        .Append(Tweens::AnchoredMoveY(title, kTitlePeak, 2 * FT))
                        .Join(Tweens::ScaleX(decoration, kDecorationPeak, 2 * FT))
                        .Append(Tweens::AnchoredMoveY(title, kTitleDip, 1.5f * FT))
                        .Join(Tweens::ScaleX(decoration, 1, 2 * FT))
                        .Append(Tweens::AnchoredMoveY(title, kTitleRest, FT));
}
