/*
 * Chooses the companion's next step by weighted draws and by what it has just done, then hands it
 * to one of the Swich functions. A rest on a cell is planned before the walk that leads to it: a
 * flag on the map object remembers it until the walk has ended. The weights live outside the
 * companion and carry over from one draw to the next.
 */
#include "game/companion/vuzi_choices.h"

#include "base/debug.h"
#include "base/random.h"
#include "game/companion/vuzi_eat_data.h"
#include "game/companion/vuzi_entity.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/footprints.h"
#include "game/map/view/map_object.h"
#include "game/weather/weather_model.h"

namespace MapMgr {
namespace {

// The weights of the companion's choices. On the defence map and in the base camp every plain walk in a row makes a
// rest more likely, for as long as the game runs.
constexpr int visitOtherMoveProbabity = 60;
constexpr int visitOtherGridRestProbabity = 30;
constexpr int defFightMoveProbabity = 60;
constexpr int baseCampMoveProbabity = 60;
constexpr int kRestPerWalk = 5;
/// The house draws a companion that has no points left to give.
constexpr int kHouseRest = 5;

// DrawOuting raises these weights in place. A rest sets the count of walks back to 0 but leaves
// the weight as high as it has grown.
int defFightGridRestProbabity = 30;
int defFightGridRestProbabityAddCount = 0;
int baseCampGridRestProbabity = 30;
int baseCampGridRestProbabityAddCount = 0;
int baseCampHouseRestProbabity = 0;

enum class Outing { Walk, Rest, House };

Outing DrawOuting(int moveWeight, int& restWeight, int& walksInARow, int houseWeight = 0) {
  // The step grows with the run of walks. From 30, a first walk makes the next weight 35, a second
  // 45 and a third 60.
  restWeight += walksInARow * kRestPerWalk;
  const int draw = Random::Range(0, moveWeight + restWeight + houseWeight);
  // With weights 60, 30 and 5, a draw up to 60 is a walk, up to 90 a rest, and above that the
  // house. Without a house weight this line never holds. Going home leaves the count of walks as
  // it was.
  if (draw > moveWeight + restWeight) return Outing::House;
  walksInARow = draw <= moveWeight ? walksInARow + 1 : 0;
  return draw <= moveWeight ? Outing::Walk : Outing::Rest;
}

bool HasJustWalked(const MapObject& vuzi) { return vuzi.stateMachine->InState(VuziBehavior::Move); }

void GoOut(const Loan<MapObject>& vuzi, Outing outing) {
  // Must return before the stroll, or the walk home would be replaced by one to a random cell.
  if (outing == Outing::House) return SelfVuziBaseCampSceneLogic_OnlyFeedMove(vuzi);
  if (outing == Outing::Rest) vuzi->isBaseCampInGridRest = true;
  VuziStroll(vuzi);
}

void VuziFightSceneBattleStartLogic_EnterBaseCamp(const Loan<MapObject>& vuzi, const Loan<MapObject>& keep) {
  const Point door = keep->StaticPos().Up();
  // The node and the cell are moved together, and before the state begins, so that it starts from
  // the door.
  vuzi->GetNode().SetPosition(GetWorldPosByPoint(door));
  vuzi->SetStaticPos(door);
  SwichEnterBaseCamp(vuzi, keep);
}

}  // namespace

void VuziStroll(Loan<MapObject> vuzi) {
  const Ref<MapGrid> cell = GetCanMoveItem();
  // The target is null when no cell is open to a stroll.
  SwichMove(vuzi, cell ? cell->land : nullptr);
}

void VuziVisitOtherLogic(Loan<MapObject> vuzi) {
  // Decisions alternate: after a walk comes the planned rest or an idle spell, and otherwise the
  // next walk is drawn. The exchange clears the plan as it reads it, so one plan gives one rest.
  if (HasJustWalked(*vuzi)) {
    if (!std::exchange(vuzi->isVisitOtherInGridRest, false)) return SwichIdle(vuzi);
    visitOtherProbabityValue = 0;
    return SwichGridRest(vuzi);
  }
  // The limit for a plain walk stays at 60 while the range grows. It starts at 90, and after two
  // plain walks it is 100, so a rest becomes likelier until one begins and resets the extra.
  if (Random::Range(0, visitOtherProbabityValue + visitOtherMoveProbabity + visitOtherGridRestProbabity) >
      visitOtherMoveProbabity) {
    vuzi->isVisitOtherInGridRest = true;
  } else {
    visitOtherProbabityValue += kRestPerWalk;
  }
  VuziStroll(vuzi);
}

void SelfVuziDefFightSceneLogic_Normal(Loan<MapObject> vuzi) {
  GoOut(vuzi, DrawOuting(defFightMoveProbabity, defFightGridRestProbabity, defFightGridRestProbabityAddCount));
}

void VuziFightSceneLogic(Loan<MapObject> vuzi) { HasJustWalked(*vuzi) ? SwichIdle(vuzi) : VuziStroll(vuzi); }

void VuziFightSceneBattleStartLogic() {
  for (const Loan<MapObject>& vuzi : Companions()) {
    if (vuzi->vuziEatData->IsSelf()) continue;
    for (const Loan<MapObject>& keep : GetBaseCampObjects()) VuziFightSceneBattleStartLogic_EnterBaseCamp(vuzi, keep);
  }
}

void SelfVuziBaseCampSceneLogic_HouseRest(Loan<MapObject> vuzi) {
  const VuziEatData& record = *vuzi->vuziEatData;
  // GetCanFeedItem takes the food off the waiting list, so it is called only once the companion is
  // known to be hungry and the player's own.
  const Loan<MapObject> food = record.CanFeed() && record.IsSelf() ? GetCanFeedItem() : nullptr;
  food ? SwichMove(vuzi, food) : VuziStroll(vuzi);
}

void SelfVuziBaseCampSceneLogic_Normal(Loan<MapObject> vuzi) {
  const VuziEatData& record = *vuzi->vuziEatData;
  // The order ranks the needs: a full companion does nothing else, rain comes before food, and a
  // draw is made only when no food is waiting.
  if (!record.CanFeed()) return SwichEatFull(vuzi);
  if (WeatherModel::Weather() == WeatherEnum::RainyDay) return SwichHouseRest(vuzi, GetVuziHouse(record.OnlyId));
  if (HasVuziFeed()) return SwichMove(vuzi, GetCanFeedItem());
  baseCampHouseRestProbabity = record.StoredActionPoint < 1 ? kHouseRest : 0;
  GoOut(vuzi, DrawOuting(baseCampMoveProbabity, baseCampGridRestProbabity, baseCampGridRestProbabityAddCount,
                         baseCampHouseRestProbabity));
}

void SelfVuziBaseCampSceneLogic_OnlyFeedMove(Loan<MapObject> vuzi) {
  SwichMove(vuzi, GetVuziHouse(vuzi->vuziEatData->OnlyId));
}

Point GetBaseCampMovePoint(Loan<MapObject> vuzi, Loan<MapObject> keep) {
  const Point first = keep->StaticPos();
  // Two of the doors lie beside the keep's first cell and two beside its last. The keep must cover
  // at least one cell, since back() needs one.
  const Point last = keep->StaticMapGridList().back()->GetPoint();
  const std::array doors{first.Up(), first.Right(), last.UpLeft(), last.DownRight()};
  for (const Point door : doors) Debug::LogError("传送点:" + door.ToString());
  return NearestCell(vuzi->StaticPos(), doors);
}

Point NearestCell(Point from, const std::array<Point, 4>& cells) {
  const Vec2 origin = GetWorldPosByPoint(from);
  return std::ranges::min(cells, {}, [&](Point cell) { return glm::distance(origin, Vec2(GetWorldPosByPoint(cell))); });
}

}  // namespace MapMgr
