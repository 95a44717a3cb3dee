// The paces of what a client may ask again and again for nothing: its lists, a friend's application, a guild's
// application, and what a member tells his whole guild. Each is asked on the sockets as a hostile client would, at its
// bound and past it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/server/test_server.h"
#include "support/server/wire_client.h"

namespace {

using namespace std::chrono_literals;

constexpr int kEnglish = 102;

Account Veteran() { return Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 100000); }

network::CreateGuildEvent Founding(const std::string& name) {
  network::CreateGuildEvent event;
  event.mutable_data()->set_name(name);
  event.mutable_data()->set_language(kEnglish);
  event.mutable_data()->set_icon(4);
  event.mutable_data()->set_joinmatch(true);
  event.mutable_data()->mutable_condition()->set_apply(true);
  return event;
}

/// The bytes of a mail's id, as opening it sends them.
std::string Mail(const std::string& id) {
  network::UpdateMailStateEvent event;
  event.set_onlyid(id);
  return event.SerializeAsString();
}

network::JoinGuildEvent Joining(const std::string& guildId) {
  network::JoinGuildEvent event;
  event.set_guildid(guildId);
  return event;
}

/// Every list that the client asks for, and the applications, at the pace that its own screens and sign-ins need:
/// what a tap asks for 30 at once then one each 33 ms, what loads for seconds or comes once a sign-in 10 at once then
/// one a second. A request refused on its merits counts as any other, and one refused by its pace counts none; the
/// connection serves on, another account and another list have paces of their own, and a new sign-in keeps the
/// account's.
TEST(Paces, EveryListAndApplicationIsTakenAtItsPaceOfEachAccount) {
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()), other = server.AddUser(Veteran());
  std::vector<TestUser> strangers;
  for (int i = 0; i < 40; ++i) strangers.push_back(server.AddUser(Veteran()));
  // Both in a guild that takes part in the battle, a day into its season.
  std::string guildId;
  for (const TestUser* each : {&ann, &other}) {
    guildId = each->Ask<network::GuildDataResponse>(cmd::CreateGuild, Founding("Guild " + std::to_string(each->Id())))
                  .data()
                  .id();
    network::GuildActivitySetJoinUserEvent fighters;
    fighters.add_userlist(each->Id());
    each->Ask(cmd::GuildActivityCmdSetJoinUserEvent, fighters);
  }
  server.Advance(24h);

  struct Row {
    const char* what;
    int command;
    bool chat;
    int burst;
    std::chrono::milliseconds pace;
    /// What the ask of that number says, and what it is answered within the pace.
    std::function<std::string(int)> body = [](int) { return std::string(); };
    int answered = 0;
    /// The first of each sign-in, which the client asks at every one, counts none.
    bool firstOfEachSignIn = false;
  };
  network::GetFightHistoryEvent replay;
  replay.set_historyid("no such record");
  const Row rows[] = {
      {"the friend list", cmd::GetFriendData, false, 30, 33ms},
      {"the guild's chat", cmd::GetGuildChat, true, 30, 33ms},
      {"the guild", cmd::GetGuildData, false, 30, 33ms},
      {"the standing in the guild", cmd::GetUserGuildPrivateData, false, 30, 33ms},
      {"the guild battle's season", cmd::GuildActivityCmdGetDataEvent, false, 30, 33ms},
      {"the guild battle's schedule", cmd::GuildActivityCmdMatchScheduleEvent, false, 30, 33ms},
      {"the records", cmd::ExhibitFightHistory, false, 30, 33ms},
      {"a scouting of a camp that is none", cmd::GuildActivityCmdInvestigationEvent, false, 30, 33ms,
       [&](int) { return network::GuildActivityInvestigationEvent().SerializeAsString(); },
       network::StatusGuildUserIdError},
      {"a friend's application, to a stranger each", cmd::AddFriend, false, 30, 33ms,
       [&](int at) {
         network::FriendRequestEvent application;
         application.set_destuserid(strangers.at(at % strangers.size()).Id());
         return application.SerializeAsString();
       }},
      {"an application to his own guild", cmd::JoinGuild, false, 30, 33ms,
       [&](int) { return Joining(guildId).SerializeAsString(); }, network::StatusGuildAlreadyInGuild},
      {"a mail opened that is none", cmd::UpdateMailState, false, 30, 33ms, [](int) { return Mail("none"); },
       network::StatusIdNotExist},
      {"a mail without rewards opened that is none", cmd::DeleteMail, false, 30, 33ms, [](int) { return Mail("none"); },
       network::StatusIdNotExist},
      {"the friends' switch", cmd::UpdateApplyFlag, false, 30, 33ms},
      {"the armies", cmd::UpdateBattleArray, false, 30, 33ms},
      {"a tower's mount of a monster that is none", cmd::SentryMonsterBattle, false, 30, 33ms,
       [](int) { return std::string(); }, network::StatusMonsterNotExist},
      {"a tower's dismount where none stands", cmd::SentryMonsterOut, false, 30, 33ms,
       [](int) { return std::string(); }, network::StatusSourceObjError},
      {"the guild battle's sign-up out of its time", cmd::GuildActivityCmdSelectEvent, false, 30, 33ms,
       [](int) { return std::string(); }, network::StatusGuildActivityNotUnderway},
      {"the guild battle's fighters out of their time", cmd::GuildActivityCmdSetJoinUserEvent, false, 30, 33ms,
       [](int) { return std::string(); }, network::StatusGuildActivityNotUnderway},
      {"a loan of a monster that is none", cmd::GuildActivityCmdAssistanceEvent, false, 30, 33ms,
       [](int) { return std::string(); }, network::StatusMonsterNotExist},
      {"a loan's withdrawal of none", cmd::GuildActivityCmdRemoveAssistanceEvent, false, 30, 33ms},
      {"the guild battle's defence", cmd::GuildActivityCmdEditDefenseEvent, false, 30, 33ms},
      {"a fight's report of no item, with no fight open", cmd::ReportFightProcess, false, 30, 33ms,
       [](int) { return std::string(); }, network::StatusReportFightEndReportError},
      {"a friendly match's report of no item, with none open", cmd::FriendMatchReportProcess, false, 30, 33ms,
       [](int) { return std::string(); }, network::StatusReportFightEndReportError},
      {"the device of the sign-in", cmd::UpdateLastLoginEquipRequest, false, 10, 1000ms},
      {"the save index", cmd::GetSaveIndex, false, 10, 1000ms, [](int) { return std::string(); }, 0, true},
      {"the bound platforms", cmd::GetBindPlatformDataRequest, false, 10, 1000ms},
      {"the offers", cmd::GetRechargeActivity, false, 10, 1000ms},
      {"the mail", cmd::GetMailList, false, 10, 1000ms},
      {"the raid to resume", cmd::Reconnect, false, 10, 1000ms},
      {"a replay of a record that is none", cmd::GetFightHistory, false, 10, 1000ms,
       [&](int) { return replay.SerializeAsString(); }, network::StatusIdNotExist},
      {"a friendly match's replay that is none", cmd::GetFriendMatchHistory, false, 10, 1000ms,
       [&](int) { return replay.SerializeAsString(); }, network::StatusIdNotExist},
  };
  const std::string service = "chat_address";
  for (const Row& row : rows) {
    auto client = std::make_unique<WireClient>(server, ann, row.chat ? service : "game_address");
    WireClient others(server, other, row.chat ? service : "game_address");
    int asked = 0;
    const auto ask = [&](WireClient& on) { return on.AskBytes(row.command, row.body(asked++)); };
    if (row.firstOfEachSignIn) ASSERT_EQ(ask(*client), row.answered) << row.what << " first of the sign-in";
    for (int at = 0; at < row.burst; ++at) ASSERT_EQ(ask(*client), row.answered) << row.what << " " << at;
    for (int past = 0; past < 3; ++past) EXPECT_EQ(ask(*client), network::StatusRequestError) << row.what;
    EXPECT_EQ(client->Ask(row.chat ? int{cmd::ChatHeartEvent} : int{cmd::HeartRequest}), 0) << row.what;
    EXPECT_EQ(ask(others), row.answered) << row.what << " of another account";
    server.Advance(row.pace - 1ms);
    EXPECT_EQ(ask(*client), network::StatusRequestError) << row.what << " within the pace";
    server.Advance(1ms);
    EXPECT_EQ(ask(*client), row.answered) << row.what << " a pace later";
    EXPECT_EQ(ask(*client), network::StatusRequestError) << row.what;
    // The pace is the account's, on a new sign-in too.
    client = std::make_unique<WireClient>(server, ann, row.chat ? service : "game_address");
    if (row.firstOfEachSignIn) EXPECT_EQ(ask(*client), row.answered) << row.what << " first of a new sign-in";
    EXPECT_EQ(ask(*client), network::StatusRequestError) << row.what << " on a new sign-in";
    server.Advance(row.pace * row.burst);
  }
  // Each list's pace is its own: with all of them spent, the boards are answered.
  EXPECT_EQ(ann.Try(cmd::GetRank), 0);

  // The applications past the pace reached nobody: as many strangers were told as were taken.
  int applied = 0;
  for (const TestUser& stranger : strangers) {
    applied += stranger.Ask<network::GetFriendDataResponse>(cmd::GetFriendData).data().applicationlist_size();
  }
  EXPECT_EQ(applied, 30 + 1 + 1);
}

