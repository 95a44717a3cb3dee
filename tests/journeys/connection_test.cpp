// What becomes of a running game when its connections fail, the app goes to the background, or the player leaves.

#include "base/clock.h"
#include "base/format.h"
#include "engine/application.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/text/label.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/chat_net_model.h"
#include "game/app/game_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/app/lifecycle.h"
#include "game/app/reconnection.h"
#include "game/chapters/chapter_requests.h"
#include "game/common/com_util/supplies.h"
#include "game/debug/debug_ui.h"
#include "game/hud/link_server_ui_ctrl.h"
#include "net/net_mgr.h"
#include "platform/folders.h"
#include "platform/zip.h"
#include "storage/kd_sqlite_mgr.h"
#include "support/journey/launch.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/ui_mgr.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// ExpectGoldOnBothSides is given this less what a test has spent and expects to keep, so after
// Spend(10) the tests look for 990, or for 1000 where the change must be undone.
constexpr int kStartGold = 1000;
constexpr int kFirstChapter = 1;
constexpr int kChapterPrice = 3;

// Gives each test a world of its own, since a fixture is built anew for every test. The helpers
// act on the client through its global managers, and check the server through `server` and `me`.
class Connection : public testing::Test {
 protected:
  /// A change as features make them: on this client at once, and to the server through the outbox.
  static void Spend(int gold) {
    // Both halves carry the same signed amount: Spend(10) lowers the local gold by 10 and queues a
    // count of -10. With only one of them, client and server would disagree even on a good
    // connection.
    ComUtil::ModifySupplies(data::VariableMoney, -gold);
    network::UpdateMaterialEvent event;
    event.mutable_updatematerial()->set_variable(data::VariableMoney);
    event.mutable_updatematerial()->set_count(-gold);
    GameMgr::GameNetMgr().CacheSend(cmd::UpdateMaterial, event);
  }

  // The client's figure comes from the running model and the server's from the saved account, so a
  // change that reached only one side fails just one of the two lines and shows which.
  void ExpectGoldOnBothSides(int gold) {
    EXPECT_EQ(PlayerModel::GameData().Gold(), gold);
    EXPECT_EQ(me.Saved().game().currencymaterial().money(), gold);
  }

  // Returns once play has stopped, so a following WaitUntil(IsPlaying) waits for the reconnection
  // and not for the session that was still running. A second call in the same test would set the
  // same value again, which is no change of network.
  static void ChangeNetwork(Player& player) {
    Device::Facts().reachability = NetworkReachability::CarrierData;
    player.WaitUntil([] { return !IsPlaying(); });
  }

  // Counts what still waits for the server's answer:
  // UnansweredChangesSurviveAKillAndAreAppliedOnce finds one file for each unanswered Spend, and
  // none after the changes are settled.
  static size_t OutboxFiles() { return Files::ListTree(Folders::Data() / "Cache", "*.dat").size(); }
  // The first launch counts too, so a login that is repeated once by a reconnection gives 2, not
  // 1.
  size_t Count(int command) { return server.Received(command).size(); }

  // Must stay the first member: `server` and `me` are initialised from it, and members are
  // initialised in the order of their declaration.
  World world{Account::PastTutorial().With(data::VariableMoney, kStartGold)};
  TestServer& server = world.Server();
  const TestUser me = world.Me();
};

TEST_F(Connection, AKilledSocketAsksThePlayerAndLosesNoChange) {
  world.Play([&](Player& player) {
    // Set before the change is made, so that the change is still unanswered when the socket drops.
    // The final gold check then proves that it was sent again.
    server.Ignore(cmd::UpdateMaterial);
    Spend(10);
    player.Step();
    server.DropGameSocket();
    player.RunFor(1s);
    player.Shot("reconnect");
    // The game stands still while the player is asked. The scale must be back at 1 after the
    // reconnection, or the player would return to a frozen game.
    EXPECT_EQ(Time::Scale(), 0);
    Reconnect(player);
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
    EXPECT_EQ(Time::Scale(), 1);
    ExpectGoldOnBothSides(kStartGold - 10);
  });
}

