#include <gtest/gtest.h>

#include <functional>

#include "base/format.h"
#include "battle/battle_records.h"
#include "engine/application.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label.h"
#include "framework/com_util/layers.h"
#include "game/activities/activity_model.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/chapters/chapter_model.h"
#include "game/common/qv_anti_addiction_mgr.h"
#include "game/effects/tutorial_arrow.h"
#include "game/effects/tutorial_finger_drag.h"
#include "game/hud/bars/hp_bar.h"
#include "game/hud/land/seallock_tip_component.h"
#include "game/hud/tip_widgets.h"
#include "game/hud/tips.h"
#include "game/hud/vuzi_tip_bar.h"
#include "game/map/input/scene_object_gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/object_lists.h"
#include "game/map/merge/merge_hints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/screens/edit_army_ui_ctrl.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "net/net_mgr.h"
#include "resources/pool_mgr.h"
#include "support/journey/beginner.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "support/server/attacks.h"
#include "tables/table_data_mgr.h"

namespace {

using namespace NoviceGuideSystem;
using namespace NoviceGuideMgr;

constexpr int kEgg = 520301;
constexpr int kLog = 200201;
constexpr int kTower = 410101;
constexpr int kKeepGate = 600116;
constexpr Point kRuinCell{26, 22};
/// The section that the first merge opens.
constexpr int kNextTask = 11;
constexpr Vec2 kViewOfRuins{1, 38.8f};
constexpr Vec2 kViewOfEggs{1, 13.5f};

void ExpectView(Vec2 view, Player::Where where = Player::Where::current()) {
  const Vec2 camera = ScreenGestureTool::MapCameraPos();
  EXPECT_NEAR(camera.x, view.x, 0.01f) << "at " << where.line();
  EXPECT_NEAR(camera.y, view.y, 0.01f) << "at " << where.line();
}

/// Past the tutorial, but for the sections given with their stored progress.
Account With(std::map<int, int> progress) {
  return Account::PastTutorial().Edited([progress](SavedGame& game) {
    for (auto& section : *game.mutable_game()->mutable_tutorial()->mutable_data()) {
      if (progress.contains(section.id())) section.set_progress(progress.at(section.id()));
    }
  });
}

void Reach(Player& player, int step, Player::Where where = Player::Where::current()) {
  player.WaitUntil([step] { return CurrentStep(GetGuide(step)->row->section) == step; }, 40s, where);
}

/// Reads what is said, and presses the dialog's button.
void Answer(Player& player, const std::string& shot, Player::Where where = Player::Where::current()) {
  player.WaitUntil([&] { return player.CanTap("forwardButton"); }, 40s, where);
  player.RunFor(500ms);
  player.Shot(shot);
  player.Tap("forwardButton", where);
}

/// Waits for the hint to tap, which must leave those widgets of the screen below in sight, then answers.
void AnswerAfterTheHint(Player& player, const std::string& shot, const std::string& overlay,
                        std::initializer_list<std::string_view> widgets,
                        Player::Where where = Player::Where::current()) {
  player.WaitUntil([&] { return player.CanTap("forwardButton"); }, 40s, where);
  Handle<Node> hint;
  player.WaitUntil(
      [&] {
        hint = player.Find(overlay + "/describe");
        return hint && hint->ActiveInHierarchy();
      },
      5s, where);
  player.RunFor(500ms);
  player.Shot(shot);
  const Rect covered = hint->GetComponent<RectTransform>()->ScreenRect();
  for (const std::string_view widget : widgets) {
    EXPECT_FALSE(player.Find(widget)->GetComponent<RectTransform>()->ScreenRect().Overlaps(covered))
        << "the hint covers " << widget << " at " << where.line();
  }
  player.Tap("forwardButton", where);
}

/// The words of the step on view leave the widget that they point to in sight.
void ExpectInSight(Player& player, const std::function<Handle<Node>()>& widget, std::string_view name,
                   Player::Where where = Player::Where::current()) {
  player.RunFor(1s);
  player.WaitUntil([&] { return player.CanTap("forwardButton"); }, 40s, where);
  const Rect target = widget()->GetComponent<RectTransform>()->ScreenRect();
  const Handle<Node> dialog = player.Find("forwardButton")->Parent();
  for (const Handle<Node>& piece : {dialog, dialog->Parent()->Find("npc")}) {
    EXPECT_FALSE(piece->GetComponent<RectTransform>()->ScreenRect().Overlaps(target))
        << piece->Name() << " covers " << name << " at " << where.line();
  }
}

void ExpectInSight(Player& player, std::string_view widget, Player::Where where = Player::Where::current()) {
  ExpectInSight(player, [&] { return player.Find(widget); }, widget, where);
}

/// The drag that the finger of the first merge shows, from cell to cell.
MergeHint ShownDrag(Player& player) {
  Handle<TutorialFingerDrag> finger;
  player.WaitUntil([&] {
    const auto shown = PoolMgr_TutorialFingerDrag.Live();
    finger = shown.empty() ? nullptr : shown.front();
    return finger && finger->GetNode().ActiveInHierarchy();
  });
  return {MapMgr::GetPointByWorld(Vec3(finger->Start(), 0)), MapMgr::GetPointByWorld(Vec3(finger->End(), 0))};
}

void Travel(Player& player, std::string_view button, GameState map) {
  player.Tap(button);
  player.WaitUntil([map] { return GameMgr::GetGameState() == map && IsPlaying(); });
  player.RunFor(2s);
}

/// Each fighter of the raid wears its bar just over its head, at seven tenths of the size that a blow brings.
void ExpectBarsOverHeads(Player::Where where = Player::Where::current()) {
  constexpr float kHeadHeight = 3;
  int bars = 0;
  for (const Handle<Node>& node : PoolMgr::PoolRoot()->Children()) {
    const Handle<MapObject> unit = node->GetComponent<MapObject>();
    if (!unit || !unit->GetNode().ActiveInHierarchy() || !unit->hpBar || !unit->Data()->IsMonster()) continue;
    ++bars;
    const Node& bar = unit->hpBar->GetNode();
    EXPECT_LT(bar.Position().y - unit->GetNode().Position().y, kHeadHeight)
        << unit->Data()->Id() << " at " << where.line();
    EXPECT_NEAR(bar.LocalScale().x, 0.7f, 0.01f) << unit->Data()->Id() << " at " << where.line();
  }
  EXPECT_GT(bars, 0) << "at " << where.line();
}

void WatchTheRaid(Player& player) {
  Reach(player, 10020);
  player.RunFor(1500ms);
  player.Shot("tutorial_keep");
  Answer(player, "tutorial_alarm");
  Answer(player, "tutorial_raider");
  EXPECT_TRUE(thirdLevelTipPool.Live().empty()) << "a toast points at the hidden HUD";
  player.RunFor(4s);
  player.Shot("tutorial_crack");
  Answer(player, "tutorial_tower_down");
  player.RunFor(3500ms);
  player.Shot("tutorial_rescue");
  ExpectBarsOverHeads();
  Answer(player, "tutorial_saved");
  Reach(player, 10130);
  player.RunFor(1s);
  player.Shot("tutorial_way_home");
}

/// Every monster of the opening raid, and its arrow tower, stands inside the window.
void ExpectRaidInView(Player::Where where = Player::Where::current()) {
  constexpr int kTower = 410105;
  const Camera& camera = *ScreenGestureTool::MapCamera();
  const Rect window = Rect::FromSize({0, 0}, Screen::Size());
  int units = 0;
  const auto expectInView = [&](const MapObject& unit) {
    ++units;
    const Vec2 feet(camera.WorldToScreenPoint(unit.GetNode().Position()));
    EXPECT_TRUE(window.Contains(feet)) << unit.Data()->Id() << " at " << feet.x << ", " << feet.y << ", at "
                                       << where.line();
  };
  for (const Handle<Node>& node : PoolMgr::PoolRoot()->Children()) {
    const Handle<MapObject> unit = node->GetComponent<MapObject>();
    if (unit && unit->GetNode().ActiveInHierarchy() && unit->Data()->IsMonster()) expectInView(*unit);
  }
  for (const Loan<MapObject>& object : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
    if (object->Data()->Id() == kTower) expectInView(*object);
  }
  EXPECT_GT(units, 1) << "at " << where.line();
}

// Upright, the opening raid sees as far to the sides as on a wide window: the raiders at the crack and the tower that
// they fell, and then the rescuers who come from the left.
TEST(Tutorial, TheOpeningRaidStaysInViewUpright) {
  World world;
  world.Launch([](Player& player) {
    Screen::SetSize(750, 1334);
    EnterGame(player);
    Reach(player, 10020);
    Answer(player, "tutorial_alarm_upright");
    Answer(player, "tutorial_raider_upright");
    player.RunFor(4s);
    player.Shot("tutorial_crack_upright");
    ExpectRaidInView();
    Answer(player, "tutorial_tower_down_upright");
    player.RunFor(3500ms);
    player.Shot("tutorial_rescue_upright");
    ExpectRaidInView();
  });
}

TEST(Tutorial, ANewPlayerWatchesTheRaidAndMakesTheFirstMerge) {
  World world;
  world.Play([](Player& player) {
    ASSERT_EQ(GameMgr::GetGameState(), GameState::FightDefMap);
    WatchTheRaid(player);
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    AnswerAfterTheHint(player, "tutorial_camp", "NoviceGuide_Talk",
                       {"BaseCampUI/topLeft", "BaseCampUI/taskTrack", "BaseCampUI/topRight"});
    player.RunFor(1300ms);
    player.Shot("tutorial_finger");
    EXPECT_FALSE(player.CanTap("defensiveEntranceButton"));

    const MergeHint move = ShownDrag(player);
    EXPECT_EQ(IdAt(move.from), kEgg);
    DragCell(player, move.from, {move.from.x, move.from.y - 1});
    player.RunFor(1s);
    EXPECT_EQ(IdAt(move.from), kEgg) << "a drop that does not merge is sent home";
    DragCell(player, move.from, move.to);
    player.WaitUntil([] { return IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed); }, 3s);
    // The first task asks for the merge that the lesson teaches, so the lesson fulfils it.
    const Ref<TaskData> firstTask = BaseCampTaskModel::TaskDataDict().at(1);
    EXPECT_EQ(firstTask->Progress(), firstTask->TargetCount());
    // The lesson's end opens the next one, which leads to the tasks.
    EXPECT_TRUE(IsRunning(kNextTask));
    player.RunFor(3s);
    player.Shot("tutorial_tasks");
    player.Tap("BaseCampUI/taskButton");
    EXPECT_TRUE(IsCompleted(kNextTask));
    player.WaitUntil([&] { return player.CanTap("BaseCampTaskUI/closeButton"); });
    player.RunFor(1s);
    player.Shot("tutorial_task_list");
    player.Tap("BaseCampTaskUI/closeButton");
    player.RunFor(1s);
    player.Shot("tutorial_free_play");

    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
    player.Shot("tutorial_too_early");
    EXPECT_TRUE(IsRunning(NoviceGuideSection::NoRepairTower));
    ExpectView(kViewOfRuins);
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    EXPECT_TRUE(IsCompleted(NoviceGuideSection::NoRepairTower));
  });
  world.Play([](Player& player) {
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
    EXPECT_TRUE(IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed));
  });
}

