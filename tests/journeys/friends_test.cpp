#include "base/random.h"
#include "engine/input/collider.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/text/label.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chat/chat_model.h"
#include "game/chat/chat_ui_ctrl.h"
#include "game/collection/my_monster_model.h"
#include "game/common/com_util/supplies.h"
#include "game/friends/friend_model.h"
#include "game/friends/friend_ui_ctrl.h"
#include "game/friends/friendly_match_items.h"
#include "game/friends/friendly_match_ui_ctrl.h"
#include "game/guild/assistance_ui_ctrl.h"
#include "game/guild/guild_assistance.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_model.h"
#include "game/guild/no_guild_ui_ctrl.h"
#include "game/hud/buildings/request_assistance_ui_ctrl.h"
#include "game/hud/hud_util.h"
#include "game/hud/link_server_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/visit_others_model.h"
#include "game/map/view/map_object.h"
#include "game/pvp/model/combat_cards.h"
#include "net/net_mgr.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kEnglish = 102;
constexpr int kMonster = 520302;  ///< A level 2 mossling, which a level 10 player may receive.

Account Veteran(std::string name = "Tester") {
  return Account::PastTutorial().Named(std::move(name)).AtLevel(10).With(data::VariableDiamond, 100);
}

/// With an army, which a fight needs.
Account Fighter() {
  return Veteran().WithMonsters(kMonster, 3).Edited([](SavedGame& game) {
    auto& armies = *game.mutable_defensive()->mutable_battlearray();
    armies.clear_list();
    data::BattleArrayInfo& army = *armies.add_list();
    for (int i = 0; i < 3; ++i) army.add_monsterlist()->set_monsterid(kMonster);
  });
}

void TapAndWait(Player& player, std::string_view widget) {
  player.Tap(widget);
  player.RunFor(600ms);
}

void OpenGuildChat(Player& player) {
  player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
  UIMgr::ShowUI<ChatUICtrl>(data::ChatChannelGuild);
  player.RunFor(1s);
}

/// Finds the guild by its name in the finder and joins it at once, as one that lets players in does.
void JoinFromTheFinder(Player& player, const std::string& guild) {
  player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
  UIMgr::ShowUI<NoGuildUICtrl>();
  player.RunFor(1s);
  TapAndWait(player, "searchToggle");
  FillIn(player, "searchInputfiled", guild);
  TapAndWait(player, "searchButton");
  TapAndWait(player, "joinButton");
  ASSERT_TRUE(GuildModel::HaveGuild());
  TapAndWait(player, "JoinGuildSuccessUI/confirmButton");
}

template <class Event>
Event To(const TestUser& user) {
  Event event;
  event.set_destuserid(user.Id());
  return event;
}

std::vector<int> FriendsOf(const TestUser& user) {
  std::vector<int> ids;
  const auto reply = user.Ask<network::GetFriendDataResponse>(cmd::GetFriendData);
  for (const auto& card : reply.data().friendlist()) {
    ids.push_back(static_cast<int>(card.userid()));
  }
  return ids;
}

std::string FoundGuild(const TestUser& president, const std::string& name = "Acorns") {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name(name);
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(3);
  return president.Ask<network::GuildDataResponse>(cmd::CreateGuild, event).data().id();
}

void JoinGuild(const TestUser& user, const std::string& guildId) {
  network::JoinGuildEvent event;
  event.set_guildid(guildId);
  user.Ask(cmd::JoinGuild, event);
}

/// A guild mate of the player's own guild, who has asked it for a reinforcement.
TestUser AMateAsksForHelp(World& world) {
  const TestUser ann = world.Server().AddUser(Veteran("Ann"));
  JoinGuild(ann, FoundGuild(world.Me()));
  network::GuildRequestHelpEvent request;
  request.set_content("Anybody?");
  ann.Ask(cmd::RequestGuildHelp, request);
  return ann;
}

/// Posts a friendly match on the poster's walls in the chat of his guild.
void PostFriendlyMatch(const TestUser& poster) {
  network::FriendMatchEvent post;
  post.set_content("Try my walls!");
  poster.Ask(cmd::FriendMatchEvent, post);
}

/// A guild mate of the player's own guild, who has posted a friendly match.
TestUser AMatePostsAFriendlyMatch(World& world) {
  const TestUser ann = world.Server().AddUser(Veteran("Ann"));
  JoinGuild(ann, FoundGuild(world.Me()));
  PostFriendlyMatch(ann);
  return ann;
}

void OpenHelpPanel(Player& player, const TestUser& mate) {
  player.WaitUntil([&] { return GuildModel::GetOtherAssistanceMonsterList(mate.Id()) != nullptr; });
  GuildModel::ShowAssistancePanel(mate.Id(), 0, 3);
  player.RunFor(1s);
}

}  // namespace

