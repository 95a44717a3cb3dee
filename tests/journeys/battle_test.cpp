// An attack on another player: deployment, the fighting, its reports, its replay, and its recovery after a kill.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <set>

#include "base/clock.h"
#include "battle/attack_army.h"
#include "battle/battle_space.h"
#include "battle/defence_field.h"
#include "battle/fight_camera.h"
#include "battle/headless_battle.h"
#include "battle/logic_battle_system.h"
#include "engine/canvas/image.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/shots.h"
#include "game/battle/presentation/unit_views.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/supplies.h"
#include "game/debug/debug_ui.h"
#include "game/defence/defence_terrain.h"
#include "game/guild/guild_assistance.h"
#include "game/guild/guild_model.h"
#include "game/hud/tips.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/hud/battle_components.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "game/pvp/screens/uncompleted_combat_ui.h"
#include "net/net_mgr.h"
#include "support/journey/battle_steps.h"
#include "support/journey/beginner.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "support/server/attacks.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace BattleSystem;

constexpr int kKeep = 400101;
constexpr int kKeepSite = 400100, kArrowTowerSite = 410100, kCoin = 720101, kGarrisonEgg = 520201;
constexpr int kGarrison = 520203;
constexpr int kReinforcement = 520102;
/// Between them they have every skill that monsters have.
constexpr int kArmy[] = {520306, 520105, 520505, 520405, 520205};
constexpr int kSplitterCard = 2, kBomberCard = 4;

constexpr Point kKeepCell{26, 26};
constexpr Point kArrowTowerCell{23, 27};
constexpr Point kMineCell{21, 28};
constexpr Point kLanding{20, 25};

/// The keep in a closed wall, with one of each tower, two traps, a garrison, a guild hall and a full mine around it.
/// Its towers of level 3 and below fall to an army of levels 5 and 6, even one thrown in at one spot.
void BuildFort(SavedGame& game) {
  data::DefensiveData& map = *game.mutable_defensive();
  map.clear_buildingmapping();
  map.set_monsterid(kReinforcement);
  for (auto& [key, cell] : *map.mutable_gridmap()) cell.clear_griddata();
  const auto put = [&](int id, int x, int y) -> data::DefensiveGridData& {
    data::DefensiveGridInfo& cell = (*map.mutable_gridmap())[x * 1000 + y];
    cell.mutable_coordinate()->set_x(x);
    cell.mutable_coordinate()->set_y(y);
    cell.mutable_griddata()->set_baseid(id);
    cell.mutable_griddata()->set_onlyid(x * 1000 + y);
    return *cell.mutable_griddata();
  };
  put(kKeep, kKeepCell.x, kKeepCell.y);
  for (int i = 25; i < 29; ++i) {
    put(450101, i, 25);
    put(450101, 29, i);
    put(450101, i + 1, 29);
    put(450101, 25, i + 1);
  }
  put(410103, kArrowTowerCell.x, kArrowTowerCell.y);
  put(410203, 28, 23);
  put(410302, 25, 22);
  put(410403, 23, 29);
  put(420101, 22, 25);
  put(420201, 24, 26);
  put(430101, 23, 23).mutable_sentrymonster()->set_id(kGarrison);
  put(460101, 26, 19);
  put(470101, kMineCell.x, kMineCell.y).set_losses(100);
}

Account Attacker() {
  Account account = Account::PastTutorial().AtLevel(12);
  for (const int id : kArmy) account = account.WithMonsters(id);
  return account.Edited([](SavedGame& game) {
    auto& armies = *game.mutable_defensive()->mutable_battlearray();
    armies.clear_list();
    data::BattleArrayInfo& army = *armies.add_list();
    for (const int id : kArmy) army.add_monsterlist()->set_monsterid(id);
  });
}

Node& Card(int index) { return Hud().currentProcess->baseArmyFormation->combatUnitList[index]->GetNode(); }

int Deployed() { return Logic().Units().attackerIndex - LogicMapObject::kAttackerIndexOffset; }

void DropCard(Player& player, int index) { player.Drag(CardPoint(index), ScreenPointOf(kLanding)); }

/// Notes the kinds of the skills that each drawn frame shows.
class SkillWatch : public Component {
 public:
  inline static std::set<int> kinds;

 private:
  void OnUpdate() override {
    for (const int id : ShownSkills()) kinds.insert(TableDataMgr::GetSingleSkillTableData(id)->skillEffect);
  }
};

/// What each drawn frame of a replay shows of its end: whether the summary is open, what the battle's HUD says, and how
/// many buildings still stand on the map.
class ReplayEndWatch : public Component {
 public:
  struct Picture {
    bool summary = false;
    std::string rate;
    int stars = 0;
    int standing = 0;
    std::int64_t ms = 0;
    bool hud = false;
  };
  inline static std::vector<Picture> pictures;

 private:
  void OnLateUpdate() override {
    if (!IsReplay(CurrentType()) || CurrentProgress() == BattleProgress::Reconnoiter) return;
    Picture picture{.ms = Clock::SteadyMs()};
    const Handle<Node> summary = Scene::Find("replaySettlement");
    picture.summary = summary && summary->ActiveInHierarchy();
    const Node& rate = Hud().currentProcess->baseDestructRate->GetNode();
    picture.hud = rate.ActiveInHierarchy();
    picture.rate = rate.GetComponentInChildren<Label>(Inactive::Include)->Text();
    for (const auto& image : rate.GetComponentsInChildren<Image>(Inactive::Include)) {
      if (image->GetSprite() && image->GetSprite()->name.ends_with("icon_star3")) ++picture.stars;
    }
    for (const auto& unit : Logic().Units().defenderList) {
      if (unit->objectType == data::FightObjectTypeDefenderBuilding && unit->CountsAsBuilding() &&
          GetMapObjectByIndex(unit->index))
        ++picture.standing;
    }
    pictures.push_back(picture);
  }
};

/// What the units of the attacker's reinforcement card have done to the defence.
int DamageByTheReinforcement() {
  int damage = 0;
  for (const auto& unit : Logic().Units().defenderList) {
    const data::FightVerifyData hits = Logic().Results().GetLogicMapObjectVerifyData(*unit);
    for (const auto& hit : hits.defender().attackerlist()) {
      if (hit.attacker().type() == data::FightObjectTypeAttackerReinforce)
        damage += static_cast<int>(hit.attackerpower());
    }
  }
  return damage;
}

/// The battle that was just fought, run again in one call from what the server holds of it, as the server judges it.
/// (The steps name a function after the outcome too.)
struct BattleOutcome Judged(const data::FightHistoryItem& record) {
  const DefenceField field(DefenceField::ReadTemplate().value(), &record.defensivedata());
  const BattleSetup setup =
      SetupOf(BattleType::Match, field, record.defensivedata(), BattleModel::CurrentMatchData().time);
  AttackArmy army;
  for (const auto& card : BattleModel::CurrentCombatArmy()) {
    army.push_back({card->monsterId, card->maxCount, card->unitType == CombatUnitType::Reinforce});
  }
  std::vector<Deployment> deployments;
  std::int64_t endMs = record.totaltime();
  for (const data::PVPItem& item : record.process()) {
    if (const auto deployment = DeploymentOf(item)) deployments.push_back(*deployment);
    if (item.event() == data::PVPUserQuit) endMs = item.time();
  }
  EXPECT_EQ(DeploymentRule::Check(field, army, deployments, endMs).fault, DeploymentRule::Fault::None);
  return RunBattle(setup, army, deployments, endMs);
}

class Battle : public testing::Test {
 protected:
  void Attack(Player& player) {
    player.AllowError("路径与目标圆没有交点");
    EnterAMatchAgainst(player, world.Me(), defender);
    BringIntoView(player, kLanding, {31, 27});
  }

  /// A raid begun with the first card, and the game killed two seconds later.
  void RaidWithTheFirstCardAndDie() {
    world.Play([&](Player& player) {
      Attack(player);
      WaitFor(player, BattleProgress::Battle);
      DropCard(player, 0);
      player.RunFor(2s);
      player.Kill();
    });
  }

