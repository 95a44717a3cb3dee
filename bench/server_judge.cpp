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
#include "battle/battle_results.h"
#include "battle/defence_field.h"
#include "figures.h"
#include "net/codec/msg_tool.h"
#include "support/server/attacks.h"
#include "support/server/honest_battle.h"
#include "support/server/raw_clients.h"
#include "tables/object_ids.h"
#include "tables/records/map_template.h"
#include "tables/table_data_mgr.h"
#include "tables/table_enums.h"

namespace {

constexpr int kRaidsAtOnce = 50;
constexpr auto kHeartbeatPause = std::chrono::milliseconds(5);
constexpr auto kFloodTime = std::chrono::seconds(3);
constexpr auto kIdleTime = std::chrono::seconds(2);
/// As many events as a frame may hold.
constexpr int kEventsPerFrame = 4000;

/// The loopback address of the honest player, and that of everybody else: the server serves the addresses in turn.
constexpr char kHonestAddress[] = "127.0.0.2";
constexpr char kOthersAddress[] = "127.0.0.1";

/// Throws unless a raid's end was judged: answered 0, or refused for an account of its result that the judgement gives
/// otherwise, as these ends, which tell none, are once judged. Any other refusal comes before the judgement.
void RequireJudged(int code) {
  if (code != 0 && code != network::StatusFightVerifyError)
    throw std::runtime_error(fmt::format("the server refused a raid's end with {}", code));
}

/// One connection to the game socket that speaks frames and waits for the replies that it asks for.
class Connection {
 public:
  Connection(TestServer& server, const TestUser& user, const std::string& from = kOthersAddress) {
    const std::string at =
        server.CallWeb("/api/v1/tool/check-version/")["data"]["connect"]["server"]["game_address"].AsString();
    socket_ = ConnectFrom(from, std::stoi(Strings::Split(at, ':')[1]));
    BoundWaits(socket_);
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
    for (const auto until = std::chrono::steady_clock::now() + kLongestWait;;) {
      for (auto reply = replies_.begin(); reply != replies_.end(); ++reply) {
        if (reply->flow != flow) continue;
        const int code = reply->responseCode;
        replies_.erase(reply);
        return code;
      }
      char bytes[65536];
      const size_t read = Receive(socket_, bytes, "the game socket", until);
      for (MsgData& reply : codec_.Decode({bytes, read})) replies_.push_back(std::move(reply));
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
    thread_ = GroupThread([this](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        int code = 0;
        const double waited =
            MillisecondsOf([&] { code = connection_.Await(connection_.Send(cmd::HeartRequest, data::NullData())); });
        if (code != 0) throw std::runtime_error(fmt::format("the server refused a heartbeat with {}", code));
        {
          const std::scoped_lock lock(mutex_);
          waits_.push_back(waited);
        }
        std::this_thread::sleep_for(kHeartbeatPause);
      }
    });
  }
  /// The second longest wait since the last call: on a machine that others share, the player's own thread may once
  /// lose the processor for longer than the server takes.
  double TakeSecondLongest() {
    thread_.ThrowIfFailed();
    const std::scoped_lock lock(mutex_);
    std::vector<double> waits = std::exchange(waits_, {});
    std::ranges::sort(waits, std::greater());
    return waits.size() > 1 ? waits[1] : waits.empty() ? 0 : waits[0];
  }