TEST(Friends, APlayerFindsBefriendsVisitsBlocksAndLosesAFriend) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann Bramble"));
  world.Play([&](Player& player) {
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("No friends yet. Search for a player to add one!"));
    TapAndWait(player, "searchFriendTapButton");
    TapAndWait(player, "searchButton");  // nothing typed: nothing asked
    EXPECT_TRUE(FriendModel::searchUserData.list().empty());
    EXPECT_TRUE(IsShown("Type a nickname or an id")) << "the empty field says what to type";
    player.Shot("friends_search_empty");
    FillIn(player, "inputField", "bramble");
    EXPECT_FALSE(IsShown("Type a nickname or an id"));
    TapAndWait(player, "searchButton");
    EXPECT_TRUE(IsShown("Ann Bramble"));
    player.Shot("friends_search");
    // The row's button shows a request as sent: grey, named so, and again once the search is made anew.
    const auto expectButton = [&](bool sent) {
      const Handle<Node> button = player.Find("applyButton");
      ASSERT_TRUE(button);
      EXPECT_EQ(button->GetComponent<Button>()->GetImage()->material.grey, sent);
      EXPECT_EQ(button->GetComponentInChildren<Label>()->Text(), sent ? "Request sent" : "Add friend");
    };
    expectButton(false);
    TapAndWait(player, "applyButton");
    EXPECT_TRUE(IsShown("Request sent"));
    expectButton(true);
    player.Shot("friends_search_request_sent");
    TapAndWait(player, "applyButton");  // once is enough
    EXPECT_EQ(world.Server().Received(cmd::AddFriend).size(), 1);
    TapAndWait(player, "searchButton");
    expectButton(true);

    ann.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(world.Me()));
    player.WaitUntil([&] { return FriendModel::GetPlayerData(ann.Id()) != nullptr; });
    player.RunFor(300ms);
    // A friend is no longer offered as somebody to add, and what is left says so rather than that nobody was found.
    EXPECT_FALSE(player.Find("applyButton"));
    EXPECT_FALSE(IsShown("Ann Bramble"));
    TapAndWait(player, "searchButton");
    EXPECT_TRUE(IsShown("No player to add"));
    player.Shot("friends_search_finds_a_friend");
    TapAndWait(player, "myFriendTapButton");
    EXPECT_TRUE(IsShown("Ann Bramble") && IsShown("(1/50)"));
    player.Shot("friends_list");

    TapAndWait(player, "chatButton");
    EXPECT_TRUE(UIMgr::IsOpen<ChatUICtrl>() && !UIMgr::IsOpen<FriendUICtrl>());
    EXPECT_EQ(ChatModel::chatTypeEnum, data::ChatChannelPrivateChat);
    EXPECT_EQ(ChatModel::userId, ann.Id());
    player.Shot("friends_private_chat");
    UIMgr::HideUI<ChatUICtrl>();
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);

    TapAndWait(player, "enterHomeButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::VisitOthersBaseCamp && !MapMgr::loadingMap; });
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });  // the clouds have parted
    player.RunFor(500ms);
    player.Shot("friends_visit");
    TapAndWait(player, "backBaseCampButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });

    data::PlayerData stranger;
    stranger.set_userid(4242);
    stranger.set_nickname("Grumble");
    FriendModel::AddBlackList(stranger);
    FriendModel::AddBlackList(stranger);
    EXPECT_TRUE(IsShown("This player is blocked already."));
    EXPECT_TRUE(FriendModel::IsInBlackList(4242));
  });
  EXPECT_EQ(FriendsOf(ann), std::vector{world.Me().Id()});

  world.Play([&](Player& player) {
    player.WaitUntil([&] { return FriendModel::GetPlayerData(ann.Id()) != nullptr; });
    EXPECT_TRUE(FriendModel::IsInBlackList(4242));  // kept on the device
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    TapAndWait(player, "blackListTapButton");
    EXPECT_TRUE(IsShown("Grumble"));
    player.Shot("friends_blocked");
    TapAndWait(player, "delButton");
    EXPECT_FALSE(IsShown("Grumble") || FriendModel::IsInBlackList(4242));

    TapAndWait(player, "myFriendTapButton");
    ann.Ask(cmd::DeleteFriend, To<network::FriendDeleteEvent>(world.Me()));
    player.WaitUntil([&] { return FriendModel::GetPlayerData(ann.Id()) == nullptr; });
    player.RunFor(300ms);
    EXPECT_FALSE(IsShown("Ann Bramble"));
  });
  EXPECT_EQ(FriendsOf(ann), std::vector<int>{});
  EXPECT_EQ(FriendsOf(world.Me()), std::vector<int>{});
}

namespace {

/// The card that a row's avatar opens lies inside the friend window, with its button at hand and the row's name in
/// sight.
void ExpectCardBesideTheName(Player& player, std::string_view list, std::string_view button) {
  TapAndWait(player, std::string(list) + "/apAvatar");
  const auto screenRect = [&](std::string_view name) {
    return player.Find(name)->GetComponent<RectTransform>()->ScreenRect();
  };
  const Rect card = screenRect("friendPanelAnimation");
  ASSERT_TRUE(player.CanTap(button));
  EXPECT_FALSE(card.Overlaps(screenRect(std::string(list) + "/nameText"))) << "the card covers the name";
  const Rect window = screenRect("FriendUI/panel");
  EXPECT_TRUE(window.Contains(card.min) && window.Contains(card.max)) << "the card leaves the window";
}

}  // namespace

TEST(Friends, ThePlayerCardOfARowLeavesItsNameInSight) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann Bramble"));
  const TestUser bob = world.Server().AddUser(Veteran("Bob Thistle"));
  world.Me().Ask(cmd::AddFriend, To<network::FriendRequestEvent>(bob));
  bob.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(world.Me()));
  world.Play([&](Player& player) {
    player.WaitUntil([&] { return FriendModel::GetPlayerData(bob.Id()) != nullptr; });
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    ExpectCardBesideTheName(player, "myFriendScrollView", "deleteButton");
    player.Shot("friends_friend_card");
    TapAndWait(player, "searchFriendTapButton");
    FillIn(player, "inputField", "bramble");
    TapAndWait(player, "searchButton");
    ExpectCardBesideTheName(player, "searchScrollView", "visitFriendButton");
    player.Shot("friends_card");
    // A press on the card leaves it open; one beside it, on the friend window as on the map, closes it.
    const auto screenRect = [&](std::string_view name) {
      return player.Find(name)->GetComponent<RectTransform>()->ScreenRect();
    };
    const Rect card = screenRect("friendPanelAnimation");
    player.Tap(card.min + Vec2{3, 3});
    player.RunFor(1s);
    EXPECT_TRUE(player.CanTap("visitFriendButton")) << "a press on the card closed it";
    const Rect list = screenRect("searchScrollView");
    player.Tap((list.min + list.max) / 2.0f);  // below the one row found
    player.RunFor(1s);
    EXPECT_FALSE(player.CanTap("visitFriendButton")) << "the card stays over the window beside it";
    EXPECT_NE(UIMgr::GetUI<FriendUICtrl>(), nullptr);
    ExpectCardBesideTheName(player, "searchScrollView", "visitFriendButton");
    player.Tap("FriendUI/closeButton");
    player.RunFor(1s);
    EXPECT_FALSE(player.CanTap("visitFriendButton")) << "the card outlives the friend window";
  });
}