// A new player raided during the opening, before his camp has been shown, or in the camp during its first lesson, is
// told of it once that lesson is done: its words stand where Vuzi speaks, and would hide his line and its OK.
TEST(Tutorial, ARaidDuringTheOpeningIsToldInTheCampAfterItsFirstLesson) {
  for (const bool inTheCamp : {false, true}) {
    SCOPED_TRACE(inTheCamp ? "raided during the lesson" : "raided before the camp");
    World world;
    const TestUser raider =
        world.Server().AddUser(Account::PastTutorial().Named("Raider").With(data::VariablePVPPoints, 100));
    world.Play([&](Player& player) {
      player.AllowError("路径与目标圆没有交点");
      ASSERT_EQ(GameMgr::GetGameState(), GameState::FightDefMap);
      int taken = 0;
      const auto raid = [&] {
        BeginAttack(raider, world.Me().Id());
        player.RunFor(1s);
        taken = EndAttack(raider, 3).materiallist().at(data::VariableMoney);
      };
      if (!inTheCamp) raid();
      WatchTheRaid(player);
      Travel(player, "baseCampEntranceButton", GameState::MainScene);
      if (inTheCamp) raid();
      const std::string told = Format("Raider attacked us and made off with {0} gold!", taken);
      EXPECT_FALSE(IsShown(told)) << "the line lies under the lesson's words";
      Answer(player, "tutorial_camp_after_a_raid");
      const MergeHint move = ShownDrag(player);
      EXPECT_FALSE(IsShown(told));
      DragCell(player, move.from, move.to);
      player.WaitUntil([] { return IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed); }, 3s);
      player.WaitUntil([&] { return IsShown(told); }, 5s);
      player.RunFor(1s);
      player.Shot(inTheCamp ? "tutorial_told_of_the_raid_in_the_lesson" : "tutorial_told_of_the_raid");
      ASSERT_EQ(PoolMgr_VuziTipBar.Live().size(), 1u) << "told once";
      EXPECT_TRUE(player.CanTap(PoolMgr_VuziTipBar.Live().at(0)->okButton->GetNode()));
    });
  }
}

TEST(Tutorial, ItCanBeFinishedAfterQuittingAtAnyPoint) {
  World world;
  world.Play([](Player& player) {
    for (int i = 0; i < 2; ++i) Answer(player, "");
    player.RunFor(6s);
    player.Kill();
  });
  world.Play(WatchTheRaid);
  world.Play([](Player& player) {
    player.RunFor(2s);
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    Answer(player, "");
    player.RunFor(1s);
  });
  world.Play([](Player& player) {
    player.RunFor(2s);
    EXPECT_EQ(CurrentStep(NoviceGuideSection::SyntheticWorldTreeSeed), 90010);
    const MergeHint move = ShownDrag(player);
    DragCell(player, move.from, move.to);
    player.WaitUntil([] { return IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed); }, 3s);
  });
}

/// The arrow comes to the ruin once the camera has framed it.
void GoToTheRuin(Player& player) {
  player.Tap("defensiveEntranceButton");
  player.WaitUntil([] {
    if (GameMgr::GetGameState() != GameState::FightDefMap) return false;
    const auto arrows = PoolMgr_TutorialArrow.Live();
    return !arrows.empty() && arrows.front()->GetNode().ActiveInHierarchy();
  });
  EXPECT_FALSE(ScreenGestureTool::IsCameraMoving());
  player.RunFor(2s);
}

Rect RectOf(const Node& node) { return node.GetComponent<RectTransform>()->ScreenRect(); }

/// Speaks again the language that the device spoke, once a screen has been seen in each.
void SpeakAgain(const L10Mgr::Language& spoken) {
  L10Mgr::SetCurrentLanguage(spoken);
  TextExpansion::ChangeTextLanguage();
}

