#include "game/common/com_util/supplies.h"
#include "game/ranking/leaderboard_model.h"
#include "game/ranking/leaderboard_ui_ctrl.h"
#include "game/ranking/rank_des_ui_ctrl.h"
#include "support/journey/launch.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"

namespace {

void TapAndWait(Player& player, std::string_view widget) {
  player.Tap(widget);
  player.RunFor(600ms);
}

void OpenBoards(Player& player) {
  player.WaitUntil([] { return !LeaderboardModel::personData->rankingPersonList.empty(); });
  UIMgr::ShowUI<LeaderboardUICtrl>(LeaderboardEnum::Self);
  player.RunFor(1s);
}

std::optional<int> ChangeOf(int userId) {
  for (const auto& row : LeaderboardModel::personData->rankingPersonList) {
    if (std::cmp_equal(row->userid(), userId)) return LeaderboardModel::personData->ChangeOf(row);
  }
  return std::nullopt;
}

/// The board opens at its top: the first place stands whole under the tabs.
void ExpectTheFirstRowWhole(Player& player, Player::Where where = Player::Where::current()) {
  const auto& list = *player.Find("leaderboardScrollView")->GetComponent<KDScrollView>();
  const Handle<LeaderboardItem> first = list.GetItem<LeaderboardItem>(0);
  ASSERT_TRUE(first) << "at " << where.line();
  const Rect view = list.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_LE(first->GetComponent<RectTransform>()->ScreenRect().max.y, view.max.y) << "at " << where.line();
  EXPECT_TRUE(IsShown("Bob")) << "at " << where.line();
}

}  // namespace

TEST(Ranking, BothBoardsShowPlacesMovementAndTheOwnRow) {
  World world{Account::PastTutorial().AtLevel(12).Named("Tester")};
  const TestUser ann = world.Server().AddUser(Account::PastTutorial().Named("Ann").With(data::VariablePVPPoints, 2000));
  const TestUser bob = world.Server().AddUser(Account::PastTutorial().Named("Bob").With(data::VariablePVPPoints, 1900));
  world.Play([&](Player& player) {
    OpenBoards(player);
    // Nobody had been seen before, so each counts as a climb from past the end of the board's places, below which
    // stands the player's own row when he is not among them, as the world's own players fill the board.
    const int rows = static_cast<int>(LeaderboardModel::personData->rankingPersonList.size());
    EXPECT_EQ(ChangeOf(ann.Id()), PersonLeaderboardData::isHasUser ? rows : rows - 1);
    ExpectTheFirstRowWhole(player);
    EXPECT_EQ(LeaderboardModel::GetPlayerRanking(ann.Id()), 1);
    player.Shot("ranking_players");
    // The button that leads to the own row stands beside the board, over none of its rows.
    const Handle<Node> jump = player.Find("guideButtonLow");
    ASSERT_TRUE(jump && jump->ActiveInHierarchy());
    const Rect button = jump->GetComponent<RectTransform>()->ScreenRect();
    for (const Handle<LeaderboardItem>& row :
         player.Find("leaderboardScrollView")->GetComponentsInChildren<LeaderboardItem>()) {
      if (!row->GetNode().ActiveInHierarchy()) continue;
      EXPECT_FALSE(row->GetComponent<RectTransform>()->ScreenRect().Overlaps(button))
          << "the row of " << row->GetNode().FindDescendant("playerName")->GetComponent<Label>()->Text()
          << " is covered";
    }
    TapAndWait(player, "allianceLeaderboardLabelButton");
    EXPECT_TRUE(IsShown("Sprout Club"));
    player.Shot("ranking_guilds");
    TapAndWait(player, "rankDesButton");
    // The player's own tier shows its trophies where the other tiers show theirs.
    const Rect own = player.Find("tagertRankText")->GetComponent<RectTransform>()->ScreenRect();
    const Rect tier = player.Find("bronzeMountText")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(own.Center().x, tier.Center().x, 1);
    EXPECT_NEAR(own.Center().y, tier.Center().y, 1);
    player.Shot("ranking_ranks");
    TapAndWait(player, "RankDesUI/closeButton");
  });
  bob.Edit([](SavedGame& game) { game.set_trophy(2100); });
  world.Play([&](Player& player) {
    OpenBoards(player);
    EXPECT_EQ(LeaderboardModel::GetPlayerRanking(bob.Id()), 1);
    EXPECT_EQ(ChangeOf(bob.Id()), 1);
    EXPECT_EQ(ChangeOf(ann.Id()), -1);
    ExpectTheFirstRowWhole(player);
    player.Shot("ranking_movement");
  });
}