TEST(Friends, APlayerIsFoundByTheIdThatHisSettingsShow) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann Bramble"));
  const std::string id = std::to_string(ann.Id());
  world.PlayOn("tablet", [&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    TapAndWait(player, "BaseCampUI/avatarButton");
    player.WaitUntil([&] { return IsShown("ID: " + id); });
  });
  world.Play([&](Player& player) {
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    TapAndWait(player, "searchFriendTapButton");
    FillIn(player, "inputField", id);
    TapAndWait(player, "searchButton");
    EXPECT_TRUE(IsShown("Ann Bramble") && !IsShown("No player to add"));
    player.Shot("friends_search_by_id");
    TapAndWait(player, "applyButton");
  });
  ASSERT_EQ(world.Server().Received<network::FriendRequestEvent>(cmd::AddFriend).size(), 1);
  EXPECT_EQ(world.Server().Received<network::FriendRequestEvent>(cmd::AddFriend)[0].destuserid(),
            static_cast<uint32_t>(ann.Id()));
}

/// Two new players whose games draw one name are given two: the second is given another of the game's names, one
/// that nobody has, so that a search for the first finds him alone. Nor do they share a name with any member of the
/// guilds that the world starts with, whose members have a name each.
TEST(Friends, TwoNewPlayersWhoseGamesDrawOneNameAreGivenTwo) {
  World world;
  const auto signUp = [](Player& player) {
    Random::Seed(84);  // both games draw alike
    EnterGame(player);
  };
  world.Launch(signUp);
  const std::string first = world.Me().Saved().base().nickname();
  world.LaunchOn("tablet", [&](Player& player) {
    signUp(player);
    EXPECT_NE(PlayerModel::AccountData().nickName, first);
  });
  const std::string second = world.Me().Saved().base().nickname();
  EXPECT_NE(second, first);
  std::vector<std::string> names{first, second};
  for (const int language : {101, 102}) {
    network::RecommendGuildEvent recommend;
    recommend.set_language(language);
    const auto guilds = world.Me().Ask<network::GuildDataListResponse>(cmd::RecommendGuild, recommend);
    for (const data::GuildData& guild : guilds.list()) {
      for (const data::GuildPlayerItem& member : guild.playerlist().list()) {
        names.push_back(member.playerdata().nickname());
      }
    }
  }
  ASSERT_GT(names.size(), 30u) << "the world's guilds";
  std::ranges::sort(names);
  const auto twice = std::ranges::adjacent_find(names);
  EXPECT_TRUE(twice == names.end()) << *twice << " is the name of two";

  world.AddPlayer("desk", Veteran());
  world.PlayOn("desk", [&](Player& player) {
    const auto& names = TableDataMgr::GetAllRandomNameTableData();
    EXPECT_TRUE(std::ranges::any_of(names,
                                    [&](const auto& one) {
                                      return std::ranges::any_of(names, [&](const auto& other) {
                                        return second == one->firstName + other->lastName;
                                      });
                                    }))
        << second << " is none of the game's names";
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    TapAndWait(player, "searchFriendTapButton");
    FillIn(player, "inputField", first);
    TapAndWait(player, "searchButton");
    player.Shot("friends_search_drawn_name");
    EXPECT_EQ(FriendModel::searchUserData.list_size(), 1);
  });
}

namespace {

/// How many entities stand on dead land, how many of them look withered, and how many can be touched.
struct OnDeadLand {
  int standing = 0;
  int withered = 0;
  int touchable = 0;
};

OnDeadLand EntitiesOnDeadLand() {
  OnDeadLand counts;
  for (const Ref<MapGrid>& cell : *MapMgr::curLoad->cacheMapGrids) {
    if (cell->State() != MapGridState::UnlockButDead || !cell->entity) continue;
    ++counts.standing;
    counts.withered += std::ranges::all_of(cell->entity->rendererList, [](const Handle<Renderer>& part) {
      return part.As<ParticleSystem>() || part->shading.hsv.y < 1;
    });
    counts.touchable += cell->entity->entityCollider && cell->entity->entityCollider->Enabled();
  }
  return counts;
}

}  // namespace

/// A player visits his friend again and again as fast as the friend list lets him, one visit more than the server
/// takes at once: each goes behind the clouds to her camp and back, so that none comes near one a second, and the
/// server refuses none, which would close his connection and roll his game back.
TEST(Friends, VisitsAsFastAsTheFriendListMakesThemAreNeverRefused) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann Bramble"));
  Befriend(world.Me(), ann);
  constexpr size_t kVisits = 11;
  world.Play([&](Player& player) {
    const auto atHome = [] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; };
    for (size_t visit = 0; visit < kVisits; ++visit) {
      player.WaitUntil(atHome);
      UIMgr::ShowUI<FriendUICtrl>();
      player.WaitUntil([&] { return player.CanTap("enterHomeButton"); });
      player.Tap("enterHomeButton");
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::VisitOthersBaseCamp && !MapMgr::loadingMap; });
      player.WaitUntil([&] { return player.CanTap("backBaseCampButton"); });
      player.Tap("backBaseCampButton");
    }
    player.WaitUntil(atHome);
    EXPECT_EQ(world.Server().Received<network::VisitFriendEvent>(cmd::VisitFriend).size(), kVisits);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    EXPECT_EQ(GameMgr::LaunchType(), LaunchTypeEnum::None);
  });
}

/// A player taps the search button as fast as a finger can, a press and a release each two frames, three times as many
/// searches as the server takes at once: the server refuses none, which would close his connection, and the last
/// reply is shown.
TEST(Friends, SearchesAsFastAsTheSearchScreenSendsThemAreNeverRefused) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann Bramble"));
  constexpr size_t kSearches = 90;
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    TapAndWait(player, "searchFriendTapButton");
    FillIn(player, "inputField", std::to_string(ann.Id()));
    const Vec2 button = player.Locate("searchButton");
    for (size_t search = 0; search < kSearches; ++search) {
      player.Press(button);
      player.Release();
    }
    player.RunFor(1s);
    EXPECT_EQ(world.Server().Received<network::SearchUserEvent>(cmd::SearchFriend).size(), kSearches);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    EXPECT_EQ(GameMgr::LaunchType(), LaunchTypeEnum::None);
    EXPECT_TRUE(IsShown("Ann Bramble"));
  });
}

