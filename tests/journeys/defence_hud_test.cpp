// The defence map as its heads-up display and its action menu reach it.

#include <optional>

#include "base/format.h"
#include "engine/canvas/button.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_layout.h"
#include "engine/text/world_label.h"
#include "framework/com_util/number_texts.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/message_dialogue_window_in_map.h"
#include "game/app/game_mgr.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_model.h"
#include "game/creatures/semicircle_menu.h"
#include "game/creatures/sleeping.h"
#include "game/defence/laboratory_model.h"
#include "game/effects/unlock_terrain_arrow.h"
#include "game/guild/guild_assistance.h"
#include "game/guild/guild_membership.h"
#include "game/hud/buildings/base_camp_msg_ui_ctrl.h"
#include "game/hud/buildings/defensive_building_msg_ui_ctrl.h"
#include "game/hud/menu/semicircle_component.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/lookups.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kKeep = 400101;
constexpr int kMineSite = 470100;
constexpr int kMine = 470101;

const Account kBuilder = Account::PastTutorial().AtLevel(12).With(data::VariableMoney, 1000);

data::DefensiveGridData& Build(SavedGame& game, int id) {
  constexpr Point kFreeCell{30, 24};
  constexpr int kKey = kFreeCell.x * 1000 + kFreeCell.y;
  data::DefensiveGridInfo& cell = (*game.mutable_defensive()->mutable_gridmap())[kKey];
  cell.mutable_coordinate()->set_x(kFreeCell.x);
  cell.mutable_coordinate()->set_y(kFreeCell.y);
  cell.mutable_griddata()->set_baseid(id);
  cell.mutable_griddata()->set_onlyid(kKey);
  return *cell.mutable_griddata();
}

void Travel(Player& player, std::string_view button, GameState destination) {
  player.Tap(button);
  player.WaitUntil([=] { return GameMgr::GetGameState() == destination && !MapMgr::loadingMap; });
  player.RunFor(3s);
}

/// The menu's background is 96 wider for each entry that it offers.
void Choose(Player& player, int objectId, const std::string& entry, Vec2 background) {
  TapObject(player, FindOnMap(objectId));
  player.RunFor(500ms);
  const Handle<Node> menu = player.Find("semicircleComponentUI");
  EXPECT_EQ(menu->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{33.4f, 50})) << "it rose to rest";
  EXPECT_EQ(menu->FindDescendant("bgImage")->GetComponent<RectTransform>()->Size(), background) << entry;
  player.Shot("menu_with_" + entry);
  player.Tap(entry + "Item/button");
  player.RunFor(1s);
}

