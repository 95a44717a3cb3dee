// Armies, matches, records and being attacked, as the player meets them.
#include <gtest/gtest.h>

#include "battle/battle_records.h"
#include "engine/canvas/button.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/toggle.h"
#include "engine/input/input_feed.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_ui_ctrl.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/common/com_util/supplies.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/defence/defence_lists.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/vuzi_tip_bar.h"
#include "game/mail/mail_model.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/view/map_object.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/pvp/battle_model.h"
#include "game/pvp/be_attacking_ui_ctrl.h"
#include "game/pvp/screens/be_attacked_show_ui_ctrl.h"
#include "game/pvp/screens/edit_army_ui_ctrl.h"
#include "game/pvp/screens/uncompleted_combat_ui.h"
#include "game/shop/month_card_ui_ctrl.h"
#include "game/shop/shop_model.h"
#include "game/weather/weather_model.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "support/server/attacks.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace {

constexpr int kMossling = 520302;
constexpr int kBigMossling = 520306;
constexpr int kDewdrop = 520105;
/// What a battle with every army empty is refused with.
constexpr char kNoArmy[] =
    "Put monsters into an army first: Chapters, Raids, Armies (the Raids open once the first five battles are won).";
/// What the weather lets drift over every map, a fight's too.
constexpr int kDriftingSeed = 601401;

std::vector<int> Army(int index) { return BattleModel::ClientBattleArmy().at(index)->armyUnitList; }
int Trophies() { return ComUtil::GetSuppliesValue(data::VariablePVPPoints); }

/// The tutorial's fight levels are won, so the attack screen opens on the raids.
Account RaidsOpen(const Account& account) {
  return account.Edited([](SavedGame& game) {
    for (int id = 1001; id <= 1005; ++id) (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(2);
  });
}

Account WithAnArmy() {
  return RaidsOpen(Account::PastTutorial())
      .AtLevel(8)
      .WithMonsters(kBigMossling)
      .WithMonsters(kDewdrop)
      .Edited([](SavedGame& game) {
        data::BattleArrayInfo& army = *game.mutable_defensive()->mutable_battlearray()->add_list();
        for (const int id : {kBigMossling, kDewdrop}) army.add_monsterlist()->set_monsterid(id);
      });
}

void WaitFor(Player& player, BattleProgress progress) {
  player.WaitUntil([=] { return BattleSystem::CurrentProgress() == progress && !MapMgr::loadingMap; }, 200s);
}

void TapWhenReady(Player& player, std::string_view name) {
  player.WaitUntil([&] { return player.CanTap(name); });
  player.RunFor(500ms);
  player.Tap(name);
}

void OpenRaids(Player& player) {
  TapWhenReady(player, "chapterButton");
  player.WaitUntil([&] { return player.CanTap("matchButton"); });
  player.RunFor(1s);
}

TEST(Pvp, ArmiesAreEditedAndFoundAgainAfterARestart) {
  World world{RaidsOpen(
      Account::PastTutorial().AtLevel(3).WithMonsters(kBigMossling).WithMonsters(kMossling, 3).WithMonsters(kDewdrop))};
  world.Play([](Player& player) {
    OpenRaids(player);
    EXPECT_TRUE(player.Find("editorButton/redPoint")->ActiveInHierarchy()) << "no army is full";
    player.Tap("editorButton");
    player.WaitUntil([&] { return player.CanTap("EditArmyUI/closeButton"); });
    const auto editor = UIMgr::GetUI<EditArmyUICtrl>();
    const auto add = [&](int card) { player.Tap(editor->scrollView->GetItem(card)->GetNode()); };
    player.RunFor(1s);
    for (int tap = 0; tap < 4; ++tap) add(0);
    EXPECT_EQ(Army(0), (std::vector{kDewdrop, kBigMossling, kMossling})) << "the fourth finds the army full";
    player.Tap("slot1/deleteButton");
    player.Tap("slot3/lockedButton");
    player.RunFor(500ms);
    EXPECT_TRUE(IsShown("Opens at player level 6"));
    player.Shot("pvp_army_editor");

    player.Tap("teamButton_2");
    add(0);
    player.Tap("teamButton_3");
    add(1);
    player.Tap("helpButton");
    player.RunFor(1s);
    player.Shot("pvp_army_help");
    player.Tap("monsterExplainCloseButton");
    player.Tap("EditArmyUI/closeButton");
    player.RunFor(1s);
  });
  world.Play([](Player& player) {
    OpenRaids(player);
    player.Tap("editorButton");
    player.WaitUntil([&] { return player.CanTap("EditArmyUI/closeButton"); });
    player.Tap("teamButton_3");
    player.RunFor(500ms);
    player.Shot("pvp_army_after_restart");
    BattleModel::RefreshLineupUnit();
    EXPECT_EQ(Army(0), (std::vector{kDewdrop, kMossling}));
    EXPECT_EQ(Army(1), std::vector{kDewdrop});
    EXPECT_EQ(Army(2), std::vector{kBigMossling});
  });
}

/// A match with every army empty is refused with a word on where armies are made, and nothing goes to the server.
TEST(Pvp, AFreeMatchWithAnEmptyArmySaysWhatIsMissing) {
  World world{RaidsOpen(Account::PastTutorial().AtLevel(5).WithMonsters(kMossling))};
  world.Play([&](Player& player) {
    ASSERT_GT(BattleModel::FreeMath().remainingcount(), 0u);
    OpenRaids(player);
    player.Tap("matchButton");
    player.RunFor(300ms);
    player.Shot("pvp_match_empty_army");
    EXPECT_TRUE(IsShown(kNoArmy));
    EXPECT_TRUE(world.Server().Received(cmd::Match).empty());
  });
}

TEST(Pvp, ALonePlayerSkipsAnOpponentAndBeatsTheNext) {
  constexpr int kStarsBefore = 2;
  World world{WithAnArmy().With(data::VariableMoney, 500).Edited([](SavedGame& game) {
    game.mutable_defensive()->mutable_starreward()->set_stars(kStarsBefore);
  })};
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    const uint32_t freeMatches = BattleModel::FreeMath().remainingcount();
    const int points = ComUtil::GetSuppliesValue(data::VariableLightning);
    ASSERT_GT(freeMatches, 0u);
    OpenRaids(player);
    EXPECT_EQ(BattleModel::RewardData().stars(), kStarsBefore);
    player.Shot("pvp_attack_screen");
    player.Tap("matchButton");
    WaitFor(player, BattleProgress::Reconnoiter);

    const uint32_t first = BattleModel::CurrentMatchData().player.userid();
    TapWhenReady(player, "nextButton");
    player.RunFor(4s);
    EXPECT_NE(BattleModel::CurrentMatchData().player.userid(), first);
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableMoney), 490);
    player.Tap("army2");
    EXPECT_EQ(BattleModel::CurrentCombatArmyIndex(), 0) << "the second army is empty";

    constexpr Point kLanding{18, 25};
    BringIntoView(player, kLanding, {31, 27});
    player.Tap("matchPanel/card0/masterButton");
    player.Shot("pvp_reconnoitre");
    for (const char* card : {"matchPanel/card0/masterButton", "matchPanel/card1/masterButton"}) {
      player.Drag(player.Locate(card), ScreenPointOf(kLanding));
    }
    WaitFor(player, BattleProgress::Completed);
    player.WaitUntil([&] { return player.CanTap("normalSettlement/confirmButton"); });
    player.RunFor(3s);
    player.Shot("pvp_victory");

    EXPECT_EQ(Trophies(), BattleModel::CurrentMatchData().winTrophy.attackerupdatetrophy());
    EXPECT_GT(ComUtil::GetSuppliesValue(data::VariableMoney), 490);
    const data::DefensiveData saved = world.Me().Saved().defensive();
    EXPECT_EQ(BattleModel::FreeMath().remainingcount(), freeMatches - 1);
    EXPECT_EQ(saved.freematch().remainingcount(), freeMatches - 1);
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableLightning), points) << "a free match costs no action points";
    EXPECT_EQ(BattleModel::RewardData().stars(), kStarsBefore + 3);
    EXPECT_EQ(saved.starreward().stars(), kStarsBefore + 3);

    // Back on the attack screen, the five stars open the chest.
    const int gold = ComUtil::GetSuppliesValue(data::VariableMoney);
    const uint32_t chests = BattleModel::RewardData().count();
    player.Tap("normalSettlement/confirmButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.WaitUntil([=] { return BattleModel::RewardData().count() < chests; });
    player.RunFor(1500ms);
    player.Shot("pvp_star_reward");
    EXPECT_GT(ComUtil::GetSuppliesValue(data::VariableMoney), gold);
    EXPECT_EQ(world.Me().Saved().defensive().starreward().count(), chests - 1);
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableMoney),
              static_cast<int>(world.Me().Saved().game().currencymaterial().money()));
  });
}

