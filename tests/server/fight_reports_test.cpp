#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <thread>

#include "support/server/attacks.h"
#include "support/server/honest_battle.h"
#include "support/server/wire_client.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

using namespace std::chrono_literals;

namespace {

class FightReports : public testing::Test {
 protected:
  TestServer server;
  TestUser ann = server.AddUser(Raider(Account::PastTutorial().AtLevel(12)));
  TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12));
};

TEST_F(FightReports, AreTakenOnlyDuringAFightAndAnAttackGivenUpIsJudgedOnce) {
  network::ReportFightProcessEvent report;
  report.add_list()->set_flow(1);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, report), network::StatusReportFightEndReportError);
  EXPECT_EQ(ann.Try(cmd::ActiveFinish), network::StatusReportFightEndReportError);

  BeginAttack(ann, bob.Id());
  const RaidEnd fought = FightOut(ann, 3);
  const auto unfinished = ann.Ask<network::ReconnectResponse>(cmd::Reconnect);
  ASSERT_GT(unfinished.process_size(), 1);
  // Given up without a quit, the army fights on as though the attacker had waited.
  const auto given = ann.Ask<network::RequestEndFightResponse>(cmd::ActiveFinish);
  EXPECT_EQ(given.stars(), fought.end.stars());
  EXPECT_EQ(given.stars(), 3u);
  EXPECT_EQ(given.updatetrophy().attackerupdatetrophy(), unfinished.wintrophy().attackerupdatetrophy());
  // Asked again, as after a cut that took the first reply, the end is answered as it was settled, and settles nothing.
  const uint32_t trophies = ann.Saved().trophy();
  EXPECT_EQ(ann.Ask<network::RequestEndFightResponse>(cmd::ActiveFinish).SerializeAsString(),
            given.SerializeAsString());
  EXPECT_EQ(ann.Saved().trophy(), trophies);
  EXPECT_EQ(ann.Ask<network::ReconnectResponse>(cmd::Reconnect).process_size(), 0);
  // Its record ends when it was given up, which is before its battle could have ended after the longest look.
  const auto records = ann.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history();
  ASSERT_EQ(records.size(), 1);
  EXPECT_LE(records[0].finishtimestamp(), server.UnixMs() / 1000);
  EXPECT_GE(records[0].finishtimestamp(), unfinished.time());
}

/// The defender hears of a raid once, when its first unit is kept: reports that keep nothing, however many, tell him
/// nothing, and those after it nothing more, for each push shuts his defence map for the 180 s of a battle.
TEST_F(FightReports, TellTheDefenderOfARaidOnceItsFirstUnitIsKept) {
  WireClient bobsChat(server, bob, "chat_address");
  network::OrientationMatchEvent opponent;
  opponent.set_defenderid(bob.Id());
  ann.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, opponent);
  const uint32_t monster = OpenFight(ann).attackerbattlearray().list(0).monsterlist(0).monsterid();
  const auto report = [&](uint32_t flow, data::PVPEventType event, const data::Position& at = {}) {
    network::ReportFightProcessEvent report;
    data::PVPItem& item = *report.add_list();
    item.set_flow(flow);
    item.set_event(event);
    if (event == data::PVPJoinBattle) {
      item.mutable_process()->set_id(monster);
      *item.mutable_process()->mutable_position() = at;
    }
    return ann.Try(cmd::ReportFightProcess, report);
  };
  for (uint32_t flow = 1; flow <= 20; ++flow) {
    ASSERT_EQ(report(flow, data::PVPJoinBattle, OnTheBaseCamp(ann)), network::StatusReportFightIllegalError);
  }
  for (uint32_t flow = 21; flow <= 30; ++flow) ASSERT_EQ(report(flow, data::PVPDisappear), 0);
  ASSERT_EQ(report(31, data::PVPJoinBattle, NearTheBaseCamp(ann)), 0);
  while (bobsChat.Pushes(cmd::PushFightingResponse) == 0) bobsChat.Ask(cmd::ChatHeartEvent);
  ASSERT_EQ(report(31, data::PVPJoinBattle, NearTheBaseCamp(ann)), 0);  // sent again
  ASSERT_EQ(report(32, data::PVPDisappear), 0);
  EndAttack(ann, 1);
  while (bobsChat.Pushes(cmd::PushFoughtResponse) == 0) bobsChat.Ask(cmd::ChatHeartEvent);
  EXPECT_EQ(bobsChat.Pushes(cmd::PushFightingResponse), 1);
}