/// Dead land withers what stands on it in the owner's camp; a visited camp keeps its colours, and what stands on its
/// dead land is out of reach all the same.
TEST(Friends, AVisitedCampKeepsItsColoursAndItsDeadLandOutOfReach) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann Bramble"));
  world.PlayOn("tablet", [&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.RunFor(1s);
    const OnDeadLand own = EntitiesOnDeadLand();
    EXPECT_GT(own.standing, 0);
    EXPECT_EQ(own.withered, own.standing);
    EXPECT_EQ(own.touchable, 0);
    player.Shot("friends_visit_owner");
  });
  world.Play([&](Player& player) {
    VisitOthersModel::RequestVisitOthersBaseCamp(ann.Id());
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::VisitOthersBaseCamp && !MapMgr::loadingMap; });
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
    player.RunFor(500ms);
    player.Shot("friends_visit_visitor");
    // Each cell has the state that the owner's camp has on the server.
    int dead = 0;
    const auto owners = ann.Saved();
    for (const auto& [key, cell] : owners.game().camp().griddata().grid()) {
      const Point at{static_cast<int>(cell.coordinate().x()), static_cast<int>(cell.coordinate().y())};
      ASSERT_EQ(static_cast<int>(MapMgr::curLoad->cacheMapGrids->ValueOr(at)->State()), static_cast<int>(cell.state()))
          << at.x << "," << at.y;
      dead += cell.state() == data::GridStateUnlockAndDead;
    }
    EXPECT_GT(dead, 0);
    const OnDeadLand visited = EntitiesOnDeadLand();
    EXPECT_GT(visited.standing, 0);
    EXPECT_EQ(visited.withered, 0);
    EXPECT_EQ(visited.touchable, 0);
  });
}

TEST(Friends, AnApplicationRaisesTheBadgeAndIsAcceptedOnTheOtherDevice) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann"));
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(world.Me()));
    player.WaitUntil([] { return FriendModel::ApplyCount() == 1; });
    EXPECT_EQ(ann.Try(cmd::AddFriend, To<network::FriendRequestEvent>(world.Me())),
              network::StatusFriendAlreadyInApplication);
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("Requests (1)") && IsShown("Ann"));
    player.Shot("friends_requests");
    TapAndWait(player, "agressButton");
    EXPECT_TRUE(FriendModel::GetPlayerData(ann.Id()) && FriendModel::ApplyCount() == 0);
    // The answered row leaves at once, and the count beside the friends' tab says who joined.
    EXPECT_FALSE(player.Find("agressButton"));
    EXPECT_TRUE(IsShown("(1/50)"));
    // With nobody left to refuse, the tab offers no refusal.
    TapAndWait(player, "applyTapButton");
    EXPECT_FALSE(player.Find("applyDeleteButton"));
    player.Shot("friends_requests_answered");
  });
  world.PlayOn("tablet", [&](Player& player) {
    player.WaitUntil([&] { return FriendModel::GetPlayerData(world.Me().Id()) != nullptr; });
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("Tester"));
    FriendModel::RequestDeleteFriend(*FriendModel::GetPlayerData(world.Me().Id()));
    player.RunFor(600ms);
    EXPECT_TRUE(IsShown("Friend removed"));
  });
  EXPECT_TRUE(FriendsOf(world.Me()).empty());
}

/// A request that the other player refuses keeps its row "Request sent" until the asker's next login, which he is not
/// told of; then the row offers "Add friend" again, and a request within a day of the refusal is refused with a word,
/// where it was taken and never delivered.
TEST(Friends, ARefusedRequestIsOfferedAgainAtTheNextLoginAndAskingAgainSoonIsRefusedWithAWord) {
  World world{Veteran()};
  const TestUser ann = world.Server().AddUser(Veteran("Ann Bramble"));
  const auto searchForAnn = [](Player& player) {
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    TapAndWait(player, "searchFriendTapButton");
    FillIn(player, "inputField", "bramble");
    TapAndWait(player, "searchButton");
    ASSERT_TRUE(IsShown("Ann Bramble"));
  };
  const auto buttonText = [](Player& player) {
    const Handle<Node> button = player.Find("applyButton");
    return button ? button->GetComponentInChildren<Label>()->Text() : std::string("(none)");
  };
  world.Play([&](Player& player) {
    searchForAnn(player);
    TapAndWait(player, "applyButton");
    ann.Ask(cmd::RemoveApplication, To<network::FriendApplicationEvent>(world.Me()));
    player.RunFor(1s);
    EXPECT_EQ(buttonText(player), "Request sent") << "the asker is not told of a refusal";
  });
  world.Play([&](Player& player) {
    searchForAnn(player);
    EXPECT_EQ(buttonText(player), "Add friend");
    player.Shot("friends_refused_offered_again");
    TapAndWait(player, "applyButton");
    EXPECT_TRUE(IsShown("No player to add")) << "a request that will not be delivered says nothing";
    EXPECT_TRUE(IsShown("Ann Bramble"));
    player.Shot("friends_refused_asked_again");
  });
  EXPECT_EQ(world.Server().Received(cmd::AddFriend).size(), 2);
  EXPECT_TRUE(ann.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().applicationlist().empty());
}

/// After a delete all, accounts that have never played fill only a fifth of the applications again, however many
/// apply: a friend's application, sent from her game, reaches the player, while the game of one more account at level 1
/// is told that the player's friend list is full.
TEST(Friends, AFriendsApplicationReachesThePlayerAfterADeleteAllWhateverNewAccountsApply) {
  constexpr int kNew = 100, kNewcomersPart = 10;
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann"));
  world.AddPlayer("laptop", Account::PastTutorial().Named("Cy"));
  std::vector<TestUser> fresh;
  for (int i = 0; i < kNew; ++i) fresh.push_back(world.Server().AddUser(Account::New()));
  const auto applyAll = [&](int first) {
    int taken = 0;
    for (int i = first; i < first + kNew / 2; ++i) {
      taken += fresh[i].Try(cmd::AddFriend, To<network::FriendRequestEvent>(world.Me())) == 0 ? 1 : 0;
    }
    return taken;
  };
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    EXPECT_EQ(applyAll(0), kNewcomersPart);
    player.WaitUntil([&] { return FriendModel::ApplyCount() == kNewcomersPart; });
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    TapAndWait(player, "applyDeleteButton");
    EXPECT_EQ(FriendModel::ApplyCount(), 0);
    EXPECT_EQ(applyAll(kNew / 2), kNewcomersPart);
    player.WaitUntil([&] { return FriendModel::ApplyCount() == kNewcomersPart; });
  });
  world.PlayOn("tablet", [&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    FriendModel::RequestAddFriend(world.Me().Id());
    player.WaitUntil([] { return IsShown("Request sent"); });
    EXPECT_FALSE(IsShown("That player's friend list is full"));
  });
  world.PlayOn("laptop", [&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    ASSERT_EQ(Hud::PlayerLevel(), 1);
    FriendModel::RequestAddFriend(world.Me().Id());
    player.WaitUntil([] { return IsShown("That player's friend list is full"); });
    player.Shot("friends_newcomer_past_his_part");
  });
  world.Play([&](Player& player) {
    player.WaitUntil([&] { return FriendModel::ApplyCount() == kNewcomersPart + 1; });
    UIMgr::ShowUI<FriendUICtrl>();
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("Requests (11)"));
    player.Shot("friends_requests_after_delete_all");
    const auto& applications = FriendModel::friendData.applicationlist();
    ASSERT_EQ(applications.size(), kNewcomersPart + 1);
    EXPECT_EQ(applications.rbegin()->player().nickname(), "Ann");
    FriendModel::RequestAgreeApplyFriend(applications.rbegin()->player());
    player.WaitUntil([&] { return FriendModel::GetPlayerData(ann.Id()) != nullptr; });
  });
  EXPECT_EQ(FriendsOf(ann), std::vector<int>{world.Me().Id()});
}

