// How much faster than real time the simulation runs a large battle.
#include <fmt/format.h>

#include <numeric>

#include "base/debug.h"
#include "battle/headless_battle.h"
#include "figures.h"
#include "game/battle/scripted_battle.h"

void MeasureBattle() {
  Debug::SetConsoleSeverity(Debug::Severity::Exception);
  ScriptedBattle siege;
  siege.SetUpSiege();

  std::vector<double> steps;
  std::uint64_t hash = 0;
  for (siege.Start(); !siege.ended; hash = siege.Hash(hash)) steps.push_back(MillisecondsOf([&] { siege.Step(); }));

  Report("battle_speedup", siege.battle.BattleTimerMS() / std::reduce(steps.begin(), steps.end()));
  Report("battle_step_p99_ms", Percentile(steps, 0.99));
  fmt::print("battle_hash {}\n", hash);

  // As the server judges a fight: in one call, with no frames to show.
  const auto [army, deployments] = siege.AsReported();
  BattleOutcome outcome;
  const double judged =
      MillisecondsOf([&] { outcome = RunBattle(siege.setup, army, deployments, BattleTime::kMaxBattleTime); });
  Report("battle_run_speedup", outcome.endMs / judged);
}