TEST(Pvp, TheDefenderSeesTheAttackWatchesItAndTakesRevenge) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    const auto visitDefence = [&] {
      GameMgr::InFightDefScene();
      player.RunFor(5s);
    };
    visitDefence();
    BeginAttack(raider, world.Me().Id());
    player.RunFor(1s);
    player.Shot("pvp_under_attack");
    player.Tap("BeAttackingUI/returnButton");
    player.RunFor(5s);
    EndAttack(raider, 2);
    player.RunFor(1s);
    EXPECT_FALSE(BattleModel::BeAttacking());
    EXPECT_EQ(Trophies(), 70);

    visitDefence();
    EXPECT_TRUE(IsShown("-30"));
    EXPECT_FALSE(BattleModel::HaveNewDefensiveCombatRecord());
    player.Shot("pvp_summary");
    player.Tap("checkButton");
    TapWhenReady(player, "recordInterface/avatar");
    player.RunFor(1s);
    EXPECT_TRUE(player.CanTap("visitButton"));
    player.Shot("pvp_record_menu");
    player.Tap(Vec2(900, 150));
    player.RunFor(1s);
    player.Shot("pvp_records");
    // Each unit's level and count, at the foot of its small face, read apart.
    const auto drawn = [](const Label& label) {
      const Rect box = label.GetRect().LocalRect(), shown = label.GetRect().ScreenRect(),
                 words = label.Layout().Bounds();
      const float scale = shown.Size().x / box.Size().x;
      return std::pair{shown.min.x + (words.min.x - box.min.x) * scale,
                       shown.min.x + (words.max.x - box.min.x) * scale};
    };
    int units = 0;
    for (const Handle<Label>& count : player.Find("recordInterface")->GetComponentsInChildren<Label>()) {
      if (count->GetNode().Name() != "masterCount" || !count->IsRunning() || count->Text().empty()) continue;
      const Label& level = *count->GetNode().Parent()->FindDescendant("objectLevel")->GetComponent<Label>();
      EXPECT_GE(drawn(*count).first - drawn(level).second, 4) << level.Text() << " " << count->Text();
      ++units;
    }
    EXPECT_GT(units, 0);

    player.Tap("replyButton");
    WaitFor(player, BattleProgress::Battle);
    player.Tap("speedButton");
    player.Shot("pvp_replay");
    EXPECT_TRUE(player.Find("combatUnitList")) << "the bar of the cards that the raid played";
    WaitFor(player, BattleProgress::Completed);
    player.RunFor(1s);
    player.Shot("pvp_replay_result");
    player.Tap("replaySettlement/replyButton");
    WaitFor(player, BattleProgress::Battle);
    TapWhenReady(player, "replayPanel/returnButton");

    TapWhenReady(player, "revengeButton");
    WaitFor(player, BattleProgress::Reconnoiter);
    player.RunFor(2s);
    EXPECT_EQ(BattleModel::CurrentMatchData().player.nickname(), "Raider");
    constexpr Point kLanding{20, 29};
    BringIntoView(player, kLanding, {27, 25});
    player.Drag(player.Locate("revengePanel/card0/masterButton"), ScreenPointOf(kLanding));
    player.RunFor(500ms);
    player.Tap("surrenderButton");
    player.RunFor(4s);
    player.Shot("pvp_defeat");
    player.Tap("normalSettlement/confirmButton");
    TapWhenReady(player, "revengeButton");
    EXPECT_TRUE(IsShown("revenge already"));
  });
}

