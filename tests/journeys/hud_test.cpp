#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <span>

#include "base/format.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label.h"
#include "engine/text/text_layout.h"
#include "engine/text/world_label.h"
#include "framework/routine_util.h"
#include "game/account/player_model.h"
#include "game/animation/message_dialogue_window_in_map.h"
#include "game/app/chat_net_model.h"
#include "game/collection/museum_ui_ctrl.h"
#include "game/common/com_util/supplies.h"
#include "game/companion/vuzi_entity.h"
#include "game/creatures/sleeping.h"
#include "game/hud/activity_entrance_item.h"
#include "game/hud/bars/collection_output.h"
#include "game/hud/bars/progress_bar.h"
#include "game/hud/buildings/base_camp_msg_ui_ctrl.h"
#include "game/hud/buildings/defensive_building_msg_ui_ctrl.h"
#include "game/hud/buildings/repair_ruin_ui_ctrl.h"
#include "game/hud/buildings/resource_building_msg_ui_ctrl.h"
#include "game/hud/icon_tips.h"
#include "game/hud/land/dead_land_tip_component.h"
#include "game/hud/land/fight_seallock_tip_component.h"
#include "game/hud/land/seal_unlock_condition_ui_ctrl.h"
#include "game/hud/land/seallock_tip_component.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/hud/nest/biological_recovery_ui_ctrl.h"
#include "game/hud/object_tip.h"
#include "game/hud/panels/map_panels.h"
#include "game/hud/player_game_data_ui_model.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/tip_widgets.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/land/land_state.h"
#include "game/map/land/purification.h"
#include "game/map/land/seal_locks.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/defence_queries.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "game/shop/lottery_store_ui_ctrl.h"
#include "game/shop/month_card_ui_ctrl.h"
#include "game/tasks/base_camp_task_ui_ctrl.h"
#include "game/weather/weather_model.h"
#include "platform/services/desktop.h"
#include "support/journey/clearing.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

using namespace std::chrono_literals;

namespace {

constexpr int kSprout = 100101;
constexpr int kMonster = 520302;
constexpr int kRainShrine = 600108;
constexpr Point kCell{10, 10};

int Gold() { return PlayerModel::GameData().Gold(); }

/// Brings the tip of that area into view.
Node& TipOf(Player& player, int areaId) {
  const auto area = TableDataMgr::GetSingleMapUnlockTableData(areaId);
  BringIntoView(player, {area->barPos[0], area->barPos[1]});
  for (const auto& tip : PoolMgr_SeallockTipComponent.Live()) {
    if (tip->Area() == area) return tip->GetNode();
  }
  throw std::runtime_error("The area has no tip");
}

bool IsOpen(int areaId) { return MapMgr::CheckSeallockState(*TableDataMgr::GetSingleMapUnlockTableData(areaId)); }

TEST(Hud, ButtonsAppearAtTheirLevels) {
  World world{Account::PastTutorial().AtLevel(4).With(data::VariableMoney, 12480)};
  world.Play([](Player& player) {
    player.RunFor(1s);
    EXPECT_TRUE(player.CanTap("friendButton"));
    EXPECT_FALSE(player.CanTap("monthCardButton"));
    ComUtil::ModifySupplies(data::VariableExp, PlayerModel::GameData().CurrentLevelTableData()->needExp + 30);
    player.RunFor(8s);
    EXPECT_TRUE(player.CanTap("monthCardButton"));
    // The caption of each button of the right column reads at its full size: none is shrunk to fit its button.
    for (const Handle<Label>& caption : player.Find("BaseCampUI/right")->GetComponentsInChildren<Label>()) {
      if (caption->IsRunning() && !caption->Text().empty()) {
        EXPECT_EQ(caption->Layout().fontSize, caption->FontSize()) << caption->Text();
      }
    }
    TapObject(player, FindOnMap(kSprout));
    // Frames the camp so that no sealed area's tip lies half under the level and experience corner.
    BringIntoView(player, {10, 8});
    player.RunFor(1s);
    player.Shot("buttons_at_level_five");
    // The captions of the lowest buttons keep clear of the window's edge and of the version line below them.
    const Rect version = player.Find("ScreenMask/gameInfo")->GetComponent<RectTransform>()->ScreenRect();
    for (const std::string_view row : {"BaseCampUI/bottomLeft", "BaseCampUI/bottomRight"}) {
      for (const Handle<Label>& caption : player.Find(row)->GetComponentsInChildren<Label>()) {
        if (!caption->IsRunning() || caption->Text().empty()) continue;
        const Rect area = caption->GetRect().ScreenRect();
        EXPECT_GE(area.min.y, 6) << caption->Text();
        EXPECT_FALSE(area.Overlaps(version)) << caption->Text();
      }
    }
  });
}

TEST(Hud, TheEntrancesOfClosedActivitiesNeverShowAsTheCampComes) {
  World world{Clearing()};
  world.Launch([](Player& player) {
    int shown = 0;
    const auto previous = std::exchange(Player::afterEachFrame, [&shown, previous = Player::afterEachFrame] {
      if (previous) previous();
      const Handle<BaseCampUICtrl> hud = BaseCampUICtrl::Instance();
      if (!hud) return;
      for (const Handle<ActivityEntranceItem>& entrance :
           hud->GetNode().GetComponentsInChildren<ActivityEntranceItem>(Inactive::Include)) {
        if (entrance->button->GetNode().Parent()->ActiveInHierarchy()) ++shown;
      }
    });
    EnterGame(player);
    player.RunFor(3s);
    Player::afterEachFrame = previous;
    EXPECT_EQ(shown, 0) << "frames in which a festival or hatching entrance showed";
  });
}

TEST(Hud, TheCodexAndTheMonthCardReportTheirOwnEventBeforeTheLevel) {
  World world{Clearing().AtLevel(5)};
  world.Play([](Player& player) {
    Desktop::analyticsRecords.clear();
    player.Tap("handbookButton");
    player.WaitUntil(UIMgr::IsOpen<MuseumUICtrl>);
    UIMgr::HideUI<MuseumUICtrl>();
    player.Tap("monthCardButton");
    player.WaitUntil(UIMgr::IsOpen<MonthCardUICtrl>);
    const std::vector<std::string> expected{"event_3101", "event_1013", "event_10106", "event_2801", "event_10117"};
    std::vector<std::string> sent;
    for (const AnalyticsRecord& record : Desktop::analyticsRecords) {
      if (record.receiver == AnalyticsRecord::Receiver::GameAnalytics && std::ranges::count(expected, record.name))
        sent.push_back(record.name);
    }
    EXPECT_EQ(sent, expected);
  });
}

TEST(Hud, ASoldObjectPaysOnceAndStaysGone) {
  World world{Clearing().With(kSprout, {{kCell.x, kCell.y}}).With(data::VariableMoney, 100)};
  world.Play([](Player& player) {
    TapCell(player, kCell);
    player.Tap("sellButton");
    player.RunFor(2s);
    EXPECT_FALSE(player.CanTap("sellButton"));
    EXPECT_EQ(Gold(), 102);
  });
  world.Play([](Player&) {
    EXPECT_EQ(IdAt(kCell), 0);
    EXPECT_EQ(Gold(), 102);
  });
}

/// The first tree's seed is drawn as a chestnut, and is called one.
TEST(Hud, TheStripNamesAChestnutInEachLanguage) {
  World world{Clearing().With(200101, {{kCell.x, kCell.y}})};
  world.Play([](Player& player) {
    for (const auto& [language, name] :
         {std::pair{TableDataMgr::LanGuageID_EN, "Chestnut"}, std::pair{TableDataMgr::LanguageID_CN, "栗子"}}) {
      Speak(language);
      TapCell(player, kCell);
      player.RunFor(500ms);
      player.Shot(Format("chestnut_{0}", language));
      EXPECT_THAT(player.Find("objectInfoPanel/nameText")->GetComponent<Label>()->Text(), testing::StartsWith(name));
    }
    Speak(TableDataMgr::LanGuageID_EN);
  });
}

TEST(Hud, ARareObjectIsSoldOnlyWhenConfirmedAndABubbleIsDeleted) {
  constexpr int kClover = 100104;
  World world{
      Clearing().With(kClover, {{9, 9}}).With(ObjectId::TROPHYBALL_LAND_ID, {{9, 12}}).With(data::VariableMoney, 100)};
  const auto expectGone = [] {
    for (const Point cell : {Point{9, 9}, Point{9, 12}}) EXPECT_EQ(IdAt(cell), 0);
    EXPECT_EQ(Gold(), 116);
  };
  world.Play([&](Player& player) {
    TapCell(player, {9, 9});
    for (const char* answer : {"ConfirmUI/cacnelButton", "ConfirmUI/okButton"}) {
      EXPECT_EQ(IdAt({9, 9}), kClover);
      player.Tap("sellButton");
      player.RunFor(1s);
      player.Shot("confirm_sale");
      player.Tap(answer);
      player.RunFor(700ms);
    }
    player.Shot("sale_flying");
    TapCell(player, {9, 12});
    for (const bool unfolded : {false, true}) {
      player.Tap("showButton");
      player.RunFor(500ms);
      EXPECT_EQ(player.CanTap("deleteButton"), unfolded);
      if (!unfolded) player.Shot("info_bar_folded");
    }
    player.Tap("deleteButton");
    player.RunFor(2s);
    expectGone();
  });
  world.Play([&](Player&) { expectGone(); });
}

TEST(Hud, TheBoxButtonPlacesAHeldBox) {
  World world{Clearing().AtLevel(5).Granted({{ObjectId::kDiamondBlindBox, 2}})};
  world.Play([](Player& player) {
    player.RunFor(1s);
    player.Tap("blindBoxButton");
    player.RunFor(11s);
    player.Shot("held_box");
  });
  world.Play([](Player&) {
    EXPECT_EQ(CountOnMap(ObjectId::kDiamondBlindBox), 1);
    EXPECT_EQ(PlayerModel::GameData().BlindBoxDic().at(ObjectId::kDiamondBlindBox), 1);
  });
}

TEST(Hud, DeadLandShowsItsBarForAMoment) {
  World world{Clearing().WithDeadLand(1, {{kCell.x, kCell.y}})};
  world.Play([](Player& player) {
    TapCell(player, kCell);
    player.RunFor(2s);
    EXPECT_TRUE(DeadLandTipComponent::deadLandDict.contains(kCell));
    player.Shot("dead_land");
    player.RunFor(2s);
    EXPECT_TRUE(DeadLandTipComponent::deadLandDict.empty());
  });
}

TEST(Hud, ASealExplainsItselfUntilItCanBeOpened) {
  World world{Clearing().AtLevel(3).WithMonsters(kMonster, 3)};
  world.Play([](Player& player) {
    // The level's need reads as the level's, on the plate that the level stands on in the display: by the star of
    // experience, "3/6" beside a power of "30/80" read as stars to be won.
    const auto labels = TipOf(player, 3).GetComponentsInChildren<Label>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const Handle<Label>& label) {
      return label->GetNode().ActiveInHierarchy() && label->Text() == "Lv";
    })) << "the tip does not say that the level is needed";
    player.Shot("seal_tip_needs");
    player.Tap(*TipOf(player, 3).FindDescendant("lockStateButton"));
    player.RunFor(1s);
    player.Shot("conditions");
    player.Tap("SealUnlockConditionUI/closeButton");
    player.RunFor(1s);