/// Shows a hint at each shape of screen and in either language, takes its shot and hands the bubble of its words to
/// `check`, which the shape names; then goes back to the screen and the language that it had.
void ForEachShapeAndLanguage(Player& player, const Node& hint, const std::string& shot,
                             const std::function<void(const Rect& bubble, int width, int height)>& check) {
  const L10Mgr::Language spoken = L10Mgr::CurrentLanguage();
  const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
  for (const auto& [width, height] :
       {std::pair{1334, 750}, std::pair{1000, 750}, std::pair{1624, 750}, std::pair{1330, 570}}) {
    Screen::SetSize(width, height);
    for (const int language : {TableDataMgr::LanguageID_CN, TableDataMgr::LanGuageID_EN}) {
      Speak(language);
      player.RunFor(1s);
      player.Shot(Format("{0}_{1}x{2}_{3}", shot, width, height, language));
      check(RectOf(*hint.FindDescendant("hintBubble")), width, height);
    }
  }
  Screen::SetSize(usualWidth, usualHeight);
  SpeakAgain(spoken);
}

/// Where the arrow on a screen is drawn in this frame: its sprite, of 112 x 128 pixels, stretched by the bob up to 4 %.
Rect ArrowOnScreen(const TutorialArrow& arrow) {
  const SkeletonAnimation& figure = *arrow.skeletonAnimation;
  const Vec2 middle = figure.BonePosition("arrow");
  const Vec2 half = Vec2(0.56f, 0.64f * 1.04f);
  const Camera& camera = *figure.GetNode().GetComponentInParent<Canvas>()->GetCamera();
  const Vec2 one(camera.WorldToScreenPoint(figure.GetNode().ToWorld(Vec3(middle - half, 0))));
  const Vec2 other(camera.WorldToScreenPoint(figure.GetNode().ToWorld(Vec3(middle + half, 0))));
  return {glm::min(one, other), glm::max(one, other)};
}

/// The arrow bobs over the repair button, and the ruin's name over the menu stays clear of it all the while, in
/// either language.
void ExpectTheRuinNamedClearOfTheArrow(Player& player) {
  const Handle<TutorialArrow> arrow = player.Find("TutorialArrow")->GetComponent<TutorialArrow>();
  const L10Mgr::Language spoken = L10Mgr::CurrentLanguage();
  for (const int language : {TableDataMgr::LanguageID_CN, TableDataMgr::LanGuageID_EN}) {
    Speak(language);
    player.RunFor(100ms);
    if (language == TableDataMgr::LanguageID_CN) player.Shot("tutorial_ruin_menu_zh");
    const Rect name = player.Find("nameText")->GetComponent<RectTransform>()->ScreenRect();
    for (int i = 0; i < 20; ++i) {
      const Rect drawn = ArrowOnScreen(*arrow);
      EXPECT_FALSE(drawn.Overlaps(name)) << "the arrow from " << drawn.min.y << " to " << drawn.max.y
                                         << " covers the name from " << name.min.y << " to " << name.max.y;
      player.RunFor(50ms);
    }
  }
  SpeakAgain(spoken);
}

void RepairTheTower(Player& player) {
  player.Shot("tutorial_ruin");
  player.Tap(GripOf(*FindOnMap(IdAt(kRuinCell))));
  player.RunFor(1s);
  player.Shot("tutorial_ruin_menu");
  ExpectTheRuinNamedClearOfTheArrow(player);
  player.Tap(player.Find("TutorialArrow")->Parent()->GetComponent<Button>()->GetNode());
  player.RunFor(1s);
  player.Shot("tutorial_repair");
  player.Tap("freeButton");
  Answer(player, "tutorial_repaired");
  player.RunFor(2s);
  EXPECT_EQ(IdAt(kRuinCell), kTower);
  EXPECT_TRUE(IsCompleted(NoviceGuideSection::RepairTower));
  EXPECT_TRUE(player.CanTap("baseCampEntranceButton"));
}

TEST(Tutorial, TheNoticeThatPlayTimeIsOverIsAnsweredOverALesson) {
  World world;
  world.Play([](Player& player) {
    // The opening's lines lie over a mask that takes every tap on the screen.
    Reach(player, 10010);
    QVAntiAddictionMgr::Event_IsGameDisableTime.Raise();
    player.WaitUntil([] { return IsShown("may not play at this time"); });
    player.RunFor(1s);
    player.Shot("play_time_block_over_a_lesson");
    EXPECT_TRUE(player.CanTap("RealNameUI/confirmButton"));
    player.Tap("RealNameUI/confirmButton");
    EXPECT_TRUE(Application::QuitRequested());
  });
}

TEST(Tutorial, TheFirstMergeIsFramedWhereverTheCampWasLeft) {
  World world{Account::PastTutorial().WithClearedCamp().With(kEgg, {{9, 9}, {10, 9}, {12, 10}})};
  world.Play([](Player& player) {
    // So far out that the view's limits hold the camera well above the eggs.
    player.TurnWheel({667, 375}, -40);
    player.RunFor(1s);
    ASSERT_GT(ScreenGestureTool::CameraOrthoHalfHeight(), 15);
    Travel(player, "defensiveEntranceButton", GameState::FightDefMap);
  });
  world.Me().Edit([](SavedGame& game) {
    for (auto& section : *game.mutable_game()->mutable_tutorial()->mutable_data()) {
      if (section.id() == NoviceGuideSection::SyntheticWorldTreeSeed) section.set_progress(0);
    }
  });
  world.Play([](Player& player) {
    Reach(player, 90000);
    player.RunFor(1s);
    player.Shot("tutorial_camp_framed");
    ExpectView(kViewOfEggs);
  });
}

TEST(Tutorial, TimberLeadsToTheRepairedTowerAndOnToTheFights) {
  World world{With({{NoviceGuideSection::RepairTower, 0},
                    {NoviceGuideSection::TipChapter, 0},
                    {NoviceGuideSection::TipChapter_1001, 0}})
                  .AtLevel(3)
                  .WithMonsters(kEgg + 1)
                  .WithClearedCamp()
                  .With(kLog, {{9, 9}, {10, 9}, {12, 10}})};
  world.Play([](Player& player) {
    DragCell(player, {12, 10}, {11, 9});
    Reach(player, 13050);
    player.RunFor(1s);
    player.Shot("tutorial_discovery");
    player.Tap("goRepairButton");
    Reach(player, 13000);
    player.RunFor(1s);
    player.Shot("tutorial_to_defence");
    GoToTheRuin(player);
    RepairTheTower(player);

    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    player.Shot("tutorial_to_chapters");
    EXPECT_TRUE(IsRunning(NoviceGuideSection::TipChapter));
    player.Tap("chapterButton");
    // The words stand clear of the window's title and its action points, and of the first fights.
    for (int i = 0; i < 2; ++i) {
      for (const std::string_view widget : {"AttackUI/titlePlate", "AttackUI/actionPointBar"})
        ExpectInSight(player, widget);
      for (const int level : {1, 1001}) {
        const auto slot = [level]() -> Handle<Node> {
          return UIMgr::GetUI<AttackUICtrl>()->pveContent->SlotOf(level)->itemButton->GetNode();
        };
        ExpectInSight(player, slot, "level " + std::to_string(level));
      }
      Answer(player, "tutorial_levels");
    }
    EXPECT_TRUE(IsCompleted(NoviceGuideSection::TipChapter));
    EXPECT_TRUE(IsCompleted(NoviceGuideSection::TipChapter_1001));
  });
}

