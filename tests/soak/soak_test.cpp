// Plays the whole game at random while its connections fail, its server restarts and its process dies, and checks
// that no change is lost. `./dev soak SECONDS SEED` runs it for longer, and with another seed; the same seed and
// length play the same soak again, and `./dev soak FOLDER` plays it on from the run that a record holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/date_time.h"
#include "base/format.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "soak/chaos.h"
#include "support/journey/clearing.h"
#include "support/journey/world.h"

namespace {

constexpr int kMossling = 520302;
constexpr int kBigMossling = 520306;
constexpr int kDewdrop = 520105;

constexpr int kDefaultSeconds = 40;
constexpr unsigned kDefaultSeed = 1;
constexpr int kMostActionsInARun = 40;
/// A soak's length is a number of actions, so that a seed plays the same soak however busy the machine is: as many
/// as an idle machine plays in that time.
constexpr int kActionsPerTwoSeconds = 3;

int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? Strings::Parse<int>(text).value_or(fallback) : fallback;
}

/// What a run starts from: the server's data, the devices' folders, the virtual time and the soak's own state. With
/// VUZI_SOAK_RECORD set to a folder, each run leaves its record there before it starts, so that the last one is that
/// of a failed run; VUZI_SOAK_FROM plays on from such a record.
struct Record {
  static constexpr const char* kState = "state";

  int seconds = 0;
  unsigned seed = 0;
  unsigned run = 0;
  int64_t elapsedMs = 0;
  Ledger::Tally counts;
  std::mt19937 dice;

  void Save(const Files::Path& folder, const World& world) const {
    namespace fs = std::filesystem;
    Files::DeleteFolder(folder);
    Files::CreateFolder(folder);
    fs::copy(world.Server().DataFolder(), folder / "server", fs::copy_options::recursive);
    fs::copy(world.DataFolder().parent_path(), folder / "world", fs::copy_options::recursive);
    std::ostringstream state;
    state << seconds << ' ' << seed << ' ' << run << ' ' << elapsedMs << ' ' << counts.actions << ' ' << counts.kills
          << ' ' << counts.cuts << ' ' << counts.comparisons << ' ' << counts.battles << ' ' << counts.died << ' '
          << counts.toreHarvest << ' ' << counts.judged << '\n'
          << dice << '\n';
    Files::Write(folder / kState, state.str());
  }

  static Record Load(const Files::Path& folder) {
    Record record;
    std::istringstream state(Files::Read(folder / kState));
    Ledger::Tally& counts = record.counts;
    state >> record.seconds >> record.seed >> record.run >> record.elapsedMs >> counts.actions >> counts.kills >>
        counts.cuts >> counts.comparisons >> counts.battles >> counts.died >> counts.toreHarvest >> counts.judged >>
        record.dice;
    if (!state) throw std::runtime_error("no record of a soak's run in " + folder.string());
    return record;
  }

