// What the server holds of the camp across reports: a hostile client repeats each claim past what the camp holds, and
// is refused there without a change, while an honest client's same claims, within their counts, after their recharge
// by the server's clock or late, go through.

#include <fmt/format.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>

#include "support/server/shipped_tables.h"
#include "support/server/test_server.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWell = 600201;        // twelve taps, back 45 s after they are spent
constexpr int kGemCluster = 720203;  // one tap of 14 diamonds, and gone
constexpr int kOak = 200104;         // drops six acorns
constexpr int kAcorn = 200101;
constexpr int kGrass = 100103;  // three gold pouches, and gone
constexpr int kPine = 200103;   // three logs, which grow again in 1800 s
constexpr int kLog = 200201;
constexpr int kCottage = 200204;  // three or four gold pouches, again 300 s after the last
constexpr int kGoldPouch = 720101;
constexpr int kSnapper = 302101;  // digests a small fruit into two gold pouches
constexpr int kSmallFruit = 200402;
constexpr int kKettle = 601801;  // cooks a big flower into experience and a bush or two
constexpr int kBigFlower = 100403;
constexpr int kBush = 100303;
constexpr int kMossling = 520302;
constexpr int kMosslingPoints = 8;  // its action points
constexpr int kLeaf = 601401;       // what sunshine lets fall, never reported
constexpr int kComet = 601302;      // what the night lets fall
constexpr int kBottle = 601602;     // what rain and wind let drift in, always reported
constexpr int kPuddle = 300301;     // what rain leaves on the ground
constexpr int kRainCharm = 600109;  // a prayer for rain, used up; a bottle may hold one
constexpr int kSprout = 100101;
constexpr int kRing = 720204;  // three make a jewelled cup, one tap of 160 diamonds
constexpr int kCup = 720205;
constexpr int kTemple = 300106;      // three make a fairy castle
constexpr int kCastle = 300107;      // two taps, back 7200 s after they are spent
constexpr int kDecoration = 302401;  // floats, and is dragged about
constexpr int kRose = 100205;        // spawns tulips without end, 180 s apart at least
constexpr int kTulip = 100201;

std::string At(const char* field, int x, int y, int id) {
  return fmt::format("{} {{ coordinate {{ x: {} y: {} }} id: {} }} ", field, x, y, id);
}
std::string New(const char* field, int x, int y, int id, const std::string& state = "") {
  return fmt::format("{} {{ {} object {{ id: {} onlyId: {} {} }} }} ", field, At("coordinate", x, y, id), id,
                     1000 + x * 50 + y, state);
}
std::string Flying(const char* field, int id, int onlyId, int x = 3) {
  return fmt::format("{} {{ coordinate {{ x: {} y: -4 }} obj {{ id: {} onlyId: {} }} }} ", field, x, id, onlyId);
}
const std::string kMossling1 =
    fmt::format("collectMonster {{ monsterId: {} attribute {{ onlyId: 1 ap: 99 }} }} ", kMossling);

/// A report, or a wait of the server's clock, or a restart of the server, or a change of the weather as the client
/// reports it, from when it comes for so many seconds.
struct Step {
  int command = 0;
  std::shared_ptr<const Schema::Record> message;
  std::chrono::seconds wait{};
  bool restart = false;
  const char* weather = nullptr;
  int lasts = 0;
  bool unannounced = false;  // the weather falls due, and the client says nothing of it
  std::string device;        // a prayer's
  std::function<void(SavedGame&)> edit;
};

template <class Event>
Step Make(int command, const std::string& text) {
  auto record = std::make_shared<Event>();
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, record.get())) << text;
  return {.command = command, .message = record};
}
Step Wait(std::chrono::seconds wait) { return {.wait = wait}; }
Step WeatherOf(const char* type, int lasts) { return {.weather = type, .lasts = lasts}; }
/// Due by the schedule, but never reported, as when the report was lost with a dead connection.
Step DueUnannounced(const char* type) { return {.weather = type, .unannounced = true}; }
/// A prayer with a charm that stands at that cell, which it uses up, as the client reports it: 180 s of the weather.
Step PrayedWith(const char* type, int charm, int x, int y, int lasts = 180) {
  return {.weather = type, .lasts = lasts, .device = fmt::format("removeObject: true {}", At("object", x, y, charm))};
}
/// No weather of the schedule falls due while the test runs.
const Step kNothingDue{.edit = [](SavedGame& game) {
  game.mutable_game()->mutable_camp()->mutable_weather()->set_afteronlinetime(UINT32_MAX);
}};
const Step kRestart{.restart = true};

std::vector<Step> Times(int times, const Step& step) { return std::vector<Step>(times, step); }
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}
std::vector<Step> Repeated(int times, const std::vector<Step>& steps) {
  std::vector<Step> all;
  for (int time = 0; time < times; ++time) all = Then(all, steps);
  return all;
}

// The reports of the claims.

const Step kWellTap = Make<network::TapObjectEvent>(cmd::TapObject, At("coordinate", 8, 8, kWell));
Step WellCount(int taps) {
  return Make<network::UpdateObjectPartDataEvent>(
      cmd::UpdateObjectPartData, "type: UpdateObjectPartTypeTap object { " + At("coordinate", 8, 8, kWell) +
                                     fmt::format("object {{ id: {} leftTapCount: {} }} }}", kWell, taps));
}
/// The well emptied and refilled at once, so many times.
std::vector<Step> WellCycles(int times) { return Repeated(times, Then(Times(12, kWellTap), {WellCount(12)})); }
const Step kGemTap = Make<network::TapObjectEvent>(
    cmd::TapObject, At("coordinate", 10, 8, kGemCluster) + "material { variable: VariableDiamond count: 14 }");
// Each acorn stays in the oak, as when it finds no room, so that the same report can come again.
const Step kAcornDrop = Make<network::SpawnObjectEvent>(
    cmd::SpawnObject, At("coordinate", 12, 8, kOak) + fmt::format("list {{ id: {} count: 1 }}", kAcorn));