/// What a member tells the whole guild (an officer's change, an application, a request for reinforcements) comes at his
/// taps' pace, whichever he tells, and in the bytes that each member is pushed at 256 KiB at once, then 4 KiB a second,
/// which a slow network reads: an officer at his taps' full pace for a minute, in a guild as full as it grows, pushes a
/// member no more than that, and all of it. Another teller has his own; what is refused is told to nobody.
TEST(Paces, WhatAMemberTellsTheGuildComesAtHisTapsAndAtWhatASlowNetworkReads) {
  constexpr int64_t kAtOnce = 256 * 1024, kPerSecond = 4096;
  TestServer server;
  const TestUser ann = server.AddUser(Veteran()), bob = server.AddUser(Veteran());
  network::CreateGuildEvent founding = Founding("Acorns");
  founding.mutable_data()->mutable_condition()->set_apply(false);
  const std::string id = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, founding).data().id();
  bob.Ask(cmd::JoinGuild, Joining(id));
  for (int member = 0; member < 27; ++member) server.AddUser(Veteran()).Ask(cmd::JoinGuild, Joining(id));
  // Applications wait, as many as may but one: each push holds them all.
  network::UpdateGuildEvent edit;
  *edit.mutable_data() = Founding("Acorns").data();
  edit.mutable_data()->set_announcement(std::string(1000, 'a'));
  ann.Ask(cmd::UpdateGuildData, edit);
  for (int applicant = 0; applicant < 29; ++applicant) server.AddUser(Veteran()).Ask(cmd::JoinGuild, Joining(id));
  server.Advance(2min);

  WireClient officer(server, ann), told(server, bob, "chat_address");
  // What bob has been pushed of the guild's changes since the last look.
  int seen = 0;
  const auto pushedBytes = [&] {
    EXPECT_EQ(told.Ask(cmd::ChatHeartEvent), 0);
    const int pushes = told.Pushes(cmd::PushGuildChangDataResponse);
    EXPECT_LE(pushes - seen, 1);
    return std::exchange(seen, pushes) == pushes
               ? 0
               : static_cast<int64_t>(told.LastPush(cmd::PushGuildChangDataResponse).size());
  };
  int taken = 0;
  const auto announce = [&] {
    edit.mutable_data()->set_announcement(std::string(1000, taken % 2 == 0 ? 'b' : 'a'));
    const int code = officer.Ask(cmd::UpdateGuildData, edit);
    taken += code == 0;
    return code;
  };
  network::GuildRequestHelpEvent help;
  help.set_content("Help!");

  // A burst of taps, and one past it: his request for reinforcements tells the guild too, and is refused alike.
  EXPECT_EQ(told.Ask(cmd::ChatHeartEvent), 0);
  const int notices = told.Pushes(cmd::ChatNotification);
  for (int tap = 0; tap < 30; ++tap) ASSERT_EQ(announce(), 0) << tap;
  EXPECT_EQ(announce(), network::StatusRequestError);
  EXPECT_EQ(officer.Ask(cmd::RequestGuildHelp, help), network::StatusRequestError);
  EXPECT_EQ(told.Ask(cmd::ChatHeartEvent), 0);
  EXPECT_EQ(told.Pushes(cmd::PushGuildChangDataResponse), seen + 30);
  seen += 30;
  EXPECT_EQ(told.Pushes(cmd::ChatNotification), notices) << "the refused request is told to nobody";
  server.Advance(2min);

  // A tap each 33 ms for a minute, as fast as a finger: taken while the bytes allow.
  constexpr auto kTap = 33ms;
  constexpr int kTaps = 60000 / 33;
  int64_t pushed = 0, largest = 0;
  taken = 0;
  for (int tap = 0; tap < kTaps; ++tap) {
    if (announce() == 0) {
      const int64_t bytes = pushedBytes();
      pushed += bytes;
      largest = std::max(largest, bytes);
    }
    server.Advance(kTap);
  }
  EXPECT_EQ(pushedBytes(), 0) << "what is refused is told to nobody";
  const int64_t bound = kAtOnce + kPerSecond * (kTaps * kTap).count() / 1000;
  // Each change's time is counted in whole milliseconds.
  EXPECT_LE(pushed, bound + taken * kPerSecond / 1000);
  EXPECT_GE(pushed, bound - 2 * largest) << "all of it";
  EXPECT_LT(taken, kTaps / 2) << "refused beyond it";
  EXPECT_GT(largest, 2000) << "a push of a full guild";
  EXPECT_EQ(ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data().basedata().announcement(),
            std::string(1000, taken % 2 == 0 ? 'a' : 'b'))
      << "the last change taken";

  // An applicant, and a member who asks for reinforcements, tell at paces of their own.
  EXPECT_EQ(server.AddUser(Veteran()).Try(cmd::JoinGuild, Joining(id)), 0);
  EXPECT_GT(pushedBytes(), 0) << "the application";
  // A request renewed for diamonds again and again: 30 at once, each told to a member whose share allows it.
  server.Advance(2min);
  int renewed = 0;
  help.set_diamond(1000);
  while (renewed < 40 && bob.Try(cmd::RequestGuildHelp, help) == 0) ++renewed;
  EXPECT_EQ(renewed, 30);
  EXPECT_EQ(told.Ask(cmd::ChatHeartEvent), 0);
  EXPECT_EQ(told.Pushes(cmd::ChatNotification), notices + 30) << "only what was taken is told";
}