/// A new player is told of a raid that took gold from his camp: on the defence map by the red loss beside the mines'
/// counter, and in the camp by Vuzi, whose line waits for its OK. Vuzi had just told of the rain to come, and the
/// rain's start took back every line of his, the raid's with the weather's.
TEST(Pvp, TheRecordsNameTheMailOnlyWhereTheyHaveItsTab) {
  World world{Account::PastTutorial().AtLevel(4)};
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Defense);
    player.RunFor(1s);
    EXPECT_TRUE(IsShown("Records and mail"));
    EXPECT_TRUE(player.CanTap("mailTabToggle"));
    UIMgr::HideUI<BattleInfoAndMailUICtrl>();

    GameMgr::InFightDefScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    TapWhenReady(player, "mailButton");
    player.WaitUntil([] { return UIMgr::IsOpen<BattleInfoAndMailUICtrl>(); });
    player.RunFor(1s);
    EXPECT_FALSE(player.CanTap("mailTabToggle"));
    EXPECT_FALSE(IsShown("Records and mail"));
    player.Shot("records_on_the_defence_map");
  });
}

TEST(Pvp, ANewPlayerRaidedOnHisDefenceMapHearsOfItAsTheRainComes) {
  World world{Account::PastTutorial().AtLevel(1).With(data::VariableMoney, 500)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.Skip(Player::Seconds(WeatherModel::NoticeTime() - 4));
    player.RunFor(1s);
    ASSERT_EQ(PoolMgr_VuziTipBar.Live().size(), 1u) << "Vuzi tells of the weather to come";
    GoToDefenceMap(player);
    BeginAttack(raider, world.Me().Id());
    player.RunFor(1s);
    EXPECT_TRUE(UIMgr::IsOpen<BeAttackingUICtrl>());
    const int taken = EndAttack(raider, 3).materiallist().at(data::VariableMoney);
    const std::string told = Format("Raider attacked us and made off with {0} gold!", taken);
    player.WaitUntil([&] { return IsShown(Format("-{0}", taken)); });
    player.Shot("pvp_new_player_raided_on_defence_map");
    GoToBaseCamp(player);
    player.RunFor(10s);
    ASSERT_NE(WeatherModel::Weather(), WeatherEnum::SunnyDay) << "the weather has come";
    ASSERT_TRUE(IsShown(told));
    player.Shot("pvp_new_player_told_in_the_camp");
    player.Tap(PoolMgr_VuziTipBar.Live().at(0)->okButton->GetNode());
    player.RunFor(1s);
    EXPECT_FALSE(IsShown(told));
  });
}

/// Vuzi's line of a raid stands for its OK: the weather's coming, told meanwhile, waits behind it and is told once the
/// OK has been tapped, where it wiped the raid's news unread; an OK tapped once that weather has come tells nothing of
/// it, since it would be stale.
TEST(Pvp, TheWeathersComingWaitsBehindTheLineOfARaidUntilItsOk) {
  for (const bool okOnceItHasCome : {false, true}) {
    World world{Account::PastTutorial().AtLevel(4).With(data::VariableMoney, 500)};
    const TestUser raider =
        world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
    world.Play([&](Player& player) {
      player.AllowError("路径与目标圆没有交点");
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
      BeginAttack(raider, world.Me().Id());
      const int taken = EndAttack(raider, 3).materiallist().at(data::VariableMoney);
      const std::string told = Format("Raider attacked us and made off with {0} gold!", taken);
      player.WaitUntil([&] { return IsShown(told); });
      ASSERT_GT(WeatherModel::NoticeTime(), 6);
      player.Skip(Player::Seconds(WeatherModel::NoticeTime() - 4));
      player.RunFor(1s);
      ASSERT_EQ(WeatherModel::Weather(), WeatherEnum::SunnyDay) << "the weather has come";
      if (okOnceItHasCome) {
        player.RunFor(10s);
        ASSERT_NE(WeatherModel::Weather(), WeatherEnum::SunnyDay) << "the weather has not come";
      } else {
        player.Shot("vuzi_raid_line_as_the_weather_comes");
      }
      EXPECT_TRUE(IsShown(told)) << "the weather took the raid's line away";
      ASSERT_EQ(PoolMgr_VuziTipBar.Live().size(), 1u);
      player.Tap(PoolMgr_VuziTipBar.Live().at(0)->okButton->GetNode());
      player.RunFor(500ms);
      EXPECT_FALSE(IsShown(told));
      if (okOnceItHasCome) {
        EXPECT_TRUE(PoolMgr_VuziTipBar.Live().empty()) << "Vuzi tells of a weather that has come";
        return;
      }
      ASSERT_EQ(PoolMgr_VuziTipBar.Live().size(), 1u) << "Vuzi tells of the weather to come";
      EXPECT_FALSE(PoolMgr_VuziTipBar.Live().at(0)->okButton->ActiveSelf());
      player.Shot("vuzi_weather_line_after_the_raids");
      player.RunFor(10s);
      EXPECT_TRUE(PoolMgr_VuziTipBar.Live().empty()) << "the weather's start takes its line back";
    });
  }
}