Step Harvest(int x, int id, int output, bool counted = true, int y = 12) {
  return Make<network::MonsterCollectEvent>(
      cmd::MonsterCollect, At("coordinate", x, y, id) + kMossling1 +
                               fmt::format("objectId: {} removeCollectCount: {}", output, counted ? "true" : "false"));
}
const Step kPineRegrown = Make<network::UpdateObjectPartDataEvent>(
    cmd::UpdateObjectPartData, "type: UpdateObjectPartTypeCollect object { " + At("coordinate", 10, 12, kPine) +
                                   fmt::format("object {{ id: {} leftCollectCount: 3 }} }}", kPine));
const Step kCottageTake = Make<network::ReceivedFixedTimeOutputEvent>(
    cmd::ReceivedFixedTimeOutputEvent, At("coordinate", 14, 8, kCottage) + kMossling1 + "objectId: 720101");
const Step kCottageCharge = Make<network::FixedTimeOutputRechargeEvent>(cmd::FixedTimeOutputRechargeEvent,
                                                                        At("coordinate", 14, 8, kCottage) + "count: 4");
const Step kSwallow = Make<network::DeleteObjectEvent>(cmd::DeleteObject, At("objectList", 16, 12, kSmallFruit));
const Step kSnapperDigests = Make<network::AddObjectStockDataEvent>(
    cmd::AddObjectStockData, At("object", 16, 8, kSnapper) + "list { id: 720101 count: 2 }");
const Step kKettleCooks = Make<network::AddObjectStockDataEvent>(
    cmd::AddObjectStockData, At("object", 18, 8, kKettle) + "list { id: 4 count: 15 } list { id: 100303 count: 1 }");
const Step kCupMade = Make<network::MergeObjectEvent>(
    cmd::MergeObject, At("removeCoordinate", 8, 14, kRing) + At("removeCoordinate", 9, 14, kRing) +
                          At("removeCoordinate", 10, 14, kRing) + New("addObject", 8, 14, kCup, "leftTapCount: -1") +
                          "addExp: 6");
const Step kCupTap = Make<network::TapObjectEvent>(
    cmd::TapObject, At("coordinate", 8, 14, kCup) + "material { variable: VariableDiamond count: 160 }");
const Step kCastleMade = Make<network::MergeObjectEvent>(
    cmd::MergeObject, At("removeCoordinate", 8, 16, kTemple) + At("removeCoordinate", 9, 16, kTemple) +
                          At("removeCoordinate", 10, 16, kTemple) + New("addObject", 8, 16, kCastle) + "addExp: 9");
const Step kCastleTap = Make<network::TapObjectEvent>(
    cmd::TapObject, At("coordinate", 8, 16, kCastle) + "material { variable: VariableMoney count: 799 }");
Step CastleCount(int taps) {
  return Make<network::UpdateObjectPartDataEvent>(
      cmd::UpdateObjectPartData, "type: UpdateObjectPartTypeTap object { " + At("coordinate", 8, 16, kCastle) +
                                     fmt::format("object {{ id: {} leftTapCount: {} }} }}", kCastle, taps));
}
// Each tulip stays in the rose, as when it finds no room.
const Step kTulipSpawned = Make<network::SpawnObjectEvent>(
    cmd::SpawnObject, At("coordinate", 12, 14, kRose) + fmt::format("list {{ id: {} count: 1 }}", kTulip));
Step Resting(int64_t until) {
  return Make<network::AddRestoreApMonsterEvent>(
      cmd::AddRestoreApMonster,
      fmt::format("AddMonster {{ monsterId: {} attribute {{ onlyId: 1 ap: 0 }} }} restoreTime: {}", kMossling, until));
}
const Step kWoken = Make<network::RestoreMonsterApEvent>(
    cmd::RestoreMonsterAp,
    fmt::format("restoreMonster {{ monsterId: {} attribute {{ onlyId: 1 ap: {} }} }}", kMossling, kMosslingPoints));
const Step kNightAtWill = Make<network::WeatherTypeChangeEvent>(cmd::WeatherTypeChange, "type: WeatherTypeNight");
Step Drifts(int id, int onlyId) {
  return Make<network::WeatherAddObjectEvent>(cmd::WeatherAddObject, Flying("addFlyObject", id, onlyId));
}
/// As the client reports a floating object dragged to another place.
Step Moved(int id, int onlyId, int x) {
  return Make<network::MoveFlyObjectEvent>(cmd::MoveFlyObject, Flying("flyObject", id, onlyId, x));
}
Step Tapped(int id, int onlyId, const std::string& output = "") {
  return Make<network::TapFlyObjectEvent>(cmd::TapFlyObject, Flying("flyObject", id, onlyId) + output);
}

/// Wind's batches of its most bottles, each its shortest interval after the last, as the client lets them drift in.
std::vector<Step> WindBatches(int batches) {
  std::vector<Step> steps;
  for (int i = 0; i < batches; ++i) {
    steps.push_back(Wait(15s));
    steps.push_back(Drifts(kBottle, 2 * i + 3));
    steps.push_back(Drifts(kBottle, 2 * i + 4));
  }
  return steps;
}

class CampLedgerTest : public testing::Test {
 protected:
  /// Each of the camp's kinds of counter once, on a fresh account for each case.
  static Account Camp() {
    return Account::PastTutorial()
        .WithClearedCamp()
        .With(kWell, {{8, 8}})
        .With(kGemCluster, {{10, 8}})
        .With(kOak, {{12, 8}})
        .With(kCottage, {{14, 8}})
        .With(kSnapper, {{16, 8}})
        .With(kKettle, {{18, 8}})
        .With(kGrass, {{8, 12}})
        .With(kPine, {{10, 12}})
        .With(kSmallFruit, {{16, 12}})
        .With(kBigFlower, {{18, 12}})
        .With(kRing, {{8, 14}, {9, 14}, {10, 14}})
        .With(kRose, {{12, 14}})
        .With(kTemple, {{8, 16}, {9, 16}, {10, 16}})
        .With(kRainCharm, {{8, 18}, {9, 18}, {10, 18}})
        .WithMonsters(kMossling, 1)
        .With(data::VariableDiamond, 0)
        .With(data::VariableMoney, 0)
        .Edited([](SavedGame& game) {
          data::FlyObjectInfo& decoration =
              (*(*game.mutable_game()->mutable_camp()->mutable_flyobjectdata()->mutable_flyobject())[kDecoration]
                    .mutable_flycatemap())[1];
          decoration.mutable_obj()->set_id(kDecoration);
          decoration.mutable_obj()->set_onlyid(1);
        });
  }

