// Spawning and dying: the new objects stay hidden until an event inside the old object's animation.
#include "base/debug.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/animation/anim_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"

namespace {

/// By `WeatherEnum`.
constexpr const char* kSpawnAnimations[] = {
    MapObject::SkeletonAnimation_Derivative, MapObject::SkeletonAnimation_Derivative_RainyDay,
    MapObject::SkeletonAnimation_Derivative_Windy, MapObject::SkeletonAnimation_Derivative_Night};
constexpr char kSpawnEvent[] = "derived";
constexpr char kDieEvent[] = "die";
// Spawn and die animations both play on this track.
constexpr int kOverlayTrack = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr float kAtOnce = 0.01f;

// An empty skeleton handle counts as having no animation, so the callers need no check of their
// own.
bool Has(const Handle<SkeletonAnimation>& skeleton, std::string_view animation) {
  return skeleton && skeleton->HasAnimation(animation);
}

}  // namespace

void MapObject::InitDerivative() {
  UnfreezeDerivative();
  GetAnimationData();
}

void MapObject::InitSurvival() {
  UnfreezeSurvival();
  GetDieAnimationData();
}

// Hands out references to the fields of one weather: GetAnimationData writes through them and
// PlayDerivativeAnimation reads them. Any value without a case of its own shares the fields of
// SunnyDay.
std::pair<bool&, float&> MapObject::DerivativeAnimationOf(WeatherEnum weather) {
  switch (weather) {
    case WeatherEnum::RainyDay:
      return {existRainyDay_, derivativeTimeRainyDay_};
    case WeatherEnum::Windy:
      return {existWindy_, derivativeTimeWindy_};
    case WeatherEnum::Night:
      return {existNight_, derivativeTimeNight_};
    default:
      return {existSunnyDay_, derivativeTimeSunnyDay_};
  }
}

void MapObject::GetAnimationData() {
  for (std::size_t index = 0; index < std::size(kSpawnAnimations); ++index) {
    // The pair holds references, so assigning to these names changes the members although the pair
    // itself is a copy. The cast needs the table to be in the order of the enum, from 0.
    auto [exists, time] = DerivativeAnimationOf(static_cast<WeatherEnum>(index));
    // Written for each weather on every call, so a flag from an earlier skeleton does not survive.
    exists = Has(skeletonAnimation, kSpawnAnimations[index]);
    if (!exists) continue;
    // Without its event, the animation keeps the time that it had.
    const std::optional<float> event = skeletonAnimation->Data()->EventTime(kSpawnAnimations[index], kSpawnEvent);
    if (event) {
      time = *event;
    } else {
      Debug::LogE(Format("{0}衍生事件未发现衍生事件", data_->Id()));
    }
  }
}

// Needs the flags and times that GetAnimationData has read. A weather outside the table plays
// nothing at all. A weather without an animation falls back to the one of SunnyDay, and if that is
// missing too, to the plain newborn animation.
void MapObject::PlayDerivativeAnimation(const std::vector<Loan<MapObject>>& buildList, WeatherEnum weather) {
  auto index = static_cast<std::size_t>(weather);
  if (index >= std::size(kSpawnAnimations)) return;
  // The index is settled before the lookup below, so that the clip and its event time come from
  // the same weather.
  if (!DerivativeAnimationOf(weather).first) index = static_cast<std::size_t>(WeatherEnum::SunnyDay);
  const auto [exists, time] = DerivativeAnimationOf(static_cast<WeatherEnum>(index));
  if (!skeletonAnimation || !exists) return AnimMgr::PlayNewbornAnimation(this, 0);

  skeletonAnimation->Play(kSpawnAnimations[index], false, kOverlayTrack);
  AnimMgr::PlayDerivativeAnimation(this, time, buildList);
}

// An animation without its event counts as no die animation, unlike in GetAnimationData, where the
// spawn animation stays usable. PlayDieAnimation reads dieTime_ only when the flag is set, so the
// time can stay stale after the early return.
void MapObject::GetDieAnimationData() {
  hasDeadAnimation_ = false;
  if (!Has(skeletonAnimation, SkeletonAnimation_Die)) return;
  const std::optional<float> time = skeletonAnimation->Data()->EventTime(SkeletonAnimation_Die, kDieEvent);
  if (!time) Debug::LogE(Format("{0}消亡事件未发现消亡事件", data_->Id()));
  hasDeadAnimation_ = time.has_value();
  dieTime_ = time.value_or(0);
}

// The copy plays the death while this object supplies the flag and the event time, so the two must
// have the same skeleton. A copy without a die animation fades over kFadeSeconds, and the new
// objects do not wait for that fade: their delay stays kAtOnce.
void MapObject::PlayDieAnimation(Handle<MapObject> copy, const std::vector<Loan<MapObject>>& buildList) {
  const int id = copy->Data()->Id();
  float delay = kAtOnce;
  if (!copy->skeletonAnimation) {
    Debug::LogI(Format("无骨骼动画的物体播放其消亡和生成动画-物体Id:{0}", id));
    AnimMgr::PlayDisappearAnimation2(copy, kFadeSeconds, false);
  } else if (!hasDeadAnimation_) {
    Debug::LogI(Format("有骨骼动画但无消亡动画的物体播放其消亡和生成动画-物体Id:{0}", id));
    AnimMgr::PlayDisappearAnimation1(copy, kFadeSeconds, false);
  } else {
    Debug::LogI(Format("有骨骼动画且有消亡动画的物体播放其消亡和生成动画-物体Id:{0}", id));
    const float length = copy->skeletonAnimation->Play(SkeletonAnimation_Die, false, kOverlayTrack).Length();
    // Nothing else takes this copy back, and its shadow would stay on the map.
    AnimMgr::TweenWait(
        length, [lent = Loan<MapObject>(copy)] { CopyMapObjectPropertiesModel::RecycleOneMapobjectNoJuge(lent); });
    // The new objects wait for the event, the copy for the end of its clip. With an event at 0.7 s
    // in a clip of 1.2 s, building starts at 0.7 and the copy is recycled at 1.2, so both are on
    // the map for half a second.
    delay = dieTime_;
  }
  AnimMgr::PlayBuildFromDieAnimation(this, delay, buildList);
}
