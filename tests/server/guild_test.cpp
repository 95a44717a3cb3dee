// Finding, founding, joining, running and leaving guilds, and the guild shop, without a client.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

// Runs the guild commands against a test server that each test starts for itself, with fresh
// accounts as the players. The small helpers build the request events. The tests then read the
// typed reply with Ask, the status code with Try, and what the server keeps with Saved. Steps
// build on each other within a test: a join, an appointment or a spent request changes what the
// next line may expect, so their order matters. Time passes by server.Advance where a test needs
// it, and the tests of pace send through WireClient connections and count the answers exactly.
constexpr int kEnglish = 102;

// The 120 diamonds pay for more than one founding: the founding test sees 70 left, a price of 50.
// A second founding is therefore never refused for want of diamonds.
Account Veteran() { return Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 120); }

network::GuildDataListResponse Recommended(const TestUser& user, int language = kEnglish) {
  network::RecommendGuildEvent event;
  event.set_language(language);
  return user.Ask<network::GuildDataListResponse>(cmd::RecommendGuild, event);
}

// Expects exactly one match. A miss is recorded as a failure but does not stop the test: the
// caller goes on with an empty guild, whose id is empty too.
data::GuildData Named(const TestUser& user, const std::string& name) {
  network::SearchGuildEvent event;
  event.set_name(name);
  const auto found = user.Ask<network::GuildDataListResponse>(cmd::SearchGuild, event);
  EXPECT_EQ(found.list_size(), 1) << name;
  return found.list_size() > 0 ? found.list(0) : data::GuildData();
}

// With apply set, a join only files an application, which an officer must admit; without it, a
// player joins at once. The same data also serves as the body of an edit, so that an edit can
// differ from the founding in one field alone.
network::CreateGuildEvent Founding(const std::string& name, bool apply = false) {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name(name);
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(4);
  event.mutable_data()->mutable_condition()->set_apply(apply);
  return event;
}

network::JoinGuildEvent Joining(const std::string& guildId) {
  network::JoinGuildEvent event;
  event.set_guildid(guildId);
  return event;
}

network::AppointGuildMemberEvent Appointing(const TestUser& user, config::PositionId position) {
  network::AppointGuildMemberEvent event;
  event.set_userid(user.Id());
  event.set_position(position);
  return event;
}

// Fits any event that names its player by userid alone; here those are the admission and the
// removal.
template <class Event>
Event About(const TestUser& user) {
  Event event;
  event.set_userid(user.Id());
  return event;
}

// Asks the server anew each time, so a reading after a restart shows what was kept.
int Bounty(const TestUser& user) {
  return user.Ask<network::GetUserGuildPrivateDataResponse>(cmd::GetUserGuildPrivateData).data().bounty();
}

TEST(GuildServer, APlayerAloneFindsGuildsOfEveryKindInHisLanguage) {
  TestServer server;
  const TestUser me = server.AddUser(Veteran());
  const auto guilds = Recommended(me);
  ASSERT_GE(guilds.list_size(), 7);
  // Each flag is raised by at least one guild of the list, and one guild may raise several: a
  // guild of 30 that lets anybody in counts as both open and full.
  bool open = false, approval = false, closed = false, byLevel = false, full = false;
  for (const data::GuildData& guild : guilds.list()) {
    const data::GuildBaseData& base = guild.basedata();
    EXPECT_EQ(base.language(), kEnglish);
    // The count is held apart from the list of players, so the two must agree.
    EXPECT_EQ(base.membercount(), guild.playerlist().list_size()) << base.name();
    EXPECT_TRUE(base.has_condition()) << base.name();
    const auto president =
        std::ranges::find(guild.playerlist().list(), config::PositionIdPresident, &data::GuildPlayerItem::position);
    // Must stop the test, since the next line reads through the iterator.
    ASSERT_NE(president, guild.playerlist().list().end()) << base.name();
    EXPECT_EQ(president->playerdata().userid(), base.leaderid());
    const data::GuildJoinCondition& rule = base.condition();
    open |= rule.join() == data::GuildJoinNil && !rule.apply();
    approval |= rule.apply();
    closed |= rule.join() == data::GuildJoinRefuse;
    byLevel |= rule.join() == data::GuildJoinByLevel && rule.level() > 0;
    full |= base.membercount() >= 30;
  }
  EXPECT_TRUE(open && approval && closed && byLevel && full);
  EXPECT_EQ(Recommended(me, 101).list(0).basedata().language(), 101);
}