  /// Whether all that a claim could change is as it was.
  static bool Same(const SavedGame& now, const SavedGame& before) {
    using google::protobuf::util::MessageDifferencer;
    return MessageDifferencer::Equals(now.game().camp(), before.game().camp()) &&
           MessageDifferencer::Equals(now.game().monster(), before.game().monster()) &&
           MessageDifferencer::Equals(now.game().currencymaterial(), before.game().currencymaterial()) &&
           MessageDifferencer::Equals(now.base(), before.base());
  }

  int Play(const TestUser& user, const Step& step) {
    if (step.restart) server.Restart();
    if (step.wait.count() > 0) server.Advance(step.wait);
    if (step.edit) user.Edit(step.edit);
    if (step.weather) {
      // As when the schedule's next weather is due, unless a device brings it.
      data::WeatherType type{};
      EXPECT_TRUE(data::WeatherType_Parse(step.weather, &type));
      if (step.device.empty()) {
        user.Edit([type](SavedGame& game) {
          game.mutable_game()->mutable_camp()->mutable_weather()->set_nexttype(type);
          game.mutable_game()->mutable_camp()->mutable_weather()->set_afteronlinetime(0);
        });
      }
      if (step.unannounced) return network::StatusSuccess;
      const std::string change =
          fmt::format("type: {} endTime: {} {}", step.weather, server.UnixMs() / 1000 + step.lasts, step.device);
      return Play(user, Make<network::WeatherTypeChangeEvent>(cmd::WeatherTypeChange, change));
    }
    return step.message ? user.Try(step.command, *step.message) : network::StatusSuccess;
  }

  TestServer server;
};