    // Each need leads to where it is gained: tasks give the level, the lottery's monsters the power.
    for (const auto& [button, leadsThere] : {std::pair{"levelButton", &UIMgr::IsOpen<BaseCampTaskUICtrl>},
                                             std::pair{"powerButton", &UIMgr::IsOpen<LotteryStoreUICtrl>}}) {
      player.Tap(*TipOf(player, 3).FindDescendant("lockStateButton"));
      player.WaitUntil(UIMgr::IsOpen<SealUnlockConditionUICtrl>);
      player.Tap(std::string("SealUnlockConditionUI/") + button);
      player.WaitUntil(leadsThere);
      EXPECT_FALSE(UIMgr::IsOpen<SealUnlockConditionUICtrl>());
      UIMgr::HideAllUIKeepBottom();
      player.RunFor(500ms);
    }

    Node& tip = TipOf(player, 1);
    player.Shot("seal_tips");
    player.Tap(*tip.FindDescendant("unLockStateButton"));
    player.WaitUntil([] { return IsOpen(1); });

    player.Tap(*TipOf(player, 401).FindDescendant("unLockStateButton"));
    player.RunFor(1s);
    player.Shot("high_area");
    player.Tap("getButton");
    player.RunFor(1s);
    EXPECT_FALSE(IsOpen(401));

    // A seal's tip grows with the view as the wheel zooms out, as the action fan does, up to 1.4 times its size.
    UIMgr::HideAllUIKeepBottom();
    player.RunFor(500ms);
    for (int i = 0; i < 10; ++i) player.TurnWheel({667, 375}, -5);
    player.RunFor(300ms);
    ASSERT_GT(ScreenGestureTool::CameraOrthoHalfHeight(), 1.4f * ScreenGestureTool::ENTER_GAME_ORTHOGRAPHIC_SIZE);
    EXPECT_FLOAT_EQ(TipOf(player, 401).LocalScale().x, 1.4f);
    player.Shot("seal_tips_far");
  });
}

TEST(Hud, AHighAreaIsBoughtAndAnotherOpensWithThatPurchase) {
  constexpr int kSoldArea = 403, kFreeArea = 401;
  World world{Clearing().AtLevel(3)};
  world.Play([&](Player& player) {
    player.Tap(*TipOf(player, kSoldArea).FindDescendant("unLockStateButton"));
    player.RunFor(1s);
    player.Shot("high_area_for_sale");
    player.Tap("BuyHighAreaUI/buyButton");
    player.WaitUntil([] { return IsOpen(kSoldArea) && IsOpen(kFreeArea); });
    player.RunFor(5s);
    EXPECT_EQ(PlayerModel::GameData().Exp(), world.Me().Saved().game().currencymaterial().exp());
  });
  world.Play([](Player&) { EXPECT_TRUE(IsOpen(kSoldArea) && IsOpen(kFreeArea)); });
}

TEST(Hud, ALockedBubbleIsBoughtThroughItsPanel) {
  constexpr int kClover = 100104, kPrice = 24;
  const auto fill = [](SavedGame& game) {
    data::MapObjectData& bubble = *CellOf(game, kCell).mutable_entity();
    bubble.set_status(data::MapObjectStatusLocked);
    (*bubble.mutable_stock())[kClover] = 1;
  };
  World world{
      Clearing().With(ObjectId::TROPHYBALL_LAND_ID, {{kCell.x, kCell.y}}).Edited(fill).With(data::VariableDiamond, 30)};
  world.Play([](Player& player) {
    TapCell(player, kCell);
    player.RunFor(1s);
    player.Shot("bubble_offer");
    player.Tap("BuyResourceInGameCtrl/buyNumericalValueButton");
    player.RunFor(1s);
    TapCell(player, kCell);
    player.RunFor(2s);
  });
  world.Play([&](Player&) {
    EXPECT_EQ(IdAt(kCell), kClover);
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 30 - kPrice);
  });
}

TEST(Hud, AShrineOffersItsWeatherUntilThePlayerPaysOrTurnsAway) {
  World world{Clearing().With(kRainShrine, {{kCell.x, kCell.y}}).With(data::VariableDiamond, 25)};
  world.Play([](Player& player) {
    TapCell(player, kCell);
    player.RunFor(1s);
    EXPECT_TRUE(player.CanTap("BuyResourceInGameCtrl/buyNumericalValueButton"));
    player.Shot("shrine");
    player.Tap(ScreenPointOf({8, 8}));
    EXPECT_TRUE(PoolMgr_BuyResourceInGameCtrl.Live().empty());

    player.RunFor(1s);
    TapObject(player, FindOnMap(kRainShrine));
    player.RunFor(1s);
    player.Tap("BuyResourceInGameCtrl/buyNumericalValueButton");
    player.RunFor(3s);
    player.Tap("weatherButton");
    player.RunFor(500ms);
    player.Shot("weather_button");
    // What the weather says leaves the task in sight.
    const Rect task = player.Find("BaseCampUI/taskTrack")->GetComponent<RectTransform>()->ScreenRect();
    const Rect bubble = player.Find("dialoguePanelUpAndDown")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FALSE(bubble.Overlaps(task)) << "the bubble reaches " << bubble.min.x << " and the task " << task.max.x;
  });
  world.Play([](Player&) {
    EXPECT_EQ(WeatherModel::Weather(), WeatherEnum::RainyDay);
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 15);
    EXPECT_EQ(CountOnCuredLand(kRainShrine), 1);
  });
}

int RestedMonsters() {
  return static_cast<int>(std::ranges::count_if(ObjectsOf(MapMgr::GetAllMonster()), [](const Loan<MapObject>& monster) {
    return monster->Data()->currentAp > 0;
  }));
}

TEST(Hud, SleepersWakeByDiamondsByTimeAndWhileThePlayerIsAway) {
  // The first den has two beds and needs a minute.
  World world{Clearing().WithMonsters(kMonster, 7, 0).With(data::VariableDiamond, 50)};
  world.Play([](Player& player) {
    player.WaitUntil([] { return MapMgr::activeMonsterList.empty(); });
    EXPECT_EQ(BiologicalRecoveryModel::RecoverList().size(), 2u);
    // The button on the den's bar, which holds its parts on their own orders, still takes a tap.
    BringIntoView(player, MapMgr::biologicalNest->StaticPos());
    player.Tap("SleepingBar/trigger");
    player.RunFor(1s);
    EXPECT_TRUE(UIMgr::IsOpen<BiologicalRecoveryUICtrl>());
    player.Shot("den");
    player.Tap("BiologicalRecoveryUI/helpButton");
    player.RunFor(1s);
    player.Shot("den_levels");
    player.Tap("closeDetailButton");
    player.RunFor(1s);
    player.Tap("skipButton");
    EXPECT_EQ(RestedMonsters(), 2);
    EXPECT_LT(PlayerModel::GameData().Diamond(), 50);
    player.WaitUntil([] { return RestedMonsters() == 4; }, 90s);
  });
  world.Skip(130s);
  world.Play([](Player& player) {
    EXPECT_EQ(RestedMonsters(), 7);
    player.RunFor(1s);
  });
}

TEST(Hud, BuildingPanelsShowTheirValues) {
  constexpr int kKeep = 400101, kTower = 410101, kTowerRuin = 410100, kMine = 470101, kHoneyPot = 420501;
  World world{Clearing()
                  .With(kKeep, {{8, 8}})
                  .With(kTower, {{13, 8}})
                  .With(kTowerRuin, {{13, 11}})
                  .With(kMine, {{8, 12}})
                  .With(kHoneyPot, {{11, 13}})};
  world.Play([](Player& player) {
    const auto look = [&player](const Handle<UIBase>& panel, const char* name) {
      player.RunFor(1s);
      player.Shot(name);
      panel->Hide();
    };
    look(UIMgr::ShowUI<BaseCampMsgUICtrl>(FindOnMap(kKeep), BuildingForm::Upgrade), "keep");
    const auto shown = [&player](const char* label) -> std::optional<std::string> {
      const Handle<Node> node = player.Find(std::string("DefensiveBuildingMsgUI/") + label);
      if (!node || !node->Parent()->ActiveInHierarchy()) return std::nullopt;
      return node->GetComponent<Label>()->Text();
    };
    UIMgr::ShowUI<DefensiveBuildingMsgUICtrl>(FindOnMap(kTower), BuildingForm::Detail);
    EXPECT_EQ(shown("typeValueText"), L10Mgr::GetText(213000020)) << "it shoots one attacker";
    look(UIMgr::GetUI<DefensiveBuildingMsgUICtrl>(), "tower");
    // The honey pot holds attackers and harms none: it has nothing to count.
    UIMgr::ShowUI<DefensiveBuildingMsgUICtrl>(FindOnMap(kHoneyPot), BuildingForm::Detail);
    for (const char* row : {"rangeValueText", "typeValueText", "conditionsValueText"})
      EXPECT_EQ(shown(row), std::nullopt) << row;
    for (const char* bar : {"lifeBar", "attackBar"})
      EXPECT_FALSE(player.Find(std::string("DefensiveBuildingMsgUI/") + bar)) << bar;
    look(UIMgr::GetUI<DefensiveBuildingMsgUICtrl>(), "honey_pot");

    // A research that starts closes the mine's panel beneath too.
    UIMgr::ShowUI<ResourceBuildingMsgUICtrl>(FindOnMap(kMine), BuildingForm::Detail);
    const auto panel = UIMgr::ShowUI<DefensiveBuildingMsgUICtrl>(FindOnMap(kTower), BuildingForm::Detail);
    const auto offer = panel->GetNode().GetComponentInChildren<ResearchOffer>(Inactive::Include);
    offer->onAnswered.Raise();
    offer->onStarted.Raise();
    EXPECT_FALSE(UIMgr::IsOpen<DefensiveBuildingMsgUICtrl>());
    EXPECT_FALSE(UIMgr::IsOpen<ResourceBuildingMsgUICtrl>());
    look(UIMgr::ShowUI<ResourceBuildingMsgUICtrl>(FindOnMap(kMine), BuildingForm::Upgrade), "mine");
    look(UIMgr::ShowUI<RepairRuinUICtrl>(FindOnMap(kTowerRuin)), "ruin");
    look(UIMgr::ShowUI<BiologicalRecoveryUICtrl>(), "empty_den");

    UIMgr::ShowUI<DefensiveBuildingMsgUICtrl>(FindOnMap(kTower), BuildingForm::Upgrade);
    player.RunFor(1s);
    player.Tap("DefensiveBuildingMsgUI/upgradeButton");
    EXPECT_TRUE(UIMgr::IsOpen<DefensiveBuildingMsgUICtrl>()) << "the codex allows no upgrade";
    player.Shot("tower_upgrade");
  });
}

