/*
 * Drives the map manager from one component in the scene. On waking, MapHost finds the loaders and
 * listens for changes of game state; after that its updates run the creatures, take new objects
 * into play and save the map. Objects that appear during play wait in tempMapObjectList until the
 * frame's update empties it through EnterPlay, which registers, animates and counts them. The
 * functions at the end set the switches that the updates read, so a change takes effect the next
 * time an update checks them.
 */
#include "game/map/manager/map_mgr.h"

#include "base/debug.h"
#include "engine/input/input.h"
#include "game/account/analytics/analytics_sdk_mgr.h"
#include "game/account/analytics/attribution_mgr.h"
#include "game/activities/merge_activity_model.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/companion/vuzi_entity.h"
#include "game/creatures/fly_objects.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/status_machine.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/map_switching.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/store/map_db_writer.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "game/tasks/task_mgr.h"

namespace MapMgr {
namespace {

constexpr int kNoviceBoxType = 7323;

bool isShowMapObjectFlag = false;

void ChangeMapObjectFlagState() {
  isShowMapObjectFlag = !isShowMapObjectFlag;
  for (const auto& [point, flag] : mapObjectFlagDict) {
    // A label may be gone while its point is still in the dictionary, so empty entries are passed
    // over.
    if (flag) flag->SetActive(isShowMapObjectFlag);
  }
}

// Creatures count only in the base camp, and only as owned. Other objects count three ways, in the
// base camp and on the defence map. A new object in a chapter or a battle therefore moves no task
// here.
void CountForTasks(const MapObjectGameData& data, GameState state) {
  const auto count = [&](TaskType type) { TaskMgr::UpdateTask(type, data.basicTableData, 1); };
  if (data.IsMonster()) {
    if (state == GameState::MainScene) count(TaskType::Have_Item);
  } else if (state == GameState::MainScene || state == GameState::FightDefMap) {
    count(TaskType::Get_Item);
    count(TaskType::Have_Item);
    count(TaskType::Same_Type_Build_Reach_Appoint_Level_Count);
  }
}

// Brings one queued object into play. It joins the lists before MapObjectBecomeAvailable, so code
// that runs from there can already find it. The state and the record are read once at the start
// and used throughout.
void EnterPlay(const Loan<MapObject>& object) {
  const GameState state = GameMgr::GetGameState();
  const Ref<MapObjectGameData> data = object->Data();
  MapObjectClassification_Add_All(object);
  MapObjectClassification_Add_Purified(object);
  MapObjectBecomeAvailable(object);
  if (state == GameState::MainScene && data->IsMonster()) MergeActivityModel::TryCompleteMergeActivity(data);
  PoolMgr_ObjectTip::ShowMapObjectTip(object);

  if (state != GameState::FightingScene) {
    // Blind boxes and the novice box drop in, and other objects get the newborn animation unless
    // they are locked. In a battle nothing is animated.
    if (data->IsBlindBox() || data->IsOfType(kNoviceBoxType)) {
      AnimMgr::PlayComeDownAnimation(object);
    } else if (object->CurrentStatus != StatusName::Lock) {
      AnimMgr::PlayNewbornAnimation(object);
    }
  }
  CountForTasks(*data, state);
}

/// A chapter is played from local data, so its load goes on without the server.
void ForEachOnlineLoader(void (MapLoadBase::*operation)()) {
  // The chapter's loader is left out on purpose. Loaders that the scene lacks are null and are
  // skipped below.
  const Handle<MapLoadBase> loaders[] = {baseCampLoad, fightDefMapLoad, fightLoad, visitBaseCampLoad,
                                         visitFightDefMapLoad};
  for (const Handle<MapLoadBase>& loader : loaders) {
    if (loader) (*loader.*operation)();
  }
}

void StartAnalytics() {
  AnalyticsSdkMgr::Initialization();
  AnalyticsSdkMgr::OnEvent("模块名_事件名");
  AnalyticsSdkMgr::OnEvent("登录_点击登录按钮");
  AttributionMgr::SendAttributionEventRepeat(AttributionEventName::ModleName_EventName);
  AttributionMgr::SendAttributionEventRepeat(AttributionEventName::Test_Test1);
}

/// Gives the manager its loaders and the frame's updates.
class MapHost : public Component {
 private:
  // Loaders can sit on inactive nodes, so the search includes those; without that they would stay
  // null. Instance and the loaders are set before the listeners are added, because the handlers
  // may need them.
  void OnAwake() override {
    Instance = this;
    const Node& root = GetNode();
    baseCampLoad = root.GetComponentInChildren<MapLoad_BaseCampMap>(Inactive::Include);
    fightDefMapLoad = root.GetComponentInChildren<MapLoad_DefSceneMap>(Inactive::Include);
    chapterLoad = root.GetComponentInChildren<MapLoad_Chapter>(Inactive::Include);
    fightLoad = root.GetComponentInChildren<MapLoad_Fight>(Inactive::Include);
    visitBaseCampLoad = root.GetComponentInChildren<MapLoad_VisitOtherBaseCampMap>(Inactive::Include);
    visitFightDefMapLoad = root.GetComponentInChildren<MapLoad_VisitOtherFightDefMap>(Inactive::Include);
    entityPoolParent = root.Find("entityPoolParent");

    GameMgr::OnGameStateEnter.Add(this, GameStateChangeHandler);
    GameMgr::OnGameStateLeave.Add(this, GameStateLeaveHandler);
    AwakeStatusMachine();
    PoolMgr_ObjectTip::InitObjectTipDic();
    StartAnalytics();
    AwakeSleepingMgr();
  }

