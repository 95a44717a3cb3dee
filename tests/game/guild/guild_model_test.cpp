// The guild as the client holds it: the order of members, their presence, the join rules and the pushes of others.
#include "game/guild/guild_model.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/model_mgr.h"
#include "game/chat/chat_model.h"
#include "game/guild/guild_rules.h"
#include "support/ui/interface_test.h"
#include "tables/table_data_mgr.h"

// Builds guild messages by hand, feeds them to the static state of GuildModel and checks what the
// client then holds. The first tests turn a message straight into a GuildData and read its member
// order, presence texts and join rule. The later ones put a guild into the model and send it
// server pushes or a sign-in, checking which parts change, which events fire and what is
// forgotten. The fixture sets the clock and the player's id beforehand and empties the model
// afterwards, because that state outlives a single test.
void RegisterGuildModel();

namespace {

constexpr int kSelf = 7;
// In seconds, as the messages carry time; the clock itself is set in milliseconds.
constexpr int64_t kNow = 1'700'000'000;
constexpr int kMate = 3;
constexpr int kGiven = 520302;  ///< A monster that a mate gave to the player's request.

// The tests fill this by position, as in {1, false, false, 0, office, offline}, so the order of
// the fields matters. The defaults describe a member without card or office who went offline just
// now.
struct Member {
  int id;
  bool online = false;
  bool card = false;
  int contribution = 0;
  config::PositionId office = config::PositionIdNil;
  int64_t offline = 0;  ///< Seconds before now.
};

// The leader's id and the members' offices are set independently, so a test can give either
// without the other. With the default leader 0 no member matches, since none here has id 0.
data::GuildData Wire(const std::vector<Member>& members, int leader = 0) {
  data::GuildData guild;
  guild.set_id("g1");
  guild.mutable_basedata()->set_name("Acorns");
  guild.mutable_basedata()->set_leaderid(leader);
  for (const Member& member : members) {
    data::GuildPlayerItem& item = *guild.mutable_playerlist()->add_list();
    item.mutable_playerdata()->set_userid(member.id);
    item.mutable_playerdata()->set_isonline(member.online);
    item.mutable_playerdata()->set_supermonthcardflag(member.card);
    // The message holds the moment of leaving, not the time since: 3600 becomes an hour before
    // kNow, and -600 a moment ten minutes after it.
    item.mutable_playerdata()->set_offlinetime(kNow - member.offline);
    item.set_contribute(member.contribution);
    item.set_position(member.office);
  }
  return guild;
}

std::vector<int> Ids(const std::vector<Ref<GuildMemberData>>& members) {
  std::vector<int> ids;
  for (const auto& member : members) ids.push_back(member->userId);
  return ids;
}

// The guild part is set even when none is given, so a removal carries an empty guild rather than
// an absent one.
network::PushGuildChangeDataResponse Push(network::PushGuildChangeType type, data::GuildData guild = {}) {
  network::PushGuildChangeDataResponse push;
  push.set_pushtype(type);
  *push.mutable_data() = std::move(guild);
  return push;
}

class GuildRecords : public InterfaceTest {
 protected:
  GuildRecords() {
    // Presence texts and the request cooldown are reckoned from this clock, so fixing it makes
    // their results repeatable.
    TimerMgr::ResetSeverTimestamp(kNow * 1000, 0);
    // Offices and removals concern the player himself; this makes member 7 that player.
    PlayerModel::UpdateAccountData(kSelf);
    ChatModel::InitChatConfiguration();  // a removal empties the guild's channel
  }
  // Listeners are not dropped here; a test that adds some must remove them itself.
  ~GuildRecords() override {
    GuildModel::guildData = nullptr;
    GuildModel::GuildId.clear();
    GuildModel::guildApplyList.clear();
    GuildModel::office = config::PositionIdNil;
    GuildModel::allAssistanceDic.clear();
    GuildModel::allFriendMatchDic.clear();
    GuildModel::requestAssistanceTimeStamp = 0;
  }
};

TEST_F(GuildRecords, ThePresidentComesFirstThenThoseOnlineWithCardHoldersAheadThenTheOthers) {
  // A leader offline with 5; B online, no card, 90; C online, card, 10; D offline, card, 50; E online, card, 10.
  GuildData guild(Wire(
      {{1, false, false, 5}, {2, true, false, 90}, {3, true, true, 10}, {4, false, true, 50}, {5, true, true, 10}}, 1));
  // Contribution does not lift anyone over a card or over presence: 2 has 90 yet follows 3 and 5
  // with 10 each, and 4 with a card and 50 still comes last for being offline.
  const std::vector<int> order = Ids(guild.GuildMemberlist());
  // Fatal, because the lines below index into the list.
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[0], 1);
  const std::vector<int> online(order.begin() + 1, order.begin() + 3);  // equal in both keys: either way
  EXPECT_TRUE(online == (std::vector<int>{3, 5}) || online == (std::vector<int>{5, 3}));
  EXPECT_EQ(order[3], 2);
  EXPECT_EQ(order[4], 4);

