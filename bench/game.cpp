// The whole game against the real server: the start of the client, and a crowded base camp.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "base/debug.h"
#include "base/point.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "figures.h"
#include "game/weather/weather_model.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kObjects = 600;
constexpr int kMonsters = 30;
constexpr int kMossling = 520302;
/// Chains that merge, plants that the monsters harvest, and stones; in runs of four on neighbouring cells.
constexpr int kKinds[] = {100101, 100102, 100201, 100202, 100301, 100103, 300101, 200201};
constexpr int kRun = 4;
constexpr int kIdleFrames = 600;
constexpr int kDrags = 40;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The figures come from the client's process, which ends without returning.
void Send(std::string_view name, double value) {
  Report(name, value);
  std::fflush(stdout);
}

double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

/// Every cell of the camp open and healthy, and that many objects on the cells that were free.
std::vector<Point> Crowd(const TestUser& user, int objects) {
  user.Login();  // which lays out the camp
  user.Edit<SavedGame>([](SavedGame& game) {
    for (auto& [key, cell] : *game.mutable_game()->mutable_camp()->mutable_griddata()->mutable_grid()) {
      if (cell.state() != data::GridStateLocked) continue;
      cell.clear_lockid();
      cell.set_state(data::GridStateUnlockAndDead);
      cell.set_deadlevel(std::max(cell.deadlevel(), 1u));
    }
  });
  user.Control("heal-land");
  user.Control("clear-camp");

  std::map<std::pair<int, int>, bool> free;  // in the order of the rows
  const SavedGame saved = user.Saved();
  for (const auto& [key, cell] : saved.game().camp().griddata().grid()) {
    if (cell.state() == data::GridStateUnlockAndCured && cell.entity().id() == 0)
      free[{cell.coordinate().y(), cell.coordinate().x()}] = true;
  }
  std::vector<Point> placed;
  for (const auto& [at, unused] : free) {
    if (std::ssize(placed) == objects) break;
    const int kind = kKinds[placed.size() / kRun % std::size(kKinds)];
    user.Control("place", Json::Object{{"id", kind}, {"x", at.second}, {"y", at.first}});
    placed.push_back({at.second, at.first});
  }
  if (std::ssize(placed) < objects) throw std::runtime_error("the base camp has too few free cells");
  user.Control("monsters", Json::Object{{"id", kMossling}, {"count", kMonsters * objects / kObjects}});
  return placed;
}

void ZoomOutInRain(Player& player) {
  WeatherModel::PrayingDerviceRain(WeatherEnum::RainyDay, 3600, {}, false);
  const Vec2 middle = Vec2(Screen::kDesignWidth, Screen::kDesignHeight) / 2.f;
  for (int i = 0; i < 10; ++i) player.TurnWheel(middle, -5);
  player.RunFor(5s);
}

/// The median time of a frame of the camp at rest, as its monsters work.
double IdleFrames(Player& player) {
  std::vector<double> frames;
  player.TimeFrames([&](double milliseconds) { frames.push_back(milliseconds); });
  player.Step(kIdleFrames);
  player.TimeFrames({});
  return Percentile(frames, 0.5);
}

/// Drags the last of each run onto the one before it, which merges where the rules allow, and else moves it.
std::vector<double> DraggingFrames(Player& player, const std::vector<Point>& placed) {
  std::vector<double> frames;
  player.TimeFrames([&](double milliseconds) { frames.push_back(milliseconds); });
  for (int drag = 0; drag < kDrags; ++drag) {
    const std::size_t last = (drag * kRun + kRun - 1) % placed.size();
    if (IdAt(placed[last]) == 0 || IdAt(placed[last - 1]) == 0) continue;
    DragCell(player, placed[last], placed[last - 1]);
    player.RunFor(500ms);
  }
  player.TimeFrames({});
  return frames;
}

/// A world of its own, so that each measurement starts the client afresh.
void PlayCamp(int objects, const std::function<void(Player&, const std::vector<Point>&)>& script) {
  World world{Account::PastTutorial()};
  const std::vector<Point> placed = Crowd(world.Me(), objects);
  world.Play([&](Player& player) {
    ZoomOutInRain(player);
    script(player, placed);
  });
}

double ReadFigure(const Files::Path& file) {
  std::ifstream in(file);
  double value = 0;
  in >> value;
  return value;
}

void WriteFigure(const Files::Path& file, double value) { std::ofstream(file) << fmt::format("{}", value); }

/// Loading the executable and its libraries, which a journey's client, forked from this process, is spared.
double ExecutableLoading() {
  std::vector<double> starts;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    ChildProcess game({(Folders::Program() / "vuzi").string(), "--help"});
    while (game.ReadLine(60s)) {
    }
    game.Wait(60s);
    starts.push_back(MillisecondsSince(start));
  }
  return Percentile(starts, 0.5);
}

void MeasureStart() {
  const double loading = ExecutableLoading();
  const Files::TempFolder figures;

  // A fresh install: the launch screen is the first thing drawn.
  World fresh;
  auto start = Clock::now();
  fresh.Launch([&](Player& player) {
    player.Shot();
    WriteFigure(figures / "first", MillisecondsSince(start));
    player.Kill();
  });

  // A known account on a device that has played before.
  World known{Account::PastTutorial()};
  known.Play([](Player& player) { player.RunFor(2s); });
  start = Clock::now();
  known.Launch([&](Player& player) {
    EnterGame(player);
    player.WaitUntil([&] { return player.CanTap("shopButton"); });
    WriteFigure(figures / "playable", MillisecondsSince(start));
    player.Kill();
  });

  Report("first_frame_ms", loading + ReadFigure(figures / "first"));
  Report("playable_ms", loading + ReadFigure(figures / "playable"));
}

void MeasureCamp() {
  const Files::TempFolder figures;
  PlayCamp(kObjects, [&](Player& player, const std::vector<Point>& placed) {
    const double idle = IdleFrames(player);
    player.Shot("bench_crowded_camp");
    const int drawCalls = Rendering::LastFrame().drawCalls;
    const std::vector<double> busy = DraggingFrames(player, placed);
    player.Shot();
    Send("camp_cpu_ms", idle);
    Send("camp_cpu_p99_ms", Percentile(busy, 0.99));
    Send("camp_draw_calls", drawCalls);
    Send("camp_rss_mb", PeakResidentMb());
    WriteFigure(figures / "crowded", idle);
    player.Kill();
  });
  PlayCamp(kObjects / 4, [&](Player& player, const std::vector<Point>&) {
    WriteFigure(figures / "quarter", IdleFrames(player));
    player.Shot("bench_quarter_camp");
    player.Kill();
  });
  Report("camp_growth", ReadFigure(figures / "crowded") / ReadFigure(figures / "quarter"));
}

}  // namespace

void MeasureGame() {
  Debug::SetConsoleSeverity(Debug::Severity::Exception);
  MeasureStart();
  MeasureCamp();
  if (testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed())
    throw std::runtime_error("the game did not play as it should");
}