TEST_F(CampLedgerTest, EachClaimGoesThroughNoMoreOftenThanTheCampHoldsIt) {
  struct Claim {
    const char* what;
    std::vector<Step> before;  // honest, each goes through
    Step claim;
    int times;  // that it goes through, each right after the last
    network::Status beyond;
  };
  const Claim claims[] = {
      {"a tap whose output that found no room is a million diamonds",
       {},
       Make<network::TapObjectEvent>(cmd::TapObject, At("coordinate", 8, 8, kWell) + "list { id: 3 count: 1000000 }"),
       0,
       network::StatusOutputDataError},
      {"a tap that keeps more of its own output than it gave",
       {},
       Make<network::TapObjectEvent>(cmd::TapObject, At("coordinate", 8, 8, kWell) + "list { id: 100101 count: 2 }"),
       0,
       network::StatusOutputDataError},
      {"the well tapped past its twelve", {}, kWellTap, 12, network::StatusSourceObjError},
      // Four refills at once are what the outbox of a game paused or dead may hold, two of them a whole 45 s and a
      // dead connection's 90 s before they came, on a camp that has stood that long; a fifth is one too many.
      {"the well refilled at once each time that it empties, a fifth time",
       Then({Wait(1h)}, Then(WellCycles(4), Times(12, kWellTap))), WellCount(12), 0, network::StatusTimeError},
      {"the well of a camp just begun, refilled at once", Times(12, kWellTap), WellCount(12), 0,
       network::StatusTimeError},
      {"the same, a well refilled at its pace and then left alone for an hour",
       Then(Then(Times(12, kWellTap), {Wait(45s), WellCount(12)}),
            Then(Then(Times(12, kWellTap), {Wait(1h), WellCount(12)}), Then(WellCycles(3), Times(12, kWellTap)))),
       WellCount(12), 0, network::StatusTimeError},
      // Its taps came full with the merge, as from a recharge when the merge came: one refill may have come with
      // it, held back in the outbox, and no more.
      {"a castle merged anew and refilled at once, a second time",
       {kCastleMade, kCastleTap, kCastleTap, CastleCount(2), kCastleTap, kCastleTap},
       CastleCount(2),
       0,
       network::StatusTimeError},
      {"a gem cluster tapped past its one tap, though the client kept it",
       {},
       kGemTap,
       1,
       network::StatusSourceObjError},
      {"a gem cluster that never recharges, refilled",
       {kGemTap},
       Make<network::UpdateObjectPartDataEvent>(
           cmd::UpdateObjectPartData, "type: UpdateObjectPartTypeTap object { " + At("coordinate", 10, 8, kGemCluster) +
                                          fmt::format("object {{ id: {} leftTapCount: 1 }} }}", kGemCluster)),
       0,
       network::StatusSourceObjError},
      {"an oak that drops past its six acorns", {}, kAcornDrop, 6, network::StatusSourceObjError},
      {"grass harvested past its three pouches", {}, Harvest(8, kGrass, kGoldPouch), 3, network::StatusSourceObjError},
      {"a pine harvested without counting it", {}, Harvest(10, kPine, kLog, false), 0, network::StatusSourceObjError},
      {"a pine harvested past its three logs", {}, Harvest(10, kPine, kLog), 3, network::StatusSourceObjError},
      {"a pine regrown a third time before its charge",
       {Wait(1h), Harvest(10, kPine, kLog), Wait(1700s), kPineRegrown, Harvest(10, kPine, kLog), kPineRegrown,
        Harvest(10, kPine, kLog)},
       kPineRegrown,
       0,
       network::StatusTimeError},
      {"a cottage emptied past its pouches", {}, kCottageTake, 4, network::StatusSourceObjError},
      {"a cottage recharged a third time before its charge",
       Then({Wait(1h)},
            Then(Times(4, kCottageTake), {Wait(200s), kCottageCharge, kCottageTake, kCottageCharge, kCottageTake})),
       kCottageCharge, 0, network::StatusTimeError},
      {"a snapper that digests past what it swallowed", {kSwallow}, kSnapperDigests, 1, network::StatusOutputDataError},
      {"a kettle that cooks what it never swallowed", {}, kKettleCooks, 0, network::StatusOutputDataError},
      {"a jewelled cup made with taps without end", {kCupMade}, kCupTap, 1, network::StatusSourceObjError},
      {"a rose, which spawns without end, asked a third time at once", {}, kTulipSpawned, 2, network::StatusTimeError},
      {"a rose asked each 100 s, a fifth time", Repeated(4, {kTulipSpawned, Wait(100s)}), kTulipSpawned, 0,
       network::StatusTimeError},
      {"the well refilled 18 s after it emptied, a seventh time running",
       Then({Wait(1h)}, Then(Repeated(6, Then(Times(12, kWellTap), {Wait(18s), WellCount(12)})),
                             Then(Times(12, kWellTap), {Wait(18s)}))),
       WellCount(12), 0, network::StatusTimeError},
      {"a cottage, which counts no harvests, harvested past the creature's action points",
       {},
       Harvest(14, kCottage, kGoldPouch, false, 8),
       kMosslingPoints,
       network::StatusMonsterError},
      {"a tired creature woken by the nest again and again, for nothing",
       Times(kMosslingPoints, Harvest(14, kCottage, kGoldPouch, false, 8)), kWoken, 10, network::StatusTimeError},
      {"night comets in sunshine", {}, Drifts(kComet, 1), 0, network::StatusOutputDataError},
      {"night comets of a night reported at will",
       {kNightAtWill},
       Drifts(kComet, 1),
       0,
       network::StatusOutputDataError},
      {"night comets of a night reported at will again",
       {kNightAtWill, Make<network::WeatherTypeChangeEvent>(cmd::WeatherTypeChange, "type: WeatherTypeSunny"),
        kNightAtWill},
       Drifts(kComet, 1),
       0,
       network::StatusOutputDataError},
      {"a night comet tapped in sunshine",
       {},
       Tapped(kComet, 1, New("addObject", 13, 10, 720201)),
       0,
       network::StatusOutputDataError},
      // Sunshine keeps two for the shower of a task's reward, and grows one each 30 s to a whole sunshine's 21.
      {"leaves past what sunshine lets fall at once", {}, Tapped(kLeaf, 1), 2, network::StatusOutputDataError},
      {"leaves of a sunshine left alone for an hour",
       {kNothingDue, Wait(1h)},
       Tapped(kLeaf, 1),
       21,
       network::StatusOutputDataError},
      {"a bottle that never drifted in",
       {WeatherOf("WeatherTypeRainy", 150)},
       Tapped(kBottle, 7),
       0,
       network::StatusOutputDataError},
      {"a bottle that never drifted in, moved as though it floated",
       {WeatherOf("WeatherTypeRainy", 150)},
       Moved(kBottle, 7, 5),
       0,
       network::StatusOutputDataError},
      {"a floating decoration that the camp does not hold, moved",
       {},
       Moved(kDecoration, 2, 5),
       0,
       network::StatusOutputDataError},
      {"a night comet moved in sunshine", {}, Moved(kComet, 1, 5), 0, network::StatusOutputDataError},
      // A weather's first batch comes an interval after it began, rain's 25 s, and the rest at that pace while it
      // lasts by the server's count: six bottles of rain's 150 s.
      {"bottles of a rain that has only begun",
       {WeatherOf("WeatherTypeRainy", 150)},
       Drifts(kBottle, 3),
       0,
       network::StatusOutputDataError},
      {"bottles past what rain brings",
       {WeatherOf("WeatherTypeRainy", 150), kNothingDue, Wait(150s)},
       Drifts(kBottle, 3),
       6,
       network::StatusOutputDataError},
      {"bottles of a rain that ended an hour ago",
       {WeatherOf("WeatherTypeRainy", 150), kNothingDue, Wait(1h)},
       Drifts(kBottle, 3),
       6,
       network::StatusOutputDataError},
      {"bottles of a rain that names an end a day away",
       {WeatherOf("WeatherTypeRainy", 86400), kNothingDue, Wait(1h)},
       Drifts(kBottle, 3),
       6,
       network::StatusOutputDataError},
      {"comets of a night reported at will, an hour on",
       {kNightAtWill, kNothingDue, Wait(1h)},
       Drifts(kComet, 1),
       7,
       network::StatusOutputDataError},
      // A report may come late, held in the outbox while the connection was dead without a word, after what the
      // weather brought meanwhile: the weather may take over what the one before it grew in the 90 s before its
      // report, out of that one's room, a comet of the night for each 20 s. Four at once after an hour of sunshine,
      // none once the sunshine's leaves are taken, and none more for a night reported again.
      {"comets of a night that follows an hour of sunshine, at once",
       {kNothingDue, Wait(1h), WeatherOf("WeatherTypeNight", 150)},
       Drifts(kComet, 1),
       4,
       network::StatusOutputDataError},
      {"comets of a night that follows an hour of sunshine whose leaves were taken, at once",
       Then(Then({kNothingDue, Wait(1h)}, Times(21, Tapped(kLeaf, 1))), {WeatherOf("WeatherTypeNight", 150)}),
       Drifts(kComet, 1), 0, network::StatusOutputDataError},
      {"comets of a night that follows an hour of sunshine, taken, and of the night reported again at once",
       Then(Then({kNothingDue, Wait(1h), WeatherOf("WeatherTypeNight", 150)}, Times(4, Drifts(kComet, 1))),
            {Make<network::WeatherTypeChangeEvent>(cmd::WeatherTypeChange, "type: WeatherTypeSunny"),
             WeatherOf("WeatherTypeNight", 150)}),
       Drifts(kComet, 1), 0, network::StatusOutputDataError},
      {"bottles of a rain prayed for with a charm, at once",
       {PrayedWith("WeatherTypeRainy", kRainCharm, 8, 18)},
       Drifts(kBottle, 3),
       0,
       network::StatusOutputDataError},
      {"bottles of a rain prayed for with three charms at once, and 180 s on",
       {PrayedWith("WeatherTypeRainy", kRainCharm, 8, 18), PrayedWith("WeatherTypeRainy", kRainCharm, 9, 18),
        PrayedWith("WeatherTypeRainy", kRainCharm, 10, 18), kNothingDue, Wait(180s)},
       Drifts(kBottle, 3),
       7,
       network::StatusOutputDataError},
      {"bottles of a rain prayed for with three charms, past their 540 s",
       {PrayedWith("WeatherTypeRainy", kRainCharm, 8, 18), PrayedWith("WeatherTypeRainy", kRainCharm, 9, 18),
        PrayedWith("WeatherTypeRainy", kRainCharm, 10, 18), kNothingDue, Wait(1h)},
       Drifts(kBottle, 3),
       21,
       network::StatusOutputDataError},
      {"bottles of a due rain taken unannounced, and again after its report",
       Then(Then({DueUnannounced("WeatherTypeRainy"), Wait(150s)}, Times(6, Drifts(kBottle, 3))),
            {WeatherOf("WeatherTypeRainy", 150), Wait(150s)}),
       Drifts(kBottle, 3), 0, network::StatusOutputDataError},
      {"a charm that the camp does not hold",
       {},
       PrayedWith("WeatherTypeRainy", kRainCharm, 11, 18),
       0,
       network::StatusSourceObjError},
  };
  for (const Claim& claim : claims) {
    const TestUser me = server.AddUser(Camp());
    for (size_t i = 0; i < claim.before.size(); ++i)
      ASSERT_EQ(Play(me, claim.before[i]), network::StatusSuccess) << claim.what << ", step " << i;
    for (int time = 0; time < claim.times; ++time) ASSERT_EQ(Play(me, claim.claim), 0) << claim.what << ", " << time;
    const SavedGame before = me.Saved();
    EXPECT_EQ(Play(me, claim.claim), claim.beyond) << claim.what;
    EXPECT_TRUE(Same(me.Saved(), before)) << claim.what;
  }
}