/// A raid runs at the clock's pace from its match on, and a paused or resumed one only falls behind: the server keeps
/// no item, and judges no battle, further on than the time since the match, to the millisecond, with a second for a
/// phone's clock that runs fast. A give-up fights the army on as far as the clock has gone. Matched 700 ms into a
/// second, a raid was once counted from the second's start, and an end sent at once was judged to 1,700 ms.
TEST_F(FightReports, JudgeNoBattleFurtherOnThanTheClockSinceItsMatch) {
  // The match's reply comes at the client's clock, which the test's is.
  int64_t matchedMs = 0;
  const auto reachable = [&] {
    const int64_t ms = server.UnixMs() - matchedMs + 1000;
    return static_cast<uint32_t>(ms / 20 * 20);
  };
  const auto lastRecord = [&] {
    return *bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().rbegin();
  };
  server.Advance(700ms);
  matchedMs = server.UnixMs();
  BeginAttack(ann, bob.Id());
  server.Advance(10s);
  network::ReportFightProcessEvent second;
  data::PVPItem& unit = *second.add_list() = OpenFight(ann).process(0);
  unit.set_flow(2);
  unit.mutable_process()->set_index(1);
  unit.set_time(reachable() + 20);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, second), network::StatusReportFightIllegalError) << "a step too far";
  unit.set_time(reachable());
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, second), 0) << "as far as the clock has gone";
  ASSERT_EQ(OpenFight(ann).process_size(), 2);

  network::RequestEndFightEvent claimed;
  claimed.set_time(180'000);
  ann.Try(cmd::RequestEndFight, claimed);

  // Ended at once, said to have lasted three minutes, or given up at once.
  for (const int ending : {cmd::RequestEndFight, cmd::ActiveFinish}) {
    SCOPED_TRACE(ending == cmd::RequestEndFight ? "an end said to come three minutes on" : "given up");
    ASSERT_EQ(server.UnixMs() % 1000, 700);
    BeginAttack(ann, bob.Id());
    if (ending == cmd::RequestEndFight) {
      ann.Try(cmd::RequestEndFight, claimed);
    } else {
      ann.Ask<network::RequestEndFightResponse>(cmd::ActiveFinish);
    }
    EXPECT_LE(lastRecord().totaltime(), 1000u);
  }
}

