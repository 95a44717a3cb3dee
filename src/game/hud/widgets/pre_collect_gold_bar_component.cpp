/*
 * Keeps a gold counter and its fill bar in step with the player's model, and opens a short-lived
 * list of mine groups on a tap. OpenList takes the groups from MapMgr and fills one cell for each,
 * after which the cells count down by themselves in OnUpdate. Clear closes the list, whether a map
 * load, the timer or another widget asks for it. The pending close is kept in timer_, so that
 * opening again or clearing can cancel it.
 */
#include "game/hud/widgets/pre_collect_gold_bar_component.h"

#include "framework/timer_mgr.h"
#include "game/animation/message_dialogue_window.h"
#include "game/app/game_mgr.h"
#include "game/creatures/fixed_output.h"
#include "game/hud/hud_util.h"
#include "game/hud/player_game_data_ui_model.h"
#include "game/hud/tip_widgets.h"
#include "game/hud/tips.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "l10n/time_texts.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(PreCollectItem)
REGISTER_COMPONENT(PreCollectGoldBarComponent)

namespace {

constexpr TextId kMinesText{201000044};
constexpr TextId kNoMinesText{201000110};
constexpr int kOpenInCampEvent = 1009;
constexpr int kOpenOnDefenceMapEvent = 2409;
constexpr float kListSeconds = 2;
constexpr float kTitleHeight = 50;
constexpr float kRowHeight = 40;
// The list grows by a row for each group up to this height: 3 groups give 50 + 3 * 40 = 170, while
// 7 would give 330 and are held at 300.
constexpr float kMaxListHeight = 300;

}  // namespace

void PreCollectItem::SetData(const ProCollectData& data) {
  // The first mine stands for its whole group in the countdown, so a group must hold at least one.
  firstMine_ = data.dataList.at(0);
  TextExpansion::SetText(nameText, TableDataMgr::GetSingleMapObjectTableData(data.id)->name);
  countText->SetActive(data.dataList.size() > 1);
  countText->SetText(Format("x{0}", data.dataList.size()));
  const int chargeTime = TableDataMgr::GetSingleTimeEventTableData(data.id)->chargeTime;
  // The bar shows the time already spent: with a charge time of 600 and 150 remaining, it is given
  // 450 of 600.
  fillImage->SetFillAmount(Hud::Share(chargeTime - data.remainTime, chargeTime, 0));
  fullText->SetActive(data.remainTime < 1);
  timeText->SetActive(data.remainTime >= 1);
  // Writes the countdown at once, so that a newly filled cell does not show its former text until
  // the next update.
  OnUpdate();
}

void PreCollectItem::OnUpdate() {
  // An update may come before SetData has supplied a mine.
  if (firstMine_) timeText->SetText(ComUtil::ConverTimestampToCountdown(firstMine_->FixedOutPutRemainTime()));
}

void PreCollectGoldBarComponent::OnAwake() {
  tipButton->onClick.Add(this, &PreCollectGoldBarComponent::OpenList);
  PlayerGameDataUIModel::Event_PreCollectGoldChange.Add(this, &PreCollectGoldBarComponent::Refresh);
  MapMgr::OnMapLoadFinish.Add(this, [this] {
    Clear();
    Refresh();
  });
  Refresh();
}

void PreCollectGoldBarComponent::Refresh() {
  const int gold = PlayerGameDataUIModel::PreCollectGold();
  const int capacity = PlayerGameDataUIModel::PreCollectMaxGold();
  // Without any capacity there is nothing to list, so the button goes too.
  tipButton->SetActive(capacity > 0);
  countText->SetText(std::to_string(gold));
  fillImage->SetFillAmount(Hud::Share(gold, capacity, 0));
}

void PreCollectGoldBarComponent::OpenList() {
  if (GameMgr::GetGameState() == GameState::MainScene) Hud::ReportWithLevel(kOpenInCampEvent);
  if (GameMgr::GetGameState() == GameState::FightDefMap) Hud::ReportWithLevel(kOpenOnDefenceMapEvent);
  PoolMgr_MessageDialogueWindow.RecycleAll();
  // A close left from an earlier tap would cut the new list short: after a second tap at 1.5
  // seconds, it would come half a second later.
  TimerMgr::CloseIfOpen(timer_);

  const std::vector<ProCollectData> groups = MapMgr::GetDefensiveSenceResBuildingDataList();
  msg->SetActive(true);
  msg->SetHeight(std::min(kTitleHeight + kRowHeight * static_cast<float>(groups.size()), kMaxListHeight));
  TextExpansion::SetText(titleText, groups.empty() ? kNoMinesText : kMinesText);
  apScrollView->Fill<PreCollectItem>(groups,
                                     [](PreCollectItem& cell, const ProCollectData& group) { cell.SetData(group); });
  apScrollView->MoveToTargetPosition(0);
  if (!groups.empty())
    timer_ = TimerMgr::StartOneTimerWithSecond(kListSeconds, Guarded(this, [this] { Clear(); }), true);
}

void PreCollectGoldBarComponent::Clear() {
  TimerMgr::CloseIfOpen(timer_);
  msg->SetActive(false);
}

void PreCollectGoldBarComponent::PlayEffect(const TipFlyMessage&) {
  PopIcon();
  Sparkle(tipButton->GetNode());
}

// The list shows the gold itself, and the toast speaks of the HUD: a window over the HUD hides both.
void PreCollectGoldBarComponent::ShowChange(const std::string& text) {
  AnimMgr::ShowThirdLevelTip(text, countText->GetNode().Position(), msg->GetNode());
}

// A toast among the HUD's widgets stops with them, and would be seen again, stale, when the HUD comes back.
void PreCollectGoldBarComponent::OnDisable() {
  for (const Loan<ThirdLevelTip>& toast : thirdLevelTipPool.Live()) {
    if (toast->GetNode().IsInside(GetNode())) thirdLevelTipPool.RecycleOne(toast);
  }
}