/// A report of one counter names the others too, as the client holds them: they stay the server's.
TEST_F(CampLedgerTest, ACountNamedOutOfTurnStaysTheServers) {
  const TestUser me = server.AddUser(Camp());
  ASSERT_EQ(Play(me, kAcornDrop), 0);
  ASSERT_EQ(Play(me, Make<network::UpdateObjectPartDataEvent>(
                         cmd::UpdateObjectPartData, "type: UpdateObjectPartTypeTap object { " +
                                                        At("coordinate", 12, 8, kOak) +
                                                        fmt::format("object {{ id: {} leftSpawnCount: 6 }} }}", kOak))),
            0);
  EXPECT_EQ(me.Saved().game().camp().griddata().grid().at(12 * 1000 + 8).entity().leftspawncount(), 5);
}

TEST_F(CampLedgerTest, AWellThatANewCampStartsWithRefillsOnlyOnceItsCooldownCanBeOverSinceTheAccountBegan) {
  // The client rolls the wait of a refill between the least and the most of its row, once the taps are spent; the
  // server allows its clock to be 5 s ahead.
  LoadShippedTables();
  const auto wait =
      std::chrono::seconds(static_cast<int>(TableDataMgr::GetSingleTapEventTableData(kWell)->cooldown->min));
  const std::chrono::seconds kClockAhead = 5s;
  const TestUser me = server.AddUser(Account::PastTutorial());
  const SavedGame seeded = me.Saved();
  const auto well = std::ranges::find_if(seeded.game().camp().griddata().grid(),
                                         [](const auto& cell) { return cell.second.entity().id() == kWell; });
  ASSERT_NE(well, seeded.game().camp().griddata().grid().end());
  const int x = well->second.coordinate().x(), y = well->second.coordinate().y();
  const Step tap = Make<network::TapObjectEvent>(cmd::TapObject, At("coordinate", x, y, kWell));
  const Step refill = Make<network::UpdateObjectPartDataEvent>(
      cmd::UpdateObjectPartData, "type: UpdateObjectPartTypeTap object { " + At("coordinate", x, y, kWell) +
                                     fmt::format("object {{ id: {} leftTapCount: 12 }} }}", kWell));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (int time = 0; time < 12; ++time) ASSERT_EQ(Play(me, tap), 0);
    EXPECT_EQ(Play(me, refill), network::StatusTimeError) << "at once";
    server.Advance(wait - kClockAhead - 1s);
    EXPECT_EQ(Play(me, refill), network::StatusTimeError) << "a second before its cooldown can be over";
    server.Advance(1s);
    EXPECT_EQ(Play(me, refill), 0) << "once its cooldown can be over";
    server.Advance(kClockAhead);
  }
}