TEST_F(Connection, ARequestMadeWhileTheGameReconnectsLeavesNoWaitBehind) {
  // What a new server starts with, which a player whom the device knows reads at every launch.
  server.Control("announcements", Json::Array{Json::Object{{"title_id", 217000040}, {"content_id", 217000041}}});
  // Three taps on the enter button make a request in three situations: while connected, after the
  // connection has gone, and in the middle of the launch that follows.
  world.Play([&](Player& player) {
    player.ExpectError("IdError");
    // The debug canvas stays open over the reconnection, and its enter button with it.
    player.PressKey(Key::Z);
    player.Tap("modelSelectDropDown");
    // The option's node is named after the number of the enum's value, so this follows the enum if
    // its values are moved.
    player.Tap(Format("modelSelectDropDown/option{0}", static_cast<int>(DebugModeEnum::Level)));
    FillIn(player, "chapterInput", "1002");  // a fight level's id, which no chapter has
    player.Tap("enterButton");
    player.WaitUntil([&] { return player.CanTap("reconnectButton"); });
    // The reconnect button is already up, so this request has no connection to carry it.
    player.Tap("enterButton");
    player.RunFor(5100ms);
    player.Tap("reconnectButton");
    // The launch stops at this step only because the server was given announcements above. That
    // holds it in place for the third tap.
    WaitForStep(player, LaunchProgress::ShowNormalAnnouncement);
    player.RunFor(500ms);
    player.Tap("enterButton");
    player.RunFor(1s);
    player.Shot("reconnect_announcements_after_a_request");
    EXPECT_FALSE(UIMgr::IsOpen<LinkServerUICtrl>());
    // The canvas was opened with the same key. It is dismissed first so that the announcement's
    // close button can be reached.
    player.PressKey(Key::Z);
    player.Tap("closeNormalAnnouncementButton");
    player.WaitUntil(IsPlaying);
    EXPECT_FALSE(UIMgr::IsOpen<LinkServerUICtrl>());
    // A window that is closed does not prove a working connection, so a change is sent through it
    // as well.
    Spend(10);
    player.RunFor(1s);
    ExpectGoldOnBothSides(kStartGold - 10);
  });
}

// The two changes go unanswered in different ways, Withhold for the first and Ignore for the
// second, and both must be settled by the next launch. The result is 1000 - 10 - 5 = 985. A change
// applied twice would give 975 or 980, a lost one 990 or 995.
TEST_F(Connection, UnansweredChangesSurviveAKillAndAreAppliedOnce) {
  world.Play([&](Player& player) {
    server.Withhold(cmd::UpdateMaterial);
    Spend(10);
    player.Step();
    server.Ignore(cmd::UpdateMaterial);
    Spend(5);
    player.Step();
    EXPECT_EQ(OutboxFiles(), 2);
    // After this the files are all that is left of the two changes on the client.
    player.Kill();
  });
  world.Play([&](Player&) {
    ExpectGoldOnBothSides(kStartGold - 15);
    // A file left here would be sent again at the next launch.
    EXPECT_EQ(OutboxFiles(), 0);
  });
}

// Spend has already lowered the client's gold to 990 when the refusal comes. The reconnection must
// bring it back to the server's 1000, as the server never took the change.
TEST_F(Connection, ARejectedChangeShowsItsCodeAndIsRolledBack) {
  world.Play([&](Player& player) {
    player.AllowError("StatusCheatBan");
    server.Reject(cmd::UpdateMaterial, network::StatusCheatBan);
    Spend(10);
    player.RunFor(1s);
    EXPECT_THAT(player.Find("describe")->GetComponent<Label>()->Text(), HasSubstr("30"));
    Reconnect(player);
    ExpectGoldOnBothSides(kStartGold);
  });
}

