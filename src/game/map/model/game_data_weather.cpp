// Spawning and survival: the two countdowns whose length depends on the weather.

#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/model/map_object_game_data.h"
#include "game/weather/weather_model.h"
#include "tables/rolls.h"

namespace {

/// A countdown and the ranges that it is drawn from.
struct WeatherCountdown {
  // These are references into the table row, so a countdown is only good while that row lives.
  const std::optional<Range>& sunny;
  const std::optional<Range>& inOwnWeather;
  WeatherEnum ownWeather;

  // The sunny weather is tested first, so a row that names it as its own weather still gets the
  // sunny range.
  const std::optional<Range>& RangeIn(WeatherEnum weather) const {
    // Static because the function returns a reference, which would dangle on a local.
    static constexpr std::optional<Range> kNone;
    return weather == WeatherEnum::SunnyDay ? sunny : weather == ownWeather ? inOwnWeather : kNone;
  }
  std::optional<int> DrawIn(WeatherEnum weather) const {
    if (!RangeIn(weather)) return std::nullopt;
    return TableDataMgr::GetRandomValue(RangeIn(weather));
  }
  // Falls back on the sunny range when the current weather has none, and draws nothing when that
  // is missing too.
  std::optional<int> DrawFirst() const {
    return DrawIn(RangeIn(WeatherModel::Weather()) ? WeatherModel::Weather() : WeatherEnum::SunnyDay);
  }
};

WeatherCountdown CountdownOf(const SpawnEventTableData& row) {
  return {row.interval, row.weatherInterval, static_cast<WeatherEnum>(row.weatherId)};
}

WeatherCountdown CountdownOf(const NaturalDeathTableData& row) {
  return {row.liveTime, row.weatherLiveTime, static_cast<WeatherEnum>(row.weatherId)};
}

/// What becomes of a countdown that is started again.
enum class Restart {
  Nothing,
  Clear,
  DrawAnew,         ///< Its own weather begins.
  InOwnWeather,     ///< Its own weather goes on.
  InSunshine,       ///< The sun shines, and the change is none of its business.
  WithinSunnyRange  ///< Its own weather ends, or another goes on.
};

// The order of the tests matters: a change of the countdown's own weather is settled first, then
// sunshine, then changes of other weathers, and last a start without any change.
Restart RestartFor(const WeatherCountdown& countdown, WeatherChangeEnum change) {
  // Changes come in pairs for each weather after the sunny one: its beginning, then its end.
  const int number = static_cast<int>(change);
  // Changes 1 and 2 both give weather 1, and changes 3 and 4 weather 2. A weather without a range
  // falls through to the tests below.
  if (change != WeatherChangeEnum::Null && countdown.RangeIn(static_cast<WeatherEnum>((number + 1) / 2))) {
    if (number % 2 == 1) return Restart::DrawAnew;
    // Without a sunny range nothing is left to count once the own weather is over.
    return countdown.sunny ? Restart::WithinSunnyRange : Restart::Clear;
  }
  if (WeatherModel::Weather() == WeatherEnum::SunnyDay) return countdown.sunny ? Restart::InSunshine : Restart::Clear;
  // Another weather came or went and the sun does not shine, so the running countdown stays as it
  // is.
  if (change != WeatherChangeEnum::Null) return Restart::Nothing;
  // From here on the change is Null, so only the current weather decides.
  if (countdown.RangeIn(WeatherModel::Weather())) return Restart::InOwnWeather;
  return countdown.sunny ? Restart::WithinSunnyRange : Restart::Nothing;
}

void Begin(TimeFormData& form, float& wholeTime, float seconds) {
  wholeTime = seconds;
  form.Init(seconds);
}

// Shortens a countdown but never lengthens it. With a maximum of 60, 90 seconds left become 60 and
// the whole time 60 as well, while 40 seconds left stay 40. One that is already over is set to 0
// seconds and keeps its whole time.
void Cap(TimeFormData& form, float& wholeTime, const Range& range) {
  if (form.RemainTime() > range.max) {
    Begin(form, wholeTime, range.max);
  } else if (form.TimeArrive()) {
    form.Init(0);
  }
}

}  // namespace

bool MapObjectGameData::CanGoOnDerivative() const {
  // An unlimited object passes whatever its count is; any other needs at least one spawn left.
  return CanDerivative() && (spawnData->spawnCount == kUnlimitedCount || derivativeCurrentMount > 0);
}

float MapObjectGameData::DerivativeRemainTime() const { return CanDerivative() ? derivativeTimeForm.RemainTime() : 0; }

void MapObjectGameData::SetDerivativeRemainTime(float seconds) {
  if (CanDerivative()) derivativeTimeForm.Init(seconds);
}

// Unlike SurvivalTimeStamp, this reads the stamp without asking whether the object can spawn.
std::int64_t MapObjectGameData::DerivativeOutTimeStamp() const { return derivativeTimeForm.overTimeStamp; }

// Moves only the end of the countdown. No timer is started here, so a start or recover call has to
// follow.
void MapObjectGameData::SetDerivativeOutTimeStamp(std::int64_t ms) {
  if (CanDerivative()) derivativeTimeForm.overTimeStamp = ms;
}

std::optional<int> MapObjectGameData::DerivativeAffectedByTheWeather(WeatherEnum weather) const {
  return CountdownOf(*spawnData).DrawIn(weather);
}