/// A player who has not been to his camp since the game started, on his defence map in the middle of the repair
/// lesson that hides its HUD, is told of a raid in the camp when he first comes to it.
TEST(Pvp, APlayerRaidedBeforeHisCampIsShownHearsOfItWhenItIs) {
  constexpr int kRepairTower = 13, kOnTheDefenceMap = 13020;
  // What lets the lesson's tower be repaired.
  constexpr int kTimber = 200202;
  World world{Account::PastTutorial()
                  .Edited([](SavedGame& game) {
                    for (auto& section : *game.mutable_game()->mutable_tutorial()->mutable_data()) {
                      if (section.id() == kRepairTower) section.set_progress(kOnTheDefenceMap);
                    }
                  })
                  .AtLevel(1)
                  .With(data::VariableMoney, 500)
                  .WithDiscovered({kTimber})};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.RunFor(2s);
    ASSERT_FALSE(BaseCampUICtrl::Instance()) << "the camp was shown";
    BeginAttack(raider, world.Me().Id());
    player.RunFor(1s);
    const int taken = EndAttack(raider, 3).materiallist().at(data::VariableMoney);
    ASSERT_GT(taken, 0);
    const std::string told = Format("Raider attacked us and made off with {0} gold!", taken);
    player.RunFor(500ms);
    player.Shot("pvp_raided_in_a_lesson_on_the_defence_map");

    // The lesson goes on: the ruined tower, its Repair, the free repair, and the way home.
    constexpr Point kRuinCell{26, 22};
    player.Tap(GripOf(*FindOnMap(IdAt(kRuinCell))));
    player.RunFor(1s);
    player.Tap(player.Find("TutorialArrow")->Parent()->GetComponent<Button>()->GetNode());
    player.RunFor(1s);
    player.Tap("freeButton");
    player.WaitUntil([&] { return player.CanTap("forwardButton"); });
    player.RunFor(500ms);
    player.Tap("forwardButton");
    player.WaitUntil([&] { return player.CanTap("baseCampEntranceButton"); });
    player.RunFor(1s);
    ASSERT_FALSE(BaseCampUICtrl::Instance()) << "the camp was shown";
    player.Tap("baseCampEntranceButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.RunFor(2s);
    player.Shot("pvp_raided_in_a_lesson_told_in_the_camp");
    ASSERT_TRUE(IsShown(told)) << "Vuzi says nothing of the raid";
    player.Tap(PoolMgr_VuziTipBar.Live().at(0)->okButton->GetNode());
    player.RunFor(1s);
    EXPECT_FALSE(IsShown(told));
  });
}

TEST(Pvp, WhatARaidPlundersLeavesTheDefenderAndBothSidesReadOneSum) {
  constexpr int kPurse = 1000;
  World world{WithAnArmy().With(data::VariableMoney, kPurse).With(data::VariablePVPPoints, 100)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    const int raiderGold = raider.Saved().game().currencymaterial().money();
    const network::MatchCommonResponse match = BeginAttack(raider, world.Me().Id());
    int onOffer = 0;
    for (const auto& [cell, gold] : match.plunderablemap()) onOffer += gold;
    ASSERT_GT(onOffer, 0);
    const network::RequestEndFightResponse won = EndAttack(raider, 3);
    player.RunFor(1s);

    // The attacker has what the defender lost, and both records say so.
    EXPECT_EQ(won.materiallist().at(data::VariableMoney), onOffer);
    EXPECT_EQ(raider.Saved().game().currencymaterial().money(), raiderGold + onOffer);
    const int purse = ComUtil::GetSuppliesValue(data::VariableMoney);
    EXPECT_LT(purse, kPurse) << "the base camp's gold is the defender's own";
    EXPECT_EQ(purse, static_cast<int>(world.Me().Saved().game().currencymaterial().money()));
    EXPECT_TRUE(IsShown("Raider attacked us and made off with " + std::to_string(onOffer) + " gold!"));
    player.Shot("pvp_plundered_bubble");

    UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Defense);
    player.WaitUntil([] { return !BattleModel::CombatRecord().empty(); });
    player.RunFor(1s);
    const data::FightHistoryItem& record = BattleModel::CombatRecord().front()->serverData;
    EXPECT_EQ(record.plunder().plunder(), static_cast<uint32_t>(onOffer));
    EXPECT_EQ(record.plunder().plundered(), static_cast<uint32_t>(onOffer));
    EXPECT_TRUE(IsShown(std::to_string(onOffer)));
    // A lost defence, in the colours of a defeat.
    const auto colour = [&](std::string_view name) { return player.Find(name)->GetComponent<Graphic>()->GetColor(); };
    EXPECT_EQ(colour("CombatRecordItem_0"), Color::FromHex(0xD8AE97));
    EXPECT_EQ(colour("CombatRecordItem_0/battleResultBg"), Color::FromHex(0xDD6D59));
    EXPECT_EQ(colour("CombatRecordItem_0/battleResultText"), Color::FromHex(0x631F11));
    EXPECT_EQ(colour("CombatRecordItem_0/destructPercent"), Color::FromHex(0x631F11));
    EXPECT_EQ(colour("CombatRecordItem_0/line"), Color::FromHex(0xBB9686));
    player.Shot("pvp_plundered_record");

    // The replay starts with all of it still to plunder.
    TapWhenReady(player, "replyButton");
    WaitFor(player, BattleProgress::Battle);
    EXPECT_EQ(BattleSystem::BattleData().maxGold, onOffer);
    player.Shot("pvp_plundered_replay");
  });
}