  data::FightHistoryItem Record() const {
    const auto list = world.Me().Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
    network::GetFightHistoryEvent event;
    event.set_historyid(list.history().at(0).id());
    return world.Me().Ask<network::GetFightHistoryResponse>(cmd::GetFightHistory, event).history();
  }

  /// Gives the outcome.
  std::string Replay(Player& player, int speedIndex, Player::Seconds frame = Player::kFrame) {
    ClearBattleSystem();
    BattleModel::EnterTheReplay(BattleType::Replay, Record());
    WaitFor(player, BattleProgress::Battle);
    SetBattleTimeIndex(speedIndex);
    while (IsUndecided()) frame == Player::kFrame ? player.Step() : player.Skip(frame);
    return BattleOutcome();
  }

  /// A player raids a fort of another's, who then replays the raid on a device of his own with these frames, from the
  /// tap that asks for the record to the end, and sees the battle that was fought.
  void RaidTheKeepAndReplay(const std::function<void(Player&)>& frame, const std::function<void()>& atTheEnd = {});

  /// of level 5, the highest that a player of level 12 to 15 may receive.
  static constexpr int kBorrowed = 520305;

  /// A guild mate answers the player's request for help with that monster.
  void Borrow(const TestUser& me, int monsterId) const {
    const TestUser ann =
        world.Server().AddUser(Account::PastTutorial().Named("Ann").AtLevel(12).WithMonsters(monsterId));
    network::CreateGuildEvent guild;
    guild.mutable_data()->set_name("Acorns");
    guild.mutable_data()->set_language(102);
    guild.mutable_data()->set_icon(3);
    network::JoinGuildEvent join;
    join.set_guildid(me.Ask<network::GuildDataResponse>(cmd::CreateGuild, guild).data().id());
    ann.Ask(cmd::JoinGuild, join);
    network::GuildRequestHelpEvent request;
    request.set_content("Help me!");
    me.Ask(cmd::RequestGuildHelp, request);
    network::GuildHelpEvent help;
    help.set_destuserid(me.Id());
    help.set_monsterid(monsterId);
    help.set_lighting(1);
    ann.Ask(cmd::GuildHelp, help);
  }

  World world{Attacker()};
  TestUser defender = world.Server().AddUser(Account::PastTutorial().Named("Fort").Edited(BuildFort));
};

/// A card dropped in the red zone around the buildings sends nothing, and says why, as a tap there does.
TEST_F(Battle, ACardDroppedInTheRedZoneSaysWhyNothingLands) {
  world.Play([&](Player& player) {
    Attack(player);
    const std::string redZone = L10Mgr::GetText(TextId{213000031});
    for (const bool selected : {false, true}) {
      if (selected) player.Tap(Card(kSplitterCard));
      player.Drag(CardPoint(kSplitterCard), ScreenPointOf({24, 25}));
      player.RunFor(300ms);
      EXPECT_TRUE(IsShown(redZone)) << (selected ? "selected" : "not selected");
      player.Shot(selected ? "raid_red_zone_drop" : "");
      EXPECT_EQ(Deployed(), 0);
      player.RunFor(3s);
    }
  });
}

/// A surrender right after the last monster was sent: the result panel opens within a second, and the toast that every
/// monster is on the field goes with the fight rather than lie over "Destroyed 0%".
TEST_F(Battle, TheFightsToastEndsWhenTheResultPanelOpens) {
  world.Play([&](Player& player) {
    Attack(player);
    WaitFor(player, BattleProgress::Battle);
    DropCard(player, 0);
    const std::string allSent = L10Mgr::GetText(TextId{213000068});
    AnimMgr::ShowThirdLevelTip(allSent);
    player.Tap("surrenderButton");
    player.WaitUntil(
        [&] { return player.Find("normalSettlement") && player.Find("normalSettlement")->ActiveInHierarchy(); });
    EXPECT_FALSE(IsShown(allSent)) << "the toast stays over the result panel";
    player.RunFor(1s);
    player.Shot("raid_surrendered_after_the_last_monster");
    EXPECT_FALSE(IsShown(allSent));
  });
}

TEST_F(Battle, IsFoughtReportedAndReplayedAlikeAtEverySpeed) {
  world.Play([&](Player& player) {
    const int goldBefore = ComUtil::GetSuppliesValue(data::VariableMoney);
    Node::Create("skillWatch")->AddComponent<SkillWatch>();
    Attack(player);
    player.Shot("battle_reconnoitre");

    player.Tap(ScreenPointOf(kLanding));
    EXPECT_EQ(Deployed(), 0) << "no card is selected";
    player.Tap(Card(kSplitterCard));
    player.Tap(ScreenPointOf({24, 25}));
    player.Drag(CardPoint(kSplitterCard), ScreenPointOf(kKeepCell));
    EXPECT_EQ(Deployed(), 0) << "beside a building, and on one";
    EXPECT_FALSE(Calculating());

    player.Tap(ScreenPointOf(kLanding));
    player.Step(2);
    EXPECT_EQ(Deployed(), 1);
    player.Tap(Card(kBomberCard));
    player.LongPress(ScreenPointOf(kLanding), 800ms);
    EXPECT_EQ(Deployed(), 3);
    // Alone, they fall to the towers, and their skills of death come out.
    player.RunFor(8s);
    for (int card = 0; card < std::ssize(kArmy); ++card) DropCard(player, card);
    EXPECT_TRUE(BattleModel::AllCombatUnitHaveBeenDispatched());

    for (int shot = 0; shot < 4; ++shot) {
      player.Shot(Format("battle_fighting_{0}", shot));
      player.RunFor(1800ms);
    }
    EXPECT_TRUE(BattleData().defensiveUsedReinforce);
    player.WaitUntil([] { return BattleData().basecampDestructed; });
    player.RunFor(500ms);
    player.Shot("battle_keep_falls");
    WaitFor(player, BattleProgress::Completed);
    BringIntoView(player, kArrowTowerCell, kKeepCell);
    player.Shot("battle_ruins");
    player.RunFor(4s);
    EXPECT_TRUE(player.Find("normalSettlement"));
    player.Shot("battle_result");

    EXPECT_EQ(SkillWatch::kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const auto& defenders = Logic().Units().defenderList;
    const auto count = [&](auto&& which) { return std::ranges::count_if(defenders, which); };
    EXPECT_GT(count([](const auto& unit) { return unit->objectType == data::FightObjectTypeSentryMonster; }), 0);
    EXPECT_GT(count([](const auto& unit) { return unit->objectType == data::FightObjectTypeDefenderReinforce; }), 0);
    EXPECT_GT(count([](const auto& unit) { return unit->Is(CombatUnitEnum::Trap) && unit->IsDead(); }), 0)
        << "a trap springs once and is gone";
    EXPECT_GT(count([](const auto& unit) { return unit->Is(CombatUnitEnum::Wall) && unit->IsDead(); }), 0)
        << "the keep's closed wall is broken";
    EXPECT_EQ(CountOnMap(kKeep), 0);
    // What falls is left where it stood: the buildings' sites, the mine's gold and the garrison's egg.
    EXPECT_EQ(IdAt(kKeepCell), kKeepSite);
    EXPECT_EQ(IdAt(kArrowTowerCell), kArrowTowerSite);
    EXPECT_EQ(IdAt(kMineCell), kCoin);
    EXPECT_EQ(CountOnCuredLand(kGarrisonEgg), 1);
    EXPECT_EQ(BattleData().StarRating(), 3);
    EXPECT_GT(BattleData().lootedGold, 0);
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableMoney), goldBefore + BattleData().lootedGold);
    EXPECT_EQ(Record().plunder().plunder(), BattleData().lootedGold);
    EXPECT_EQ(Judged(Record()), OutcomeOf(Logic()));

    const std::string fought = BattleOutcome();
    EXPECT_EQ(Replay(player, 0, 700ms), fought);
    EXPECT_EQ(Replay(player, 1), fought);
    EXPECT_EQ(Replay(player, 2), fought);
  });
}