TEST(DefenceHud, TheMenuRepairsDescribesAndUpgrades) {
  World world{kBuilder};
  world.Play([](Player& player) {
    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
    Choose(player, kMineSite, "repair", {136, 124});
    player.Shot("repair_panel");
    // The two help buttons explain the site and the mine that it becomes.
    for (const auto& [button, described] : {std::pair{"helpButton1", kMineSite}, std::pair{"helpButton2", kMine}}) {
      const std::string explanation = L10Mgr::GetText(TableDataMgr::GetSingleMapObjectTableData(described)->describe);
      EXPECT_FALSE(IsShown(explanation));
      player.Tap(std::string("RepairRuinUI/") + button);
      player.WaitUntil([&] { return IsShown(explanation); });
    }
    player.Shot("repair_panel_explained");
    player.Tap("RepairRuinUI/repairButton");
    player.RunFor(4s);
    EXPECT_EQ(CountOnCuredLand(kMine), 2);
    EXPECT_EQ(PlayerModel::GameData().Gold(), 950);

    Choose(player, kMine, "detail", {136, 124});
    player.Shot("mine_panel");
    player.Tap("ResourceBuildingMsgUI/okButton");
    player.RunFor(1s);

    Choose(player, kKeep, "upgrade", {232, 124});
    player.Tap("BaseCampMsgUI/upgradeButton");
    player.RunFor(1s);
    player.Shot("keep_rising");
    player.RunFor(3s);
    EXPECT_EQ(MapMgr::BaseCampID, kKeep + 1);

    // A running cooldown needs room over its button, below the building's name.
    using enum SemicircleComponentType;
    GuildModel::requestAssistanceTimeStamp = TimerMgr::TimestampSecond() + 125;
    DefensiveSceneUICtrl::Instance()->ShowMenu(FindOnMap(kKeep + 1), EnterGuild | RequestAssistance | Detail);
    player.RunFor(500ms);
    const Handle<Node> menu = player.Find("semicircleComponentUI");
    const auto leavesTheNameClear = [&](std::string_view item) {
      RectTransform::FlushLayout();
      const Rect chip =
          menu->FindDescendant(item)->FindDescendant("timeChip")->GetComponent<RectTransform>()->ScreenRect();
      const Rect name = menu->FindDescendant("nameText")->GetComponent<RectTransform>()->ScreenRect();
      EXPECT_LE(chip.max.y, name.min.y) << item;
    };
    EXPECT_EQ(menu->FindDescendant("bgImage")->GetComponent<RectTransform>()->Size(), (Vec2{328, 160}));
    leavesTheNameClear("assistanceItem");
    player.Shot("menu_with_cooldown");
    Speak(TableDataMgr::LanguageID_CN);
    player.RunFor(100ms);
    player.Shot("menu_with_cooldown_zh");
    Speak(TableDataMgr::LanGuageID_EN);
    GuildModel::requestAssistanceTimeStamp = 0;
    // So does the countdown to the next call for recruits.
    GuildModel::GuildRecruitTimerStart(/*atLogin=*/false);
    DefensiveSceneUICtrl::Instance()->ShowMenu(FindOnMap(kKeep + 1), EnterGuild | RecruitDetail | Detail);
    player.RunFor(500ms);
    EXPECT_EQ(menu->FindDescendant("bgImage")->GetComponent<RectTransform>()->Size(), (Vec2{328, 160}));
    leavesTheNameClear("recruitItem");
    player.Shot("menu_with_recruit_cooldown");
    DefensiveSceneUICtrl::Instance()->HideMenu();

    player.Skip(5min);
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    EXPECT_TRUE(player.CanTap("blindBoxButton"));
    player.Tap("preCollectGoldBar/tipButton");
    player.RunFor(500ms);
    EXPECT_TRUE(IsShown("x2")) << "both mines are in one group";
    player.Shot("pending_gold");
  });
}

