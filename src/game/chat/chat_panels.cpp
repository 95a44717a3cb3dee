// The chat's side panels: the settings of which channels notify, and the notice of a ban.

#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/chat_net_model.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(ChatSetCtrl)
REGISTER_COMPONENT(ChatLimitItemCtrl)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kSetTitle{208000020}, kWorldText{208000021}, kRegionText{208000022}, kAllianceText{208000023},
    kBanEnd{211000003};
constexpr int kRegionEvent = 1704, kAllianceEvent = 1705;
// The ban's own texts: the ids that the chapters use for theirs would show their words here.
constexpr TextId kBanText{208000062}, kBanReason{208000063}, kBanLeft{208000064};
// A plain number, not a TextId, because ChatLimitItemCtrl::Fill adds the ban's type to it: type 2
// gives 208000068. The texts of the reasons therefore have to follow one another in the order of
// the types.
constexpr int kFirstBanReason = 208000066;
constexpr TextId kBanDaysLeft{201000001}, kBanWithoutEnd{208000065};

/// A clock time while it fits; days and hours beyond that, and for a ban of ten years or more a plain word.
std::string BanTimeLeft(int64_t seconds) {
  constexpr int64_t kHour = 3600, kDay = 24 * kHour, kClockHours = 999, kEndlessDays = 3650;
  // The limits are tested from the smallest up. 999 hours are 3596400 seconds; anything below that
  // is shown as a clock time.
  if (seconds < kClockHours * kHour) return ComUtil::GetTimeStr2(static_cast<float>(seconds));
  if (seconds >= kEndlessDays * kDay) return L10Mgr::GetText(kBanWithoutEnd);
  // Whole days and the whole hours left over; minutes are dropped. 4000000 seconds give 46 days
  // and, from the remaining 25600 seconds, 7 hours.
  return L10Mgr::GetText(kBanDaysLeft, seconds / kDay, seconds % kDay / kHour);
}

}  // namespace

void ChatSetCtrl::OnAwake() {
  TextExpansion::SetText(setTitleText, kSetTitle);
  TextExpansion::SetText(worldText, kWorldText);
  TextExpansion::SetText(regionText, kRegionText);
  TextExpansion::SetText(allianceText, kAllianceText);
  closeButton->onClick.Add(this, &ChatSetCtrl::Hide);
  worldTipButton->Event_SwitchButtonClick.Add(this, [](bool on) {
    // Until the settings are there, a press has nothing to be written to and is not kept.
    if (ChatModel::cacheSetData) ChatModel::cacheSetData->SetWorldMsgSwitch(on);
  });
  regionTipButton->Event_SwitchButtonClick.Add(this, [](bool on) {
    GameAnalysisMethod(kRegionEvent, std::string(on ? "True" : "False"));
    if (ChatModel::cacheSetData) ChatModel::cacheSetData->SetRegionMsgSwitch(on);
  });
  allianceTipButton->Event_SwitchButtonClick.Add(this, [](bool on) {
    GameAnalysisMethod(kAllianceEvent, std::string(on ? "True" : "False"));
    if (ChatModel::cacheSetData) ChatModel::cacheSetData->SetAllianceMsgSwitch(on);
  });
}

void ChatSetCtrl::Show() {
  GetNode().SetActive(true);
  TransformExpansion::PlayUIAnimation(chatSetSubView, UIAnimationEnum::Appear);
  Fill();
}

void ChatSetCtrl::Fill() {
  // Without settings the three switches stay as they were.
  if (!ChatModel::cacheSetData) return;
  worldTipButton->InitState(ChatModel::cacheSetData->WorldMsgSwitch());
  regionTipButton->InitState(ChatModel::cacheSetData->RegionMsgSwitch());
  allianceTipButton->InitState(ChatModel::cacheSetData->AllianceMsgSwitch());
}

void ChatSetCtrl::Hide() {
  // The node is switched off when the animation completes; done at once, it would take the
  // animated view off the screen with it.
  TransformExpansion::PlayUIAnimation(chatSetSubView, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] {
    GetNode().SetActive(false);
  }));
}

void ChatLimitItemCtrl::Fill() {
  const auto& ban = ChatNetModel::ChatLoginData();
  TextExpansion::SetText(desText, kBanText);
  // The reason is a text inside a text: the inner one is chosen by the ban's type and put into the
  // outer one. Without a ban, type 0 picks the first reason.
  desText2->SetText(L10Mgr::GetText(kBanReason, L10Mgr::GetText(TextId{kFirstBanReason + (ban ? ban->type() : 0)})));
  // A ban that has run out while the panel is open counts as 0 seconds, so BanTimeLeft gets no
  // negative number.
  const int64_t left = ban ? std::max<int64_t>(0, ban->endtime() - TimerMgr::TimestampSecond()) : 0;
  dateTimeText->SetText(L10Mgr::GetText(kBanLeft) + BanTimeLeft(left));
  TextExpansion::SetText(dateTimeText2, kBanEnd);
}