TEST(GuildServer, FoundingCostsDiamondsOnceAndANameIsTakenWhateverItsCase) {
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()), bob = server.AddUser(Veteran());
  const auto founded = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, Founding("Acorns")).data();
  EXPECT_EQ(ann.Saved().game().currencymaterial().diamond(), 70);
  EXPECT_EQ(founded.basedata().leaderid(), static_cast<uint32_t>(ann.Id()));
  EXPECT_TRUE(founded.has_applylist());
  // Only the case differs from the name that Ann took. Bob's diamonds are read next, to see that a
  // refused founding costs nothing.
  EXPECT_EQ(bob.Try(cmd::CreateGuild, Founding("ACORNS")), network::StatusGuildNameRepeated);
  EXPECT_EQ(bob.Saved().game().currencymaterial().diamond(), 120);
  // Ann still has 70 diamonds and the name is free, so her membership is the only reason left to
  // refuse her.
  EXPECT_EQ(ann.Try(cmd::CreateGuild, Founding("Oaks")), network::StatusGuildAlreadyInGuild);

  // The editor changes all but the name.
  network::UpdateGuildEvent edit;
  *edit.mutable_data() = Founding("Renamed").data();
  // The edit carries no guild id: the server finds the guild by its sender.
  edit.mutable_data()->set_announcement("Hello");
  ann.Ask(cmd::UpdateGuildData, edit);
  const auto edited = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data().basedata();
  EXPECT_EQ(edited.name(), "Acorns");
  EXPECT_EQ(edited.announcement(), "Hello");

  // Without a guild the standing is still answered.
  EXPECT_EQ(bob.Try(cmd::GetUserGuildPrivateData), network::StatusSuccess);
}

TEST(GuildServer, EachRuleGivesItsOutcomeAndEveryOutcomeCarriesTheGuild) {
  TestServer server;
  const TestUser me = server.AddUser(Veteran());
  // The order counts: the one case that makes him a member comes last, since any join after it
  // would be refused for his membership. The application before it does not bind him.
  const struct {
    const char* guild;
    int outcome;
  } cases[] = {
      {"Old Grove", network::JoinGuildResTypeRefuseJoin},
      {"Dragon Nest", network::JoinGuildResTypeConditionError},
      {"Moonlit Ferns", network::JoinGuildResTypeApplySuccess},
      {"Tide Riders", network::JoinGuildResTypeJoinSuccess},
  };
  for (const auto& [name, outcome] : cases) {
    // A refusal by the guild's own rule comes as the type of an ordinary reply, not as an error
    // status, so Ask is used here and Try below.
    const auto reply = me.Ask<network::JoinGuildResponse>(cmd::JoinGuild, Joining(Named(me, name).id()));
    EXPECT_EQ(reply.typ(), outcome) << name;
    EXPECT_EQ(reply.data().data().basedata().name(), name);
  }
  // This guild is also full, as the next test shows, but his membership is what the answer names.
  EXPECT_EQ(me.Try(cmd::JoinGuild, Joining(Named(me, "Honey Hive").id())), network::StatusGuildAlreadyInGuild);
}

TEST(GuildServer, AFullGuildTakesNobodyAndWhoeverLeavesWaitsADay) {
  TestServer server;
  const TestUser me = server.AddUser(Veteran());
  EXPECT_EQ(me.Try(cmd::JoinGuild, Joining(Named(me, "Honey Hive").id())), network::StatusGuildOverMaxMemberCount);
  const std::string sprouts = Named(me, "Sprout Club").id();
  me.Ask(cmd::JoinGuild, Joining(sprouts));
  me.Ask(cmd::QuitGuild);
  const auto standing = me.Ask<network::GetUserGuildPrivateDataResponse>(cmd::GetUserGuildPrivateData).data();
  EXPECT_GT(standing.quittime(), 0);
  // The same guild that he just left refuses him as well; exactly 24 hours later it takes him.
  EXPECT_EQ(me.Try(cmd::JoinGuild, Joining(sprouts)), network::StatusGuildQuitCError);
  server.Advance(std::chrono::hours(24));
  EXPECT_EQ(me.Try(cmd::JoinGuild, Joining(sprouts)), network::StatusSuccess);
}

