#include "base/pending.h"
#include "game/activities/lucky_tree_activity_model.h"
#include "game/activities/scene_decoration_model.h"
#include "game/activities/specia_festive_model.h"

PENDING void LuckyTreeActivityModel::UpdateLuckyTreeActivity() {}
PENDING int SpeciaFestiveModel::ExchangeType() { return -1; }
PENDING void SpeciaFestiveModel::AddSpeciaFestiveMapObject(Loan<MapObject> object) {}
PENDING void SpeciaFestiveModel::RemoveSpeciaFestiveMapObject(Loan<MapObject> object) {}
PENDING bool SceneDecorationModel::ClickEntrance(Loan<MapObject> object) { return {}; }
