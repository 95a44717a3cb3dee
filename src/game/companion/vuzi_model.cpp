/*
 * Keeps the companions' records, the emotions and the tally of visit gifts in memory. Login data
 * and a manual reconnection rebuild the records, and logout empties them. Meals, claims and
 * renames change the record at once, then message the server and raise an event for the views,
 * without waiting for an answer. Points handed to the player go through the common supplies, so a
 * claim or gift has to be booked there as well as here.
 */
#include "game/companion/vuzi_model.h"

#include "base/debug.h"
#include "base/random.h"
#include "engine/scene/node.h"
#include "framework/timer_mgr.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/common/hud_bars.h"
#include "game/companion/vuzi_choices.h"
#include "game/companion/vuzi_entity.h"
#include "game/hud/tip_fly_mgr.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/rolls.h"
#include "tables/table_data_mgr.h"

namespace VuziModel {
namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr int kOwnOnlyId = 1;
constexpr int kGiftWindowSeconds = 24 * 60 * 60;

// Analytics events.
constexpr int kNameShownEvent = 1202, kNameHiddenEvent = 1203;
constexpr int kClaimEvent = 11004, kRenameEvent = 11007, kMealEvent = 11010, kGiftEvent = 11011;

std::vector<Ref<VuziEatData>> records;
std::vector<Ref<VuziEmotionData>> emotions;
bool showsName = false;
/// The points brought home from visits in the current window, and the timer that ends it.
int visitOtherGetAPCount = 0;
int giftWindowTimer = 0;

/// The most action points that visits may bring within one window.
int VisitOtherGetAPLimit() { return ConstValue(GameConst::kVisitRewardLimit); }
bool CanGetVisitOtherAP() { return visitOtherGetAPCount < VisitOtherGetAPLimit(); }

// Restores the tally and times what is left of its window. If the window began 20 hours ago, 4
// hours remain, so the timer runs for 14400 seconds and then sets the count to 0. The old timer is
// closed first, so that a reload never leaves one behind that clears the new tally early.
void LoadGifts(const data::DuvaSocialOutputInfo& gifts) {
  TimerMgr::CloseIfOpen(giftWindowTimer);
  visitOtherGetAPCount = gifts.count();
  const std::int64_t secondsLeft = gifts.time() + kGiftWindowSeconds - TimerMgr::TimestampSecond();
  // Logout passes an empty message through here: the count becomes 0, the time is below 1 and no
  // timer starts.
  if (gifts.time() < 1 || secondsLeft <= 0) return;
  giftWindowTimer = TimerMgr::StartOneTimerWithSecond(secondsLeft, [] { visitOtherGetAPCount = 0; }, true);
}

void AnalyzeServerData(const network::GetLoginDataResponse& serverData) {
  const data::DuvaData& saved = serverData.game().duvadata();
  // Replaces the whole list, so records added by AddOneVuziData go too. The own record ends up in
  // front, where SelfVuziData and SelfVuziName look for it.
  records = {MakeRef<VuziEatData>(VUZIID, saved, true, kOwnOnlyId)};
  Debug::LogFormat("乌兹体力错误排查:请求服务器下发配置数据  乌兹id为{0}, 回复后为:{1}", kOwnOnlyId,
                   records[0]->StoredActionPoint);
  if (saved.has_socialoutput()) LoadGifts(saved.socialoutput());
}

void Logout() {
  showsName = false;
  records.clear();
  LoadGifts({});
}

void RequestVuziDevour(int foodId, Point cell, int satiety) {
  network::DuvaDevourEvent event;
  *event.mutable_object() = ComUtil::ConvertPointToCoordinateData(cell, foodId);
  event.set_addsatiety(satiety);
  GameMgr::GameNetMgr().CacheSend(cmd::DuvaDevour, event, {}, "乌兹吞噬物体交互");
}

void HandOver(VuziEatData& record, int count, Vec3 from) {
  // Without the bar on screen there is nowhere for the icon to fly, but the points are still
  // booked below.
  if (const Handle<Node> bar = ComUtil::apBarInMainUI) {
    TipFlyMgr::PlayFlyAnimation(data::VariableLightning, count, from, bar->Position(), TipFlyType::MapToUI);
  }
  record.ReceiveStoreActionPoint(count);
  ComUtil::ModifySupplies(data::VariableLightning, count);
}

void ReqeustVuziSocialEvent() {
  GameAnalysisMethod(kGiftEvent);
  const int gift = ConstValue(GameConst::kVisitRewardActionPoints);
  // The tally counts points and not visits, because the limit it is compared with is in points
  // too.
  visitOtherGetAPCount += gift;
  ComUtil::ModifySupplies(data::VariableLightning, gift);
  GameMgr::GameNetMgr().Send(cmd::DuvaSocial, ServerCallback{}, "乌兹回复了一点体力交互");
}

}  // namespace

const std::vector<Ref<VuziEatData>>& VuziList() { return records; }

Ref<VuziEatData> SelfVuziData() { return records.empty() ? nullptr : records.front(); }

std::string SelfVuziName() { return records.empty() ? "" : records.front()->Name; }

