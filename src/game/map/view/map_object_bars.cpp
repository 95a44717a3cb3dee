// The bars over a map object. Each is taken from its pool when first needed; giving it back ends the loan.
#include "framework/com_util/layers.h"
#include "game/hud/bars/sprite_slider.h"
#include "game/hud/bars/timer_progress_bars.h"
#include "game/hud/bars/weather_change_device_progressbar.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/map_object_widgets.h"
#include "game/weather/weather_effect.h"
#include "game/weather/weather_model.h"
#include "tables/game_constants.h"

using namespace MapObjectWidgets;

namespace {

// Lends bars from the shared pools to a map object and keeps them filled, sorted and in place. An
// empty handle means that no bar is on loan: the open and show methods borrow one only then and
// otherwise reuse the one they hold, and the close methods return it to the pool it came from. The
// Unfreeze and Init methods rebuild the bars from the values in data_. The spawning and life-time
// bars first check whether the object should have one at all.
constexpr int kFilling = 1;
constexpr int kEmptying = -1;
constexpr int kWeatherMarkLead = 11;
constexpr float kSmallWeatherMark = 0.5f;
constexpr Vec3 kAboveBar{0, 0.4f, 0};
/// The one row serves both.
constexpr GameConst kConversionTaskCount = GameConst::kChapterRewardDiscountCount;

void Init(SpriteSlider& slider, const MapObject& object, bool showText, int direction) {
  const auto [layer, order] = object.GetLayer();
  slider.Init(showText, layer, order, direction);
}

// 3 of 4 gives 0.75. A total of 0 or less counts as complete and gives 1, which also avoids the
// division by zero.
float Share(int count, int of) { return of > 0 ? static_cast<float>(count) / static_cast<float>(of) : 1; }

}  // namespace

// Spawning

bool MapObject::ExistProgressbar() const {
  // The unlimited count is tested by itself, so such an object has a bar without a positive amount
  // left.
  return data_->spawnData && data_->spawnData->showProgressBar &&
         (data_->derivativeCurrentMount > 0 || data_->derivativeCurrentMount == kUnlimitedCount);
}

// The bar comes first because closing it hides the weather mark, and because GetWeatherEffect
// places the mark by whether a bar is there. The mark is then shown again if the present weather
// matters to this object.
void MapObject::UnfreezeDerivative() {
  if (ExistProgressbar()) {
    OpenDerivativeBar(data_->derivativeTimeForm, data_->derivativeDerMaxTime);
  } else {
    CloseDerivativeProgressBar();
  }
  const WeatherEnum weather = WeatherModel::Weather();
  if (data_->DerivativeAffectedByTheWeather(weather)) GetWeatherEffect()->Show(weather);
}

void MapObject::OpenDerivativeBar(const TimeFormData& timer, float timingBase) {
  if (!ExistProgressbar()) return;
  if (!spriteSlider) spriteSlider = Attach(PoolMgr_SpriteSlider.Get(), topTransform);
  // Runs for a reused bar too, so that it takes on the object's present layer and order.
  Init(*spriteSlider, *this, true, kFilling);
  spriteSlider->SetTimer(timer.needTimer, timingBase, kFilling);
}

void MapObject::CloseDerivativeProgressBar() {
  PoolMgr_SpriteSlider.RecycleOne(spriteSlider);
  // The mark is only hidden, not returned, and GetWeatherEffect uses the same one again.
  if (weatherEffect) weatherEffect->Hide();
}

// Sorting, size and place are set on every call, as the object's order or its bar may have changed
// since the last one. With a bar open the mark sits 0.4 higher, so a top at y 2 puts it at 2.4. An
// object with an area of one cell gets it at half size.
Handle<WeatherEffect> MapObject::GetWeatherEffect() {
  if (!weatherEffect) weatherEffect = PoolMgr_WeatherEffect.Get();
  SortAll(*weatherEffect, ComUtil::SL_FLOATING_EFFECT, GetLayer().order + kWeatherMarkLead);
  Attach(weatherEffect, entityTransform_, data_->Area() == Point::kOne ? kSmallWeatherMark : 1);
  weatherEffect->GetNode().SetPosition(topTransform->Position() + (spriteSlider ? kAboveBar : Vec3(0)));
  return weatherEffect;
}

// Feeding

void MapObject::InitFeedProgressBar() { ShowFeedProgressBarProgressbar(data_->feedProgress, data_->feedMaxProgress); }

// Borrows a bar when there is none, so each caller can use the result at once. Showing or updating
// after HideFeedProgressBarProgressbar therefore takes a new bar.
Handle<SpriteSlider> MapObject::FeedProgressBar() {
  if (!feedSpriteSlider) {
    feedSpriteSlider = Attach(PoolMgr_SpriteSlider.Get(), topInTransform);
    Init(*feedSpriteSlider, *this, false, kFilling);
  }
  return feedSpriteSlider;
}

void MapObject::ShowFeedProgressBarProgressbar(int feedProgress, int max) {
  FeedProgressBar()->SetValue(Share(feedProgress, max), kFilling);
}

void MapObject::HideFeedProgressBarProgressbar() { PoolMgr_SpriteSlider.RecycleOne(feedSpriteSlider); }

void MapObject::UpdateFeedProgressBar() { FeedProgressBar()->GetNode().SetPosition(GetNode().Position()); }