TEST(DefenceHud, TheFanSpreadsItsEntriesAndCountsTheGuildCooldownDown) {
  using enum SemicircleComponentType;
  World world{kBuilder};
  world.Play([](Player& player) {
    const Loan<MapObject> house = FindOnMap(VuziModel::VUZIHOUSEID);
    const Loan<SemicircleComponent> fan = PoolMgr_SemicircleComponent.Get();
    const auto item = [&](std::string_view entry) {
      return fan->GetNode().Find("SemicircleComponentItem_" + std::string(entry));
    };
    const auto open = [&](const std::vector<SemicircleComponentType>& entries) {
      fan->Init(house, entries);
      player.RunFor(500ms);
    };
    struct Case {
      std::vector<SemicircleComponentType> entries;
      std::vector<std::pair<std::string_view, float>> slots;
    };
    const Case cases[] = {
        {{LineUp, Detail}, {{"LineUp", -0.75f}, {"Detail", 0.75f}}},
        {{Detail, LineUp, Upgrade}, {{"Detail", 1.5f}, {"LineUp", 0}, {"Upgrade", -1.5f}}},
        {{Detail, LineUp, Upgrade, EnterGuild, PropUI, SkipProp},
         {{"Detail", 0}, {"LineUp", 0}, {"Upgrade", 0}, {"EnterGuild", 0}, {"PropUI", 0}, {"SkipProp", 0}}},
    };
    for (const Case& shown : cases) {
      open(shown.entries);
      for (const auto& [entry, x] : shown.slots) {
        EXPECT_TRUE(item(entry)->ActiveSelf()) << entry;
        EXPECT_NEAR(item(entry)->LocalPosition().x, x, 1e-3) << entry;
      }
    }
    open({});
    for (const Handle<Node>& child : fan->GetNode().Children()) EXPECT_FALSE(child->ActiveSelf()) << child->Name();

    GuildModel::requestAssistanceTimeStamp = TimerMgr::TimestampSecond() + 125;
    open({RequestAssistance});
    const Handle<Node> countdown = item("RequestAssistance")->FindDescendant("textSceneObject");
    EXPECT_TRUE(countdown->ActiveSelf());
    EXPECT_EQ(countdown->FindDescendant("text")->GetComponent<Label>()->Text(),
              ComUtil::GetTimeStr4(static_cast<float>(GuildModel::requestAssistanceTime())));
    // This fan is not the map's, whose opening over the house puts Vuzi's saying away (below).
    const Loan<MapObject> vuzi = MapMgr::GetSelfVuzi();
    vuzi->vuziMessageDialogue->Hide();
    player.Shot("fan_countdown");
    GuildModel::requestAssistanceTimeStamp = 0;
    player.RunFor(100ms);
    EXPECT_FALSE(countdown->ActiveSelf());
    PoolMgr_SemicircleComponent.RecycleOne(fan);

    // A tap on the house opens the map's fan over it: Vuzi's saying goes, and no new one comes while the fan stands.
    const Handle<Node> bubble = vuzi->vuziMessageDialogue->GetNode().FindDescendant("dialoguePanelUpAndDown");
    MapMgr::RefreshDialogueWindow(vuzi);
    ASSERT_TRUE(bubble->ActiveSelf());
    TapObject(player, house);
    player.RunFor(500ms);
    ASSERT_TRUE(MapMgr::IsSemicircleComponentOpen());
    EXPECT_FALSE(bubble->ActiveSelf());
    MapMgr::RefreshDialogueWindow(vuzi);
    EXPECT_FALSE(bubble->ActiveSelf());
    player.Shot("fan_over_the_house");
  });
}

TEST(DefenceHud, ATowerRisesOnlyAsFarAsTheCodexAllows) {
  constexpr int kTower = 410101, kLogPile = 200202, kTent = 200203;
  World world{kBuilder.WithDiscovered({kLogPile, kTent}).Edited([](SavedGame& game) { Build(game, kTower); })};
  world.Play([](Player& player) {
    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
    for (const int id : {kTower, kTower + 1}) {
      Choose(player, id, "upgrade", {232, 124});
      player.Shot(id == kTower ? "tower_may_rise" : "tower_may_not_rise");
      player.Tap("DefensiveBuildingMsgUI/upgradeButton");
      player.RunFor(3s);
      EXPECT_EQ(CountOnCuredLand(kTower + 1), 1);
    }
    EXPECT_TRUE(player.CanTap("DefensiveBuildingMsgUI/upgradeButton"));
  });
}

/// The defence map's buildings of `from` become `to`.
void Replace(SavedGame& game, std::uint32_t from, std::uint32_t to) {
  for (auto& [key, cell] : *game.mutable_defensive()->mutable_gridmap()) {
    if (cell.griddata().baseid() == from) cell.mutable_griddata()->set_baseid(to);
  }
}

TEST(DefenceHud, AKeepAboveWhatThePlayersLevelAllowsNamesNoLevelForTheNext) {
  World world{kBuilder.Edited([](SavedGame& game) { Replace(game, kKeep, kKeep + 3); })};
  world.Play([](Player& player) {
    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
    ASSERT_GT(MapMgr::BaseCampID, PlayerModel::GameData().CurrentLevelTableData()->houseLevel);
    Choose(player, kKeep + 3, "detail", {232, 124});
    player.Shot("keep_above_level");
    EXPECT_EQ(player.Find("BaseCampMsgUI/desText2")->GetComponent<Label>()->Text(), "");
  });
}