TEST_F(Connection, ASilentServerIsGivenUpEvenWhileTheGameStandsStill) {
  world.Play([&](Player& player) {
    player.AllowError("心跳");
    // Stops game time, so that the silence can only be noticed by something that does not count in
    // scaled time.
    Time::SetScale(0);
    // Heartbeats repeat, so each of them has to go unanswered, not just the next one.
    server.Ignore(cmd::HeartRequest, TestServer::kAlways);
    player.Skip(55s);
    EXPECT_TRUE(IsPlaying());
    // Together with the 55 seconds before, the silence now lasts 100 seconds. The limit may lie
    // anywhere between the two, and the test does not tie it down further.
    player.Skip(45s);
    EXPECT_EQ(GameMgr::GameNetMgr().DisconnectedType(), DisconnectionType::HeartbeatStopped);
    EXPECT_TRUE(player.Find("reconnectButton"));
  });
}

TEST_F(Connection, AnotherNetworkReconnectsSilentlyWithoutGameData) {
  world.Play([&](Player& player) {
    // Records whether the game state was left at any time during the reconnection. Comparing the
    // state before and after would miss a state that was left and entered again.
    bool leftState = false;
    GameMgr::OnGameStateLeave.Add([&] { leftState = true; });
    server.Ignore(cmd::UpdateMaterial);
    Spend(10);
    ChangeNetwork(player);
    EXPECT_TRUE(player.Find("AutoDisconnectUI"));
    player.Shot("reconnecting");
    player.WaitUntil(IsPlaying);
    player.Step(5);
    EXPECT_FALSE(leftState);
    EXPECT_FALSE(player.Find("AutoDisconnectUI"));
    EXPECT_EQ(Time::Scale(), 1);
    ExpectGoldOnBothSides(kStartGold - 10);
    // The one request for game data is the launch's own, so the reconnection asked for none, while
    // the second chat login shows that chat did sign in again.
    EXPECT_EQ(Count(cmd::GetGameInfo), 1);
    EXPECT_EQ(Count(cmd::ChatLoginEvent), 2);
  });
}

/// A phone at the edge of its network finds it changed at each look, once in 32 frames, for a long while: each time the
/// game signs in again silently, with a change of its own to send, far more often than the server takes what a sign-in
/// asks for at once and again. The server refuses none of it, which would cost the player his changes.
TEST_F(Connection, ANetworkThatChangesAtEachLookIsReconnectedSilentlyEachTime) {
  constexpr int kChanges = 30;
  world.Play([&](Player& player) {
    player.WaitUntil(IsPlaying);
    for (int change = 0; change < kChanges; ++change) {
      Spend(1);
      // Switches between the two kinds of network, so that each pass is a real change. Setting the
      // same value each time would leave the second pass waiting for a drop that does not come.
      Device::Facts().reachability = Device::Facts().reachability == NetworkReachability::CarrierData
                                         ? NetworkReachability::LocalAreaNetwork
                                         : NetworkReachability::CarrierData;
      // Waiting for the drop first matters: the next line alone would be met at once by the
      // session that is still running.
      player.WaitUntil([] { return !IsPlaying(); });
      player.WaitUntil(IsPlaying);
    }
    player.RunFor(1s);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    // One sign-in for the launch and one for each change, 31 in all.
    EXPECT_EQ(Count(cmd::GetSaveIndex), static_cast<size_t>(kChanges + 1));
    EXPECT_EQ(Count(cmd::GetGameInfo), 1u) << "silently each time";
    ExpectGoldOnBothSides(kStartGold - kChanges);
  });
}

TEST_F(Connection, ARequestMadeDuringASilentReconnectionLeavesNoWaitBehind) {
  world.Play([&](Player& player) {
    ChangeNetwork(player);
    // The request below must be made without a connection, otherwise the test would pass without
    // trying anything.
    ASSERT_FALSE(GameMgr::GameNetMgr().IsConnected());
    ChapterModel::RequestEnterGeneralChapter(kFirstChapter, kChapterPrice, 0);  // as the debug canvas can
    player.WaitUntil(IsPlaying);
    player.Step(5);
    EXPECT_FALSE(UIMgr::IsOpen<LinkServerUICtrl>());
    // The request is dropped, not kept for later: the player is still in the main scene once the
    // game is connected again.
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
  });
}