/// From the level of the friends the mail button stands fourth in the left column, as high as the hint on the chapters:
/// the hint stands right of the column, so that no button there lies under its words, at every shape of screen.
TEST(Tutorial, TheChaptersHintLeavesTheLeftColumnInSight) {
  World world{With({{NoviceGuideSection::TipChapter, 0}, {NoviceGuideSection::TipChapter_1001, 0}}).AtLevel(4)};
  world.Play([](Player& player) {
    player.WaitUntil([&] {
      const Handle<Node> hint = player.Find("NoviceGuide_Chapters");
      return hint && hint->ActiveInHierarchy();
    });
    const Handle<Node> hint = player.Find("NoviceGuide_Chapters");
    ForEachShapeAndLanguage(player, *hint, "tutorial_chapters_hint", [&](const Rect& bubble, int width, int height) {
      for (const char* widget :
           {"BaseCampUI/taskButton", "BaseCampUI/taskTrack", "BaseCampUI/chatSwitchButton", "BaseCampUI/friendButton",
            "BaseCampUI/mailButton", "BaseCampUI/chapterButton", "BaseCampUI/defensiveEntranceButton"}) {
        EXPECT_FALSE(bubble.Overlaps(RectOf(*player.Find(widget)))) << widget << " at " << width << " x " << height;
      }
      const Rect chapters = RectOf(*player.Find("BaseCampUI/chapterButton"));
      const Vec2 arrow = RectOf(*hint->FindDescendant("arrow")).Center();
      EXPECT_TRUE(chapters.min.x < arrow.x && arrow.x < chapters.max.x && chapters.max.y < arrow.y)
          << "the arrow at " << arrow.x << ", " << arrow.y;
    });
  });
}

/// The mystery box's hint stays until a box is bought; from the level of the month cards their button stands third in
/// the column above the box, and the hint leaves it in sight as it does the rest of the column and the bars.
TEST(Tutorial, TheMysteryBoxHintLeavesTheRightColumnInSight) {
  World world{With({{NoviceGuideSection::BlindBoxUnlock, 0}}).AtLevel(5)};
  world.Play([](Player& player) {
    player.WaitUntil([&] {
      const Handle<Node> hint = player.Find("NoviceGuide_BlindBox");
      return hint && hint->ActiveInHierarchy();
    });
    const Handle<Node> hint = player.Find("NoviceGuide_BlindBox");
    ForEachShapeAndLanguage(player, *hint, "tutorial_box_hint", [&](const Rect& bubble, int width, int height) {
      for (const char* widget :
           {"BaseCampUI/giftButton", "BaseCampUI/lotteryButton", "BaseCampUI/monthCardButton",
            "BaseCampUI/blindBoxGenerateComponents", "BaseCampUI/preCollectGoldBar", "BaseCampUI/diamondBar"}) {
        EXPECT_FALSE(bubble.Overlaps(RectOf(*player.Find(widget)))) << widget << " at " << width << " x " << height;
      }
    });
  });
}

/// The Lottery's hint and the mystery box's both stay until their button is used, so a player past the level of the
/// box may read both at once: from the level of the gifts the Lottery stands second in the column above the box, and
/// the words of the two hints keep apart, and apart from the box's own bubble, which opens beside the box now and then.
TEST(Tutorial, TheLotteryAndMysteryBoxHintsLeaveEachOtherWhole) {
  World world{With({{NoviceGuideSection::BlindBoxUnlock, 0}, {NoviceGuideSection::Lottery, 0}})
                  .AtLevel(5)
                  .WithMonsters(kEgg + 1, 1, 0)};
  world.Play([](Player& player) {
    player.WaitUntil([&] {
      const Handle<Node> box = player.Find("NoviceGuide_BlindBox");
      const Handle<Node> lottery = player.Find("NoviceGuide_Lottery");
      return box && box->ActiveInHierarchy() && lottery && lottery->ActiveInHierarchy();
    });
    const Node& lottery = *player.Find("NoviceGuide_Lottery");
    ForEachShapeAndLanguage(player, *player.Find("NoviceGuide_BlindBox"), "tutorial_box_and_lottery_hints",
                            [&](const Rect& bubble, int width, int height) {
                              const Rect other = RectOf(*lottery.FindDescendant("hintBubble"));
                              EXPECT_FALSE(bubble.Overlaps(other)) << width << " x " << height;
                            });
    const Node& hint = *player.Find("NoviceGuide_BlindBox")->FindDescendant("hintBubble");
    for (const int language : {TableDataMgr::LanguageID_CN, TableDataMgr::LanGuageID_EN}) {
      Speak(language);
      const Handle<Node> own = player.Find("BaseCampUI/messageDialogueWindow");
      player.WaitUntil([&] { return own->LocalScale().y >= 1; }, 60s);
      player.Shot(Format("tutorial_box_hint_and_bubble_{0}", language));
      EXPECT_FALSE(RectOf(hint).Overlaps(RectOf(*own))) << language;
      player.WaitUntil([&] { return own->LocalScale().y < 1; }, 60s);
    }
  });
}

TEST(Tutorial, ARepairThatWasLeftHalfDoneIsTakenUpAgain) {
  World{With({{NoviceGuideSection::RepairTower, 13020}}).WithDiscovered({kLog + 1})}.Play([](Player& player) {
    player.RunFor(2s);
    RepairTheTower(player);
  });
}

/// In either shape of window the ruin takes the first tap wherever a player may put it: on the ruin's middle, where its
/// arrow points, just under it on its base, on its stones and on its sign; and it opens its menu with the arrow on
/// Repair. Upright its sign stood under the frame along the view's side, which took the tap.
TEST(Tutorial, TheRuinTakesATapWhereItsArrowPointsInEitherShape) {
  // Places on the ruin's picture, as shares of its width and height from its lower left corner.
  struct Place {
    const char* name;
    Vec2 share;
  };
  static constexpr Place kPlaces[] = {
      {"its stones", {0.32f, 0.55f}}, {"its sign", {0.74f, 0.68f}}, {"its base", {0.5f, 0.3f}}};
  for (const auto& [width, height] : {std::pair{1334, 750}, std::pair{750, 1334}}) {
    for (int place = -2; place < std::ssize(kPlaces); ++place) {
      World world{With({{NoviceGuideSection::RepairTower, 13020}}).WithDiscovered({kLog + 1})};
      world.Launch([&](Player& player) {
        Screen::SetSize(width, height);
        EnterGame(player);
        player.WaitUntil([] {
          const auto arrows = PoolMgr_TutorialArrow.Live();
          return !arrows.empty() && arrows.front()->GetNode().ActiveInHierarchy() &&
                 !ScreenGestureTool::IsCameraMoving();
        });
        player.RunFor(1s);
        if (place == -2) player.Shot(Format("tutorial_ruin_{0}x{1}", width, height));
        const Loan<MapObject> ruin = FindOnMap(IdAt(kRuinCell));
        const Camera& camera = *ScreenGestureTool::MapCamera();
        std::string where = place == -2 ? "its middle" : "just under its middle";
        Vec3 pointed = ruin->LogicPosition() - Vec3(0, place == -2 ? 0.f : 0.5f, 0);
        if (place >= 0) {
          const Rect picture = ruin->GetNode().GetComponentInChildren<SpriteRenderer>()->WorldBounds();
          where = kPlaces[place].name;
          pointed = Vec3(picture.min + kPlaces[place].share * picture.Size(), 0);
        }
        const Vec2 tapped(camera.WorldToScreenPoint(pointed));
        ASSERT_TRUE(Rect::FromSize({0, 0}, Screen::Size()).Contains(tapped)) << where << " is out of sight";
        player.Tap(tapped);
        player.RunFor(1s);
        const Handle<Node> arrow = player.Find("TutorialArrow");
        EXPECT_TRUE(arrow && arrow->Parent()->GetComponent<Button>())
            << "a tap on " << where << " at " << tapped.x << ", " << tapped.y << " opens no menu at " << width << " x "
            << height;
      });
    }
  }
}

