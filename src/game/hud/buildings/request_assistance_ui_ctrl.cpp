/*
 * Lets the player write a request for a lent monster, send it, and pay diamonds to skip the
 * cooldown between requests. GuildModel owns the request and the cooldown; the window keeps no
 * copy and reads them again at each redraw. RefreshState turns them into one of three states,
 * full, cooling or ready, each with its own button. It runs on opening, when a reinforcement
 * arrives, when the cooldown ends and before a paid request, while OnUpdate keeps the price and
 * the countdown moving.
 */
#include "game/hud/buildings/request_assistance_ui_ctrl.h"

#include "framework/com_util/number_texts.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/chat/chat_model.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_model.h"
#include "game/hud/hud_util.h"
#include "l10n/text_color_mgr.h"

REGISTER_COMPONENT(RequestAssistanceItem)
REGISTER_COMPONENT(RequestAssistanceUICtrl)

namespace {

constexpr TextId kDefaultMessage{208000036};
constexpr TextId kCountText{208000037};
constexpr TextId kFullText{208000053};
constexpr TextId kCooldownText{214000158};
constexpr int kRequestEvent = 12116;

// Without a request the result is 0, which equals RequestAssistanceItem::kEmpty, so it can go
// straight to SetID.
int LentMonster() {
  const auto request = GuildModel::GetSelfAssistanceData();
  return request ? request->monsterId : 0;
}

int SkipCost() {
  // Only whole seconds are charged: 90.7 is priced as 90, and a remainder of 0.8 becomes 0 and
  // costs nothing.
  const float seconds = std::floor(GuildModel::AssistanceCooldown());
  return seconds > 0 ? ComUtil::GetDiamondCountByTime(seconds) : 0;
}

}  // namespace

void RequestAssistanceItem::SetID(int id) {
  objectBox->SetActive(id > kEmpty);
  emptyText->SetActive(id == kEmpty);
  lockButton->SetActive(id == kLocked);
  // The two special values are not object ids, so the box is filled only for a real monster.
  if (id > kEmpty) objectBox->RefreshWithLevel(id, false, false, false);
}

void RequestAssistanceUICtrl::OnCreate() {
  requestAssistanceButton->onClick.Add(this, &RequestAssistanceUICtrl::OnRequestAssistanceButtonClick);
  addSpeedAssistanceButton->onClick.Add(this, &RequestAssistanceUICtrl::OnAddSpeedAssistanceButtonClick);
  fullButton->onClick.Add(this, &RequestAssistanceUICtrl::OnFullButtonClick);
  cancleButton->onClick.Add(this, [this] { Close(); });
  ChatModel::Event_PlayerNotificationReinforcementCallBack.Add(
      this, &RequestAssistanceUICtrl::Event_PlayerNotificationReinforcementCallBackHandler);
}

void RequestAssistanceUICtrl::Event_PlayerNotificationReinforcementCallBackHandler(int userId) {
  // The handler is added once in OnCreate and can be called while the window is not running;
  // OnShow redraws the state anyway.
  if (IsRunning() && userId == PlayerModel::AccountData().userId) RefreshState();
}

void RequestAssistanceUICtrl::OnShow() {
  const auto request = GuildModel::GetSelfAssistanceData();
  const std::string message = request ? request->reinforcementData.content() : "";
  desInputField->SetText(message.empty() ? L10Mgr::GetText(kDefaultMessage) : message);
  // The message is set only here, so later calls of RefreshState leave the player's typing alone.
  RefreshState();
}

void RequestAssistanceUICtrl::RefreshState() {
  const bool full = LentMonster() > 0;
  // A lent monster outranks the cooldown, so exactly one of the three buttons is active.
  const bool cooling = !full && GuildModel::AssistanceCooldown() > 0;
  slot->SetID(LentMonster());
  TextExpansion::SetText(requestAssistanceCountText, kCountText, full ? 1 : 0);
  fullButton->SetActive(full);
  requestAssistanceButton->SetActive(!full && !cooling);
  addSpeedAssistanceButton->SetActive(cooling);
  requestAssistanceCountTipText->SetActive(cooling);
}

void RequestAssistanceUICtrl::OnUpdate() {
  // The button is active only while cooling, so it serves as the state flag and spares the other
  // states this work.
  if (!addSpeedAssistanceButton->ActiveSelf()) return;
  const float seconds = GuildModel::AssistanceCooldown();
  // The cooldown has just run out: the redraw swaps in the plain request button, and later frames
  // stop at the check above.
  if (seconds <= 0) return RefreshState();
  TextColorMgr::RefreshText(addSpeedAssistanceCostText, data::VariableDiamond, SkipCost());
  TextExpansion::SetText(requestAssistanceCountTipText, kCooldownText, ComUtil::GetTimeStr2(seconds));
}

void RequestAssistanceUICtrl::OnRequestAssistanceButtonClick() {
  GuildModel::RequestOtherPlayerAssistance(desInputField->Text(), 0);
  GameAnalysisMgr::GameAnalysisMethod(kRequestEvent);
  Hide();
}

void RequestAssistanceUICtrl::OnAddSpeedAssistanceButtonClick() {
  RefreshState();
  // The price is taken once, at the moment of the tap, so the amount sent with the request and the
  // amount deducted are the same.
  const int cost = SkipCost();
  if (LentMonster() > 0 || !ComUtil::AreSuppliesSufficient(data::VariableDiamond, cost)) return;
  GuildModel::RequestOtherPlayerAssistance(desInputField->Text(), cost);
  ComUtil::ModifySupplies(data::VariableDiamond, -cost);
  Hide();
}

void RequestAssistanceUICtrl::OnFullButtonClick() { Hud::Toast(kFullText); }