/// A player whose game connection drops again and again reconnects each time as soon as the reconnect screen lets him:
/// each reconnection asks for both boards again, more of them in all than the server takes at once, and the server
/// refuses none, so that each shows both boards anew.
TEST(Ranking, TheBoardsOfEachReconnectionAsFastAsTheGameReconnectsAreNeverRefused) {
  World world{Account::PastTutorial().AtLevel(12).Named("Tester")};
  constexpr size_t kReconnections = 8;
  world.Play([&](Player& player) {
    player.WaitUntil([] { return !LeaderboardModel::personData->rankingPersonList.empty(); });
    for (size_t again = 0; again < kReconnections; ++again) {
      const Ref<PersonLeaderboardData> players = LeaderboardModel::personData;
      const Ref<GuildLeaderboardData> guilds = LeaderboardModel::guildData;
      world.Server().DropGameSocket();
      Reconnect(player);
      player.WaitUntil(
          [&] { return LeaderboardModel::personData != players && LeaderboardModel::guildData != guilds; });
    }
    EXPECT_EQ(world.Server().Received(cmd::GetRank).size(), 2 * (kReconnections + 1));
  });
}

TEST(Ranking, APlayerOffTheBoardFindsHisOwnRowAtItsEnd) {
  World world{Account::PastTutorial().AtLevel(12).Named("Tester")};
  for (int i = 0; i < 50; ++i) {
    world.Server().AddUser(
        Account::PastTutorial().Named("Rival " + std::to_string(i)).With(data::VariablePVPPoints, 100 + i));
  }
  world.Play([&](Player& player) {
    OpenBoards(player);
    EXPECT_FALSE(PersonLeaderboardData::isHasUser);
    const auto& rows = LeaderboardModel::personData->rankingPersonList;
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows.back()->userid(), static_cast<uint32_t>(world.Me().Id()));
    TapAndWait(player, "guideButtonLow");
    EXPECT_TRUE(IsShown("Not on the board"));
    player.Shot("ranking_own_row");
    TapAndWait(player, "allianceLeaderboardLabelButton");
    TapAndWait(player, "selfLeaderboardLabelButton");
    EXPECT_EQ(rows.size(), 51u);  // drawn again, still one own row
  });
}

TEST(Ranking, TheOwnRowIsReachedAfterTheHourlyRefreshOfAnOpenBoard) {
  World world{Account::PastTutorial().AtLevel(12).Named("Tester")};
  for (int i = 0; i < 50; ++i) {
    world.Server().AddUser(
        Account::PastTutorial().Named("Rival " + std::to_string(i)).With(data::VariablePVPPoints, 100 + i));
  }
  world.Play([&](Player& player) {
    OpenBoards(player);
    ASSERT_FALSE(PersonLeaderboardData::isHasUser);
    const Ref<PersonLeaderboardData> drawn = LeaderboardModel::personData;
    // The hourly refresh redraws the open board at once and asks again; the answer replaces the board's record,
    // which has no own row yet, while the list still shows the one that was drawn, own row and all.
    player.Skip(61min);
    player.WaitUntil([&] { return LeaderboardModel::personData != drawn; });
    TapAndWait(player, "guideButtonLow");
    EXPECT_TRUE(IsShown("Not on the board"));
    player.Shot("ranking_own_row_refreshed");
  });
}