/// Waits for the lottery's hint. Its words hold for as long as it stays, its arrow points at the button to tap from its
/// left, with the words under the arrow, and the HUD's bars along the top leave its words whole.
void SeeTheLotteryHint(Player& player, const std::string& shot) {
  player.WaitUntil([&] {
    const Handle<Node> hint = player.Find("NoviceGuide_Lottery");
    return hint && hint->ActiveInHierarchy();
  });
  player.RunFor(1s);
  player.Shot(shot);
  const Handle<Node> hint = player.Find("NoviceGuide_Lottery");
  const auto rectOf = [&](const Node& node) { return node.GetComponent<RectTransform>()->ScreenRect(); };
  const Rect button = rectOf(*player.Find("BaseCampUI/lotteryButton"));
  const Rect bubble = rectOf(*hint->FindDescendant("hintBubble"));
  const Rect arrowRect = rectOf(*hint->FindDescendant("arrow"));
  const Vec2 arrow = arrowRect.Center();
  EXPECT_LT(arrow.x, button.min.x);
  EXPECT_TRUE(button.min.y < arrow.y && arrow.y < button.max.y);
  EXPECT_TRUE(bubble.min.x < arrow.x && arrow.x < bubble.max.x && bubble.max.y < arrow.y);
  EXPECT_FALSE(bubble.Overlaps(button));
  for (const char* bar : {"BaseCampUI/preCollectGoldBar", "BaseCampUI/goldBar", "BaseCampUI/diamondBar"})
    EXPECT_FALSE(bubble.Overlaps(rectOf(*player.Find(bar)))) << bar;

  // The toast of the gold that the mines dig, which rests under their bar and rises to it, and the hint leave each
  // other whole.
  player.WaitUntil([] { return !thirdLevelTipPool.Live().empty(); }, 60s);
  player.Shot(shot + "_mines_toast");
  const Rect toast = rectOf(thirdLevelTipPool.Live().back()->panel->GetNode());
  EXPECT_FALSE(bubble.Overlaps(toast) || arrowRect.Overlaps(toast));
}

/// Below the level of the gifts the lottery's button heads its column, under the bars along the top.
TEST(Tutorial, TheLotteryHintAtTheHeadOfItsColumnKeepsClearOfTheBarsAndTheMinesToast) {
  World{With({{NoviceGuideSection::Lottery, 0}}).AtLevel(2).WithMonsters(kEgg + 1, 1, 0)}.Play([](Player& player) {
    SeeTheLotteryHint(player, "tutorial_lottery_first_in_column");
    EXPECT_FALSE(player.Find("BaseCampUI/giftButton"));
  });
}

/// Where a widget comes in the drawing of the tree under the root: a canvas draws its nodes depth first, in order.
int DrawingPlace(const Node& root, const Node& widget) {
  int place = 0;
  std::function<bool(const Node&)> walk = [&](const Node& node) {
    if (&node == &widget) return true;
    ++place;
    for (const Handle<Node>& child : node.Children()) {
      if (walk(*child)) return true;
    }
    return false;
  };
  return walk(root) ? place : -1;
}

/// While the festival or the hatching runs, its entrance stands left of the Lottery, where the hint's arrow points
/// from: the arrow is drawn over the entrances, which it would otherwise hide behind.
TEST(Tutorial, TheLotteryHintsArrowLiesOverTheEntrancesOfActivities) {
  World{With({{NoviceGuideSection::Lottery, 0}}).AtLevel(8).WithMonsters(kEgg + 1, 1, 0)}.Play([](Player& player) {
    GameMgr::GameNetMgr().Send(cmd::ManageCmdGetActivityData, ActivityModel::ServerCallBackHandler());
    player.WaitUntil([&] {
      const Handle<Node> hint = player.Find("NoviceGuide_Lottery");
      const Handle<Node> entrance = player.Find("BaseCampUI/hatchingEntrance");
      return hint && hint->ActiveInHierarchy() && entrance && entrance->ActiveInHierarchy();
    });
    player.RunFor(1s);
    player.Shot("tutorial_lottery_beside_activities");
    const Node& hud = *player.Find("BaseCampUI");
    const Node& arrow = *player.Find("NoviceGuide_Lottery")->FindDescendant("arrow");
    // Depth first, the whole of an entrance comes before the arrow when the entrance itself does.
    for (const char* entrance : {"BaseCampUI/festivalEntrance", "BaseCampUI/hatchingEntrance"}) {
      EXPECT_LT(DrawingPlace(hud, *player.Find(entrance)), DrawingPlace(hud, arrow)) << entrance << " covers the arrow";
    }
  });
}

bool IsShownOnScreen(const Player& player, std::string_view overlay) {
  const Handle<Node> shown = player.Find(overlay);
  return shown && shown->ActiveInHierarchy();
}

/// The hint of that step on the attack screen, once it shows whole within the window.
Handle<Node> HintOnAttackScreen(Player& player, std::string_view overlay,
                                Player::Where where = Player::Where::current()) {
  Handle<Node> hint;
  player.WaitUntil(
      [&] {
        hint = player.Find(std::string(overlay) + "/hintBubble");
        return hint && hint->ActiveInHierarchy();
      },
      5s, where);
  player.RunFor(500ms);
  const Rect window = player.Find("AttackUI/paper")->GetComponent<RectTransform>()->ScreenRect();
  const Rect bubble = hint->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(bubble.Intersection(window), bubble) << overlay << " leaves the window at " << where.line();
  return hint;
}

/// For a while, no banner or toast that shows lies over the words or the arrow of the hint.
void ExpectNoPassingLineOver(Player& player, std::string_view overlay, std::chrono::milliseconds span) {
  const auto covers = [&](const Node& line) {
    const Handle<Node> hint = player.Find(overlay);
    if (!hint || !hint->ActiveInHierarchy()) return false;
    const Rect rect = RectOf(line);
    for (const char* part : {"hintBubble", "arrow"}) {
      const Handle<Node> shown = hint->FindDescendant(part);
      if (shown && shown->ActiveInHierarchy() && RectOf(*shown).Overlaps(rect)) return true;
    }
    return false;
  };
  for (auto run = 0ms; run < span; run += 250ms) {
    for (const auto& banner : secondLevelTipPool.Live()) {
      if (banner->panel->Alpha() > 0)
        EXPECT_FALSE(covers(banner->panel->GetNode())) << "\"" << banner->text->Text() << "\" covers " << overlay;
    }
    for (const auto& toast : thirdLevelTipPool.Live()) {
      if (toast->panel->Alpha() > 0)
        EXPECT_FALSE(covers(toast->panel->GetNode())) << "\"" << toast->text->Text() << "\" covers " << overlay;
    }
    player.RunFor(250ms);
  }
}

/// After the training the army is taught where it is: the words say that training is over, an arrow leads from the
/// chapters to the raids and another to their Armies button, and the army editor finishes the lesson.
void FollowTheArmyLesson(Player& player, const std::string& shot) {
  ExpectInSight(player, "AttackUI/pvpButton");
  Answer(player, shot + "_over");
  if (UIMgr::GetUI<AttackUICtrl>()->pveContent->GetNode().ActiveInHierarchy()) {
    const Handle<Node> hint = HintOnAttackScreen(player, "NoviceGuide_Raids");
    EXPECT_FALSE(RectOf(*player.Find("AttackUI/pvpButton")).Overlaps(RectOf(*hint)));
    player.Shot(shot + "_to_raids");
    // The last monster of the camp may lie down in the den meanwhile, and a toast come.
    AnimMgr::ShowSecondLevelTip(L10Mgr::GetText(201000032));
    AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(213000068));
    player.RunFor(1s);
    player.Shot(shot + "_to_raids_with_lines");
    ExpectNoPassingLineOver(player, "NoviceGuide_Raids", 6s);
    player.Tap("AttackUI/pvpButton");
    player.RunFor(1s);
  }
  EXPECT_FALSE(IsShownOnScreen(player, "NoviceGuide_Raids")) << "the arrow to the raids stays on the raids";
  const Handle<Node> hint = HintOnAttackScreen(player, "NoviceGuide_Army");
  player.Shot(shot + "_to_army");
  // Clear of the buttons, and of the star reward's stars and rewards.
  for (const std::string_view widget :
       {"AttackUI/editorButton", "AttackUI/matchButton", "AttackUI/rankingDetailButton", "AttackUI/starList",
        "AttackUI/rewardIcon0", "AttackUI/rewardCount0", "AttackUI/rewardIcon1", "AttackUI/rewardCount1",
        "AttackUI/rankingIcon", "AttackUI/trophyCount"}) {
    EXPECT_FALSE(RectOf(*player.Find(widget)).Overlaps(RectOf(*hint))) << "the hint covers " << widget;
  }
  EXPECT_TRUE(IsRunning(NoviceGuideSection::EditLineup));
  player.Tap("AttackUI/editorButton");
  player.WaitUntil([&] { return player.CanTap("EditArmyUI/closeButton"); });
  player.RunFor(1s);
  const auto editor = UIMgr::GetUI<EditArmyUICtrl>();
  for (int taps = 0; taps < 10 && IsRunning(NoviceGuideSection::EditLineup) && editor->scrollView->GetItem(0); ++taps) {
    player.Tap(editor->scrollView->GetItem(0)->GetNode());
    player.RunFor(300ms);
  }
  player.Shot(shot + "_taught");
  EXPECT_TRUE(IsCompleted(NoviceGuideSection::EditLineup));
  player.Tap("EditArmyUI/closeButton");
  player.RunFor(1s);
  EXPECT_FALSE(IsShownOnScreen(player, "NoviceGuide_Army")) << "the hint stays after the lesson";
  EXPECT_TRUE(player.CanTap("AttackUI/closeButton"));
}