  void OnStart() override {
    GestureMgr::Event_Tap.Add(this, FingerTapHandler);
    // A dropped connection pauses the loads so that they can go on after the reconnection. A
    // deliberate disconnection stops them.
    ModelMgr::RegisterDisconnect({.OnAutoDisconnected = [] { ForEachOnlineLoader(&MapLoadBase::Pause); },
                                  .OnAutoReconnection = [] { ForEachOnlineLoader(&MapLoadBase::Continue); },
                                  .OnManualDisconnected = [] { ForEachOnlineLoader(&MapLoadBase::StopMapLoad); }});
  }

  // Creatures act before the queue is emptied, so an object that joins in this frame is first
  // updated by the status machine in the next one. The switch holds back only the status machine;
  // flying objects, the queue and sleepers are handled in every frame.
  void OnUpdate() override {
    if (Input::GetKeyDown(Key::A)) ChangeMapObjectFlagState();
    if (statusMachineSwitch && GameMgr::GetGameState() != GameState::FightingScene) UpdateStatusMachine();
    CheckFlyObjectReachBorder();
    AddMapObjectReference_InGame();
    UpdateSleepMgr();
  }

  // Unlike the creatures' update, this has no exception for battles: the companion keeps moving
  // there as long as the switch is on.
  void OnFixedUpdate() override {
    if (statusMachineSwitch) VuziStateMachineFixedUpdate();
  }

  // Saving comes in the late update, after the frame's changes, and runs while either map may be
  // saved.
  void OnLateUpdate() override {
    if (baseCampDBCanTiming || chapterDBCanTiming) TimingUpdateDB();
  }
};

REGISTER_COMPONENT(MapHost)

}  // namespace

// Turns on saving for the current map only. In a state that is neither the base camp nor a chapter
// no save flag is set, but the creatures still start to act.
void AutoSaveAndStatusMachineOpen() {
  if (GameMgr::GetGameState() == GameState::MainScene) baseCampDBCanTiming = true;
  if (GameMgr::GetGameState() == GameState::ChapterScene) chapterDBCanTiming = true;
  statusMachineSwitch = true;
}

void AutoSaveAndStatusMachineOff() {
  ChapterAutoSaveOff();
  statusMachineSwitch = false;
}

// Clears both flags in spite of its name, so the base camp stops saving too. Creatures go on
// acting, which is the difference from AutoSaveAndStatusMachineOff.
void ChapterAutoSaveOff() { baseCampDBCanTiming = chapterDBCanTiming = false; }

// Runs until the queue is empty, so objects queued on the way join in the same call: if A queues B
// while entering play, B follows at once.
void AddMapObjectReference_InGame() {
  // One at a time, since taking an object into play can queue or remove others.
  while (!tempMapObjectList.empty()) {
    const Loan<MapObject> object = tempMapObjectList.front();
    // The entry is taken out before the object enters play. If the object is removed during
    // EnterPlay, RemoveMapObjectReference_ClearMap no longer finds it here and takes it off the
    // lists it has joined.
    tempMapObjectList.erase(tempMapObjectList.begin());
    if (object) Debug::Contain([&] { EnterPlay(object); });
  }
}

}  // namespace MapMgr