/// A raided player opens the records from the camp's mail button and clicks the defences once, as with a mouse: the
/// raids are listed at once, whether one waits unseen, all were seen, the records are still on their way from the
/// server, the player reads Chinese, or another raid comes in while the mail is shown.
TEST(Pvp, OneTapOnTheDefencesTabListsThemFromTheMailButton) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.WaitUntil(MailModel::HasMail);
    BeginAttack(raider, world.Me().Id());
    EndAttack(raider, 3);
    player.RunFor(3s);
    struct Case {
      std::string_view name;
      std::function<void()> before;
      std::function<void()> whileOpen = [] {};
    };
    const Case cases[] = {
        {"unseen", [] {}},
        {"seen", [] { BattleModel::WatchDefensiveCombatRrcord(); }},
        {"on their way", [] { BattleModel::ClearHistory(); }},
        {"in Chinese", [] { Speak(TableDataMgr::LanguageID_CN); }},
        {"raided again on the mail", [] {},
         [&] {
           BeginAttack(raider, world.Me().Id());
           EndAttack(raider, 1);
           player.RunFor(2s);
         }},
    };
    const auto click = [&](Vec2 at) {
      InputFeed::MouseMove(at);
      player.Step();
      InputFeed::MouseDown(MouseButton::Left);
      InputFeed::MouseUp(MouseButton::Left);
      player.Step();
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      player.WaitUntil([] { return !BattleModel::CombatRecord().empty(); });
      c.before();
      player.WaitUntil([&] { return player.CanTap("mailButton"); });
      player.RunFor(500ms);
      click(player.Locate("mailButton"));
      player.RunFor(2s);
      c.whileOpen();
      EXPECT_TRUE(player.CanTap("defenseTabToggle"));
      click(player.Locate("defenseTabToggle"));
      player.RunFor(1s);
      EXPECT_TRUE(player.CanTap("CombatRecordItem_0/replyButton"));
      EXPECT_TRUE(IsShown("Raider"));
      player.Shot("pvp_defences_first_tap");
      player.Tap("BattleInfoAndMailUI/closeButton");
      player.RunFor(1s);
    }
  });
}

/// A raid that its attacker leaves is settled minutes after its battle ended. The defender's summary and records say
/// how long ago that battle was, and not when it was settled, and its buildings burn on the next look at the map,
/// though he looked at it after the battle and before the settlement. The summary leads to his defences; the
/// defence map's button opens on his attacks all the same, a tap away from them.
TEST(Pvp, ARaidLeftByItsAttackerIsToldAsLongAgoAsItsBattleOnTheDefences) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    const auto look = [&](bool told) {
      GameMgr::InFightDefScene();
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
      player.RunFor(3s);
      ASSERT_EQ(UIMgr::IsOpen<BeAttackedShowUICtrl>(), told);
      if (told) player.Tap("BeAttackedShowUI/closeButton");
      GameMgr::InMainScene();
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    };
    // An earlier raid, ended by its attacker and seen.
    BeginAttack(raider, world.Me().Id());
    EndAttack(raider, 1);
    player.WaitUntil([] { return BattleModel::CombatRecord().size() == 1; });
    look(true);

    const std::int64_t matched = BeginAttack(raider, world.Me().Id()).time();
    // A look at the defence map once the battle and its hold of 180 s are over, before it is settled: nothing new to
    // tell yet.
    player.Skip(5min);
    EXPECT_FALSE(BattleModel::BeAttacking());
    look(false);
    player.Skip(9min);
    player.WaitUntil([] { return BattleModel::CombatRecord().size() == 2; });
    const data::FightHistoryItem record = BattleModel::GetTheMostRecentDefensiveRecord()->serverData;
    // Fought on without its attacker, after the longest look; settled 510 s after the match.
    const std::int64_t ended = matched + 30 + (record.totaltime() + 999) / 1000;
    EXPECT_EQ(record.finishtimestamp(), ended);
    const std::string ago = std::to_string((TimerMgr::TimestampSecond() - ended) / 60) + " min ago";
    EXPECT_GE(TimerMgr::TimestampSecond() - ended, 10 * 60);

    const auto onTheDefences = [&] {
      player.RunFor(1s);
      EXPECT_TRUE(player.Find("defenseTabToggle")->GetComponent<Toggle>()->IsOn());
      EXPECT_TRUE(IsShown("Raider"));
      EXPECT_TRUE(IsShown(ago));
    };
    GameMgr::InFightDefScene();
    player.WaitUntil([] { return UIMgr::IsOpen<BeAttackedShowUICtrl>(); });
    // Its buildings burn, though the battle ended before that look.
    EXPECT_TRUE(std::ranges::any_of(MapMgr::towerLandObjectEntityList.All(),
                                    [](const auto& building) { return building->extinguishing; }));
    player.RunFor(1s);
    EXPECT_TRUE(IsShown(ago)) << "in the summary";
    player.Shot("pvp_left_raid_summary");
    player.Tap("checkButton");
    onTheDefences();
    player.Shot("pvp_left_raid_records");
    player.Tap("BattleInfoAndMailUI/closeButton");
    TapWhenReady(player, "mailButton");
    player.RunFor(1s);
    EXPECT_TRUE(player.Find("attackTabToggle")->GetComponent<Toggle>()->IsOn());
    player.Tap("defenseTabToggle");
    onTheDefences();
  });
}

