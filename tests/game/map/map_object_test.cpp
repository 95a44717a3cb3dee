/*
 * Stands single objects, made from their templates, on hand-made cells and checks how they look
 * and what they allow while no map runs. Make joins a new record to a new view, and PutOn chooses
 * the land beneath. A test then calls the object's own display and animation methods, or the
 * handlers that a map status runs on entry and exit, and reads the result from the view or the
 * record.
 */
#include "game/map/view/map_object.h"

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/object_offsets.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/merge/pausing_statuses.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/output_placement.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "resources/res_mgr.h"
#include "support/ui/interface_test.h"

namespace {

// Ids of rows in the map object table. Make also uses an id, written as text, as the name of the
// template.
constexpr int kSprout = 100101;
constexpr int kSpawner = 100105;  // every 240 to 360 s of online time
constexpr int kSnapper = 302101;
constexpr int kMossling = 520302;
constexpr int kWell = 600201;
constexpr int kLootBall = 600603;
constexpr int kEggNest = 700001;

class MapObjectTest : public InterfaceTest {
 protected:
  MapObjectTest() {
    TimerMgr::ResetSeverTimestamp(1'800'000'000'000, 0);
    GameMgr::SetGameState(GameState::MainScene);
    MapMgr::statusMachineSwitch = false;  // no map runs, whatever an earlier test has left
    const Handle<Camera> camera = Scene::Find("UICamera")->GetComponent<Camera>();
    camera->background = Color::FromHex(0x93d94e);
    // The size is half the view's height, so 14 units show from top to bottom, enough for the four
    // rows of a sheet of objects.
    camera->SetOrthographicSize(7);
  }

  // The game state is global and would otherwise carry over into the tests that follow.
  ~MapObjectTest() override { GameMgr::SetGameState(GameState::Login); }

  /// On a healthy cell of its own, unless it floats.
  static Handle<MapObject> Make(int id, Vec2 position = Vec2(0)) {
    const Handle<MapObject> object = Templates::Instantiate(std::to_string(id))->GetComponent<MapObject>();
    object->AssignmentData(MapMgr::CreateEntityGameData(id));
    object->GetNode().SetPosition(Vec3(position, position.y));
    // What floats rests on no cell, so its list of cells is left as it is.
    if (!object->Data()->IsFloatingObject()) PutOn(*object, MapGridState::UnlockAndCured);
    return object;
  }

  // Swaps the land for one new cell, even under an object that covers more. The look is not
  // refreshed here: a test that needs it calls the matching display method afterwards.
  static void PutOn(MapObject& object, MapGridState state, int deadLevel = 0) {
    const auto cell = MakeRef<MapGrid>(MakeRef<MapGridData>());
    cell->data->InitGridData(state, 0, deadLevel);
    object.StaticMapGridList() = {cell};
  }

  static Ref<const DeadLandTableData> DeadLand(int level) { return TableDataMgr::GetSingleDeadLandTableData(level); }
};

TEST_F(MapObjectTest, EveryObjectHasABodyThatCanBeTouchedAndTheFigureItsKindNeeds) {
  constexpr int kColumns = 8;
  constexpr int kPerSheet = 4 * kColumns;
  std::vector<Handle<MapObject>> sheet;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    SCOPED_TRACE(row->id);
    const int place = static_cast<int>(sheet.size());
    // Eight columns, 3 apart, run from -10.5 to 10.5, and four rows, 3.3 apart, from 3.4 down to
    // -6.5. Place 9, for example, is column 1 of row 1, at (-7.5, 0.1).
    const auto object =
        sheet.emplace_back(Make(row->id, Vec2(place % kColumns * 3 - 10.5f, 3.4f - place / kColumns * 3.3f)));
    ASSERT_TRUE(object->EntityTransform());
    EXPECT_TRUE(object->entityCollider->OverlapPoint(object->topInTransform->Position()));
    const MapObjectGameData& data = *object->Data();
    if (data.IsMonster() || data.IsChapterEnemy() || data.IsBomb() || data.IsTaskNpc() ||
        data.CombatUnitType() == CombatUnitEnum::Tower) {
      EXPECT_TRUE(object->skeletonAnimation);
    }
    // The checks above have run for this object by now; only the picture waits for a full sheet of
    // 32.
    if (sheet.size() < kPerSheet) continue;
    Shot(Format("objects_to_{0}", row->id));
    // The exchange empties the sheet while the loop still owns the old handles, so the next object
    // gets place 0 again.
    for (const Handle<MapObject>& shown : std::exchange(sheet, {})) shown->GetNode().Destroy();
    Step();
  }
}

