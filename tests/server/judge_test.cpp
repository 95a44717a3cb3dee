// The server fights every raid again from the deployments that it was told, and believes only that.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <ranges>

#include "base/strings.h"
#include "net/codec/msg_tool.h"
#include "net/socket_base.h"
#include "support/server/attacks.h"
#include "support/server/raw_clients.h"
#include "support/server/wire_client.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace std::chrono_literals;

constexpr int kMossling = 520302;  ///< Leads 4 units.
constexpr int kMosslingUnits = 4;
constexpr int kOtherMonster = 520303;

data::PVPItem Quit(uint32_t flow, uint32_t time) {
  data::PVPItem item;
  item.set_flow(flow);
  item.set_time(time);
  item.set_event(data::PVPUserQuit);
  return item;
}

network::ReportFightProcessEvent Report(std::initializer_list<data::PVPItem> items) {
  network::ReportFightProcessEvent report;
  for (const data::PVPItem& item : items) *report.add_list() = item;
  return report;
}

class Judge : public testing::Test {
 protected:
  network::MatchCommonResponse Match() {
    network::OrientationMatchEvent event;
    event.set_defenderid(bob.Id());
    const auto match = ann.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, event);
    far_ = FarFromTheBuildings(ann);
    return match;
  }

  /// Of a mossling, far from the buildings.
  data::PVPItem Deployment(uint32_t flow, uint32_t time, uint32_t card = 0) const {
    data::PVPItem item;
    item.set_flow(flow);
    item.set_time(time);
    item.set_event(data::PVPJoinBattle);
    item.mutable_process()->set_id(kMossling);
    item.mutable_process()->set_index(card);
    *item.mutable_process()->mutable_position() = far_;
    return item;
  }

  std::vector<data::PVPItem> Kept() const {
    const auto fight = ann.Read<network::ReconnectResponse>();
    return {fight.process().begin(), fight.process().end()};
  }

  TestServer server;
  TestUser ann = server.AddUser(Account::PastTutorial().AtLevel(12).WithArmy({kMossling, kMossling}));
  TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
  data::Position far_;
};

TEST_F(Judge, RefusesDeploymentsThatTheArmyCannotMake) {
  Match();
  const auto with = [](data::PVPItem item, const std::function<void(data::PVPItem&)>& change) {
    change(item);
    return item;
  };
  struct Case {
    const char* what;
    data::PVPItem item;
  };
  const Case cases[] = {
      {"a card that the lineup lacks", Deployment(1, 0, 2)},
      {"another monster than its card's",
       with(Deployment(1, 0), [](auto& item) { item.mutable_process()->set_id(kOtherMonster); })},
      {"a reinforcement that nobody lent",
       with(Deployment(1, 0), [](auto& item) { item.set_event(data::PVPReinforceBattle); })},
      {"an army that is not there",
       with(Deployment(1, 0), [](auto& item) { item.mutable_process()->set_battlearrayindex(3); })},
      {"a place that is no number",
       with(Deployment(1, 0), [](auto& item) { item.mutable_process()->mutable_position()->set_x("nan"); })},
      {"the ring around the buildings",
       with(Deployment(1, 0), [&](auto& item) { *item.mutable_process()->mutable_position() = OnTheBaseCamp(ann); })},
      {"beyond what a tap can reach, where the camera never goes",
       with(Deployment(1, 0),
            [&](auto& item) { *item.mutable_process()->mutable_position() = AtTheCornerOfTheReach(ann, 1); })},
      {"a time past the battle's end", Deployment(1, 180'020)},
      {"a time between two steps", Deployment(1, 30)},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.what);
    EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({refused.item})), network::StatusReportFightIllegalError);
  }
  EXPECT_TRUE(Kept().empty());
  data::PVPItem reached = Deployment(1, 0);
  *reached.mutable_process()->mutable_position() = AtTheCornerOfTheReach(ann, -1);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({reached})), 0) << "just within the reach";
}

