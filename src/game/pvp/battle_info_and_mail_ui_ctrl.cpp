/*
 * Runs the window that shows defence records, attack records and mail on three tabs. Turning a tab
 * on leads to ShowPage, which stores the page in uiType_; the refresh methods read it, whether
 * ShowPage calls them or an event of the mail or battle model does. Record rows raise events that
 * are handled here: an avatar opens a menu, and the replay and revenge buttons send a request. The
 * flag interaction_ is up while such a request is out and keeps a second one from starting.
 */
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/supplies.h"
#include "game/hud/tips.h"
#include "game/mail/mail_model.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/screens/combat_record_item.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(BattleInfoAndMailUICtrl)
REGISTER_COMPONENT(BattleInfoAndMailView)

using GameAnalysisMgr::GameAnalysisMethod;
using enum BattleInfoAndMailEnum;

namespace {

constexpr TextId kTitleText{209000901}, kRecordsTitleText{296000025};
constexpr TextId kDefenseTabText{209000001};
constexpr TextId kAttackTabText{209000002};
constexpr TextId kMailTabText{209000003};
constexpr TextId kNoRecordText{209000020};
constexpr TextId kProtectedText{209000010};
constexpr TextId kOutdatedText{209000011};
constexpr TextId kCheatedText{209000034};
constexpr TextId kAvengedText{209000044};
constexpr TextId kNoActionPointsText{201000037};

// Also the list from which OnCreate wires the tabs, so a page left out here would not react to its
// toggle.
constexpr std::pair<BattleInfoAndMailEnum, int> kTabEvents[] = {{Defense, 2710}, {Attack, 2704}, {Mail, 2701}};
constexpr int kAttackReplayEvent = 2705;
constexpr int kDefenceReplayEvent = 2711;
constexpr int kRevengeEvent = 2712;
constexpr int kPaidRevengeEvent = 12309;
constexpr int kReplayEvent = 12603;

void Toast(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

}  // namespace

void BattleInfoAndMailUICtrl::OnCreate() {
  TextExpansion::SetText(view->defenseTabToggleText, kDefenseTabText);
  TextExpansion::SetText(view->attackTabToggleText, kAttackTabText);
  TextExpansion::SetText(view->mailTabToggleText, kMailTabText);
  TextExpansion::SetText(view->noRecordText, kNoRecordText);
  MailModel::Event_MailUnReadCountChange.Add(this, &BattleInfoAndMailUICtrl::RefreshMailBadge);
  // OnShow asks the server for the records but does not wait: the page opens with those at hand,
  // and this event fills it again when they are refreshed.
  BattleModel::Event_OnCombatRecordRefresh.Add(this, &BattleInfoAndMailUICtrl::RefreshRecords);
  for (const auto& [page, event] : kTabEvents) {
    TabOf(page).onValueChanged.Add(this, [this, page, event](bool on) {
      // Switching tabs also notifies the one that goes off. Without this check it would report its
      // event and open its own page.
      if (!on) return;
      GameAnalysisMethod(event);
      ShowPage(page);
    });
  }
  // Rows get their listeners when a cell is made, not when it is filled, as each refresh fills the
  // list again and would add the listeners once more.
  view->scrollView->OnNewCell<CombatRecordItem>([this](CombatRecordItem& row) { ListenTo(row); });
  // The menu is placed where the avatar was when it was clicked, so it would be left behind by a
  // scrolling list.
  view->scrollView->Event_OnBeginDrag.Add(view->menuButtons, &RecordAvatarMenu::Close);
}

void BattleInfoAndMailUICtrl::OnShow(BattleInfoAndMailEnum page) {
  // A request left unanswered when the window was last open must not block the buttons now.
  interaction_ = false;
  BattleModel::RequestServer_GetAllCombatRecord();
  view->menuButtons->SetActive(false);
  const bool withMail = GameMgr::GetGameState() == GameState::MainScene;
  view->mailTabToggle->SetActive(withMail);
  // Where the mail has no tab, the title names none: "Records and mail" over two tabs of records sent players looking
  // for their mail.
  TextExpansion::SetText(view->titleText, withMail ? kTitleText : kRecordsTitleText);
  // A toggle that is already on raises no change when it is set on again, so reopening the window
  // on the same tab has to show the page directly. That path reports no tab event.
  TabOf(page).IsOn() ? ShowPage(page) : TabOf(page).SetIsOn(true);
}

Toggle& BattleInfoAndMailUICtrl::TabOf(BattleInfoAndMailEnum page) const {
  return *(page == Defense ? view->defenseTabToggle : page == Attack ? view->attackTabToggle : view->mailTabToggle);
}

void BattleInfoAndMailUICtrl::ShowPage(BattleInfoAndMailEnum page) {
  // Must come before the two refreshes below, which decide by uiType_ what to show.
  uiType_ = page;
  view->menuButtons->Close();
  view->recordInterface->SetActive(page != Mail);
  page == Mail ? view->mailInterface->Show() : view->mailInterface->Hide();
  RefreshMailBadge();
  RefreshRecords();
}

void BattleInfoAndMailUICtrl::RefreshRecords() {
  // The refresh event can arrive while the mail page is open, where there is no record list to
  // fill.
  if (uiType_ == Mail) return;
  const BattleModel::CombatRecords& records = BattleModel::RefreshCurrentCombatRecord(uiType_ == Attack);
  view->noRecord->SetActive(records.empty());
  view->scrollView->SetActive(!records.empty());
  if (records.empty()) return;
  view->scrollView->Fill<CombatRecordItem>(records,
                                           [](CombatRecordItem& row, const auto& record) { row.RefreshUI(record); });
}

void BattleInfoAndMailUICtrl::RefreshMailBadge() {
  // Unread mail may remain while the mail page is open, but the badge is there to lead to that
  // page, so it is hidden on it.
  view->mailRed->SetActive(MailModel::UnReadMailCount() > 0 && uiType_ != Mail);
}

void BattleInfoAndMailUICtrl::ListenTo(CombatRecordItem& row) {
  row.Event_OnReplyButtonClick.Add(this, &BattleInfoAndMailUICtrl::OnReplyButtonClick);
  row.Event_OnRevengeButtonClick.Add(this, &BattleInfoAndMailUICtrl::OnRevengeButtonClick);
  row.Event_OnAvatarClick.Add(this, [this](Ref<CombatRecordItemData> record, Vec3 position) {
    view->menuButtons->Show(record->OtherPlayer(), position, view->scrollView->GetRect().Size().y);
  });
}

// Raises the flag and returns the action that lowers it and hides the waiting sign. Every way in
// which a request can end must run that action, or both buttons stay dead until the window is
// shown again.
Action BattleInfoAndMailUICtrl::BeginInteraction() {
  interaction_ = true;
  return Guarded(this, [this] {
    interaction_ = false;
    ComUtil::HideLinkServerUI();
  });
}

void BattleInfoAndMailUICtrl::OnReplyButtonClick(const CombatRecordItemData& record) {
  if (interaction_) return;
  GameAnalysisMethod(record.IsAttacker() ? kAttackReplayEvent : kDefenceReplayEvent);
  GameAnalysisMethod(kReplayEvent, std::string(record.IsAttacker() ? "进攻回放" : "防守回放"));
  view->menuButtons->Close();
  // The refusals come before BeginInteraction, so returning early leaves no flag raised.
  if (record.serverData.cheat()) return Toast(kCheatedText);
  if (!record.HasCurrentVersion()) return Toast(kOutdatedText);

  const Action answered = BeginInteraction();
  ComUtil::ShowLinkServerUI();
  network::GetFightHistoryEvent event;
  event.set_historyid(record.serverData.id());
  // The reply and the error handler share the same closing action, so either outcome ends the
  // wait. A reply without a history ends it too, and no replay starts.
  const auto replay = OnReply<network::GetFightHistoryResponse>([answered](const auto& reply) {
    answered();
    if (reply.has_history()) BattleModel::EnterTheReplay(BattleType::Replay, reply.history());
  });
  GameMgr::GameNetMgr().Send(cmd::GetFightHistory, event, replay.OnError([answered](int) { answered(); }));
}

void BattleInfoAndMailUICtrl::OnRevengeButtonClick(const CombatRecordItemData& record) {
  if (interaction_) return;
  GameAnalysisMethod(kRevengeEvent);
  view->menuButtons->Close();
  if (record.serverData.revenge()) return Toast(kAvengedText);
  // The flag is not yet up during this check, so two quick taps can both get this far. It is
  // therefore tested again in the callback, where the first to arrive raises it. The id is copied
  // because the callback may run after the record passed in is gone.
  BattleModel::CheckCanCambat(Guarded(this, [this, id = record.serverData.id()](bool ready) {
    if (ready && !interaction_) RequestRevenge(id);
  }));
}

void BattleInfoAndMailUICtrl::RequestRevenge(const std::string& recordId) {
  // Free revenges go straight to the request. With none left, the action points must cover the
  // price of a match, and a player short of them gets a message before the flag is raised or
  // anything is sent.
  if (BattleModel::FreeMath().remainingcount() == 0) {
    if (!ComUtil::AreSuppliesSufficient(data::VariableLightning, ConstValue(GameConst::kMatchActionPoints))) {
      return Toast(kNoActionPointsText);
    }
    ComUtil::ShowLinkServerUI();
    GameAnalysisMethod(kPaidRevengeEvent, PlayerModel::GameData().Level());
  }
  network::RevengeEvent event;
  event.set_id(recordId);
  // BeginInteraction runs here, as the capture is initialised, not when the reply comes. The flag
  // is thus up before the request goes out, and the handler holds the action that lowers it.
  const auto attack = [answered = BeginInteraction()](int code, const network::MatchCommonResponse& match) {
    answered();
    if (code == network::StatusUserInProtectionPool) {
      Toast(kProtectedText);
      return true;
    }
    // True is returned for the two codes dealt with here, false for any other, but the wait has
    // ended in each case.
    if (code != network::StatusSuccess) return false;
    BattleModel::MatchPlayer(match);
    BattleModel::EnterTheMatch(BattleType::Revenge);
    return true;
  };
  // An unfinished combat is given up before the request is sent, not when the new match is
  // granted, so it is gone even if the revenge is refused.
  BattleModel::GiveUpTheUncompletedCombat();
  GameMgr::GameNetMgr().Send(cmd::Revenge, event, OnAnyReply<network::MatchCommonResponse>(attack));
}
