// The server's judgement of raids: what fighting one again costs a judge's thread, and how long an honest player's
// heartbeat waits while many are judged at once, or while an attacker floods his fight with reports.
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "base/debug.h"
#include "base/strings.h"
#include "figures.h"
#include "net/codec/msg_tool.h"
#include "support/server/attacks.h"
#include "support/server/honest_battle.h"
#include "support/server/raw_clients.h"

namespace {

constexpr int kRaidsAtOnce = 50;
constexpr auto kHeartbeatPause = std::chrono::milliseconds(5);
constexpr auto kFloodTime = std::chrono::seconds(3);
/// As many events as a frame may hold.
constexpr int kEventsPerFrame = 4000;

/// The loopback address of the honest player, and that of everybody else: the server serves the addresses in turn.
constexpr char kHonestAddress[] = "127.0.0.2";
constexpr char kOthersAddress[] = "127.0.0.1";

/// One connection to the game socket that speaks frames and waits for the replies that it asks for.
class Connection {
 public:
  Connection(TestServer& server, const TestUser& user, const std::string& from = kOthersAddress) {
    const std::string at =
        server.CallWeb("/api/v1/tool/check-version/")["data"]["connect"]["server"]["game_address"].AsString();
    socket_ = ConnectFrom(from, std::stoi(Strings::Split(at, ':')[1]));
    network::TokenLoginEvent login;
    login.set_userid(user.Id());
    login.set_token(user.Token());
    login.set_equipmentidentity("bench");
    Await(Send(cmd::TokenLoginRequest, login));
  }
  Connection(const Connection&) = delete;
  ~Connection() { ::close(socket_); }

  int Send(int command, const Schema::Record& request) {
    const int flow = nextFlow_ += 2;
    const std::string frame = MsgTool::Encode(MsgHeader::GetMsgHeader(command, flow), request.SerializeAsString());
    if (::send(socket_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) {
      throw std::runtime_error("the game socket closed");
    }
    return flow;
  }

  /// The reply's code.
  int Await(int flow) {
    for (;;) {
      for (auto reply = replies_.begin(); reply != replies_.end(); ++reply) {
        if (reply->flow != flow) continue;
        const int code = reply->responseCode;
        replies_.erase(reply);
        return code;
      }
      char bytes[65536];
      const ssize_t read = ::recv(socket_, bytes, sizeof bytes, 0);
      if (read <= 0) throw std::runtime_error("the game socket closed");
      for (MsgData& reply : codec_.Decode({bytes, static_cast<size_t>(read)})) replies_.push_back(std::move(reply));
    }
  }

 private:
  int socket_ = -1;
  int nextFlow_ = 1;
  MsgTool codec_;
  std::vector<MsgData> replies_;
};

/// An honest player who sends a heartbeat every few milliseconds on a thread of his own, and notes how long each
/// waited.
class Heartbeats {
 public:
  Heartbeats(TestServer& server, const TestUser& user) : connection_(server, user, kHonestAddress) {
    thread_ = std::thread([this] {
      while (!stopping_) {
        const double waited =
            MillisecondsOf([&] { connection_.Await(connection_.Send(cmd::HeartRequest, data::NullData())); });
        {
          const std::scoped_lock lock(mutex_);
          waits_.push_back(waited);
        }
        std::this_thread::sleep_for(kHeartbeatPause);
      }
    });
  }
  ~Heartbeats() {
    stopping_ = true;
    thread_.join();
  }

  /// The second longest wait since the last call: on a machine that others share, the player's own thread may once
  /// lose the processor for longer than the server takes.
  double TakeSecondLongest() {
    const std::scoped_lock lock(mutex_);
    std::vector<double> waits = std::exchange(waits_, {});
    std::ranges::sort(waits, std::greater());
    return waits.size() > 1 ? waits[1] : waits.empty() ? 0 : waits[0];
  }