TEST(DefenceHud, AResearchThatCannotBePaidClosesItsPanel) {
  constexpr int kLaboratorySite = 480200, kLaboratory = 480201;
  World world{kBuilder.AtLevel(20).With(data::VariableDiamond, 0).Edited([](SavedGame& game) {
    Replace(game, kKeep, kKeep + 4);
    Replace(game, kLaboratorySite, kLaboratory);
  })};
  world.Play([](Player& player) {
    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
    UIMgr::ShowUI<DefensiveBuildingMsgUICtrl>(FindOnMap(kLaboratory), BuildingForm::Upgrade);
    player.RunFor(1s);
    player.Shot("research_offer");
    player.Tap("DefensiveBuildingMsgUI/laboratoryUpgradeButton");
    player.RunFor(1s);
    player.Shot("research_short_of_gold");
    player.Tap("InsufficientSuppliesUI/confirmButton");  // with no diamonds to make up for it
    player.RunFor(1s);
    EXPECT_FALSE(UIMgr::IsOpen<DefensiveBuildingMsgUICtrl>());
    EXPECT_FALSE(LaboratoryModel::IsResearching());
    EXPECT_EQ(PlayerModel::GameData().Gold(), 1000);
    player.Shot("research_unpaid");
  });
}

TEST(DefenceHud, AnArrowLeadsToTheSealAndASentryHasEscorts) {
  constexpr int kSentryTower = 430101, kGarrison = 520302;
  World world{kBuilder.WithMonsters(kGarrison).Edited([](SavedGame& game) {
    data::SentryMonsterInfo& garrison = *Build(game, kSentryTower).mutable_sentrymonster();
    garrison.set_id(kGarrison);
    garrison.set_onlyid(1);
  })};
  world.Play([](Player& player) {
    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
    BringIntoView(player, FindOnMap(kSentryTower)->StaticPos());
    player.RunFor(5s);
    const auto escorts = [] {
      return std::ranges::count_if(MapMgr::activeMonsterList,
                                   [](const Loan<MapObject>& monster) { return monster->Data()->Id() == kGarrison; });
    };
    EXPECT_EQ(escorts(), TableDataMgr::GetSingleMonsterTableData(kGarrison)->soldierNumber);
    EXPECT_TRUE(player.Find("UnLockTerrainArrow/dragText"));
    player.Shot("escorts_and_arrow");
    // "New land this way!" and "这边有新的土地！" wrap with company for their last word or character.
    const Handle<WorldLabel> words = player.Find("UnLockTerrainArrow/dragText")->GetComponent<WorldLabel>();
    for (const auto& [language, least] :
         {std::pair{TableDataMgr::LanGuageID_EN, 5}, std::pair{TableDataMgr::LanguageID_CN, 3}}) {
      Speak(language);
      player.RunFor(100ms);
      const std::vector<PlacedLine>& lines = words->Layout().lines;
      ASSERT_GT(lines.size(), 1u) << words->Text();
      EXPECT_GE(lines.back().end - lines.back().begin, least) << words->Text();
    }
    player.Shot("escorts_and_arrow_zh");
    Speak(TableDataMgr::LanGuageID_EN);
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    EXPECT_EQ(escorts(), 1) << "only the monster itself lives in the camp";
    EXPECT_FALSE(player.Find("UnLockTerrainArrow/dragText"));
  });
}

/// Where a thing of the map is drawn on the screen.
Rect OnScreen(const Rect& world) {
  const Camera& camera = *ScreenGestureTool::MapCamera();
  const Vec2 one(camera.WorldToScreenPoint(Vec3(world.min, 0)));
  const Vec2 other(camera.WorldToScreenPoint(Vec3(world.max, 0)));
  return {glm::min(one, other), glm::max(one, other)};
}

/// Where the buildings and ruins of the map, all that stands on two cells across or more, take a tap on the screen.
std::vector<std::pair<int, Rect>> BuildingsOnScreen() {
  std::vector<std::pair<int, Rect>> drawn;
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
    if (object->GetNode().ActiveInHierarchy() && object->Data()->Area().x >= 2)
      drawn.emplace_back(object->Data()->Id(), OnScreen(object->entityCollider->Bounds()));
  }
  return drawn;
}

