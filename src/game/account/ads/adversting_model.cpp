/*
 * Keeps the counters and rewards of four kinds of rewarded video, and turns a finished video into
 * a claim at the server. Load sets up the records at login and gets their contents through Parse,
 * from the login data or from a separate request; Parse also sets a timer for the next refresh.
 * PlayAds checks the limit and the loaded video, and ReceiveReward then updates the map and the
 * count before it sends the claim. The balloon comes from a timer that renews itself, the box from
 * a call to TryGenerateAdsBox. The state is file-level, and Clear resets it.
 */
#include "game/account/ads/adversting_model.h"

#include "base/debug.h"
#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/account/ads/rewarded_ad_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/wire_records.h"
#include "game/hud/tips.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/game_constants.h"
#include "tables/object_ids.h"
#include "tables/rolls.h"

namespace AdverstingModel {
namespace {

constexpr TextId kLimitReachedText = 291600001;
constexpr TextId kStillLoadingText = 291600002;

// While this is false, Load does nothing and CanPlayAds refuses. Clear switches it off too, so
// LoadSwitch has to run before a later Load can take effect.
bool adverstingSwitch = false;
AdverstingData_Box box;
AdverstingData_Balloon balloon;
AdverstingData ap, lottery;
/// The four records while a login has loaded them.
std::map<data::VideoAdType, AdverstingData*> adsDic;
int refreshTimer = 0;
int balloonTimer = 0;

using Items = google::protobuf::RepeatedPtrField<data::CommonItem>;

void Append(std::vector<Article>& articles, const Items& items) {
  std::ranges::transform(items, std::back_inserter(articles), ComUtil::ConvertCommonItemToArticle);
}

void SetBalloonReward(const Items& items) {
  balloon.rewardList.clear();
  Append(balloon.rewardList, items);
}

void RequestRefresh();

void Parse(const data::VideoAdData& videos) {
  const std::int64_t secondsLeft = videos.nextrefreshtime() - TimerMgr::TimestampSecond();
  // Data whose refresh time has come is out of date, so none of it is applied. With a refresh time
  // of 1000, a clock at 1000 leaves 0 seconds and asks again, while a clock at 999 starts a timer
  // of one second.
  if (secondsLeft < 1) return RequestRefresh();
  // Parse runs again after every refresh reply; closing the old timer keeps just one refresh
  // pending.
  TimerMgr::CloseIfOpen(refreshTimer);
  refreshTimer = TimerMgr::StartOneTimerWithSecond(secondsLeft, RequestRefresh, /*compensation=*/true);

  ap.currentCount = videos.acornwatchedcount();
  lottery.currentCount = videos.lotterywatchedcount();
  balloon.currentCount = videos.balloon().watchedcount();
  SetBalloonReward(videos.balloon().reward());

  box.currentCount = videos.box().watchedcount();
  box.deleted = videos.box().userremove();
  // Append only adds, so the old list has to go first. The stages are flattened: one stage of two
  // items and one of a single item give three entries.
  box.rewardList.clear();
  for (const data::CommonItemList& stage : videos.box().stagereward()) Append(box.rewardList, stage.list());
}

void RequestRefresh() {
  GameMgr::GameNetMgr().Send(cmd::VideoAdRefresh, OnReply<network::VideoAdRefreshResponse>([](const auto& reply) {
                               if (!reply.has_addata())
                                 return Debug::LogError("请求刷新广告数据,返回数据为Null,请检查");
                               Parse(reply.addata());
                             }));
}

void Load(const network::GetLoginDataResponse& serverData) {
  if (!adverstingSwitch) return;
  // The inner braces fill the base part, Type and MaxCount. Everything left out falls back to its
  // default, so counts return to 0 and reward lists to empty. The box's limit is the number of
  // rows in its reward table.
  box = {{data::VideoAdTypeBox, static_cast<int>(std::ssize(TableDataMgr::GetAllAdChestRewardTableData()))}};
  ap = {data::VideoAdTypeAp, ConstValue(GameConst::kActionPointLimit)};
  balloon = {{data::VideoAdTypeBalloon, ConstValue(GameConst::kAdBalloonLimit)}};
  lottery = {data::VideoAdTypeLottery, ConstValue(GameConst::kLotteryVideoLimit)};
  // The map points at the file-level records, so a count raised through it also shows in Box() and
  // Balloon().
  adsDic = {{box.Type, &box}, {ap.Type, &ap}, {balloon.Type, &balloon}, {lottery.Type, &lottery}};
  const data::GameExtendData& extend = serverData.game().extend();
  // Runs last, because the assignments above would wipe the counts that Parse stores. Without
  // video data in the login, counts stay at 0 until the reply arrives.
  extend.has_videoad() ? Parse(extend.videoad()) : RequestRefresh();
}

void Clear() {
  adverstingSwitch = false;
  adsDic.clear();
  box = {};
  balloon = {};
  ap = lottery = {};
  TimerMgr::CloseIfOpen(balloonTimer);
  TimerMgr::CloseIfOpen(refreshTimer);
}

/// None, after that error, unless the map has exactly one.
Loan<MapObject> TheOnly(int objectId, std::string_view error) {
  const MapObjectsOfId objects = MapMgr::GetMapObjectListForId(objectId);
  if (objects.size() == 1) return objects.begin()->second;
  Debug::LogError(error);
  return {};
}

void ReceiveReward(data::VideoAdType type) {
  network::VideoAdWatchedEvent event;
  event.set_actiontype(type);
  Loan<MapObject> used;
  if (type == data::VideoAdTypeBalloon)
    used = TheOnly(ObjectId::ObjectID_AdsBalloon, "视频气球在场中是唯一的,但是出现重复的视频气球");
  // Only the box adds its position to the claim; for a balloon the event carries the type alone.
  if (type == data::VideoAdTypeBox) {
    used = TheOnly(ObjectId::ObjectID_AdsBox, "视频箱子在场中是唯一的,但是出现重复的视频箱子");
    if (used)
      *event.mutable_removeobject() =
          ComUtil::ConvertPointToCoordinateData(used->StaticPos(), ObjectId::ObjectID_AdsBox);
  }
  // The box's position has to be in the event by now, since this takes the object off the map.
  if (used) MapMgr::RemoveOneMapObject(used);
  // Counted without waiting for the reply, so CanPlayAds sees the new number at once. The next
  // Parse replaces it with the server's.
  ++adsDic.at(type)->currentCount;

  const auto onReward = [](const network::CommonRewardResponse& reply) {
    ComUtil::ReceiveServerReward(reply.reward());
    ComUtil::ShowGainNewObjectUI(reply.reward());
  };
  GameMgr::GameNetMgr().Send(
      cmd::VideoAdWatched, event,
      OnReply<network::CommonRewardResponse>(onReward).Tolerate({network::StatusAddAcornMoreThanMax}));
}

bool CanOfferInCamp(data::VideoAdType type) {
  return GameMgr::GetGameState() == GameState::MainScene && CanPlayAds(type);
}
bool IsOnMap(int objectId) { return !MapMgr::GetMapObjectListForId(objectId).empty(); }
Vec3 CenterOfView() { return {ScreenGestureTool::MapCameraPos(), 0}; }

void TryGenerateAdsBalloon() {
  // Refusing a second balloon upholds what TheOnly demands later: exactly one on the map.
  if (!CanOfferInCamp(data::VideoAdTypeBalloon) || IsOnMap(ObjectId::ObjectID_AdsBalloon)) return;
  MapMgr::AddDoNotSaveFloatingEntityByPos(CenterOfView(), ObjectId::ObjectID_AdsBalloon);
  network::VideoAdOtherEvent event;
  event.set_actiontype(network::VideoAdOtherTypeRefreshBalloonReward);
  // The balloon is already afloat when this is sent; until the reply comes, rewardList keeps its
  // former contents.
  GameMgr::GameNetMgr().Send(cmd::VideoAdOther, event, OnReply<network::VideoAdOtherResponse>([](const auto& reply) {
                               SetBalloonReward(reply.reward());
                             }));
}

// Each firing starts the next timer, so attempts repeat while the player is in the main scene and
// has balloon videos left. Once that fails the chain ends, and the next finished map load starts
// it again.
void TryStartTimer() {
  if (!CanOfferInCamp(data::VideoAdTypeBalloon)) return;
  const auto onTime = [] {
    // This one-shot timer has fired, so its id is dropped before TryStartTimer below would try to
    // close it.
    balloonTimer = 0;
    TryGenerateAdsBalloon();
    TryStartTimer();
  };
  TimerMgr::CloseIfOpen(balloonTimer);
  balloonTimer =
      TimerMgr::StartOneTimerWithSecond(ConstValue(GameConst::kAdBalloonSeconds), onTime, /*compensation=*/true);
}

void OnGameStateLeave(GameState left, GameState) {
  // Stops the chain outside the main scene; Initialize has hooked its restart to the map load.
  if (left == GameState::MainScene) TimerMgr::CloseIfOpen(balloonTimer);
}

void Initialize() {
  MapMgr::OnMapLoadFinish.Add(TryStartTimer);
  GameMgr::OnGameStateLeave.Add(OnGameStateLeave);
}

}  // namespace

void LoadSwitch(bool adSwitch) {
  adverstingSwitch = adSwitch;
  if (LaunchMgr::VersionData().has_ads()) RewardedAdMgr::Initialize(LaunchMgr::VersionData().ads().videoid());
}

bool AdverstingSwitch() { return adverstingSwitch; }
const AdverstingData& DataOf(data::VideoAdType type) {
  static const AdverstingData blank;
  const auto found = adsDic.find(type);
  return found == adsDic.end() ? blank : *found->second;
}
const AdverstingData_Box& Box() { return box; }
const AdverstingData_Balloon& Balloon() { return balloon; }
// With a limit of 3, counts 0 to 2 pass and 3 is refused. A kind that is not loaded gets the blank
// record, where 0 < 0 fails as well.
bool CanPlayAds(data::VideoAdType type) {
  return adverstingSwitch && DataOf(type).currentCount < DataOf(type).MaxCount;
}
bool AdsReady() { return RewardedAdMgr::AdsReady(); }

void PlayAds(data::VideoAdType type, std::function<void(bool completed)> callback) {
  // The limit is tested first, so a player with no videos left is not told to wait for one to
  // load.
  if (!CanPlayAds(type)) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kLimitReachedText));
  if (!AdsReady()) return AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kStillLoadingText));
  // The callback moves into the closure because the video ends after PlayAds has returned. The
  // reward is claimed before the caller hears of it, so the caller already sees the raised count.
  RewardedAdMgr::PlayAds([type, callback = std::move(callback)](bool completed) {
    if (completed) ReceiveReward(type);
    if (callback) callback(completed);
  });
}

