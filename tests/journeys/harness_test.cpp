// Journeys are worth only as much as the harness that lets them fail.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "base/clock.h"
#include "base/debug.h"
#include "engine/canvas/button.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "framework/player_profile.h"
#include "game/account/settings/setting_model.h"
#include "net/outbox_files.h"
#include "platform/folders.h"
#include "platform/tcp.h"
#include "platform/worker_pool.h"
#include "support/journey/world.h"

namespace {

// Proves that the journey harness reports what goes wrong in a script. A script runs apart from
// the test, so a failed check, a thrown error or even a killed client has to travel back to the
// test that started it. Scripts that should fail go through Play, which makes a new World and
// Backend for each call, inside EXPECT_NONFATAL_FAILURE. Tests of what outlasts a run keep one
// World and look at its files or its server afterwards.
void Play(const World::Script& script) { World(std::make_shared<Backend>()).PlayWithoutGame(script); }

/// Writes each pause and quit to the file "life".
class Diary : public Component {
  void OnPause(bool paused) override { Write(paused ? "pause" : "resume"); }
  void OnQuit() override { Write("quit"); }
  static void Write(const std::string& what) {
    // Whole seconds since the backend's start, cut down by integer division; the closing space
    // lets the entries of several runs join into one line.
    Files::Append(Folders::Data() / "life", Format("{0}@{1} ", what, (Clock::UnixMs() - Backend::kStartUnixMs) / 1000));
  }
};

class Faulty : public Component {
  void OnStart() override { throw std::runtime_error("out of order"); }
};

/// A button in the middle of a canvas, over those that were made before it.
Handle<Button> MakeButton(const std::string& screen, const std::string& name) {
  const Handle<Node> canvas = Node::Create(screen);
  canvas->AddComponent<Canvas>();
  const Handle<Button> button = Node::Create(name, canvas)->AddComponent<Button>();
  button->GetRect().SetSize({100, 50});
  return button;
}

TEST(Harness, TapsTheWidgetThatAPlayerCouldReach) {
  Play([](Player& player) {
    std::string clicks;
    MakeButton("shop", "ok")->onClick.Add([&] { clicks += "shop "; });
    const Handle<Button> sliding = MakeButton("dialog", "ok");
    sliding->onClick.Add([&] { clicks += "dialog "; });
    // Both buttons are called "ok" and lie in the same place, so the plain name has to lead to the
    // dialog's, which was made last.
    player.Tap("ok");
    EXPECT_FALSE(player.CanTap("shop/ok"));

    // A slide of 500 clears the button's width of 100 and uncovers the shop's. Nothing here waits
    // for it, so the taps must cope with a widget on the move.
    Tweens::LocalMove(sliding->GetNode(), {500, 0, 0}, 0.3f);
    player.Tap("dialog/ok");
    player.Tap("shop/ok");
    EXPECT_EQ(clicks, "dialog dialog shop ");
  });
}

TEST(Harness, DoesNotTapWhatIsHiddenOrCovered) {
  const std::pair<std::function<void(Button&)>, const char*> cases[] = {
      {[](Button& button) { button.SetActive(false); }, "hidden"},
      {[](Button& button) { button.GetRect().SetAnchoredPosition({900, 0}); }, "off the screen"},
      {[](Button&) { MakeButton("dialog", "mask"); }, "lands on dialog/mask"},
  };
  for (const auto& hiding : cases) {
    const auto script = [&](Player& player) {
      // Made before the hiding step runs, so that the mask of the last case lies over it. In the
      // second case the button reaches from 850 to 950, beyond the 667 of half the screen.
      hiding.first(*MakeButton("shop", "buy"));
      player.Tap("buy");
    };
    EXPECT_NONFATAL_FAILURE(Play(script), hiding.second);
  }
}

TEST(Harness, SavesAPictureOfTheScreen) {
  const Files::TempFolder shots;
  Play([&](Player& player) {
    ::setenv("VUZI_SHOTS", shots.Get().c_str(), 1);
    Node::Create("camera")->AddComponent<Camera>()->background = Colors::kBlue;
    const Handle<Button> button = MakeButton("shop", "buy");
    button->GetImage()->SetSolid(true);
    button->GetRect().SetAnchoredPosition({0, 200});
    const Screenshot shot = player.Shot("shop");
    // The button's middle is at 375 + 200 = 575, counted upwards. Its mirror point, 375 - 200 =
    // 175, must show the background, so a picture upside down fails.
    EXPECT_EQ(shot.At(667, 575), Colors::kWhite);
    EXPECT_EQ(shot.At(667, 175), Colors::kBlue);
  });
  EXPECT_EQ(Bitmap::Decode(Files::Read(shots / "shop.png")).value().width, 1334);
}

TEST(Harness, WhateverGoesWrongInTheClientFailsTheTest) {
  const std::pair<World::Script, const char*> cases[] = {
      {[](Player& player) {
         EXPECT_EQ(1 + 1, 3);
         player.Kill();
       },
       "1 + 1"},
      {[](Player&) { Debug::LogError("a bad line"); }, "a bad line"},
      {[](Player& player) {
         Node::Create("faulty")->AddComponent<Faulty>();
         player.Step();
       },
       "out of order"},
      {[](Player&) { Handle<Node>()->Destroy(); }, "The script threw"},
      {[](Player& player) { player.ExpectError("this"); }, "never came"},
      {[](Player& player) {
         // Must end the script when its second is up: if it returned, the next line would add a
         // second failure, and EXPECT_NONFATAL_FAILURE accepts exactly one.
         player.WaitUntil([] { return false; }, 1s);
         ADD_FAILURE() << "went on";
       },
       "still false"},
      {[](Player&) { std::raise(SIGKILL); }, "crashed"},
      {[](Player&) { std::_Exit(0); }, "crashed"},
  };
  // The last case leaves with exit code 0, so the code alone must not pass for a script that
  // reached its end.
  for (const auto& failing : cases) EXPECT_NONFATAL_FAILURE(Play(failing.first), failing.second);
}

TEST(Harness, RunsShareTheirDeviceAndClockButOnlyAQuitIsNoticed) {
  World world(std::make_shared<Backend>());
  world.PlayWithoutGame([](Player& player) {
    Node::Create("diary")->AddComponent<Diary>();
    player.Skip(1h);
    player.LeaveFor(90s);
    player.Kill();
  });
  world.Skip(10s);
  world.PlayWithoutGame([](Player&) {
    EXPECT_EQ(Time::FrameCount(), 0);
    Node::Create("diary")->AddComponent<Diary>();
  });
  // The hour skipped gives 3600 and the 90 s away 3690. Kill writes no quit; the 10 s between the
  // runs lead to 3700, where the second script ends by itself.
  EXPECT_EQ(Files::Read(world.DataFolder() / "life"), "pause@3600 resume@3690 quit@3700 ");
}

TEST(Harness, AScriptIsSignedInAndSharesTheServerAndItsClockWithTheTest) {
  World world{Account::PastTutorial().With(data::VariableMoney, 7)};
  world.PlayWithoutGame([&](Player& player) {
    EXPECT_EQ(PlayerProfile::LoadAccountData().token, world.Me().Token());
    player.Skip(1h);
    EXPECT_EQ(world.Me().Ask<network::ServerTimeResponse>(cmd::GetTimeRequest).timestamp(), Clock::UnixMs());
    // The 7 read after Kill shows both that the account's money reached the server and that the
    // edit stayed there.
    world.Me().Edit([](SavedGame& saved) { saved.set_trophy(saved.game().currencymaterial().money()); });
    player.Kill();
  });
  EXPECT_EQ(world.Me().Saved().trophy(), 7);
  EXPECT_GT(world.Me().Saved().game().tutorial().data_size(), 0);
}

// An edit of the saved game reads it and writes it back whole. The game's own changes, and the save index that lets
// the server take the next one, must outlive it however they meet it.
TEST(Harness, AnEditUndoesNoneOfTheGamesChangesAndRefusesNoneOfThem) {
  using enum SwitchSettingEnum;
  // An odd number leaves the switch opposite to where it began; after an even one, a lost batch
  // would not show in the switches.
  constexpr int kChangesAtOnce = 25;
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    const auto serverSwitches = [&] { return world.Me().Saved().game().setting().switch_(); };
    const auto gameSwitches = [] { return static_cast<uint32_t>(SettingModel::SerializeSetting()); };
    // Changes that are on their way as the edit begins come before it, even those that wait for their turn on the
    // server behind the others.
    int taken = 0;
    world.Me().Edit([&](SavedGame& saved) { taken = saved.game().saveindex(); });
    for (int change = 0; change < kChangesAtOnce; ++change)
      SettingModel::ChangeSwitch(Notice_Activity, !SettingModel::IsOn(Notice_Activity));
    world.Me().Edit([&](SavedGame& saved) {
      EXPECT_EQ(saved.game().saveindex(), taken + kChangesAtOnce * kFlowStep);
      EXPECT_EQ(saved.game().setting().switch_(), gameSwitches());
    });

    // One that the server takes between the edit's read and its write.
    int runs = 0;
    world.Me().Edit([&](SavedGame& saved) {
      // Only the first run makes a change, then waits until the server's save index has left that
      // of the copy in hand. That copy is now out of date, so Edit must read again and call this a
      // second time. A change in every run would outdate every copy.
      if (++runs == 1) {
        SettingModel::ChangeSwitch(Sound, !SettingModel::IsOn(Sound));
        while (world.Me().Saved().game().saveindex() == saved.game().saveindex()) Tcp::Poll(1ms);
      }
      saved.set_trophy(1234);
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(serverSwitches(), gameSwitches());

    // The next change follows the save index that the server holds.
    SettingModel::ChangeSwitch(FrameRate, !SettingModel::IsOn(FrameRate));
    player.WaitUntil([&] { return serverSwitches() == gameSwitches(); });
    player.RunFor(1s);
  });
  EXPECT_EQ(world.Me().Saved().trophy(), 1234);
}

TEST(Harness, TimeWaitsForWorkersAndForTheBackend) {
  struct Slow : Backend {
    bool CatchUp() override { return ++calls % 5 == 0; }
    int calls = 0;
  };
  const auto backend = std::make_shared<Slow>();
  World(backend).PlayWithoutGame([&](Player& player) {
    std::int64_t finishedAt = 0;
    WorkerPool pool(1);
    pool.Post([&] {
      std::this_thread::sleep_for(200ms);
      finishedAt = Clock::UnixMs();
    });
    player.Step(3);
    // The worker sleeps for 200 ms of real time and must still read the starting time, so the
    // clock may not move before the job is done. An unfinished job would leave 0.
    EXPECT_EQ(finishedAt, Backend::kStartUnixMs);
    // Three steps, two waits for the backend in each, and five calls until CatchUp answers true:
    // 30.
    EXPECT_EQ(backend->calls, 3 * 2 * 5);
  });
}

}  // namespace
