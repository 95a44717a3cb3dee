/*
 * Runs the page for attacks on other players, from its figures to the start of a battle. Show
 * refreshes the whole page, and afterwards events for the lineup, the action points and the
 * supplies keep single parts current. A press of the match button passes an army check, then takes
 * a free match or a check of the action points, then sends the request, whose callback begins the
 * match. The flag matching_ spans the request and holds back a second one until an answer or a
 * refresh clears it.
 */
#include "game/chapters/attack/pvp_content.h"

#include "base/format.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/interface_animations.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/supplies.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/screens/edit_army_ui_ctrl.h"
#include "game/ranking/rank_des_ui_ctrl.h"
#include "l10n/text_color_mgr.h"
#include "l10n/text_expansion.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(AttackUI_PvpContent)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kFreeMatchesText{213000066};
constexpr TextId kEditorText{213000024};

constexpr int kEditorEvent = 2107;
constexpr int kMatchButtonEvent = 2108;
constexpr int kRewardDetailEvent = 2109;
constexpr int kRankDetailEvent = 2110;
constexpr int kPointsBoughtEvent = 11001;
constexpr int kMatchSentEvent = 12301;
constexpr int kMatchFoundEvent = 12302;

int Trophies() { return ComUtil::GetSuppliesValue(data::VariablePVPPoints); }
int FreeMatches() { return BattleModel::FreeMath().remainingcount(); }

void BeginMatch(const network::MatchCommonResponse& match, int boughtPoints, int diamonds) {
  BattleModel::MatchPlayer(match);
  BattleModel::EnterTheMatch(BattleType::Match);
  // Bought points and their price are booked only here, once a match has been found, so a failed
  // request leaves the local supplies as they were.
  if (boughtPoints != 0) ComUtil::ModifySupplies(data::VariableLightning, boughtPoints);
  if (diamonds > 0) {
    ComUtil::ModifySupplies(data::VariableDiamond, -diamonds);
    GameAnalysisMethod(kPointsBoughtEvent, diamonds);
  }
  // The gap to the defender in hundreds of trophies, rounded up: 1250 against 1020 gives 2.3 and
  // reports 3, while 1020 against 1250 gives -2.3 and reports -2. Dividing by 100.0 keeps the
  // fraction that the rounding needs.
  GameAnalysisMethod(kMatchFoundEvent, CeilToInt((Trophies() - static_cast<int>(match.defender().trophy())) / 100.0));
}

}  // namespace

void AttackUI_PvpContent::OnAwake() {
  TextExpansion::SetText(editorText, kEditorText);
  editorButton->onClick.Add(this, &AttackUI_PvpContent::OnEditorButtonClick);
  matchButton->onClick.Add(this, &AttackUI_PvpContent::OnMatchButtonClick);
  rankingDetailButton->onClick.Add(this, &AttackUI_PvpContent::OnRankingDetailButtonClick);
  rewardDetailButton->onClick.Add(this, &AttackUI_PvpContent::OnRewardDetailButtonClick);
  rewardDescribeContent->GetComponent<Button>()->onClick.Add(this, [this] { PlayHideRewardContentAnimation(false); });
  BattleModel::Event_OnLineupChanged.Add(this, &AttackUI_PvpContent::LineupChangedHandeler);
  ActionPointModel::Event_ActionPointChanged.Add(this, &AttackUI_PvpContent::ActionPointChangedHandler);
  // A raid on the player, settled while the page stands open, moves his trophies.
  PlayerModel::Event_OnSuppliesChanged.Add(this, [this] {
    // The event covers other supplies too. Without this comparison any such change would call the
    // badge's Show, which cuts short a change of badge that is still playing.
    if (trophyCount->Text() != std::to_string(Trophies())) ShowTrophies();
  });
}

void AttackUI_PvpContent::Pressed(int analyticsEvent) {
  GameAnalysisMethod(analyticsEvent);
  PlayHideRewardContentAnimation(false);
}

void AttackUI_PvpContent::OnEditorButtonClick() {
  Pressed(kEditorEvent);
  UIMgr::ShowUI<EditArmyUICtrl>();
}

void AttackUI_PvpContent::OnRewardDetailButtonClick() {
  // Does not go through Pressed, which would start hiding the very panel that is about to open.
  GameAnalysisMethod(kRewardDetailEvent);
  PlayShowRewardContentAnimation();
}

void AttackUI_PvpContent::OnRankingDetailButtonClick() {
  Pressed(kRankDetailEvent);
  UIMgr::ShowUI<RankDesUICtrl>(Trophies());
}

void AttackUI_PvpContent::Show() {
  rewardDescribeContent->SetActive(false);
  RefreshUI();
  starReward->Show();
}