 private:
  Connection connection_;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::vector<double> waits_;
};

/// Forest Elders, which lead six each: the most units that an army holds, too few to flatten the largest map.
constexpr int kSiegeMonster = 520308;
constexpr int kSiegeCards = 6;
constexpr int kSiegeUnits = 6 * kSiegeCards;
constexpr int kJudgements = 15;

Account Besieger() {
  return Account::PastTutorial().AtLevel(30).WithArmy(std::vector<int>(kSiegeCards, kSiegeMonster));
}

/// All the army at once, as far from the buildings as may be, but one unit kept in hand, so that the battle lasts its
/// three minutes with the most units alive.
network::ReportFightProcessEvent Siege(const TestUser& attacker) {
  const data::Position spot = FarFromTheBuildings(attacker);
  network::ReportFightProcessEvent report;
  for (int unit = 0; unit < kSiegeUnits - 1; ++unit) {
    data::PVPItem& item = *report.add_list();
    item.set_flow(unit + 1);
    item.set_event(data::PVPJoinBattle);
    item.mutable_process()->set_id(kSiegeMonster);
    item.mutable_process()->set_index(unit / 6);
    *item.mutable_process()->mutable_position() = spot;
  }
  return report;
}

/// The largest defence map is the top of the ladder, which a player far above it meets.
int LargestMap(TestServer& server) {
  const TestUser scout = server.AddUser(Besieger().With(data::VariablePVPPoints, 9000));
  return static_cast<int>(FindMatch(scout).defender().userid());
}

/// The siege of the largest map, as a judge fights it, again and again.
void MeasureJudging(TestServer& server, int defenderId) {
  const TestUser attacker = server.AddUser(Besieger());
  BeginAttack(attacker, defenderId);
  attacker.Ask(cmd::ReportFightProcess, Siege(attacker));
  const auto fight = attacker.Read<network::ReconnectResponse>();
  std::vector<double> samples;
  BattleOutcome outcome;
  for (int i = 0; i < kJudgements; ++i) {
    samples.push_back(MillisecondsOf([&] { outcome = JudgeLocally(fight, BattleTime::kMaxBattleMs); }));
  }
  Report("server_battle_judge_ms", Percentile(samples, 0.5));
  Report("server_battle_judge_p99_ms", Percentile(samples, 0.99));
  Report("server_battle_judge_battle_s", static_cast<double>(outcome.endMs) / 1000);
  const auto& cells = fight.defensive().gridmap();
  Report("server_battle_judge_objects", static_cast<double>(std::ranges::count_if(cells, [](const auto& cell) {
           return cell.second.griddata().baseid() != 0;
         })));
}

/// The longest wait of an honest player's heartbeats while fifty sieges of the largest map end at once.
double HeartbeatWhileManyAreJudged(TestServer& server, Heartbeats& heartbeats, int defenderId) {
  std::vector<TestUser> attackers;
  std::vector<std::unique_ptr<Connection>> connections;
  for (int i = 0; i < kRaidsAtOnce; ++i) {
    const TestUser& attacker = attackers.emplace_back(server.AddUser(Besieger()));
    BeginAttack(attacker, defenderId);
    attacker.Ask(cmd::ReportFightProcess, Siege(attacker));
    connections.push_back(std::make_unique<Connection>(server, attacker));
  }
  network::RequestEndFightEvent end;
  end.set_time(BattleTime::kMaxBattleMs);
  heartbeats.TakeSecondLongest();
  std::vector<int> flows;
  const double allJudged = MillisecondsOf([&] {
    for (const auto& connection : connections) flows.push_back(connection->Send(cmd::RequestEndFight, end));
    for (int i = 0; i < kRaidsAtOnce; ++i) connections[i]->Await(flows[i]);
  });
  Report("server_battle_judge_50_raids_s", allJudged / 1000);
  return heartbeats.TakeSecondLongest();
}

/// An attacker who sends his fight frame after frame of deaths and repeated deployments, as fast as he can.
double HeartbeatDuringAReportFlood(TestServer& server, Heartbeats& heartbeats) {
  const TestUser attacker = server.AddUser(Besieger());
  BeginAttack(attacker, server.AddUser().Id());
  const data::PVPItem landed = attacker.Read<network::ReconnectResponse>().process(0);
  network::ReportFightProcessEvent flood;
  for (int i = 0; i < kEventsPerFrame; ++i) {
    data::PVPItem& item = *flood.add_list() = landed;
    if (i % 2 == 0) continue;
    item.set_flow(2 + i);
    item.set_event(data::PVPDisappear);
  }
  heartbeats.TakeSecondLongest();
  Connection connection(server, attacker);
  int sent = 0;
  for (const auto start = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - start < kFloodTime;) {
    connection.Await(connection.Send(cmd::ReportFightProcess, flood));
    ++sent;
  }
  Report("server_fight_report_flood_frames", sent);
  return heartbeats.TakeSecondLongest();
}

}  // namespace

void MeasureServerJudge() {
  Debug::SetConsoleSeverity(Debug::Severity::Exception);
  TestServer server;
  Heartbeats heartbeats(server, server.AddUser());
  const int largest = LargestMap(server);
  MeasureJudging(server, largest);
  Report("server_battle_judge_heartbeat_wait_ms", HeartbeatWhileManyAreJudged(server, heartbeats, largest));
  Report("server_fight_report_flood_heartbeat_wait_ms", HeartbeatDuringAReportFlood(server, heartbeats));
}
