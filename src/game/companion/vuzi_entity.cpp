/*
 * Creates the companions of the current map, drives their state machines and takes them down
 * again, and keeps the lists of food, houses and open cells that their choices draw on. Each
 * companion is a map object holding a shared record, and vuziDict lists them for the other
 * functions. Food moves from the feed list to the eating list when it is handed out, and back on a
 * refresh. One timer at a time brings up the next saying while the player's own companion is idle.
 */
#include "game/companion/vuzi_entity.h"

#include "base/debug.h"
#include "base/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/animation/message_dialogue_window_in_map.h"
#include "game/app/game_mgr.h"
#include "game/companion/skin_model.h"
#include "game/companion/vuzi_choices.h"
#include "game/companion/vuzi_model.h"
#include "game/creatures/semicircle_menu.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/drawing_order.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/object_pools.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/map/model/game_data_factory.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "game/tutorial/novice_guide_system.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sorting_order_tag.h"

namespace MapMgr {
namespace {

constexpr int kTapEvent = 11005;
constexpr float kSayingSeconds = 35;
constexpr float kBubbleWidth = 6;
/// The companion stands on a cell's near corner, and so in front of what stands on the cell.
constexpr int kLeadOverCell = 2;
constexpr Point kFords[] = {{5, 10}, {6, 12}, {6, 13}, {12, 6}, {13, 6}, {18, 6}, {19, 6}};

/// The companions of the current map, in the order they were made; each object holds its record.
std::vector<Loan<MapObject>> vuziDict;
// A food item is handed out from the first list and waits in the second, so that it is not offered
// twice.
std::vector<Loan<MapObject>> vuziFeedList, vuziEatingList, vuziHouseList;
OrderedMap<Point, Ref<MapGrid>> vuziCanMoveList;
int sayingTimer = 0;

std::vector<Ref<VuziEatData>> RecordsOfScene() {
  switch (GameMgr::GetGameState()) {
    case GameState::MainScene:
    case GameState::VisitOthersBaseCamp:
    case GameState::FightDefMap:
    case GameState::VisitOthersFightDef:
      return VuziModel::VuziList();
    case GameState::FightingScene:
      return FightingSceneModel::Current().vuziList;
    default:
      // In any other game state no companion is made.
      return {};
  }
}

/// At its house, else at the keep, else anywhere.
Point HomeCell(const VuziEatData& record) {
  if (const Loan<MapObject> house = GetVuziHouse(record.OnlyId)) return house->StaticPos();
  if (const auto keeps = GetBaseCampObjects(); !keeps.empty()) return keeps.back()->StaticPos();
  const Ref<MapGrid> cell = GetCanMoveItem();
  return cell ? cell->GetPoint() : Point::kZero;
}

void CreateCompanion(const Ref<VuziEatData>& record) {
  const Ref<MapObjectGameData> data = CreateEntityGameData(record->Id);
  const Loan<MapObject> vuzi = GetInstanceById(data);
  data->onlyID = record->OnlyId;
  data->SetSkinUseData(SkinModel::GetServerSkin(record->Id, record->SkinId));
  vuziDict.push_back(vuzi);

  const Point home = HomeCell(*record);
  vuzi->SetStaticPos(home);
  // GetSelfVuzi reads the record of every listed companion, so it must be in place before anything
  // below asks for the player's own.
  vuzi->vuziEatData = record;
  vuzi->directionType = VuziDirectionType::RightDown;
  vuzi->skeletonAnimation->GetNode().GetOrAddComponent<SortingOrderTag>()->sortingOrder = kLeadOverCell;
  SetEntitySortingOrder(home, *vuzi);
  vuzi->GetNode().SetPosition(Vec3(Vec2(GetWorldPosByPoint(home)), 0));
  // An object that already has its machine keeps it.
  if (!vuzi->stateMachine) vuzi->InitVuziStateMachine();
  vuzi->ShowMapObjectSkin();
  vuzi->VuziShow();
  // Until that part of the tutorial is done, no state is started here.
  if (NoviceGuideSystem::IsCompleted(NoviceGuideSection::RepairTower)) SwichIdle(vuzi);
  // Comes last because a bubble is shown only if the player's companion is already listed and
  // idle.
  RefreshDialogueWindow(vuzi);
}

bool IsStrollGoal(const MapGrid& cell) {
  if (cell.State() != MapGridState::UnlockAndCured) return false;
  // An object over several cells counts only at the cell of its StaticPos, so it is one goal and
  // not several. A companion's house is never one.
  return !cell.entity || (cell.entity->StaticPos() == cell.GetPoint() && !cell.entity->Data()->IsVuziHouse());
}

}  // namespace

void CreateVuziEntity() {
  for (const Ref<VuziEatData>& record : RecordsOfScene()) CreateCompanion(record);
}

void RecycleVuziEntity() {
  // Closed first, so that no saying comes up for an object on its way to the pool.
  TimerMgr::CloseIfOpen(sayingTimer);
  // The list is emptied before the objects are taken down, so code that runs meanwhile finds no
  // companions.
  for (const Loan<MapObject>& vuzi : std::exchange(vuziDict, {})) {
    if (!vuzi) continue;
    vuzi->vuziMessageDialogue->Hide();
    // Leaves the current state while the object still has its companion data, which ClearVuzi
    // comes after.
    vuzi->stateMachine->StopState();
    vuzi->ClearVuzi();
    RecycleEntityToIdPool_OnlyLoadTemplate(vuzi);
  }
  vuziFeedList.clear();
  vuziHouseList.clear();
  vuziCanMoveList.clear();
  visitOtherProbabityValue = 0;
}

void VuziStateMachineFixedUpdate() {
  if (NoviceGuideMgr::DefensiveUpdate) return;
  // A state must not create or recycle companions from its update, since that would change the
  // list under this loop.
  for (const Loan<MapObject>& vuzi : vuziDict) vuzi->stateMachine->FixedUpdate();
}

const std::vector<Loan<MapObject>>& Companions() { return vuziDict; }

Loan<MapObject> GetSelfVuzi() {
  // Null when the map has no companion of the player.
  const auto own = std::ranges::find_if(vuziDict, [](const auto& vuzi) { return vuzi->vuziEatData->IsSelf(); });
  return own == vuziDict.end() ? nullptr : *own;
}

std::vector<Loan<MapObject>> GetBaseCampObjects() {
  std::vector<Loan<MapObject>> keeps = ObjectsOf(GroundEntityMapObjectDict());
  std::erase_if(keeps, [](const auto& object) { return !object->Data()->IsOfType(ObjectKind::kBaseCamp); });
  return keeps;
}

void AddVuziFeedList(Loan<MapObject> object) { vuziFeedList.push_back(object); }
void AddVuziHouseList(Loan<MapObject> object) { vuziHouseList.push_back(object); }

void RemoveVuziRelatedEntity(Loan<MapObject> object) {
  // An object may be in any of the lists or in none, so all three are searched.
  for (auto* list : {&vuziFeedList, &vuziHouseList, &vuziEatingList}) std::erase(*list, object);
}

void SetVuziCanMoveList(bool isAdd, const Ref<MapGrid>& grid) {
  // Adding a cell twice or removing an absent one is only logged. The cell is named by the object
  // on it, or by its coordinates if there is none.
  if (isAdd ? vuziCanMoveList.Add(grid->GetPoint(), grid) : vuziCanMoveList.erase(grid->GetPoint()) > 0) return;
  Debug::LogErrorFormat(isAdd ? "错误排查:乌兹可移动列表内已存在 {0} 但是调用了添加"
                              : "错误排查:乌兹可移动列表内不存在 {0} 但是调用了移除",
                        grid->land ? grid->land->GetNode().Name() : grid->GetPoint().ToString());
}

bool VuziCanMoveGrid(const Ref<MapGrid>& grid) { return std::ranges::count(kFords, grid->GetPoint()) > 0; }

bool HasVuziFeed() { return !vuziFeedList.empty(); }

Loan<MapObject> GetCanFeedItem() {
  // Takes the oldest purified item in the list and passes over empty handles.
  const auto food = std::ranges::find_if(vuziFeedList, [](const auto& item) { return item && item->IsPurified(); });
  if (food == vuziFeedList.end()) return {};
  // Copied before the erase, which ends the life of the element that the iterator points to.
  vuziEatingList.push_back(*food);
  vuziFeedList.erase(food);
  return vuziEatingList.back();
}

// Returned items go to the end, behind the food that is still waiting.
void RefreshVuziFeedList() { std::ranges::copy(std::exchange(vuziEatingList, {}), std::back_inserter(vuziFeedList)); }

Loan<MapObject> GetVuziHouse(int onlyId) {
  // Searched from the back, so the house added last wins if several share an id.
  const auto house = std::find_if(vuziHouseList.rbegin(), vuziHouseList.rend(),
                                  [&](const auto& item) { return item && item->Data()->onlyID == onlyId; });
  return house == vuziHouseList.rend() ? nullptr : *house;
}

Ref<MapGrid> GetCanMoveItem() {
  // A copy, so that filtering leaves the list of open cells whole. Each remaining cell is drawn
  // from it afresh at every call.
  std::vector<Ref<MapGrid>> cells = vuziCanMoveList.Values();
  std::erase_if(cells, [](const Ref<MapGrid>& cell) { return !IsStrollGoal(*cell); });
  return cells.empty() ? nullptr : Random::Pick(cells);
}

void VuziBeClick(Loan<MapObject> vuzi) {
  // Counted before the checks, so taps on other companions are recorded too.
  GameAnalysisMgr::GameAnalysisMethod(kTapEvent, PlayerModel::GameData().Level());
  const Ref<VuziEatData> record = vuzi->vuziEatData;
  if (!record || !record->IsSelf()) return;

  // A companion that cannot be fed has points stored, and the tap collects them.
  if (!record->CanFeed()) VuziModel::RequestReceiveVuziOutput(*record, vuzi->GetNode().Position());
  RefreshDialogueWindow(vuzi);
}

void RefreshDialogueWindow(Loan<MapObject> vuzi) {
  vuzi->vuziMessageDialogue->Hide();
  const Loan<MapObject> own = GetSelfVuzi();
  // The bubble is already hidden by now, so leaving here keeps it hidden. No new timer starts
  // either, and the sayings resume at the next call from elsewhere.
  if (GameMgr::GetGameState() != GameState::MainScene || !own || !own->stateMachine->InState(VuziBehavior::Idle))
    return;

  // The earlier timer is closed before another starts, so calls from taps and from the timer do
  // not add up.
  TimerMgr::CloseIfOpen(sayingTimer);
  // Nothing while a fan of buttons stands over the house, whose button the bubble would cover; the next saying comes.
  const std::string saying = MapMgr::IsSemicircleComponentOpen() ? "" : GetVuziSayMessage();
  if (!saying.empty()) vuzi->vuziMessageDialogue->Show(saying, kBubbleWidth, vuzi->vuziEatData->CanFeed());
  sayingTimer =
      TimerMgr::StartOneTimerWithSecond(kSayingSeconds, Guarded(vuzi, [vuzi] { RefreshDialogueWindow(vuzi); }), true);
}

std::string GetVuziSayMessage() {
  std::vector<int> sayings;
  for (const auto& tip : TableDataMgr::GetAllPetsTipTableData()) {
    if (tip->needLevel <= PlayerModel::GameData().Level()) sayings.push_back(tip->id);
  }
  // The id of a tip is also the id of its text. With no tip at the player's level the result is
  // empty, and no bubble is shown.
  return sayings.empty() ? "" : L10Mgr::GetText(Random::Pick(sayings));
}

}  // namespace MapMgr