TEST(GuildServer, OfficersAdmitAppointAndRemoveWithinTheirOffice) {
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()), bob = server.AddUser(Veteran()), cy = server.AddUser(Veteran()),
                 dee = server.AddUser(Veteran());
  // Founded with approval needed, so that the three joins below wait as applications.
  const std::string id = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, Founding("Acorns", true)).data().id();
  for (const TestUser* user : {&bob, &cy, &dee}) user->Ask(cmd::JoinGuild, Joining(id));
  auto applicants = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data().applylist().list();
  ASSERT_EQ(applicants.size(), 3);

  network::AgreeGuildApplyEvent agree;
  agree.set_userid(bob.Id());
  // Bob has only applied, so he still counts as a player without a guild.
  EXPECT_EQ(bob.Try(cmd::AgreeApply, agree), network::StatusGuildNotInGuild);
  const auto admitted = ann.Ask<network::GuildDataResponse>(cmd::AgreeApply, agree).data();
  EXPECT_EQ(admitted.applylist().list_size(), 2);
  // The same event again: Bob left the list when he was admitted.
  EXPECT_EQ(ann.Try(cmd::AgreeApply, agree), network::StatusNotInList);
  agree.set_userid(cy.Id());
  ann.Ask(cmd::AgreeApply, agree);
  // Of the three applicants Bob and Cy are in by now, so this refuses Dee alone.
  network::RemoveGuildApplyEvent refuseAll;
  refuseAll.set_isdeleteall(true);
  ann.Ask(cmd::DeleteApply, refuseAll);
  EXPECT_FALSE(dee.Saved().base().guildid() == id);

  // A member holds no office to appoint with; two vice presidents at most.
  EXPECT_EQ(bob.Try(cmd::AppointGuildMember, Appointing(cy, config::PositionIdElder)),
            network::StatusGuildAppointError);
  ann.Ask(cmd::AppointGuildMember, Appointing(bob, config::PositionIdVicePresident));
  ann.Ask(cmd::AppointGuildMember, Appointing(cy, config::PositionIdVicePresident));
  const auto base = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data().basedata();
  EXPECT_EQ(base.viceleaderid_size(), 2);

  // A vice president cannot remove the president; handing over leaves the old president a member.
  network::KickOutGuildEvent kick;
  kick.set_userid(ann.Id());
  EXPECT_EQ(bob.Try(cmd::KickUserOut, kick), network::StatusGuildAppointError);
  ann.Ask(cmd::AppointGuildMember, Appointing(bob, config::PositionIdPresident));
  const auto handedOver = bob.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
  EXPECT_EQ(handedOver.basedata().leaderid(), static_cast<uint32_t>(bob.Id()));
  // Searches by a projection, as the id lies one level down, in the player's data.
  const auto old = std::ranges::find(handedOver.playerlist().list(), static_cast<uint32_t>(ann.Id()),
                                     [](const data::GuildPlayerItem& item) { return item.playerdata().userid(); });
  ASSERT_NE(old, handedOver.playerlist().list().end());
  EXPECT_EQ(old->position(), config::PositionIdNil);
  // The very event that was refused while Ann was president; now Bob holds that office and she
  // holds none.
  bob.Ask(cmd::KickUserOut, kick);
  EXPECT_TRUE(ann.Saved().base().guildid().empty());
  // Ann, Bob and Cy made three; without Ann two remain.
  EXPECT_EQ(bob.Ask<network::GuildDataResponse>(cmd::GetGuildData).data().basedata().membercount(), 2);
}