void TryGenerateAdsBox() {
  if (!CanOfferInCamp(data::VideoAdTypeBox) || box.deleted) return;
  // The box needs a free ground cell, and only one may stand on the map at a time.
  if (MapMgr::GroundEmptyList().empty() || IsOnMap(ObjectId::ObjectID_AdsBox)) return;
  if (Random::Range(0, kTenThousand) > TableDataMgr::GetSingleNonObjectTableData(ObjectId::ObjectID_AdsBox)->chance)
    return;
  network::AddObjectEvent event;
  event.set_type(network::AddObjectTypeVideoAdBox);
  // Built from the objects that AddMapObjects returns, so the server gets the position where the
  // box ended up, not the requested centre of the view.
  for (const Loan<MapObject>& placed :
       ComUtil::AddMapObjects({{ObjectId::ObjectID_AdsBox, 1}}, CenterOfView()).groundList) {
    *event.add_objectlist() = ComUtil::ConverMapObjectToObjectInfo(*placed);
  }
  GameMgr::GameNetMgr().CacheSend(cmd::AddObject, event);
}

}  // namespace AdverstingModel

void RegisterAdverstingModel() {
  using namespace AdverstingModel;
  ModelMgr::RegisterModel({.Initialize = Initialize, .LoadGameDataFromServer = Load});
  // A manual disconnect clears like a logout, and the reconnection builds the records anew from
  // fresh server data.
  ModelMgr::RegisterDisconnect({.OnManualDisconnected = Clear, .OnManualReconnection = Load});
  ModelMgr::RegisterLogout({.Logout = Clear});
}