// The special-offer ball

void MapObject::UnfreezeSpecialBall() { OpenSpecialBallBar(data_->survivalTimeFormData); }

void MapObject::OpenSpecialBallBar(const TimeFormData& timer) {
  if (!specialBallSpriteSlider) specialBallSpriteSlider = Attach(PoolMgr_SpriteSlider.Get(), topTransform);
  // This bar runs down, unlike the spawning bar, which fills up over its time.
  Init(*specialBallSpriteSlider, *this, true, kEmptying);
  specialBallSpriteSlider->SetTimer(timer, data_->survivalMaxTime, kEmptying);
}

void MapObject::CloseSpecialBallProgressBar() { PoolMgr_SpriteSlider.RecycleOne(specialBallSpriteSlider); }

// Life time

bool MapObject::ExistSurvivalProgressbar() const {
  // All three must hold: a table row for natural death, its weather effect switched on, and time
  // left. Once the time is used up, UnfreezeSurvival closes the bar instead.
  return data_->naturalDeathTableData && data_->naturalDeathTableData->weatherDeathEffect &&
         data_->SurvivalRemainTime() > 0;
}

void MapObject::UnfreezeSurvival() {
  if (ExistSurvivalProgressbar()) {
    OpenSurvivalBar(data_->survivalTimeFormData, data_->survivalMaxTime);
  } else {
    CloseSurvivalProgressBar();
  }
}

void MapObject::OpenSurvivalBar(const TimeFormData& timer, float timingBase) {
  if (!ExistSurvivalProgressbar()) return;
  if (!survivalProgressbar) survivalProgressbar = Attach(PoolMgr_SurvivalProgressbar.Get(), topTransform, kPixelScale);
  // A bar that is already open may still show an earlier timer, so it is cleared before the new
  // one is set.
  survivalProgressbar->Clear();
  // Objects paid for a limited time show the time running out; the others show it filling up.
  survivalProgressbar->Refresh(timer, timingBase, data_->IsLimitedTimePaidObject() ? kEmptying : kFilling);
}

// Does nothing without a bar and never borrows one, so it can be called whether or not the bar is
// open.
void MapObject::RefreshSurvivalBar() {
  if (!survivalProgressbar) return;
  survivalProgressbar->UpdateBar();
  survivalProgressbar->GetNode().SetPosition(topTransform->Position());
}

void MapObject::CloseSurvivalProgressBar() { PoolMgr_SurvivalProgressbar.RecycleOne(survivalProgressbar); }

// Devices

void MapObject::InitConversionDeviceBar() { OpenConversionDeviceBar(data_->conversionDeviceCount); }

void MapObject::OpenConversionDeviceBar(int taskCount) {
  if (!conversionDeviceSpriteSlider) {
    conversionDeviceSpriteSlider = Attach(PoolMgr_SpriteSlider.Get(), topTransform);
    Init(*conversionDeviceSpriteSlider, *this, true, kFilling);
  }
  // The total comes from the constants table: 2 tasks of 8 would fill a quarter.
  conversionDeviceSpriteSlider->SetValue(Share(taskCount, ConstValue(kConversionTaskCount)), kFilling);
}

void MapObject::CloseConversionDeviceProgressbar() { PoolMgr_SpriteSlider.RecycleOne(conversionDeviceSpriteSlider); }

void MapObject::InitWeatherChangeDevice() {
  // An object that is not yet purified gets no bar here, so this has to be called again once it
  // is.
  if (!IsPurified()) return;
  ShowWeatherChangeDeviceProgressbar(data_->weatherChangeDeviceCount, data_->weatherChangeDeviceMaxCount);
}

void MapObject::ShowWeatherChangeDeviceProgressbar(int taskCount, int maxCount) {
  if (!weatherChangeDeviceProgressbar) {
    const auto bar = PoolMgr_WeatherChangeDeviceProgressbar.Get();
    // Passing the bar's own x scale keeps the size it came with, instead of the size Attach would
    // use by default.
    weatherChangeDeviceProgressbar = Attach(bar, topTransform, bar->GetNode().LocalScale().x);
  }
  weatherChangeDeviceProgressbar->Refresh(taskCount, maxCount);
}

void MapObject::UpdateWeatherChangeDevice() {
  if (weatherChangeDeviceProgressbar) weatherChangeDeviceProgressbar->GetNode().SetPosition(GetNode().Position());
}

void MapObject::RecycleWeatherChangeDeviceProgressbar() {
  PoolMgr_WeatherChangeDeviceProgressbar.RecycleOne(weatherChangeDeviceProgressbar);
}

// Production

void MapObject::OpenProduceBar(const TimeFormData& timer, float timingBase) {
  if (!produceBar) produceBar = Attach(PoolMgr_ProductionBar.Get(), topTransform);
  produceBar->Clear();
  produceBar->Refresh(timer, timingBase, kFilling);
  produceBar->RefreshBarState(data_->HasStore());
}

void MapObject::RefreshProduceBar() {
  if (!produceBar) return;
  produceBar->UpdateBar();
  produceBar->GetNode().SetPosition(topTransform->Position());
}

void MapObject::CloseProduceBar() { PoolMgr_ProductionBar.RecycleOne(produceBar); }