/// Each fighting object of the shown map, as the battle once read them off the scene: purified, in the order of its
/// cell.
std::vector<std::string> DefendersOnTheMap() {
  std::vector<Loan<MapObject>> objects = ObjectsOf(MapMgr::GroundEntityMapObjectDict());
  std::erase_if(objects, [](const auto& object) {
    return !object->IsPurified() || object->Data()->CombatUnitType() == CombatUnitEnum::None;
  });
  std::ranges::sort(objects, {}, [](const auto& object) { return ComUtil::SerializePointId(object->StaticPos()); });
  std::vector<std::string> lines;
  for (const auto& object : objects) {
    const MapObjectGameData& data = *object->Data();
    const Vec2 position = BattleSpace::ConvertActualPositionToCalculatePosition(Vec2(object->LogicPosition()));
    lines.push_back(Format("{0} {1} {2} {3} {4} {5} {6} {7} {8} {9}", data.Id(), data.fixedOutPutOnlyId,
                           object->StaticPos(), object->LogicPoint(), position.x, position.y,
                           data.sentryTowerMountMonsterId, data.DefensiveFixedOutPutAmount(),
                           data.FixedOutPutTimeStamp(), object->MapObjectName()));
  }
  return lines;
}

/// The same of the battle's units, which the battle laid from the defence map's data alone.
std::vector<std::string> DefendersInTheBattle() {
  std::vector<std::string> lines;
  for (const DefendingObject& object : Field().Defenders()) {
    const Ref<LogicMapObject>& unit = Logic().Units().GetLogicMapobject(static_cast<int>(lines.size()));
    const BattleUnitRuntimeData& state = unit->runtimeData;
    lines.push_back(Format("{0} {1} {2} {3} {4} {5} {6} {7} {8} {9}", unit->id, unit->onlyId, state.bottomGrid,
                           state.pointGrid, state.calculatePos.x, state.calculatePos.y, state.sentinelCreatureId,
                           object.fixedOutPutAmount, object.fixedOutPutTimeStamp, object.name));
  }
  return lines;
}

/// The cells where the shown map refuses a deployment, worked out from its objects.
std::vector<Point> ForbiddenOnTheMap() {
  MapMgr::ShowAllTerrain();
  std::vector<Point> cells = MapMgr::battleIgnoreGridList;
  std::ranges::sort(cells, {}, [](Point cell) { return ComUtil::SerializePointId(cell); });
  return cells;
}

TEST_F(Battle, LaysTheDefenceFromItsDataAsTheFightMapShowsIt) {
  world.Play([&](Player& player) {
    Attack(player);
    ASSERT_GT(Field().Defenders().size(), 20u);
    EXPECT_EQ(DefendersInTheBattle(), DefendersOnTheMap());
    EXPECT_EQ(Field().ForbiddenCells(), ForbiddenOnTheMap());
    DropCard(player, 0);
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);

    ClearBattleSystem();
    BattleModel::EnterTheReplay(BattleType::Replay, Record());
    WaitFor(player, BattleProgress::Battle);
    EXPECT_EQ(DefendersInTheBattle(), DefendersOnTheMap());
    EXPECT_EQ(Field().ForbiddenCells(), ForbiddenOnTheMap());
  });
}

TEST_F(Battle, LaysTheTestFightOnTheOwnDefenceMapAsItIsShown) {
  world.Play([&](Player& player) {
    GameMgr::InSelfFightingScene();
    WaitFor(player, BattleProgress::Reconnoiter);
    ASSERT_EQ(CurrentType(), BattleType::Debug);
    ASSERT_GT(Field().Defenders().size(), 0u);
    EXPECT_EQ(DefendersInTheBattle(), DefendersOnTheMap());
    EXPECT_EQ(Field().ForbiddenCells(), ForbiddenOnTheMap());
  });
}

/// A raid in a world of its own, with something done to the server on its way; for EXPECT_NONFATAL_FAILURE, which
/// takes no local names.
void RaidAFort(const std::function<void(TestServer&, const TestUser& defender)>& meddle) {
  World world{Attacker()};
  const TestUser defender = world.Server().AddUser(Account::PastTutorial().Named("Fort").Edited(BuildFort));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    EnterAMatchAgainst(player, world.Me(), defender);
    BringIntoView(player, kLanding, {31, 27});
    DropCard(player, 0);
    player.RunFor(1s);
    meddle(world.Server(), defender);
    player.Tap("surrenderButton");
    player.WaitUntil([] { return CurrentProgress() == BattleProgress::Completed || !IsUndecided(); });
    player.RunFor(2s);
  });
}

/// A guild's offer of a friendly match on the defender's map, "duel".
void OfferADuel(TestServer& server, const TestUser& defender) {
  data::GuildFriendMatchBroadcastData invitation;
  invitation.set_defensiveid(defender.Id());
  invitation.mutable_match()->set_matchid("duel");
  server.Write("duel", invitation);
}

/// Both in one guild, the player looks at the offered map, from whose view the match is taken up.
void VisitTheDuel(Player& player, const TestUser& me, const TestUser& defender) {
  player.AllowError("路径与目标圆没有交点");
  for (const TestUser& user : {me, defender}) {
    user.Edit([](SavedGame& game) { game.mutable_base()->set_guildid("1"); });
  }
  network::GetFriendFightTerrainEvent visit;
  visit.set_matchid("duel");
  BattleModel::MatchPlayer(me.Ask<network::GetFriendFightTerrainResponse>(cmd::GetFriendFightTerrain, visit), "duel");
  BattleModel::EnterTheMatch(BattleType::Display);
}

/// The same for a friendly match on the fort, taken up from its view.
void FenceAFort(const std::function<void(TestServer&, const TestUser& defender)>& meddle) {
  World world{Attacker()};
  const TestUser defender = world.Server().AddUser(Account::PastTutorial().Named("Fort").Edited(BuildFort));
  OfferADuel(world.Server(), defender);
  world.Play([&](Player& player) {
    VisitTheDuel(player, world.Me(), defender);
    player.WaitUntil([] { return CurrentProgress() == BattleProgress::Reconnoiter; });
    player.Tap("attackButton");
    player.WaitUntil([] { return CurrentType() == BattleType::Fencing; });
    BringIntoView(player, kLanding, {31, 27});
    DropCard(player, 0);
    player.RunFor(1s);
    meddle(world.Server(), defender);
    player.Tap("surrenderButton");
    player.WaitUntil([] { return CurrentProgress() == BattleProgress::Completed || !IsUndecided(); });
    player.RunFor(2s);
  });
}

TEST(RaidWatch, ARaidThatDoesNotEndAsItsJudgementFailsTheJourney) {
  // The server refuses an honest report: the client's error line.
  EXPECT_NONFATAL_FAILURE(RaidAFort([](TestServer& server, const TestUser&) {
                            server.Reject(cmd::RequestEndFight, network::StatusFightVerifyError);
                          }),
                          "ResponseCode：381");
  // The defender's purse moves by other than the judgement.
  EXPECT_NONFATAL_FAILURE(RaidAFort([](TestServer&, const TestUser& defender) {
                            defender.Edit([](SavedGame& game) {
                              data::CurrencyMaterialData& purse = *game.mutable_game()->mutable_currencymaterial();
                              purse.set_money(purse.money() + 50);
                            });
                          }),
                          "paid otherwise");
  // A friendly match that moves the defender's purse.
  EXPECT_NONFATAL_FAILURE(FenceAFort([](TestServer&, const TestUser& defender) {
                            defender.Edit([](SavedGame& game) {
                              data::CurrencyMaterialData& purse = *game.mutable_game()->mutable_currencymaterial();
                              purse.set_money(purse.money() + 50);
                            });
                          }),
                          "paid for a friendly match");
}