/// A report that holds an item that the battle cannot hold keeps the others, which the client sends again with each
/// report until they are acknowledged. The refusal closes the client's connection, and the client sends the refused
/// item again with every report after it: that item is passed over then, so that it is refused once, where each report
/// was refused and closed the connection again. Another item under its flow, or another refused item, is refused.
TEST_F(Judge, KeepsTheOtherItemsOfAReportThatHoldsARefusedOne) {
  Match();
  data::PVPItem foreign = Deployment(2, 20);
  foreign.mutable_process()->set_id(kOtherMonster);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Deployment(1, 0), foreign, Deployment(3, 40)})),
            network::StatusReportFightIllegalError);
  for (int resent = 0; resent < 3; ++resent) {
    EXPECT_EQ(
        ann.Try(cmd::ReportFightProcess, Report({Deployment(1, 0), foreign, Deployment(3, 40), Deployment(4, 60)})), 0)
        << "sent again " << resent + 1 << " times";
  }
  data::PVPItem otherForeign = foreign;
  otherForeign.mutable_process()->set_index(2);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({otherForeign})), network::StatusReportFightIllegalError)
      << "another item under the refused one's flow";
  data::PVPItem lateForeign = Deployment(5, 80);
  lateForeign.mutable_process()->set_id(kOtherMonster);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({foreign, lateForeign})), network::StatusReportFightIllegalError)
      << "a refused item of its own beside the one refused before";
  std::vector<uint32_t> flows;
  for (const data::PVPItem& item : Kept()) flows.push_back(item.flow());
  EXPECT_EQ(flows, (std::vector<uint32_t>{1, 3, 4}));

  // The refusals of one fight do not pass over the same items in the next.
  ann.Ask(cmd::ActiveFinish);
  Match();
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({foreign})), network::StatusReportFightIllegalError);
}

/// The armies hold what the level lets them, and a battle fields of them only the monsters that the attacker owns: a
/// monster that he has merged away stays in his army, and is left out of the battle.
TEST_F(Judge, FieldsOnlyTheMonstersThatTheAttackerOwns) {
  const auto armyOf = [](std::vector<int> ids) {
    network::UpdateBattleArrayEvent armies;
    data::BattleArrayInfo& first = *armies.mutable_data()->add_list();
    for (const int id : ids) first.add_monsterlist()->set_monsterid(id);
    return armies;
  };
  EXPECT_EQ(ann.Try(cmd::UpdateBattleArray, armyOf(std::vector<int>(6, kMossling))), network::StatusMonsterError)
      << "one more than level 12 lets an army hold";
  ASSERT_EQ(ann.Try(cmd::UpdateBattleArray, armyOf({kOtherMonster, kMossling, kMossling, kMossling})), 0);
  Match();
  const auto fight = ann.Read<network::ReconnectResponse>();
  ASSERT_EQ(fight.attackerbattlearray().list_size(), 1);
  EXPECT_EQ(fight.attackerbattlearray().list(0).monsterlist_size(), 2) << "the two mosslings that he owns";
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Deployment(1, 0, 1)})), 0);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Deployment(2, 0, 2)})), network::StatusReportFightIllegalError);
}

/// A card holds its units and no more, and a battle holds at most what its army can deploy and its quit.
TEST_F(Judge, KeepsEachDeploymentOnceInTheOrderOfTheFlowsUpToWhatTheCardsHold) {
  Match();
  for (uint32_t flow = 1; flow <= kMosslingUnits; ++flow) {
    ann.Ask(cmd::ReportFightProcess, Report({Deployment(flow, 20 * flow)}));
    ann.Ask(cmd::ReportFightProcess, Report({Deployment(flow, 20 * flow)}));  // sent again, unanswered
  }
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Deployment(kMosslingUnits + 1, 200)})),
            network::StatusReportFightIllegalError)
      << "one past what the card holds";
  // The second card, whose first unit comes late and out of the order of the flows.
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Deployment(20, 400, 1)})), 0);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Deployment(10, 500, 1)})), network::StatusReportFightIllegalError)
      << "a time later than that of a later flow";
  // Deaths are answered, and not kept: the judgement brings them about itself.
  data::PVPItem death;
  death.set_flow(11);
  death.set_time(400);
  death.set_event(data::PVPDisappear);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({death})), 0);
  // After the quit, only the units already on their way in its very step.
  ann.Ask(cmd::ReportFightProcess, Report({Quit(30, 600)}));
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Deployment(31, 600, 1)})), 0);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Deployment(32, 620, 1)})), network::StatusReportFightIllegalError);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Quit(33, 620)})), network::StatusReportFightIllegalError);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, Report({Quit(34, 600)})), 0) << "the quit again, as a recovery sends it";

  const std::vector<data::PVPItem> kept = Kept();
  std::vector<uint32_t> flows;
  for (const data::PVPItem& item : kept) flows.push_back(item.flow());
  EXPECT_EQ(flows, (std::vector<uint32_t>{1, 2, 3, 4, 20, 30, 31}));
}