/// A super month card that ended during the session, and is bought again after a match was tried, refills the free
/// matches once, in the game and on the server alike.
TEST(Pvp, ASuperCardBoughtAgainAfterItEndedRefillsTheFreeMatchesOnBothSides) {
  constexpr uint32_t kLeft = 2;
  World world{WithAnArmy()};
  const int64_t now = world.Server().UnixMs() / 1000;
  world.Me().Edit([now](SavedGame& game) {
    data::MonthCardItem& card = *game.mutable_base()->mutable_monthcard()->add_list();
    card.set_type(config::MonthCardTypeSuper);
    card.set_endtimestamp(now + 60);
    data::FreeMatchData& free = *game.mutable_defensive()->mutable_freematch();
    free.set_starttimeofday(now - now % 86400);  // today's, so that the login leaves them as they are
    free.set_remainingcount(kLeft);
  });
  world.Play([&](Player& player) {
    const auto tryAMatch = [&] {
      OpenRaids(player);
      player.Tap("matchButton");
      // Nothing is sent in: once the preparation is over, giving up leaves at no cost.
      WaitFor(player, BattleProgress::Battle);
      TapWhenReady(player, "surrenderButton");
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; }, 60s);
      player.RunFor(1s);
      if (UIMgr::IsOpen<AttackUICtrl>()) UIMgr::HideUI<AttackUICtrl>();
      player.RunFor(1s);
    };
    ASSERT_EQ(BattleModel::FreeMath().remainingcount(), kLeft);
    player.Skip(90s);
    tryAMatch();
    UIMgr::ShowUI<MonthCardUICtrl>();
    player.RunFor(1s);
    ShopModel::BuyGiftPackStoreObject(ShopModel::DiamondList().at(0));
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 5s);
    UIMgr::HideUI<GainNewObjectUICtrl>();
    UIMgr::HideUI<MonthCardUICtrl>();
    player.RunFor(1s);
    const uint32_t refilled = BattleModel::FreeMath().remainingcount();
    EXPECT_GT(refilled, kLeft);
    EXPECT_EQ(world.Me().Saved().defensive().freematch().remainingcount(), refilled);
    tryAMatch();
    EXPECT_EQ(BattleModel::FreeMath().remainingcount(), refilled);
    EXPECT_EQ(world.Me().Saved().defensive().freematch().remainingcount(), refilled);
  });
}

/// Raids that are still locked do not hold a revenge back; an empty army does, and says where armies are made and
/// what opens that way while it is locked.
TEST(Pvp, ARevengeNeedsAnArmyAndNotTheRaids) {
  const struct {
    const char* why;
    Account account;
    bool starts;
  } kCases[] = {
      {"an empty army", RaidsOpen(Account::PastTutorial()), false},
      {"raids still locked", WithAnArmy().Edited([](SavedGame& game) { game.mutable_level()->clear_fight(); }), true},
      {"an empty army, raids still locked", Account::PastTutorial(), false},
  };
  for (const auto& [why, account, starts] : kCases) {
    SCOPED_TRACE(why);
    World world{account.With(data::VariablePVPPoints, 100)};
    const TestUser raider =
        world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
    BeginAttack(raider, world.Me().Id());
    EndAttack(raider, 1);
    world.Play([&](Player& player) {
      GameMgr::InFightDefScene();
      TapWhenReady(player, "checkButton");
      TapWhenReady(player, "revengeButton");
      player.RunFor(500ms);
      if (!starts)
        player.Shot(std::string_view(why).ends_with("locked") ? "revenge_no_army_raids_locked" : "revenge_no_army");
      EXPECT_EQ(IsShown(kNoArmy), !starts);
      EXPECT_EQ(world.Server().Received(cmd::Revenge).size(), starts ? 1u : 0u);
      if (starts) WaitFor(player, BattleProgress::Reconnoiter);
    });
  }
}

/// The summary lists every defence not yet summed up, watched live or not, and each only once: a reopened records
/// screen, a return to the camp and a restart bring it back no more.
TEST(Pvp, AnAttackWatchedLiveIsSummedUpOnce) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    int summaries = 0;
    const auto visitDefence = [&] {
      GameMgr::InFightDefScene();
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
      player.RunFor(3s);
      if (UIMgr::IsOpen<BeAttackedShowUICtrl>()) {
        ++summaries;
        // It is also shown to a player who was there all along.
        EXPECT_TRUE(IsShown("Since you last looked"));
        player.Shot("pvp_summary_" + std::to_string(summaries));
        player.Tap("BeAttackedShowUI/closeButton");
        player.RunFor(1s);
      }
    };
    visitDefence();
    BeginAttack(raider, world.Me().Id());
    player.RunFor(1s);
    EXPECT_TRUE(UIMgr::IsOpen<BeAttackingUICtrl>());
    player.Tap("BeAttackingUI/returnButton");
    player.RunFor(5s);
    EndAttack(raider, 2);
    player.RunFor(2s);
    visitDefence();
    TapWhenReady(player, "mailButton");
    player.RunFor(2s);
    UIMgr::HideUI<BattleInfoAndMailUICtrl>();
    GameMgr::InMainScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    visitDefence();
    EXPECT_EQ(summaries, 1);
  });
  world.Play([&](Player& player) {
    GameMgr::InFightDefScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.RunFor(3s);
    EXPECT_FALSE(UIMgr::IsOpen<BeAttackedShowUICtrl>());
  });
}