TEST_F(Battle, GoesOnAfterAKillAndLostReports) {
  world.Play([&](Player& player) {
    Attack(player);
    // The garrison waits for the first attacker, while the battle's clock runs.
    WaitFor(player, BattleProgress::Battle);
    player.RunFor(2s);
    world.Server().Ignore(cmd::ReportFightProcess);
    DropCard(player, 0);
    DropCard(player, 1);
    player.RunFor(8s);
    player.Kill();
  });
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return BattleModel::UncompletedCombat().has_value(); });
    player.Tap("confirmButton");
    WaitFor(player, BattleProgress::Battle);
    EXPECT_TRUE(Recovering());
    EXPECT_EQ(CurrentTimeScale(), 4);
    player.WaitUntil([] { return !Recovering(); });
    EXPECT_EQ(CurrentTimeScale(), 1);
    EXPECT_EQ(BattleModel::CurrentCombatArmy()[1]->remainCount, 0);

    BringIntoView(player, kLanding, {31, 27});
    DropCard(player, 2);
    player.RunFor(3s);
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);

    // The record keeps the deployments and the quit in the order of their flows, which the deaths between them took
    // too: the server's judgement brings the deaths about itself.
    const data::FightHistoryItem record = Record();
    EXPECT_EQ(record.process(0).flow(), 1u);
    for (int i = 1; i < record.process_size(); ++i) EXPECT_LT(record.process(i - 1).flow(), record.process(i).flow());
    EXPECT_EQ(Judged(record), OutcomeOf(Logic()));
    const std::string fought = BattleOutcome();
    EXPECT_EQ(Replay(player, 2), fought);
  });
}

/// Whatever the shape of the window, from the least that the game allows to one far wider than any screen, and also
/// right after the window is resized, the raid's camera zoomed out as far as a pinch stretches it and moved to any
/// corner of its range, and shaken from there as far as the fall of a keep shakes it, shows nothing that the server
/// does not allow a tap to reach, with the scatter around the tap. Cards dropped at either side of the screen on
/// windows of 1000 x 750 and 1334 x 750, and at either side of one of 2400 x 750 while the camera is shaken outwards,
/// are all allowed, and the raid is settled as fought.
TEST_F(Battle, EveryPointOnTheScreenIsWithinReachOnAnyWindow) {
  world.Play([&](Player& player) {
    Attack(player);
    WaitFor(player, BattleProgress::Battle);
    const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
    const auto everyCornerWithinReach = [&](const std::string& where) {
      const Vec2 screen = Screen::Size();
      for (const Vec2 corner : {Vec2(0, 0), Vec2(screen.x, 0), Vec2(0, screen.y), screen}) {
        const Vec2 tapped =
            BattleSpace::ConvertActualPositionToCalculatePosition(ScreenGestureTool::ScreenToMap(corner));
        for (const Vec2 way : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
          const Vec2 landed = tapped + glm::normalize(way) * DeploymentRule::kScatterRadius;
          EXPECT_TRUE(
              DeploymentRule::IsWithinReach(Field(), BattleSpace::ConvertCalculatePositionToActualPosition(landed)))
              << where << ", corner " << corner.x << ", " << corner.y;
        }
      }
    };
    // The shake moves the camera from where it is held by up to its strength along each axis.
    const auto shakeTowards = [](Vec2 way) {
      Node& camera = ScreenGestureTool::MapCamera()->GetNode();
      camera.SetPosition(camera.Position() + Vec3(glm::sign(way) * FightCamera::kShakeStrength, 0));
    };
    constexpr float kFar = 1000;
    for (const auto& [width, height] : {std::pair{1000, 750}, std::pair{1334, 750}, std::pair{480, 270},
                                        std::pair{480, 1000}, std::pair{2400, 750}, std::pair{3000, 270}}) {
      const std::string shape = Format("{0}x{1}", width, height);
      Screen::SetSize(width, height);
      everyCornerWithinReach(shape + " as resized");
      // Two fingers pinched together as far as they go, held there.
      ScreenGestureTool::OnPinch(-kFar * kFar);
      for (const Vec2 to : {Vec2(-kFar, -kFar), Vec2(kFar, -kFar), Vec2(-kFar, kFar), Vec2(kFar, kFar)}) {
        ScreenGestureTool::MoveCameraInstant({to, ScreenGestureTool::kCameraDepth});
        everyCornerWithinReach(Format("{0} zoomed out at {1}, {2}", shape, to.x, to.y));
        shakeTowards(to);
        everyCornerWithinReach(Format("{0} zoomed out at {1}, {2} and shaken", shape, to.x, to.y));
      }
    }
    // A card dropped at each side of the screen, zoomed out as far as a pinch stretches it and at that side of the
    // range, as the player sees it in each of these windows, and one unit tapped down at each side of the widest while
    // a keep's fall shakes the camera outwards; the server refuses none of them.
    const auto toTheSide = [&](int width, int height, float side, bool shaken) {
      Screen::SetSize(width, height);
      ScreenGestureTool::OnPinch(-kFar * kFar);
      ScreenGestureTool::MoveCameraInstant({Vec2(side * kFar, 0), ScreenGestureTool::kCameraDepth});
      if (shaken) shakeTowards({side, 1});
      player.Step();
      return Vec2(side < 0 ? 2.f : Screen::Size().x - 2, Screen::Size().y / 2);
    };
    const auto deploys = [&](const std::function<void()>& gesture) {
      const int before = Deployed();
      gesture();
      player.WaitUntil([&] { return Deployed() > before; });
    };
    int card = 0;
    for (const auto& [width, height, side] : {std::tuple{1000, 750, -1.f}, std::tuple{1000, 750, 1.f},
                                              std::tuple{1334, 750, -1.f}, std::tuple{1334, 750, 1.f}}) {
      const Vec2 edge = toTheSide(width, height, side, false);
      deploys([&] { player.Drag(CardPoint(card++), edge); });
      player.Shot(Format("raid_deployed_at_the_{0}_edge_of_{1}x{2}", side < 0 ? "left" : "right", width, height));
    }
    player.Tap(CardPoint(card));
    for (const float side : {-1.f, 1.f}) {
      const Vec2 edge = toTheSide(2400, 750, side, true);
      deploys([&] { player.Tap(edge); });
      player.Shot(Format("raid_tapped_at_the_{0}_edge_of_2400x750_shaken", side < 0 ? "left" : "right"));
    }
    const Vec2 edge = toTheSide(2400, 750, -1, false);
    deploys([&] { player.Drag(CardPoint(card), edge); });
    player.RunFor(2s);
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);
    EXPECT_EQ(Judged(Record()), OutcomeOf(Logic()));
    Screen::SetSize(usualWidth, usualHeight);
  });
}

/// A raid resumed after a kill is fought with the cards of its match, as the server fights it again, though the player
/// has lost a monster of its army meanwhile: its deployments are replayed on their own cards, and the settlement
/// agrees.
TEST_F(Battle, AResumedRaidKeepsTheCardsOfItsMatch) {
  world.Play([&](Player& player) {
    Attack(player);
    WaitFor(player, BattleProgress::Battle);
    DropCard(player, 0);
    DropCard(player, 2);
    player.RunFor(3s);
    player.Kill();
  });
  // The monster of the second card is gone, as one merged away on another device would be.
  world.Me().Edit([](SavedGame& game) { game.mutable_game()->mutable_monster()->mutable_list()->erase(kArmy[1]); });
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return BattleModel::UncompletedCombat().has_value(); });
    player.Tap("confirmButton");
    WaitFor(player, BattleProgress::Battle);
    player.WaitUntil([] { return !Recovering(); });
    ASSERT_EQ(std::ssize(BattleModel::CurrentCombatArmy()), std::ssize(kArmy));
    EXPECT_EQ(BattleModel::CurrentCombatArmy()[2]->monsterId, kArmy[2]);
    EXPECT_EQ(BattleModel::CurrentCombatArmy()[2]->remainCount, 0);
    player.RunFor(2s);
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);
    EXPECT_EQ(Judged(Record()), OutcomeOf(Logic()));
  });
}

/// A raid resumed after a kill, whose deployments come from both runs of the game, is replayed as it was fought and
/// judged: the replay ends with the stars, the gold and the units of the battle.
TEST_F(Battle, AResumedRaidIsReplayedAsItWasFought) {
  RaidWithTheFirstCardAndDie();
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return BattleModel::UncompletedCombat().has_value(); });
    player.Tap("confirmButton");
    WaitFor(player, BattleProgress::Battle);
    player.WaitUntil([] { return !Recovering(); });
    for (int card = 1; card < std::ssize(kArmy); ++card) DropCard(player, card);
    while (IsUndecided()) player.Skip(1s);
    WaitFor(player, BattleProgress::Completed);
    EXPECT_EQ(Judged(Record()), OutcomeOf(Logic()));
    const std::string fought = BattleOutcome();
    EXPECT_EQ(Replay(player, 0), fought);
  });
}