/// A battle ends at its quit, as its replay does, whatever the end request says; a battle recovered after a cut, which
/// replays the quit that the server holds, reports it again under a new flow.
TEST_F(Judge, EndsABattleAtItsQuit) {
  const TestUser raider = server.AddUser(Raider());
  const auto records = [&] {
    return raider.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history();
  };
  for (const bool recovered : {true, false}) {
    SCOPED_TRACE(recovered ? "quit, recovered, and ended as the quit gives" : "quit, and ended as if fought on");
    BeginAttack(raider, bob.Id());
    const RaidEnd quit = FightOut(raider, 1);
    const RaidEnd foughtOn = FightOut(raider, 3);
    ASSERT_EQ(quit.quit.list_size(), 1);
    ASSERT_GT(foughtOn.end.stars(), quit.end.stars());
    raider.Ask(cmd::ReportFightProcess, quit.quit);
    if (recovered) {
      network::ReportFightProcessEvent again = quit.quit;
      again.mutable_list(0)->set_flow(quit.quit.list(0).flow() + 1);
      EXPECT_EQ(raider.Try(cmd::ReportFightProcess, again), 0);
      EXPECT_EQ(raider.Try(cmd::RequestEndFight, quit.end), 0);
    } else {
      EXPECT_EQ(raider.Try(cmd::RequestEndFight, foughtOn.end), network::StatusFightVerifyError);
    }
    const auto history = records();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.rbegin()->stars(), quit.end.stars());
    EXPECT_EQ(history.rbegin()->totaltime(), quit.end.time());
  }
}

/// The judge fights on the field that the reports laid to check the deployments while the server keeps it, or lays the
/// map itself from its bytes, as after a restart: the judgement is the client's either way.
TEST_F(Judge, JudgesAlikeOnTheFieldThatTheReportsLaidAndOnOneLaidAfresh) {
  const TestUser raider = server.AddUser(Raider());
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "laid afresh after a restart" : "on the reports' field");
    BeginAttack(raider, bob.Id());
    const RaidEnd raid = FightOut(raider, 1);
    ASSERT_EQ(raid.quit.list_size(), 1);
    raider.Ask(cmd::ReportFightProcess, raid.quit);
    if (restarted) server.Restart();
    const auto settled = raider.Ask<network::RequestEndFightResponse>(cmd::RequestEndFight, raid.end);
    EXPECT_EQ(settled.stars(), raid.end.stars());
  }
}

/// A player's game connection, which notes the order in which its replies come.
class GameSocket {
 public:
  GameSocket(TestServer& server, const TestUser& user) {
    const Json version = server.CallWeb("/api/v1/tool/check-version/");
    const auto address = Strings::Split(version["data"]["connect"]["server"]["game_address"].AsString(), ':');
    socket_.DataArrived = [this](std::string_view bytes) {
      for (MsgData& reply : codec_.Decode(bytes)) replies_.push_back(std::move(reply));
    };
    socket_.Connect({address[0], std::stoi(address[1])});
    network::TokenLoginEvent login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    EXPECT_EQ(Await(Send(cmd::TokenLoginRequest, login)), 0);
  }

  int Send(int command, const Schema::Record& message) {
    socket_.Send(MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow_ += 2), message.SerializeAsString()));
    return flow_;
  }
  /// The reply's code, once it has come; -1 if the connection closes first.
  int Await(int flow) {
    for (;;) {
      if (const MsgData* reply = Find(flow)) return reply->responseCode;
      if (socket_.State() == SocketState::Closed) return -1;
      Tcp::Poll(10ms);
    }
  }
  /// Of the replies that have come, in the order in which they came.
  int PlaceOf(int flow) const { return static_cast<int>(Find(flow) - replies_.data()); }
  bool HasReply(int flow) const { return Find(flow) != nullptr; }

 private:
  const MsgData* Find(int flow) const {
    const auto reply = std::ranges::find(replies_, flow, &MsgData::flow);
    return reply == replies_.end() ? nullptr : &*reply;
  }

  SocketClient socket_;
  MsgTool codec_;
  std::vector<MsgData> replies_;
  int flow_ = 1;
};

