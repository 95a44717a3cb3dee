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

// Weights.
constexpr int kWalk = 60;
constexpr int kRest = 30;
constexpr int kRestPerWalk = 5;
constexpr int kHouse = 5;

enum class Outing { Walk, Rest, House };

/// The odds of one map, in which every plain walk in a row makes a rest more likely for good.
class OutingOdds {
 public:
  Outing Draw(int houseWeight = 0) {
    restWeight_ += walksInARow_ * kRestPerWalk;
    const int draw = Random::Range(0, kWalk + restWeight_ + houseWeight);
    if (draw > kWalk + restWeight_) return Outing::House;
    walksInARow_ = draw <= kWalk ? walksInARow_ + 1 : 0;
    return draw <= kWalk ? Outing::Walk : Outing::Rest;
  }

 private:
  int restWeight_ = kRest;
  int walksInARow_ = 0;
};

OutingOdds defenceOdds, baseCampOdds;

bool HasJustWalked(const MapObject& vuzi) { return vuzi.stateMachine->InState(VuziBehavior::Move); }

void GoOut(const Loan<MapObject>& vuzi, Outing outing) {
  if (outing == Outing::House) return SelfVuziBaseCampSceneLogic_OnlyFeedMove(vuzi);
  if (outing == Outing::Rest) vuzi->isBaseCampInGridRest = true;
  VuziStroll(vuzi);
}

void VuziFightSceneBattleStartLogic_EnterBaseCamp(const Loan<MapObject>& vuzi, const Loan<MapObject>& keep) {
  const Point door = keep->StaticPos().Up();
  vuzi->GetNode().SetPosition(GetWorldPosByPoint(door));
  vuzi->SetStaticPos(door);
  SwichEnterBaseCamp(vuzi, keep);
}

}  // namespace

void VuziStroll(Loan<MapObject> vuzi) {
  const Ref<MapGrid> cell = GetCanMoveItem();
  SwichMove(vuzi, cell ? cell->land : nullptr);
}

void VuziVisitOtherLogic(Loan<MapObject> vuzi) {
  if (HasJustWalked(*vuzi)) {
    if (!std::exchange(vuzi->isVisitOtherInGridRest, false)) return SwichIdle(vuzi);
    visitOtherProbabityValue = 0;
    return SwichGridRest(vuzi);
  }
  if (Random::Range(0, visitOtherProbabityValue + kWalk + kRest) > kWalk) {
    vuzi->isVisitOtherInGridRest = true;
  } else {
    visitOtherProbabityValue += kRestPerWalk;
  }
  VuziStroll(vuzi);
}

void SelfVuziDefFightSceneLogic_Normal(Loan<MapObject> vuzi) { GoOut(vuzi, defenceOdds.Draw()); }

void VuziFightSceneLogic(Loan<MapObject> vuzi) { HasJustWalked(*vuzi) ? SwichIdle(vuzi) : VuziStroll(vuzi); }

void VuziFightSceneBattleStartLogic() {
  for (const Loan<MapObject>& vuzi : Companions()) {
    if (vuzi->vuziEatData->IsSelf()) continue;
    for (const Loan<MapObject>& keep : GetBaseCampObjects()) VuziFightSceneBattleStartLogic_EnterBaseCamp(vuzi, keep);
  }
}

void SelfVuziBaseCampSceneLogic_HouseRest(Loan<MapObject> vuzi) {
  const VuziEatData& record = *vuzi->vuziEatData;
  const Loan<MapObject> food = record.CanFeed() && record.IsSelf() ? GetCanFeedItem() : nullptr;
  food ? SwichMove(vuzi, food) : VuziStroll(vuzi);
}

void SelfVuziBaseCampSceneLogic_Normal(Loan<MapObject> vuzi) {
  const VuziEatData& record = *vuzi->vuziEatData;
  if (!record.CanFeed()) return SwichEatFull(vuzi);
  if (WeatherModel::Weather() == WeatherEnum::RainyDay) return SwichHouseRest(vuzi, GetVuziHouse(record.OnlyId));
  if (HasVuziFeed()) return SwichMove(vuzi, GetCanFeedItem());
  GoOut(vuzi, baseCampOdds.Draw(kHouse));
}

void SelfVuziBaseCampSceneLogic_OnlyFeedMove(Loan<MapObject> vuzi) {
  SwichMove(vuzi, GetVuziHouse(vuzi->vuziEatData->OnlyId));
}

Point GetBaseCampMovePoint(Loan<MapObject> vuzi, Loan<MapObject> keep) {
  const Point first = keep->StaticPos();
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