 private:
  Connection connection_;
  std::mutex mutex_;
  std::vector<double> waits_;
  /// Last, so that it stops before what it notes goes.
  GroupThread thread_;
};

/// Forest Elders, which lead six each: the most units that an army holds, too few to flatten the largest map.
constexpr int kSiegeMonster = 520308;
constexpr int kSiegeCards = 6;
constexpr int kSiegeUnits = 6 * kSiegeCards;
constexpr int kJudgements = 15;
/// Sky Sovereign, which a sentry post may hold as any other monster that its owner has.
constexpr int kStrongestMonster = 520410;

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

/// The costliest raid that the server lets an army make: each unit on a point of its own, spread along the edge of what
/// a tap can reach, as far as may be from the buildings and from each other, so that no two share a walk, one after
/// another as a card is dragged, and one unit kept in hand, so that the battle lasts its three minutes.
network::ReportFightProcessEvent Scattered(const TestUser& attacker) {
  constexpr uint32_t kDeploymentPauseMs = 120;
  const network::ReconnectResponse fight = OpenFight(attacker);
  const MapDataCache laid = DefenceField::ReadTemplate().value();
  const DefenceField field(laid, &fight.defensive());
  const Rect reach = DeploymentRule::ReachOf(field);
  network::ReportFightProcessEvent report;
  for (int unit = 0; unit < kSiegeUnits - 1; ++unit) {
    // Round the edge of the reach, a little inside it.
    const float along = static_cast<float>(unit) / (kSiegeUnits - 1) * 4;
    const Vec2 inner = reach.Size() - 2.f;
    const int side = static_cast<int>(along);
    const float part = along - static_cast<float>(side);
    const Vec2 corner = reach.min + 1.f;
    const Vec2 onEdge = side == 0   ? corner + Vec2(inner.x * part, 0)
                        : side == 1 ? corner + Vec2(inner.x, inner.y * part)
                        : side == 2 ? corner + Vec2(inner.x * (1 - part), inner.y)
                                    : corner + Vec2(0, inner.y * (1 - part));
    data::PVPItem& item = *report.add_list();
    item.set_flow(unit + 1);
    item.set_time(unit * kDeploymentPauseMs / BattleTime::kComputeDeltaMillisecond *
                  BattleTime::kComputeDeltaMillisecond);
    item.set_event(data::PVPJoinBattle);
    item.mutable_process()->set_id(kSiegeMonster);
    item.mutable_process()->set_index(unit / 6);
    const Vec2 reported = AsReported({onEdge.x, onEdge.y * 2});
    item.mutable_process()->mutable_position()->set_x(fmt::format("{:.7g}", reported.x));
    item.mutable_process()->mutable_position()->set_y(fmt::format("{:.7g}", reported.y));
  }
  return report;
}

/// The top of the ladder, which a player far above it meets: the largest map of a new world.
int TopOfTheLadder(TestServer& server) {
  const TestUser scout = server.AddUser(Besieger().With(data::VariablePVPPoints, 9000));
  return static_cast<int>(FindMatch(scout).defender().userid());
}

uint32_t KeyOf(int x, int y) { return static_cast<uint32_t>(x * 1000 + y); }

/// The cells of an object's footprint, from its anchor.
std::vector<uint32_t> FootprintOf(int objectId, uint32_t anchor) {
  const auto row = TableDataMgr::TryGetSingleMapObjectTableData(objectId);
  const int width = row && row->area.size() == 2 ? row->area[0] : 1;
  const int height = row && row->area.size() == 2 ? row->area[1] : 1;
  std::vector<uint32_t> cells;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y)
      cells.push_back(KeyOf(static_cast<int>(anchor / 1000) + x, static_cast<int>(anchor % 1000) + y));
  }
  return cells;
}

/// Lays objects on the free open land of a defence map, each on the first anchor where it fits.
class Builder {
 public:
  /// The open land is the template's land that is neither sealed nor dead, or lies in an area that the map has opened.
  explicit Builder(data::DefensiveData& map) : map_(map) {
    const MapDataCache laid = DefenceField::ReadTemplate().value();
    for (const MapGridGameData& cell : laid.dataList) {
      const bool opened = cell.lk >= 1 && std::cmp_less_equal(cell.lk, map.unlockfoggyid());
      if (cell.ld >= 1 && (opened || (cell.lk < 1 && cell.rot < 1))) open_.push_back(KeyOf(cell.x, cell.y));
    }
    for (const auto& [key, cell] : map.gridmap()) {
      if (cell.griddata().baseid() == 0) continue;
      for (const uint32_t covered : FootprintOf(static_cast<int>(cell.griddata().baseid()), key))
        taken_.insert(covered);
    }
    std::ranges::sort(open_);
  }

  bool Fits(int objectId, uint32_t anchor) const {
    return std::ranges::all_of(FootprintOf(objectId, anchor), [&](uint32_t cell) {
      return std::ranges::binary_search(open_, cell) && map_.gridmap().contains(cell) && !taken_.contains(cell);
    });
  }

  /// Built, as a bought site is once it is repaired.
  void Put(int objectId, uint32_t anchor) {
    data::DefensiveGridData& object = *(*map_.mutable_gridmap())[anchor].mutable_griddata();
    object.set_onlyid(map_.only_id() + 1);
    map_.set_only_id(object.onlyid());
    object.set_baseid(objectId);
    object.set_repaired(true);
    for (const uint32_t covered : FootprintOf(objectId, anchor)) taken_.insert(covered);
  }

  /// On the first free anchor, by the order of the cells' keys.
  bool PutAnywhere(int objectId) {
    for (const uint32_t anchor : open_) {
      if (!Fits(objectId, anchor)) continue;
      Put(objectId, anchor);
      return true;
    }
    return false;
  }