TEST_F(CampLedgerTest, AnHonestPlayersSameClaimsGoThrough) {
  const int64_t now = server.UnixMs() / 1000;
  struct Round {
    const char* what;
    std::vector<Step> steps;
  };
  const Round rounds[] = {
      {"the well, refilled once its cooldown is over, and tapped again",
       Then(Times(12, kWellTap), {WellCount(0), Wait(45s), WellCount(12), kWellTap})},
      {"the well of a camp that has stood a while, refilled once its cooldown can be over, its taps having been held "
       "back",
       Then({Wait(1h)}, Then(Times(12, kWellTap), {WellCount(0), Wait(18s), WellCount(12), kWellTap}))},
      {"its refill replayed long after, after a restart, with the report of its last tap",
       Then(Times(12, kWellTap), {Wait(3h), kRestart, WellCount(0), WellCount(12), kWellTap})},
      {"a refill, the taps after it and the next refill, all held back by a dead connection and sent together",
       Then(Then(Times(12, kWellTap), {WellCount(0), Wait(100s), WellCount(12)}),
            Then(Times(12, kWellTap), {WellCount(0), WellCount(12), kWellTap}))},
      {"the same, replayed after a kill and a restart hours later, the next refill ending at the login",
       Then(Then(Times(12, kWellTap), {WellCount(0), Wait(3h), kRestart, WellCount(12)}),
            Then(Times(12, kWellTap), {WellCount(0), WellCount(12), kWellTap}))},
      {"a castle merged anew, emptied and refilled, held back together by a game paused with a dead connection, and "
       "refilled again at its pace",
       {kCastleMade, kCastleTap, kCastleTap, CastleCount(0), CastleCount(2), kCastleTap, kCastleTap, CastleCount(0),
        Wait(7200s), CastleCount(2), kCastleTap}},
      {"a producer moved while it recharges",
       Then(Times(12, kWellTap),
            {Make<network::MoveObjectEvent>(cmd::MoveObject,
                                            "moveList { " + At("before", 8, 8, kWell) + At("after", 8, 9, kWell) + "}"),
             Wait(45s),
             Make<network::UpdateObjectPartDataEvent>(
                 cmd::UpdateObjectPartData, "type: UpdateObjectPartTypeTap object { " + At("coordinate", 8, 9, kWell) +
                                                fmt::format("object {{ id: {} leftTapCount: 12 }} }}", kWell))})},
      {"a pine regrown after its charge, and harvested again",
       {Harvest(10, kPine, kLog), Harvest(10, kPine, kLog), Wait(1800s), kPineRegrown, Harvest(10, kPine, kLog)}},
      {"a pine's harvest that came late, after a cut connection, and its recharge just after it",
       {Harvest(10, kPine, kLog), Wait(1800s), kPineRegrown, Wait(1800s), Harvest(10, kPine, kLog), kPineRegrown}},
      {"a pine's recharge and the harvest after it, held back together for 90 s",
       {Wait(1h), Harvest(10, kPine, kLog), Wait(1800s), kPineRegrown, Harvest(10, kPine, kLog), Wait(1710s),
        kPineRegrown}},
      {"a pine's harvest and the recharge that ended its wait, the harvest after it and the next recharge, held back "
       "together by a game paused with a dead connection, and the recharge after those at its pace",
       {Harvest(10, kPine, kLog), Wait(3h), kPineRegrown, Harvest(10, kPine, kLog), kPineRegrown,
        Harvest(10, kPine, kLog), Wait(1741s), kPineRegrown}},
      {"a creature that came for the last log that another took",
       Then(Times(3, Harvest(10, kPine, kLog)), {Harvest(10, kPine, kLog, false)})},
      {"grass, gone with its last pouch",
       {Harvest(8, kGrass, kGoldPouch), Harvest(8, kGrass, kGoldPouch),
        Make<network::MonsterCollectEvent>(cmd::MonsterCollect, At("coordinate", 8, 12, kGrass) + kMossling1 +
                                                                    "objectId: 720101 removeCollectCount: true "
                                                                    "destroy: true")}},
      {"a cottage recharged after its charge",
       Then(Times(4, kCottageTake), {Wait(300s), kCottageCharge, kCottageTake})},
      {"a snapper's meal, digested and paid out",
       {kSwallow, Wait(15s), kSnapperDigests,
        Make<network::RemoveObjectStockDataEvent>(
            cmd::RemoveObjectStockData, At("coordinate", 16, 8, kSnapper) + New("addObject", 17, 8, kGoldPouch) +
                                            New("addObject", 17, 9, kGoldPouch))}},
      {"a kettle's meal, cooked into experience and a bush",
       {Make<network::DeleteObjectEvent>(cmd::DeleteObject, At("objectList", 18, 12, kBigFlower)), kKettleCooks,
        Make<network::RemoveObjectStockDataEvent>(cmd::RemoveObjectStockData,
                                                  At("coordinate", 18, 8, kKettle) + New("addObject", 18, 12, kBush) +
                                                      "material { variable: VariableExp count: 15 }")}},
      {"rain's bottle, reported and tapped, and a raindrop that fell unreported, each an interval after the last",
       {WeatherOf("WeatherTypeRainy", 150), Wait(25s), Drifts(kBottle, 3),
        Tapped(kBottle, 3, New("addObject", 9, 10, kGoldPouch)), Wait(25s),
        Tapped(601402, 1, New("addObject", 11, 10, kPuddle))}},
      {"a rain prayed for with a charm, its bottles at its pace past rain's own 150 s, and a prayer that lengthens it",
       Then(Then({PrayedWith("WeatherTypeRainy", kRainCharm, 8, 18)}, Repeated(7, {Wait(25s), Drifts(kBottle, 3)})),
            Then({PrayedWith("WeatherTypeRainy", kRainCharm, 9, 18, 185)},
                 Repeated(7, {Wait(25s), Drifts(kBottle, 4)})))},
      {"a bottle reported long after its rain, held back by a game paused with a dead connection",
       {WeatherOf("WeatherTypeRainy", 150), kNothingDue, Wait(140s), Wait(2h), Drifts(kBottle, 3)}},
      {"a floating decoration dragged about", {Moved(kDecoration, 1, 5), Moved(kDecoration, 1, -2)}},
      {"rain's bottle, reported, moved and tapped",
       {WeatherOf("WeatherTypeRainy", 150), Wait(25s), Drifts(kBottle, 3), Moved(kBottle, 3, 5),
        Tapped(kBottle, 3, New("addObject", 9, 10, kGoldPouch))}},
      // A night that falls due in the rain takes over the rest of it, as the client's does.
      {"sunshine's leaves after a night whose end the server never heard of",
       {WeatherOf("WeatherTypeRainy", 150), WeatherOf("WeatherTypeNight", 300), Wait(20s), Tapped(kComet, 1),
        Wait(280s), Tapped(kLeaf, 1, New("addObject", 13, 10, kSprout))}},
      {"a leaf of the sunshine before the rain", {WeatherOf("WeatherTypeRainy", 150), Tapped(kLeaf, 1)}},
      {"night's comets once it is due",
       {WeatherOf("WeatherTypeNight", 150), Wait(20s), Drifts(kComet, 1), Wait(20s), Drifts(kComet, 2)}},
      {"a rain's bottles that fell while the report of its start was lost, and a report of it after them",
       {DueUnannounced("WeatherTypeRainy"), Wait(25s), Drifts(kBottle, 3), Wait(25s), Drifts(kBottle, 4),
        WeatherOf("WeatherTypeRainy", 100)}},
      {"wind's two bottles of each batch at its fastest pace, the first an interval in, the last as it ends",
       Then({WeatherOf("WeatherTypeWindy", 120), kNothingDue}, WindBatches(8))},
      {"a night's comet from the sky, then a rain prayed for with a charm in the night, another comet of the night "
       "tapped after it, and rain's bottles at their pace until the rest of the night is over too",
       Then({WeatherOf("WeatherTypeNight", 150), kNothingDue, Wait(20s), Tapped(kComet, 1), Wait(25s),
             PrayedWith("WeatherTypeRainy", kRainCharm, 8, 18, 285), Tapped(kComet, 2)},
            Repeated(11, {Wait(25s), Drifts(kBottle, 3)}))},
      {"a raindrop that fell late in a rain, tapped as it floats on after the rain has ended and a rain is prayed for",
       {WeatherOf("WeatherTypeRainy", 150), kNothingDue, Wait(150s),
        Make<network::WeatherTypeChangeEvent>(cmd::WeatherTypeChange, "type: WeatherTypeSunny"), Wait(5s),
        PrayedWith("WeatherTypeRainy", kRainCharm, 8, 18), Wait(5s),
        Tapped(601402, 1, New("addObject", 11, 10, kPuddle))}},
      // A connection that died without a word holds back a change of the weather in the outbox, and what the new
      // weather brought after it, until the client has found out and signed in again.
      {"a rain prayed for with a charm in the sunshine, its report held back 60 s with the two bottles that drifted in "
       "meanwhile, and its bottles at its pace to its end",
       Then({kNothingDue, Wait(150s), PrayedWith("WeatherTypeRainy", kRainCharm, 8, 18, 120), Drifts(kBottle, 3),
             Drifts(kBottle, 4), Wait(15s), Drifts(kBottle, 5)},
            Repeated(4, {Wait(25s), Drifts(kBottle, 6)}))},
      {"a rain's bottles at its fastest pace, a prayer for it 10 s before its end held back 60 s with the two bottles "
       "that drifted in meanwhile, and its bottles at its pace to the prayer's end",
       Then(Then(Then({WeatherOf("WeatherTypeRainy", 150), kNothingDue}, Repeated(6, {Wait(25s), Drifts(kBottle, 3)})),
                 {Wait(50s), PrayedWith("WeatherTypeRainy", kRainCharm, 8, 18, 130), Drifts(kBottle, 4),
                  Drifts(kBottle, 5)}),
            Repeated(5, {Wait(25s), Drifts(kBottle, 6)}))},
      {"a rain's bottles on both sides of a restart of the game and the server during it",
       {WeatherOf("WeatherTypeRainy", 150), kNothingDue, Wait(25s), Drifts(kBottle, 3), kRestart, Wait(25s),
        Drifts(kBottle, 4), Wait(25s), Drifts(kBottle, 5)}},
      {"a rose's tulips at its pace, one of them held back by a dead connection",
       {kTulipSpawned, Wait(270s), kTulipSpawned, Wait(90s), kTulipSpawned}},
      {"a rose's two tulips held back together by a game paused with a dead connection, and the next at its pace",
       {kTulipSpawned, Wait(1h), kTulipSpawned, kTulipSpawned, Wait(121s), kTulipSpawned}},
      {"a creature that harvests until it is tired, rests in the nest and harvests again",
       Then(Times(kMosslingPoints, Harvest(14, kCottage, kGoldPouch, false, 8)),
            {Resting(now + 60), Wait(60s), kWoken, Harvest(14, kCottage, kGoldPouch, false, 8)})},
  };
  for (const Round& round : rounds) {
    const TestUser me = server.AddUser(Camp());
    for (size_t i = 0; i < round.steps.size(); ++i)
      EXPECT_EQ(Play(me, round.steps[i]), network::StatusSuccess) << round.what << ", step " << i;
  }
  EXPECT_GT(server.UnixMs() / 1000, now);
}