TEST(Tutorial, TheLotteryAndTheArmyAreShownWhenTheirTimeComes) {
  // A monster without energy goes to sleep at once, and then every monster is asleep.
  World world{With({{NoviceGuideSection::Lottery, 0}, {NoviceGuideSection::EditLineup, 30010}})
                  .AtLevel(8)
                  .WithMonsters(kEgg + 1, 1, 0)
                  .Edited([](SavedGame& game) {
                    for (int id = 1001; id <= 1005; ++id)
                      (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(1);
                  })};
  world.Play([](Player& player) {
    SeeTheLotteryHint(player, "tutorial_lottery");
    player.Tap("BaseCampUI/lotteryButton");
    for (const std::string_view widget : {"LotteryStoreUI/backButton", "LotteryStoreUI/prizeDesText"})
      ExpectInSight(player, widget);
    AnswerAfterTheHint(player, "tutorial_first_draw", "NoviceGuide_TalkUnderBars",
                       {"LotteryStoreUI/freeButton", "LotteryStoreUI/sixButton"});
    EXPECT_TRUE(IsCompleted(NoviceGuideSection::Lottery));
    player.Tap("LotteryStoreUI/backButton");
    player.RunFor(1s);

    // The army's guide, begun after the last training fight and cut short there, goes on in the raids. Its words
    // leave the window's title in sight, and their hint stands on the window's paper, however tall the screen is.
    player.Tap("BaseCampUI/chapterButton");
    player.WaitUntil([&] {
      const Handle<Node> hint = player.Find("NoviceGuide_TalkAbove/describe");
      return hint && hint->ActiveInHierarchy();
    });
    const std::pair shown{Screen::Width(), Screen::Height()};
    for (const auto& [width, height] : {std::pair{1000, 750}, std::pair{1800, 750}, shown}) {
      Screen::SetSize(width, height);
      player.RunFor(500ms);
      player.Shot(Format("tutorial_army_{0}x{1}", width, height));
      ExpectInSight(player, "AttackUI/titlePlate");
      const auto rect = [&](std::string_view name) {
        return player.Find(name)->GetComponent<RectTransform>()->ScreenRect();
      };
      const Rect hint = rect("NoviceGuide_TalkAbove/describe"), paper = rect("AttackUI/paper");
      EXPECT_FALSE(hint.Overlaps(rect("AttackUI/titlePlate"))) << "the hint covers the title at " << width;
      EXPECT_EQ(hint.Intersection(paper), hint) << "the hint leaves the window's paper at " << width;
    }
    FollowTheArmyLesson(player, "tutorial_army");
  });
}

/// Wins a fight level from the attack screen's list, with its army led as the level teaches.
void WinFightLevel(Player& player, int level) {
  AttackUICtrl& screen = *UIMgr::GetUI<AttackUICtrl>();
  const auto isInView = [&] {
    const auto slot = screen.pveContent->SlotOf(level);
    const float height = slot ? slot->itemButton->GetRect().ScreenRect().Center().y : 0;
    return height > 120 && height < 560;
  };
  for (int drags = 0; drags < 20 && !isInView(); ++drags) player.Drag({750, 450}, {750, 250});
  player.Tap(screen.pveContent->SlotOf(level)->itemButton->GetNode());
  player.RunFor(500ms);
  player.Tap("chapterStart");
  player.WaitUntil([] { return BattleSystem::CurrentProgress() == BattleProgress::Reconnoiter; });
  player.RunFor(3s);
  if (player.CanTap("tryButton")) {
    player.RunFor(5s);
    player.Tap("tryButton");
    player.RunFor(2s);
  }
  DeployTheArmyWithThought(player);
  for (int i = 0; i < 120 && BattleSystem::IsUndecided(); ++i) player.Skip(5s);
  ASSERT_FALSE(BattleSystem::IsUndecided()) << "the battle lasts longer than ten minutes";
  ASSERT_GE(BattleSystem::BattleData().StarRating(), 1);
  player.WaitUntil([&] { return player.CanTap("confirmCanvas/confirmButton"); });
  player.RunFor(500ms);
  player.Tap("confirmCanvas/confirmButton");
}

TEST(Tutorial, WinningTheLastTrainingFightLeadsToTheArmy) {
  constexpr int kArmy[] = {520307, 520107, 520506, 520207, 520406};
  Account account = With({{NoviceGuideSection::EditLineup, 0}}).AtLevel(15);
  for (const int id : kArmy) account = account.WithMonsters(id);
  World world{account.Edited([&](SavedGame& game) {
    for (int id = 1; id <= 8; ++id) (*game.mutable_level()->mutable_normal()->mutable_levelmap())[id].set_finish(true);
    for (int id = 1001; id <= 1004; ++id) (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(2);
    auto& armies = *game.mutable_defensive()->mutable_battlearray();
    armies.clear_list();
    data::BattleArrayInfo& army = *armies.add_list();
    for (const int id : kArmy) army.add_monsterlist()->set_monsterid(id);
  })};
  world.Play([](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.Tap("BaseCampUI/chapterButton");
    player.WaitUntil([&] { return player.CanTap("AttackUI/closeButton"); });
    player.RunFor(1s);
    EXPECT_EQ(StateOf(NoviceGuideSection::EditLineup), NoviceGuideState::Locked) << "a level is still without a star";
    WinFightLevel(player, 1005);

    // Back on the list, the raids are open and the army is taught.
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && UIMgr::IsOpen<AttackUICtrl>(); });
    EXPECT_TRUE(ChapterModel::AllGuideChapterCompleted());
    EXPECT_TRUE(IsRunning(NoviceGuideSection::EditLineup));
    FollowTheArmyLesson(player, "tutorial_army_after_win");
  });
}