/// A raid cut off and resumed minutes later is fought on to its end and settled as it was fought: the
/// server believes no battle time that its clock has not seen since the match, and a battle run again at four times
/// its pace never gets ahead of that clock. One whose attacker comes back only after its time has run out has been
/// settled without him, as given up, and is not offered again.
TEST_F(Battle, ARaidResumedMinutesLaterIsFoughtToItsEndAndOneResumedTooLateIsSettledWithoutIt) {
  const auto newestRecord = [&] {
    const auto list = world.Me().Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
    network::GetFightHistoryEvent event;
    event.set_historyid(list.history().rbegin()->id());
    return world.Me().Ask<network::GetFightHistoryResponse>(cmd::GetFightHistory, event).history();
  };
  for (const auto& [away, inTime] : {std::pair{4min, true}, std::pair{9min, false}}) {
    SCOPED_TRACE(inTime ? "back four minutes later" : "back nine minutes later");
    const int records = world.Me().Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory).history_size();
    RaidWithTheFirstCardAndDie();
    world.Server().Advance(away);
    world.Play([&](Player& player) {
      player.AllowError("路径与目标圆没有交点");
      if (!inTime) {
        player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
        player.RunFor(3s);
        EXPECT_FALSE(BattleModel::UncompletedCombat());
        EXPECT_FALSE(player.CanTap("confirmButton"));
        const auto list = world.Me().Ask<network::ExhibitFightHistoryResponse>(cmd::ExhibitFightHistory);
        ASSERT_EQ(list.history_size(), records + 1) << "settled while he was away";
        return;
      }
      player.WaitUntil([] { return BattleModel::UncompletedCombat().has_value(); });
      player.Tap("confirmButton");
      WaitFor(player, BattleProgress::Battle);
      player.WaitUntil([] { return !Recovering(); });
      while (IsUndecided()) player.Skip(1s);
      WaitFor(player, BattleProgress::Completed);
      const data::FightHistoryItem record = newestRecord();
      EXPECT_EQ(record.totaltime(), BattleTimerMS()) << "judged as far as it was fought";
      EXPECT_EQ(Judged(record), OutcomeOf(Logic()));
    });
  }
}

TEST_F(Battle, AVisitBecomesAFriendlyMatchThatCostsNothing) {
  OfferADuel(world.Server(), defender);

  world.Play([&](Player& player) {
    VisitTheDuel(player, world.Me(), defender);
    WaitFor(player, BattleProgress::Reconnoiter);
    player.Skip(40s);
    EXPECT_EQ(CurrentProgress(), BattleProgress::Reconnoiter);
    player.Shot("battle_visit");

    player.Tap("attackButton");
    player.WaitUntil([] { return CurrentType() == BattleType::Fencing; });
    BringIntoView(player, kLanding, {31, 27});
    player.Shot("battle_friendly_reconnoitre");
    DropCard(player, 0);
    player.WaitUntil([] { return BattleData().defensiveUsedReinforce; });
    player.Shot("battle_friendly");
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(3s);
    player.Shot("battle_friendly_result");

    const auto record = world.Server().Read<data::FightHistoryItem>("duel");
    ASSERT_GT(record.process_size(), 0);
    EXPECT_EQ(record.process().rbegin()->event(), data::PVPUserQuit);
    EXPECT_EQ(defender.Saved().defensive().monsterid(), kReinforcement);
  });
}

/// A visit knows no match: the friendly match that it becomes is fought at the match's time, so a mine that has charged
/// for hours holds its gold in the player's battle as in the judge's, and the match is settled as it was fought.
TEST_F(Battle, AVisitBecomesAFriendlyMatchOnMinesAsTheyHaveCharged) {
  constexpr int64_t kHoursAgoMs = 3 * 3600 * 1000;
  const int64_t fullAtMs = world.Server().UnixMs() - kHoursAgoMs;
  defender.Edit([fullAtMs](SavedGame& game) {
    auto& mine = *game.mutable_defensive()->mutable_gridmap()->at(kMineCell.x * 1000 + kMineCell.y).mutable_griddata();
    mine.set_starttime(fullAtMs);
  });
  OfferADuel(world.Server(), defender);

  world.Play([&](Player& player) {
    VisitTheDuel(player, world.Me(), defender);
    WaitFor(player, BattleProgress::Reconnoiter);
    player.Tap("attackButton");
    player.WaitUntil([] { return CurrentType() == BattleType::Fencing; });
    const auto mineHolds = [] {
      for (const auto& unit : Logic().Units().defenderList) {
        if (unit->runtimeData.bottomGrid == kMineCell) return unit->runtimeData.plunderGold;
      }
      return 0;
    };
    EXPECT_GT(mineHolds(), 0) << "the mine holds what it has dug up by the match's time";
    BringIntoView(player, kLanding, {31, 27});
    for (int card = 0; card < std::ssize(kArmy); ++card) DropCard(player, card);
    player.WaitUntil([&] { return mineHolds() == 0 || !IsUndecided(); });
    player.RunFor(1s);
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(2s);
  });
  const auto record = world.Server().Read<data::FightHistoryItem>("duel");
  EXPECT_GT(record.plunderedmap().at(kMineCell.x * 1000 + kMineCell.y), 0u) << "judged as fought: the mine was taken";
}

TEST_F(Battle, AFriendlyMatchCutShortByAKillIsNoRaidAfterwards) {
  OfferADuel(world.Server(), defender);
  const int64_t defenderTrophies = defender.Saved().trophy();
  world.Play([&](Player& player) {
    VisitTheDuel(player, world.Me(), defender);
    WaitFor(player, BattleProgress::Reconnoiter);
    player.Tap("attackButton");
    player.WaitUntil([] { return CurrentType() == BattleType::Fencing; });
    BringIntoView(player, kLanding, {31, 27});
    DropCard(player, 0);
    player.WaitUntil([] { return Deployed() > 0; });
    player.RunFor(2s);
    player.Kill();
  });
  world.Play([&](Player& player) {
    const int64_t trophies = ComUtil::GetSuppliesValue(data::VariablePVPPoints);
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.RunFor(5s);
    // The server holds no ranked attack open for it, and the client takes up none.
    EXPECT_FALSE(BattleModel::UncompletedCombat().has_value());
    EXPECT_FALSE(UIMgr::IsOpen<UncompletedCombatUI>());
    EXPECT_EQ(CurrentType(), BattleType::None);
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariablePVPPoints), trophies);
    EXPECT_EQ(defender.Saved().trophy(), defenderTrophies);
  });
}

TEST_F(Battle, ABorrowedReinforcementFightsOnceAndIsGone) {
  Borrow(world.Me(), kBorrowed);

  world.Play([&](Player& player) {
    player.WaitUntil([] { return GuildModel::BeAidedMonsterId() == kBorrowed; });
    Attack(player);
    const Ref<CombatUnitItemData> card = BattleModel::ReinforceData();
    ASSERT_TRUE(card);
    ASSERT_EQ(BattleModel::CurrentCombatArmy()[0], card) << "the borrowed card comes first";
    EXPECT_EQ(card->monsterId, kBorrowed);

    DropCard(player, 0);
    player.WaitUntil([&] { return Deployed() == card->maxCount; });
    for (const auto& unit : Logic().Units().attackerList) {
      EXPECT_EQ(unit->objectType, data::FightObjectTypeAttackerReinforce);
    }
    EXPECT_EQ(card->remainCount, 0);
    player.WaitUntil([] { return DamageByTheReinforcement() > 0; }, 60s);
    player.Shot("battle_reinforcement_fights");
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(4s);
    EXPECT_TRUE(player.Find("normalSettlement"));
    EXPECT_EQ(GuildModel::BeAidedMonsterId(), 0);
    const data::FightHistoryItem record = Record();
    EXPECT_GT(std::ranges::count(record.process(), data::PVPReinforceBattle, &data::PVPItem::event), 0);
    player.Tap("confirmButton");
    player.WaitUntil([] { return CurrentProgress() == BattleProgress::None && !MapMgr::loadingMap; }, 60s);

    // The next attack has no borrowed card.
    Attack(player);
    EXPECT_FALSE(BattleModel::ReinforceData());
    EXPECT_EQ(BattleModel::CurrentCombatArmy().size(), std::size(kArmy));
  });
  EXPECT_EQ(world.Me().Saved().defensive().monsterid(), 0u);
}