  /// Walls one cell apart along the rows, each joined to the last of its row by a link on the cell between them.
  int PutWalls(int count, int wallSite, int link) {
    int put = 0;
    for (int y = 0; y < 1000 && put < count; ++y) {
      std::optional<int> last;
      for (int x = 0; x < 1000 && put < count; ++x) {
        if ((last && x - *last < 2) || !Fits(wallSite, KeyOf(x, y))) continue;
        const bool joined = last == x - 2 && Fits(link, KeyOf(x - 1, y));
        Put(wallSite, KeyOf(x, y));
        if (joined) Put(link, KeyOf(x - 1, y));
        last = x;
        ++put;
      }
    }
    return put;
  }

 private:
  data::DefensiveData& map_;
  /// The cells of the open land, by their keys.
  std::vector<uint32_t> open_;
  std::set<uint32_t> taken_;
};

/// The highest level that the defence buildings' tables give each kind.
std::map<int, int> HighestLevels() {
  std::map<int, int> highest;
  const auto note = [&](int id) {
    int& level = highest[KindOfObject(id)];
    level = std::max(level, LevelOfObject(id));
  };
  for (const auto& row : TableDataMgr::GetAllTowerTableData()) note(row->id);
  for (const auto& row : TableDataMgr::GetAllTrapTableData()) note(row->id);
  for (const auto& row : TableDataMgr::GetAllHouseTableData()) note(row->id);
  return highest;
}

/// The largest defence map that a player can have: every area open, each ruin of the template built and each obstacle
/// cleared, everything that the shop building sells bought up to its limit and built, the walls joined by their links,
/// every kind at the highest level of its table, the strongest monster on each sentry post, and the mines full.
int LargestPlayersMap(TestServer& server) {
  ReadTables();
  const TestUser owner = server.AddUser(Account::PastTutorial().AtLevel(30));
  for (const auto& area : TableDataMgr::GetAllDefensiveUnlockTableData()) {
    network::UnlockDefensiveTerrainEvent unlock;
    unlock.set_foggyid(area->id);
    owner.Ask(cmd::UnlockDefensiveTerrain, unlock);
  }
  const std::map<int, int> highest = HighestLevels();
  owner.Edit([&](SavedGame& game) {
    data::DefensiveData& map = *game.mutable_defensive();
    for (auto& [key, cell] : *map.mutable_gridmap()) {
      data::DefensiveGridData& object = *cell.mutable_griddata();
      const auto row = TableDataMgr::TryGetSingleMapObjectTableData(static_cast<int>(object.baseid()));
      if (!row) continue;
      if (row->objectType == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING) {
        cell.clear_griddata();
      } else if (row->objectIdentification == static_cast<int>(ObjectIdentification::Ruins)) {
        object.set_repaired(true);
      }
    }
    Builder builder(map);
    for (const auto& goods : TableDataMgr::GetAllDefensiveShopTableData()) {
      const int units = goods->objectId->count * goods->buyLimit;
      const int site = goods->objectId->id;
      if (KindOfObject(site) == ObjectKind::WALL_TYPE) {
        const int link = ObjectIdOf(ObjectKind::ISWALLLINK_TYPE_X, highest.at(ObjectKind::ISWALLLINK_TYPE_X));
        if (builder.PutWalls(units, site, link) < units) throw std::runtime_error("no room for the walls");
        continue;
      }
      for (int unit = 0; unit < units; ++unit) {
        if (!builder.PutAnywhere(site)) throw std::runtime_error("no room for " + std::to_string(site));
      }
    }
    for (const auto& [kind, level] : highest) {
      // The keep is listed by its first level, everything else by its site.
      const int listed = ObjectIdOf(kind, kind == ObjectKind::kBaseCamp ? 1 : 0);
      data::BuildingMappingData& mapping = (*map.mutable_buildingmapping())[listed];
      mapping.set_mappinglevel(level);
      mapping.set_currentlevel(level);
    }
    for (auto& [key, cell] : *map.mutable_gridmap()) {
      data::DefensiveGridData& object = *cell.mutable_griddata();
      const int kind = KindOfObject(static_cast<int>(object.baseid()));
      if (!object.repaired() || !highest.contains(kind)) continue;
      if (kind == ObjectKind::kSentryPost) {
        object.mutable_sentrymonster()->set_id(kStrongestMonster);
        object.mutable_sentrymonster()->set_onlyid(object.onlyid());
      }
      const auto mine = TableDataMgr::TryGetSingleTimeEventTableData(ObjectIdOf(kind, highest.at(kind)));
      if (mine && mine->outputCount) object.set_losses(static_cast<uint32_t>(mine->outputCount->max));
    }
  });
  return owner.Id();
}

