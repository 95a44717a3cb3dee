// The game asks for its lists as fast as its sign-ins and a finger let it, and the server's paces refuse none of them,
// which would close the player's connection.
#include <algorithm>

#include "game/app/game_mgr.h"
#include "game/friends/friend_ui_ctrl.h"
#include "game/guild/guild_model.h"
#include "game/map/manager/map_mgr.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "net/net_mgr.h"
#include "support/journey/launch.h"
#include "support/journey/world.h"

namespace {

using namespace std::chrono_literals;

constexpr int kEnglish = 102;

Account Veteran() { return Account::PastTutorial().Named("Tester").AtLevel(10).With(data::VariableDiamond, 100); }

void Found(const TestUser& president) {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name("Acorns");
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(3);
  event.mutable_data()->set_joinmatch(true);
  president.Ask(cmd::CreateGuild, event);
}

/// What the game asks for again at each sign-in.
constexpr int kAskedAtEachSignIn[] = {
    cmd::GetMailList,  cmd::ExhibitFightHistory, cmd::Reconnect,  cmd::GetFriendData, cmd::GetUserGuildPrivateData,
    cmd::GetGuildData, cmd::GetGuildChat,        cmd::GetGameInfo};

/// A player in a guild whose game connection drops again and again reconnects each time as soon as the reconnect
/// screen lets him: each sign-in asks for the mail, the records, the raid to resume, the friends and the guild again,
/// more of them in all than the server takes at once, and the server refuses none.
TEST(Paces, TheListsOfEachReconnectionAsFastAsTheGameReconnectsAreNeverRefused) {
  World world{Veteran()};
  Found(world.Me());
  constexpr size_t kReconnections = 12;
  const auto askedOfEach = [&](size_t times) {
    return std::ranges::all_of(kAskedAtEachSignIn,
                               [&](int command) { return world.Server().Received(command).size() >= times; });
  };
  world.Play([&](Player& player) {
    player.WaitUntil([&] { return askedOfEach(1); });
    for (size_t again = 1; again <= kReconnections; ++again) {
      world.Server().DropGameSocket();
      Reconnect(player);
      player.WaitUntil([&] { return askedOfEach(again + 1); });
    }
    player.RunFor(1s);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    EXPECT_TRUE(GuildModel::HaveGuild());
  });
}

/// A player opens the friends' screen and the records' screen again and again as fast as their buttons let a finger,
/// each ask's reply held back by the network: three times as many asks of each list as the server takes at once. The
/// server refuses none, which would close his connection.
TEST(Paces, ListsAskedAsFastAsAFingerOpensTheirScreensAreNeverRefused) {
  World world{Veteran()};
  constexpr size_t kTaps = 90;
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    const auto openAndClose = [&](const char* button, const char* close, int command, auto isOpen) {
      const size_t before = world.Server().Received(command).size();
      world.Server().Withhold(command, TestServer::kAlways);
      for (size_t tap = 0; tap < kTaps; ++tap) {
        player.Tap(button);
        player.WaitUntil([&] { return isOpen() && player.CanTap(close); });
        player.Tap(close);
        player.WaitUntil([&] { return !isOpen() && player.CanTap(button); });
      }
      world.Server().Release();
      player.RunFor(1s);
      EXPECT_EQ(world.Server().Received(command).size(), before + kTaps) << button;
    };
    openAndClose("friendButton", "FriendUI/closeButton", cmd::GetFriendData, UIMgr::IsOpen<FriendUICtrl>);
    openAndClose("mailButton", "BattleInfoAndMailUI/closeButton", cmd::ExhibitFightHistory,
                 UIMgr::IsOpen<BattleInfoAndMailUICtrl>);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
  });
}

}  // namespace