/// The ruin whose cells lie under that point of the screen, or whose picture rises there above them, as its sign does:
/// 0 for none.
int RuinAt(Vec2 point) {
  const Camera& camera = *ScreenGestureTool::MapCamera();
  const Vec3 world = camera.ScreenToWorldPoint(point);
  const Point cell = MapMgr::GetPointByWorld(world);
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
    if (!object->GetNode().ActiveInHierarchy() || !object->Data()->IsRuins()) continue;
    const Footprint cells = FootprintOf(*object);
    if (std::ranges::find(cells, cell) != cells.end()) return object->Data()->Id();
    if (!object->spriteRenderer) continue;
    const Rect base = object->entityCollider->Bounds(), picture = object->spriteRenderer->WorldBounds();
    const Rect raised{{picture.min.x, base.max.y}, picture.max};
    if (!raised.Empty() && raised.Contains(Vec2(world))) return object->Data()->Id();
  }
  return 0;
}

/// Wherever the new land lies off the screen, the arrow that leads to it and its words run along the screen clear of
/// the buttons at its sides and of the bars above and below, clear of its middle, and whole on the screen, whatever its
/// shape, and neither it nor its words cover a building where there is room for them: a frame as wide as a landscape
/// phone's ran them off the sides of a tall screen, an arrow as large as the map there lay over the middle, and in the
/// first view of the map "New land this way!" and then the arrow itself stood on the laboratory's ruin, as though they
/// named it.
class ArrowToNewLand : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ArrowToNewLand, RunsClearOfTheButtons) {
  World world{kBuilder};
  world.Play([](Player& player) {
    Screen::SetSize(GetParam().first, GetParam().second);
    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
    const Rect screen{{0, 0}, Screen::Size()};
    int edges = 0;
    // The first view is the map's own, as it opens.
    for (const std::optional<Point> view :
         {std::optional<Point>{}, std::optional{Point{40, 40}}, std::optional{Point{40, 10}},
          std::optional{Point{10, 40}}, std::optional{Point{10, 10}}, std::optional{Point{25, 40}},
          std::optional{Point{40, 25}}}) {
      if (view) BringIntoView(player, *view);
      player.RunFor(3s);
      const Handle<Node> words = player.Find("UnLockTerrainArrow/dragText");
      if (!words || !words->ActiveInHierarchy()) continue;  // the land is in sight, and the arrow over it
      if (++edges == 1) player.Shot(Format("arrow_to_new_land_{0}x{1}", GetParam().first, GetParam().second));
      const std::string seen = view ? Format("seen from {0},{1}", view->x, view->y) : "in the first view";
      const Rect arrow = OnScreen(
          player.Find("UnLockTerrainArrow/spriteRenderer")->GetComponentInChildren<SpriteRenderer>()->WorldBounds());
      const Rect text = OnScreen(words->GetComponent<WorldLabel>()->WorldBounds());
      EXPECT_EQ(arrow.Intersection(screen), arrow) << "the arrow runs off, " << seen;
      EXPECT_EQ(text.Intersection(screen), text) << "its words run off, " << seen;
      // The middle of the screen is where the camera brings a building that it shows, as a new defence's Repair does.
      const Rect middle = Rect::Around(screen.Center(), Vec2(std::min(screen.Width(), screen.Height()) / 5));
      EXPECT_FALSE(arrow.Overlaps(middle)) << "over the middle, " << seen;
      EXPECT_FALSE(text.Contains(screen.Center())) << "its words over the middle, " << seen;
      // In the view that the map opens on, where the laboratory's ruin stands by the edge, there is room beside the
      // arrow; further in, a map full of ruins may leave none.
      for (const auto& [id, building] : view ? std::vector<std::pair<int, Rect>>{} : BuildingsOnScreen()) {
        EXPECT_FALSE(arrow.Overlaps(building)) << "the arrow over " << id << ", " << seen;
        EXPECT_FALSE(text.Overlaps(building)) << "its words over " << id << ", " << seen;
      }
      for (const char* name : {"avatarButton", "taskButton", "chatSwitchButton", "rankButton", "mailButton",
                               "chapterButton", "editFormationButton", "laboratoryButton", "baseCampEntranceButton",
                               "taskTrack", "expBar", "diamondBar", "preCollectGoldBar"}) {
        const Handle<Node> button = player.Find(std::string("DefensiveSceneUI/") + name);
        if (!button || !button->ActiveInHierarchy()) continue;
        const Rect box = button->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FALSE(arrow.Overlaps(box)) << name << ", " << seen;
        EXPECT_FALSE(text.Overlaps(box)) << name << ", " << seen;
      }
    }
    EXPECT_GE(edges, 2);
  });
}