TEST_F(MapObjectTest, DeadLandGreysAnObjectWhichThenJoinsMergesButStartsNone) {
  // On land of this level an object is hidden altogether and takes no part in merges, unlike on
  // level 1 below, where it shows in grey.
  constexpr int kMysteryLevel = 6;
  const Handle<MapObject> sprout = Make(kSprout);
  PutOn(*sprout, MapGridState::Locked);
  sprout->DisplayAsLock();
  EXPECT_FALSE(sprout->ActiveSelf());

  sprout->SetActive(true);
  PutOn(*sprout, MapGridState::UnlockButDead, kMysteryLevel);
  sprout->DisplayAsUnlockButDead(DeadLand(kMysteryLevel));
  EXPECT_FALSE(sprout->ActiveSelf());
  EXPECT_FALSE(sprout->CanParticipateMerge());

  PutOn(*sprout, MapGridState::UnlockButDead, 1);
  sprout->DisplayAsUnlockButDead(DeadLand(1));
  EXPECT_TRUE(sprout->ActiveSelf());
  EXPECT_FALSE(sprout->entityCollider->Enabled());
  EXPECT_TRUE(sprout->CanParticipateMerge());
  // It may be drawn into a merge, but can neither begin one nor be handled.
  EXPECT_FALSE(sprout->CanMerge() || sprout->CanOperation());
  sprout->DisplayAsUnLockAndCured();  // as when another cell of a large object heals
  // The land beneath decides, not the name of the call: the only cell is still dead, so the object
  // stays grey. The same call below, on a cured cell, gives the full colours.
  EXPECT_EQ(sprout->spriteRenderer->shading.hsv, Vec3(0, 0.2f, 0.7f));

  PutOn(*sprout, MapGridState::UnlockAndCured);
  sprout->DisplayAsUnLockAndCured();
  EXPECT_EQ(sprout->spriteRenderer->shading.hsv, Vec3(0, 1, 1));
  EXPECT_TRUE(sprout->CanMerge() && sprout->CanOperation() && sprout->entityCollider->Enabled());
  // The status weighs more than the land: on cured ground a locked object still cannot merge or be
  // handled, yet it goes on blocking merges.
  sprout->CurrentStatus = StatusName::Lock;
  EXPECT_FALSE(sprout->CanMerge() || sprout->CanOperation());
  EXPECT_TRUE(sprout->CanBlockMerge());
}

TEST_F(MapObjectTest, ANestLosesAnEggWithEachTap) {
  const Handle<MapObject> nest = Make(kEggNest);
  // The count is set by hand and the view follows it. The step from 2 to 0 shows that several eggs
  // can go at one refresh, and that an empty nest keeps none.
  for (const int left : {3, 2, 0}) {
    nest->Data()->clickOutputCurrentMount = left;
    nest->StartClickOutObjectDisplay();
    EXPECT_EQ(nest->EntityTransform()->Find("EggGroup")->GetComponentsInChildren<SpriteRenderer>().size(), left);
  }
}

TEST_F(MapObjectTest, ALootBallShowsItsContentsInTurnHoweverOftenItIsEnabled) {
  const Handle<MapObject> ball = Make(kLootBall);
  ball->Data()->storeDataList = {{kSprout, 1}, {kWell, 1}, {kEggNest, 1}};
  ball->EnableMapObject();
  // A second enable must not set a second timer going beside the first, or the icons below would
  // come round too fast.
  ball->EnableMapObject();
  const Handle<SpriteRenderer> icon = ball->GetNode().Find("trophyIcon")->GetComponent<SpriteRenderer>();
  // The turn starts with the last entry of the list and then wraps round to the first. Each wait
  // of 2.1 s lets exactly one change of icon happen.
  for (const int id : {kEggNest, kSprout, kWell}) {
    EXPECT_EQ(icon->GetSprite()->name, std::to_string(id));
    RunFor(2100ms);
  }
  ball->ClearMapObject();
  RunFor(3s);  // a timer that went on would find no data
}

