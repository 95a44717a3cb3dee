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

void Release(const LevelTableData& level, Vec2 position, float speed) {
  const auto item = TableDataMgr::RandomOutput(level.windItems);
  const Loan<MapObject> object = item ? MapMgr::AddOneMapObject_Floating(item->id, Vec3(position, 0)) : nullptr;
  if (!object) return;
  object->flySpeed = speed;
  object->UpdateFlyObjectDer();
}

/// Releases a batch of objects now and then, one at a time.
class FlyBuilderClass {
 public:
  explicit FlyBuilderClass(Ref<const LevelTableData> level) : level_(std::move(level)) {}

  /// Nothing flies before the first batch is due.
  void StartOnceOutput() {
    speed_ = TableDataMgr::GetRandomValueFloat(level_->windOutputSpeed);
    outPutCount_ = TableDataMgr::GetRandomValue(level_->windOutputCount);
    WaitForBatch();
  }

  void StopTimer() {
    TimerMgr::CloseIfOpen(stageOutputTimer_);
    TimerMgr::CloseIfOpen(onceOutputTimer_);
  }

 private:
  void WaitForBatch() {
    stageOutputTimer_ = TimerMgr::StartOneTimerWithSecond(kBatchSeconds, [this] { StageOutputTimerCallBack(); }, true);
  }

  void StageOutputTimerCallBack() {
    outPutCount_ += kBatchSize;
    WaitForBatch();
    if (TimerMgr::GetTimerStatus(onceOutputTimer_) == TimerStatus::Closed) OnceOutputTimerCallBack();
  }

  void OnceOutputTimerCallBack() {
    if (outPutCount_-- <= 0) return;
    BuildOneMapObject();
    const float seconds = TableDataMgr::GetRandomValueFloat(level_->windOutputInterval);
    onceOutputTimer_ = TimerMgr::StartOneTimerWithSecond(seconds, [this] { OnceOutputTimerCallBack(); }, true);
  }

  /// High up, beyond the left edge of the map.
  void BuildOneMapObject() const {
    if (GameMgr::editorTerrain) return;
    const TileMap& land = MapMgr::LandTile();
    Release(*level_, {-1.5f * land.MapWidth(), Random::Range(1.2f, 1.5f) * land.MapHeight()}, speed_);
  }

  Ref<const LevelTableData> level_;
  float speed_ = 0;
  int outPutCount_ = 0;  ///< Still to release; a finished batch leaves it at -1.
  int stageOutputTimer_ = 0;
  int onceOutputTimer_ = 0;
};

std::optional<FlyBuilderClass> builder;

/// A builder for the level, which has not started.
FlyBuilderClass& BuildBuilderData(Ref<const LevelTableData> level) { return builder.emplace(std::move(level)); }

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
  StopTimer();
  const auto level = TableDataMgr::GetSingleLevelTableData(levelIndex);
  if (level && !level->windItems.empty()) BuildBuilderData(level).StartOnceOutput();
}

void StopTimer() {
  if (builder) builder->StopTimer();
  builder.reset();
}

void DebugUIBuild() {
  const auto level = TableDataMgr::TryGetSingleLevelTableData(GameMgr::MapIndex());
  if (!level || level->windItems.empty()) return AnimMgr::ShowThirdLevelTip("改图集不存在飞絮产出");
  StopTimer();
  BuildBuilderData(level);
  Release(*level, ScreenGestureTool::MapCameraPos(), TableDataMgr::GetRandomValueFloat(level->windOutputSpeed));
}

}  // namespace FlyMapObjectModel

void RegisterFlyMapObjectModel() { ModelMgr::RegisterModel({.Initialize = FlyMapObjectModel::Initialize}); }