TEST(Pvp, AnUnfinishedAttackIsGivenUpAfterTenSeconds) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  BeginAttack(world.Me(), world.Server().AddUser(Account::PastTutorial().With(data::VariablePVPPoints, 100)).Id());
  world.Play([&](Player& player) {
    player.WaitUntil([&] { return player.CanTap("cancleButton"); });
    player.RunFor(1s);
    player.Shot("pvp_unfinished");
    player.RunFor(8s);
    ASSERT_TRUE(player.CanTap("cancleButton")) << "given up before its ten seconds";
    // The server judges the battle on as it would have gone without him, and answers when that is done; the game's
    // time stands still meanwhile.
    player.RunFor(2s);
    EXPECT_FALSE(BattleModel::UncompletedCombat());
    EXPECT_NE(Trophies(), 100) << "settled as its unit fought on";
  });
}

/// The ten seconds to choose are the player's to read the question in: none pass while another screen stands over it,
/// and a frame that the loading of a map stretches to seconds takes no more than a moment of them.
TEST(Pvp, AnUnfinishedAttackCountsOnlyTheSecondsItIsInSight) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  BeginAttack(world.Me(), world.Server().AddUser().Id());
  world.Play([&](Player& player) {
    player.WaitUntil([&] { return player.CanTap("cancleButton"); });
    UIMgr::ShowUI<SettingUICtrl>();
    player.RunFor(20s);
    player.Shot("pvp_unfinished_covered");
    UIMgr::HideUI<SettingUICtrl>();
    player.Skip(10s);  // two frames of five seconds
    player.RunFor(7s);
    player.Shot("pvp_unfinished_in_sight");
    EXPECT_TRUE(player.CanTap("cancleButton")) << "given up before the player could read it for ten seconds";
    EXPECT_TRUE(BattleModel::UncompletedCombat());
    player.RunFor(4s);
    EXPECT_FALSE(player.CanTap("cancleButton"));
  });
}

/// A screen over the question may lead the player to the raids before he has answered it. The server settles the
/// unfinished attack before it matches him again, so the game gives it up there and hears that settlement.
TEST(Pvp, AnUnfinishedAttackLeftUnansweredForANewMatchIsSettledOnBothSides) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  BeginAttack(world.Me(), world.Server().AddUser(Account::PastTutorial().With(data::VariablePVPPoints, 100)).Id());
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.WaitUntil([&] { return player.CanTap("cancleButton"); });
    UIMgr::ShowUI<AttackUICtrl>(AttackUIType::PVP);
    player.WaitUntil([&] { return player.CanTap("matchButton"); });
    player.RunFor(1s);
    player.Tap("matchButton");
    WaitFor(player, BattleProgress::Reconnoiter);
    EXPECT_FALSE(BattleModel::UncompletedCombat());
    EXPECT_FALSE(UIMgr::IsOpen<UncompletedCombatUI>());
    const SavedGame saved = world.Me().Saved();
    EXPECT_NE(saved.trophy(), 100u) << "settled as its unit fought on";
    EXPECT_EQ(Trophies(), static_cast<int>(saved.trophy()));
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableMoney),
              static_cast<int>(saved.game().currencymaterial().money()));
  });
}

TEST(Pvp, AnAttackEndedElsewhereIsNotOfferedAfterAReconnection) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  BeginAttack(world.Me(), world.Server().AddUser().Id());
  world.Play([&](Player& player) {
    player.WaitUntil([&] { return player.CanTap("cancleButton"); });
    ASSERT_TRUE(BattleModel::UncompletedCombat());
    EndAttack(world.Me(), 0);  // from another device
    world.Server().DropGameSocket();
    Reconnect(player);
    player.RunFor(1s);
    EXPECT_FALSE(BattleModel::UncompletedCombat()) << "the fight has ended";
    EXPECT_FALSE(player.CanTap("cancleButton"));
  });
}

TEST(Pvp, AnUnfinishedAttackIsForgottenAtALogout) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  BeginAttack(world.Me(), world.Server().AddUser().Id());
  // The open fight is told only once the base camp is in sight, so it is not offered before the logout.
  world.Server().Withhold(cmd::Reconnect);
  world.Play([&](Player& player) {
    world.Server().Release();
    player.WaitUntil([] { return BattleModel::UncompletedCombat().has_value(); });
    EXPECT_FALSE(player.CanTap("cancleButton"));
    LogOut(player);
    EXPECT_FALSE(BattleModel::UncompletedCombat());

    EnterGame(player);
    EXPECT_NE(PlayerModel::AccountData().userId, world.Me().Id());
    player.RunFor(1s);
    EXPECT_FALSE(BattleModel::UncompletedCombat());
    EXPECT_FALSE(player.CanTap("cancleButton"));
  });
}

TEST(Pvp, StarChancesAreMadeUpAtTheLogin) {
  World world{Account::PastTutorial().Edited([](SavedGame& game) {
    data::PVPStarsReward& reward = *game.mutable_defensive()->mutable_starreward();
    reward.set_count(0);
    reward.clear_reward();
    reward.set_nextrefreshtime(1);
  })};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    const data::PVPStarsReward saved = world.Me().Saved().defensive().starreward();
    EXPECT_EQ(saved.count(), BattleModel::GetTheRewardConfig().maximum);
    EXPECT_FALSE(saved.reward().empty());
    EXPECT_EQ(BattleModel::DailyRewardRefreshTimer(), 0);
  });
}

