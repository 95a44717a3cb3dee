/*
 * Lists rows of the map-object table and places the chosen one at the camera. A group choice or a
 * search rebuilds `currentArticleList`, `ShowList` hands it to the cells, and a click on a cell
 * sends its row id back to `AddOneArticle`. After a successful placement the game state decides
 * the report: the base camp and the defence map each have their own messages, and in other states
 * this menu sends nothing.
 */
#include "game/debug/object_menu.h"

#include "base/debug.h"
#include "base/format.h"
#include "engine/scene/node.h"
#include "framework/routine_util.h"
#include "framework/sprite_util.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/wire_records.h"
#include "game/defence/defence_lists.h"
#include "game/defence/fight_def_map_model.h"
#include "game/defence/laboratory_model.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/land/land_state.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/placement.h"
#include "game/map/model/base_camp_messages.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/weather/fly_map_object_model.h"
#include "net/net_mgr.h"
#include "network.pb.h"
#include "tables/object_ids.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(AddArticleItem)
REGISTER_COMPONENT(DebugUI_ObjectSubInterface)

namespace {

constexpr Vec2 kIconSize{80, 80};
/// The one floating object whose placing the server hears of.
constexpr int kReportedFloatingObject = 601602;
/// A trap of this id keeps no level.
constexpr int kTrapWithoutLevel = 4710;
// Ids within one hundred share a base id: 1203 / 100 * 100 gives 1200 by integer division.
constexpr int kBaseIdStep = 100;

bool IsOfCombatUnit(const MapObjectTableData& row, CombatUnitEnum kind) {
  return row.defensiveType == static_cast<int>(kind);
}

// Scans the whole table and keeps its order. The predicate is used during the call alone, so it
// may capture locals by reference.
std::vector<Ref<const MapObjectTableData>> RowsWhere(const std::function<bool(const MapObjectTableData&)>& keep) {
  std::vector<Ref<const MapObjectTableData>> rows;
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    if (keep(*row)) rows.push_back(row);
  }
  return rows;
}

// The filter behind both an empty search and the group entry None.
bool OutsideDefensiveGroup(const MapObjectTableData& row) {
  return row.group != static_cast<int>(MapobjectGroupEnum::Defensive);
}

void ReportOnBaseCamp(const MapObject& object) {
  // Three kinds go three ways. Monsters are queued with `CacheSend` if the camp may send, floating
  // objects are reported for a single id, and what remains is sent with its cell as ground object
  // info.
  if (object.Data()->IsMonster()) {
    if (!ComUtil::CanSendToServerForBaseCamp()) return;
    network::AddMonsterEvent event;
    event.set_type(network::AddMonsterTypeDebug);
    *event.add_addmonster() = ComUtil::ConverMapObjectToSingleMonster(object);
    GameMgr::GameNetMgr().CacheSend(cmd::AddMonster, event);
    return;
  }
  if (object.Data()->IsFloatingObject()) {
    if (object.Data()->Id() != kReportedFloatingObject) return;
    // A local passed by address, as the pointer that stays null tells the call which kind of
    // object it gets.
    const data::FlyObjectInfo flying = ComUtil::ConvertMapobjectToFlyObjectInfo(object);
    BaseCampModel::SendAddedObjectEvent(network::AddObjectTypeNil, nullptr, &flying, "");
    return;
  }
  const network::ObjectInfo info = ComUtil::ConvertObjectInfoData(*object.Data(), object.StaticPos());
  BaseCampModel::SendAddedObjectEvent(network::AddObjectTypeNil, &info, nullptr, "");
}