/// When both have asked, the answer to one request answers the other as well.
TEST(Friends, AnsweringOneOfTwoCrossedRequestsClearsTheOther) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann"));
  world.Me().Ask(cmd::AddFriend, To<network::FriendRequestEvent>(ann));
  ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(world.Me()));
  world.Play([&](Player& player) {
    UIMgr::ShowUI<FriendUICtrl>();
    player.WaitUntil([&] { return player.CanTap("agressButton"); });
    ann.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(world.Me()));
    player.WaitUntil([&] { return FriendModel::GetPlayerData(ann.Id()) != nullptr; });
    player.RunFor(300ms);
    EXPECT_EQ(FriendModel::ApplyCount(), 0);
    EXPECT_FALSE(player.Find("agressButton"));
    EXPECT_TRUE(IsShown("Requests") && IsShown("(1/50)"));
    player.Shot("friends_crossed_requests");
  });
}

TEST(Friends, AGuildMateGivesAReinforcementThatFightsOnceAndIsGone) {
  World world{Veteran()};
  const TestUser ann = world.Server().AddUser(Veteran("Ann").WithMonsters(kMonster, 2));
  JoinGuild(ann, FoundGuild(world.Me()));
  world.Play([&](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    player.RunFor(1s);
    GuildModel::RequestOtherPlayerAssistance("Help me!", 0);
    player.RunFor(1s);
    GuildModel::ReqeustGetGuildData();
    player.WaitUntil([] { return GuildModel::AssistanceCooldown() > 0; });
    network::GuildHelpEvent help;
    help.set_destuserid(world.Me().Id());
    help.set_monsterid(kMonster);
    help.set_lighting(1);
    ann.Ask(cmd::GuildHelp, help);
    EXPECT_EQ(ann.Try(cmd::GuildHelp, help), network::StatusGuildHelpListFull);  // a second helper is too late
  });
  EXPECT_EQ(world.Me().Saved().defensive().monsterid(), kMonster);
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GuildModel::BeAidedMonsterId() == kMonster; });
    GuildModel::ConsumeAssistanceMonster();
    EXPECT_EQ(GuildModel::BeAidedMonsterId(), 0);
    // A later guild reply does not give it back.
    GuildModel::ReqeustGetGuildData();
    player.RunFor(1s);
    EXPECT_EQ(GuildModel::BeAidedMonsterId(), 0);
  });
}

TEST(Friends, AMemberAsksInTheGuildChatAndAMateOnAnotherDeviceHelpsFromTheLine) {
  World world{Veteran()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann").WithMonsters(kMonster, 2));
  JoinGuild(ann, FoundGuild(world.Me()));
  world.Play([&](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    OpenGuildChat(player);
    TapAndWait(player, "up/assistanceButton");
    ASSERT_TRUE(UIMgr::IsOpen<RequestAssistanceUICtrl>());
    FillIn(player, "desInputField", "Reinforcements!");
    TapAndWait(player, "requestAssistanceButton");
    player.WaitUntil([] { return IsShown("Reinforcements!"); });
    EXPECT_FALSE(player.Find("requestAssistance/assistanceButton")->GetComponent<Button>()->IsUsable());
    EXPECT_TRUE(IsShown("0/1"));
    player.Shot("reinforcement_asked");
  });
  world.PlayOn("tablet", [&](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    OpenGuildChat(player);
    player.WaitUntil([] { return IsShown("Reinforcements!"); });
    const int lightning = ComUtil::GetSuppliesValue(data::VariableLightning);
    TapAndWait(player, "requestAssistance/assistanceButton");
    ASSERT_TRUE(UIMgr::IsOpen<AssistanceUICtrl>());
    TapAndWait(player, "chooseButton");
    TapAndWait(player, "buyNumericalValueButton");
    player.WaitUntil([&] { return ComUtil::GetSuppliesValue(data::VariableLightning) == lightning - 1; });
    EXPECT_FALSE(UIMgr::IsOpen<AssistanceUICtrl>());
    EXPECT_EQ(world.Me().Saved().defensive().monsterid(), kMonster);
  });
  EXPECT_EQ(world.Me().Saved().defensive().monsterid(), kMonster);
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GuildModel::BeAidedMonsterId() == kMonster; });
    OpenGuildChat(player);
    // A request that has its monster is not folded back into the guild's lines; the request panel shows it held.
    EXPECT_FALSE(IsShown("Reinforcements!"));
    TapAndWait(player, "up/assistanceButton");
    EXPECT_TRUE(player.CanTap("fullButton") && !player.CanTap("requestAssistanceButton"));
    player.Shot("reinforcement_given");
  });
}