/// A raid whose attacker never ends it is settled once its time has run out on the server's clock: its look of 30 s,
/// its battle of 180 s and the five minutes that a raid cut off and resumed may need beyond them. The defender's record
/// and trophies wait no longer, and his client hears the end, which lifts the raid's hold on his defence map. A report
/// that comes late settles it too, and an attacker who signs in after that finds it settled in his login data, and is
/// offered nothing to resume. Its record ends when its battle would have ended had the attacker fought on after the
/// longest look, and not minutes later when it was settled, so that the defender reads how long ago he was raided. A
/// raid in which nothing was deployed is over: a first unit then tells nobody.
TEST_F(FightReports, ARaidLeftByItsAttackerIsSettledOnceItsTimeHasRunOut) {
  constexpr auto kRaidsTime = 30s + 180s + 300s;
  const auto records = [&] {
    return bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history();
  };
  const auto offered = [&] { return ann.Ask<network::ReconnectResponse>(cmd::Reconnect).process_size(); };
  const auto judged = [&] {
    while (server.Control("settle")["owed"].AsBool()) std::this_thread::sleep_for(1ms);
  };
  // Trophies to give, whoever wins.
  for (const TestUser& player : {ann, bob}) player.Edit([](SavedGame& game) { game.set_trophy(300); });
  WireClient bobsChat(server, bob, "chat_address");
  enum class By { TheClock, ALateReport, TheSignIn };
  for (const By by : {By::TheClock, By::ALateReport, By::TheSignIn}) {
    SCOPED_TRACE(by == By::TheClock      ? "by the server's clock"
                 : by == By::ALateReport ? "by a late report"
                                         : "at sign-in");
    BeginAttack(ann, bob.Id());
    const int64_t matched = OpenFight(ann).time();
    const int bobsRecords = records().size();
    const uint32_t annsTrophies = ann.Saved().trophy(), bobsTrophies = bob.Saved().trophy();
    const int pushes = bobsChat.Pushes(cmd::PushFoughtResponse);
    server.Advance(kRaidsTime - 1s);
    server.Control("settle");
    EXPECT_EQ(ann.Login().trophy(), annsTrophies);
    EXPECT_EQ(offered(), 1) << "a second before its time runs out, it may still be resumed";
    EXPECT_EQ(records().size(), bobsRecords);

    server.Advance(1s);
    if (by == By::TheClock) {
      // The clock's check, once a second, hands the raid to a judge; the settlement follows.
      judged();
    } else if (by == By::ALateReport) {
      network::ReportFightProcessEvent death;
      death.add_list()->set_flow(99);
      death.mutable_list(0)->set_event(data::PVPDisappear);
      EXPECT_EQ(ann.Try(cmd::ReportFightProcess, death), 0);
      judged();
    } else {
      EXPECT_NE(ann.Login().trophy(), annsTrophies) << "the login data hold what it gave";
    }
    EXPECT_EQ(offered(), 0);
    ASSERT_EQ(records().size(), bobsRecords + 1);
    const data::FightHistoryItem settled = *records().rbegin();
    EXPECT_EQ(settled.attacker().userid(), ann.Id());
    EXPECT_EQ(bob.Saved().trophy(), bobsTrophies + settled.updatetrophy().defenderupdatetrophy());
    EXPECT_EQ(ann.Saved().trophy(), annsTrophies + settled.updatetrophy().attackerupdatetrophy());
    ASSERT_GT(settled.totaltime(), 0u);
    EXPECT_EQ(settled.finishtimestamp(), matched + 30 + (settled.totaltime() + 999) / 1000);
    while (bobsChat.Pushes(cmd::PushFoughtResponse) == pushes) bobsChat.Ask(cmd::ChatHeartEvent);
  }

  network::OrientationMatchEvent opponent;
  opponent.set_defenderid(bob.Id());
  ann.Ask<network::MatchCommonResponse>(cmd::OrientationMatch, opponent);
  const network::ReconnectResponse looked = OpenFight(ann);
  server.Advance(kRaidsTime);
  network::ReportFightProcessEvent late;
  data::PVPItem& unit = *late.add_list();
  unit.set_flow(1);
  unit.set_event(data::PVPJoinBattle);
  unit.mutable_process()->set_id(looked.attackerbattlearray().list(0).monsterlist(0).monsterid());
  *unit.mutable_process()->mutable_position() = NearTheBaseCamp(ann);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, late), network::StatusReportFightEndReportError);
  EXPECT_TRUE(OpenFight(ann).process().empty());
}

/// Raids left by many attackers at once are settled sixteen each second, those matched first first: a crowd of them
/// costs the server's thread no more in any second, and each is settled a few seconds after its time.
TEST_F(FightReports, ManyRaidsLeftAtOnceAreSettledSixteenASecond) {
  for (int i = 0; i < 36; ++i) BeginAttack(server.AddUser(Raider()), bob.Id());
  const auto records = [&] {
    return bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history_size();
  };
  server.Advance(30s + 180s + 300s);
  for (const int settled : {16, 32, 36}) {
    server.Control("settle");  // this second's sweep, and no other until the clock moves on
    while (server.Control("settle")["owed"].AsBool()) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(records(), settled);
    server.Advance(1s);
  }
}

TEST_F(FightReports, PayNoMoreThanWasAtStakeAndOnlyOnce) {
  const network::MatchCommonResponse match = BeginAttack(ann, bob.Id());
  int offered = 0;
  for (const auto& [cell, gold] : match.plunderablemap()) offered += gold;
  ASSERT_GT(offered, 0);

  const RaidEnd raid = FightOut(ann, 3);
  EXPECT_EQ(raid.quit.list_size(), 0) << "the battle ends by itself once everything has fallen";
  const auto reply = ann.Ask<network::RequestEndFightResponse>(cmd::RequestEndFight, raid.end);
  EXPECT_EQ(reply.stars(), 3u);
  EXPECT_GT(reply.materiallist().at(data::VariableMoney), 0);
  EXPECT_LE(reply.materiallist().at(data::VariableMoney), offered);
  EXPECT_EQ(reply.updatetrophy().attackerupdatetrophy(), match.wintrophy().attackerupdatetrophy());
  const int gold = ann.Saved().game().currencymaterial().money();
  EXPECT_EQ(ann.Ask<network::RequestEndFightResponse>(cmd::RequestEndFight, raid.end).SerializeAsString(),
            reply.SerializeAsString())
      << "the same end again is answered as it was settled";
  EXPECT_EQ(ann.Saved().game().currencymaterial().money(), gold) << "and pays nothing more";
}