TEST(Hud, TheDiscoveryThatALinkNamesShowsAboveTheLinkForAMoment) {
  constexpr int kTower = 410101;
  World world{Clearing().With(kTower, {{13, 8}})};
  world.Play([](Player& player) {
    const auto rectOf = [](Node& node) { return node.GetComponent<RectTransform>()->ScreenRect(); };
    UIMgr::ShowUI<DefensiveBuildingMsgUICtrl>(FindOnMap(kTower), BuildingForm::Detail);
    player.RunFor(1s);
    // The label keeps to the right, and its link is its end.
    const Rect link = rectOf(*player.Find("conditionsValueText"));
    player.Tap(Vec2(link.max.x - 40, link.Center().y));
    player.WaitUntil([] { return !PoolMgr_UIIconTip.Live().empty(); });
    player.Shot("discovery_tip");

    const Loan<UIIconTip> tip = PoolMgr_UIIconTip.Live().front();
    const Rect bubble = rectOf(*tip->GetNode().Child(0));
    EXPECT_FALSE(bubble.Overlaps(link)) << "the link stays readable";
    EXPECT_FALSE(bubble.Overlaps(rectOf(*player.Find("DefensiveBuildingMsgUI/okButton"))));
    EXPECT_LT(std::abs(bubble.Center().x - (link.max.x - 80)), bubble.Width() / 2) << "it stands over the link";
    const Rect picture = rectOf(tip->image->GetNode());
    EXPECT_LT(picture.Width(), bubble.Width()) << "the picture sits in its bubble";
    EXPECT_TRUE(tip->image->GetSprite());

    player.WaitUntil([] { return PoolMgr_UIIconTip.Live().empty(); });
  });
}

TEST(Hud, AnAlarmClockCountsDownTheLastQuarterHourBeforeAMaintenance) {
  World world{Clearing()};
  world.Play([&world](Player& player) {
    const auto countdown = [&player] { return player.Find("maintainCountdown")->GetComponent<Label>()->Text(); };
    world.Server().AnnounceEmergency("We are mending the bridge.", 905s);
    player.RunFor(2s);
    EXPECT_FALSE(player.CanTap("alarmClock"));
    player.WaitUntil([&player] { return player.CanTap("alarmClock"); }, 4s);
    EXPECT_EQ(countdown(), "14:59");
    player.RunFor(61s);
    EXPECT_EQ(countdown(), "13:58");
    player.Tap("alarmClock");
    player.RunFor(300ms);
    EXPECT_EQ(player.Find("alarmDescribe")->GetComponent<Label>()->Text(), "The game closes for maintenance in 13:58.");
    player.Shot("maintenance_alarm");
    world.Server().WithdrawEmergency();
    player.RunFor(1s);
    EXPECT_FALSE(player.CanTap("alarmClock"));
  });
}

TEST(Hud, TheDiamondCounterCountsOnWhenTheHudIsShownAgain) {
  World world{Clearing().With(data::VariableDiamond, 10)};
  world.Play([](Player& player) {
    const auto shown = [&player] { return player.Find("BaseCampUI/diamondCount")->GetComponent<Label>()->Text(); };
    ComUtil::ModifySupplies(data::VariableDiamond, 500);
    player.RunFor(1s);
    const int counted = PlayerGameDataUIModel::UIDiamond();
    EXPECT_LT(counted, 510);
    UIMgr::ShowUI<BaseCampUICtrl>();
    EXPECT_EQ(shown(), std::to_string(counted));
    player.RunFor(3s);
    EXPECT_EQ(shown(), "510");
  });
}

TEST(Hud, TheTipOfANearerObjectCoversThatOfAFartherOne) {
  constexpr int kDandelion = 100501, kMarigold = 100202;
  static constexpr Point kNear{10, 10}, kFar{11, 10};
  World world{Clearing().With(kDandelion, {{kNear.x, kNear.y}}).With(kMarigold, {{kFar.x, kFar.y}})};
  world.Play([](Player& player) {
    BringIntoView(player, kNear);
    // The nearer one speaks first, so that the farther one's tip is the newer.
    for (const Point cell : {kNear, kFar}) PoolMgr_ObjectTip::ShowMapObjectTip(MapMgr::GetEntity(cell));
    player.RunFor(1s);
    player.Shot("close_tips");
    EXPECT_FALSE(MapMgr::GetEntity(kNear)->GetObjectTip()->RestingRect().Overlaps(
        MapMgr::GetEntity(kFar)->GetObjectTip()->RestingRect()))
        << "the bubbles cover each other";
    const auto drawnAt = [](Point cell) {
      const Renderer* tip = MapMgr::GetEntity(cell)->GetObjectTip()->GetComponent<Canvas>().Get();
      for (std::size_t index = 0; index < RenderQueue::Instance().Size(); ++index) {
        if (RenderQueue::Instance().At(index) == tip) return index;
      }
      throw std::runtime_error("The tip is not drawn");
    };
    EXPECT_GT(drawnAt(kNear), drawnAt(kFar));
  });
}

/// Many objects that come onto the camp at once, as a stretch of dead land is cured under them, each show their hint,
/// tappable and harvestable side by side, and no bubble covers another's.
TEST(Hud, TheTipsOfACrowdThatWakesAtOnceStandClearOfEachOther) {
  static constexpr int kKinds[] = {100106, 100202, 100501, 100203};  // bamboo, daisy, dandelion, blossom
  Account camp = Clearing();
  std::vector<Account::Cell> everywhere;
  for (int kind = 0; kind < 4; ++kind) {
    std::vector<Account::Cell> cells;
    for (int x = 7; x < 13; ++x) {
      for (int y = 7; y < 12; ++y) {
        if ((x + 2 * y) % 4 == kind) cells.push_back({x, y});
      }
    }
    everywhere.insert(everywhere.end(), cells.begin(), cells.end());
    camp = camp.With(kKinds[kind], cells);
  }
  World world{camp.WithDeadLand(1, everywhere)};
  world.Play([](Player& player) {
    BringIntoView(player, {7, 7}, {12, 11});
    RoutineUtil::DoRoutine(MapMgr::PurificationAllGrid());
    player.WaitUntil([] { return !MapMgr::IsPurifying(); });
    player.RunFor(1s);
    player.Shot("a_crowd_of_tips");
    std::vector<std::pair<Point, Rect>> shown;
    for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
      const Handle<ObjectTip> tip = object->GetObjectTip();
      if (tip && tip->GetNode().ActiveInHierarchy()) shown.emplace_back(object->StaticPos(), tip->RestingRect());
    }
    ASSERT_GT(shown.size(), 8u) << "the crowd says little";
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        EXPECT_FALSE(shown[i].second.Overlaps(shown[j].second))
            << "the tips of " << shown[i].first.ToString() << " and " << shown[j].first.ToString() << " meet";
      }
    }
  });
}

/// The contrast of two colours, from 1 to 21, as readers of the screen measure it.
float Contrast(Color one, Color other) {
  const auto luminance = [](Color colour) {
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
  };
  const float first = luminance(one), second = luminance(other);
  return (std::max(first, second) + 0.05f) / (std::min(first, second) + 0.05f);
}

TEST(Hud, TheFlowersOfOneBedShareOneHarvestTip) {
  static constexpr int kTulip = 100201, kMarigold = 100202;
  static constexpr Point kBed[] = {{10, 8}, {10, 10}, {11, 8}, {11, 10}};
  // Two tulips beside each bed's cell, and one to drag there from the bottom row.
  World world{Clearing()
                  .With(kTulip, {{8, 8}, {9, 8}, {8, 10}, {9, 10}, {12, 8}, {13, 8}, {12, 10}, {13, 10}})
                  .With(kTulip, {{8, 13}, {10, 13}, {12, 13}, {14, 13}})};
  world.Play([](Player& player) {
    BringIntoView(player, {8, 8}, {14, 13});
    const Point dragged[] = {{8, 13}, {10, 13}, {12, 13}, {14, 13}};
    for (int i = 0; i < 4; ++i) {
      DragCell(player, dragged[i], kBed[i]);
      player.RunFor(2s);
    }
    player.Shot("one_tip_for_a_bed");
    std::vector<Rect> shown;
    for (const Point cell : kBed) {
      ASSERT_EQ(IdAt(cell), kMarigold) << cell.ToString();
      const Handle<ObjectTip> tip = MapMgr::GetEntity(cell)->GetObjectTip();
      if (tip && tip->GetNode().ActiveInHierarchy()) shown.push_back(tip->RestingRect());
    }
    ASSERT_FALSE(shown.empty()) << "the bed says nothing";
    EXPECT_LT(shown.size(), std::size(kBed)) << "each flower of the bed says the same";
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (std::size_t j = i + 1; j < shown.size(); ++j) EXPECT_FALSE(shown[i].Overlaps(shown[j]));
    }
  });
}