int ObjectsOf(const data::DefensiveData& map) {
  return static_cast<int>(
      std::ranges::count_if(map.gridmap(), [](const auto& cell) { return cell.second.griddata().baseid() != 0; }));
}

/// The siege of a map, as a judge fights it, again and again; the figures' names begin with `name`.
void MeasureJudging(TestServer& server, int defenderId, const std::string& name) {
  const TestUser attacker = server.AddUser(Besieger());
  BeginAttack(attacker, defenderId);
  attacker.Ask(cmd::ReportFightProcess, Siege(attacker));
  const auto fight = OpenFight(attacker);
  std::vector<double> samples;
  BattleOutcome outcome;
  for (int i = 0; i < kJudgements; ++i) {
    samples.push_back(MillisecondsOf([&] { outcome = JudgeLocally(fight, BattleTime::kMaxBattleTime); }));
  }
  Report(name + "_ms", Percentile(samples, 0.5));
  Report(name + "_p99_ms", Percentile(samples, 0.99));
  Report(name + "_battle_s", static_cast<double>(outcome.endMs) / 1000);
  Report(name + "_objects", ObjectsOf(fight.defensive()));
  const MapDataCache laid = DefenceField::ReadTemplate().value();
  const DefenceField field(laid, &fight.defensive());
  Report(name + "_defenders", static_cast<double>(field.Defenders().size()));
  Report(name + "_stars", outcome.stars);
}

/// The costliest raid that the server allows, on that map, as a judge fights it.
void MeasureCostliest(TestServer& server, int defenderId, const std::string& name) {
  const TestUser attacker = server.AddUser(Besieger());
  BeginAttack(attacker, defenderId);
  network::ReportFightProcessEvent scattered = Scattered(attacker);
  // The first unit is where `BeginAttack` put it.
  scattered.mutable_list()->DeleteSubrange(0, 1);
  for (auto& item : *scattered.mutable_list()) item.set_flow(item.flow() + 1);
  LetBattleTimePass(attacker, scattered.list().rbegin()->time());
  attacker.Ask(cmd::ReportFightProcess, scattered);
  const auto fight = OpenFight(attacker);
  std::vector<double> samples;
  for (int i = 0; i < 3; ++i) {
    samples.push_back(MillisecondsOf([&] { JudgeLocally(fight, BattleTime::kMaxBattleTime); }));
  }
  Report(name + "_ms", Percentile(samples, 0.5));
}

/// The crowd's raid (`server_crowd.cpp`) as a judge fights it, again and again: one unit of its card landed as far
/// from the buildings of a new player's map as may be, and the quit 6 s later.
void MeasureCrowdsRaid(TestServer& server) {
  constexpr int kRaider = 520302;
  constexpr std::int64_t kQuitMs = 6000;
  constexpr int kRaids = 200;
  const TestUser attacker = server.AddUser(Account::PastTutorial().WithArmy({kRaider}));
  BeginAttack(attacker, server.AddUser(Account::PastTutorial()).Id());
  network::ReconnectResponse fight = OpenFight(attacker);
  fight.clear_process();
  data::PVPItem& landed = *fight.add_process();
  landed.set_flow(1);
  landed.set_event(data::PVPJoinBattle);
  landed.mutable_process()->set_id(kRaider);
  *landed.mutable_process()->mutable_position() = FarFromTheBuildings(fight.defensive());
  std::vector<double> samples;
  for (int i = 0; i < kRaids; ++i) samples.push_back(MillisecondsOf([&] { JudgeLocally(fight, kQuitMs); }));
  Report("server_battle_judge_crowds_raid_ms", Percentile(samples, 0.5));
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
  // The sieges last their three minutes, which the server believes only once its clock has seen them.
  server.Advance(std::chrono::milliseconds(BattleTime::kMaxBattleTime));
  network::RequestEndFightEvent end;
  end.set_time(BattleTime::kMaxBattleTime);
  heartbeats.TakeSecondLongest();
  TakeServerTurns(server);
  std::vector<int> flows;
  const double allJudged = MillisecondsOf([&] {
    for (const auto& connection : connections) flows.push_back(connection->Send(cmd::RequestEndFight, end));
    // A refused end would be timed as a refusal's cost, not a judgement's.
    for (int i = 0; i < kRaidsAtOnce; ++i) RequireJudged(connections[i]->Await(flows[i]));
  });
  Report("server_battle_judge_50_raids_s", allJudged / 1000);
  // What the server's thread spent at once meanwhile: on a turn of frames (the end requests among them), and on its own
  // work between turns (the settlements among it).
  const ServerTurns turns = TakeServerTurns(server);
  Report("server_battle_judge_50_raids_longest_turn_ms", turns.longestMs);
  Report("server_battle_judge_50_raids_longest_chore_ms", turns.longestChoreMs);
  return heartbeats.TakeSecondLongest();
}

