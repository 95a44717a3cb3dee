/*
 * Gives activity functions bodies that store nothing and send nothing: the void ones return at
 * once, and the queries give a fixed answer whatever they are asked. To a caller the activities
 * look closed, with nothing to exchange and no time running.
 */
#include "base/pending.h"
#include "game/activities/activity_model.h"
#include "game/activities/lucky_tree_activity_model.h"
#include "game/activities/merge_activity_model.h"
#include "game/activities/novice_benefits_model.h"
#include "game/activities/scene_decoration_model.h"
#include "game/activities/specia_festive_model.h"

PENDING void LuckyTreeActivityModel::UpdateLuckyTreeActivity() {}
PENDING int SpeciaFestiveModel::ExchangeType() { return -1; }
PENDING void SpeciaFestiveModel::AddSpeciaFestiveMapObject(Loan<MapObject> object) {}
PENDING void SpeciaFestiveModel::RemoveSpeciaFestiveMapObject(Loan<MapObject> object) {}
PENDING bool SceneDecorationModel::ClickEntrance(Loan<MapObject> object) { return {}; }

PENDING void MergeActivityModel::TryCompleteMergeActivity(const Ref<MapObjectGameData>& data) {}

PENDING void NoviceBenefitsModel::CheckNoviceBenfit() {}

// The empty braces give false, so every type asked about counts as not open.
PENDING bool ActivityModel::IsOpen(data::ActivityType type) { return {}; }

PENDING void SpeciaFestiveModel::CheckAndOutPutSpeciaFestiveMapObject(int mergeId, Point point) {}

PENDING int SpeciaFestiveModel::ExchangeCount() { return 0; }
PENDING void SpeciaFestiveModel::AddExchangeGold(int) {}

PENDING void NoviceBenefitsModel::RequestActivityData(Action) {}

// These four answers agree with one another: no type, closed, and zero both for the wait and for
// the time left.
PENDING data::ActivityType ActivityBaseData::Type() const { return data::ActivityTypeNil; }
PENDING ActiveStatus ActivityBaseData::CurrenStatus() const { return ActiveStatus::Close; }
PENDING float ActivityBaseData::GetWaitRemainingTime() const { return 0; }
PENDING float ActivityBaseData::GetRemainingTime() const { return 0; }