  // Without the leader among them: those online, then the others.
  GuildData leaderless(Wire({{2, false, false, 90}, {3, true, false, 10}}, 99));
  // Leader 99 is not in the list, so nobody is put first; 3 is online and precedes 2 despite 10
  // against 90.
  EXPECT_EQ(Ids(leaderless.GuildMemberlist()), (std::vector<int>{3, 2}));

  // Whatever the server says, a guild is at level 1 with room for the configured number.
  EXPECT_EQ(guild.level, 1);
  EXPECT_EQ(guild.exp, 0);
  EXPECT_EQ(guild.memberLimitCount, ConstValue(GameConst::kGuildMemberLimit));
}

TEST_F(GuildRecords, PresenceSaysMinutesUnderAnHourHoursUnderADayAndDaysBeyond) {
  // The cases lie on both sides of each change of unit. Parts of a unit are dropped, so 3599
  // seconds give 59 minutes and 7 days 23 hours give 7 days, but the minutes never fall below 1:
  // 30 seconds would otherwise show 0.
  const struct {
    int64_t offline;
    const char* shown;
    int days;
  } cases[] = {
      {30, "1 min ago", 0},      {59 * 60 + 59, "59 min ago", 0},
      {3600, "1 h ago", 0},      {23 * 3600 + 59 * 60, "23 h ago", 0},
      {86400, "1 d ago", 1},     {7 * 86400 + 23 * 3600, "7 d ago", 7},
      {8 * 86400, "8 d ago", 8}, {-600, "1 min ago", 0},  // a clock ahead of the server's
  };
  for (const auto& [offline, shown, days] : cases) {
    GuildData guild(Wire({{1, false, false, 0, config::PositionIdNil, offline}}));
    EXPECT_EQ(guild.memberList[0]->OnlineState(), shown) << offline;
    EXPECT_EQ(guild.memberList[0]->OffOnlineDay(), days) << offline;
  }
  GuildData online(Wire({{1, true}}));
  EXPECT_EQ(online.memberList[0]->OffOnlineDay(), 0);
}

TEST_F(GuildRecords, EachJoinRuleHasItsRowAndItsText) {
  const auto open = TableDataMgr::GetSingleGuildLimitTableData(101);
  const auto closed = TableDataMgr::GetSingleGuildLimitTableData(201);
  ASSERT_TRUE(open && closed);
  EXPECT_EQ(TableDataMgr::GetAllGuildLimitTableData().front()->id, 101);

  // One message serves for all rows, since each pass overwrites its condition.
  data::GuildData wire = Wire({});
  for (const auto& row : TableDataMgr::GetAllGuildLimitTableData()) {
    *wire.mutable_basedata()->mutable_condition() = GuildModel::GetCondition(true, *row);
    EXPECT_TRUE(wire.basedata().condition().apply());
    // A round trip: the condition made from a row must lead back to that same row, or the guild
    // would show another rule than the one chosen.
    EXPECT_EQ(GuildData(wire).GuildLimitData(), row) << row->id;
    // Rows that are neither open nor closed ask for a level, and their condition is the number put
    // into the text.
    if (row->type != GuildModel::kOpenLimit && row->type != GuildModel::kClosedLimit) {
      EXPECT_EQ(wire.basedata().condition().join(), data::GuildJoinByLevel);
      EXPECT_EQ(GuildModel::GuildLimitTextIndex(row), L10Mgr::GetText(TextId{214000014}, row->condition));
    }
  }
  EXPECT_EQ(GuildModel::GuildLimitTextIndex(open), L10Mgr::GetText(TextId{214000012}));
  EXPECT_EQ(GuildModel::GuildLimitTextIndex(closed), L10Mgr::GetText(TextId{214000013}));

  // A level that no row offers has no row; the text falls back to the open one.
  wire.mutable_basedata()->mutable_condition()->set_join(data::GuildJoinByLevel);
  wire.mutable_basedata()->mutable_condition()->set_level(9999);
  EXPECT_FALSE(GuildData(wire).GuildLimitData());
  // Announced before the call that logs it, since an error that is not expected would count
  // against the test.
  ExpectError("公会加入条件为null");
  EXPECT_EQ(GuildModel::GuildLimitTextIndex(nullptr), L10Mgr::GetText(TextId{214000012}));
}