/// How long an honest raid's end waits for its answer while a hundred accounts from three addresses end the costliest
/// raids that the server allows on the largest map at once: the judges take the addresses in turn.
double HonestEndWhileTheCostliestAreJudged(TestServer& server, int defenderId) {
  constexpr int kCostly = 100;
  constexpr const char* kCrowdsAddresses[] = {"127.0.0.3", "127.0.0.4", "127.0.0.5"};
  constexpr char kHonestRaidersAddress[] = "127.0.0.6";
  std::vector<std::unique_ptr<Connection>> connections;
  std::vector<TestUser> attackers;
  for (int i = 0; i < kCostly; ++i) {
    attackers.push_back(server.AddUser(Besieger()));
    BeginAttack(attackers.back(), defenderId);
  }
  // The matches first and the battles' time after them, for the server keeps no battle time that its clock has not
  // seen since the match.
  server.Advance(std::chrono::milliseconds(BattleTime::kMaxBattleTime));
  for (int i = 0; i < kCostly; ++i) {
    network::ReportFightProcessEvent scattered = Scattered(attackers[i]);
    scattered.mutable_list()->DeleteSubrange(0, 1);
    for (auto& item : *scattered.mutable_list()) item.set_flow(item.flow() + 1);
    attackers[i].Ask(cmd::ReportFightProcess, scattered);
    connections.push_back(std::make_unique<Connection>(server, attackers[i], kCrowdsAddresses[i % 3]));
  }
  // The crowd's raid: one unit, and the quit 6 s later.
  const TestUser honest = server.AddUser(Account::PastTutorial().WithArmy({520302}));
  BeginAttack(honest, defenderId);
  data::PVPItem quit;
  quit.set_flow(2);
  quit.set_time(6000);
  quit.set_event(data::PVPUserQuit);
  network::ReportFightProcessEvent quitting;
  *quitting.add_list() = quit;
  LetBattleTimePass(honest, quit.time());
  honest.Ask(cmd::ReportFightProcess, quitting);
  const BattleOutcome outcome = JudgeLocally(OpenFight(honest), quit.time());
  const network::RequestEndFightEvent honestEnd = EndOf(outcome, TableDataMgr::GetTableDataVersion());
  Connection honestConnection(server, honest, kHonestRaidersAddress);

  network::RequestEndFightEvent end;
  end.set_time(BattleTime::kMaxBattleTime);
  std::vector<int> flows;
  for (const auto& connection : connections) flows.push_back(connection->Send(cmd::RequestEndFight, end));
  const double waited = MillisecondsOf([&] {
    if (honestConnection.Await(honestConnection.Send(cmd::RequestEndFight, honestEnd)) != 0)
      throw std::runtime_error("the honest raid's end was refused");
  });
  // The honest end waited beside their judgements only if they were judged.
  for (int i = 0; i < kCostly; ++i) RequireJudged(connections[i]->Await(flows[i]));
  return waited;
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
  MeasureJudging(server, TopOfTheLadder(server), "server_battle_judge_ladder");
  const int largest = LargestPlayersMap(server);
  MeasureJudging(server, largest, "server_battle_judge");
  MeasureCrowdsRaid(server);
  MeasureCostliest(server, largest, "server_battle_judge_costliest");
  MeasureCostliest(server, server.AddUser(Account::PastTutorial()).Id(), "server_battle_judge_costliest_new_map");
  // Beside the same player's wait while nothing else is asked of the server, on a machine that others may share.
  heartbeats.TakeSecondLongest();
  std::this_thread::sleep_for(kIdleTime);
  Report("server_battle_judge_idle_heartbeat_wait_ms", heartbeats.TakeSecondLongest());
  Report("server_battle_judge_heartbeat_wait_ms", HeartbeatWhileManyAreJudged(server, heartbeats, largest));
  Report("server_fight_report_flood_heartbeat_wait_ms", HeartbeatDuringAReportFlood(server, heartbeats));
  Report("server_battle_judge_honest_end_wait_ms", HonestEndWhileTheCostliestAreJudged(server, largest));
}
