/*
 * Releases floating objects from a level's wind items while a chapter is open. A finished map load
 * builds and starts a builder, and leaving the game state stops it. The builder runs two timers:
 * one adds a batch to a shared count at intervals, the other releases objects one by one until the
 * count runs out. Both callbacks hold the builder's address, so the timers must be closed before
 * it is replaced or destroyed.
 */
#include "game/weather/fly_map_object_model.h"

#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/creatures/fly_objects.h"
#include "game/hud/tips.h"
#include "game/map/input/gesture_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/view/map_object.h"
#include "tables/rolls.h"
#include "tables/table_data_mgr.h"

namespace FlyMapObjectModel {
namespace {

constexpr float kBatchSeconds = 50;
constexpr int kBatchSize = 10;

void Release(std::string_view items, Vec2 position, float speed) {
  const auto item = TableDataMgr::RandomOutput(items);
  const Loan<MapObject> object = item ? MapMgr::AddOneMapObject_Floating(item->id, Vec3(position, 0)) : nullptr;
  if (!object) return;
  object->flySpeed = speed;
  object->UpdateFlyObjectDer();
}

/// Releases a batch of objects now and then, one at a time.
class FlyBuilderClass {
 public:
  explicit FlyBuilderClass(const LevelTableData& level)
      : buildItems(level.windItems),
        outputSpeed(level.windOutputSpeed),
        outputRange(level.windOutputCount),
        outputObjectInterval(level.windOutputInterval) {}

  /// Nothing flies before the first batch is due.
  void StartOnceOutput() {
    // Drawn once per builder, so its objects all fly at the same speed.
    speed = TableDataMgr::GetRandomValueFloat(outputSpeed);
    outPutCount = TableDataMgr::GetRandomValue(outputRange);
    WaitForBatch();
  }

  void StopTimer() {
    TimerMgr::CloseIfOpen(stageOutputTimer);
    TimerMgr::CloseIfOpen(onceOutputTimer);
  }

 private:
  void WaitForBatch() {
    const float seconds = TableDataMgr::GetRandomValueFloat(outputInterval);
    stageOutputTimer = TimerMgr::StartOneTimerWithSecond(seconds, [this] { StageOutputTimerCallBack(); }, true);
  }

  void StageOutputTimerCallBack() {
    // Adds to what is left, the count drawn at the start included: a draw of 5 makes the first
    // batch 15. After a finished batch the sum is -1 + 10 = 9.
    outPutCount += kBatchSize;
    WaitForBatch();
    // If a release is still pending, the larger count simply prolongs that chain. A second chain
    // would overwrite the only timer id, and StopTimer could then close just one of them.
    if (TimerMgr::GetTimerStatus(onceOutputTimer) == TimerStatus::Closed) OnceOutputTimerCallBack();
  }

  void OnceOutputTimerCallBack() {
    // The call that finds nothing left starts no timer, which ends the chain until the next batch.
    // The first object of a batch comes at once, and the interval applies only after it.
    if (outPutCount-- <= 0) return;
    BuildOneMapObject();
    const float seconds = TableDataMgr::GetRandomValueFloat(outputObjectInterval);
    onceOutputTimer = TimerMgr::StartOneTimerWithSecond(seconds, [this] { OnceOutputTimerCallBack(); }, true);
  }

  /// High up, beyond the left edge of the map.
  void BuildOneMapObject() const {
    // Only the object is skipped; the count and the timers go on as usual.
    if (GameMgr::editorTerrain) return;
    const TileMap& land = MapMgr::LandTile();
    Release(buildItems, {-1.5f * land.MapWidth(), Random::Range(1.2f, 1.5f) * land.MapHeight()}, speed);
  }

  std::string buildItems;
  std::optional<Range> outputSpeed;
  // Both ends are equal, so the wait between batches does not vary.
  std::optional<Range> outputInterval = Range{kBatchSeconds, kBatchSeconds};
  /// The objects of the first batch.
  std::optional<Range> outputRange;
  /// The seconds between two objects.
  std::optional<Range> outputObjectInterval;
  int stageOutputTimer = 0;
  int onceOutputTimer = 0;
  int outPutCount = 0;  ///< Still to release; a finished batch leaves it at -1.
  float speed = 0;
};

// Emplacing destroys the previous builder, so both callers run StopTimer first.
std::optional<FlyBuilderClass> builder;

/// A builder for the level, which has not started.
FlyBuilderClass& BuildBuilderData(const LevelTableData& level) { return builder.emplace(level); }

void OnMapLoadFinish() {
  if (GameMgr::GetGameState() == GameState::ChapterScene) ChapterInit(GameMgr::MapIndex());
}

void Initialize() {
  GestureMgr::Event_Pinch.Add(&MapMgr::UpdateAllFlyListDer);
  ScreenGestureTool::Event_DragNoJuge.Add(&MapMgr::UpdateAllFlyListDer);
  MapMgr::OnMapLoadFinish.Add(&OnMapLoadFinish);
  GameMgr::OnGameStateLeave.Add(&StopTimer);
}

}  // namespace

void ChapterInit(int levelIndex) {
  // Comes before the lookup, so that a level without wind also ends the wind of the one before.
  StopTimer();
  const auto level = TableDataMgr::GetSingleLevelTableData(levelIndex);
  if (level && !level->windItems.empty()) BuildBuilderData(*level).StartOnceOutput();
}

void StopTimer() {
  if (builder) builder->StopTimer();
  builder.reset();
}

void DebugUIBuild() {
  const auto level = TableDataMgr::TryGetSingleLevelTableData(GameMgr::MapIndex());
  // Returns before StopTimer, so a level without wind items gets only the tip.
  if (!level || level->windItems.empty()) return AnimMgr::ShowThirdLevelTip("改图集不存在飞絮产出");
  StopTimer();
  // Built but not started: no batches follow the single object until ChapterInit runs again.
  BuildBuilderData(*level);
  Release(level->windItems, ScreenGestureTool::MapCameraPos(),
          TableDataMgr::GetRandomValueFloat(level->windOutputSpeed));
}

}  // namespace FlyMapObjectModel

void RegisterFlyMapObjectModel() { ModelMgr::RegisterModel({.Initialize = FlyMapObjectModel::Initialize}); }