void ReportOnDefenceMap(MapObject& object) {
  // Increments first, so with 57 as the highest id in use the object gets 58. This precedes the
  // conversion below, which builds its record from the object.
  const MapObjectTableData& row = *object.Data()->basicTableData;
  // The counter holds the highest id in use.
  object.Data()->fixedOutPutOnlyId = static_cast<int>(++FightDefMapModel::OnlyID);
  data::DefensiveGridInfo info = ComUtil::ConverMapObjectToFightGridInfo(object);
  // The record carries the base id in place of the exact one, except for this object type, which
  // keeps the id it was converted with.
  if (row.objectType != ObjectKind::RUIN_NON_DEFENSIVE_BUILDING) {
    info.mutable_griddata()->set_baseid(info.griddata().baseid() / kBaseIdStep * kBaseIdStep);
  }
  // The cell becomes one integer key: x 12 and y 34 give 12034. Keys stay distinct as long as y
  // lies between 0 and 999.
  const Point cell = object.StaticPos();
  network::AddDefensiveObjectEvent event;
  (*event.mutable_gridmap())[cell.x * 1000 + cell.y] = info;
  const bool keepsLevel = IsOfCombatUnit(row, CombatUnitEnum::Tower) ||
                          row.objectIdentification == static_cast<int>(ObjectIdentification::Ruins) ||
                          (IsOfCombatUnit(row, CombatUnitEnum::Trap) && row.id != kTrapWithoutLevel &&
                           row.objectType != ObjectKind::kGoldMine);
  // Levels are stored per base id, not per object: a tower row 1203 of level 3 writes 3 under
  // 1200. Gold mines and the excepted trap send no level.
  if (keepsLevel) (*event.mutable_buildinglevelmap())[row.id / kBaseIdStep * kBaseIdStep] = row.level;
  GameMgr::GameNetMgr().Send(cmd::AddDefensiveObject, event, OnReply([] {}));
}

}  // namespace

void AddArticleItem::OnAwake() {
  selectedButton->onClick.Add(this, [this] {
    // The row is read at the time of the click, so one listener serves the cell however often
    // `SetData` gives it another row.
    if (data_) Event_OnSelectedButtonClick.Raise(data_->id);
  });
}

void AddArticleItem::SetData(Ref<const MapObjectTableData> data) {
  data_ = std::move(data);
  // A row without a sprite clears the icon, or a reused cell would still show that of its former
  // row.
  if (const Ref<Sprite> sprite = SpriteAtlasUtil::GetMapObjectSprite(data_->id)) {
    ImageExpand::SetSpriteWithSize(*articleIcon, sprite, kIconSize);
  } else {
    articleIcon->SetSprite(nullptr);
  }
  putin->SetActive(!data_->putIn);
  // The three labels show the id, the standby name and the current name, the same texts that
  // `Search` looks through.
  articleName->SetText(Format("{0}", data_->id));
  articleDescribe->SetText(data_->standbyName);
  articleRarity->SetText(data_->currentName);
}

// Shared with `AddAllMapObject`, so both ways of placing follow one rule. A row qualifies by its
// defensive type, as a ruin by its identification, or by its object type.
bool DebugUI_ObjectSubInterface::MayPlaceOnDefenceMap(const MapObjectTableData& row) {
  using enum CombatUnitEnum;
  return IsOfCombatUnit(row, Tower) || IsOfCombatUnit(row, Resource) || IsOfCombatUnit(row, Trap) ||
         IsOfCombatUnit(row, Sentry) || row.objectIdentification == static_cast<int>(ObjectIdentification::Ruins) ||
         row.objectType == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING;
}

void DebugUI_ObjectSubInterface::AddOneArticle(int id) {
  const Vec3 camera = Vec3(ScreenGestureTool::MapCameraPos(), 0);
  const Point cell = MapMgr::GetPointByWorld(camera);
  const Ref<const MapObjectTableData> row = TableDataMgr::TryGetSingleMapObjectTableData(id);
  if (!row) return;
  const GameState state = GameMgr::GetGameState();
  if (state == GameState::FightDefMap && !MayPlaceOnDefenceMap(*row)) return;

  Loan<MapObject> object;
  // Floating objects take the camera position as it is; ground objects need a free footprint near
  // the camera's cell, and without one nothing is placed.
  if (row->detachGrid) {
    object = MapMgr::AddOneMapObject_Floating(id, camera);
  } else {
    const std::optional<Footprint> room = MapMgr::GetCanBePlaceGrids(cell, *row);
    if (!room) return Debug::LogError("放不下");
    object = MapMgr::AddOneMapObject_Ground(room->front(), id);
    if (object && object->Data()->CanFixOut()) object->FixOutPutPlayIdleAnimation();
  }
  // Either way of adding may yield no object, and then there is nothing to record or report.
  if (!object) return;

  if (state == GameState::MainScene) ReportOnBaseCamp(*object);
  if (state == GameState::FightDefMap) {
    // As a repaired ruin does, the first building of a kind opens its research.
    if (!LaboratoryModel::CurrentRow(row->objectType)) LaboratoryModel::Record(row);
    ReportOnDefenceMap(*object);
  }
}