// The order is what sets this apart from AnotherNetworkReconnectsSilentlyWithoutGameData. There
// the change is made before the network goes and is kept, 990. Here it is made after and is taken
// back, 1000.
TEST_F(Connection, AChangeThatCouldNotBeSentIsUndoneByFreshGameData) {
  world.Play([&](Player& player) {
    player.AllowError("GameNetMgr");
    ChangeNetwork(player);
    Spend(10);
    player.WaitUntil(IsPlaying);
    ExpectGoldOnBothSides(kStartGold);
  });
}

TEST_F(Connection, ThreeFailedSilentAttemptsLeadToAFullLaunchUnasked) {
  world.Play([&](Player& player) {
    player.ExpectError("请求版本控制信息失败");
    // Fails exactly as many requests as there are silent attempts, so the full launch that follows
    // finds the service answering again.
    server.FailWeb("check-version", GameMgr::AutoReconnectCount);
    ChangeNetwork(player);
    player.WaitUntil(IsPlaying);
    // One request from the first launch and one from the full launch. Reconnect is not called,
    // since nobody is asked.
    EXPECT_EQ(Count(cmd::GetGameInfo), 2);
  });
}

TEST_F(Connection, ASilentAttemptThatStallsEndsAtItsTimeLimit) {
  world.Play([&](Player& player) {
    server.Ignore(cmd::TokenLoginRequest);
    ChangeNetwork(player);
    player.RunFor(14s);
    // After 14 seconds the attempt is still the silent one. Reconnect then carries on from the
    // point where the player is asked.
    EXPECT_EQ(GameMgr::LaunchType(), LaunchTypeEnum::AutoReconnection);
    Reconnect(player);
  });
}

TEST_F(Connection, TheBackgroundHoldsTimersAndALongAbsenceRenewsTheConnection) {
  world.Play([&](Player& player) {
    const int timer = TimerMgr::StartOneTimerWithSecond(20, [] {}, true);
    // Pairs each absence with the logins expected in total: 30 seconds keep the launch's only
    // login, 90 seconds add a second. Both are longer than the 20-second timer, which would have
    // run out if it counted in the background.
    for (const auto& [absence, logins] : {std::pair{30s, 1}, std::pair{90s, 2}}) {
      player.LeaveFor(absence);
      player.RunFor(1s);
      EXPECT_TRUE(IsPlaying());
      EXPECT_EQ(TimerMgr::GetTimerStatus(timer), TimerStatus::Running);
      EXPECT_EQ(Count(cmd::TokenLoginRequest), logins);
    }

    Application::SetPaused(true);
    // The clock is set back between pause and resume, so that on its return the app finds less
    // time than when it left.
    Clock::ShiftWallClock(-1h);
    Application::SetPaused(false);
    player.RunFor(1100ms);
    EXPECT_TRUE(Application::RestartRequested());
  });
}

TEST_F(Connection, ChatIsRetriedThreeTimesBeforeTheGameGoesDownWithIt) {
  world.Play([&](Player& player) {
    server.DropChatSocket();
    player.RunFor(20s);
    EXPECT_TRUE(IsPlaying() && GameMgr::ChatNetMgr().IsConnected());

    player.AllowError("StatusErrorToken");
    // Uses up the three attempts. The refusals are then spent, so the chat login made by Reconnect
    // is accepted.
    server.Reject(cmd::ChatLoginEvent, network::StatusErrorToken, 3);
    server.DropChatSocket();
    player.RunFor(1s);
    EXPECT_EQ(GameMgr::GameNetMgr().DisconnectedType(), DisconnectionType::ChatServerTimeout);
    EXPECT_FALSE(ChatNetModel::ChatLoginData());
    Reconnect(player);
    EXPECT_TRUE(ChatNetModel::ChatLoginData());
  });
}