/// An officer's changes are pushed to each member, so they come at the pace of his screens' taps: 30 at once, then one
/// each 33 ms, whichever screen sends them, and each officer has his own. What changes nothing, as the editor's save
/// tapped again, a refusal of all when none waits or an office that the member holds, is answered as done and told to
/// nobody, at the pace of the taps that send each, and refused past it.
TEST(GuildServer, AnOfficersChangesAreToldAtThePaceOfHisTapsAndWhatChangesNothingIsToldToNobody) {
  using namespace std::chrono_literals;
  constexpr int kAtOnce = 30;
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()), bob = server.AddUser(Veteran()), cy = server.AddUser(Veteran());
  const std::string id = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, Founding("Acorns", true)).data().id();
  for (const TestUser* user : {&bob, &cy}) user->Ask(cmd::JoinGuild, Joining(id));
  ann.Ask(cmd::AgreeApply, About<network::AgreeGuildApplyEvent>(bob));
  // The president's connection sends the changes, and Bob's to the chat address only listens for
  // what is pushed.
  WireClient president(server, ann), told(server, bob, "chat_address");
  // The heartbeat goes first so that pushes sent ahead of its answer have been read before they
  // are counted. The count runs on from the start of the test and is not reset.
  const auto pushes = [&] {
    EXPECT_EQ(told.Ask(cmd::ChatHeartEvent), 0);
    return told.Pushes(cmd::PushGuildChangDataResponse);
  };
  // Repeats the founding data, approval included, so that the announcement is the only thing that
  // an edit can change.
  network::UpdateGuildEvent edit;
  *edit.mutable_data() = Founding("Acorns", true).data();
  const auto announce = [&](const std::string& text) {
    edit.mutable_data()->set_announcement(text);
    return president.Ask(cmd::UpdateGuildData, edit);
  };
  const auto appoint = [&](config::PositionId office) {
    return president.Ask(cmd::AppointGuildMember, Appointing(bob, office));
  };
  network::RemoveGuildApplyEvent refuseAll;
  refuseAll.set_isdeleteall(true);

  // Cy's application refused, and a notice; then nothing more to tell, again and again: each at the bound of its taps,
  // and one past it.
  ASSERT_EQ(president.Ask(cmd::DeleteApply, refuseAll), 0);
  ASSERT_EQ(announce("Hello"), 0);
  // Each command reaches 30 on its own count: one announcement and one refusal before the loop and
  // 29 of each in it, and 29 appointments in it with one after.
  for (int again = 0; again < kAtOnce - 1; ++again) {
    ASSERT_EQ(announce("Hello"), 0) << again;
    ASSERT_EQ(president.Ask(cmd::DeleteApply, refuseAll), 0) << again;
    ASSERT_EQ(appoint(config::PositionIdNil), 0) << again;
  }
  ASSERT_EQ(appoint(config::PositionIdNil), 0);
  EXPECT_EQ(announce("Hello"), network::StatusRequestError);
  EXPECT_EQ(president.Ask(cmd::DeleteApply, refuseAll), network::StatusRequestError);
  EXPECT_EQ(appoint(config::PositionIdNil), network::StatusRequestError);
  EXPECT_EQ(pushes(), 2);

  // At the bound, and one past it, which changes nothing: the clock stands still.
  server.Advance(1s);
  // Texts "0" to "28" make 29 changes and the appointment the thirtieth: changes share one bound
  // across commands.
  for (int change = 0; change < kAtOnce - 1; ++change) ASSERT_EQ(announce(std::to_string(change)), 0) << change;
  ASSERT_EQ(appoint(config::PositionIdElder), 0);
  EXPECT_EQ(announce("past"), network::StatusRequestError);
  EXPECT_EQ(appoint(config::PositionIdElite), network::StatusRequestError);
  EXPECT_EQ(president.Ask(cmd::DeleteApply, refuseAll), 0) << "nothing to tell";
  const auto guild = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
  // The last text that was taken is "28"; the refused "past" left no trace.
  EXPECT_EQ(guild.basedata().announcement(), std::to_string(kAtOnce - 2));
  EXPECT_EQ(guild.playerlist().list(1).position(), config::PositionIdElder);
  // The two told before and these 30 make 32.
  EXPECT_EQ(pushes(), 2 + kAtOnce);
  // Enough for one change, which the appointment uses up, so the announcement after it is refused.
  server.Advance(33ms);
  EXPECT_EQ(appoint(config::PositionIdVicePresident), 0);
  EXPECT_EQ(announce("past"), network::StatusRequestError);
  EXPECT_EQ(pushes(), 3 + kAtOnce);

  // The vice president has a pace of his own, and is not told of his own changes.
  for (int change = 0; change < kAtOnce; ++change) {
    edit.mutable_data()->set_announcement(Format("vice {0}", change));
    ASSERT_EQ(bob.Try(cmd::UpdateGuildData, edit), 0) << change;
  }
  server.Advance(33ms);
  // The text is still "vice 29", so nothing changes, yet the save spends the one tap that 33 ms
  // gave back. The new text after it is therefore refused.
  EXPECT_EQ(bob.Try(cmd::UpdateGuildData, edit), 0) << "the same again";
  edit.mutable_data()->set_announcement("vice past");
  EXPECT_EQ(bob.Try(cmd::UpdateGuildData, edit), network::StatusRequestError);
  EXPECT_EQ(pushes(), 3 + kAtOnce);
}