void AttackUI_PvpContent::RefreshUI() {
  // Each refresh starts with no wait pending, so the button works again even if an earlier request
  // was left without an answer.
  matching_ = false;
  ActionPointChangedHandler();
  LineupChangedHandeler();
  ShowTrophies();
  // The price and the count of free matches exclude each other: the price appears only when no
  // free match is left.
  matchText->SetActive(FreeMatches() == 0);
  matchPrice->SetActive(FreeMatches() == 0);
  freeMatch->SetActive(FreeMatches() > 0);
  TextColorMgr::RefreshText(matchConsume, data::VariableLightning, ConstValue(GameConst::kMatchActionPoints));
  TextExpansion::SetText(freeMatch, kFreeMatchesText, FreeMatches(), ConstValue(GameConst::kFreeMatchesPerDay));
}

void AttackUI_PvpContent::ShowTrophies() {
  trophyCount->SetText(std::to_string(Trophies()));
  rankBadge->Show(Trophies());
}

void AttackUI_PvpContent::ActionPointChangedHandler() {
  const int points = ActionPointModel::ActionPoint();
  const int ceiling = ActionPointModel::ActionPointCeiling();
  lightCount->SetText(Format("{0}/{1}", points, ceiling));
  // Points may exceed the ceiling: 120 of 100 reads "120/100" while the bar stops at 1. The cast
  // avoids a whole-number division, which would show 50 of 100 as empty.
  lightSlider->SetValueWithOutAnimation(Clamp01(static_cast<float>(points) / ceiling));
}

void AttackUI_PvpContent::LineupChangedHandeler() { redPoint->SetActive(!BattleModel::CheckTheLineupHasFull()); }

void AttackUI_PvpContent::PlayShowRewardContentAnimation() {
  // Both tweens go first, so that a hide still under way cannot work against the panel that is
  // being opened.
  hideAnimation_.Kill();
  showAnimation_.Kill();
  rewardDescribeContent->SetActive(true);
  showAnimation_ = AnimMgr::PlayDialogAnimation_Show(rewardDescribeContent);
}

void AttackUI_PvpContent::PlayHideRewardContentAnimation(bool force) {
  if (!rewardDescribeContent->ActiveInHierarchy()) return;
  showAnimation_.Kill();
  if (force) {
    hideAnimation_.Kill();
    rewardDescribeContent->SetActive(false);
  } else if (!hideAnimation_) {
    hideAnimation_ = AnimMgr::PlayDialogAnimation_Hide(rewardDescribeContent);
  }
}

void AttackUI_PvpContent::OnMatchButtonClick() {
  Pressed(kMatchButtonEvent);
  // Tested after Pressed, so a press during the wait is still reported and still closes the
  // details.
  if (matching_) return;
  BattleModel::CheckCanCambat(Guarded(this, [this](bool hasArmy) {
    if (!hasArmy) return;
    // A free match buys nothing, hence zero points and zero diamonds.
    if (FreeMatches() > 0) return Request_Match(0, 0);
    ComUtil::TryingToDoSomethingMayBeInsufficient(data::VariableLightning, ConstValue(GameConst::kMatchActionPoints),
                                                  Guarded(this, [this](bool enough, int missing, int price) {
                                                    if (enough) Request_Match(missing, price);
                                                  }));
  }));
}

// The two amounts go into the event and also into the callback, so what is booked on success is
// what the server was told.
void AttackUI_PvpContent::Request_Match(int lightCount, int diamondCount) {
  matching_ = true;
  ComUtil::ShowLinkServerUI();
  network::PVPMatchEvent event;
  event.set_type(network::PVPMatchTypeMatch);
  event.set_lighting(lightCount);
  event.mutable_spend()->set_variable(data::VariableDiamond);
  event.mutable_spend()->set_count(diamondCount);
  event.set_version(TableDataMgr::GetTableDataVersion());
  BattleModel::GiveUpTheUncompletedCombat();
  GameMgr::GameNetMgr().Send(cmd::Match, event, Callback_Match(lightCount, diamondCount));
  GameAnalysisMethod(kMatchSentEvent, PlayerModel::GameData().Level());
}

// A found match, a tolerated absence of one and an error all run stopWaiting, or the button would
// stay blocked. BeginMatch is a free function fed with copied values, so starting the battle uses
// no member of the page.
ServerCallback AttackUI_PvpContent::Callback_Match(int lightCount, int diamondCount) {
  const Action stopWaiting = Guarded(this, [this] {
    matching_ = false;
    ComUtil::HideLinkServerUI();
  });
  const auto found = OnReply<network::MatchCommonResponse>([=](const auto& match) {
    stopWaiting();
    BeginMatch(match, lightCount, diamondCount);
  });
  return BattleModel::TolerateNoMatch(found, stopWaiting).OnError([=](int) { stopWaiting(); });
}