/// The nest's reports for batches of so many mosslings, each at the second of the server's clock when it comes, counted
/// from the first batch's start. A player's level may rise before one.
struct NestReport {
  int arrives = 0;
  int woken = 0;  // none for the first batch, begun as they fall asleep
  int diamonds = 0;
  int resting = 0;  // the batch that begins with the report
  int level = 0;
  bool settled = false;  // woken at the login, for the batches that ended while the player was away
  bool unended = false;  // the batch that begins names no end, which an honest client always names
};

constexpr int kPaidWakeBonus = 5;  // action points beyond the most that a paid wake gives

std::string Mosslings(const char* field, int count, int ap) {
  std::string text;
  for (int onlyId = 1; onlyId <= count; ++onlyId)
    text += fmt::format("{} {{ monsterId: {} attribute {{ onlyId: {} ap: {} }} }} ", field, kMossling, onlyId, ap);
  return text;
}

/// As the client sends it; the end of a batch that begins is the client's own, which the server does not take.
Step Sent(const NestReport& report, int64_t start) {
  const std::string next =
      Mosslings("AddMonster", report.resting, 0) +
      (report.unended ? std::string() : fmt::format("restoreTime: {}", start + report.arrives + 120));
  if (report.woken == 0) return Make<network::AddRestoreApMonsterEvent>(cmd::AddRestoreApMonster, next);
  const int ap = kMosslingPoints + (report.diamonds > 0 ? kPaidWakeBonus : 0);
  if (report.settled) {
    return Make<network::OnlineRestoreMonsterApEvent>(
        cmd::OnlineRestoreMonsterApEvent, Mosslings("restoreMonster", report.woken, ap) +
                                              (report.resting > 0 ? "addRestoreMonster { " + next + " }" : ""));
  }
  return Make<network::RestoreMonsterApEvent>(cmd::RestoreMonsterAp,
                                              Mosslings("restoreMonster", report.woken, ap) +
                                                  fmt::format("spendDiamond: {} ", report.diamonds) +
                                                  (report.resting > 0 ? "addRestoreMonster { " + next + " }" : ""));
}

std::vector<NestReport> Joined(std::vector<NestReport> first, const std::vector<NestReport>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}
std::vector<NestReport> Again(int times, const NestReport& report) { return std::vector<NestReport>(times, report); }
/// So many times, each so many seconds after the last.
std::vector<NestReport> Every(int seconds, int times, NestReport report) {
  std::vector<NestReport> reports;
  for (int time = 1; time <= times; ++time) reports.push_back((report.arrives = seconds * time, report));
  return reports;
}

class NestLedgerTest : public CampLedgerTest {
 protected:
  /// From level 6 the nest holds three, and a fourth with the month card, for 120 s; a wake costs the client 1 diamond
  /// for up to 60 s of a batch left, and 2 for up to 151 s. Below, two and a third, for 60 s.
  TestUser Player(int level = 6) {
    return server.AddUser(Account::PastTutorial()
                              .AtLevel(level)
                              .WithClearedCamp()
                              .WithMonsters(kMossling, 8)
                              .With(data::VariableDiamond, 1000));
  }

  /// Sends the reports at their times, and gives the codes.
  std::vector<int> Send(const TestUser& user, const std::vector<NestReport>& reports) {
    const int64_t start = server.UnixMs() / 1000;
    std::vector<int> codes;
    for (const NestReport& report : reports) {
      const int64_t behind = start + report.arrives - server.UnixMs() / 1000;
      if (behind > 0) server.Advance(std::chrono::seconds(behind));
      if (report.level > 0) user.Control("level", Json::Object{{"level", report.level}});
      codes.push_back(Play(user, Sent(report, start)));
    }
    return codes;
  }