/// The Raids tab that stands open while its player is raided counts the trophies that the raid took from him, as it
/// does when it is opened again, rather than those he had when it was opened.
TEST(Pvp, TheRaidsTabCountsTheTrophiesThatARaidTookWhileItWasOpen) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 100)};
  const TestUser raider =
      world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    OpenRaids(player);
    const auto shown = [&] { return player.Find("trophyCount")->GetComponent<Label>()->Text(); };
    ASSERT_EQ(shown(), "100");
    BeginAttack(raider, world.Me().Id());
    EndAttack(raider, 3);
    player.WaitUntil([] { return Trophies() < 100; });
    player.RunFor(1s);
    player.Shot("pvp_raids_tab_after_a_raid");
    EXPECT_EQ(shown(), std::to_string(Trophies()));
  });
}

/// What a raid's winner gains its loser gives, as far as he holds it: a raider who has no trophies to lose loses none,
/// and the defender who held him off gains none, where he gained 19 made from nothing; a raider who beats a defender of
/// 30 gains those 30, where he gained 31. The defender's records and trophies say so.
TEST(Pvp, TrophiesPassFromTheLoserToTheWinnerAsFarAsHeHoldsThem) {
  World world{WithAnArmy().With(data::VariablePVPPoints, 30)};
  const TestUser emptyHanded = world.Server().AddUser(Raider().Named("Empty-handed").With(data::VariablePVPPoints, 0));
  const TestUser victor = world.Server().AddUser(Raider().Named("Victor").With(data::VariablePVPPoints, 0));
  world.Play([&](Player& player) {
    BeginAttack(emptyHanded, world.Me().Id());
    const network::RequestEndFightResponse held = EndAttack(emptyHanded, 0);
    EXPECT_EQ(held.updatetrophy().attackerupdatetrophy(), 0);
    EXPECT_EQ(held.updatetrophy().defenderupdatetrophy(), 0);
    player.RunFor(2s);
    EXPECT_EQ(Trophies(), 30);

    BeginAttack(victor, world.Me().Id());
    const network::RequestEndFightResponse won = EndAttack(victor, 3);
    EXPECT_EQ(won.updatetrophy().attackerupdatetrophy(), 30);
    EXPECT_EQ(won.updatetrophy().defenderupdatetrophy(), -30);
    EXPECT_EQ(victor.Saved().trophy(), 30u);
    player.WaitUntil([] { return Trophies() == 0; });
    EXPECT_EQ(world.Me().Saved().trophy(), 0u);

    UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Defense);
    player.WaitUntil([] { return std::ssize(BattleModel::RefreshCurrentCombatRecord(false)) == 2; });
    player.RunFor(1s);
    player.Shot("pvp_defences_of_trophies_passed");
    std::map<std::string, int> defended;
    for (const auto& record : BattleModel::RefreshCurrentCombatRecord(false)) {
      defended[record->OtherPlayer().nickname()] = record->serverData.updatetrophy().defenderupdatetrophy();
    }
    EXPECT_EQ(defended, (std::map<std::string, int>{{"Empty-handed", 0}, {"Victor", -30}}));
    EXPECT_TRUE(IsShown("+0"));
    EXPECT_TRUE(IsShown("-30"));
  });
}

TEST(Pvp, TheCountdownToTheNextStarChanceOutlivesALostConnection) {
  World world{Account::PastTutorial().Edited([](SavedGame& game) {
    data::PVPStarsReward& reward = *game.mutable_defensive()->mutable_starreward();
    reward.set_count(0);
    reward.set_nextrefreshtime(Backend::kStartUnixMs / 1000 + 3600);
  })};
  world.Play([&](Player& player) {
    UIMgr::ShowUI<AttackUICtrl>(AttackUIType::PVP);
    player.RunFor(1s);
    ASSERT_TRUE(player.CanTap("AttackUI/closeButton"));
    world.Server().DropGameSocket();
    player.RunFor(1s);  // the menu stays under the question, and its countdown with it
    Reconnect(player);
    EXPECT_NE(BattleModel::DailyRewardRefreshTimer(), 0);
  });
}

// The weather drops its objects on a fight's map as well. One that came in the frame before the tap that leaves joins
// its lists only in the frame after it, so that leaving takes away an object that no list holds yet.
TEST(Pvp, ASeedThatDriftsInJustBeforeTheAttackIsLeftGoesWithItsMap) {
  World world{WithAnArmy()};
  world.Play([&](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    OpenRaids(player);
    player.Tap("matchButton");
    WaitFor(player, BattleProgress::Reconnoiter);
    constexpr Point kLanding{18, 25};
    BringIntoView(player, kLanding, {31, 27});
    for (const char* card : {"matchPanel/card0/masterButton", "matchPanel/card1/masterButton"}) {
      player.Drag(player.Locate(card), ScreenPointOf(kLanding));
    }
    WaitFor(player, BattleProgress::Completed);
    player.WaitUntil([&] { return player.CanTap("normalSettlement/confirmButton"); });
    player.RunFor(1s);
    player.Press(player.Locate("normalSettlement/confirmButton"));
    player.Step();
    ASSERT_TRUE(MapMgr::AddOneMapObject_Floating(kDriftingSeed, Vec3(ScreenGestureTool::MapCameraPos(), 0)));
    player.Release();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.RunFor(2s);
  });
}

}  // namespace
