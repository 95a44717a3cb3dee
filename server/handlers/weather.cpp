// The camp's weather. The client reports each change; the server says what comes next, and when.

#include <optional>

#include "server/camp/camp.h"
#include "server/feature.h"

namespace {

/// Each weather that a prayer brings has a shrine, which takes diamonds, and a charm, which a prayer uses up.
constexpr std::array kPrayedFor{data::WeatherTypeRainy, data::WeatherTypeWindy, data::WeatherTypeNight};
constexpr uint32_t kFirstShrine = 600108;
constexpr uint32_t kDevicesOfAWeather = 2;
/// Armed by a merge, it brings rain as a prayer does; it names a shrine's price too, but the client takes none for it.
constexpr uint32_t kMergeChargedDevice = 800101;
/// How far the client's clock may be ahead, in seconds, as for the other checks of time.
constexpr int64_t kClockSlack = 5;

/// The weather that a shrine or a charm prays for; none for another object.
std::optional<data::WeatherType> PrayedForBy(uint32_t device) {
  const uint32_t index = (device - kFirstShrine) / kDevicesOfAWeather;
  if (device < kFirstShrine || index >= kPrayedFor.size()) return std::nullopt;
  return kPrayedFor[index];
}
bool IsCharm(uint32_t device) { return (device - kFirstShrine) % kDevicesOfAWeather == 1; }

/// A prayer names its device and the weather that the device brings: a charm, which it uses up, a shrine, which takes
/// diamonds, or the merge-charged device, which brings rain once for each merge since it was last used.
bool Prayed(User& user, const network::WeatherTypeChangeEvent& event) {
  const uint32_t device = event.object().id();
  if (device == kMergeChargedDevice) {
    Require(event.type() == data::WeatherTypeRainy && !event.removeobject(), network::StatusWeatherStatusError);
    Camp::UseMergeCharge(user, Camp::ObjectAt(user, event.object()));
    return true;
  }
  const auto weather = PrayedForBy(device);
  if (event.removeobject()) {
    Require(weather && IsCharm(device) && event.type() == *weather, network::StatusWeatherStatusError);
    Camp::Lift(user, event.object());
    return true;
  }
  if (!weather || IsCharm(device)) return false;
  Require(event.type() == *weather, network::StatusWeatherStatusError);
  Camp::ObjectAt(user, event.object());
  Require(std::cmp_equal(event.spenddiamond(), ConstValue(GameConst::kPrayerPrice)), network::StatusDiamondNotMatch);
  user.Spend(data::VariableDiamond, event.spenddiamond());
  return true;
}

/// Any weather may be reported at any moment, but a new one renews what it may bring only when the server's clock
/// allows it: a prayer, the next of the schedule once it is due, or the sunshine once the weather that stands, begun
/// so, has ended; another lasts its row's time alone. One that repeats the weather that stands changes nothing, but
/// for a prayer's longer end.
data::WeatherData ChangeWeather(User& user, const network::WeatherTypeChangeEvent& event) {
  const data::WeatherData standing = user.CampFieldToRead(data::CampData::kWeatherFieldNumber).weather();
  const bool prayed = Prayed(user, event);
  const bool repeats = event.type() == standing.curtype();
  if (repeats && !prayed) return standing;
  if (repeats) return Camp::ProlongWeather(user, event.endtime());
  const bool ended =
      event.type() == data::WeatherTypeSunny && Camp::WeatherEnded(user) && Camp::WeatherWasScheduled(user);
  const bool scheduled =
      event.type() == standing.nexttype() && user.OnlineSeconds() + kClockSlack >= standing.afteronlinetime();
  using Camp::WeatherCause;
  const WeatherCause cause = prayed               ? WeatherCause::kPrayed
                             : ended || scheduled ? WeatherCause::kScheduled
                                                  : WeatherCause::kAtWill;
  return Camp::BeginWeather(user, event.type(), event.endtime(), cause);
}

/// One object at a time, of the weather that stands or of the two that it followed, whose objects may still be on
/// their way; no more than these can have brought by the server's clock.
void AddWeatherObjects(User& user, const network::WeatherAddObjectEvent& event) {
  Require(event.addobject_size() + event.addflyobject_size() <= 1, network::StatusOutputDataError);
  for (const network::ObjectInfo& added : event.addobject())
    Camp::TakeFromWeather(user, static_cast<int>(added.object().id()));
  for (const data::FlyObjectInfo& flying : event.addflyobject())
    Camp::TakeFromWeather(user, static_cast<int>(flying.obj().id()));
  Camp::Add(user, event.addobject());
  for (const data::FlyObjectInfo& flying : event.addflyobject()) Camp::SetFlying(user, flying);
}

}  // namespace

SERVER_FEATURE(Weather) {
  OnNewUser([](User& user) { Camp::BeginWeather(user, data::WeatherTypeSunny, 0, Camp::WeatherCause::kScheduled); });
  OnCommand(cmd::WeatherTypeChange, ChangeWeather);
  OnCommand(cmd::WeatherAddObject, AddWeatherObjects);

  if (!IsDeveloperServer()) return;
  OnCommand(cmd::DebugWeatherTypeChange, [](User& user, const network::DebugWeatherTypeChangeEvent& event) {
    // The debug menu's "Null" is no weather: the camp keeps the one it has.
    if (!data::WeatherType_IsValid(event.type()))
      return user.CampFieldToRead(data::CampData::kWeatherFieldNumber).weather();
    return Camp::BeginWeather(user, event.type(), event.endtime(), Camp::WeatherCause::kDebug);
  });
}