/// A report that comes once its fight is settled, as the quit that a battle resumed after a cut reports again, is
/// answered as done at the pace of taps: 30 at once, then one each 33 ms, whatever it holds.
TEST_F(FightReports, ReportsOnceTheFightIsSettledAreAnsweredAtThePaceOfTaps) {
  BeginAttack(ann, bob.Id());
  const RaidEnd raid = FightOut(ann, 1);
  ASSERT_GT(raid.quit.list_size(), 0);
  ann.Ask(cmd::ReportFightProcess, raid.quit);
  ann.Ask(cmd::RequestEndFight, raid.end);
  for (int again = 0; again < 30; ++again) ASSERT_EQ(ann.Try(cmd::ReportFightProcess, raid.quit), 0) << again;
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, raid.quit), network::StatusRequestError);
  server.Advance(33ms);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, raid.quit), 0);
  EXPECT_EQ(ann.Try(cmd::ReportFightProcess, raid.quit), network::StatusRequestError);
}

/// A raid that has begun to deploy is settled before another attack begins, judged to its end as a give-up settles it:
/// a new match, a revenge or a friendly match taken up voids no raid that goes badly. Its record, its trophies and its
/// free match are as though it had been given up.
TEST(FightReportsOfAnOpenRaid, AreSettledBeforeTheNextAttackBegins) {
  enum class Next { Match, Revenge, FriendlyMatch };
  for (const Next next : {Next::Match, Next::Revenge, Next::FriendlyMatch}) {
    SCOPED_TRACE(next == Next::Match ? "a new match" : next == Next::Revenge ? "a revenge" : "a friendly match");
    TestServer server;
    const Account member = Raider().Edited([](SavedGame& game) { game.mutable_base()->set_guildid("1"); });
    const TestUser ann = server.AddUser(member), bob = server.AddUser(member), eve = server.AddUser(Raider());
    BeginAttack(eve, ann.Id());
    EndAttack(eve, 1);
    ASSERT_EQ(bob.Try(cmd::FriendMatchEvent, network::FriendMatchEvent()), 0);

    BeginAttack(ann, bob.Id());
    const network::ReconnectResponse open = OpenFight(ann);
    const BattleOutcome givenUp = JudgeLocally(open, BattleTime::kMaxBattleTime);
    const uint32_t trophies = ann.Saved().trophy();
    const uint32_t freeMatches = ann.Login().defensive().freematch().remainingcount();
    const auto records = [&](const TestUser& user) {
      return user.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history();
    };
    const int bobsRecords = records(bob).size();
    LetBattleTimePass(ann, BattleTime::kMaxBattleTime);  // the army fights on meanwhile
    if (next == Next::Match) {
      FindMatch(ann);
    } else if (next == Next::Revenge) {
      network::RevengeEvent revenge;
      revenge.set_id(records(ann).at(0).id());
      ASSERT_EQ(ann.Try(cmd::Revenge, revenge), 0);
    } else {
      network::FriendMatchFightEvent take;
      take.set_id("friendly-1");
      ASSERT_EQ(ann.Try(cmd::FriendMatchFight, take), 0);
    }
    const auto defences = records(bob);
    ASSERT_EQ(defences.size(), bobsRecords + 1) << "the raid is on the defender's records";
    const data::FightHistoryItem& settled = *defences.rbegin();
    EXPECT_EQ(settled.attacker().userid(), ann.Id());
    EXPECT_EQ(settled.stars(), givenUp.stars);
    EXPECT_EQ(settled.totaltime(), givenUp.endMs);
    const auto stake = givenUp.stars > 0 ? open.wintrophy() : open.losetrophy();
    EXPECT_EQ(ann.Saved().trophy(), trophies + stake.attackerupdatetrophy());
    EXPECT_EQ(ann.Login().defensive().freematch().remainingcount(), freeMatches - 1) << "the raid cost its match";
    EXPECT_TRUE(OpenFight(ann).process().empty()) << "the next attack is open";
    EXPECT_NE(OpenFight(ann).time(), 0);
  }
}