TEST(Friends, AnOpenRequestIsRenewedBeforeItsCooldownOnlyForTheDiamondsOfTheTimeLeft) {
  constexpr int kFew = 1, kMany = 1000;
  World world{Veteran()};
  FoundGuild(world.Me());
  const auto hold = [&](int diamonds) {
    world.Me().Control("amount",
                       Json::Object{{"currency", static_cast<int>(data::VariableDiamond)}, {"amount", diamonds}});
  };
  hold(kFew);
  const auto openPanel = [](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    OpenGuildChat(player);
    TapAndWait(player, "up/assistanceButton");
    ASSERT_TRUE(UIMgr::IsOpen<RequestAssistanceUICtrl>());
  };
  world.Play([&](Player& player) {
    openPanel(player);
    TapAndWait(player, "requestAssistanceButton");
    player.WaitUntil([] { return GuildModel::AssistanceCooldown() > 0; });
    TapAndWait(player, "up/assistanceButton");
    EXPECT_TRUE(player.CanTap("addSpeedAssistanceButton") && !player.CanTap("requestAssistanceButton"));
    player.Shot("reinforcement_cooling");
    TapAndWait(player, "addSpeedAssistanceButton");  // too few diamonds: nothing happens
    EXPECT_TRUE(UIMgr::IsOpen<RequestAssistanceUICtrl>());
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableDiamond), kFew);
  });
  hold(kMany);
  world.Play([&](Player& player) {
    player.WaitUntil(GuildModel::HaveGuild);
    GuildModel::ReqeustGetGuildData();
    player.WaitUntil([] { return GuildModel::AssistanceCooldown() > 0; });
    openPanel(player);
    const int price = ComUtil::GetDiamondCountByTime(std::floor(GuildModel::AssistanceCooldown()));
    TapAndWait(player, "addSpeedAssistanceButton");
    EXPECT_FALSE(UIMgr::IsOpen<RequestAssistanceUICtrl>());
    const int left = ComUtil::GetSuppliesValue(data::VariableDiamond);
    EXPECT_LT(left, kMany - 1);
    EXPECT_NEAR(left, kMany - price, 1);  // the price falls as the cooldown runs
    player.WaitUntil([&] { return static_cast<int>(world.Me().Saved().game().currencymaterial().diamond()) == left; });
  });
}

TEST(Friends, TheHelpPanelSendsAMonsterForLightning) {
  World world{Veteran().WithMonsters(kMonster, 2)};
  const TestUser ann = AMateAsksForHelp(world);
  world.Play([&](Player& player) {
    OpenHelpPanel(player, ann);
    const int lightning = ComUtil::GetSuppliesValue(data::VariableLightning);
    player.Shot("reinforcement_help");
    // The panel's title stands on its plate alone, not a second time above the list.
    EXPECT_FALSE(player.Find("AssistanceUI/assistanceText"));
    TapAndWait(player, "chooseButton");
    player.Shot("reinforcement_quick_help");
    TapAndWait(player, "buyNumericalValueButton");
    player.WaitUntil([&] { return ComUtil::GetSuppliesValue(data::VariableLightning) == lightning - 1; });
    EXPECT_FALSE(UIMgr::IsOpen<AssistanceUICtrl>());
  });
  EXPECT_EQ(ann.Saved().defensive().monsterid(), kMonster);
}

TEST(Friends, TheHelpPanelSaysWhyItListsNoMonster) {
  World world{Veteran()};
  const TestUser ann = AMateAsksForHelp(world);
  world.Play([&](Player& player) {
    ASSERT_EQ(MyMonsterModel::MonsterCount(), 0);
    OpenHelpPanel(player, ann);
    EXPECT_TRUE(IsShown("You have no monsters to send yet."));
    EXPECT_FALSE(IsShown("low enough"));
    player.Shot("reinforcement_help_no_monster");
  });
}

TEST(Friends, ALoanStaysOutOfAFightAgainstItsLender) {
  World world{Fighter()};
  const TestUser ann = world.Server().AddUser(Veteran("Ann").WithMonsters(kMonster, 2));
  JoinGuild(ann, FoundGuild(world.Me()));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil(GuildModel::HaveGuild);
    OpenGuildChat(player);
    GuildModel::RequestOtherPlayerAssistance("Help me!", 0);
    player.RunFor(1s);
    network::GuildHelpEvent help;
    help.set_destuserid(world.Me().Id());
    help.set_monsterid(kMonster);
    help.set_lighting(1);
    ann.Ask(cmd::GuildHelp, help);
    // The borrower is told who lent it.
    player.WaitUntil([] { return IsShown("Ann sent you a Lv.2"); });
    player.WaitUntil([] { return GuildModel::BeAidedMonsterId() == kMonster; });

    PostFriendlyMatch(ann);
    player.WaitUntil([&] { return GuildModel::allFriendMatchDic.Find(ann.Id()) != nullptr; });
    player.RunFor(1s);
    player.WaitUntil([&] { return player.CanTap("attackButton"); });
    TapAndWait(player, "attackButton");
    player.WaitUntil([] { return BattleSystem::CurrentType() == BattleType::Fencing && !MapMgr::loadingMap; }, 100s);
    player.RunFor(2s);
    EXPECT_FALSE(BattleModel::ReinforceData());  // Ann's own monster does not attack her
    player.Shot("loan_against_lender");
    player.Tap("surrenderButton");
    player.WaitUntil([] { return BattleSystem::CurrentProgress() == BattleProgress::Completed; }, 100s);
  });
  EXPECT_EQ(world.Me().Saved().defensive().monsterid(), kMonster);  // kept for another fight
}

TEST(Friends, TheLastGuildLineScrollsAboveTheGuildButtons) {
  World world{Fighter()};
  const TestUser ann = world.AddPlayer("tablet", Veteran("Ann"));
  JoinGuild(ann, FoundGuild(world.Me()));
  for (int i = 0; i < 8; ++i) {
    network::ChatMessageEvent line;
    line.set_channel(data::ChatChannelGuild);
    line.set_type(data::ChatMessageTypeText);
    line.set_content("Line " + std::to_string(i));
    ann.Ask(cmd::ChatSendEvent, line);
  }
  PostFriendlyMatch(ann);
  world.Play([&](Player& player) {
    player.WaitUntil([&] { return GuildModel::allFriendMatchDic.Find(ann.Id()) != nullptr; });
    OpenGuildChat(player);
    player.RunFor(1s);
    EXPECT_TRUE(player.CanTap("up/assistanceButton") && player.CanTap("up/friendShipWarButton"));
    // The newest card, at the end of the list, is not covered by them.
    const auto rectOf = [&](std::string_view name) {
      return player.Find(name)->GetComponent<RectTransform>()->ScreenRect();
    };
    for (const std::string_view card : {"checkButton", "attackButton"}) {
      for (const std::string_view button : {"up/assistanceButton", "up/friendShipWarButton"}) {
        EXPECT_FALSE(rectOf(card).Overlaps(rectOf(button))) << card << " lies under " << button;
      }
    }
    player.Shot("guild_chat_last_card");
  });
}

