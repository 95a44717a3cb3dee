#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "support/server/attacks.h"
#include "support/server/wire_client.h"
#include "tables/object_ids.h"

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
  EXPECT_EQ(ann.Try(cmd::ActiveFinish), network::StatusReportFightEndReportError);
  EXPECT_EQ(ann.Ask<network::ReconnectResponse>(cmd::Reconnect).process_size(), 0);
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
  EXPECT_EQ(ann.Try(cmd::RequestEndFight, raid.end), network::StatusReportFightEndReportError);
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