TEST_F(GuildRecords, PushesWithoutAGuildChangeNothingButARemovalStillForgetsTheId) {
  // The id is held apart from the guild's data: HaveGuild stays false although an id is set.
  GuildModel::GuildId = "g1";
  for (const auto type : {network::PushGuildChangeTypeJoin, network::PushGuildChangeTypeQuit,
                          network::PushGuildChangeTypePositionChange, network::PushGuildChangeTypeBaseDataChange}) {
    // The pushed guild even lists the player, yet no guild is made from it.
    GuildModel::PushGuildChangeDataResponseCallback(Push(type, Wire({{kSelf}})));
    EXPECT_FALSE(GuildModel::HaveGuild());
    EXPECT_EQ(GuildModel::GuildId, "g1");
  }
  GuildModel::PushGuildChangeDataResponseCallback(Push(network::PushGuildChangeTypeKickOut));
  EXPECT_TRUE(GuildModel::GuildId.empty());
}

TEST_F(GuildRecords, PushesChangeTheHeldGuildInPlace) {
  GuildModel::guildData = MakeRef<GuildData>(Wire({{1, false, false, 0, config::PositionIdPresident}, {kSelf}}, 1));
  // A second reference to the same object. Reading the results through it shows that the pushes
  // edit the guild rather than replace it, so whoever holds it sees the changes.
  const Ref<GuildData> held = GuildModel::guildData;
  int applyListChanges = 0, dataChanges = 0, leaderChanges = 0;
  // These capture local counters by reference, so they have to be removed before the test returns.
  // A fatal assertion in between would skip the removal.
  const ListenerId listeners[] = {GuildModel::Event_ApplyListChange.Add([&] { ++applyListChanges; }),
                                  GuildModel::Event_GuildDataChange.Add([&] { ++dataChanges; }),
                                  GuildModel::Event_GuildLeaderChange.Add([&] { ++leaderChanges; })};

  // Unknown kinds do nothing.
  GuildModel::PushGuildChangeDataResponseCallback(Push(network::PushGuildChangeType(0)));
  GuildModel::PushGuildChangeDataResponseCallback(Push(network::PushGuildChangeType(8)));
  EXPECT_EQ(applyListChanges + dataChanges + leaderChanges, 0);

  // An applicant from before the push, who must be gone after it.
  GuildModel::guildApplyList.push_back({.userId = 40});
  GuildModel::PushGuildChangeDataResponseCallback(Push(network::PushGuildChangeTypeApplyListChange, Wire({})));
  EXPECT_TRUE(GuildModel::guildApplyList.empty());
  EXPECT_EQ(applyListChanges, 1);

  GuildModel::PushGuildChangeDataResponseCallback(
      Push(network::PushGuildChangeTypeJoin, Wire({{1, false, false, 0, config::PositionIdPresident}, {kSelf}, {3}})));
  // The push lists all three members, two of them already held; the count goes from 2 to 3, not to
  // 5.
  EXPECT_EQ(held->MemberCount(), 3);
  EXPECT_EQ(dataChanges, 1);

  // Offices: the last vice president named is the one known, unless the player is one of them.
  GuildModel::PushGuildChangeDataResponseCallback(
      Push(network::PushGuildChangeTypePositionChange, Wire({{1, false, false, 0, config::PositionIdVicePresident},
                                                             {kSelf, false, false, 0, config::PositionIdElder},
                                                             {3, false, false, 0, config::PositionIdPresident}})));
  // One push moves three offices: the presidency goes from 1 to 3, 1 becomes vice president, and
  // the player's own office is taken from his entry.
  EXPECT_EQ(held->leaderId, 3);
  EXPECT_EQ(held->viceLeaderId, 1);
  EXPECT_EQ(GuildModel::office, config::PositionIdElder);
  EXPECT_EQ(leaderChanges, 1);
  // The player now stands before 1, who is the last vice president named, so this order tells the
  // exception from the rule.
  GuildModel::PushGuildChangeDataResponseCallback(
      Push(network::PushGuildChangeTypePositionChange, Wire({{kSelf, false, false, 0, config::PositionIdVicePresident},
                                                             {1, false, false, 0, config::PositionIdVicePresident},
                                                             {3, false, false, 0, config::PositionIdPresident}})));
  EXPECT_TRUE(GuildModel::IsViceLeader());
  EXPECT_EQ(GuildModel::guildData, held);
  GuildModel::Event_ApplyListChange.Remove(listeners[0]);
  GuildModel::Event_GuildDataChange.Remove(listeners[1]);
  GuildModel::Event_GuildLeaderChange.Remove(listeners[2]);
}