TEST(GuildServer, TheShopTakesTheGuildCurrencyAndPaysItsItem) {
  TestServer server;
  const TestUser me = server.AddUser(Veteran());
  me.Ask(cmd::JoinGuild, Joining(Named(me, "Sprout Club").id()));
  const int before = Bounty(me);
  ASSERT_GT(before, 0);
  network::GuildShopBuyItemEvent buy;
  buy.set_shopid(1);
  buy.set_spendcount(30);
  const auto reply = me.Ask<network::CommonRewardResponse>(cmd::GuildShopBuyItem, buy);
  // The reward may come in either of two forms, and one is enough.
  EXPECT_TRUE(reply.reward().has_floating() || !reply.reward().materialmap().empty());
  EXPECT_EQ(Bounty(me), before - 30);
  // The same shop id with another amount is refused. The balance after the restart shows both that
  // this cost nothing and that the purchase was kept.
  buy.set_spendcount(1);
  EXPECT_EQ(me.Try(cmd::GuildShopBuyItem, buy), network::StatusGuildShopItemIndexError);
  server.Restart();
  EXPECT_EQ(Bounty(me), before - 30);
}

/// An admission, a removal and a purchase come at the pace of the taps that send them, 30 at once, then one each
/// 33 ms, whatever their answer: one of nobody waiting, of nobody in the guild or of no item is refused at once for
/// itself, and past the pace with `StatusRequestError`, as every request that nothing else bounds.
TEST(GuildServer, AnAdmissionARemovalAndAPurchaseAreTakenAtThePaceOfTaps) {
  using namespace std::chrono_literals;
  constexpr int kAtOnce = 30;
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const TestUser ann = server.AddUser(Veteran()), stranger = server.AddUser(Veteran());
  ann.Ask(cmd::CreateGuild, Founding("Acorns", true));
  network::GuildShopBuyItemEvent buy;
  buy.set_shopid(1);
  buy.set_spendcount(1);
  // The bodies are serialized beforehand, so that events of three types can share one table and
  // one loop.
  const struct {
    int command;
    std::string body;
    int refusal;
  } requests[] = {
      {cmd::AgreeApply, About<network::AgreeGuildApplyEvent>(stranger).SerializeAsString(), network::StatusNotInList},
      {cmd::KickUserOut, About<network::KickOutGuildEvent>(stranger).SerializeAsString(), network::StatusNotInList},
      {cmd::GuildShopBuyItem, buy.SerializeAsString(), network::StatusGuildShopItemIndexError},
  };
  WireClient officer(server, ann);
  for (const auto& request : requests) {
    // The clock stands still throughout, so the second and third commands get their full 30 only
    // because each command is counted apart.
    for (int tap = 0; tap < kAtOnce; ++tap) ASSERT_EQ(officer.AskBytes(request.command, request.body), request.refusal);
    EXPECT_EQ(officer.AskBytes(request.command, request.body), network::StatusRequestError) << request.command;
  }
  // Gives each command one tap back, so each is again refused for its own reason. The loop spends
  // these taps, so the admission at the end needs another 33 ms.
  server.Advance(33ms);
  for (const auto& request : requests) {
    EXPECT_EQ(officer.AskBytes(request.command, request.body), request.refusal) << request.command;
  }
  // An honest admission after them.
  stranger.Ask(cmd::JoinGuild, Joining(Named(stranger, "Acorns").id()));
  server.Advance(33ms);
  EXPECT_EQ(officer.AskBytes(cmd::AgreeApply, About<network::AgreeGuildApplyEvent>(stranger).SerializeAsString()), 0);
}

}  // namespace