/// Judgements take a judge's thread, not the one that serves everyone: while raids wait for theirs, another player's
/// heartbeat is answered. The attacker's own second end is answered as the first once it is judged, and his next match
/// begins once his raid is settled. One whose connection is cut while his raid is judged asks for its end again on the
/// next, as the offer to resume it does, and is answered with its settlement. The judges are held meanwhile, as a busy
/// server's would be.
TEST(Judges, AnswerAFightsEndOnceItIsJudgedToWhicheverOfItsRequestsComesAndServeEverybodyMeanwhile) {
  constexpr int kRaids = 8;
  TestServer server;
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
  std::vector<TestUser> raiders;
  std::vector<network::RequestEndFightEvent> ends;
  for (int i = 0; i < kRaids; ++i) {
    raiders.push_back(server.AddUser(Raider()));
    BeginAttack(raiders.back(), bob.Id());
    const RaidEnd raid = FightOut(raiders.back(), 3);
    ends.push_back(raid.end);
  }
  std::vector<std::unique_ptr<GameSocket>> sockets;
  for (const TestUser& raider : raiders) sockets.push_back(std::make_unique<GameSocket>(server, raider));
  GameSocket other(server, server.AddUser());

  server.Control("hold-judges", Json::Object{{"held", true}});
  std::vector<int> flows;
  for (int i = 0; i < kRaids; ++i) flows.push_back(sockets[i]->Send(cmd::RequestEndFight, ends[i]));
  const int again = sockets[0]->Send(cmd::RequestEndFight, ends[0]);
  network::OrientationMatchEvent match;
  match.set_defenderid(bob.Id());
  const int next = sockets[0]->Send(cmd::OrientationMatch, match);
  // The last raider's connection is cut while his raid waits; he comes back, is offered it, and gives it up.
  const int cut = sockets[kRaids - 1]->Send(cmd::HeartRequest, data::NullData());
  EXPECT_EQ(sockets[kRaids - 1]->Await(cut), 0);
  sockets[kRaids - 1] = std::make_unique<GameSocket>(server, raiders[kRaids - 1]);
  EXPECT_GT(raiders[kRaids - 1].Ask<network::ReconnectResponse>(cmd::Reconnect).process_size(), 0);
  const int givenUp = sockets[kRaids - 1]->Send(cmd::ActiveFinish, data::NullData());
  const int heartbeat = other.Send(cmd::HeartRequest, data::NullData());
  EXPECT_EQ(other.Await(heartbeat), 0);
  const int reports = sockets[1]->Send(cmd::ReportFightProcess, Report({Quit(1000, 20)}));
  EXPECT_EQ(sockets[1]->Await(reports), 0) << "a report while the end is judged changes nothing and is answered";
  EXPECT_FALSE(sockets[0]->HasReply(again) || sockets[0]->HasReply(next) || sockets[kRaids - 1]->HasReply(givenUp));
  EXPECT_TRUE(std::ranges::none_of(std::views::iota(0, kRaids - 1), [&](int i) {
    return sockets[i]->HasReply(flows[i]);
  })) << "no raid is answered before it is judged";
  server.Control("hold-judges", Json::Object{{"held", false}});
  for (int i = 0; i < kRaids - 1; ++i) EXPECT_EQ(sockets[i]->Await(flows[i]), 0);
  EXPECT_EQ(sockets[0]->Await(again), 0);
  EXPECT_EQ(sockets[0]->Await(next), 0);
  EXPECT_GT(sockets[0]->PlaceOf(next), sockets[0]->PlaceOf(flows[0])) << "the next match began once it was settled";
  EXPECT_EQ(sockets[kRaids - 1]->Await(givenUp), 0);
  for (const TestUser& raider : raiders) EXPECT_EQ(raider.Saved().trophy(), raiders[1].Saved().trophy());
  EXPECT_GT(OpenFight(raiders[0]).defensive().gridmap_size(), 0) << "the next match is open";
  // Its reply was lost with the connection once more: the end is still answered as it was settled.
  EXPECT_EQ(raiders[kRaids - 1].Try(cmd::RequestEndFight, ends[kRaids - 1]), 0);
  EXPECT_EQ(raiders[kRaids - 1].Saved().trophy(), raiders[1].Saved().trophy());
}

