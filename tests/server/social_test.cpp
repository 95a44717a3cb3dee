// Friends, mail, the leaderboards and guild reinforcements, without a client.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/server/test_server.h"

namespace {

template <class Event>
Event To(const TestUser& user) {
  Event event;
  event.set_destuserid(user.Id());
  return event;
}

Account Veteran() { return Account::PastTutorial().AtLevel(10); }

TEST(Social, FriendshipsHaveTwoSidesAndAnApplicationIsMadeOnce) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  EXPECT_EQ(ann.Try(cmd::AddFriend, To<network::FriendRequestEvent>(ann)), network::StatusFriendDestUserNotExisted);
  ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(bob));
  EXPECT_EQ(ann.Try(cmd::AddFriend, To<network::FriendRequestEvent>(bob)), network::StatusFriendAlreadyInApplication);
  EXPECT_EQ(ann.Try(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(bob)),
            network::StatusFriendUserNotInList);
  bob.Ask(cmd::AgreeApplication, To<network::AgreeFriendRequestEvent>(ann));
  const auto annFriends = ann.Ask<network::GetFriendDataResponse>(cmd::GetFriendData);
  ASSERT_EQ(annFriends.data().friendlist_size(), 1);
  EXPECT_EQ(annFriends.data().friendlist(0).userid(), static_cast<uint32_t>(bob.Id()));
  EXPECT_EQ(ann.Try(cmd::AddFriend, To<network::FriendRequestEvent>(bob)), network::StatusFriendDestUserExisted);

  ann.Ask(cmd::DeleteFriend, To<network::FriendDeleteEvent>(bob));
  EXPECT_EQ(bob.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().friendlist_size(), 0);

  // A refusing player takes applications silently and never sees them.
  network::UpdateApplyFlagEvent refuse;
  refuse.set_apply(true);
  bob.Ask(cmd::UpdateApplyFlag, refuse);
  ann.Ask(cmd::AddFriend, To<network::FriendRequestEvent>(bob));
  EXPECT_EQ(bob.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().applicationlist_size(), 0);
}

TEST(Social, AVisitCarriesBothMapsOfAnyPlayer) {
  TestServer server;
  const TestUser ann = server.AddUser(), bob = server.AddUser();
  network::VisitFriendEvent visit;
  visit.set_userid(bob.Id());
  const auto reply = ann.Ask<network::VisitFriendResponse>(cmd::VisitFriend, visit);
  EXPECT_TRUE(reply.has_base() && reply.camp().has_mapsize() && reply.defensive().has_size());
}

TEST(Social, AClaimedMailPaysOnceAndAnOpenedOneIsGone) {
  TestServer server;
  const TestUser ann = server.AddUser();
  const auto mails = ann.Ask<data::MailData>(cmd::GetMailList);
  ASSERT_EQ(mails.list_size(), 5);
  const auto gift = std::ranges::find_if(mails.list(), [](const auto& mail) { return mail.reward_size() > 0; });
  const auto note = std::ranges::find_if(mails.list(), [](const auto& mail) { return mail.reward_size() == 0; });

  network::GetMailRewardAndDeleteEvent claim;
  claim.add_list(gift->onlyid());
  EXPECT_GT(ann.Ask<network::CommonRewardResponse>(cmd::GetMailReward, claim).reward().ByteSizeLong(), 0u);
  EXPECT_EQ(ann.Try(cmd::GetMailReward, claim), network::StatusIdNotExist);

  network::DeleteMailWithoutRewardEvent open;
  open.set_onlyid(note->onlyid());
  ann.Ask(cmd::DeleteMail, open);
  EXPECT_EQ(ann.Ask<data::MailData>(cmd::GetMailList).list_size(), 3);
}

TEST(Social, TheBoardsComeTogetherInTrophyOrderWithinTheirSeason) {
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().With(data::VariablePVPPoints, 300));
  server.AddUser(Account::PastTutorial().With(data::VariablePVPPoints, 900));
  const auto reply = ann.Ask<network::GetRankResponse>(cmd::GetRank);
  const auto& players = reply.trophy().list();
  EXPECT_TRUE(std::ranges::is_sorted(players, std::greater{}, &data::PlayerData::trophy));
  EXPECT_LT(reply.trophy().starttime(), reply.trophy().endtime());
  ASSERT_GT(reply.guild().list_size(), 0);  // the seeded guilds
  EXPECT_TRUE(reply.guild().list(0).has_base() && !reply.guild().list(0).leadername().empty());
}

TEST(Social, AReinforcementIsGivenOnceAndStaysUntilItHasFought) {
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()), bob = server.AddUser(Veteran().WithMonsters(520302));
  const TestUser cay = server.AddUser(Veteran().WithMonsters(520302));
  network::CreateGuildEvent found;
  found.mutable_data()->set_name("Acorns");
  found.mutable_data()->set_language(102);
  found.mutable_data()->set_icon(1);
  const std::string guildId = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, found).data().id();
  network::JoinGuildEvent join;
  join.set_guildid(guildId);
  bob.Ask(cmd::JoinGuild, join);
  cay.Ask(cmd::JoinGuild, join);

  network::GuildRequestHelpEvent request;
  request.set_content("Help!");
  ann.Ask(cmd::RequestGuildHelp, request);
  network::GuildHelpEvent help = To<network::GuildHelpEvent>(ann);
  help.set_monsterid(520302);
  help.set_lighting(1);
  bob.Ask(cmd::GuildHelp, help);
  EXPECT_EQ(cay.Try(cmd::GuildHelp, help), network::StatusGuildHelpListFull);
  EXPECT_EQ(ann.Saved().defensive().monsterid(), 520302u);
  const auto guild = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
  ASSERT_TRUE(guild.reinforcement().contains(ann.Id()));
  EXPECT_EQ(guild.reinforcement().at(ann.Id()).level(), 4u);  // the limit of level 10 in RoleLevel
  // Asking again while the monster waits to fight is refused.
  EXPECT_EQ(ann.Try(cmd::RequestGuildHelp, request), network::StatusGuildHelpListFull);
}

}  // namespace