/// What each member is pushed of his guild comes within his share, whoever tells it: the president and two vice
/// presidents at their taps' pace, each changing the notice or refusing all, and 30 accounts that apply again after
/// each refusal, each within his own paces, push a member who reads on chat no more than 256 KiB at once, then 4 KiB a
/// second, where their tellers' paces together would push him far more; and once they stop, he has been pushed the
/// latest of each part of the guild, the notice and the applications as they stand.
TEST(Paces, WhatEachMemberIsPushedOfHisGuildStaysWithinHisShareWhoeverTellsIt) {
  constexpr int64_t kAtOnce = 256 * 1024, kPerSecond = 4096;
  constexpr int kApplicants = 30, kMembers = 20;
  constexpr auto kStep = 100ms;
  constexpr auto kStorm = 30s;
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const TestUser ann = server.AddUser(Veteran()), bob = server.AddUser(Veteran()), cy = server.AddUser(Veteran());
  const TestUser dan = server.AddUser(Veteran());
  network::CreateGuildEvent founding = Founding("Acorns");
  founding.mutable_data()->mutable_condition()->set_apply(false);
  const std::string id = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, founding).data().id();
  for (const TestUser* member : {&bob, &cy, &dan}) member->Ask(cmd::JoinGuild, Joining(id));
  for (int member = 4; member < kMembers; ++member) server.AddUser(Veteran()).Ask(cmd::JoinGuild, Joining(id));
  for (const TestUser* vice : {&bob, &cy}) {
    network::AppointGuildMemberEvent appointing;
    appointing.set_userid(vice->Id());
    appointing.set_position(config::PositionIdVicePresident);
    ann.Ask(cmd::AppointGuildMember, appointing);
  }
  network::UpdateGuildEvent edit;
  *edit.mutable_data() = Founding("Acorns").data();
  ann.Ask(cmd::UpdateGuildData, edit);
  std::vector<TestUser> applicants;
  for (int applicant = 0; applicant < kApplicants; ++applicant) applicants.push_back(server.AddUser(Veteran()));
  server.Advance(2min);

  WireClient president(server, ann), vice(server, bob), otherVice(server, cy), told(server, dan, "chat_address");
  std::vector<std::unique_ptr<WireClient>> applying;
  for (const TestUser& applicant : applicants) {
    applying.push_back(
        std::make_unique<WireClient>(server, applicant, "game_address", "127.0.3." + std::to_string(applying.size())));
  }
  ASSERT_EQ(told.Ask(cmd::ChatHeartEvent), 0);
  told.KeepPushes(cmd::PushGuildChangDataResponse);
  const int64_t before = told.PushedBytes(cmd::PushGuildChangDataResponse);
  network::RemoveGuildApplyEvent refuseAll;
  refuseAll.set_isdeleteall(true);
  int64_t applied = 0;
  for (auto at = 0ms; at < kStorm; at += kStep) {
    edit.mutable_data()->set_announcement(std::string(1000, 'a' + static_cast<char>(at / kStep % 26)));
    president.Ask(cmd::UpdateGuildData, edit);
    vice.Ask(cmd::DeleteApply, refuseAll);
    for (const auto& applicant : applying) applied += applicant->Ask(cmd::JoinGuild, Joining(id)) == 0;
    otherVice.Ask(cmd::DeleteApply, refuseAll);
    ASSERT_EQ(told.Ask(cmd::ChatHeartEvent), 0);
    server.Advance(kStep);
  }
  const int64_t pushed = told.PushedBytes(cmd::PushGuildChangDataResponse) - before;
  // Each push's time is counted in whole milliseconds, and the last may begin just within the share.
  EXPECT_LE(pushed, kAtOnce + kPerSecond * std::chrono::milliseconds(kStorm).count() / 1000 + 8192);
  EXPECT_GT(applied, 4 * kApplicants) << "the applicants applied again and again";
  // The latest of each part comes, as his share allows.
  const auto guild = ann.Ask<network::GuildDataResponse>(cmd::GetGuildData).data();
  network::PushGuildChangeDataResponse notice, applications;
  while (notice.data().basedata().announcement() != guild.basedata().announcement() ||
         applications.data().applylist().list_size() != guild.applylist().list_size()) {
    server.Advance(1s);
    server.Control("settle");  // this second's tick
    ASSERT_EQ(told.Ask(cmd::ChatHeartEvent), 0);
    for (const std::string& body : told.TakePushes(cmd::PushGuildChangDataResponse)) {
      const auto push = Schema::Parse<network::PushGuildChangeDataResponse>(body).value();
      if (push.pushtype() == network::PushGuildChangeTypeBaseDataChange) notice = push;
      if (push.pushtype() == network::PushGuildChangeTypeApplyListChange) applications = push;
    }
  }
  EXPECT_EQ(notice.data().basedata().announcement(), guild.basedata().announcement());
  EXPECT_EQ(applications.data().applylist().list_size(), guild.applylist().list_size());
}

}  // namespace