/// Back on the list after a training fight, the next fight stands in the list's view, its arrow over it.
TEST(Tutorial, AfterATrainingFightTheListShowsTheNextWithItsArrow) {
  World world{
      With({{NoviceGuideSection::EditLineup, 0}}).AtLevel(15).WithMonsters(kEgg + 1).Edited([&](SavedGame& game) {
        for (int id = 1; id <= 8; ++id)
          (*game.mutable_level()->mutable_normal()->mutable_levelmap())[id].set_finish(true);
        for (int id = 1001; id <= 1003; ++id)
          (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(2);
      })};
  world.Play([](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    player.Tap("BaseCampUI/chapterButton");
    player.WaitUntil([&] { return player.CanTap("AttackUI/closeButton"); });
    player.RunFor(1s);
    WinFightLevel(player, 1004);
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && UIMgr::IsOpen<AttackUICtrl>(); });
    player.RunFor(1s);
    player.Shot("tutorial_next_fight");
    const AttackUICtrl& screen = *UIMgr::GetUI<AttackUICtrl>();
    const Handle<LevelSlot> next = screen.pveContent->SlotOf(1005);
    ASSERT_TRUE(next) << "the next fight's row is not drawn";
    const Rect list = screen.pveContent->kDScrollView->GetRect().ScreenRect();
    const Rect slot = next->itemButton->GetRect().ScreenRect();
    EXPECT_EQ(slot.Intersection(list), slot) << "the next fight lies outside the list's view";
    const Handle<Node> arrow = next->GetNode().FindDescendant("arrowTrans");
    ASSERT_TRUE(arrow && arrow->ActiveInHierarchy()) << "the next fight has no arrow";
    const Rect pointer = arrow->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(pointer.Intersection(list), pointer) << "the arrow lies outside the list's view";
  });
}

TEST(Tutorial, APlayerWhoFindsTheRaidsUnaidedIsNotTaughtTheArmy) {
  World world{With({{NoviceGuideSection::EditLineup, 0}}).AtLevel(8).WithMonsters(kEgg + 1).Edited([](SavedGame& game) {
    for (int id = 1001; id <= 1005; ++id) (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(1);
  })};
  world.Play([](Player& player) {
    player.Tap("BaseCampUI/chapterButton");
    player.WaitUntil([&] { return player.CanTap("AttackUI/closeButton"); }, 5s);
    player.RunFor(1s);
    EXPECT_FALSE(player.CanTap("forwardButton"));
    EXPECT_TRUE(IsCompleted(NoviceGuideSection::EditLineup));
  });
}

TEST(Tutorial, LostEggsAndUnknownStepsHoldNobodyUp) {
  World world{With({{NoviceGuideSection::SyntheticWorldTreeSeed, 90010}, {NoviceGuideSection::BlindBoxUnlock, 777}})
                  .WithClearedCamp()
                  .AtLevel(4)};
  world.Play([](Player& player) {
    player.RunFor(2s);
    player.Shot("tutorial_blind_box");
    EXPECT_TRUE(IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed));
    EXPECT_EQ(CurrentStep(NoviceGuideSection::BlindBoxUnlock), 100000);
    EXPECT_TRUE(player.CanTap("blindBoxButton"));
  });
}

/// How high over its foot the keep's bar stands at most: over its roof, below the tip of its flag.
constexpr float kKeepBarHeight = 6.5f;

/// The words of a step's bubble, and the mask that takes the taps around it.
struct Bubble {
  Handle<Label> words;
  Handle<Node> mask;
};

Bubble BubbleOf(int step) {
  const Handle<Node> overlay = GetGuide(step)->overlay;
  return {overlay->FindDescendant("describe_show")->GetComponent<Label>(), overlay->FindDescendant("maskButton")};
}

TEST(Tutorial, ATapOnABubbleWhoseWordsHaveNotShownShowsThemFirst) {
  World world;
  world.Play([](Player& player) {
    // A line that passes by itself.
    Reach(player, Defensive_10010);
    player.RunFor(300ms);
    const Bubble line = BubbleOf(Defensive_10010);
    EXPECT_EQ(line.words->Alpha(), 0);
    player.Tap(*line.mask);
    player.RunFor(100ms);
    EXPECT_EQ(line.words->Alpha(), 1);

    // A line that waits for an answer: the first tap shows it, with its button, and the second answers.
    Reach(player, Defensive_10040);
    player.RunFor(300ms);
    const Bubble question = BubbleOf(Defensive_10040);
    player.Tap(*question.mask);
    player.RunFor(100ms);
    EXPECT_EQ(CurrentStep(NoviceGuideSection::Defensive), Defensive_10040);
    EXPECT_EQ(question.words->Alpha(), 1);
    EXPECT_TRUE(player.CanTap("forwardButton"));
    player.Tap(*question.mask);
    player.RunFor(100ms);
    EXPECT_NE(CurrentStep(NoviceGuideSection::Defensive), Defensive_10040);
    // Its button leaves with the words, rather than standing alone in an empty bubble.
    EXPECT_FALSE(player.CanTap("forwardButton"));

    // The hint to tap comes low beside the bubble, not over the map of which the words speak.
    Answer(player, "tutorial_raider");
    Reach(player, Defensive_10080);
    const Handle<Node> overlay = GetGuide(Defensive_10080)->overlay;
    const Handle<Node> hint = overlay->FindDescendant("describe");
    player.WaitUntil([&] { return hint->ActiveInHierarchy(); }, 5s);
    player.RunFor(500ms);
    player.Shot("tutorial_tap_hint");
    const Rect hintArea = hint->GetComponent<RectTransform>()->ScreenRect();
    const Rect bubble = overlay->FindDescendant("dialog")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_LE(hintArea.max.y, bubble.max.y);
    EXPECT_GE(hintArea.min.x, bubble.max.x);

    // The keep that the raiders strike wears its bar over its roof, not high above its flag.
    const Handle<MapObject> keep = MapMgr::BaseCampMapObject;
    ASSERT_TRUE(keep && keep->hpBar);
    const float barHeight = keep->hpBar->GetNode().Position().y - keep->GetNode().Position().y;
    EXPECT_LT(barHeight, kKeepBarHeight);
  });
}

/// As long as the frames of a busy machine were seen to last, and longer than the fade of a bubble's words.
constexpr Player::Seconds kBusyFrame = 400ms;

TEST(Tutorial, OnABusyMachineABubbleShowsWithItsWords) {
  World world;
  world.Play([](Player& player) {
    // A line that passes by itself, one that waits for its answer, and the raider's from the other side.
    for (const int step : {Defensive_10010, Defensive_10040, Defensive_10060}) {
      Reach(player, step);
      const Handle<Node> overlay = GetGuide(step)->overlay;
      const Handle<Image> bubble = overlay->FindDescendant("background")->GetComponent<Image>();
      const Handle<Label> words = overlay->FindDescendant("describe_show")->GetComponent<Label>();
      const bool answered = overlay->FindDescendant("forwardButton") != nullptr;
      const auto shown = [&] { return bubble->GetNode().ActiveInHierarchy() && bubble->Alpha() > 0; };
      // From its entry to its exit, whenever the bubble is drawn, so are its words, whole.
      int frames = 0;
      for (bool seen = false; !seen || shown(); ++frames) {
        ASSERT_LT(frames, 20) << "step " << step;
        player.RunFor(kBusyFrame, kBusyFrame);
        if (!shown()) continue;
        seen = true;
        EXPECT_EQ(words->Alpha(), 1) << "step " << step << ", frame " << frames;
        if (!answered || CurrentStep(NoviceGuideSection::Defensive) != step) continue;
        EXPECT_TRUE(player.CanTap("forwardButton")) << "step " << step << ", frame " << frames;
        player.Tap("forwardButton");
      }
    }
  });
}

/// The step of section 11 that points at the task button, beside which the tracked task stands.
constexpr int kTasksHint = 110000;

/// A cleared camp of three eggs whose lessons have come to the first merge.
Account UpToTheTasksHint() {
  return With({{NoviceGuideSection::SyntheticWorldTreeSeed, 0}, {kNextTask, 0}})
      .WithClearedCamp()
      .With(kEgg, {{9, 9}, {10, 9}, {12, 10}});
}

/// Makes the merge that the lesson shows, which brings on the hint on the tasks.
void ReachTheTasksHint(Player& player) {
  Reach(player, 90000);
  Answer(player, "");
  const MergeHint move = ShownDrag(player);
  DragCell(player, move.from, move.to);
  Reach(player, kTasksHint);
}