  /// Brings the world to where the record stands.
  void Restore(const Files::Path& folder, World& world) const {
    namespace fs = std::filesystem;
    world.Server().Advance(std::chrono::milliseconds(elapsedMs - ElapsedMs(world)));
    world.Server().Restart(folder / "server");
    fs::copy(folder / "world", world.DataFolder().parent_path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  static int64_t ElapsedMs(const World& world) { return world.Server().UnixMs() - Backend::kStartUnixMs; }
};

Account Camp() {
  return BusyClearing(8)
      .With(data::VariableMoney, 5000)
      .With(data::VariableDiamond, 500)
      .WithMonsters(kMossling, 2)
      .WithMonsters(kBigMossling)
      .WithMonsters(kDewdrop)
      .Edited([](SavedGame& game) {
        data::BattleArrayInfo& army = *game.mutable_defensive()->mutable_battlearray()->add_list();
        for (const int id : {kBigMossling, kDewdrop}) army.add_monsterlist()->set_monsterid(id);
      });
}

/// The outbox messages that the server has applied, by user and flow: command and body.
using Applied = std::map<std::pair<int, int>, std::pair<int, std::string>>;

void Collect(const TestUser& user, Applied& applied) {
  const Json changes = user.Control("applied");
  for (const Json& change : changes.AsArray()) {
    const Json::Array& fields = change.AsArray();
    const auto [entry, isNew] = applied.try_emplace({user.Id(), fields[0].AsInt()}, fields[1].AsInt(),
                                                    Crypto::FromBase64(fields[2].AsString()).value());
    EXPECT_TRUE(isNew) << "The server applied flow " << fields[0].AsInt() << " twice";
  }
}

int FailedParts() {
  const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int part = 0; part < result.total_part_count(); ++part) failed += result.GetTestPartResult(part).failed();
  return failed;
}

/// The end of the newest log of the client, which tells how a failed run came to its end. With VUZI_SOAK_LOGS set to
/// a folder, the whole log goes there too.
void PrintLogEnd(const Files::Path& folder) {
  constexpr size_t kLines = 60;
  const std::vector<Files::Path> logs = Files::List(folder, "*.log");
  if (logs.empty()) return;
  const Files::Path newest =
      std::ranges::max(logs, {}, [](const Files::Path& log) { return std::filesystem::last_write_time(log); });
  const std::string text = Files::Read(newest);
  if (const char* keep = std::getenv("VUZI_SOAK_LOGS")) Files::Write(Files::Path(keep) / newest.filename(), text);
  std::vector<std::string> lines = Strings::Split(text, '\n');
  lines.erase(lines.begin(), lines.end() - std::min(kLines, lines.size()));
  std::cout << "The end of the client's log, " << newest.filename() << ":\n" << Strings::Join(lines, "\n") << '\n';
}

/// The client's size at rest after a login, early and late in the soak.
void PrintHealth(const std::vector<Ledger::Health>& healths) {
  constexpr size_t kSample = 10;
  if (healths.size() < 2 * kSample) return;
  const auto median = [](std::vector<Ledger::Health> sample, int Ledger::Health::* field) {
    std::ranges::nth_element(sample, sample.begin() + sample.size() / 2, {}, field);
    return sample[sample.size() / 2].*field;
  };
  const std::vector early(healths.begin(), healths.begin() + kSample);
  const std::vector late(healths.end() - kSample, healths.end());
  std::cout << Format(
      "at rest after a login: nodes {0} early, {1} late; memory {2} MB early, {3} MB late; the camp's objects {4} "
      "early, {5} late\n",
      median(early, &Ledger::Health::nodes), median(late, &Ledger::Health::nodes),
      median(early, &Ledger::Health::megabytes), median(late, &Ledger::Health::megabytes),
      median(early, &Ledger::Health::objects), median(late, &Ledger::Health::objects));
}

TEST(Soak, LosesNothing) {
  const char* from = std::getenv("VUZI_SOAK_FROM");
  const char* recordFolder = std::getenv("VUZI_SOAK_RECORD");
  Record start{.seconds = Setting("VUZI_SOAK_SECONDS", kDefaultSeconds),
               .seed = static_cast<unsigned>(Setting("VUZI_SOAK_SEED", kDefaultSeed)),
               .run = 1};
  if (from && *from) start = Record::Load(from);
  const int seconds = start.seconds;
  const unsigned seed = start.seed;
  const int budget = seconds * kActionsPerTwoSeconds / 2;
  std::mt19937 dice(seed);
  if (from && *from) dice = start.dice;
  Ledger ledger;
  World world{Camp()};
  TestServer& server = world.Server();
  const TestUser me = world.Me();
  Applied applied;
  if (from && *from) {
    start.Restore(from, world);
    ledger.Counts() = start.counts;
  }

  for (unsigned run = start.run; ledger.Counts().actions < budget && !HasFailure(); ++run) {
    if (recordFolder && *recordFolder) {
      Record{seconds, seed, run, Record::ElapsedMs(world), ledger.Counts(), dice}.Save(recordFolder, world);
    }
    server.Release();  // what a client that died had planned for its requests
    if (dice() % 8 == 0) {
      Collect(me, applied);
      server.Restart();
    }
    if (dice() % 4 == 0) world.Skip(std::chrono::seconds(dice() % (6 * kSecondsPerHour)));
    // The server's chance follows the run, whatever came before it, so that a run plays again from its record.
    server.Reseed(seed * 7919 + run);
    const int actions = std::min(1 + static_cast<int>(dice() % kMostActionsInARun), budget - ledger.Counts().actions);
    const Chaos::Plan plan{.seed = seed * 7919 + run, .run = static_cast<int>(run), .actions = actions};
    world.Launch([&](Player& player) { Chaos(player, server, ledger, plan).Play(); });
    Collect(me, applied);
    if (HasFailure()) PrintLogEnd(world.DataFolder() / "Log");
    if (HasFailure() && recordFolder && *recordFolder)
      std::cout << "Play on from that run with: ./dev soak " << recordFolder << '\n';
  }
  server.Release();
  world.Launch([&](Player& player) { Chaos(player, server, ledger, {.calm = true}).Play(); });
  Collect(me, applied);

  int lost = 0;
  const std::vector<Ledger::Change> changes = ledger.Changes();
  const auto torn = std::ranges::count_if(changes, &Ledger::Change::torn);
  for (const Ledger::Change& change : changes) {
    if (change.torn) continue;
    const auto found = applied.find({change.userId, change.flow});
    if (found != applied.end() && found->second == std::pair(change.command, change.body)) continue;
    ++lost;
    ADD_FAILURE() << "The change of flow " << change.flow << ", command " << change.command
                  << (found == applied.end() ? ", was never applied" : ", was applied with other content");
  }
  const Ledger::Tally& counts = ledger.Counts();
  std::cout << Format(
      "{0} changes, {1} of them torn; {2} applied; compared at rest {3} times; {4} battles, {5} raids settled as "
      "judged\n",
      changes.size(), torn, applied.size(), counts.comparisons, counts.battles, counts.judged);
  PrintHealth(ledger.Healths());
  const int faults = FailedParts() - lost;
  if (HasFailure()) std::cout << "Repeat it with: ./dev soak " << seconds << ' ' << seed << '\n';
  const std::string summary = Format("actions {0} kills {1} cuts {2} lost {3} faults {4}\n", counts.actions,
                                     counts.kills, counts.cuts, lost, faults);
  // The command that runs the soak prints it last, after what the test framework says.
  if (const char* file = std::getenv("VUZI_SOAK_SUMMARY")) return Files::Write(file, summary);
  std::cout << summary << std::flush;
}

}  // namespace