/// The look at a map offers no borrowed card, which its match has not named yet; the friendly match that it becomes
/// deals the one that the match names, first, as the judge deals it, and it fights as the judge has it fight.
TEST_F(Battle, AVisitBecomesAFriendlyMatchWithTheBorrowedCardThatItsMatchNames) {
  Borrow(world.Me(), kBorrowed);
  OfferADuel(world.Server(), defender);

  world.Play([&](Player& player) {
    player.WaitUntil([] { return GuildModel::BeAidedMonsterId() == kBorrowed; });
    VisitTheDuel(player, world.Me(), defender);
    WaitFor(player, BattleProgress::Reconnoiter);
    EXPECT_FALSE(BattleModel::ReinforceData());
    player.Tap("attackButton");
    player.WaitUntil([] { return CurrentType() == BattleType::Fencing; });
    const Ref<CombatUnitItemData> card = BattleModel::ReinforceData();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->monsterId, kBorrowed);
    ASSERT_EQ(BattleModel::CurrentCombatArmy()[0], card) << "the borrowed card comes first";
    BringIntoView(player, kLanding, {31, 27});
    DropCard(player, 0);
    DropCard(player, 1);
    player.WaitUntil([] { return DamageByTheReinforcement() > 0; }, 60s);
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(2s);
  });
  const auto record = world.Server().Read<data::FightHistoryItem>("duel");
  EXPECT_GT(std::ranges::count(record.process(), data::PVPReinforceBattle, &data::PVPItem::event), 0);
  EXPECT_EQ(world.Me().Saved().defensive().monsterid(), static_cast<uint32_t>(kBorrowed))
      << "a friendly match keeps it";
}

TEST_F(Battle, ABorrowedReinforcementAlsoFightsOnceInAFightLevel) {
  constexpr int kLevel = 1006;  ///< The first that prescribes no army, which would leave no room for the borrowed card.
  world.Me().Edit([](SavedGame& game) {
    for (int id = 1001; id < kLevel; ++id) (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(2);
  });
  Borrow(world.Me(), kBorrowed);

  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GuildModel::BeAidedMonsterId() == kBorrowed && !MapMgr::loadingMap; });
    player.Tap("chapterButton");
    player.RunFor(1s);
    if (player.CanTap("matchButton")) player.Tap("pveButton");
    player.RunFor(1s);
    AttackUICtrl& screen = *UIMgr::GetUI<AttackUICtrl>();
    for (int drags = 0; drags < 20; ++drags) {
      const auto slot = screen.pveContent->SlotOf(kLevel);
      const float height = slot ? slot->itemButton->GetRect().ScreenRect().Center().y : 0;
      if (height > 120 && height < 560) break;
      player.Drag({750, 450}, {750, 250});
    }
    player.Tap(screen.pveContent->SlotOf(kLevel)->itemButton->GetNode());
    player.RunFor(500ms);
    player.Tap("chapterStart");
    WaitFor(player, BattleProgress::Reconnoiter);
    player.RunFor(3s);
    if (player.CanTap("tryButton")) {
      player.RunFor(5s);
      player.Tap("tryButton");
      player.RunFor(2s);
    }

    const Ref<CombatUnitItemData> card = BattleModel::ReinforceData();
    ASSERT_TRUE(card);
    ASSERT_EQ(BattleModel::CurrentCombatArmy()[0], card);
    const Point landing = std::ranges::min(HealthyCells(), {}, [](Point cell) { return cell.x + cell.y; });
    BringIntoView(player, landing);
    // A quick click that a busy machine reads in frames of 0.4 s is still a tap, and sends the borrowed one in.
    player.Tap(Card(0));
    const int before = Deployed();
    InputFeed::FingerDown(0, ScreenPointOf(landing));
    InputFeed::FingerUp(0);
    player.RunFor(1200ms, 400ms);
    EXPECT_EQ(Deployed(), before + 1);
    for (std::size_t i = 0; i < BattleModel::CurrentCombatArmy().size(); ++i) {
      player.Drag(CardPoint(static_cast<int>(i)), ScreenPointOf(landing));
    }
    player.WaitUntil([] { return DamageByTheReinforcement() > 0; }, 60s);
    BringIntoView(player, Logic().Units().attackerList.front()->runtimeData.pointGrid);
    player.Shot("fight_level_reinforcement");
    for (int i = 0; i < 120 && IsUndecided(); ++i) player.Skip(5s);
    player.WaitUntil([] { return CurrentProgress() == BattleProgress::Completed; }, 60s);
    EXPECT_EQ(GuildModel::BeAidedMonsterId(), 0);
  });
  EXPECT_EQ(world.Me().Saved().defensive().monsterid(), 0u);
}

/// Opens the debug canvas on its menu of attacks.
void OpenAttackMenu(Player& player) {
  const Handle<Node> canvas = Scene::Find("DebugUICanvas");
  const Handle<Node> content = canvas ? canvas->FindDescendant("content") : Handle<Node>();
  if (!content || !content->ActiveInHierarchy()) player.PressKey(Key::Z);
  player.Tap("modelSelectDropDown");
  const std::string option = Format("modelSelectDropDown/option{0}", static_cast<int>(DebugModeEnum::Combat));
  for (int drags = 0; drags < 8 && !player.CanTap(option); ++drags) {
    const Vec2 middle = player.Locate("modelSelectDropDown/list");
    player.Drag(middle, middle + Vec2(0, 90));
  }
  player.Tap(option);
  player.RunFor(300ms);
}

/// How a battle begins, and how its record is replayed.
enum class Way { Match, Revenge, ChosenPlayer, FriendlyMatch };
enum class When { DuringThePreparation, AfterIt };
enum class End { Won, Lost, GivenUp };

struct ReplayCase {
  Way way;
  When when;
  End end;
};

std::string NameOf(const testing::TestParamInfo<ReplayCase>& info) {
  constexpr const char* kWays[] = {"Match", "Revenge", "ChosenPlayer", "FriendlyMatch"};
  constexpr const char* kWhens[] = {"During", "After"};
  constexpr const char* kEnds[] = {"Won", "Lost", "GivenUp"};
  const ReplayCase& c = info.param;
  return Format("{0}{1}{2}", kWays[static_cast<int>(c.way)], kWhens[static_cast<int>(c.when)],
                kEnds[static_cast<int>(c.end)]);
}

std::vector<ReplayCase> AllReplayCases() {
  std::vector<ReplayCase> cases;
  for (const Way way : {Way::Match, Way::Revenge, Way::ChosenPlayer, Way::FriendlyMatch}) {
    for (const When when : {When::DuringThePreparation, When::AfterIt}) {
      for (const End end : {End::Won, End::Lost, End::GivenUp}) cases.push_back({way, when, end});
    }
  }
  return cases;
}