Ref<VuziEatData> AddOneVuziData(int onlyId, bool isSelf) {
  return records.emplace_back(MakeRef<VuziEatData>(VUZIID, data::DuvaData{}, isSelf, onlyId));
}

void AddVuziFeedProgressValue(VuziEatData& record, int foodId, Point cell) {
  // The row is used unchecked, so foodId must be an object that the devour table lists. Its value
  // goes both into the record and into the report to the server.
  const int satiety = TableDataMgr::GetSinglePetsDevourTableData(foodId)->addFeed;
  record.ProgressValueChanged(satiety);
  RequestVuziDevour(foodId, cell, satiety);
  GameAnalysisMethod(kMealEvent, foodId);
  Event_VuziEatingProgressRefresh.Raise();
}

void RequestReceiveVuziOutput(VuziEatData& record, Vec3 from) {
  GameAnalysisMethod(kClaimEvent);
  if (ActionPointModel::IsFull()) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kActionPointsFullText));

  Debug::LogFormat("乌兹体力错误排查:领取前 数据里剩余体力为: {0}, 乌兹id为{1}", record.StoredActionPoint,
                   record.OnlyId);
  // With 5 points stored and room for 3, count is 3 and 2 are reported as left.
  const int count = std::min(ActionPointModel::LackActionPointCount(), record.StoredActionPoint);
  // The message is filled in before HandOver takes the points off the record. Read afterwards, the
  // stored count would have count subtracted from it twice.
  network::ReceiveDuvaOutputEvent event;
  event.set_addcount(count);
  event.set_leftcount(record.StoredActionPoint - count);
  event.set_leftsatiety(record.EatProgress);

  HandOver(record, count, from);
  // Makes the info panel read the record again, which hides the claim bubble once nothing is
  // stored.
  Event_ActionPointRecieve.Raise();
  MapMgr::SelfVuziBaseCampSceneLogic_OnlyFeedMove(MapMgr::GetSelfVuzi());
  GameMgr::GameNetMgr().Send(cmd::ReceiveDuvaOutput, event, {}, "领取乌兹产出交互");
  Debug::LogFormat("乌兹体力错误排查:领取后 数据里剩余体力为: {0}, 乌兹id为{1}", record.StoredActionPoint,
                   record.OnlyId);
}

void CheckVisitOtherGetAP() {
  if (!CanGetAp || !CanGetVisitOtherAP()) return;
  // The constant is the share of misses: at 7000, rolls from 0 to 6999 bring nothing and about 30
  // percent bring the gift.
  if (Random::Range(0, kTenThousand) < ConstValue(GameConst::kVisitRewardThreshold)) return;
  // Cleared only on a hit, so one visit brings at most one gift, while a miss leaves the flag set
  // for another roll.
  CanGetAp = false;
  ReqeustVuziSocialEvent();
}

bool IsShowVuziName() { return showsName; }

void RequestVuziNameShowStateChanged(bool shown) {
  showsName = shown;
  GameAnalysisMethod(shown ? kNameShownEvent : kNameHiddenEvent);
  Event_VuziNameShowChanged.Raise();
}

void RequestUpdateVuziName(const std::string& name) {
  // Needs the own record, so it may be called only once the login data has been loaded.
  SelfVuziData()->Name = name;
  GameAnalysisMethod(kRenameEvent);
  Event_VuziNameChanged.Raise();
  network::UpdateDuvaNameEvent event;
  event.set_name(name);
  GameMgr::GameNetMgr().CacheSend(cmd::UpdateDuvaName, event, {}, "更新乌兹名称");
}

const std::vector<Ref<VuziEmotionData>>& VuziEmotionDataList() {
  // The list is built from the table on the first call and then kept, even across a logout. Only
  // that first build selects an emotion, namely the first unlocked one.
  if (!emotions.empty()) return emotions;
  for (const auto& row : TableDataMgr::GetAllPetsEmoticonTableData()) {
    emotions.push_back(MakeRef<VuziEmotionData>(VuziEmotionData{row}));
  }
  const auto first = std::ranges::find_if(emotions, [](const auto& emotion) { return emotion->IsUnlock(); });
  if (first != emotions.end()) (*first)->isSelectd = true;
  return emotions;
}

Ref<VuziEmotionData> GetVuziExpressionSprite() {
  // A copy of the list, so that dropping the locked emotions leaves the shared one whole.
  std::vector<Ref<VuziEmotionData>> unlocked = VuziEmotionDataList();
  std::erase_if(unlocked, [](const auto& emotion) { return !emotion->IsUnlock(); });
  return unlocked.empty() ? nullptr : Random::Pick(unlocked);
}

}  // namespace VuziModel

void RegisterVuziModel() {
  // A reconnection runs the same loader as the login, which is why the loader has to replace the
  // records instead of adding to them.
  ModelMgr::RegisterDisconnect({.OnManualReconnection = VuziModel::AnalyzeServerData});
  ModelMgr::RegisterModel({.LoadGameDataFromServer = VuziModel::AnalyzeServerData});
  ModelMgr::RegisterLogout({.Logout = VuziModel::Logout});
}