void DebugUI_ObjectSubInterface::OnAwake() {
  // Each press flips the list's visibility and refills it from the last chosen group, which also
  // drops the result of a search.
  addArticleButton->onClick.Add(this, [this] {
    scrollView->SetActive(!scrollView->ActiveSelf());
    ChooseGroup(static_cast<int>(currentEnum));
  });
  addFlyButton->onClick.Add(this, [] { FlyMapObjectModel::DebugUIBuild(); });
  inputField->onEndEdit.Add(this, [this](const std::string&) { Search(); });
  searchButton->onClick.Add(this, &DebugUI_ObjectSubInterface::Search);
  clearArticleButton->onClick.Add(this, [] { MapMgr::RemoveAllEntity(); });
  unlockTerrainButton->onClick.Add(this, [] { RoutineUtil::DoRoutine(MapMgr::UnLockAllTerrain()); });
  purificationButton->onClick.Add(this, [] { RoutineUtil::DoRoutine(MapMgr::PurificationAllGrid()); });
  clearMonsterButton->onClick.Add(this, [] { MapMgr::RemoveAllMonster(); });

  scrollView->SetActive(false);
  // Registered before `Initialize`, so that cells created there are connected too. The handler is
  // attached once for each new cell, not for each row shown.
  scrollView->OnNewCell<AddArticleItem>([this](AddArticleItem& cell) {
    cell.Event_OnSelectedButtonClick.Add(this, &DebugUI_ObjectSubInterface::AddOneArticle);
  });
  scrollView->Initialize(true);

  // The entry number is taken as the group value, so the texts must follow the values of
  // `MapobjectGroupEnum`.
  typeSelectDropDown->SetOptions({std::begin(kGroupFilterTexts), std::end(kGroupFilterTexts)});
  typeSelectDropDown->onValueChanged.Add(this, &DebugUI_ObjectSubInterface::ChooseGroup);

  trapToggle->onValueChanged.Add(this, [](bool on) { MapMgr::ShowOrHideAllTrap(on); });
  rangeToggle->onValueChanged.Add(this, [](bool on) { MapMgr::ShowOrHideAllAttackRangeOutLine(on); });
  trapToggle->SetIsOnWithoutNotify(false);
  rangeToggle->SetIsOnWithoutNotify(false);
}

void DebugUI_ObjectSubInterface::ChooseGroup(int group) {
  currentEnum = static_cast<MapobjectGroupEnum>(group);
  // None does not mean rows without a group: it lists all rows outside the defensive group.
  currentArticleList = group == static_cast<int>(MapobjectGroupEnum::None)
                           ? RowsWhere(OutsideDefensiveGroup)
                           : RowsWhere([group](const MapObjectTableData& row) { return row.group == group; });
  ShowList();
}

void DebugUI_ObjectSubInterface::Search() {
  const std::string text = inputField->Text();
  // The search covers the whole table whatever group is chosen, including defensive rows once
  // there is text. It matches parts of the decimal id or of either name, so 71 finds both 4710 and
  // 7100.
  currentArticleList =
      text.empty() ? RowsWhere(OutsideDefensiveGroup) : RowsWhere([&text](const MapObjectTableData& row) {
        return Format("{0}", row.id).find(text) != std::string::npos ||
               row.currentName.find(text) != std::string::npos || row.standbyName.find(text) != std::string::npos;
      });
  ShowList();
}

void DebugUI_ObjectSubInterface::ShowList() {
  scrollView->Fill<AddArticleItem>(
      currentArticleList, [](AddArticleItem& cell, const Ref<const MapObjectTableData>& row) { cell.SetData(row); });
}