/// A replay, opened as a player opens it, ends as its battle ended: at the same battle time, with every unit where and
/// as it was, and the same loot and stars.
class ReplayOfABattle : public Battle, public testing::WithParamInterface<ReplayCase> {
 protected:
  ReplayOfABattle() {
    if (GetParam().way != Way::Match) return;
    world.Me().Edit([](SavedGame& game) {  // the raids are open
      for (int id = 1001; id <= 1005; ++id) {
        (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(2);
      }
    });
    // Every opponent near the player in trophies holds the same fort.
    constexpr int kTrophies = 5000;
    const Json trophies = Json::Object{{"currency", static_cast<int>(data::VariablePVPPoints)}, {"amount", kTrophies}};
    for (const TestUser& user : {world.Me(), defender}) user.Control("amount", trophies);
    for (int twin = 0; twin < 2; ++twin) {
      world.Server().AddUser(Account::PastTutorial().Edited(BuildFort).With(data::VariablePVPPoints, kTrophies));
    }
  }

  void Begin(Player& player) {
    player.AllowError("路径与目标圆没有交点");
    switch (GetParam().way) {
      case Way::Match:
        player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
        Click(player, "chapterButton");
        Click(player, "matchButton");
        break;
      case Way::Revenge:
        BeginAttack(defender, world.Me().Id());
        EndAttack(defender, 2);
        player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
        UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Defense);
        Click(player, "revengeButton");
        break;
      case Way::ChosenPlayer:
        player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
        OpenAttackMenu(player);
        FillIn(player, "userIdInput", std::to_string(defender.Id()));
        player.Tap("attackButton");
        WaitFor(player, BattleProgress::Reconnoiter);
        player.PressKey(Key::Z);
        break;
      case Way::FriendlyMatch: {
        for (const TestUser& user : {world.Me(), defender}) {
          user.Edit([](SavedGame& game) { game.mutable_base()->set_guildid("1"); });
        }
        data::GuildFriendMatchBroadcastData invitation;
        invitation.set_defensiveid(defender.Id());
        invitation.mutable_match()->set_matchid("duel");
        world.Server().Write("duel", invitation);
        network::GetFriendFightTerrainEvent visit;
        visit.set_matchid("duel");
        BattleModel::MatchPlayer(
            world.Me().Ask<network::GetFriendFightTerrainResponse>(cmd::GetFriendFightTerrain, visit), "duel");
        BattleModel::EnterTheMatch(BattleType::Display);
        WaitFor(player, BattleProgress::Reconnoiter);
        Click(player, "attackButton");
        player.WaitUntil([] { return CurrentType() == BattleType::Fencing; });
        break;
      }
    }
    WaitFor(player, BattleProgress::Reconnoiter);
    player.RunFor(2s);
    BringIntoView(player, kLanding, {31, 27});
  }

  void Fight(Player& player) {
    if (GetParam().when == When::AfterIt) {
      WaitFor(player, BattleProgress::Battle);
      player.RunFor(2s);
    }
    switch (GetParam().end) {
      case End::Won:
        for (int card = 0; card < std::ssize(kArmy); ++card) DropCard(player, card);
        break;
      case End::Lost:
        // One monster falls to the towers; the rest stay in hand until the clock runs out.
        player.Tap(Card(0));
        player.Tap(ScreenPointOf(kLanding));
        while (IsUndecided()) player.Skip(5s);
        break;
      case End::GivenUp:
        DropCard(player, 0);
        DropCard(player, 1);
        player.RunFor(3s);
        player.Tap("surrenderButton");
        break;
    }
    WaitFor(player, BattleProgress::Completed);
  }

  /// Back home, the record is replayed from the screen that lists it.
  void Replay(Player& player) {
    player.RunFor(4s);
    Click(player, "normalSettlement/confirmButton");
    player.WaitUntil([] { return CurrentProgress() == BattleProgress::None && !MapMgr::loadingMap; }, 60s);
    if (GetParam().way == Way::FriendlyMatch) {
      // As the guild chat's result card does.
      GuildModel::PlayFriendMatchHistoryFight("duel");
    } else {
      // After a revenge the records are open on the defences; otherwise the defence map's mail button opens them.
      player.RunFor(2s);
      if (UIMgr::IsOpen<BattleInfoAndMailUICtrl>()) {
        Click(player, "attackTabToggle");
      } else {
        UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Attack);
      }
      player.WaitUntil(
          [] { return std::ranges::count_if(BattleModel::CombatRecord(), &CombatRecordItemData::IsAttacker) > 0; });
      Click(player, "replyButton");
    }
    WaitFor(player, BattleProgress::Battle);
    while (IsUndecided()) player.Step();
    WaitFor(player, BattleProgress::Completed);
  }

  void Click(Player& player, std::string_view name) {
    player.WaitUntil([&] { return player.CanTap(name); }, 100s);
    player.RunFor(500ms);
    player.Tap(name);
  }
};

TEST_P(ReplayOfABattle, EndsAsTheBattleEnded) {
  world.Play([&](Player& player) {
    Begin(player);
    Fight(player);
    const std::string name = NameOf({GetParam(), 0});
    player.RunFor(2s);
    player.Shot("replay_case_" + name + "_battle");
    const std::string fought = BattleOutcome();
    const int stars = BattleData().StarRating();
    if (GetParam().end == End::Won) EXPECT_EQ(stars, 3);
    if (GetParam().end == End::Lost) EXPECT_EQ(BattleTimerMS(), BattleTime::kMaxBattleTime);
    Replay(player);
    player.RunFor(2s);
    player.Shot("replay_case_" + name + "_replay");
    EXPECT_EQ(BattleOutcome(), fought);
    EXPECT_EQ(BattleData().StarRating(), stars);
  });
}

INSTANTIATE_TEST_SUITE_P(Battle, ReplayOfABattle, testing::ValuesIn(AllReplayCases()), NameOf);

/// An attack that the debug menu starts over a replay's summary is a battle of its own: its reports are numbered from
/// the first on, as a recovery of it numbers them, and not on from the replay's deployments and deaths.
TEST_F(Battle, AnAttackStartedOverAReplayNumbersItsReportsFromTheFirst) {
  world.Play([&](Player& player) {
    Attack(player);
    DropCard(player, 0);
    DropCard(player, 1);
    player.RunFor(3s);
    player.Tap("surrenderButton");
    WaitFor(player, BattleProgress::Completed);
    Replay(player, 0);
    player.RunFor(2s);

    OpenAttackMenu(player);
    FillIn(player, "userIdInput", std::to_string(defender.Id()));
    player.Tap("attackButton");
    player.WaitUntil([] { return CurrentType() == BattleType::Match; });
    WaitFor(player, BattleProgress::Reconnoiter);
    player.PressKey(Key::Z);
    player.RunFor(2s);
    BringIntoView(player, kLanding, {31, 27});
    DropCard(player, 0);
    player.RunFor(1s);
    const auto fight = world.Me().Ask<network::ReconnectResponse>(cmd::Reconnect);
    ASSERT_FALSE(fight.process().empty());
    EXPECT_EQ(fight.process(0).flow(), 1);
  });
}

void Battle::RaidTheKeepAndReplay(const std::function<void(Player&)>& frame, const std::function<void()>& atTheEnd) {
  const TestUser keep = world.AddPlayer("keep", Account::PastTutorial().Named("Keep").AtLevel(12).Edited(BuildFort));
  // Each run is a process of its own: the raid's end reaches the defender's run through a file.
  const Files::TempFolder notes;
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    EnterAMatchAgainst(player, world.Me(), keep);
    BringIntoView(player, kLanding, {31, 27});
    WaitFor(player, BattleProgress::Battle);
    player.RunFor(2s);
    for (int card = 0; card < std::ssize(kArmy); ++card) DropCard(player, card);
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(2s);
    EXPECT_EQ(BattleData().StarRating(), 3);
    Files::Write(notes / "raid", BattleOutcome());
    player.Shot("replay_by_the_defender_raid");
  });
  world.PlayOn("keep", [&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.RunFor(2s);
    UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Defense);
    player.WaitUntil([] {
      return std::ranges::count_if(BattleModel::CombatRecord(), std::not_fn(&CombatRecordItemData::IsAttacker)) > 0;
    });
    player.WaitUntil([&] { return player.CanTap("replyButton"); }, 100s);
    player.RunFor(500ms);
    player.Tap("replyButton");
    for (int frames = 0; CurrentProgress() != BattleProgress::Battle || MapMgr::loadingMap; ++frames) {
      ASSERT_LT(frames, 20'000) << "the replay never began";
      frame(player);
    }
    while (IsUndecided()) frame(player);
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(2s);
    player.Shot("replay_by_the_defender");
    EXPECT_EQ(BattleOutcome(), Files::Read(notes / "raid"));
    if (atTheEnd) atTheEnd();
  });
}