TEST_F(GuildRecords, AGuildLeftKeepsNoneOfItsRequestsAndMatchesButTheMonsterThatThePlayerWasGiven) {
  RegisterGuildModel();
  // Fills everything anew for each pass. The clearing matters: a pass with a given monster leaves
  // the player's entry behind, which would otherwise meet the next Add.
  const auto hold = [](int ownMonster) {
    GuildModel::guildData = MakeRef<GuildData>(Wire({{kMate, false, false, 0, config::PositionIdPresident}, {kSelf}}));
    GuildModel::GuildId = "g1";
    GuildModel::office = config::PositionIdElder;
    GuildModel::guildApplyList = {{.userId = 40}};
    GuildModel::allAssistanceDic.clear();
    GuildModel::allAssistanceDic.Add(kMate, MakeRef<AssistanceData>());
    // Monster 0 stands for a request that nobody has answered yet.
    GuildModel::allAssistanceDic.Add(kSelf, MakeRef<AssistanceData>(AssistanceData{.monsterId = ownMonster}));
    GuildModel::allFriendMatchDic.clear();
    GuildModel::allFriendMatchDic.Add(kMate, MakeRef<data::GuildFriendMatchData>());
    // Ten minutes ahead, so the cooldown check after leaving depends on this being reset.
    GuildModel::requestAssistanceTimeStamp = kNow + 600;
  };
  const auto signIn = [](const std::string& guildId) {
    network::GetLoginDataResponse login;
    login.mutable_base()->set_guildid(guildId);
    ModelMgr::LoadGameDataFromServer(login);
  };
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"removed", [] { GuildModel::PushGuildChangeDataResponseCallback(Push(network::PushGuildChangeTypeKickOut)); }},
      {"signed in without a guild", [&] { signIn(""); }},
  };
  // Both ways out are run with an unanswered and an answered request, four passes in all.
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    for (const int ownMonster : {0, kGiven}) {
      hold(ownMonster);
      leave();
      EXPECT_FALSE(GuildModel::HaveGuild());
      EXPECT_EQ(GuildModel::office, config::PositionIdNil);
      EXPECT_TRUE(GuildModel::guildApplyList.empty());
      EXPECT_TRUE(GuildModel::allFriendMatchDic.empty());
      EXPECT_FALSE(GuildModel::GetOtherAssistanceMonsterList(kMate));
      // His open request left with him; a monster given to it is still his to fight with.
      EXPECT_LE(GuildModel::AssistanceCooldown(), 0);
      // With 0 the player's entry goes like the mate's; with 520302 it stays, though the guild is
      // gone.
      EXPECT_EQ(static_cast<bool>(GuildModel::GetOtherAssistanceMonsterList(kSelf)), ownMonster != 0);
      // Closes what a way out may have opened, so that the next pass starts without it.
      UIMgr::HideAllUIKeepBottom();
    }
  }
  // Signing in again to the same guild keeps what it holds until its reply comes.
  hold(0);
  // The id equals the one held, so unlike the empty id above this sign-in must not clear the
  // mate's entries.
  signIn("g1");
  EXPECT_TRUE(GuildModel::GetOtherAssistanceMonsterList(kMate));
  EXPECT_TRUE(GuildModel::allFriendMatchDic.Find(kMate));
  ModelMgr::Reset();
}

}  // namespace