TEST(Tutorial, TheHintOnTheTasksLeavesTheTrackedTaskInSight) {
  World world{UpToTheTasksHint()};
  world.Play([](Player& player) {
    ReachTheTasksHint(player);
    const Handle<Node> overlay = GetGuide(kTasksHint)->overlay;
    for (const auto& [width, height] :
         {std::pair{1334, 750}, std::pair{1624, 750}, std::pair{1000, 750}, std::pair{1330, 570}}) {
      Screen::SetSize(width, height);
      for (const int language : {TableDataMgr::LanGuageID_EN, TableDataMgr::LanguageID_CN}) {
        Speak(language);
        player.RunFor(1s);
        player.Shot(Format("tutorial_tasks_hint_{0}x{1}_{2}", width, height, language));
        const Rect task = player.Find("BaseCampUI/taskTrack")->GetComponent<RectTransform>()->ScreenRect();
        const Rect hint = overlay->FindDescendant("hintBubble")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FALSE(hint.Overlaps(task)) << width << " x " << height << " in " << language << ": the hint's top at "
                                          << hint.max.y << ", the task's foot at " << task.min.y;
      }
    }
    Speak(TableDataMgr::LanGuageID_EN);
  });
}

/// Where each seal's tip in the camp stands, on the screen: the point of its canvas, which moves to keep the tip clear.
std::vector<Vec2> SealTipsAt() {
  std::vector<Vec2> tips;
  for (const auto& tip : PoolMgr_SeallockTipComponent.Live()) {
    const Vec3 at = tip->GetNode().FindDescendant("tipCanvas")->Position();
    tips.push_back(Vec2(ScreenGestureTool::MapCamera()->WorldToScreenPoint(at)));
  }
  return tips;
}

/// Where each seal's tip in the camp draws, but its rays, on the screen.
std::vector<Rect> SealTipsDrawn() {
  RectTransform::FlushLayout();
  std::vector<Rect> tips;
  for (const auto& tip : PoolMgr_SeallockTipComponent.Live()) {
    std::optional<Rect> drawn;
    for (const Handle<Graphic>& graphic : tip->GetNode().GetComponentsInChildren<Graphic>()) {
      if (!graphic->GetNode().ActiveInHierarchy() || graphic->GetNode().Name() == "lightTrans") continue;
      const Rect rect = graphic->GetComponent<RectTransform>()->ScreenRect();
      drawn = drawn ? drawn->Union(rect) : rect;
    }
    if (drawn) tips.push_back(*drawn);
  }
  return tips;
}

// A lesson's words lie over the map as the display does, but they are no button, counter or bar of it: a seal's tip
// that the hint on the tasks covers stays over its area rather than stand across the camp, over open land, until the
// hint goes.
TEST(Tutorial, ASealsTipStaysOverItsAreaUnderTheHintOnTheTasks) {
  World world{UpToTheTasksHint()};
  world.Play([](Player& player) {
    ReachTheTasksHint(player);
    player.RunFor(1s);
    player.Shot("seal_tips_under_the_tasks_hint");
    const Rect hint =
        GetGuide(kTasksHint)->overlay->FindDescendant("hintBubble")->GetComponent<RectTransform>()->ScreenRect();
    const std::vector<Vec2> underTheHint = SealTipsAt();
    HideTheGuide(kTasksHint);
    player.RunFor(500ms);
    const std::vector<Vec2> alone = SealTipsAt();
    const std::vector<Rect> drawn = SealTipsDrawn();
    ASSERT_EQ(underTheHint.size(), alone.size());
    EXPECT_TRUE(std::ranges::any_of(drawn, [&](const Rect& tip) { return tip.Overlaps(hint); }))
        << "no seal's tip lies where the hint stands";
    for (size_t i = 0; i < alone.size(); ++i) {
      EXPECT_NEAR(underTheHint[i].x, alone[i].x, 1) << "tip " << i;
      EXPECT_NEAR(underTheHint[i].y, alone[i].y, 1) << "tip " << i;
    }
  });
}

/// What a finger on the middle of the cell takes up: a creature, the companion or a floating thing that happens to
/// pass by is looked through.
Loan<MapObject> FrontAt(Point cell) {
  const LayerMask pickable = ~Layers::Mask({ComUtil::L_MAP_LAND}) & ScreenGestureTool::MapCamera()->cullingMask;
  for (const Handle<Collider2D>& collider :
       Physics2D::OverlapPointAll(MapMgr::GetPointCenterPosition(cell), pickable)) {
    const Loan<MapObject> object = MapObjectOf(collider->GetNode());
    if (object && !object->Data()->IsMonster() && !object->Data()->basicTableData->detachGrid) return object;
  }
  return {};
}

/// The cells that a hint may name: the mergeable objects and the empty ground.
std::vector<Point> HintableCells() {
  std::vector<Point> cells = MapMgr::GroundEmptyList();
  for (const auto& [id, objects] : MapMgr::CanMergeMapObjectDic()) {
    for (const Loan<MapObject>& object : objects) cells.push_back(object->StaticPos());
  }
  return cells;
}

void ClaimFromTheList(Player& player, const std::string& item) {
  player.WaitUntil([&] { return player.CanTap(item + "/recieveButton"); });
  player.Tap(item + "/recieveButton");
  player.WaitUntil([&] { return player.CanTap("GainNewObjectUI/confirmButton"); });
  player.Tap("GainNewObjectUI/confirmButton");
  player.RunFor(1s);
}

// After the first lesson the camp shows, without words, a merge to make. Each cell that it may name is in sight, and
// a finger that does what the hand shows makes the merge. The keep covers only dead land.
TEST(Tutorial, TheHintAfterTheFirstTasksShowsAMoveInSight) {
  World world;
  world.Play([](Player& player) {
    WatchTheRaid(player);
    Travel(player, "baseCampEntranceButton", GameState::MainScene);
    Answer(player, "");
    const MergeHint lesson = ShownDrag(player);
    DragCell(player, lesson.from, lesson.to);
    player.WaitUntil([] { return IsCompleted(NoviceGuideSection::SyntheticWorldTreeSeed); }, 3s);
    player.RunFor(3s);
    player.Tap("BaseCampUI/taskButton");
    ClaimFromTheList(player, "item1");
    ClaimFromTheList(player, "item2");
    player.Tap("BaseCampTaskUI/closeButton");
    player.RunFor(1s);

    for (const Point cell : HintableCells()) {
      const Loan<MapObject> front = FrontAt(cell);
      EXPECT_TRUE(!front || front == MapMgr::GetEntity(cell))
          << cell.ToString() << " lies behind " << front->MapObjectName() << ", which the player cannot see through";
    }

    const MergeHint hint = ShownDrag(player);
    player.Shot("tutorial_first_hint");
    const int merging = IdAt(hint.from);
    const int before = CountOnMap(merging);
    BringIntoView(player, hint.from, hint.to);
    player.Press(ScreenPointOf(hint.from));
    player.MoveTo(ScreenPointOf(hint.to), 500ms);
    player.Step();
    player.Release();
    player.RunFor(2s);
    EXPECT_LT(CountOnMap(merging), before)
        << "the move " << hint.from.ToString() << " to " << hint.to.ToString() << " that the hand shows merges nothing";

    // The keep opens with the first repair. Its card names the gate with the level that the last two digits of its id
    // give, as for every object.
    TapObject(player, FindOnMap(kKeepGate));
    player.RunFor(500ms);
    player.Shot("tutorial_keep_gate");
    EXPECT_EQ(player.Find("objectInfoPanel/nameText")->GetComponent<Label>()->Text(),
              "Gate to the Keep <color=#BFEB54>- Lv.16</color> ");
    const auto toasts = thirdLevelTipPool.Live();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.front()->text->Text(), L10Mgr::GetText(TextId{290900002}));
  });
}

}  // namespace