/// The defender replays the raid on another device, from its defence records, and sees the battle that was fought.
TEST_F(Battle, TheDefendersReplayEndsAsTheRaidEnded) {
  RaidTheKeepAndReplay([](Player& player) { player.Step(); });
}

/// The replay's summary opens only after the map and the HUD have shown the raid's last step for a while: the last
/// building down, 100 % and the third star, as the raid ended.
TEST_F(Battle, TheDefendersReplayShowsTheRaidsLastStepBeforeItsSummary) {
  RaidTheKeepAndReplay(
      [](Player& player) {
        if (!Scene::Find("replayEndWatch")) Node::Create("replayEndWatch")->AddComponent<ReplayEndWatch>();
        // At the highest speed, as a player who has seen the raid watches it, several steps run in each frame.
        const bool fighting = CurrentProgress() == BattleProgress::Battle && !MapMgr::loadingMap;
        if (fighting && CurrentTimeScale() < BattleTimeScale.back()) return player.Tap("speedButton");
        player.Step();
        const auto& pictures = ReplayEndWatch::pictures;
        static bool shot = false;
        if (!pictures.empty() && pictures.back().standing == 0 && !pictures.back().summary &&
            !std::exchange(shot, true))
          player.Shot("replay_by_the_defender_last_step");
      },
      [] {
        const auto& pictures = ReplayEndWatch::pictures;
        const auto summary = std::ranges::find_if(pictures, &ReplayEndWatch::Picture::summary);
        ASSERT_NE(summary, pictures.end());
        ASSERT_NE(summary, pictures.begin());
        EXPECT_TRUE(std::prev(summary)->hud) << "the summary takes the place of the battle's HUD";
        for (const auto& picture : {*std::prev(summary), *summary}) {
          EXPECT_EQ(picture.rate, "100%");
          EXPECT_EQ(picture.stars, 3);
          EXPECT_EQ(picture.standing, 0);
        }
        // That picture stands for most of a second.
        const auto last = std::ranges::find_if(pictures, [](const auto& picture) { return picture.standing == 0; });
        EXPECT_GE(summary->ms - last->ms, 900);
      });
}

/// As a busy device draws it: most frames are short, one in four lasts up to 1.2 s (sixty steps at the first speed, and
/// several deployments of a card in one frame), and the player turns the speed up twice on the way.
TEST_F(Battle, TheDefendersReplayInFramesOfUnevenLengthEndsAsTheRaidEnded) {
  std::uint32_t dice = 7;
  int frames = 0;
  const auto unevenFrame = [&](Player& player) {
    dice = dice * 1664525u + 1013904223u;
    const bool fighting = CurrentProgress() == BattleProgress::Battle && !MapMgr::loadingMap;
    if (fighting && (++frames == 20 || frames == 40)) player.Tap("speedButton");
    (dice >> 30) == 0 ? player.Skip(std::chrono::milliseconds(50 + (dice >> 8) % 1150)) : player.Step();
  };
  RaidTheKeepAndReplay(unevenFrame, [&] { EXPECT_GT(frames, 40) << "the speed went up twice"; });
}

/// The result of a row of the records, or of the summary of the defences since the last look.
std::string RecordResult(Player& player, int row, std::string_view rows = "CombatRecordItem") {
  return player.Find(Format("{0}_{1}/battleResultText", rows, row))->GetComponent<Label>()->Text();
}

/// Between players who have no trophies no raid moves any, and the records read each battle as it went all the same: a
/// raid won with three stars is a won attack for its raider and a fallen defence for its defender, and a raid given up
/// at 0 %, with no star and no gold, is a lost attack and a held defence, in the records and in the summary of the
/// defences since the last look.
TEST_F(Battle, RaidsThatMoveNoTrophyAreRecordedAsTheyWentOnBothSides) {
  const TestUser keep = world.AddPlayer("keep", Account::PastTutorial().Named("Keep").AtLevel(12).Edited(BuildFort));
  const TestUser quitter = world.Server().AddUser(Raider().Named("Quitter"));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    BeginAttack(quitter, world.Me().Id());
    const network::RequestEndFightResponse given = EndAttack(quitter, 0);
    ASSERT_EQ(given.updatetrophy().defenderupdatetrophy(), 0);
    player.RunFor(2s);
    GameMgr::InFightDefScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.WaitUntil([&] { return player.CanTap("BeAttackedShowUI/checkButton"); });
    player.RunFor(1s);
    player.Shot("records_held_without_trophies_summary");
    EXPECT_TRUE(IsShown("Defence held"));
    EXPECT_FALSE(IsShown("Defence fell"));
    player.Tap("BeAttackedShowUI/checkButton");
    player.WaitUntil([&] { return player.CanTap("CombatRecordItem_0/replyButton"); });
    player.RunFor(1s);
    player.Shot("records_held_without_trophies");
    EXPECT_EQ(RecordResult(player, 0), "Defence held");
    UIMgr::HideUI<BattleInfoAndMailUICtrl>();

    // Given up as soon as the first card has landed, and then won with every card.
    for (const bool givenUp : {true, false}) {
      EnterAMatchAgainst(player, world.Me(), keep);
      BringIntoView(player, kLanding, {31, 27});
      WaitFor(player, BattleProgress::Battle);
      player.RunFor(2s);
      if (givenUp) {
        DropCard(player, 0);
        player.Tap("surrenderButton");
      } else {
        for (int card = 0; card < std::ssize(kArmy); ++card) DropCard(player, card);
      }
      WaitFor(player, BattleProgress::Completed);
      ASSERT_EQ(BattleData().StarRating(), givenUp ? 0 : 3);
      if (givenUp) ASSERT_EQ(BattleData().destructRate, 0);
      player.WaitUntil([&] { return player.CanTap("normalSettlement/confirmButton"); });
      player.RunFor(2s);
      player.Tap("normalSettlement/confirmButton");
      player.WaitUntil([] { return CurrentProgress() == BattleProgress::None && !MapMgr::loadingMap; }, 60s);
    }
    // Back from the Adventure window, to the records by the map's mail button.
    for (const char* button : {"AttackUI/closeButton", "mailButton", "attackTabToggle"}) {
      player.WaitUntil([&] { return player.CanTap(button); });
      player.RunFor(500ms);
      player.Tap(button);
    }
    player.WaitUntil([&] { return player.CanTap("CombatRecordItem_1/replyButton"); });
    player.RunFor(1s);
    player.Shot("records_won_and_given_up_without_trophies");
    const auto attacks = BattleModel::RefreshCurrentCombatRecord(true);
    ASSERT_EQ(attacks.size(), 2u);
    EXPECT_EQ(attacks.at(0)->OwnTrophyChange(), 0);
    EXPECT_EQ(attacks.at(1)->OwnTrophyChange(), 0);
    EXPECT_EQ(attacks.at(1)->serverData.plunder().plunder(), 0u);
    EXPECT_EQ(RecordResult(player, 0), "Attack won");
    EXPECT_EQ(RecordResult(player, 1), "Attack lost");
  });
  world.PlayOn("keep", [&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    GameMgr::InFightDefScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.WaitUntil([&] { return player.CanTap("BeAttackedShowUI/checkButton"); });
    player.RunFor(1s);
    player.Shot("records_fallen_and_held_without_trophies_summary");
    // In the order of the server's list, oldest first.
    EXPECT_EQ(RecordResult(player, 0, "BeAttackedShowItem"), "Defence held");
    EXPECT_EQ(RecordResult(player, 1, "BeAttackedShowItem"), "Defence fell");
    player.Tap("BeAttackedShowUI/checkButton");
    player.WaitUntil([&] { return player.CanTap("CombatRecordItem_1/replyButton"); });
    player.RunFor(1s);
    player.Shot("records_fallen_and_held_without_trophies");
    EXPECT_EQ(RecordResult(player, 0), "Defence fell");
    EXPECT_EQ(RecordResult(player, 1), "Defence held");
  });
}

}  // namespace
