/*
 * Keeps the figures on the battle map in step with the units of the simulation. LayTheField builds
 * the defence field, ReadMapData ties the map's figures to the defenders, and the frame data then
 * adds units and changes statuses. UpdateUnitViews carries health, position and attacks over to
 * each view, removes the dead and sorts the monsters. Views are found by unit index in two maps,
 * one for each side, which ClearUnitViews empties together with the field.
 */
#include "game/battle/presentation/unit_views.h"

#include <map>

#include "base/debug.h"
#include "battle/defence_field.h"
#include "battle/logic_battle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/com_util/layers.h"
#include "game/battle/battle_system.h"
#include "game/battle/presentation/aiming.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/battle/presentation/view_statuses.h"
#include "game/defence/defence_terrain.h"
#include "game/hud/bars/hp_bar.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/rolls.h"

namespace BattleSystem {
namespace {

/// It tells the defender's monsters from the attacker's.
constexpr Color kSentinelFlash = Color::FromHex(0xFF0000);

// The views of the units, by their indexes.
std::map<int, Loan<MapObject>> attackerDic;
std::map<int, Loan<MapObject>> defenderDic;
// The garrison figures have no unit behind them, so they are kept apart from the two maps and no
// update touches them.
MapObjectList sentinelCreatureList;
// Empty until LayTheField and again after ClearUnitViews.
std::optional<DefenceField> field;

// The index alone tells the side: from kAttackerIndexOffset upwards it is an attacker's.
std::map<int, Loan<MapObject>>& DicOf(int index) {
  return index >= LogicMapObject::kAttackerIndexOffset ? attackerDic : defenderDic;
}

void Bind(const Loan<MapObject>& view, const Ref<LogicMapObject>& unit) {
  view->BindLogicMapObject(unit);
  // Starts at full health, not at the unit's present one. A unit that enters with 80 of 100
  // therefore counts as hurt at its first update and gets its bar.
  view->Data()->currentHp = unit->staticData.maxHP;
  DicOf(unit->index)[unit->index] = view;
}

Loan<MapObject> AddFigure(int id, Vec2 position) {
  const Loan<MapObject> figure = MapMgr::AddOneMapObject_Floating(id, Vec3(position, 0));
  // The map scatters new creatures.
  if (figure) figure->SetLogicPosition(Vec3(position, 0));
  return figure;
}

void AddSentinel(const MapObject& tower) {
  const int monsterId = tower.Data()->sentryTowerMountMonsterId;
  // Only a sentry tower with a mounted monster shows a garrison.
  if (tower.Data()->CombatUnitType() != CombatUnitEnum::Sentry || monsterId == 0) return;
  const Loan<MapObject> figure = AddFigure(monsterId, tower.LogicPosition());
  if (!figure) return;
  if (figure->MeshRender()) figure->MeshRender()->shading.flash = kSentinelFlash;
  sentinelCreatureList.push_back(figure);
}

/// The own defence map is copied from the scene as it is shown, edits and all; every other map is laid from its data.
DefenceField OwnDefenceMap(const MapGridDatas& cells) {
  std::vector<DefenceField::LaidCell> laid;
  for (const Ref<MapGridData>& cell : cells) {
    const MapObjectGameData& object = *cell->entity;
    laid.push_back({.cell = cell->point,
                    .land = cell->land && cell->land->Id() > 0,
                    .cured = cell->State() == MapGridState::UnlockAndCured,
                    .objectId = object.Id(),
                    .onlyId = object.onlyID,
                    .fixedOutPutOnlyId = object.fixedOutPutOnlyId,
                    .sentinelCreatureId = object.sentryTowerMountMonsterId,
                    .fixedOutPutAmount = object.DefensiveFixedOutPutAmount(),
                    .fixedOutPutTimeStamp = object.FixedOutPutTimeStamp()});
  }
  return DefenceField(cells.Width(), cells.Height(), laid);
}

DefenceField LayField(BattleType type, const data::DefensiveData* handedOut) {
  const FightingSceneModel::Fight& fight = FightingSceneModel::Current();
  if (type == BattleType::Debug) return OwnDefenceMap(fight.map.cells);
  // A record handed in takes precedence over the one that the scene holds.
  if (handedOut) return DefenceField(fight.map.root, handedOut);
  // A fight level has its own map, and no record of the server's.
  const bool hasRecord = type != BattleType::PVE && fight.currentDefensiveData;
  return DefenceField(fight.map.root, hasRecord ? &*fight.currentDefensiveData : nullptr);
}

void CalculateDeathOutput(Point cell, const std::string& output) {
  const int id = TableDataMgr::RandomOneOutput_DifferentProbability(output);
  // What falls on a building that still stands, or off the open ground, would take its cells from it.
  if (id && MapMgr::CheckItemCanPlacedSpecifyGrid(cell, id)) MapMgr::AddOneMapObject_Ground(cell, id);
}

/// A building falls on its own cells. A monster stands on none, so its output is left on the cell under it.
Point FallenAt(const MapObject& view) {
  return view.Data()->IsMonster() ? MapMgr::GetPointByWorld(view.LogicPosition()) : view.StaticPos();
}

void RemoveView(int index) {
  const Loan<MapObject> view = GetMapObjectByIndex(index);
  DicOf(index).erase(index);
  if (!view) return;
  // The cell and the output are read while the view is still on the map.
  const Point cell = FallenAt(*view);
  // Only defenders leave something behind.
  const std::string output = view->GetLogicMapObject()->IsAttacker() ? "" : view->Data()->deathOutput;
  ForgetAim(view);
  MapMgr::RemoveOneMapObject(view);
  // Comes after the removal, because a fallen building would otherwise still hold the cells that
  // its output needs.
  CalculateDeathOutput(cell, output);
}

void AddUnit(const Ref<LogicMapObject>& unit) {
  // A unit can die in the very frame that adds it; it then gets no figure.
  if (unit->IsDead()) return;
  RemoveView(unit->index);  // in a long frame a unit may have died and risen again
  if (const Loan<MapObject> view = AddFigure(unit->id, unit->runtimeData.ActualPosition())) Bind(view, unit);
}

void UpdateHP(MapObject& view, const LogicMapObject& unit) {
  // The lower bound of 1 keeps a unit without health points from dividing by zero. With 30 of 120
  // the bar shows 0.25.
  const float health = Clamp01(static_cast<float>(unit.runtimeData.hp) / std::max(unit.staticData.maxHP, 1));
  // The bar is borrowed at the first change of health, so untouched units have none.
  if (!view.hpBar) {
    view.hpBar = FightingSystem::GetOneHpBar();
    view.hpBar->Initialize(health, /*offensive=*/unit.IsAttacker(), /*audoHide=*/true);
    view.hpBar->GetNode().SetParentInPlace(view.GetNode());
    view.hpBar->GetNode().SetPosition(view.topTransform ? view.topTransform->Position() : view.LogicPosition());
    view.hpBar->SetSortingLayer(ComUtil::SL_FloatingCanvas, 0);  // or the crowd would hide it
  }
  view.hpBar->SetHpValue(health);
}

void ApplyHurt(const Loan<MapObject>& view, const LogicMapObject& unit) {
  // The new health is stored while the old one is compared. Several hits between two updates, say
  // from 100 to 80 to 70, thus show as one.
  if (std::exchange(view->Data()->currentHp, unit.runtimeData.hp) == unit.runtimeData.hp) return;
  FightingSystem::PlayBeAttackedEffect(view);
  FightingSystem::PlayBeAttackedSoundEffect(view);
  FightingSystem::PlayBeAttackedAnimation(view);
  UpdateHP(*view, unit);
}

void ApplyPosition(MapObject& view, const BattleUnitRuntimeData& state) {
  // Buildings keep the place that the map gave them.
  if (!view.Data()->IsMonster()) return;
  const Vec3 position(state.ActualPosition(), 0);
  // The direction is updated while the view still stands at its old position.
  view.UpdateDirection(position);
  view.SetLogicPosition(position);
}

void ApplySkill_7(MapObject& view, const BattleUnitRuntimeData& state) {
  // The effect is switched only when the state changes, not at every update.
  if (std::exchange(view.skillContinues_7, state.skillContinues_7) == state.skillContinues_7) return;
  state.skillContinues_7 ? view.SkillTakeEffect_7() : view.FinishSkill_7();
}

void ApplyAttacking(const Loan<MapObject>& view, const BattleUnitRuntimeData& state) {
  if (view->attackedNumber >= state.attackedNumber) return;
  // The view takes over the unit's count at once: if it goes from 2 to 5 between updates, one
  // effect plays, not three.
  view->attackedNumber = state.attackedNumber;
  // The target may have no view any more; the attack then shows no effect.
  if (const auto target = GetTargetByAttacker(*view)) FightingSystem::PlayAttackEffect(view, target->LogicPosition());
}

void ApplyBattleLogic(const Loan<MapObject>& view) {
  const LogicMapObject& unit = *view->GetLogicMapObject();
  ApplyHurt(view, unit);
  ApplyPosition(*view, unit.runtimeData);
  ApplySkill_7(*view, unit.runtimeData);
  ApplyAttacking(view, unit.runtimeData);
  UpdateStatus(view);
}

/// The lower on the screen, the further in front.
void SortMonsters() {
  MapObjectList monsters;
  for (const auto* side : {&defenderDic, &attackerDic}) {
    for (const auto& [index, view] : *side) {
      if (view && view->Data()->IsMonster()) monsters.push_back(view);
    }
  }
  // Sorted by falling height, so the topmost gets order 0. Of two monsters at y 5 and y 2, the
  // second gets order 1 and covers the first.
  std::ranges::sort(monsters, std::greater(), [](const auto& view) { return view->GetNode().Position().y; });
  for (int order = 0; const auto& view : monsters) view->SetMapObjectSortingLayer(ComUtil::SL_FLOATIONG, order++);
}

/// Applies what the battle did to each view, and takes the views of the dead off the map.
void UpdateViews(const std::map<int, Loan<MapObject>>& side) {
  // The dead are collected first, since RemoveView erases from the very map that is being walked.
  std::vector<int> dead;
  for (const auto& [index, view] : side) {
    if (view) ApplyBattleLogic(view);
    // An entry whose view is gone is dropped as well, though there is nothing left to take off the
    // map.
    if (!view || view->CurrentStatus == StatusName::DeadStatus) dead.push_back(index);
  }
  std::ranges::for_each(dead, RemoveView);
}

void UpdateAttacker() { UpdateViews(attackerDic); }
void UpdateDefender() { UpdateViews(defenderDic); }

/// The figures of the shown map to the defenders' units, which the simulation has just prepared; the first time they
/// also stand idle and the sentry towers' garrisons are shown.
void BindFigures(const BattleSetup& setup, bool firstTime) {
  for (int index = 0; const DefendingObject& defender : setup.defenders) {
    const Loan<MapObject> object = MapMgr::GetEntity(defender.staticPos);
    // Units are matched to defenders by order alone. The index has to advance before a defender
    // can be skipped, or all later ones would get the wrong unit.
    const Ref<LogicMapObject>& unit = Logic().Units().GetLogicMapobject(index++);
    // The cell may be covered by another object, so the figure must also have its own position
    // there and the same id.
    if (!object || object->StaticPos() != defender.staticPos || object->Data()->Id() != defender.id) {
      Debug::LogError(Format("The defender {0} has no figure on the fight map", defender.name));
      continue;
    }
    Bind(object, unit);
    if (!firstTime) continue;
    SwitchStatus(object, StatusName::Idle);
    AddSentinel(*object);
  }
}

}  // namespace

const DefenceField& LayTheField(BattleType type, const data::DefensiveData* handedOut) {
  // The returned reference holds until the field is laid again or cleared.
  field = LayField(type, handedOut);
  // The outlines show what the tap refuses.
  MapMgr::battleIgnoreGridList = field->ForbiddenCells();
  return *field;
}

void ReadMapData(const BattleSetup& setup) {
  // Must come first, since BindFigures asks the simulation for the units that this prepares.
  Logic().PrepareCombatData(setup);
  BindFigures(setup, /*firstTime=*/true);
}

void ReadMapDataAgain(const BattleSetup& setup) {
  Logic().PrepareCombatData(setup);
  // Binding again puts new units behind the same figures and sets their shown health back to full.
  // Statuses and garrisons are left as they are.
  BindFigures(setup, /*firstTime=*/false);
}

// Throws if no field is laid.
const DefenceField& Field() { return field.value(); }

void HideSentinels() {
  // The list is emptied as it is taken, so the second call, from ClearUnitViews, finds nothing to
  // do.
  for (const Loan<MapObject>& figure : std::exchange(sentinelCreatureList, {})) {
    if (!figure) continue;
    // Takes the red off again, back to the default shading.
    if (figure->MeshRender()) figure->MeshRender()->shading.flash = Shading().flash;
    figure->SetActive(false);
  }
}

void ApplyAttackerFrameData(const BattleFrameData& frame) { std::ranges::for_each(frame.addAttackerUnits, AddUnit); }

void ApplyDefenerFrameData(const BattleFrameData& frame) { std::ranges::for_each(frame.addDefenderUnits, AddUnit); }

void ApplyStatusFrameData(const BattleFrameData& frame) {
  for (const StatusChange& change : frame.statusChangedUnits) {
    // A unit without a view, such as one already removed, is passed over.
    if (const Loan<MapObject> view = GetMapObjectByIndex(change.unit->index)) SwitchStatus(view, change.next);
  }
}

void UpdateUnitViews() {
  UpdateAttacker();
  UpdateDefender();
  // Sorting comes last, so that it uses the new positions and leaves out the views just removed.
  SortMonsters();
}

void ClearUnitViews() {
  HideSentinels();
  field.reset();
  for (auto* side : {&attackerDic, &defenderDic}) {
    for (const auto& [index, view] : std::exchange(*side, {})) {
      // The figures themselves stay on the map; only their aims and their entries here are
      // dropped.
      if (view) ForgetAim(view);
    }
  }
}

Loan<MapObject> GetMapObjectByIndex(int index) {
  const std::map<int, Loan<MapObject>>& side = DicOf(index);
  const auto found = side.find(index);
  return found == side.end() ? Loan<MapObject>() : found->second;
}

Loan<MapObject> GetTargetByAttacker(const MapObject& view) {
  const Ref<LogicMapObject>& unit = view.GetLogicMapObject();
  // A view without a unit, or a unit that attacks nobody, gives an empty loan.
  const LogicOnceAttackRelate* relation = unit ? Logic().GetOnceAttackRelateByAttacker(*unit) : nullptr;
  return relation ? GetMapObjectByIndex(relation->mainTarget->index) : Loan<MapObject>();
}

}  // namespace BattleSystem