/// What a raid destroys counts toward the tasks as the judgement has it, not as the client counts it: a claim that the
/// judged falls do not bear out is refused. The record holds the server's version of the tables, by which the
/// defender's client replays it, whatever the attacker reported.
TEST(FightReportsOfTheLadder, TasksCountWhatTheJudgementDestroysAndRecordsHoldTheServersTables) {
  TestServer server;
  const TestUser ann = server.AddUser(Raider(Account::PastTutorial().AtLevel(12)));
  constexpr int kDestroyTowers = 3013;  // "destroy 8 buildings in raids", of the towers' tag
  ann.Control("set-task", Json::Object{{"id", kDestroyTowers}, {"progress", 8}});
  network::FinishTaskEvent claim;
  claim.set_id(kDestroyTowers);
  EXPECT_EQ(ann.Try(cmd::FinishTask, claim), network::StatusTaskIdError) << "nothing has fallen yet";

  static constexpr int kTowersTag = 12;
  const auto towersOf = [](const BattleOutcome& outcome) {
    return std::ranges::count_if(outcome.fallen, [](const FallenDefender& fallen) {
      const auto row = TableDataMgr::TryGetSingleMapObjectTableData(fallen.id);
      return row && std::ranges::count(row->targetTag, kTowersTag) > 0;
    });
  };
  for (int destroyed = 0; destroyed < 8;) {
    EXPECT_EQ(ann.Try(cmd::FinishTask, claim), network::StatusTaskIdError) << destroyed << " towers have fallen";
    FindMatch(ann);  // a member of the ladder, whose maps have towers
    RaidEnd raid = FightOut(ann, 3);
    raid.end.set_version("an outdated version");
    const BattleOutcome outcome = JudgeLocally(OpenFight(ann), raid.end.time());
    ASSERT_GT(towersOf(outcome), 0);
    destroyed += static_cast<int>(towersOf(outcome));
    ASSERT_EQ(ann.Try(cmd::RequestEndFight, raid.end), 0);
  }
  EXPECT_EQ(ann.Try(cmd::FinishTask, claim), 0);

  network::GetFightHistoryEvent replay;
  replay.set_historyid(ann.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history(0).id());
  EXPECT_EQ(ann.Ask<network::GetFightHistoryResponse>(cmd::GetFightHistory, replay).history().version(),
            server.CallWeb("/api/v1/tool/check-version/")["data"]["config_version"]["last_change_time"].AsString());
}

/// An attack that a server before this one opened holds the defender's map itself: it is fought, judged, settled and
/// replayed on that map.
TEST_F(FightReports, AnAttackOpenedWithItsMapInItIsFoughtOnThatMap) {
  using google::protobuf::util::MessageDifferencer;
  BeginAttack(ann, bob.Id());
  network::ReconnectResponse old = OpenFight(ann);
  ASSERT_GT(old.defensive().gridmap_size(), 0);
  old.mutable_defensive()->set_only_id(old.defensive().only_id() + 7);
  server.Write(std::to_string(ann.Id()), old);
  server.Control("write-note",
                 Json::Object{{"kind", "open fight map"}, {"key", std::to_string(ann.Id())}, {"value", Json()}});
  EXPECT_TRUE(
      MessageDifferencer::Equals(ann.Ask<network::ReconnectResponse>(cmd::Reconnect).defensive(), old.defensive()));

  EXPECT_EQ(EndAttack(ann, 3).stars(), 3u);
  network::GetFightHistoryEvent replay;
  replay.set_historyid(bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history(0).id());
  const auto record = bob.Ask<network::GetFightHistoryResponse>(cmd::GetFightHistory, replay).history();
  EXPECT_TRUE(MessageDifferencer::Equals(record.defensivedata(), old.defensive()));
}