TEST_F(MapObjectTest, AFollowerSpitsItsOutputOutEvenIfADragInterruptsIt) {
  const Handle<MapObject> snapper = Make(kSnapper);
  const Handle<MapObject> output = Make(kMossling);
  snapper->EnableMapObject();
  snapper->StartProduceOutputForFollower({.buildMapObject = {output}});
  // This breaks into the animation of the output, which is already made but still hidden. The
  // output must appear all the same, so it cannot depend on that animation playing to its end.
  snapper->InteractiveAnimationEnter(Make(kWell));
  EXPECT_EQ(snapper->skeletonAnimation->Current(), "noeat");
  EXPECT_FALSE(output->ActiveSelf());
  AllowError("地图加载阶段不允许进行状态的切换");  // no map runs
  RunFor(1s);
  EXPECT_TRUE(output->ActiveSelf());
  EXPECT_EQ(snapper->skeletonAnimation->Current(), "idle");
}

TEST_F(MapObjectTest, AGoldMineShowsHowFullItIs) {
  const Handle<MapObject> mine = Make(470101);
  // The stages are fifths, and the first has no number. 0.2 still belongs to the first, 0.5 lies
  // in the third, between 0.4 and 0.6, and 1 is the fifth.
  for (const auto& [progress, stage] : {std::pair{0.f, "idle"}, {0.2f, "idle"}, {0.5f, "idle3"}, {1.f, "idle5"}}) {
    mine->RefreshFixOutPutSkeletonAnimation(progress);
    EXPECT_EQ(mine->skeletonAnimation->Current(), stage);
  }
}

TEST_F(MapObjectTest, ACopyStandsLikeItsSourceAndComesBackUnfaded) {
  using namespace CopyMapObjectPropertiesModel;
  const Handle<MapObject> source = Make(kMossling, {2, 3});
  source->SetMapObjectSortingLayer("Floating", 7);
  // Two copies of one source, got in different ways, because the clearing below must take back
  // this one and leave the tapped one.
  const Loan<MapObject> copy = GetSellOrDeleteEffectList(source);
  const Loan<MapObject> tapped = GetClickMapObject(source);
  EXPECT_EQ(copy->GetNode().Position(), source->GetNode().Position());
  EXPECT_EQ(copy->GetLayer().order, 7);
  // A copy has a record of its own, so changes to it do not reach the source's.
  EXPECT_NE(copy->Data(), source->Data());
  EXPECT_FALSE(copy->CanOperation() || copy->entityCollider->Enabled());

  // The loan is empty once the copy has been taken back, so this handle is kept to recognise the
  // same instance when it is lent again.
  const Handle<MapObject> instance = copy;
  // Leaves the copy faded out on its return, so that the white found at the end must come from a
  // reset.
  copy->skeletonAnimation->SetColor(Colors::kClear);
  RecycleOneMapobject(source);
  ClearAllCopyMapObject();
  EXPECT_TRUE(source->ActiveSelf() && tapped && !copy);
  EXPECT_EQ(CopyMapObject(source), instance);
  EXPECT_EQ(instance->skeletonAnimation->GetColor(), Colors::kWhite);
}

TEST_F(MapObjectTest, AHintToTapStaysAndAGreetingFades) {
  const Handle<MapObject> well = Make(kWell, {-5, 0});
  const Handle<MapObject> monster = Make(kMossling);
  const Handle<MapObject> sprout = Make(kSprout, {4, 0});
  for (const Handle<MapObject>& object : {well, monster, sprout}) PoolMgr_ObjectTip::ShowMapObjectTip(object);
  ASSERT_TRUE(well->ShowObjectTip() && monster->ShowObjectTip());
  EXPECT_FALSE(sprout->ShowObjectTip());

  // The ball is here for the picture alone; nothing below asks about it.
  const Handle<MapObject> ball = Make(kLootBall, {7, 0});
  ball->Data()->storeDataList = {{kSprout, 1}};
  ball->EnableMapObject();
  RunFor(4s);
  Shot("object_tips");
  EXPECT_TRUE(monster->GetObjectTip()->ActiveSelf());
  // The greeting still shows after 4 s and is gone after 6, while the well's hint has no such end.
  RunFor(2s);
  EXPECT_FALSE(monster->GetObjectTip()->ActiveSelf());
  EXPECT_TRUE(well->GetObjectTip()->ActiveSelf());

  // Taken before the clearing, after which the well has no tip to show.
  const Handle<ObjectTip> tip = well->GetObjectTip();
  well->ClearMapObject();
  EXPECT_FALSE(tip->ActiveSelf() || well->ShowObjectTip());
}