/// A connection to the game socket from a loopback address of the test's choice, which waits for an answer, or looks
/// whether it has come.
class AddressedSocket {
 public:
  AddressedSocket(TestServer& server, const TestUser& user, const std::string& from) {
    const Json version = server.CallWeb("/api/v1/tool/check-version/");
    const auto address = Strings::Split(version["data"]["connect"]["server"]["game_address"].AsString(), ':');
    socket_ = ConnectFrom(from, std::stoi(address[1]));
    network::TokenLoginEvent login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    EXPECT_EQ(Await(Send(cmd::TokenLoginRequest, login)), 0);
  }
  AddressedSocket(const AddressedSocket&) = delete;
  ~AddressedSocket() { ::close(socket_); }

  int Send(int command, const Schema::Record& message) {
    const std::string frame =
        MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow_ += 2), message.SerializeAsString());
    if (::send(socket_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size()))
      throw std::runtime_error("the game socket closed");
    return flow_;
  }
  /// The code of the answer.
  int Await(int flow) {
    while (!Find(flow)) Read(0);
    return Find(flow)->responseCode;
  }
  bool HasAnswer(int flow) {
    if (!Find(flow)) Read(MSG_DONTWAIT);
    return Find(flow) != nullptr;
  }

 private:
  const MsgData* Find(int flow) const {
    const auto reply = std::ranges::find(replies_, flow, &MsgData::flow);
    return reply == replies_.end() ? nullptr : &*reply;
  }
  void Read(int flags) {
    char bytes[65536];
    const ssize_t read = ::recv(socket_, bytes, sizeof bytes, flags);
    if (read == 0) throw std::runtime_error("the game socket closed");
    if (read < 0) return;
    for (MsgData& reply : codec_.Decode({bytes, static_cast<size_t>(read)})) replies_.push_back(std::move(reply));
  }

  int socket_ = -1;
  int flow_ = 1;
  MsgTool codec_;
  std::vector<MsgData> replies_;
};

/// The judges take the attackers' addresses in turn, and of each its raids in the order in which they ended: however
/// many sieges of three minutes on the ladder's largest map one address ends at once, a raid of another address waits
/// behind a few of them, not behind all.
TEST(Judges, TakeTheAddressesOfTheAttackersInTurn) {
  constexpr int kCrowd = 40;
  constexpr int kBesiegersMonster = 520308;  // Forest Elders, six each: the most units that an army holds
  constexpr int kUnits = 6 * 6;
  TestServer server;
  const TestUser scout = server.AddUser(Raider().With(data::VariablePVPPoints, 9000));
  const int top = static_cast<int>(FindMatch(scout).defender().userid());
  std::vector<std::unique_ptr<AddressedSocket>> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    const TestUser besieger =
        server.AddUser(Account::PastTutorial().AtLevel(30).WithArmy(std::vector<int>(6, kBesiegersMonster)));
    BeginAttack(besieger, top);
    // The rest of the army far from the buildings, but one unit kept in hand, so that the siege lasts.
    network::ReportFightProcessEvent siege;
    const data::Position far = FarFromTheBuildings(besieger);
    for (int unit = 1; unit < kUnits - 1; ++unit) {
      data::PVPItem& item = *siege.add_list();
      item.set_flow(unit + 1);
      item.set_event(data::PVPJoinBattle);
      item.mutable_process()->set_id(kBesiegersMonster);
      item.mutable_process()->set_index(unit / 6);
      *item.mutable_process()->mutable_position() = far;
    }
    besieger.Ask(cmd::ReportFightProcess, siege);
    crowd.push_back(std::make_unique<AddressedSocket>(server, besieger, "127.0.0.1"));
  }
  server.Advance(3min);  // for the sieges to last their whole battle
  const TestUser honest = server.AddUser(Raider());
  BeginAttack(honest, top);
  const RaidEnd quick = FightOut(honest, 0);
  ASSERT_EQ(quick.quit.list_size(), 1);
  honest.Ask(cmd::ReportFightProcess, quick.quit);
  AddressedSocket honestSocket(server, honest, "127.0.0.2");

  server.Control("hold-judges", Json::Object{{"held", true}});
  network::RequestEndFightEvent siegeEnd;
  siegeEnd.set_time(180'000);
  std::vector<int> ends;
  for (const auto& socket : crowd) ends.push_back(socket->Send(cmd::RequestEndFight, siegeEnd));
  // The heartbeat after an end on the same connection is answered once the end has been taken.
  for (const auto& socket : crowd) EXPECT_EQ(socket->Await(socket->Send(cmd::HeartRequest, data::NullData())), 0);
  const int honestEnd = honestSocket.Send(cmd::RequestEndFight, quick.end);
  EXPECT_EQ(honestSocket.Await(honestSocket.Send(cmd::HeartRequest, data::NullData())), 0);
  server.Control("hold-judges", Json::Object{{"held", false}});
  EXPECT_EQ(honestSocket.Await(honestEnd), 0);
  int ahead = 0;
  for (int i = 0; i < kCrowd; ++i) ahead += crowd[i]->HasAnswer(ends[i]);
  EXPECT_LT(ahead, kCrowd / 2) << "of the crowd's sieges were answered before the honest raid";
  for (int i = 0; i < kCrowd; ++i) EXPECT_EQ(crowd[i]->Await(ends[i]), network::StatusFightVerifyError);
}

