// What a chapter run's taps cost the server's thread: the bound of a run is worked out from the tables at the first
// claim that needs each part of it, on a server started anew.
#include <fmt/format.h>

#include <algorithm>

#include "figures.h"
#include "support/server/account.h"
#include "support/server/test_server.h"

using namespace std::chrono_literals;

namespace {

/// Chapter 8, whose eggs hatch into a creature that harvests, and chapter 1, where none comes.
constexpr int kChapters[] = {8, 1};
/// A tap's outputs fly to their cells for 0.3 s, so that a run's taps come no faster.
constexpr auto kTapPace = 300ms;
constexpr int kTaps = 200;
constexpr int kChapterPrice = 3;  // action points of every chapter

Account InEveryChapter() {
  return Account::PastTutorial().AtLevel(10).With(data::VariableLightning, 60).Edited([](SavedGame& game) {
    for (int id = 1; id <= 8; ++id) (*game.mutable_level()->mutable_normal()->mutable_levelmap())[id].set_finish(true);
  });
}

void Enter(const TestUser& user, int chapter) {
  network::EnterLevelEvent entry;
  entry.set_id(chapter);
  entry.set_needlightning(kChapterPrice);
  user.Ask(cmd::EnterNormalLevel, entry);
}

/// A tap that gives nothing, weighed against the run's bound all the same; one refused fails the figures, which would
/// be a refusal's cost and not a claim's.
double TapCost(TestServer& server, const TestUser& user, int chapter) {
  network::LevelAddMaterialEvent tap;
  tap.set_id(chapter);
  tap.mutable_addmaterial()->set_variable(data::VariableExp);
  tap.mutable_addmaterial()->set_count(0);
  const double before = server.Control("thread-time").AsDouble();
  const int code = user.Try(cmd::LevelAddMaterialEvent, tap);
  const double spent = server.Control("thread-time").AsDouble() - before;
  if (code != 0) throw std::runtime_error(fmt::format("the server refused a tap of chapter {} with {}", chapter, code));
  return spent;
}

}  // namespace

void MeasureChapters() {
  {
    // A run that had been played a while when the server started, as after a restart: its first claim weighs the
    // whole of its map at once.
    TestServer server;
    const TestUser user = server.AddUser(InEveryChapter());
    for (const int chapter : kChapters) {
      Enter(user, chapter);
      server.Advance(1min);
      Report(fmt::format("server_chapter_{}_first_claim_late_thread_ms", chapter), TapCost(server, user, chapter));
      user.Ask(cmd::ClearEnterLevelRecord);
    }
  }
  // A run tapped from its start at the fastest pace, on a server started anew.
  TestServer server;
  const TestUser user = server.AddUser(InEveryChapter());
  for (const int chapter : kChapters) {
    Enter(user, chapter);
    double longest = 0;
    for (int tap = 0; tap < kTaps; ++tap, server.Advance(kTapPace))
      longest = std::max(longest, TapCost(server, user, chapter));
    Report(fmt::format("server_chapter_{}_claim_longest_thread_ms", chapter), longest);
    user.Ask(cmd::ClearEnterLevelRecord);
  }
}