  static int64_t Diamonds(const TestUser& user) { return user.Saved().game().currencymaterial().diamond(); }
};

TEST_F(NestLedgerTest, AnHonestWakeIsTakenAtWhatTheClientPaid) {
  // Each batch is woken at once, which costs the client the price of a whole batch, or is woken at its end for
  // nothing; a report may come up to 90 s late, and those after it on time.
  const NestReport fullWithTheCard{.woken = 4, .diamonds = 2, .resting = 4};
  const NestReport fullWithout{.woken = 3, .diamonds = 2, .resting = 3};
  struct Round {
    const char* what;
    std::vector<NestReport> reports;
    int level = 6;
  };
  const Round rounds[] = {
      {"a batch with the card's place, woken at once, again and again",
       Joined({{.resting = 4}}, Again(8, fullWithTheCard))},
      {"the same without the card", Joined({{.resting = 3}}, Again(8, fullWithout))},
      {"a paid wake held back 60 s by a dead connection, and the next batch woken as it came, for the 60 s left",
       Joined(Joined({{.resting = 4}}, Again(5, fullWithTheCard)),
              {{.arrives = 60, .woken = 4, .diamonds = 2, .resting = 4},
               {.arrives = 60, .woken = 4, .diamonds = 1, .resting = 4},
               {.arrives = 60, .woken = 4, .diamonds = 2, .resting = 4}})},
      {"the same held back 90 s, the next woken for its 30 s left and the one after it at once",
       Joined(Joined({{.resting = 4}}, Again(5, fullWithTheCard)),
              {{.arrives = 90, .woken = 4, .diamonds = 2, .resting = 4},
               {.arrives = 90, .woken = 4, .diamonds = 1, .resting = 4},
               {.arrives = 90, .woken = 4, .diamonds = 2, .resting = 4}})},
      {"batches woken at their ends, each 90 s late but the last, and one woken at once after them",
       Joined(Joined({{.resting = 4}}, Again(3, fullWithTheCard)),
              {{.arrives = 210, .woken = 4, .resting = 4},
               {.arrives = 330, .woken = 4, .resting = 4},
               {.arrives = 360, .woken = 4, .resting = 4},
               {.arrives = 360, .woken = 4, .diamonds = 2, .resting = 4},
               {.arrives = 360, .woken = 4, .diamonds = 2, .resting = 4}})},
      {"the camp's eight mosslings, four resting and four tired, woken at a login ten minutes later, all tired again "
       "at "
       "once and woken at once, again and again",
       Joined({{.resting = 4}, {.arrives = 600, .woken = 8, .settled = true}, {.arrives = 600, .resting = 4}},
              Again(6, fullWithTheCard))},
      {"a batch half over, and its other half skipped, again and again",
       Joined({{.resting = 4}}, Every(60, 8, {.woken = 4, .diamonds = 1, .resting = 4}))},
      {"a batch of level 5's nest, which takes 60 s, woken at once once the level has brought the nest of 120 s",
       Joined(Joined({{.resting = 3}}, Again(6, {.woken = 3, .diamonds = 1, .resting = 3})),
              Joined({{.woken = 3, .diamonds = 1, .resting = 4, .level = 6}}, Again(3, fullWithTheCard))),
       5},
  };
  for (const Round& round : rounds) {
    const TestUser me = Player(round.level);
    const int64_t before = Diamonds(me);
    const std::vector<int> codes = Send(me, round.reports);
    int64_t paid = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
      EXPECT_EQ(codes[i], network::StatusSuccess) << round.what << ", report " << i;
      paid += round.reports[i].diamonds;
    }
    EXPECT_EQ(before - Diamonds(me), paid) << round.what;
  }
}

TEST_F(NestLedgerTest, AWakeThatSkipsMoreThanItPaysForIsRefused) {
  struct Claim {
    const char* what;
    std::vector<NestReport> before;  // honest, each goes through
    NestReport claim;
    int times;  // that it goes through, each right after the last
    int level = 6;
  };
  const Claim claims[] = {
      // The time that the nest kept while it stood empty: two batches for the camp's eight mosslings and one more, and
      // 95 s for a late report.
      {"a batch woken at once for nothing", {{.resting = 4}}, {.woken = 4, .resting = 4}, 3},
      {"a whole batch woken at once for the price of half of it",
       {{.resting = 4}},
       {.woken = 4, .diamonds = 1, .resting = 4},
       4},
      {"a hundred diamonds paid once, to wake the batches after it for nothing",
       {{.resting = 4}, {.woken = 4, .diamonds = 100, .resting = 4}},
       {.woken = 4, .resting = 4},
       2},
      {"twice the nest's places woken as one batch, at one batch's price",
       Joined({{.resting = 4}}, Again(3, {.woken = 4, .diamonds = 2, .resting = 4})),
       {.woken = 8, .diamonds = 2, .resting = 4},
       0},
      // Level 5's nest takes 60 s, level 20's 240 s for six: the first batch there, begun at level 5, is woken at
      // 60 s, and those that follow it name no end. Each takes the 240 s of the nest that holds them; what the nest
      // kept while it stood empty goes in three.
      {"batches that name no end, after one begun at a shorter rest, woken at that rest",
       {{.resting = 3}, {.arrives = 60, .woken = 3, .resting = 6, .level = 20, .unended = true}},
       {.woken = 6, .resting = 6, .unended = true},
       3,
       5},
  };
  for (const Claim& claim : claims) {
    const TestUser me = Player(claim.level);
    for (const int code : Send(me, claim.before)) ASSERT_EQ(code, network::StatusSuccess) << claim.what;
    for (int time = 0; time < claim.times; ++time)
      ASSERT_EQ(Send(me, {claim.claim}).front(), network::StatusSuccess) << claim.what << ", " << time;
    const SavedGame before = me.Saved();
    EXPECT_EQ(Send(me, {claim.claim}).front(), network::StatusTimeError) << claim.what;
    EXPECT_TRUE(Same(me.Saved(), before)) << claim.what;
  }
}

}  // namespace