/// The battle took a mine's share from the mine that was handed out at the match, which is where it pays it from.
TEST(FightReportsOfMines, AMinePaysItsShareWhereverTheDefenderMovedItAndNothingOnceItIsGone) {
  enum class Meddling { Moves, Removes };
  for (const Meddling meddling : {Meddling::Moves, Meddling::Removes}) {
    SCOPED_TRACE(meddling == Meddling::Moves ? "moved during the raid" : "gone during the raid");
    TestServer server;
    const TestUser ann = server.AddUser(Raider(Account::PastTutorial().AtLevel(12)));
    const TestUser bob = server.AddUser(Account::PastTutorial().AtLevel(12).With(data::VariableMoney, 5000));
    server.Advance(12h);  // for the mines to dig
    const network::MatchCommonResponse match = BeginAttack(ann, bob.Id());
    std::optional<uint32_t> mineCell;
    for (const auto& [cell, gold] : match.plunderablemap()) {
      if (KindOfObject(match.defensive().gridmap().at(cell).griddata().baseid()) == ObjectKind::kGoldMine && gold > 0)
        mineCell = cell;
    }
    ASSERT_TRUE(mineCell);
    const data::DefensiveGridData mine = match.defensive().gridmap().at(*mineCell).griddata();
    constexpr uint32_t kFreeCell = 30'024;
    if (meddling == Meddling::Moves) {
      WireClient onGame(server, bob);
      network::MoveDefensiveItemEvent move;
      data::CoordinateData& from = *move.add_movecoordinates();
      from.set_id(mine.baseid() + 1);
      *from.mutable_coordinate() = match.defensive().gridmap().at(*mineCell).coordinate();
      data::Coordinate& to = *move.add_movecoordinates()->mutable_coordinate();
      to.set_x(kFreeCell / 1000);
      to.set_y(kFreeCell % 1000);
      ASSERT_EQ(onGame.Ask(cmd::MoveDefensiveItem, move), 0);
    } else {
      // No command takes a building off the defence map; a mine that is gone anyhow pays nothing.
      bob.Edit([&](SavedGame& game) { (*game.mutable_defensive()->mutable_gridmap())[*mineCell].clear_griddata(); });
    }
    WireClient onChat(server, bob, "chat_address");
    const SavedGame before = bob.Saved();
    ASSERT_EQ(before.defensive().gridmap().at(kFreeCell).griddata().onlyid(),
              meddling == Meddling::Moves ? mine.onlyid() : 0);

    const network::RequestEndFightResponse reply = EndAttack(ann, 3);
    EXPECT_TRUE(bob.Control("saved-as-held").AsBool()) << "the mine's cell is written into the stored saved game";
    const SavedGame after = bob.Saved();
    const data::FightHistoryItem record =
        bob.Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history().at(0);
    const auto& taken = record.plunderedmap();
    const uint32_t fromMine = taken.contains(*mineCell) ? taken.at(*mineCell) : 0;
    uint32_t fromCamp = 0;
    for (const auto& [cell, gold] : taken) {
      if (cell != *mineCell) fromCamp += gold;
    }
    EXPECT_EQ(before.game().currencymaterial().money() - after.game().currencymaterial().money(), fromCamp)
        << "the purse pays only the camp's share";
    EXPECT_EQ(reply.materiallist().at(data::VariableMoney), fromCamp + fromMine);
    // His client is told what the mine holds now, on its cell.
    while (onChat.Pushes(cmd::PushFoughtResponse) == 0) onChat.Ask(cmd::ChatHeartEvent);
    const auto told = Schema::Parse<network::PushFoughtResponse>(onChat.LastPush(cmd::PushFoughtResponse)).value();
    EXPECT_EQ(told.pursemoney(), fromCamp);
    EXPECT_EQ(told.plundermoney(), fromCamp + fromMine);
    EXPECT_FALSE(told.minedata().contains(*mineCell)) << "no mine stands where it stood";
    if (meddling == Meddling::Moves) {
      EXPECT_EQ(fromMine, match.plunderablemap().at(*mineCell));
      EXPECT_EQ(before.defensive().gridmap().at(kFreeCell).griddata().losses() -
                    after.defensive().gridmap().at(kFreeCell).griddata().losses(),
                fromMine)
          << "the mine pays where it stands now";
      EXPECT_EQ(told.minedata().at(kFreeCell), after.defensive().gridmap().at(kFreeCell).griddata().losses());
    } else {
      EXPECT_EQ(fromMine, 0u);
    }
  }
}

}  // namespace
