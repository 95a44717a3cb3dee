#include "game/hud/player_game_data_ui_model.h"

#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/chat_net_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/hud_bars.h"
#include "game/defence/defence_events.h"
#include "game/hud/counting.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/hud/widgets/pre_collect_gold_bar_component.h"
#include "game/map/manager/defence_queries.h"
#include "game/map/manager/map_mgr.h"

namespace PlayerGameDataUIModel {
namespace {

/// A number on its way to a target. A new target is approached from the value reached.
struct Counted {
  Tween CountTo(int to) {
    constexpr float kSeconds = 3;
    tween.Kill();
    target = to;
    tween = CountTween(value, target, kSeconds, [this](int step) { value = step; });
    return tween;
  }
  void Set(int now) {
    tween.Kill();
    value = target = now;
  }
  /// Where the count is going, rather than where it has come to.
  int Settled() const { return tween.IsPlaying() ? target : value; }

  int value = 0;
  int target = 0;
  Tween tween;
};

int gold = 0;
Counted diamond;
Counted exp;
Counted mineGold;
int mineCapacity = 0;
int refreshTimer = 0;

void CopyPlayerData() {
  const PlayerGameData& player = PlayerModel::GameData();
  gold = player.Gold();
  diamond.Set(player.Diamond());
  exp.Set(player.Exp());
}

void ShowDiamonds() { Event_UIDiamondChange.Raise(diamond.value); }
void CountDiamonds() { diamond.CountTo(PlayerModel::GameData().Diamond()).OnUpdate(ShowDiamonds); }
void CountExp() { exp.CountTo(PlayerModel::GameData().Exp()); }

bool HudIsOnTop() {
  const Handle<UIBase> top = UIMgr::CurrentUI();
  if (!top || GameMgr::GetGameState() == GameState::FightingScene) return false;
  return top->Name() == UIMgr::GetUIName<BaseCampUICtrl>() || top->Name() == UIMgr::GetUIName<DefensiveSceneUICtrl>();
}

void ShowChange(int change) {
  const Handle<PreCollectGoldBarComponent> bar = ComUtil::PreCollectGoldBar();
  // A HUD that a lesson keeps hidden has no bar for the toast to point at.
  if (change == 0 || !bar || !bar->countText->GetNode().ActiveInHierarchy() || !HudIsOnTop()) return;
  bar->ShowChange(Format(change > 0 ? "+{0}" : "<color=#BE2121>{0}", change));
}

/// Ends the count of a raid's fall, if one runs: the stored gold is the mines' own.
void RefreshMines() {
  const auto mines = MapMgr::GetDefensiveSencePreCollectGold();
  mineGold.Set(mines.ready);
  mineCapacity = mines.capacity;
  Event_PreCollectGoldChange.Raise();
}

/// A change is counted from where a raid's count was going: the raid's own toast told of its fall, and a second red
/// number for what the count had still to go would tell of it twice.
void RefreshMinesWithToast() {
  const int before = mineGold.Settled();
  RefreshMines();
  ShowChange(mineGold.value - before);
}

void RestartRefreshTimer() {
  constexpr float kSeconds = 5;
  TimerMgr::CloseIfOpen(refreshTimer);
  const auto refresh = [] {
    RefreshMinesWithToast();
    RestartRefreshTimer();
  };
  refreshTimer = TimerMgr::StartOneTimerWithSecond(kSeconds, refresh, true);
}

void OnMapLoadFinish() {
  RefreshMines();
  ShowDiamonds();
  RestartRefreshTimer();
}

/// The change is minus the gold that was plundered.
void OnAttackEnded(int change) {
  ShowChange(change);
  mineGold.CountTo(MapMgr::GetDefensiveSencePreCollectGold().ready).OnComplete(RefreshMines);
}

void Initialize() {
  PlayerGameData& player = PlayerModel::GameData();
  player.Event_OnExpChanged.Add(CountExp);
  player.Event_OnLevelChanged.Add(CountExp);
  player.Event_OnDiamondChanged.Add(CountDiamonds);
  ChatNetModel::Event_BeAttacking.Add(OnAttackEnded);
  MapMgr::Event_UpgradeResourceBuildingFinish.Add(RefreshMines);
  MapMgr::Event_RepairRuinsFinish.Add(RefreshMines);
  MapMgr::OnMapLoadFinish.Add(OnMapLoadFinish);
  MapMgr::Event_CollectFixedOutPutCallBack.Add(RefreshMinesWithToast);
}

}  // namespace

int UIGold() { return gold; }
int UIDiamond() { return diamond.value; }
int UIExp() { return exp.value; }
int PreCollectGold() { return mineGold.value; }
int PreCollectMaxGold() { return mineCapacity; }

}  // namespace PlayerGameDataUIModel

void RegisterPlayerGameDataUIModel() {
  using namespace PlayerGameDataUIModel;
  const auto load = [](const auto&) { CopyPlayerData(); };
  ModelMgr::RegisterModel({.Initialize = Initialize, .LoadGameDataFromServer = load});
  ModelMgr::RegisterDisconnect({.OnAutoReconnection = CopyPlayerData, .OnManualReconnection = load});
}