TEST_F(Connection, AChatLoginLeftUnansweredTakesTheGameDownAfterFifteenSeconds) {
  world.Play([&](Player& player) {
    server.Ignore(cmd::ChatLoginEvent);
    server.DropChatSocket();
    // One second short of the limit the game is still up, which shows that the unanswered login is
    // waited for and not given up at once.
    player.RunFor(14s);
    EXPECT_TRUE(IsPlaying() && GameMgr::GameNetMgr().IsConnected());
    player.WaitUntil([] { return !GameMgr::GameNetMgr().IsConnected(); });
    EXPECT_EQ(GameMgr::GameNetMgr().DisconnectedType(), DisconnectionType::ChatServerTimeout);
    Reconnect(player);
    EXPECT_TRUE(ChatNetModel::ChatLoginData());
  });
}

TEST_F(Connection, EachPushOfAFrameActsWithItsOwnData) {
  world.Play([&](Player& player) {
    std::vector<int> goldChanges;
    ChatNetModel::Event_BeAttacking.Add([&](int change) { goldChanges.push_back(change); });
    const int trophies = PlayerModel::GameData().PvpScore();
    // All four pushes are sent before the next frame is stepped. If they shared one result, the
    // second would show in both and the list would be -350, -350 instead of 0, -350.
    for (const int plunder : {0, 350}) {
      me.Push(cmd::PushFightingResponse, network::PushFightingResponse());
      network::PushFoughtResponse result;
      result.set_plundermoney(plunder);
      result.mutable_updatetrophy()->set_defenderupdatetrophy(7);
      (*result.mutable_minedata())[999'999] = 1;  // off the map
      (*result.mutable_attackedbuilding())[UINT32_MAX] = 1;
      me.Push(cmd::PushFoughtResponse, result);
    }
    player.Step(2);
    EXPECT_THAT(goldChanges, testing::ElementsAre(0, -350));
    // Both results count, 7 trophies each, although the first one plundered nothing.
    EXPECT_EQ(PlayerModel::GameData().PvpScore(), trophies + 14);
  });
}

TEST_F(Connection, AfterALogoutANewGuestHasNothingOfTheOldAccount) {
  world.Play([&](Player& player) {
    server.Ignore(cmd::UpdateMaterial);
    // Leaves an unanswered change behind at logout. The count of 1 at the end shows that it was
    // not sent again under the new account.
    Spend(10);
    player.Step();
    GameMgr::GameNetMgr().CloseConnect(DisconnectionType::Logout);
    WaitForStep(player, LaunchProgress::RegisterAccount);
    EXPECT_EQ(PlayerModel::AccountData().token, "");
    EXPECT_EQ(PlayerModel::GameData().Gold(), 0);
    EnterGame(player);
    EXPECT_NE(PlayerModel::AccountData().userId, me.Id());
    EXPECT_NE(PlayerModel::AccountData().nickName, "Tester");
    EXPECT_EQ(Count(cmd::UpdateMaterial), 1);
  });
}

TEST_F(Connection, WhatADeviceHasKeptIsDroppedOnceAnotherHasPlayed) {
  world.Play([&](Player& player) {
    // A marker that no database needs. If it is gone later, the whole folder was cleared and not
    // just the known files.
    Files::Write(KDSqliteMgr::GetDBPath() / "stale", "");
    server.Ignore(cmd::UpdateMaterial);
    Spend(10);
    player.Step();
    player.Kill();
  });
  me.UseOtherDevice();
  world.Play([&](Player&) {
    // The unanswered 10 is dropped with the rest of the device's data. Without the other device it
    // would be sent at the next launch, as in UnansweredChangesSurviveAKillAndAreAppliedOnce.
    ExpectGoldOnBothSides(kStartGold);
    EXPECT_FALSE(Files::Exists(KDSqliteMgr::GetDBPath() / "stale"));
    EXPECT_EQ(Count(cmd::UpdateLastLoginEquipRequest), 1);
  });
}

TEST_F(Connection, AChapterBegunOnAnotherDeviceIsGivenUpToPlayHere) {
  world.Play([](Player&) {});
  me.UseOtherDevice();
  me.Control("level", Json::Object{{"level", 3}});  // the first chapter's
  network::EnterLevelEvent entered;
  entered.set_id(1);
  entered.set_needlightning(3);  // the price of every chapter
  // The chapter must really be open on the server, or the launch below would have nothing to ask
  // about.
  ASSERT_EQ(me.Try(cmd::EnterNormalLevel, entered), 0);
  // Launch and not Play, because the question comes up before the game is entered. EnterGame
  // finishes the launch after the answer.
  world.Launch([&](Player& player) {
    player.WaitUntil([&] { return player.CanTap("ChapterCacheTipUI/confirmButton"); });
    player.RunFor(600ms);
    player.Shot("launch_chapter_elsewhere");
    player.Tap("ChapterCacheTipUI/confirmButton");
    EnterGame(player);
    EXPECT_EQ(Count(cmd::ClearEnterLevelRecord), 1);
  });
  EXPECT_EQ(me.Saved().level().normal().curenterid(), 0u);
}

TEST_F(Connection, ARepairDuringPlayLoadsEverythingAnewAndSavesAgain) {
  world.Play([&](Player& player) {
    Files::Write(KDSqliteMgr::GetDBPath() / "stale", "");
    server.Ignore(cmd::UpdateMaterial);
    Spend(10);
    player.Step();
    GameMgr::ClearAllLocalCache();
    player.WaitUntil(IsPlaying);
    // The repair clears the waiting change too, so the gold is the server's 1000 and not 990.
    ExpectGoldOnBothSides(kStartGold);
    EXPECT_FALSE(Files::Exists(KDSqliteMgr::GetDBPath() / "stale"));
    // Both switches must be on again, or play would go on without anything being kept.
    EXPECT_TRUE(GameMgr::CanSaveData && KDSqliteMgr::CanSaveDB);
  });
}

TEST_F(Connection, AnExceptionIsShownInThisBuildAndPlayGoesOn) {
  world.Play([&](Player& player) {
    player.ExpectError("a broken callback");
    TimerMgr::StartOneTimerWithSecond(0.1f, [] { throw std::runtime_error("a broken callback"); }, true);
    player.WaitUntil([] { return UIMgr::IsOpen<ExceptionDialogUICtrl>(); }, 2s);
    player.RunFor(600ms);
    player.Shot("exception");
    player.Tap("ExceptionDialogUI/confirmButton");
    player.RunFor(600ms);
    EXPECT_FALSE(UIMgr::IsOpen<ExceptionDialogUICtrl>());
    // Play must not just look alive after the dialog: a change still has to reach the server.
    Spend(10);
    player.RunFor(1s);
    ExpectGoldOnBothSides(kStartGold - 10);
  });
}

TEST_F(Connection, LogsReachTheServerWithoutTheToken) {
  world.Play([&](Player& player) {
    player.ExpectError("上传日志失败");
    server.FailWeb("game_log");
    GameMgr::UploadLog();
    // The failed upload leaves its archive in the folder, and the second call sends it and removes
    // it. The server must therefore hold one archive, not two.
    EXPECT_EQ(Files::List(Folders::Data() / "Log", "*.zip").size(), 1);
    GameMgr::UploadLog();
    EXPECT_EQ(Files::List(Folders::Data() / "Log", "*.zip").size(), 0);
  });
  const auto archives = Files::List(server.DataFolder() / "logs" / std::to_string(me.Id()));
  ASSERT_EQ(archives.size(), 1);
  // The login line proves that the archive holds the log of a real session. Without it, the
  // absence of the token would mean nothing.
  EXPECT_THAT(Zip::Unpack(Files::Read(archives[0])).at(0).bytes,
              AllOf(HasSubstr("登录成功"), Not(HasSubstr(me.Token()))));
}

}  // namespace