// Needs spawnData, which is read unchecked. When no range applies, the count is still filled but
// the countdown keeps its old values.
void MapObjectGameData::DerivativeInit() {
  derivativeCurrentMount = derivativeCurrentMaxMount = spawnData->spawnCount;
  if (const auto seconds = CountdownOf(*spawnData).DrawFirst())
    Begin(derivativeTimeForm, derivativeDerMaxTime, *seconds);
}

// Nothing and Clear return without a timer; the cases that break out go on to
// RecoverDerivativeTimer, which hooks up the callback.
void MapObjectGameData::StartDerivativeTurnOnTheTimer(WeatherChangeEnum change) {
  const WeatherCountdown countdown = CountdownOf(*spawnData);
  switch (RestartFor(countdown, change)) {
    case Restart::Nothing:
      return;
    case Restart::Clear:
      return derivativeTimeForm.Clear();
    case Restart::DrawAnew:
      // RestartFor answers DrawAnew only after it has found a range for this weather, so there is
      // one to draw from.
      Begin(derivativeTimeForm, derivativeDerMaxTime, TableDataMgr::GetRandomValue(countdown.inOwnWeather));
      break;
    case Restart::InOwnWeather:
      Cap(derivativeTimeForm, derivativeDerMaxTime, *countdown.inOwnWeather);
      break;
    case Restart::InSunshine:
      // An object with no spawns left gets no countdown in sunshine. The second test keeps an
      // unlimited count that lies below 1 from being taken for a spent one.
      if (derivativeCurrentMount < 1 && derivativeCurrentMount != kUnlimitedCount) return;
      [[fallthrough]];
    case Restart::WithinSunnyRange:
      // Both sunny cases are given only when the sunny range exists, which makes the dereference
      // valid.
      Cap(derivativeTimeForm, derivativeDerMaxTime, *countdown.sunny);
      break;
  }
  RecoverDerivativeTimer();
}

void MapObjectGameData::RecoverDerivativeTimer() {
  if (CanDerivative()) derivativeTimeForm.StartTiming(Callback(&MapObjectGameData::DerivativeChargeFinish));
}

void MapObjectGameData::DerivativeChargeFinish() {
  // The server keeps the spawns, and the local row the end of the next interval, which a spawn sets: a spawn whose
  // report was dropped would come back from the reconnection as never made, a whole interval before the next.
  if (ComUtil::CampIsCutOff()) return RecoverDerivativeTimer();
  // Neither the count nor the interval changes here. The object must be owned by a shared pointer
  // for shared_from_this to work.
  DerivativeTimerOverEvent.Raise(shared_from_this());
}

float MapObjectGameData::SurvivalRemainTime() const {
  return CanSurvivalTime() ? survivalTimeFormData.RemainTime() : 0;
}

void MapObjectGameData::SetSurvivalRemainTime(float seconds) {
  if (CanSurvivalTime()) survivalTimeFormData.Init(seconds);
}

std::int64_t MapObjectGameData::SurvivalTimeStamp() const {
  return CanSurvivalTime() ? survivalTimeFormData.overTimeStamp : 0;
}

void MapObjectGameData::SetSurvivalTimeStamp(std::int64_t ms) {
  if (CanSurvivalTime()) survivalTimeFormData.overTimeStamp = ms;
}

std::optional<int> MapObjectGameData::SurvivalAffectedByTheWeather(WeatherEnum weather) const {
  return CountdownOf(*naturalDeathTableData).DrawIn(weather);
}

void MapObjectGameData::SurvivalTimeInit() {
  const auto seconds = CountdownOf(*naturalDeathTableData).DrawFirst();
  if (seconds) Begin(survivalTimeFormData, survivalMaxTime, *seconds);
}

// Takes the same decisions as the spawn countdown, but has no count to look at, so both sunny
// cases are handled alike.
void MapObjectGameData::StartSurvivalTurnOnTheTimer(WeatherChangeEnum change) {
  const WeatherCountdown countdown = CountdownOf(*naturalDeathTableData);
  switch (RestartFor(countdown, change)) {
    case Restart::Nothing:
      return;
    case Restart::Clear:
      return survivalTimeFormData.Clear();
    case Restart::DrawAnew:
      Begin(survivalTimeFormData, survivalMaxTime, TableDataMgr::GetRandomValue(countdown.inOwnWeather));
      break;
    case Restart::InOwnWeather: {
      // With a sunny range the remaining time is converted to the own weather's range; without one
      // a new time is drawn.
      const float seconds = countdown.sunny ? ComUtil::ConversionRainySeasonTime(survivalTimeFormData.RemainTime(),
                                                                                 countdown.inOwnWeather)
                                            : TableDataMgr::GetRandomValue(countdown.inOwnWeather);
      // Filled only when still unknown: a whole time of 120 stays 120 though 50 seconds are left,
      // so that the remainder does not pass for the whole.
      if (survivalMaxTime == 0) survivalMaxTime = seconds;
      survivalTimeFormData.Init(seconds);
      break;
    }
    case Restart::InSunshine:
    case Restart::WithinSunnyRange:
      Cap(survivalTimeFormData, survivalMaxTime, *countdown.sunny);
      break;
  }
  survivalTimeFormData.StartTiming(Callback(&MapObjectGameData::SurvivalTimeFinish));
}

void MapObjectGameData::RecoverSurvivalTimer() {
  if (CanSurvivalTime()) survivalTimeFormData.RecoverTiming(Callback(&MapObjectGameData::SurvivalTimeFinish));
}

void MapObjectGameData::SurvivalTimeFinish() { SurvivalTimerOverEvent.Raise(shared_from_this()); }