/// What waits for a member of his guild never undoes in his game what he has done himself, nor follows him out of
/// it: a president who refuses all while the applications wait for him is not pushed them again, and a member who is
/// removed while his pushes wait is pushed nothing of the guild after his removal, however long his share takes.
TEST(Paces, WhatWaitsForAMemberNeverUndoesHisOwnChangeNorFollowsHimOutOfTheGuild) {
  constexpr int64_t kAtOnce = 256 * 1024, kPerSecond = 4096;
  constexpr int kApplicants = 30;
  TestServer server({}, {}, TestServer::StoreChecks::kOff);
  const TestUser ann = server.AddUser(Veteran()), bob = server.AddUser(Veteran()), dan = server.AddUser(Veteran());
  network::CreateGuildEvent founding = Founding("Acorns");
  founding.mutable_data()->mutable_condition()->set_apply(false);
  const std::string id = ann.Ask<network::GuildDataResponse>(cmd::CreateGuild, founding).data().id();
  for (const TestUser* member : {&bob, &dan}) member->Ask(cmd::JoinGuild, Joining(id));
  network::AppointGuildMemberEvent appointing;
  appointing.set_userid(bob.Id());
  appointing.set_position(config::PositionIdVicePresident);
  ann.Ask(cmd::AppointGuildMember, appointing);
  network::UpdateGuildEvent edit;
  *edit.mutable_data() = Founding("Acorns").data();
  ann.Ask(cmd::UpdateGuildData, edit);
  std::vector<TestUser> applicants;
  for (int applicant = 0; applicant < kApplicants; ++applicant) applicants.push_back(server.AddUser(Veteran()));
  server.Advance(2min);

  WireClient vice(server, bob), annChat(server, ann, "chat_address"), danChat(server, dan, "chat_address");
  std::vector<std::unique_ptr<WireClient>> applying;
  for (const TestUser& applicant : applicants) {
    applying.push_back(
        std::make_unique<WireClient>(server, applicant, "game_address", "127.0.3." + std::to_string(applying.size())));
  }
  network::RemoveGuildApplyEvent refuseAll;
  refuseAll.set_isdeleteall(true);
  const auto heartbeats = [&] {
    ASSERT_EQ(annChat.Ask(cmd::ChatHeartEvent), 0);
    ASSERT_EQ(danChat.Ask(cmd::ChatHeartEvent), 0);
  };
  const auto beyondShares = [&] {
    return annChat.PushedBytes(cmd::PushGuildChangDataResponse) > kAtOnce &&
           danChat.PushedBytes(cmd::PushGuildChangDataResponse) > kAtOnce;
  };
  // Applications and refusals until both have been pushed their share, and five rounds more that wait for them.
  for (int beyond = 0; beyond < 5; beyond += beyondShares() ? 1 : 0) {
    for (const auto& applicant : applying) applicant->Ask(cmd::JoinGuild, Joining(id));
    vice.Ask(cmd::DeleteApply, refuseAll);
    for (const auto& applicant : applying) applicant->Ask(cmd::JoinGuild, Joining(id));
    heartbeats();
    server.Advance(100ms);
  }
  ASSERT_GT(Schema::Parse<network::PushGuildChangeDataResponse>(annChat.LastPush(cmd::PushGuildChangDataResponse))
                .value()
                .data()
                .applylist()
                .list_size(),
            0);
  heartbeats();
  annChat.KeepPushes(cmd::PushGuildChangDataResponse);
  danChat.KeepPushes(cmd::PushGuildChangDataResponse);
  network::KickOutGuildEvent kicking;
  kicking.set_userid(dan.Id());
  ASSERT_EQ(ann.Try(cmd::KickUserOut, kicking), 0);
  ASSERT_EQ(ann.Try(cmd::DeleteApply, refuseAll), 0);
  // Her own change after them, which comes after all that waited before it.
  appointing.set_position(config::PositionIdNil);
  ASSERT_EQ(ann.Try(cmd::AppointGuildMember, appointing), 0);

  std::vector<network::PushGuildChangeDataResponse> toAnn, toDan;
  // Until her appointment has come, and as long as a whole share takes to come again.
  for (auto waited = 0s;
       waited < std::chrono::seconds(kAtOnce / kPerSecond) ||
       std::ranges::none_of(
           toAnn, [](const auto& push) { return push.pushtype() == network::PushGuildChangeTypePositionChange; });
       waited += 1s) {
    server.Advance(1s);
    server.Control("settle");
    heartbeats();
    for (const std::string& body : annChat.TakePushes(cmd::PushGuildChangDataResponse)) {
      toAnn.push_back(Schema::Parse<network::PushGuildChangeDataResponse>(body).value());
    }
    for (const std::string& body : danChat.TakePushes(cmd::PushGuildChangDataResponse)) {
      toDan.push_back(Schema::Parse<network::PushGuildChangeDataResponse>(body).value());
    }
  }
  for (const auto& push : toAnn) {
    if (push.pushtype() == network::PushGuildChangeTypeApplyListChange) {
      EXPECT_EQ(push.data().applylist().list_size(), 0) << "the applications that she refused came back";
    }
  }
  ASSERT_FALSE(toDan.empty()) << "his removal";
  EXPECT_EQ(toDan.back().pushtype(), network::PushGuildChangeTypeKickOut) << "pushed of the guild after his removal";
}
