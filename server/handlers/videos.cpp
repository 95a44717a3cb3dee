// Rewarded videos: the day's counts, and what the box and the balloon pay.

#include "base/random.h"
#include "server/camp/camp.h"
#include "server/feature.h"
#include "tables/object_ids.h"
#include "tables/rolls.h"

namespace {

// The limit in WatchForActionPoints is compared with the amount held before these are added, not
// with the sum.
constexpr int kActionPointsPerVideo = 5;

// Draws one id from the weighted output text and appends it with a count drawn from the range. An
// id of 0 means that nothing was drawn and the list stays as it was, so a balloon may hold fewer
// than two rewards.
void AddRoll(Camp::List<data::CommonItem>& items, std::string_view output, const std::optional<Range>& count) {
  const int id = TableDataMgr::RandomOneOutput_DifferentProbability(output);
  if (id == 0) return;
  data::CommonItem& item = *items.Add();
  item.set_id(id);
  item.set_count(TableDataMgr::GetRandomValue(count));
}

/// A balloon carries both rewards of any one stage of the box.
void RollBalloon(data::BalloonVideoData& balloon) {
  const auto row = Random::Pick(TableDataMgr::GetAllAdChestRewardTableData());
  // RenewBalloon rolls into a balloon that is already filled, so the old reward must go first. The
  // watched count is left alone, and a new roll gives no further videos.
  balloon.clear_reward();
  AddRoll(*balloon.mutable_reward(), row->mainReward, row->mainRewardNum);
  AddRoll(*balloon.mutable_reward(), row->extraReward, row->extraRewardNum);
}

/// Starts the new day's state when the old one has run out.
data::VideoAdData& VideosOf(const User& user) {
  data::VideoAdData& videos = *user.Extend().mutable_videoad();
  // A user without this state yet has a time of 0, which counts as run out, so the first call also
  // fills it.
  if (videos.nextrefreshtime() > ServerTime::Now()) return videos;
  // Clear wipes the whole message, so the one flag that outlives the day is read before it and put
  // back after.
  const bool boxRemoved = videos.box().userremove();
  videos.Clear();
  videos.set_nextrefreshtime(ServerTime::EndOfDay());
  videos.mutable_box()->set_userremove(boxRemoved);
  for (const auto& row : TableDataMgr::GetAllAdChestRewardTableData()) {
    // The stage is added before its roll, so even a roll of nothing leaves an empty stage and the
    // stages keep the order and number of the table's rows.
    AddRoll(*videos.mutable_box()->add_stagereward()->mutable_list(), row->mainReward, row->mainRewardNum);
  }
  RollBalloon(*videos.mutable_balloon());
  return videos;
}

// With a limit of 3, counts 0, 1 and 2 pass and become 1, 2 and 3, and a count of 3 is refused.
// std::cmp_less keeps a negative limit from turning into a huge unsigned one.
uint32_t CountOneMore(uint32_t watched, int limit) {
  Require(std::cmp_less(watched, limit), network::StatusVideoCountError);
  return watched + 1;
}

data::RewardData WatchBox(const User& user, const network::VideoAdWatchedEvent& event) {
  data::BoxVideoData& box = *VideosOf(user).mutable_box();
  const uint32_t stage = box.watchedcount();
  // The count before this video is the index of the stage to pay. The check against the number of
  // stages also keeps that index in range: with five stages, a count of 4 pays the last one and a
  // count of 5 is refused.
  box.set_watchedcount(CountOneMore(stage, box.stagereward_size()));
  if (event.has_removeobject()) {
    Require(Camp::Lift(user, event.removeobject()).id() == ObjectId::ObjectID_AdsBox, network::StatusRemoveObjectError);
  }
  return user.Grant(box.stagereward(stage).list());
}

data::RewardData WatchBalloon(const User& user) {
  data::BalloonVideoData& balloon = *VideosOf(user).mutable_balloon();
  // The reward is not rolled again here, so the next video pays the same one unless RenewBalloon
  // or a new day replaces it.
  balloon.set_watchedcount(CountOneMore(balloon.watchedcount(), ConstValue(GameConst::kAdBalloonLimit)));
  return user.Grant(balloon.reward());
}

data::RewardData WatchForActionPoints(const User& user) {
  const int limit = ConstValue(GameConst::kActionPointLimit);
  Require(user.Amount(data::VariableLightning) < limit, network::StatusAddAcornMoreThanMax);
  data::VideoAdData& videos = VideosOf(user);
  videos.set_acornwatchedcount(CountOneMore(videos.acornwatchedcount(), limit));
  return user.Grant({{data::VariableLightning, kActionPointsPerVideo}});
}

data::RewardData WatchForLottery(const User& user) {
  data::VideoAdData& videos = VideosOf(user);
  videos.set_lotterywatchedcount(CountOneMore(videos.lotterywatchedcount(), ConstValue(GameConst::kLotteryVideoLimit)));
  return user.Grant({{data::VariableLottery, 1}});
}

data::RewardData Watch(const User& user, const network::VideoAdWatchedEvent& event) {
  switch (event.actiontype()) {
    case data::VideoAdTypeBox:
      return WatchBox(user, event);
    case data::VideoAdTypeBalloon:
      return WatchBalloon(user);
    case data::VideoAdTypeAp:
      return WatchForActionPoints(user);
    case data::VideoAdTypeLottery:
      return WatchForLottery(user);
    default:
      // Refuse must not return, as no value is returned after the switch.
      Refuse(network::StatusRequestError);
  }
}

network::VideoAdWatchedResponse PayVideo(User& user, const network::VideoAdWatchedEvent& event) {
  network::VideoAdWatchedResponse reply;
  *reply.mutable_reward() = Watch(user, event);
  return reply;
}

// Going through VideosOf means that a request after the day's end is answered with the new day's
// counts and rewards.
network::VideoAdRefreshResponse RefreshVideos(User& user) {
  network::VideoAdRefreshResponse reply;
  *reply.mutable_addata() = VideosOf(user);
  return reply;
}

network::VideoAdOtherResponse RenewBalloon(User& user, const network::VideoAdOtherEvent& event) {
  Require(event.actiontype() == network::VideoAdOtherTypeRefreshBalloonReward, network::StatusRequestError);
  // What is rolled here is stored, and WatchBalloon later pays from that record rather than from
  // anything the client sends.
  data::BalloonVideoData& balloon = *VideosOf(user).mutable_balloon();
  RollBalloon(balloon);
  network::VideoAdOtherResponse reply;
  *reply.mutable_reward() = balloon.reward();
  return reply;
}

}  // namespace

SERVER_FEATURE(Videos) {
  // Called for its effect alone: a day that has run out is renewed at login.
  OnLoginData([](User& user) { VideosOf(user); });
  OnCommand(cmd::VideoAdWatched, PayVideo);
  OnCommand(cmd::VideoAdRefresh, RefreshVideos);
  OnCommand(cmd::VideoAdOther, RenewBalloon);
}
