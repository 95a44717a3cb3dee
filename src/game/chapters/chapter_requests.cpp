/*
 * Sends the player's chapter actions to the server and changes local state when the reply arrives.
 * Supplies, scene changes and the closing of a run wait in the reply callbacks, so a refused
 * request leaves them as they were. The two entry requests also cover the screen with a waiting
 * UI, which both the reply and the error path must hide. Leaving and settling share one closing
 * path, in which the run's state decides whether its stored map is deleted.
 */
#include "game/chapters/chapter_requests.h"

#include "base/debug.h"
#include "base/format.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_rewards.h"
#include "game/chapters/screens/chapter_win_screens.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/supplies.h"
#include "game/map/manager/map_mgr.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"

namespace ChapterModel {
namespace {

constexpr int kPointsBoughtEvent = 11002;
constexpr int kFightLevelEnteredEvent = 12408;

std::string NameOf(int code) { return Schema::MemberName(static_cast<network::Status>(code)); }

ServerCallback::OnCode LogRefusal(std::string request) {
  // The name is captured by value because the callback runs long after the caller's string is
  // gone.
  return [request](int code) { Debug::LogErrorFormat("{0} 服务器返回错误码 : {1}", request, NameOf(code)); };
}

void AddItems(const std::vector<Article>& articles, google::protobuf::RepeatedPtrField<data::CommonItem>& items) {
  for (const Article& article : articles) {
    data::CommonItem& item = *items.Add();
    item.set_id(article.id);
    item.set_count(article.count);
  }
}

// The order matters: auto-save stops first, so that it cannot write to tables that SaveChapterData
// is dropping, and the scene changes last, because SaveChapterData finds the chapter through the
// current map index.
void CloseRunAndReturnHome() {
  MapMgr::ChapterAutoSaveOff();
  SaveChapterData();
  ReturnHome();
}

void RequestFirstPassChapterCallback(const network::CommonRewardResponse& reply) {
  ComUtil::ReceiveServerReward(reply.reward());
  const Ref<ChapterModel_Data> chapter = CurChapterData();
  ++chapter->passCount;
  UpdateChapterDataCacheAllValues();
  // As in CloseRunAndReturnHome, saving has to stop before the tables are dropped, or it could
  // bring back a map that is finished.
  MapMgr::ChapterAutoSaveOff();
  DeleteAppointChapterTable(chapter->id);
  TaskClear();
  UIMgr::ShowUI<ChapterFirstPassUICtrl>();
}

void UnLockAllChapterCallback() {
  for (const auto& [id, chapter] : ChapterDataCache()) {
    // Chapters that were passed before keep their own pass count.
    if (chapter->IsFirst()) chapter->passCount = chapter->isUnlock = 1;
  }
  for (const auto& level : PveChapterList()) level->DebugUnlockChapter();
  Event_UnlockAllChapter.Raise();
}

}  // namespace

void RequestEnterGeneralChapter(int chapterId, int ap, int diamond) {
  network::EnterLevelEvent event;
  event.set_id(chapterId);
  event.set_needlightning(ap);
  event.set_needdiamond(diamond);
  // What the previous run left behind is cleared before the chapter state is entered, so that the
  // new run starts with no gold counted, no purchases, no tasks and no rolled rewards. The
  // captures are copies, as the reply comes after this function has returned.
  const ServerCallback enter = OnReply([=] {
    ComUtil::HideLinkServerUI();
    SetGoldGained(0);
    ClearShopBuyCounts();
    TaskClear();  // those of another account's run on this device
    // Rewards rolled for a run whose screen was never confirmed are not this run's, and the server would refuse them.
    ChapterRewards::ForgetLists();
    GameMgr::InChapterState(chapterId, ChapterType::General);
    ComUtil::ModifySupplies(data::VariableLightning, -ap);
    if (diamond != 0) ComUtil::ModifySupplies(data::VariableDiamond, -diamond);
  });
  ComUtil::ShowLinkServerUI();
  // On refusal the points and diamonds have not been touched yet, so there is nothing to give
  // back.
  GameMgr::GameNetMgr().Send(cmd::EnterNormalLevel, event, enter.OnError([](int code) {
    ComUtil::HideLinkServerUI();
    LogRefusal("进入普通关卡")(code);
  }));
}

namespace {

/// The request's points and diamonds are the player's only once the server has let them in.
ServerCallback Callback_EnterBattleChapter(const network::EnterFightLevelEvent& request) {
  // The copying capture also copies the request, although it is passed by reference; the caller's
  // event is a local that is gone when the reply arrives.
  const ServerCallback enter = OnReply([=] {
    ComUtil::HideLinkServerUI();
    // Buying 5 points for 10 diamonds adds 5 points and takes 10 diamonds. With nothing bought,
    // neither supply changes and no purchase is reported.
    if (request.buylightningcount() != 0) {
      ComUtil::ModifySupplies(data::VariableLightning, request.buylightningcount());
      ComUtil::ModifySupplies(data::VariableDiamond, -request.spenddiamond());
      GameAnalysisMgr::GameAnalysisMethod(kPointsBoughtEvent, static_cast<float>(request.spenddiamond()));
    }
    GameAnalysisMgr::GameAnalysisMethod(kFightLevelEnteredEvent,
                                        Format("{0}_{1}", request.id(), PlayerModel::GameData().Level()));
    GameMgr::InPVEFightingScene(request.id());
  });
  return enter.OnError([](int) { ComUtil::HideLinkServerUI(); });
}

}  // namespace

void RequestEnterBattleChapter(int chapterId, int bought, int diamonds) {
  network::EnterFightLevelEvent event;
  event.set_id(chapterId);
  event.set_buylightningcount(bought);
  event.set_spenddiamond(diamonds);
  ComUtil::ShowLinkServerUI();
  GameMgr::GameNetMgr().Send(cmd::EnterFightLevel, event, Callback_EnterBattleChapter(event));
}

void RequestExitChapter() {
  const ServerCallback leave = OnReply([] {
    // Must come before the run is closed: SaveChapterData deletes the stored map and tasks only
    // from `Win` onwards, and `Lose` counts as such. In a running state the tables would stay.
    SetState(ChapterState::Lose);
    CloseRunAndReturnHome();
  });
  // A refusal is only logged, and the run goes on.
  GameMgr::GameNetMgr().Send(cmd::ClearEnterLevelRecord, leave.OnError(LogRefusal("请求离开关卡")));
}

void SendFirstPassChapterEvent(int chapterId) {
  network::FirstFinishLevelEvent event;
  event.set_id(chapterId);
  const auto reward = OnReply<network::CommonRewardResponse>(RequestFirstPassChapterCallback);
  GameMgr::GameNetMgr().Send(cmd::FirstFinishLevel, event, reward.OnError(LogRefusal("请求获得普通关卡首次通关奖励")));
}

void ReqeustGeneralChapterFinish(const RewardChoice& choice) {
  // With nothing to claim, the run is closed at once, without waiting for a reply.
  if (choice.free.empty() && choice.bought.empty()) return CloseRunAndReturnHome();
  network::FinishLevelEvent event;
  event.set_id(GameMgr::MapIndex());
  AddItems(choice.free, *event.mutable_reward());
  AddItems(choice.bought, *event.mutable_buy()->mutable_buylist());
  event.mutable_buy()->set_spenddiamond(choice.diamonds);
  event.mutable_finishtasks()->Add(choice.finishedTasks.begin(), choice.finishedTasks.end());
  // The rewards are handed out before the run is closed. If the server refuses, neither happens
  // and the player stays in the chapter.
  const auto reward = OnReply<network::CommonRewardResponse>([](const auto& reply) {
    ComUtil::ReceiveServerReward(reply.reward());
    CloseRunAndReturnHome();
  });
  GameMgr::GameNetMgr().Send(cmd::FinishNormalLevel, event, reward.OnError(LogRefusal("请求购买/获得普通关卡奖励")));
}

void RequestLevelAddMaterial(Article material) {
  network::LevelAddMaterialEvent event;
  event.set_id(GameMgr::MapIndex());
  *event.mutable_addmaterial() = ComUtil::ConvertArticleToMaterial(material);
  // Nothing is left to do on success, since the supply has been credited; a refusal is logged and
  // takes nothing back.
  const ServerCallback added = OnReply([] {}).OnError(
      [](int code) { Debug::LogErrorFormat("请求行为名服务器反馈错误 Code : {0} - {1}", code, NameOf(code)); });
  GameMgr::GameNetMgr().Send(cmd::LevelAddMaterialEvent, event, added, "关卡添加物资");
}

void UnlockAllChapter() { GameMgr::GameNetMgr().Send(cmd::DebugFinishAllLevel, OnReply(UnLockAllChapterCallback)); }

void ReturnHome() {
  // Only the defence map is told apart; from any other earlier state the player lands in the main
  // scene.
  GameMgr::LastSelfGameState() == GameState::FightDefMap ? GameMgr::InFightDefScene() : GameMgr::InMainScene();
}

}  // namespace ChapterModel