TEST(Friends, AGuildJoinedFromTheFinderShowsWhatItsChatHeldAtOnce) {
  World world{Fighter()};
  const TestUser ann = world.Server().AddUser(Veteran("Ann"));
  FoundGuild(ann);
  network::ChatMessageEvent line;
  line.set_channel(data::ChatChannelGuild);
  line.set_type(data::ChatMessageTypeText);
  line.set_content("Said before you came");
  ann.Ask(cmd::ChatSendEvent, line);
  PostFriendlyMatch(ann);
  world.Play([&](Player& player) {
    JoinFromTheFinder(player, "Acorns");
    if (HasFatalFailure()) return;
    // The mate's offer may be taken up without signing in again.
    OpenGuildChat(player);
    player.WaitUntil([&] { return player.CanTap("attackButton") && IsShown("Said before you came"); });
    player.Shot("guild_chat_just_joined");
    player.Tap("attackButton");
    player.WaitUntil([] { return BattleSystem::CurrentType() == BattleType::Fencing; }, 100s);
  });
}

TEST(Friends, AGuildLeftTakesItsOffersAndRequestsAlongOutOfTheNextGuildsChat) {
  World world{Fighter()};
  const TestUser ann = AMateAsksForHelp(world);
  PostFriendlyMatch(ann);
  const TestUser bob = world.Server().AddUser(Veteran("Bob"));
  FoundGuild(bob, "Birches");
  network::ChatMessageEvent line;
  line.set_channel(data::ChatChannelGuild);
  line.set_type(data::ChatMessageTypeText);
  line.set_content("Birches say hello");
  world.Play([&](Player& player) {
    player.WaitUntil([&] {
      return GuildModel::allFriendMatchDic.Find(ann.Id()) && GuildModel::GetOtherAssistanceMonsterList(ann.Id());
    });
    GuildModel::RequestLeaveGuild({});
    player.WaitUntil([] { return !GuildModel::HaveGuild(); });
    EXPECT_FALSE(GuildModel::allFriendMatchDic.Find(ann.Id()));
    EXPECT_FALSE(GuildModel::GetOtherAssistanceMonsterList(ann.Id()));
    // Past the wait before joining again; the new guild has a line in its chat, among which the old guild's offer
    // and request would have been folded.
    player.Skip(25h);
    bob.Ask(cmd::ChatSendEvent, line);
    JoinFromTheFinder(player, "Birches");
    if (HasFatalFailure()) return;
    OpenGuildChat(player);
    player.WaitUntil([] { return IsShown("Birches say hello"); });
    player.RunFor(1s);
    player.Shot("guild_chat_after_another_guild");
    EXPECT_FALSE(IsShown("Try my walls!"));
    EXPECT_FALSE(IsShown("Anybody?"));
    EXPECT_FALSE(player.Find("checkButton"));
    EXPECT_FALSE(player.Find("requestAssistance"));
  });
}

/// A member looks at a friendly match's map and goes back, again and again as fast as the guild chat and the map let
/// him, one look more than the server takes at once: each goes behind the clouds to the map and back, so that none
/// comes near one a second, and the server refuses none.
TEST(Friends, LooksAtAnOffersMapAsFastAsTheChatMakesThemAreNeverRefused) {
  World world{Fighter()};
  const TestUser ann = AMatePostsAFriendlyMatch(world);
  constexpr size_t kLooks = 11;
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([&] { return GuildModel::allFriendMatchDic.Find(ann.Id()) != nullptr; });
    for (size_t look = 0; look < kLooks; ++look) {
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; }, 100s);
      UIMgr::ShowUI<ChatUICtrl>(data::ChatChannelGuild);
      player.WaitUntil([&] { return player.CanTap("checkButton"); });
      player.Tap("checkButton");
      player.WaitUntil([] { return BattleSystem::CurrentType() == BattleType::Display && !MapMgr::loadingMap; }, 100s);
      player.WaitUntil([&] { return player.CanTap("returnButton"); });
      player.Tap("returnButton");
    }
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; }, 100s);
    EXPECT_EQ(world.Server().Received(cmd::GetFriendFightTerrain).size(), kLooks);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
    EXPECT_EQ(GameMgr::LaunchType(), LaunchTypeEnum::None);
  });
}

/// On a slow network the map does not come at once, and a member taps the offer's look again and again: the waiting
/// screen takes the taps, one look is asked for, and the map comes when its answer does.
TEST(Friends, ALookTappedAgainAndAgainWhileItsMapIsOnItsWayIsAskedOnce) {
  World world{Fighter()};
  const TestUser ann = AMatePostsAFriendlyMatch(world);
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([&] { return GuildModel::allFriendMatchDic.Find(ann.Id()) != nullptr; });
    UIMgr::ShowUI<ChatUICtrl>(data::ChatChannelGuild);
    player.WaitUntil([&] { return player.CanTap("checkButton"); });
    const Vec2 check = player.Locate("checkButton");
    world.Server().Withhold(cmd::GetFriendFightTerrain);
    for (int tap = 0; tap < 12; ++tap) {
      player.Tap(check);
      player.Step(2);
    }
    EXPECT_EQ(world.Server().Received(cmd::GetFriendFightTerrain).size(), 1u);
    world.Server().Release();
    player.WaitUntil([] { return BattleSystem::CurrentType() == BattleType::Display && !MapMgr::loadingMap; }, 100s);
    EXPECT_FALSE(UIMgr::IsOpen<LinkServerUICtrl>());
    EXPECT_EQ(world.Server().Received(cmd::GetFriendFightTerrain).size(), 1u);
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
  });
}