INSTANTIATE_TEST_SUITE_P(DefenceHud, ArrowToNewLand,
                         testing::Values(std::pair{1334, 750}, std::pair{750, 1334}, std::pair{2400, 750}),
                         [](const auto& info) { return Format("At{0}x{1}", info.param.first, info.param.second); });

/// Where the mine's picture is drawn on the screen, and where the bar of its countdown hangs, about 100 by 20 pixels
/// around the anchor of its bars.
std::pair<Rect, Rect> MineOnScreen() {
  const Loan<MapObject> mine = FindOnMap(kMine);
  const Rect world = mine->GetNode().GetComponentInChildren<SpriteRenderer>()->WorldBounds();
  const Camera& camera = *ScreenGestureTool::MapCamera();
  const Vec2 one(camera.WorldToScreenPoint(Vec3(world.min, 0)));
  const Vec2 other(camera.WorldToScreenPoint(Vec3(world.max, 0)));
  const Vec2 top(camera.WorldToScreenPoint(mine->topTransform->Position()));
  return {{glm::min(one, other), glm::max(one, other)}, {top - Vec2(50, 10), top + Vec2(50, 10)}};
}

/// The first view of the defence map shows the gold mine whole, with room for its bar above it, clear of the tracked
/// task, in both languages and on a phone that is wider.
TEST(DefenceHud, TheGoldMineIsInSightOnEntry) {
  World world{kBuilder};
  world.Play([](Player& player) {
    for (const auto& [width, height] : {std::pair{1334, 750}, std::pair{1624, 750}}) {
      Screen::SetSize(width, height);
      Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
      for (const int language : {TableDataMgr::LanGuageID_EN, TableDataMgr::LanguageID_CN}) {
        Speak(language);
        player.RunFor(100ms);
        player.Shot(Format("defence_entry_{0}x{1}_{2}", width, height, language));
        const Rect task = player.Find("taskTrack")->GetComponent<RectTransform>()->ScreenRect();
        const Rect screen{{0, 0}, Vec2(width, height)};
        const auto [mine, bar] = MineOnScreen();
        for (const auto& [name, drawn] : {std::pair{"mine", mine}, std::pair{"bar", bar}}) {
          const std::string where = Format("{0}: the {1} spans {2} to {3} across and {4} to {5} up", width, name,
                                           drawn.min.x, drawn.max.x, drawn.min.y, drawn.max.y);
          EXPECT_FALSE(drawn.Overlaps(task)) << where;
          EXPECT_TRUE(screen.Contains(drawn.min) && screen.Contains(drawn.max)) << where;
        }
      }
      Speak(TableDataMgr::LanGuageID_EN);
      Travel(player, "baseCampEntranceButton", GameState::MainScene);
    }
  });
}