TEST_F(MapObjectTest, ABusyObjectHoldsItsTimersStillOnlyWhileItStandsOnCuredLand) {
  using Handler = void (*)(Loan<MapObject>);
  // Each status is a pair of handlers with the same signature, so one loop puts all four through
  // the same three cases.
  const std::pair<Handler, Handler> statuses[] = {{MapMgr::MergeStatusEnter, MapMgr::MergeStatusQuit},
                                                  {MapMgr::MergeAnimationStatusEnter, MapMgr::MergeAnimationStatusQuit},
                                                  {MapMgr::LockStatusEnter, MapMgr::LockStatusQuit},
                                                  {MapMgr::DragStatusEnter, MapMgr::DragStatusQuit}};
  struct Case {
    MapGridState onEntry, onLeaving;
    int spawnsWhileBusy, spawnsOnLeaving;
  };
  // Nothing runs on dead land, so there is nothing to hold; and what was held on cured land stays held if it leaves
  // the status on dead land.
  const Case cases[] = {{MapGridState::UnlockAndCured, MapGridState::UnlockAndCured, 0, 1},
                        {MapGridState::UnlockButDead, MapGridState::UnlockButDead, 1, 1},
                        {MapGridState::UnlockAndCured, MapGridState::UnlockButDead, 0, 0}};
  // The timers run alike on every map; on the camp a spawn also waits for the game connection, which an object alone
  // has none of, so these hold their spawner on a chapter's map.
  GameMgr::SetGameState(GameState::ChapterScene);
  for (const auto& [enter, quit] : statuses) {
    for (const Case& c : cases) {
      const Handle<MapObject> spawner = Make(kSpawner);
      PutOn(*spawner, c.onEntry, 1);
      int spawns = 0;
      spawner->Data()->DerivativeTimerOverEvent.Add([&] { ++spawns; });
      spawner->Data()->EnableGameData();
      enter(spawner);
      // Longer than the greatest interval of 360 s, so a spawner that is not held must have fired
      // by now.
      Skip(400s);
      EXPECT_EQ(spawns, c.spawnsWhileBusy);
      // The land is changed between the two handlers, because leaving depends on the land at that
      // moment and not on what it was at entry.
      PutOn(*spawner, c.onLeaving, 1);
      quit(spawner);
      RunFor(200ms);
      // The count runs on from the start of the case: 1 and then 1 on dead land means no second
      // spawn, and 0 and then 1 means the held one came.
      EXPECT_EQ(spawns, c.spawnsOnLeaving);
      spawner->ClearMapObject();
    }
  }
}

TEST_F(MapObjectTest, AKindsMeasuresComeFromItsTemplateButAnOffsetThatTheMapFiledFirstStands) {
  // This is the template itself and not an instance, so its values are the ones the measures
  // should return.
  const Handle<MapObject> mossling = ResMgr::Load<MapObject>(std::to_string(kMossling));
  ASSERT_TRUE(mossling->skeletonAnimation && mossling->topTransform);
  EXPECT_EQ(ComUtil::GetMonsterSkeleton(kMossling), mossling->skeletonAnimation->Data());
  EXPECT_EQ(ComUtil::GetMonsterTopTransfrom(kMossling), mossling->topTransform->LocalPosition());
  EXPECT_EQ(ComUtil::GetMapObjectOffset(kMossling), mossling->skeletonAnimation->GetNode().LocalPosition());

  // Filed before the template is measured, by whichever measure asks first; the second filing is too late.
  const Vec3 filed{0.25f, 0.5f, 0};
  for (const int id : {kEggNest, kLootBall}) {
    ComUtil::AddMapObjectOffset(id, filed);
    ComUtil::AddMapObjectOffset(id, Vec3(9));
  }
  // Each kind is first measured through a different call, as either may be what loads the template
  // and could overwrite the offset already filed.
  ComUtil::GetMonsterSkeleton(kEggNest);
  ComUtil::GetMonsterTopTransfrom(kLootBall);
  for (const int id : {kEggNest, kLootBall}) EXPECT_EQ(ComUtil::GetMapObjectOffset(id), filed) << id;
}

}  // namespace