/// The attacks of a client that writes its raid instead of fighting it, and their neighbours, on the game socket: none
/// gains anything, whatever its reports say, while the honest raid on the same map is paid.
TEST_F(Judge, ARaidThatIsWrittenInsteadOfFoughtGainsNothing) {
  enum class Army { None, OneFarAway, OneCardTwice };
  struct Claim {
    const char* what;
    Army army;
    bool namesDeaths;
    uint32_t stars;
  };
  const Claim claims[] = {
      {"every building named dead, and three stars", Army::None, true, 3},
      {"the gold on offer at once, with no stars", Army::None, false, 0},
      {"deaths named with a deployment but no hit", Army::OneFarAway, true, 3},
      {"a deployment far from the buildings", Army::OneFarAway, false, 1},
      {"a card used twice", Army::OneCardTwice, true, 3},
  };
  const auto money = [](const TestUser& user) { return user.Saved().game().currencymaterial().money(); };
  const auto minesHold = [](const TestUser& user) {
    uint32_t held = 0;
    const SavedGame saved = user.Saved();
    for (const auto& [key, cell] : saved.defensive().gridmap()) held += cell.griddata().losses();
    return held;
  };
  WireClient onGame(server, ann);
  for (const Claim& claim : claims) {
    SCOPED_TRACE(claim.what);
    network::OrientationMatchEvent opponent;
    opponent.set_defenderid(bob.Id());
    const auto match = onGame.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, opponent);
    far_ = FarFromTheBuildings(ann);
    std::vector<data::PVPItem> items;
    if (claim.army != Army::None) items.push_back(Deployment(1, 0));
    if (claim.army == Army::OneCardTwice) {
      for (uint32_t flow = 2; flow <= kMosslingUnits; ++flow) items.push_back(Deployment(flow, 0));
    }
    if (claim.namesDeaths) {
      for (const auto& [cell, info] : match.defensive().gridmap()) {
        data::PVPItem& death = items.emplace_back();
        death.set_flow(static_cast<uint32_t>(items.size()));
        death.set_time(20);
        death.set_event(data::PVPDisappear);
        death.mutable_verify()->mutable_defender()->mutable_attacked()->set_onlyid(info.griddata().onlyid());
      }
    }
    network::ReportFightProcessEvent report;
    for (const data::PVPItem& item : items) *report.add_list() = item;
    ASSERT_EQ(onGame.Ask(cmd::ReportFightProcess, report), 0);
    if (claim.army == Army::OneCardTwice) {
      EXPECT_EQ(onGame.Ask(cmd::ReportFightProcess, Report({Deployment(100, 20)})),
                network::StatusReportFightIllegalError);
    }

    const int annsGold = money(ann), bobsGold = money(bob);
    const uint32_t annsTrophies = ann.Saved().trophy(), bobsTrophies = bob.Saved().trophy();
    const uint32_t bobsMines = minesHold(bob);
    const auto bobsRecords = bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history_size();
    network::RequestEndFightEvent end;
    end.set_time(20);
    end.set_stars(claim.stars);
    end.set_destructionrate(claim.stars / 3.f);
    *end.mutable_plunderedmap() = match.plunderablemap();
    if (claim.army == Army::None) {
      // The client ends no raid in which nothing was deployed: settled, it would have been a defence held.
      EXPECT_EQ(onGame.Ask(cmd::RequestEndFight, end), network::StatusReportFightIllegalError);
      EXPECT_EQ(onGame.Ask(cmd::ActiveFinish, data::NullData()), network::StatusReportFightIllegalError);
      EXPECT_EQ(bob.Saved().trophy(), bobsTrophies);
      EXPECT_EQ(bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history_size(), bobsRecords);
      continue;
    }
    EXPECT_EQ(onGame.Ask(cmd::RequestEndFight, end), network::StatusFightVerifyError);
    EXPECT_EQ(money(ann), annsGold);
    EXPECT_LE(ann.Saved().trophy(), annsTrophies);
    EXPECT_EQ(money(bob), bobsGold);
    EXPECT_EQ(minesHold(bob), bobsMines);
    EXPECT_GE(bob.Saved().trophy(), bobsTrophies);
    const auto records = bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history();
    ASSERT_FALSE(records.empty()) << "the judgement settles it for the defender";
    EXPECT_EQ(records.rbegin()->stars(), 0u);
    EXPECT_TRUE(records.rbegin()->plunderedmap().empty());
  }

  const TestUser raider = server.AddUser();
  BeginAttack(raider, bob.Id());
  EXPECT_EQ(EndAttack(raider, 3).stars(), 3u) << "fought, the raid is won";
}

}  // namespace