/// After the repair lesson a player of level 5 has the laboratory's ruin by the edge of the view that the lesson
/// leaves, its sign standing above the stones that take its taps: upright the arrow to new land, gliding to the frame,
/// stood on that sign for as long as the view was left alone. Neither the arrow nor its words come over a building's
/// picture there, nor over the panel of a tapped ruin's actions at the foot of the screen.
TEST_P(ArrowToNewLand, KeepsOffTheRuinsInTheViewThatTheRepairLessonLeaves) {
  constexpr int kRepairTower = 13, kOnTheDefenceMap = 13020;
  constexpr int kTimber = 200202;
  constexpr Point kRuinCell{26, 22};
  World world{Account::PastTutorial()
                  .Edited([](SavedGame& game) {
                    for (auto& section : *game.mutable_game()->mutable_tutorial()->mutable_data()) {
                      if (section.id() == kRepairTower) section.set_progress(kOnTheDefenceMap);
                    }
                  })
                  .AtLevel(5)
                  .WithDiscovered({kTimber})};
  world.Play([&](Player& player) {
    const auto [width, height] = GetParam();
    Screen::SetSize(width, height);
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.RunFor(2s);
    player.Tap(GripOf(*FindOnMap(IdAt(kRuinCell))));
    player.RunFor(1s);
    player.Tap(player.Find("TutorialArrow")->Parent()->GetComponent<Button>()->GetNode());
    player.RunFor(1s);
    player.Tap("freeButton");
    player.WaitUntil([&] { return player.CanTap("forwardButton"); });
    player.RunFor(500ms);
    player.Tap("forwardButton");
    player.WaitUntil([&] { return player.CanTap("baseCampEntranceButton"); });
    // The arrow's point, the middle of its picture and the middle of its words stand on no ruin's cells nor on what
    // its picture raises above them, and the arrow and its words lie wholly off the panel.
    const auto expectClear = [&](const std::string& when, const std::vector<Rect>& panel) {
      const Handle<Node> words = player.Find("UnLockTerrainArrow/dragText");
      const Camera& camera = *ScreenGestureTool::MapCamera();
      const Rect arrow = OnScreen(
          player.Find("UnLockTerrainArrow/spriteRenderer")->GetComponentInChildren<SpriteRenderer>()->WorldBounds());
      std::vector<std::pair<std::string, Rect>> drawn = {{"the arrow", arrow}};
      std::vector<std::pair<std::string, Vec2>> points = {
          {"the arrow's point", Vec2(camera.WorldToScreenPoint(player.Find("UnLockTerrainArrow")->Position()))},
          {"the arrow's middle", arrow.Center()}};
      if (words->ActiveInHierarchy()) {
        drawn.emplace_back("its words", OnScreen(words->GetComponent<WorldLabel>()->WorldBounds()));
        points.emplace_back("its words' middle", drawn.back().second.Center());
      }
      for (const auto& [what, point] : points) EXPECT_EQ(RuinAt(point), 0) << what << " " << when;
      for (const auto& [what, box] : drawn) {
        for (const Rect& part : panel) EXPECT_FALSE(box.Overlaps(part)) << what << " over the panel " << when;
      }
    };
    // Once it has glided from the middle of the view to the frame, in its first seconds.
    player.WaitUntil([&] {
      const Handle<Node> arrow = player.Find("UnLockTerrainArrow/spriteRenderer");
      return arrow && arrow->ActiveInHierarchy();
    });
    player.RunFor(5s);
    for (int sample = 0; sample < 36; ++sample) {
      player.RunFor(500ms);
      expectClear(Format("{0} s after it came", (sample + 1) / 2.f), {});
    }
    player.Shot(Format("arrow_after_the_repair_lesson_{0}x{1}", width, height));
    // A ruin tapped in that view: its actions rise at the foot of the screen, and the arrow keeps off them.
    const Loan<MapObject> ruin = [] {
      const Camera& camera = *ScreenGestureTool::MapCamera();
      for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
        const Vec2 at(camera.WorldToScreenPoint(object->GetNode().Position()));
        if (object->Data()->IsRuins() && Rect{{100, 200}, Screen::Size() - Vec2(100, 200)}.Contains(at)) return object;
      }
      throw std::runtime_error("no ruin in view");
    }();
    TapObject(player, ruin);
    for (int sample = 0; sample < 8; ++sample) {
      player.RunFor(500ms);
      std::vector<Rect> panel;
      for (const Handle<Graphic>& graphic : player.Find("semicircleComponentUI")->GetComponentsInChildren<Graphic>())
        if (graphic->GetNode().ActiveInHierarchy())
          panel.push_back(graphic->GetComponent<RectTransform>()->ScreenRect());
      expectClear("with a ruin's actions open", panel);
    }
    player.Shot(Format("arrow_beside_a_ruins_actions_{0}x{1}", width, height));
  });
}

}  // namespace