TEST(Friends, AFriendlyMatchIsPostedLookedAtFoughtAndReplayed) {
  World world{Fighter()};
  const TestUser ann = AMatePostsAFriendlyMatch(world);
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([&] { return GuildModel::allFriendMatchDic.Find(ann.Id()) != nullptr; });
    const std::string matchId = (*GuildModel::allFriendMatchDic.Find(ann.Id()))->matchid();
    OpenGuildChat(player);
    player.Shot("friendly_match_offer");
    TapAndWait(player, "checkButton");
    player.WaitUntil([] { return BattleSystem::CurrentType() == BattleType::Display && !MapMgr::loadingMap; }, 100s);
    player.RunFor(3s);
    player.Shot("friendly_match_look");
    player.Tap("attackButton");
    player.WaitUntil([] { return BattleSystem::CurrentType() == BattleType::Fencing; });
    player.RunFor(2s);
    player.Tap("surrenderButton");
    player.WaitUntil([] { return BattleSystem::CurrentProgress() == BattleProgress::Completed; }, 100s);
    player.Shot("friendly_match_settled");
    EXPECT_EQ(world.Server().Received(cmd::FriendMatchRequestEnd).size(), 1);

    GameMgr::InMainScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; }, 100s);
    OpenGuildChat(player);
    player.WaitUntil([&] { return player.CanTap("playBackButton"); });
    EXPECT_FALSE(player.Find("checkButton"));  // the offer has gone with its result
    player.Shot("friendly_match_result");
    TapAndWait(player, "playBackButton");
    player.WaitUntil([] { return BattleSystem::CurrentType() == BattleType::FencingReply && !MapMgr::loadingMap; },
                     100s);
    // The clouds part before the replay can be seen, and the surrendered match is soon over.
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });
    player.RunFor(300ms);
    player.Shot("friendly_match_replay");
    EXPECT_FALSE(player.Find("combatUnitList")) << "the bar of cards, though the match played none";
  });
  // The match is taken once.
  network::FriendMatchFightEvent again;
  again.set_id(world.Server().Read<data::GuildFriendMatchBroadcastData>("friendly-1").match().matchid());
  EXPECT_EQ(world.Me().Try(cmd::FriendMatchFight, again), network::StatusFriendMatchAttacked);

  world.Play([&](Player& player) {
    UIMgr::ShowUI<FriendlyMatchUICtrl>();
    player.RunFor(1s);
    player.Shot("friendly_match_post");
    TapAndWait(player, "requestFriendlyMatchButton");
    GuildModel::ReqeustGetGuildData();
    player.WaitUntil([] { return GuildModel::FriendMatchCooldown() > 0; });
    UIMgr::ShowUI<FriendlyMatchUICtrl>();
    player.RunFor(1s);
    EXPECT_TRUE(player.CanTap("requestFriendlyMatchAddSpeedButton") && !player.Find("requestFriendlyMatchButton"));
    // The time left reads clear of the text above and of the button that it belongs to, on the window's paper rather
    // than across its rim.
    const auto rectOf = [&](std::string_view name) {
      return player.Find(name)->GetComponent<RectTransform>()->ScreenRect();
    };
    const Rect time = rectOf("requestFriendlyMatchAddSpeedTimeText");
    EXPECT_FALSE(time.Overlaps(rectOf("desInputField")));
    EXPECT_FALSE(time.Overlaps(rectOf("requestFriendlyMatchAddSpeedButton")));
    EXPECT_EQ(time.Intersection(rectOf("FriendlyMatchUI/paper")), time) << "the time left runs off the paper";
    player.Shot("friendly_match_cooling");
  });
}

namespace {

/// What a result cell of the guild's chat names, attacker first: each side's name and level.
std::vector<std::string> Named(FriendlyMatchResultItem& item) {
  std::vector<std::string> shown;
  for (const std::string_view side : {"attackPlayer", "beAttackPlayer"}) {
    for (const Handle<Label>& label : item.GetNode().GetComponentsInChildren<Label>()) {
      if (label->GetNode().Name() == std::string(side) + "Text") shown.push_back(label->Text());
    }
    for (const Handle<KDAvatarComponent>& avatar : item.GetNode().GetComponentsInChildren<KDAvatarComponent>()) {
      if (avatar->GetNode().Name() == std::string(side) + "Avatar") shown.push_back(avatar->levelText->Text());
    }
  }
  return shown;
}

}  // namespace

TEST(Friends, AResultCellDrawnAgainNamesNoOtherPlayerForASideWhoHasLeftTheGuild) {
  World world{Fighter()};
  const TestUser ann = world.Server().AddUser(Veteran("Ann"));
  const TestUser carl = world.Server().AddUser(Veteran("Carl"));  // of no guild, as one who has left it
  JoinGuild(ann, FoundGuild(world.Me()));
  PostFriendlyMatch(ann);
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([&] { return GuildModel::allFriendMatchDic.Find(ann.Id()) != nullptr; });
    OpenGuildChat(player);
    TapAndWait(player, "attackButton");
    player.WaitUntil([] { return BattleSystem::CurrentType() == BattleType::Fencing && !MapMgr::loadingMap; }, 100s);
    player.RunFor(2s);
    player.Tap("surrenderButton");
    player.WaitUntil([] { return BattleSystem::CurrentProgress() == BattleProgress::Completed; }, 100s);
    GameMgr::InMainScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; }, 100s);
    OpenGuildChat(player);
    player.WaitUntil([&] { return player.CanTap("playBackButton"); });
    const auto cells = UIMgr::GetUI<ChatUICtrl>()->GetNode().GetComponentsInChildren<FriendlyMatchResultItem>();
    ASSERT_EQ(cells.size(), 1u);
    FriendlyMatchResultItem& cell = *cells.front();
    EXPECT_EQ(Named(cell), (std::vector<std::string>{"Tester", "10", "Ann", "10"}));

    // The list draws other lines in the cell as it scrolls: results of matches with a side who has left the guild,
    // whom the guild's members no longer name.
    const auto result = [](int attacker, int defender) {
      auto line = MakeRef<PlayerChatData>();
      line->userId = attacker;
      line->friendMatch = {.matchId = "friendly-9", .defensiveId = defender, .stars = 1, .attackId = attacker};
      return line;
    };
    cell.InitData(result(world.Me().Id(), carl.Id()));
    EXPECT_EQ(Named(cell), (std::vector<std::string>{"Tester", "10", "", ""})) << "Ann in the place of Carl";
    cell.InitData(result(carl.Id(), ann.Id()));
    EXPECT_EQ(Named(cell), (std::vector<std::string>{"", "", "Ann", "10"})) << "Tester in the place of Carl";
    cell.InitData(result(carl.Id(), carl.Id()));
    EXPECT_EQ(Named(cell), (std::vector<std::string>{"", "", "", ""}));
  });
}