TEST(Ranking, TheJumpToTheOwnRowLandsOnItAfterTheHourlyRefreshMovedHisPlace) {
  World world{Account::PastTutorial().AtLevel(12).Named("Tester").With(data::VariablePVPPoints, 1000)};
  std::vector<TestUser> rivals;
  for (int i = 0; i < 50; ++i) {
    rivals.push_back(world.Server().AddUser(
        Account::PastTutorial().Named("Rival " + std::to_string(i)).With(data::VariablePVPPoints, 100 + i)));
  }
  world.Play([&](Player& player) {
    OpenBoards(player);
    ASSERT_TRUE(PersonLeaderboardData::isHasUser);
    const int drawnPlace = PersonLeaderboardData::userIndex;
    const Ref<PersonLeaderboardData> drawn = LeaderboardModel::personData;
    // Thirty rivals pass the player before the hourly refresh, whose answer puts him thirty places lower on a board
    // that the list does not show yet: the list still shows him where he was.
    for (int i = 20; i < 50; ++i) rivals[i].Edit([i](SavedGame& game) { game.set_trophy(2000 + i); });
    player.Skip(61min);
    player.WaitUntil([&] { return LeaderboardModel::personData != drawn; });
    ASSERT_EQ(PersonLeaderboardData::userIndex, drawnPlace + 30);
    auto& list = *player.Find("leaderboardScrollView")->GetComponent<KDScrollView>();
    const Rect view = list.GetComponent<RectTransform>()->ScreenRect();
    const auto ownRowInSight = [&] {
      for (const Handle<LeaderboardItem>& row : list.ItemList<LeaderboardItem>()) {
        if (row->IsOwn() && row->GetNode().ActiveInHierarchy() &&
            row->GetComponent<RectTransform>()->ScreenRect().Overlaps(view)) {
          return true;
        }
      }
      return false;
    };
    list.MoveToTargetPositionAnimated(list.DataCount() - 1, false);
    player.RunFor(600ms);
    ASSERT_FALSE(ownRowInSight());
    TapAndWait(player, "guideButtonHigh");
    EXPECT_TRUE(ownRowInSight()) << "the jump landed on another row";
    player.Shot("ranking_own_row_moved");
  });
}

TEST(Ranking, AGuildsTierFollowsTheTrophiesOfItsMembers) {
  const auto founder = [](std::string name, int trophies) {
    return Account::PastTutorial()
        .Named(std::move(name))
        .AtLevel(12)
        .With(data::VariableDiamond, 500)
        .With(data::VariablePVPPoints, trophies);
  };
  World world{founder("Tester", 1250)};
  const TestUser ann = world.Server().AddUser(founder("Ann", 3600));
  const auto found = [](const TestUser& president, std::string name) {
    network::CreateGuildEvent event;
    event.mutable_data()->set_name(std::move(name));
    event.mutable_data()->set_language(102);
    event.mutable_data()->set_icon(3);
    president.Ask<network::GuildDataResponse>(cmd::CreateGuild, event);
  };
  found(world.Me(), "Oak Hollow");
  found(ann, "High Tide");
  world.Play([&](Player& player) {
    OpenBoards(player);
    TapAndWait(player, "allianceLeaderboardLabelButton");
    const auto tierOf = [](std::string_view guild) -> std::optional<uint32_t> {
      for (const auto& item : LeaderboardModel::guildData->rankingGuildList) {
        if (item->base().name() == guild) return item->base().rank();
      }
      return std::nullopt;
    };
    EXPECT_EQ(tierOf("Oak Hollow"), 2u);  // gold
    EXPECT_EQ(tierOf("High Tide"), 6u);   // king
    EXPECT_TRUE(IsShown("King"));
    player.Shot("ranking_guild_tiers");
  });
}