/// Six chestnuts merge into two saplings, which may be harvested: from the drop on, frame by frame, no two bubbles on
/// the map meet, whichever says what.
TEST(Hud, TheTipsOfObjectsThatAMergeMakesNeverMeet) {
  static constexpr int kChestnut = 200101, kSapling = 200102;
  World world{Clearing().With(kChestnut, {{9, 9}, {10, 9}, {11, 9}, {9, 10}, {10, 10}, {9, 12}})};
  world.Play([](Player& player) {
    BringIntoView(player, {8, 8}, {12, 12});
    HoldOver(player, {9, 12}, {11, 10});
    player.Release();
    int saplings = 0;
    for (int frame = 0; frame < 240; ++frame) {
      player.Step();
      std::vector<std::pair<Point, Rect>> shown;
      for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
        const Handle<ObjectTip> tip = object->GetObjectTip();
        if (tip && tip->GetNode().ActiveInHierarchy()) shown.emplace_back(object->StaticPos(), tip->BobbingRect());
      }
      if (frame == 60) player.Shot("tips_of_a_merge");
      for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          EXPECT_FALSE(shown[i].second.Overlaps(shown[j].second))
              << "at frame " << frame << " the tips of " << shown[i].first.ToString() << " and "
              << shown[j].first.ToString() << " meet";
        }
      }
      saplings = CountOnMap(kSapling);
    }
    EXPECT_EQ(saplings, 2);
  });
}

/// Where a widget over the map draws, all that it shows together.
Rect DrawnInTheWorld(const Node& widget) {
  RectTransform::FlushLayout();
  std::optional<Rect> drawn;
  for (const Handle<Graphic>& graphic : widget.GetComponentsInChildren<Graphic>()) {
    const Rect rect = graphic->GetComponent<RectTransform>()->WorldRect();
    drawn = drawn ? drawn->Union(rect) : rect;
  }
  return drawn.value_or(Rect{});
}

/// Whether the tip shows and can be seen: it may be there and wait unseen.
bool Seen(const Handle<ObjectTip>& tip) {
  if (!tip || !tip->GetNode().ActiveInHierarchy()) return false;
  const auto groups = tip->GetNode().GetComponentsInChildren<CanvasGroup>();
  return std::ranges::none_of(groups, [](const Handle<CanvasGroup>& group) { return group->Alpha() == 0; });
}

/// Plays, frame by frame, until the monster has harvested once and laid down what it brought, and holds that no tip
/// that shows meets its bar or the bubble of what it carries, nor another tip, as they bob. Gives the number of frames
/// in which the bar or the bubble showed while `watched` did, and shoots the bubble half a second after it came.
int WatchAHarvest(Player& player, const Loan<MapObject>& monster, const std::string& shot,
                  const std::function<bool()>& watched) {
  int under = 0;
  bool carried = false;
  int carrying = 0;
  for (int frame = 0; frame < 60 * 40 && !(carried && !monster->CarryCollectionOutput()); ++frame) {
    player.Step();
    carried = carried || monster->CarryCollectionOutput();
    std::vector<std::pair<std::string, Rect>> drawn;
    if (monster->collectBar) drawn.emplace_back("the bar", DrawnInTheWorld(monster->collectBar->GetNode()));
    if (monster->collectionOutput) {
      drawn.emplace_back("the bubble", DrawnInTheWorld(monster->collectionOutput->GetNode()));
    }
    if (drawn.empty()) continue;
    under += watched();
    if (monster->collectionOutput && ++carrying == 30) player.Shot(shot);
    for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
      const Handle<ObjectTip> tip = object->GetObjectTip();
      if (!Seen(tip)) continue;
      for (const auto& [what, rect] : drawn) {
        EXPECT_FALSE(tip->BobbingRect().Overlaps(rect))
            << "at frame " << frame << " the tip of " << object->StaticPos().ToString() << " meets " << what;
      }
      drawn.emplace_back("the tip of " + object->StaticPos().ToString(), tip->BobbingRect());
    }
  }
  EXPECT_TRUE(carried) << "the monster harvested nothing";
  EXPECT_FALSE(monster->CarryCollectionOutput()) << "what it brought was never laid down";
  return under;
}

/// Three saplings merge into a pine, which says "Double-tap to harvest" for half a minute, and a monster comes to
/// harvest it by itself. It stands on the pine, where its bar, and then the bubble of the log that it brings, hung just
/// under the pine's tip: the tip stands above them, and back in its place once the log lies on the map.
TEST(Hud, ATipStandsClearOfTheBarAndTheLogOfAMonsterThatHarvestsUnderIt) {
  static constexpr int kSapling = 200102, kPine = 200103, kLog = 200201;
  static constexpr Point kPineCell{10, 10};
  World world{Clearing().With(kSapling, {{9, 10}, {10, 9}, {12, 12}}).WithMonsters(kMonster, 1, 1)};
  world.Play([](Player& player) {
    BringIntoView(player, {8, 8}, {12, 12});
    DragCell(player, {12, 12}, kPineCell);
    ASSERT_EQ(IdAt(kPineCell), kPine);
    const auto pineTip = [] {
      const Handle<ObjectTip> tip = MapMgr::GetEntity(kPineCell)->GetObjectTip();
      return tip && tip->GetNode().ActiveInHierarchy() ? tip : Handle<ObjectTip>();
    };
    ASSERT_TRUE(pineTip()) << "the pine says nothing";
    const int under = WatchAHarvest(player, FindOnMap(kMonster), "a_log_under_a_tip", [&] { return Seen(pineTip()); });
    EXPECT_GT(under, 60) << "the monster never worked under the pine's tip";
    EXPECT_EQ(CountOnMap(kLog), 1);
    player.Step();
    ASSERT_TRUE(pineTip()) << "the pine's tip is gone before the monster has";
    const float above = pineTip()->GetNode().Position().y - MapMgr::GetEntity(kPineCell)->topTransform->Position().y;
    EXPECT_NEAR(above, 0, 1e-4f) << "the tip stays up with nothing under it";
  });
}

/// Daisies that never stop saying "Double-tap to harvest" stand in a row up the screen, and a monster harvests one:
/// a tip that has no room to stand above its bar and its heart under the next tip waits unseen, and comes back after.
TEST(Hud, ATipWithNoRoomAboveAMonsterThatHarvestsUnderItWaitsUnseen) {
  static constexpr int kDaisy = 100202, kHeart = 100301;
  static constexpr Point kRow[] = {{9, 9}, {10, 10}, {11, 11}, {12, 10}};
  World world{Clearing()
                  .With(kDaisy, {{9, 9}, {10, 10}, {11, 11}, {12, 10}})
                  .With(kHeart, {{13, 13}})
                  .WithMonsters(kMonster, 1, 1)};
  world.Play([](Player& player) {
    BringIntoView(player, {8, 8}, {13, 13});
    for (const Point cell : kRow) PoolMgr_ObjectTip::ShowMapObjectTip(MapMgr::GetEntity(cell));
    const auto shownTips = [] {
      int count = 0;
      for (const Point cell : kRow) {
        count += Seen(MapMgr::GetEntity(cell)->GetObjectTip());
      }
      return count;
    };
    const int before = shownTips();
    ASSERT_GT(before, 1);
    const int waited =
        WatchAHarvest(player, FindOnMap(kMonster), "a_heart_under_a_row_of_tips", [&] { return shownTips() < before; });
    EXPECT_GT(waited, 0) << "every tip found room above the monster";
    player.Step();
    EXPECT_EQ(shownTips(), before) << "a tip stays away once the monster has gone";
  });
}

/// An object that a merge makes swells as it comes; its tip keeps its size, and so keeps clear of its neighbour's.
TEST(Hud, ATipKeepsItsSizeWhileItsObjectSwells) {
  static constexpr int kTulip = 100201, kMarigold = 100202;
  static constexpr Point kNew{10, 12}, kNeighbour{10, 15};
  World world{Clearing().With(kTulip, {{9, 12}, {11, 12}, {12, 12}, {9, 15}, {11, 15}, {12, 15}})};
  world.Play([](Player& player) {
    BringIntoView(player, {9, 12}, {12, 15});
    DragCell(player, {12, 15}, kNeighbour);
    player.RunFor(2s);
    ASSERT_EQ(IdAt(kNeighbour), kMarigold);
    const Handle<ObjectTip> neighbour = MapMgr::GetEntity(kNeighbour)->GetObjectTip();
    ASSERT_TRUE(neighbour && neighbour->GetNode().ActiveInHierarchy());
    const float width = neighbour->RestingRect().Width();

    DragCell(player, {12, 12}, kNew);
    float widest = 0;
    for (int frame = 0; frame < 90; ++frame) {
      player.Step();
      const Loan<MapObject> made = MapMgr::GetEntity(kNew);
      const Handle<ObjectTip> tip = made ? made->GetObjectTip() : nullptr;
      if (!tip || !tip->GetNode().ActiveInHierarchy()) continue;
      widest = std::max(widest, tip->RestingRect().Width());
      if (frame == 10) player.Shot("tip_of_a_swelling_object");
    }
    ASSERT_EQ(IdAt(kNew), kMarigold);
    EXPECT_NEAR(widest, width, width * 0.02f);
  });
}

/// The hearts that the monsters lay pile up beside each other and the den: each new one says "Tap" for a while, and
/// the pile does not keep a tag on every heart.
TEST(Hud, AHeartThatAMonsterLaysSaysTapForAWhile) {
  static constexpr int kDaisy = 100202, kHeart = 100301;
  World world{Clearing()
                  .With(kDaisy, {{9, 9}, {9, 12}, {12, 9}, {13, 13}})
                  .With(kHeart, {{11, 11}, {12, 11}})
                  .WithMonsters(kMonster, 4, 1)};
  world.Play([](Player& player) {
    BringIntoView(player, {8, 8}, {14, 14});
    const auto tagged = [] {
      int count = 0;
      for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
        const Handle<ObjectTip> tip = object->GetObjectTip();
        count += object->Data()->Id() == kHeart && tip && tip->GetNode().ActiveInHierarchy();
      }
      return count;
    };
    player.WaitUntil([&] { return tagged() > 0; });
    player.Shot("a_heart_laid");
    player.WaitUntil([] { return MapMgr::activeMonsterList.empty(); });
    EXPECT_GT(CountOnMap(kHeart), 4);
    player.RunFor(6s);
    player.Shot("hearts_at_rest");
    EXPECT_EQ(tagged(), 0) << "the pile keeps its tags";
  });
}