namespace {

/// However many matches a client asks for while his raid is judged, the server begins one once it is settled, the
/// last: each would begin after the one before and take its place, all in the one piece of work that settles the raid,
/// in which the server's thread serves nobody else (3,000 held it 96 s in a test build). Of the requests for the raid's
/// end, which the client makes again after each cut, the latest few are answered as the first is, and the others
/// refused.
TEST(Judges, BeginTheLastMatchAskedForWhileTheRaidIsJudgedAndAnswerTheLatestEnds) {
  constexpr int kAsked = 40, kEnds = 10, kEndsAnswered = 4;
  TestServer server;
  const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
  const TestUser raider = server.AddUser(Raider());
  BeginAttack(raider, bob.Id());
  const RaidEnd raid = FightOut(raider, 3);
  GameSocket socket(server, raider);
  ReadTables();
  network::PVPMatchEvent match;
  match.set_type(network::PVPMatchTypeMatch);
  match.set_version(TableDataMgr::GetTableDataVersion());

  server.Control("hold-judges", Json::Object{{"held", true}});
  std::vector<int> ends, matches;
  for (int i = 0; i < kEnds; ++i) ends.push_back(socket.Send(cmd::RequestEndFight, raid.end));
  for (int i = 0; i < kAsked; ++i) matches.push_back(socket.Send(cmd::Match, match));
  EXPECT_EQ(socket.Await(socket.Send(cmd::HeartRequest, data::NullData())), 0);
  server.Control("hold-judges", Json::Object{{"held", false}});
  std::vector<int> endCodes, matchCodes;
  for (const int flow : ends) endCodes.push_back(socket.Await(flow));
  for (const int flow : matches) matchCodes.push_back(socket.Await(flow));
  std::vector<int> expectedEnds(kEnds, network::StatusReportFightEndReportError);
  std::fill(expectedEnds.end() - kEndsAnswered, expectedEnds.end(), 0);
  EXPECT_EQ(endCodes, expectedEnds);
  std::vector<int> expectedMatches(kAsked, network::StatusFightRepeatedMath);
  expectedMatches.back() = 0;
  EXPECT_EQ(matchCodes, expectedMatches);
  EXPECT_GT(OpenFight(raider).defensive().gridmap_size(), 0) << "the last match is open";
  EXPECT_EQ(raider.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history_size(), 1)
      << "the raid is settled once";
}

}  // namespace