// A hint that fades does not take the place of one that stays: the bed would soon say nothing.
TEST(Hud, ASaplingsBriefTipBesideABedLeavesTheBedsTipShown) {
  static constexpr int kTulip = 100201, kSeedling = 200101, kSapling = 200102;
  static constexpr Point kBed{10, 8}, kSaplingCell{11, 8};
  World world{Clearing().With(kTulip, {{8, 8}, {9, 8}, {8, 13}}).With(kSeedling, {{12, 8}, {13, 8}, {12, 13}})};
  world.Play([](Player& player) {
    BringIntoView(player, {8, 8}, {14, 13});
    const auto bedTip = [] {
      const Handle<ObjectTip> tip = MapMgr::GetEntity(kBed)->GetObjectTip();
      return tip && tip->GetNode().ActiveInHierarchy() ? tip : Handle<ObjectTip>();
    };
    DragCell(player, {8, 13}, kBed);
    player.RunFor(2s);
    ASSERT_TRUE(bedTip()) << "the bed says nothing";
    DragCell(player, {12, 13}, kSaplingCell);
    player.RunFor(1s);
    ASSERT_EQ(IdAt(kSaplingCell), kSapling);
    const Handle<ObjectTip> saplingTip = MapMgr::GetEntity(kSaplingCell)->GetObjectTip();
    ASSERT_TRUE(saplingTip && saplingTip->GetNode().ActiveInHierarchy());
    player.Shot("bed_beside_a_sapling");
    ASSERT_TRUE(bedTip()) << "the sapling's tip took the bed's place";
    EXPECT_FALSE(bedTip()->RestingRect().Overlaps(saplingTip->RestingRect()));
    player.RunFor(6s);
    EXPECT_FALSE(saplingTip->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(bedTip()) << "the bed's tip went with the sapling's";
  });
}

TEST(Hud, GoldPlunderedFromTheMinesReadsAsARedNumberBesideTheirBar) {
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([](Player& player) {
    constexpr float kReadable = 3;
    player.RunFor(1s);
    ChatNetModel::Event_BeAttacking.Raise(-300);
    player.RunFor(300ms);
    const Screenshot shot = player.Shot("plunder_toast");
    const auto toasts = thirdLevelTipPool.Live();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.front()->text->Text(), "<color=#BE2121>-300");
    const Rect panel = toasts.front()->panel->GetComponent<RectTransform>()->ScreenRect();
    const Color ground = shot.At(RoundToInt(panel.min.x + 10), RoundToInt(panel.Center().y));
    EXPECT_GE(Contrast(ground, Color::FromHex(0xBE2121)), kReadable);
    const Rect bar = player.Find("preCollectGoldBar")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FALSE(panel.Overlaps(bar)) << "the toast covers the mines' bar";
  });
}

// A raid's plunder is told once: the count of the mines then falls to what the raid left them without a second red
// number, whenever the look at the mines every 5 s comes during its fall.
TEST(Hud, ARaidOnTheMinesIsToastedOnceWhileTheirCountFalls) {
  static constexpr Point kMine{27, 27};
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([](Player& player) {
    player.Skip(1h);
    player.RunFor(1s);
    // Each raid comes a second later in the 5 s between two looks at the mines than the one before it.
    for (int raid = 0; raid < 5; ++raid) {
      const Ref<MapGridData> cell = MapMgr::GetDefensiveSenceMapObejct(kMine);
      ASSERT_TRUE(cell && cell->entity);
      const int before = MapMgr::GetDefensiveSencePreCollectGold().ready;
      cell->entity->fixedOutPutAmount = cell->entity->fixedOutPutAmount * 3 / 4;
      const int after = MapMgr::GetDefensiveSencePreCollectGold().ready;
      ASSERT_GT(before - after, 4) << "the raid took too little from the mines to be seen falling";
      ChatNetModel::Event_BeAttacking.Raise(-(before - after) - 100);
      std::vector<std::string> told;
      std::set<const ThirdLevelTip*> shown;
      for (int frame = 0; frame < 6 * 60; ++frame) {
        std::set<const ThirdLevelTip*> now;
        for (const auto& toast : thirdLevelTipPool.Live()) {
          now.insert(&*toast);
          if (!shown.contains(&*toast)) told.push_back(toast->text->Text());
        }
        shown = now;
        if (frame == 60) player.Shot(raid == 2 ? "mines_raided" : "");
        player.Step();
      }
      const auto red = std::ranges::count_if(told, [](const std::string& text) { return text.starts_with("<color"); });
      EXPECT_EQ(red, 1) << "raid " << raid << ": " << testing::PrintToString(told);
      EXPECT_EQ(told.front(), Format("<color=#BE2121>-{0}", before - after + 100)) << "raid " << raid;
      EXPECT_EQ(PlayerGameDataUIModel::PreCollectGold(), MapMgr::GetDefensiveSencePreCollectGold().ready);
    }
  });
}

/// The largest difference of one colour channel between two pictures, over a few points of a rectangle.
float Difference(const Screenshot& one, const Screenshot& other, const Rect& where) {
  float most = 0;
  for (const float u : {0.2f, 0.5f, 0.8f}) {
    for (const float v : {0.3f, 0.5f, 0.7f}) {
      const int x = RoundToInt(where.min.x + u * where.Width()), y = RoundToInt(where.min.y + v * where.Height());
      const Color a = one.At(x, y), b = other.At(x, y);
      most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  }
  return most;
}

// The mines' toast belongs to the display: their list, and a window that opens over the display, cover it.
TEST(Hud, TheMinesToastLiesUnderTheirListAndUnderAWindow) {
  static constexpr float kSame = 0.02f;
  World world{Account::PastTutorial().AtLevel(12)};
  world.Play([](Player& player) {
    const auto toastRect = [] {
      const auto toasts = thirdLevelTipPool.Live();
      return toasts.empty() ? Rect{} : toasts.back()->panel->GetComponent<RectTransform>()->ScreenRect();
    };
    player.RunFor(1s);
    player.Tap("preCollectGoldBar/tipButton");
    player.RunFor(300ms);
    const Rect list = player.Find("preCollectGoldBar/msg")->GetComponent<RectTransform>()->ScreenRect();
    const Screenshot listAlone = player.Shot("mines_list");
    ChatNetModel::Event_BeAttacking.Raise(-300);
    player.RunFor(300ms);
    const Screenshot listAndToast = player.Shot("mines_list_and_toast");
    const Rect both = toastRect().Intersection(list);
    ASSERT_GT(both.Width() * both.Height(), 0) << "the toast and the list lie apart";
    EXPECT_LE(Difference(listAlone, listAndToast, both), kSame) << "the toast lies over the mines' list";
    player.RunFor(3s);

    // The toast as it shows over the camp alone, and then as a window opens at the same moment of its life: the
    // window's panel hides it where it covers it, and its dimming darkens it beside the panel, as on a wide screen.
    const auto shown = [&](bool window) {
      ChatNetModel::Event_BeAttacking.Raise(-300);
      player.RunFor(100ms);
      const Rect toast = toastRect();
      if (window) UIMgr::ShowUI<BaseCampTaskUICtrl>();
      player.RunFor(700ms);
      const Screenshot withToast = player.Shot(window ? "mines_toast_under_tasks" : "");
      player.RunFor(3s);
      EXPECT_TRUE(thirdLevelTipPool.Live().empty());
      return std::tuple{toast, withToast, player.Shot("")};
    };
    const auto [toastAlone, aloneWithToast, aloneWithout] = shown(false);
    const auto [toast, windowAndToast, windowWithout] = shown(true);
    const Rect panel = player.Find("BaseCampTaskUI/panel")->GetComponent<RectTransform>()->ScreenRect();
    const Rect covered = toast.Intersection(panel);
    if (covered.Width() > 0 && covered.Height() > 0) {
      EXPECT_LE(Difference(windowAndToast, windowWithout, covered), kSame) << "the toast lies over the window";
    }
    if (covered.Width() < toast.Width() || covered.Height() < toast.Height()) {
      EXPECT_LT(Difference(windowAndToast, windowWithout, toast), Difference(aloneWithToast, aloneWithout, toastAlone))
          << "the toast lies over the window's dimming";
    }
    UIMgr::HideUI<BaseCampTaskUICtrl>();

    // A toast goes with its display, rather than wait there, stopped, to be seen again when the player comes back.
    ChatNetModel::Event_BeAttacking.Raise(-300);
    player.RunFor(100ms);
    GoToDefenceMap(player);
    player.RunFor(3s);
    for (const auto& waiting : thirdLevelTipPool.Live()) EXPECT_TRUE(waiting->GetNode().ActiveInHierarchy());
  });
}

/// Where the text of the label begins and ends on the screen.
std::pair<float, float> TextSpan(const Label& label) {
  const Rect screen = label.GetNode().GetComponent<RectTransform>()->ScreenRect();
  const Rect local = label.GetRect().LocalRect();
  const Rect text = label.Layout().Bounds();
  const auto onScreen = [&](float x) { return screen.min.x + (x - local.min.x) * screen.Width() / local.Width(); };
  return {onScreen(text.min.x), onScreen(text.max.x)};
}

TEST(Hud, TheMinesNameAndTheirGoldStandApartWithThreeDigits) {
  World{Account::PastTutorial()}.Play([](Player& player) {
    player.Skip(30min);
    player.RunFor(1s);
    ASSERT_GE(PlayerGameDataUIModel::PreCollectGold(), 100);
    player.Shot("mines_three_digits");
    const auto name = player.Find("preCollectGoldBar/mineName")->GetComponent<Label>();
    const auto count = player.Find("preCollectGoldBar/countText")->GetComponent<Label>();
    EXPECT_EQ(count->Text(), std::to_string(PlayerGameDataUIModel::PreCollectGold()));
    EXPECT_GE(TextSpan(*count).first - TextSpan(*name).second, 6) << name->Text() << count->Text();
  });
}

// An object's tip is part of the map, drawn whole wherever it lies as long as it is shown, under the display too,
// which is drawn over it and keeps its own taps.
TEST(Hud, AnObjectsTipShowsWholeUnderTheDisplayWhichKeepsItsTaps) {
  static constexpr const char* kUnder[] = {"diamondBar", "preCollectGoldBar", "taskButton",
                                           nullptr};  // none: the middle
  static constexpr int kTulip = 100201;
  static constexpr Point kCell{10, 10};
  World{Clearing().With(kTulip, {{kCell.x, kCell.y}})}.Play([](Player& player) {
    player.RunFor(1s);
    const Handle<Camera> camera = ScreenGestureTool::MapCamera();
    const Handle<MapObject> tulip = MapMgr::GetEntity(kCell);
    const Loan<ObjectTip> tip = PoolMgr_ObjectTip::GetMapobjectTip(tulip->topTransform);
    tip->ShowTip(tulip, "Tap", SenceTipEnum::TextAndIcon);
    const auto bubble = [&] {
      RectTransform::FlushLayout();
      return tip->GetNode().GetComponentsInChildren<RectTransform>()[1]->ScreenRect();
    };
    for (const char* under : kUnder) {
      const Handle<Node> widget = under ? player.Find(under) : nullptr;
      const Vec2 point = widget ? widget->GetComponent<RectTransform>()->ScreenRect().Center()
                                : Vec2(camera->PixelWidth(), camera->PixelHeight()) / 2.f;
      const Vec3 shift = camera->ScreenToWorldPoint(point) - camera->ScreenToWorldPoint(bubble().Center());
      tip->GetNode().SetPosition(tip->GetNode().Position() + Vec3(shift.x, shift.y, 0));
      player.RunFor(500ms);
      const std::string where = under ? under : "the middle";
      EXPECT_TRUE(tip->GetNode().ActiveInHierarchy()) << where;
      for (const Handle<CanvasGroup>& group : tip->GetNode().GetComponentsInChildren<CanvasGroup>())
        EXPECT_EQ(group->Alpha(), 1.f) << where;
      if (!widget) continue;
      const Handle<Node> hit = EventSystem::HitAt(point);
      ASSERT_TRUE(hit) << where;
      EXPECT_TRUE(hit->IsInside(*widget)) << where << ": " << hit->Name();
    }
    player.Shot("tip_in_the_open");
  });
}

// The counters are solid: a tip that lies under one leaves no ghost of its bubble or its words beside the number.
TEST(Hud, TheCountersHideATipThatLiesUnderThem) {
  static constexpr const char* kCounters[] = {"goldBar", "diamondBar"};
  static constexpr int kTulip = 100201;
  static constexpr Point kCell{10, 10};
  World{Clearing().With(kTulip, {{kCell.x, kCell.y}})}.Play([](Player& player) {
    player.RunFor(1s);
    const Handle<Camera> camera = ScreenGestureTool::MapCamera();
    const Handle<MapObject> tulip = MapMgr::GetEntity(kCell);
    const Loan<ObjectTip> tip = PoolMgr_ObjectTip::GetMapobjectTip(tulip->topTransform);
    tip->ShowTip(tulip, "Tap here to harvest", SenceTipEnum::TextAndIcon);
    const auto moveTipTo = [&](Vec2 point) {
      const Vec3 shift = camera->ScreenToWorldPoint(point) - Vec3(tip->RestingRect().Center(), 0);
      tip->GetNode().SetPosition(tip->GetNode().Position() + Vec3(shift.x, shift.y, 0));
      player.RunFor(500ms);
    };
    for (const char* counter : kCounters) {
      const Rect rect = player.Find(counter)->GetComponent<RectTransform>()->ScreenRect();
      // The plain fill between the icon and the number, and between the number and the end.
      const Vec2 points[] = {{rect.min.x + 52, rect.Center().y}, {rect.max.x - 22, rect.Center().y}};
      moveTipTo(rect.Center());
      const Screenshot covered = player.Shot(std::string("tip_under_") + counter);
      moveTipTo(Vec2(camera->PixelWidth(), camera->PixelHeight()) / 2.f);
      const Screenshot open = player.Shot();
      for (const Vec2 point : points) {
        const Color over = covered.At(int(point.x), int(point.y)), bare = open.At(int(point.x), int(point.y));
        const float apart = std::max({std::abs(over.r - bare.r), std::abs(over.g - bare.g), std::abs(over.b - bare.b)});
        EXPECT_LT(apart, 3 / 255.f) << counter << " at " << point.x << ", " << point.y << ": the tip shows through";
      }
    }
  });
}

// The companion's saying is a bubble of the map, drawn whole wherever it lies, under the display too, for its five
// seconds, and then gone.
TEST(Hud, TheCompanionsSayingShowsWholeForItsTimeWhereverItLies) {
  static constexpr const char* kUnder[] = {"taskButton", "goldBar", nullptr};  // none: the middle of the screen
  World{Clearing()}.Play([](Player& player) {
    player.RunFor(1s);
    const Handle<Camera> camera = ScreenGestureTool::MapCamera();
    const Loan<MapObject> vuzi = MapMgr::GetSelfVuzi();
    ASSERT_TRUE(vuzi);
    MapMgr::RefreshDialogueWindow(vuzi);
    Node& saying = vuzi->vuziMessageDialogue->GetNode();
    const Handle<Node> panel = saying.FindDescendant("dialoguePanelUpAndDown");
    ASSERT_TRUE(panel->ActiveSelf());
    const Handle<SpriteRenderer> bubble = panel->FindDescendant("dialoguePanelRender")->GetComponent<SpriteRenderer>();
    const Handle<WorldLabel> words = panel->FindDescendant("dialogueUpAndDownText")->GetComponent<WorldLabel>();
    for (const char* under : kUnder) {
      const Vec2 point = under ? player.Find(under)->GetComponent<RectTransform>()->ScreenRect().Center()
                               : Vec2(camera->PixelWidth(), camera->PixelHeight()) / 2.f;
      const Vec3 shift = camera->ScreenToWorldPoint(point) - Vec3(bubble->WorldBounds().Center(), 0);
      saying.SetPosition(saying.Position() + Vec3(shift.x, shift.y, 0));
      player.RunFor(300ms);
      const std::string where = under ? under : "the middle";
      EXPECT_TRUE(panel->ActiveSelf()) << where;
      EXPECT_EQ(bubble->GetColor().a, 1.f) << where;
      EXPECT_EQ(words->GetColor().a, 1.f) << where;
    }
    player.Shot("saying_in_the_open");
    player.RunFor(4200ms);
    EXPECT_FALSE(panel->ActiveSelf());
  });
}

// The saying moves in from a side of the window that it would cross, a narrow upright one too, with its tail still
// towards the companion, and goes back over him once he is clear of the side.
TEST(Hud, TheCompanionsSayingStaysWholeInsideTheWindow) {
  World{Clearing()}.Play([](Player& player) {
    const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
    Screen::SetSize(480, 750);
    player.RunFor(1s);
    const Handle<Camera> camera = ScreenGestureTool::MapCamera();
    const Loan<MapObject> vuzi = MapMgr::GetSelfVuzi();
    ASSERT_TRUE(vuzi);
    MapMgr::RefreshDialogueWindow(vuzi);
    Node& saying = vuzi->vuziMessageDialogue->GetNode();
    const Handle<Node> panel = saying.FindDescendant("dialoguePanelUpAndDown");
    ASSERT_TRUE(panel->ActiveSelf());
    const Handle<SpriteRenderer> bubble = panel->FindDescendant("dialoguePanelRender")->GetComponent<SpriteRenderer>();
    const Handle<SpriteRenderer> tail =
        panel->FindDescendant("dialoguePanelUpAndDownPoint")->GetComponent<SpriteRenderer>();
    const auto onScreen = [&](const Handle<SpriteRenderer>& sprite) {
      const Rect world = sprite->WorldBounds();
      return Rect{Vec2(camera->WorldToScreenPoint(Vec3(world.min, 0))),
                  Vec2(camera->WorldToScreenPoint(Vec3(world.max, 0)))};
    };
    const Vec3 home = saying.Position();
    // Where the companion stands, in the window's width: by either side, and in the middle.
    for (const float at : {0.97f, 0.03f, 0.5f}) {
      const Vec3 target = camera->ScreenToWorldPoint(Vec2(at * Screen::Width(), Screen::Height() / 2.f));
      const float speaker = camera->WorldToScreenPoint(saying.Position()).x;
      const Vec3 shift = target - camera->ScreenToWorldPoint(Vec2(speaker, Screen::Height() / 2.f));
      saying.SetPosition(saying.Position() + Vec3(shift.x, 0, 0));
      player.RunFor(100ms);
      const Rect drawn = onScreen(bubble), pointer = onScreen(tail);
      const float x = camera->WorldToScreenPoint(saying.Position()).x;
      EXPECT_GE(drawn.min.x, 0) << "at " << at;
      EXPECT_LE(drawn.max.x, Screen::Width()) << "at " << at;
      EXPECT_GE(pointer.min.x, drawn.min.x) << "at " << at;
      EXPECT_LE(pointer.max.x, drawn.max.x) << "at " << at;
      if (at == 0.5f) {
        EXPECT_NEAR(drawn.Center().x, x, 1) << "the saying left the companion in the open";
        EXPECT_NEAR(pointer.Center().x, x, 1);
      } else {
        // The tail leans towards the companion, who stands beyond the bubble's middle.
        EXPECT_LT(std::abs(pointer.Center().x - x), std::abs(drawn.Center().x - x)) << "at " << at;
      }
      player.Shot(Format("saying_at_{0}", static_cast<int>(at * 100)));
    }
    saying.SetPosition(home);
    Screen::SetSize(usualWidth, usualHeight);
  });
}

// Upright, the view that shows the camp's width draws the map larger than on a wide window: the saying keeps to its
// share of the window's width there, and stays as it is on a wide one.
TEST(Hud, TheCompanionsSayingFitsAnUprightWindow) {
  World{Clearing()}.Play([](Player& player) {
    const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
    const Loan<MapObject> vuzi = MapMgr::GetSelfVuzi();
    ASSERT_TRUE(vuzi);
    MessageDialogueWindowInMap& saying = *vuzi->vuziMessageDialogue;
    const Handle<SpriteRenderer> bubble =
        saying.GetNode().FindDescendant("dialoguePanelRender")->GetComponent<SpriteRenderer>();
    const auto width = [&] {
      const Handle<Camera> camera = ScreenGestureTool::MapCamera();
      const Rect world = bubble->WorldBounds();
      return std::abs(camera->WorldToScreenPoint(Vec3(world.max, 0)).x -
                      camera->WorldToScreenPoint(Vec3(world.min, 0)).x);
    };
    for (const auto [shape, most] : {std::pair{Vec2(750, 1334), 0.45f}, std::pair{Vec2(1334, 750), 0.4f}}) {
      Screen::SetSize(int(shape.x), int(shape.y));
      player.RunFor(1s);
      saying.Show(L10Mgr::GetText(TextId{161000008}) + " " + L10Mgr::GetText(TextId{161000002}), 6, true);
      player.RunFor(100ms);
      player.Shot(Format("saying_{0}x{1}", shape.x, shape.y));
      EXPECT_LE(width(), most * shape.x) << width() << " wide on " << shape.x << " x " << shape.y;
      EXPECT_GE(width(), 0.15f * shape.x) << width() << " wide on " << shape.x << " x " << shape.y;
      saying.Hide();
    }
    Screen::SetSize(usualWidth, usualHeight);
  });
}

// A seal's tip is part of the map as well, drawn whole wherever it lies: the display, over it, keeps its own taps.
TEST(Hud, ASealsTipShowsWholeUnderTheDisplayWhichKeepsItsTaps) {
  static constexpr const char* kUnder[] = {"taskButton", "goldBar", nullptr};  // none: the middle of the screen
  World{Clearing().AtLevel(3)}.Play([](Player& player) {
    player.RunFor(1s);
    const Handle<Camera> camera = ScreenGestureTool::MapCamera();
    Node& tip = TipOf(player, 3);
    const Handle<RectTransform> button = tip.FindDescendant("lockStateButton")->GetComponent<RectTransform>();
    for (const char* under : kUnder) {
      const Handle<Node> widget = under ? player.Find(under) : nullptr;
      const Vec2 point = widget ? widget->GetComponent<RectTransform>()->ScreenRect().Center()
                                : Vec2(camera->PixelWidth(), camera->PixelHeight()) / 2.f;
      RectTransform::FlushLayout();
      const Vec3 shift = camera->ScreenToWorldPoint(point) - camera->ScreenToWorldPoint(button->ScreenRect().Center());
      tip.SetPosition(tip.Position() + Vec3(shift.x, shift.y, 0));
      player.RunFor(300ms);
      const std::string where = under ? under : "the middle";
      for (const Handle<CanvasGroup>& group : tip.GetComponentsInChildren<CanvasGroup>()) {
        EXPECT_EQ(group->Alpha(), 1.f) << where;
        EXPECT_TRUE(group->blocksRaycasts) << where;
      }
      const Handle<Node> hit = EventSystem::HitAt(point);
      ASSERT_TRUE(hit) << where;
      EXPECT_TRUE(hit->IsInside(widget ? *widget : button->GetNode())) << where << ": " << hit->Name();
    }
    player.Shot("seal_tip_under_the_display");
  });
}

/// What a player sees of a tip: the box around what it draws but its rays of light, on the screen.
Rect DrawnRect(const Node& tip) {
  RectTransform::FlushLayout();
  std::optional<Rect> drawn;
  for (const Handle<Graphic>& graphic : tip.GetComponentsInChildren<Graphic>()) {
    if (!graphic->GetNode().ActiveInHierarchy() || graphic->GetNode().Name() == "lightTrans") continue;
    const Rect rect = graphic->GetComponent<RectTransform>()->ScreenRect();
    drawn = drawn ? drawn->Union(rect) : rect;
  }
  return drawn.value();
}

// Wherever the camera puts the spot over a sealed area, in any shape of window, its tip stands whole in the window and
// clear of the display's buttons and counters, locked or ready to open, as the arrow to new land keeps clear of them.
TEST(Hud, ASealsTipKeepsClearOfTheDisplayAndTheEdges) {
  static constexpr const char* kDisplay[] = {"avatarButton",     "expBar",
                                             "taskButton",       "taskTrack",
                                             "chatSwitchButton", "friendButton",
                                             "mailButton",       "weatherTipButton",
                                             "giftButton",       "lotteryButton",
                                             "monthCardButton",  "goldBar",
                                             "diamondBar",       "preCollectGoldBar",
                                             "chapterButton",    "defensiveEntranceButton",
                                             "creatureButton",   "handbookButton",
                                             "shopButton",       "blindBoxGenerateComponents"};
  World{Clearing().AtLevel(3).WithMonsters(kMonster, 3)}.Play([](Player& player) {
    // The weather's button stands for as long as a weather runs, which outlasts the journey.
    player.Skip(Player::Seconds(WeatherModel::NoticeTime()));
    player.WaitUntil([&] { return WeatherModel::ShowTip() && player.CanTap("weatherTipButton"); });
    const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
    for (const auto [width, height] : {std::pair{1334, 750}, std::pair{1000, 600}, std::pair{750, 1334}}) {
      Screen::SetSize(width, height);
      player.RunFor(1s);
      const Handle<Camera> camera = ScreenGestureTool::MapCamera();
      // Locked, and ready to open.
      for (const int area : {3, 1}) {
        Node& tip = TipOf(player, area);
        const Vec3 home = tip.Position();
        std::vector<std::pair<std::string, Vec2>> spots;
        for (const char* name : kDisplay) {
          const Handle<Node> widget = player.Find(name);
          if (widget && widget->ActiveInHierarchy())
            spots.emplace_back(name, widget->GetComponent<RectTransform>()->ScreenRect().Center());
        }
        for (const Vec2 corner : {Vec2(4, 4), Vec2(width - 4, 4), Vec2(4, height - 4), Vec2(width - 4, height - 4)})
          spots.emplace_back(Format("the corner at {0}, {1}", corner.x, corner.y), corner);
        for (const auto& [where, point] : spots) {
          const Vec3 shift = camera->ScreenToWorldPoint(point) -
                             camera->ScreenToWorldPoint(Vec2(camera->WorldToScreenPoint(tip.Position())));
          tip.SetPosition(tip.Position() + Vec3(shift.x, shift.y, 0));
          player.RunFor(300ms);
          const std::string trace = Format("area {0} at {1} in {2} x {3}", area, where, width, height);
          const Rect drawn = DrawnRect(tip);
          EXPECT_GE(drawn.min.x, 0) << trace;
          EXPECT_GE(drawn.min.y, 0) << trace;
          EXPECT_LE(drawn.max.x, width) << trace;
          EXPECT_LE(drawn.max.y, height) << trace;
          for (const char* name : kDisplay) {
            const Handle<Node> widget = player.Find(name);
            if (!widget || !widget->ActiveInHierarchy()) continue;
            EXPECT_FALSE(drawn.Overlaps(widget->GetComponent<RectTransform>()->ScreenRect())) << trace << ": " << name;
          }
          if (where == "taskTrack" || where == "diamondBar" || where == "weatherTipButton" || where == "giftButton")
            player.Shot(Format("seal_tip_{0}_clear_of_{1}_{2}x{3}", area, where, width, height));
        }
        tip.SetPosition(home);
      }
    }
    Screen::SetSize(usualWidth, usualHeight);
  });
}

// A daisy near either side of the window, near its top and its foot, and under each of the display's counters and
// buttons, in a window lying and upright: its "Double-tap to harvest" stays whole in the window and clear of the
// display as it bobs, moved no further in from an edge than that takes, its tail still over the daisy wherever its
// bubble reaches over it. A dandelion's tip beside it, moved in by the same edges, never meets it.
TEST(Hud, AnObjectsTipKeepsWholeInTheWindowAndClearOfTheDisplay) {
  static constexpr const char* kDisplay[] = {
      "avatarButton",           "expBar",         "taskButton",     "taskTrack",
      "chatSwitchButton",       "friendButton",   "mailButton",     "giftButton",
      "lotteryButton",          "goldBar",        "diamondBar",     "preCollectGoldBar",
      "chapterButton",          "creatureButton", "handbookButton", "shopButton",
      "defensiveEntranceButton"};
  static constexpr int kDaisy = 100202, kDandelion = 100501;
  static constexpr Point kDaisyCell{10, 10}, kDandelionCell{11, 10};
  World{Clearing()
            .AtLevel(3)
            .With(kDaisy, {{kDaisyCell.x, kDaisyCell.y}})
            .With(kDandelion, {{kDandelionCell.x, kDandelionCell.y}})}
      .Play([](Player& player) {
        const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
        const Loan<MapObject> daisy = MapMgr::GetEntity(kDaisyCell), dandelion = MapMgr::GetEntity(kDandelionCell);
        const Camera& camera = *ScreenGestureTool::MapCamera();
        const auto tailOf = [](const ObjectTip& tip) {
          return tip.GetNode().FindDescendant("tail")->GetComponent<RectTransform>()->ScreenRect().Center().x;
        };
        for (const auto [width, height] : {std::pair{1334, 750}, std::pair{750, 1334}}) {
          Screen::SetSize(width, height);
          player.RunFor(1s);
          PoolMgr_ObjectTip::HideMapobjectTip(dandelion->GetObjectTip());
          PoolMgr_ObjectTip::ShowMapObjectTip(daisy);
          const Handle<ObjectTip> tip = daisy->GetObjectTip();
          ASSERT_TRUE(Seen(tip)) << "the daisy says nothing";
          ASSERT_EQ(tip->Text(), "Double-tap to harvest");
          const float w = static_cast<float>(width), h = static_cast<float>(height);
          struct Spot {
            std::string where;
            Vec2 point;
            std::optional<float> edge;  ///< Where the bubble's side then stands, at an edge of the window.
          };
          // At the sides, where no button stands.
          std::vector<Spot> spots = {{"the middle", {w / 2, h / 2}, {}},
                                     {"the left edge", {40, h * 0.3f}, 8.f},
                                     {"the right edge", {w - 40, h * 0.3f}, w - 8},
                                     {"the top", {w / 2, h - 30}, {}}};
          for (const char* name : kDisplay) {
            const Handle<Node> widget = player.Find(name);
            if (widget && widget->ActiveInHierarchy())
              spots.push_back({name, widget->GetComponent<RectTransform>()->ScreenRect().Center(), {}});
          }
          ASSERT_GT(spots.size(), 15u) << "the display shows too few widgets to keep clear of";
          for (const auto& [where, point, edge] : spots) {
            LookSoThat(player, daisy->topTransform->Position(), point);
            const float over = Vec2(camera.WorldToScreenPoint(daisy->topTransform->Position())).x;
            ASSERT_NEAR(over, point.x, 1) << where << ": the camera goes no further";
            for (int sample = 0; sample < 6; ++sample) {
              player.RunFor(500ms);
              const Rect drawn = DrawnRect(tip->GetNode());
              const std::string trace =
                  Format("with the daisy at {0} in {1} x {2} its tip reaches from {3}, {4} to {5}, {6}", where, width,
                         height, drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y);
              ASSERT_TRUE(Seen(tip)) << trace;
              EXPECT_TRUE(drawn.Intersection(Rect{{0, 0}, {w, h}}) == drawn) << trace;
              for (const char* name : kDisplay) {
                const Handle<Node> widget = player.Find(name);
                if (widget && widget->ActiveInHierarchy())
                  EXPECT_FALSE(drawn.Overlaps(widget->GetComponent<RectTransform>()->ScreenRect()))
                      << trace << ", over " << name;
              }
              const float tail = tailOf(*tip);
              EXPECT_TRUE(tail > drawn.min.x && tail < drawn.max.x) << trace << ": the tail leaves its bubble";
              if (over > drawn.min.x + 40 && over < drawn.max.x - 40)
                EXPECT_NEAR(tail, over, 1.5f) << trace << ": the tail leaves the daisy";
              if (edge)
                EXPECT_NEAR(*edge < w / 2 ? drawn.min.x : drawn.max.x, *edge, 1.5f) << trace << ": moved too far";
              if (where == "the middle")
                EXPECT_NEAR(drawn.Center().x, over, 1.5f) << trace << ": moved with nothing in the way";
            }
            if (where != "the middle" &&
                (edge || where == "diamondBar" || where == "taskButton" || where == "chatSwitchButton"))
              player.Shot(Format("object_tip_at_{0}_{1}x{2}", where, width, height));
          }
          // With the dandelion's tip beside it, both moved in by the edges.
          PoolMgr_ObjectTip::ShowMapObjectTip(dandelion);
          const Handle<ObjectTip> other = dandelion->GetObjectTip();
          ASSERT_TRUE(Seen(other)) << "the dandelion says nothing";
          for (const Vec2 point : {Vec2(20, h * 0.3f), Vec2(20, h * 0.6f), Vec2(w - 20, h * 0.3f), Vec2(30, 30)}) {
            LookSoThat(player, daisy->topTransform->Position(), point);
            for (int sample = 0; sample < 6; ++sample) {
              player.RunFor(500ms);
              const std::string trace =
                  Format("with the daisy at {0}, {1} in {2} x {3}", point.x, point.y, width, height);
              std::vector<Rect> shown;
              for (const Handle<ObjectTip>& one : {tip, other}) {
                const Rect drawn = DrawnRect(one->GetNode());
                if (!Seen(one) || !drawn.Overlaps(Rect{{0, 0}, {w, h}}))
                  continue;  // one beyond the window goes with it
                EXPECT_TRUE(drawn.Intersection(Rect{{0, 0}, {w, h}}) == drawn) << trace;
                shown.push_back(one->BobbingRect());
              }
              EXPECT_FALSE(shown.empty()) << trace << ": neither shows";
              if (shown.size() == 2) EXPECT_FALSE(shown[0].Overlaps(shown[1])) << trace << ": the tips meet";
            }
            player.Shot(Format("two_tips_at_{0}_{1}_{2}x{3}", point.x, point.y, width, height));
          }
        }
        Screen::SetSize(usualWidth, usualHeight);
      });
}

// A sealed area's tip and the tip of an object beside it: wherever the camera brings the seal's tip onto the object's,
// in a window lying and upright, the object's "Double-tap to harvest" stands clear of the seal's tip and its button,
// whole in the window, its tail still over its object, as it keeps clear of the display: never under the object's top,
// where its tail pointed down at the grass below the daisy, as though that were what to double-tap.
TEST(Hud, AnObjectsTipKeepsClearOfASealsTip) {
  static constexpr int kDaisy = 100202;
  static constexpr Point kDaisyCell{10, 10};
  World{Clearing().AtLevel(3).With(kDaisy, {{kDaisyCell.x, kDaisyCell.y}})}.Play([](Player& player) {
    const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
    const Loan<MapObject> daisy = MapMgr::GetEntity(kDaisyCell);
    for (const auto [width, height] : {std::pair{1334, 750}, std::pair{750, 1334}}) {
      Screen::SetSize(width, height);
      player.RunFor(1s);
      Node& seal = TipOf(player, 3);
      LookSoThat(player, daisy->topTransform->Position(), Vec2(width, height) / 2.f);
      PoolMgr_ObjectTip::ShowMapObjectTip(daisy);
      const Handle<ObjectTip> tip = daisy->GetObjectTip();
      ASSERT_TRUE(Seen(tip)) << "the daisy says nothing";
      player.RunFor(500ms);
      const Camera& camera = *ScreenGestureTool::MapCamera();
      const Rect alone = DrawnRect(tip->GetNode());
      // The seal's tip over the daisy's, and across each of its sides.
      for (const Vec2 by : {Vec2(0), Vec2(-alone.Width() / 2, 0), Vec2(alone.Width() / 2, 0),
                            Vec2(0, alone.Height() / 2), Vec2(0, -alone.Height() / 2)}) {
        const Vec2 to = alone.Center() + by;
        // What the seal's tip draws is moved from its spot while the display or the window's edge pushes it.
        for (int step = 0; step < 3; ++step) {
          const Vec3 shift = camera.ScreenToWorldPoint(to) - camera.ScreenToWorldPoint(DrawnRect(seal).Center());
          seal.SetPosition(seal.Position() + Vec3(shift.x, shift.y, 0));
          player.RunFor(100ms);
        }
        if (glm::distance(DrawnRect(seal).Center(), to) > 1) {
          ASSERT_NE(by, Vec2(0)) << "the seal's tip goes no further";
          continue;  // by the window's edge, which holds it
        }
        for (int sample = 0; sample < 4; ++sample) {
          player.RunFor(500ms);
          const Rect drawn = DrawnRect(tip->GetNode()), sealed = DrawnRect(seal);
          const std::string trace =
              Format("the seal's tip at {0}, {1} in {2} x {3}: the daisy's from {4}, {5} to {6}, {7}", to.x, to.y,
                     width, height, drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y);
          ASSERT_TRUE(Seen(tip)) << trace;
          EXPECT_FALSE(drawn.Overlaps(sealed)) << trace;
          EXPECT_TRUE(drawn.Intersection(Rect{{0, 0}, Vec2(width, height)}) == drawn) << trace;
          const float tail =
              tip->GetNode().FindDescendant("tail")->GetComponent<RectTransform>()->ScreenRect().Center().x;
          EXPECT_TRUE(tail > drawn.min.x && tail < drawn.max.x) << trace << ": the tail leaves its bubble";
          EXPECT_GT(drawn.max.y, camera.WorldToScreenPoint(daisy->topTransform->Position()).y)
              << trace << ": the tip stands under the daisy";
        }
        if (by == Vec2(0)) player.Shot(Format("object_tip_clear_of_a_seals_tip_{0}x{1}", width, height));
      }
    }
    Screen::SetSize(usualWidth, usualHeight);
  });
}

TEST(Hud, TheDefenceMapHasAMenuForItsBuildings) {
  World world{Account::PastTutorial().AtLevel(10)};
  world.Play([](Player& player) {
    GoToDefenceMap(player);
    TapObject(player, MapMgr::BaseCampMapObject);
    player.RunFor(1s);
    player.Shot("defence_menu");
    player.Tap("detailItem/button");
    EXPECT_TRUE(UIMgr::IsOpen<BaseCampMsgUICtrl>());
    player.RunFor(1s);
    player.Tap("BaseCampMsgUI/okButton");
    player.RunFor(1s);
    GoToBaseCamp(player);
  });
}

/// The boxes on the screen of those widgets of the display that show, by name.
std::vector<std::pair<std::string, Rect>> ShownBoxes(Player& player, const std::string& display,
                                                     std::span<const char* const> names) {
  std::vector<std::pair<std::string, Rect>> boxes;
  for (const char* name : names) {
    if (const Handle<Node> widget = player.Find(display + "/" + name); widget && widget->ActiveInHierarchy())
      boxes.emplace_back(name, widget->GetComponent<RectTransform>()->ScreenRect());
  }
  return boxes;
}

/// Puts the spot that the tip stands over where the screen shows that point.
void PutSpotAt(Node& tip, Vec2 point) {
  const Camera& camera = *ScreenGestureTool::MapCamera();
  const Vec2 now(camera.WorldToScreenPoint(tip.Position()));
  const Vec3 shift = camera.ScreenToWorldPoint(point) - camera.ScreenToWorldPoint(now);
  tip.SetPosition(tip.Position() + Vec3(shift.x, shift.y, 0));
}

// On the defence map too, wherever the camera puts the spot over the next sealed area, in any shape of window, its tip
// stands whole in the window and clear of that map's buttons and counters.
TEST(Hud, TheDefenceMapsSealTipKeepsClearOfItsDisplayAndTheEdges) {
  static constexpr const char* kDisplay[] = {"avatarButton",      "expBar",
                                             "taskButton",        "taskTrack",
                                             "rankButton",        "mailButton",
                                             "glodBar",           "diamondBar",
                                             "preCollectGoldBar", "lotteryButton",
                                             "chapterButton",     "editFormationButton",
                                             "laboratoryButton",  "baseCampEntranceButton"};
  World{Account::PastTutorial().AtLevel(10)}.Play([](Player& player) {
    GoToDefenceMap(player);
    const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
    for (const auto [width, height] : {std::pair{1334, 750}, std::pair{1000, 600}, std::pair{750, 1334}}) {
      Screen::SetSize(width, height);
      player.RunFor(1s);
      const auto tips = FightSeallockTipComponent::Live();
      ASSERT_FALSE(tips.empty()) << "the defence map shows no seal's tip";
      Node& tip = tips.front()->GetNode();
      const Vec3 home = tip.Position();
      const auto boxes = ShownBoxes(player, "DefensiveSceneUI", kDisplay);
      ASSERT_GT(boxes.size(), 8u) << "the display shows too few widgets to keep clear of";
      std::vector<std::pair<std::string, Vec2>> spots;
      for (const auto& [name, box] : boxes) spots.emplace_back(name, box.Center());
      for (const Vec2 corner : {Vec2(4, 4), Vec2(width - 4, 4), Vec2(4, height - 4), Vec2(width - 4, height - 4)})
        spots.emplace_back(Format("the corner at {0}, {1}", corner.x, corner.y), corner);
      const Rect window{{0, 0}, Screen::Size()};
      for (const auto& [where, point] : spots) {
        PutSpotAt(tip, point);
        player.RunFor(300ms);
        const Rect drawn = DrawnRect(tip);
        const std::string trace = Format("with its spot at {0} in {1} x {2} the tip reaches from {3}, {4} to {5}, {6}",
                                         where, width, height, drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y);
        EXPECT_TRUE(drawn.Intersection(window) == drawn) << trace;
        for (const auto& [name, box] : boxes) EXPECT_FALSE(drawn.Overlaps(box)) << trace << ", over " << name;
        if (where == "diamondBar" || where == "taskTrack" || where == "chapterButton")
          player.Shot(Format("defence_seal_tip_clear_of_{0}_{1}x{2}", where, width, height));
      }
      tip.SetPosition(home);
    }
    Screen::SetSize(usualWidth, usualHeight);
  });
}

}  // namespace
