/*
 * Gives the MapMgr functions of the creature headers bodies that do nothing, each marked PENDING.
 * A void function returns at once, a bool one gives false and the one that returns a vector gives
 * an empty one, so callers can run without the behaviour behind them. Several of the same
 * functions have full bodies elsewhere, for instance in nest.cpp and object_lists.cpp, so the
 * marker from base/pending.h matters on each line: without it the program would define them twice.
 */
#include "base/pending.h"
#include "game/creatures/attacking.h"
#include "game/creatures/carrying.h"
#include "game/creatures/centralized_harvest.h"
#include "game/creatures/collecting.h"
#include "game/creatures/devices.h"
#include "game/creatures/explosives.h"
#include "game/creatures/fixed_output.h"
#include "game/creatures/fly_objects.h"
#include "game/creatures/nests.h"
#include "game/creatures/object_lists.h"
#include "game/creatures/polluting.h"
#include "game/creatures/producers.h"
#include "game/creatures/semicircle_menu.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/special_balls.h"
#include "game/creatures/status_machine.h"
#include "game/creatures/task_npcs.h"
#include "game/creatures/wandering.h"

// The names are qualified and stand outside the namespace, so each must match a declaration from
// the headers above. A changed signature there stops this line from compiling until it is changed
// too. With this body CurrentStatus stays as it was, whatever status is asked for.
PENDING void MapMgr::SwitchStatus(Loan<MapObject> item, StatusName newStatus) {}

PENDING void MapMgr::RecycleCollectionOutput(Handle<CollectionOutput> marker) {}
// From here to the special balls the pairs of add and remove leave their lists untouched. A lookup
// such as FindDerivativeEntity therefore has nothing to find that came through this body.
PENDING void MapMgr::AddDerivativeEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveDerivativeEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddSurvivalEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveSurvivalEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddProduceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveProduceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddAffectedByWeatherMapObjectToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveAffectedByWeatherMapObjectToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddFlyObjectMapObjectToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveFlyObjectMapObjectToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddHolyWaterSprayCanEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveHolyWaterSprayCanEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddBombEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveBombEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddConversionDeviceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveConversionDeviceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddMushroomEggsEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveMushroomEggsEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddPrayerDeviceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemovePrayerDeviceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddHolyWaterTowerEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveHolyWaterTowerEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddHolyWaterCannonEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveHolyWaterCannonEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddHolyWaterCollectorEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveHolyWaterCollectorEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddTaskNpcEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveTaskNpcEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddWeatherChangeDeviceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveWeatherChangeDeviceEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::AddFixedOutPutEntityToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveFixedOutPutEntityToList(Loan<MapObject> object) {}
// The removal below closes no progress bar, unlike the body in object_lists.cpp.
PENDING void MapMgr::AddLimitedTimePaidMapObjectToList(Loan<MapObject> object) {}
PENDING void MapMgr::RemoveLimitedTimePaidMapObjectToList(Loan<MapObject> object) {}
// The functions named Interrupted return nothing, so a caller cannot tell from them whether any
// work was broken off.
PENDING void MapMgr::CollectionInterrupted_Remove(Loan<MapObject> object) {}
PENDING void MapMgr::CollectionInterrupted_Operate(Loan<MapObject> object) {}
PENDING void MapMgr::DragMonsterToCollect(Loan<MapObject> monster, Loan<MapObject> plant) {}
PENDING void MapMgr::AttackingInterrupted_Remove(Loan<MapObject> object) {}
// The empty braces make a bool false, so no object counts as being attacked, and by the next line
// none counts as a target.
PENDING bool MapMgr::IsBeingAttacked(Loan<MapObject> object) { return {}; }
PENDING bool MapMgr::IsAttackTarget(Loan<MapObject> object) { return {}; }
PENDING void MapMgr::PolluteInterrupted_Remove(Loan<MapObject> object) {}
PENDING void MapMgr::WnaderInterrupted_Remove(Loan<MapObject> object) {}

PENDING void MapMgr::AwakeStatusMachine() {}
PENDING void MapMgr::UpdateStatusMachine() {}
PENDING void MapMgr::ClearAttackRelated() {}
PENDING void MapMgr::ClearWanderRelated() {}
PENDING void MapMgr::ClearPolluteRelated() {}
// Leaves the lists of awake and sleeping creatures and the pointer to the nest as they are, where
// the body in nest.cpp resets them.
PENDING void MapMgr::ClearSleepRelated() {}

// These four are the nest's life cycle in the order of use: the event hook, the marking, the
// showing of the camp, and the update. EnableSleepMgr builds on the marks that InitializeSleepMgr
// sets, so bodies for the two belong together.
PENDING void MapMgr::AwakeSleepingMgr() {}
PENDING void MapMgr::InitializeSleepMgr() {}
PENDING void MapMgr::EnableSleepMgr() {}
PENDING void MapMgr::UpdateSleepMgr() {}

PENDING void MapMgr::InitializeCollectionRelated() {}
PENDING void MapMgr::ClearCollectionRelated_SwitchScenes() {}
PENDING void MapMgr::ClearCoollectionRelated_Reload() {}

// Called every frame according to its header, so an empty body costs next to nothing.
PENDING void MapMgr::CheckFlyObjectReachBorder() {}

PENDING void MapMgr::AddTaskNPCEvent() {}
PENDING void MapMgr::ClearTaskNpcTaskMsgShowView() {}

PENDING void MapMgr::RecycleSemicircleComponent() {}

PENDING void MapMgr::InitHolyWaterSprayCan() {}
// Neither empties the list nor recycles spent explosives; the body in object_lists.cpp does both,
// in the reverse order.
PENDING void MapMgr::ClearBombEntity() {}
PENDING void MapMgr::ClearConversionDeviceEntity() {}
PENDING void MapMgr::ClearDerivativeEntity() {}
PENDING void MapMgr::ClearFixedOutPutEntity() {}
PENDING void MapMgr::ClearFlyObjectEntity() {}
PENDING void MapMgr::ClearHolyWaterCannonEntity() {}
PENDING void MapMgr::ClearHolyWaterCollectorEntity() {}
PENDING void MapMgr::ClearHolyWaterSprayEntity() {}
PENDING void MapMgr::ClearHolyWaterTowerEntity() {}
PENDING void MapMgr::ClearLimitedTimePaidBallEntity() {}
PENDING void MapMgr::ClearMushroomEggsEntity() {}
PENDING void MapMgr::ClearPrayerDeviceEntity() {}
PENDING void MapMgr::ClearProduceEntity() {}
PENDING void MapMgr::ClearSurvivalEntity() {}
PENDING void MapMgr::ClearTaskNpcEntity() {}

PENDING void MapMgr::BombClickResponse(Loan<MapObject> bomb) {}
// Both lists are taken by constant reference, so they are not copied even though nothing reads
// them.
PENDING void MapMgr::BombMergeResponse(const std::vector<Ref<const MapObjectTableData>>& merged,
                                       const std::vector<Point>& targets) {}
PENDING void MapMgr::StartHolyWaterCannonOperation(Loan<MapObject> cannon) {}
PENDING void MapMgr::MushroomEggsOperation(Loan<MapObject> egg, int radius) {}
PENDING void MapMgr::BombPurifyResponse(Point point) {}
PENDING void MapMgr::HolyWaterCannonPurifyResponse(Point point) {}
PENDING void MapMgr::StartHolyWaterSprayCanOperation(Point point) {}

PENDING void MapMgr::ConversionDeviceTaskCheck() {}
PENDING void MapMgr::HolyWaterCollectorAddCheck() {}
PENDING void MapMgr::WeatherChangeDeviceAddCheck() {}
PENDING void MapMgr::ConversionDeviceOutput(Loan<MapObject> device) {}
PENDING void MapMgr::HolyWaterCollectorOutput(Loan<MapObject> collector) {}
PENDING void MapMgr::HolyWaterTowerOutput(Loan<MapObject> tower) {}
PENDING void MapMgr::WeatherChangeDeviceResponse(Loan<MapObject> device) {}

// False reaches the caller as the result of the output, with nothing produced.
PENDING bool MapMgr::ProduceOutput(Loan<MapObject> producer) { return {}; }

PENDING void MapMgr::UnlockSpecialOver(Loan<MapObject> object) {}
PENDING void MapMgr::OutputSpecialObject(Loan<MapObject> ball) {}

PENDING void MapMgr::DoubleClickVictim(Loan<MapObject> victim) {}

PENDING void MapMgr::DoubleClickCollectable(Loan<MapObject> collectable) {}
// False means that there was nothing to stop, so the tap counts as not used up. The parameter has
// another name than in the header, which is no part of the signature.
PENDING bool MapMgr::ClickMonster(Loan<MapObject> object) { return {}; }

// Opens no window, while the body in nest.cpp shows the recovery view and likewise ignores which
// nest was tapped.
PENDING void MapMgr::ClickBiologicalNest(Loan<MapObject> nest) {}

PENDING void MapMgr::ClickTaskNpcResponse(Loan<MapObject> character) {}

// Hiding and showing form a pair around the terrain editor, and with both empty the objects simply
// stay in sight.
PENDING void MapMgr::HideAllFlyObject() {}
PENDING void MapMgr::ShowAllFlyObject() {}

PENDING void MapMgr::TakeSemicircleComponent() {}
PENDING void MapMgr::CallOutSemicircleComponentMainScene(Loan<MapObject> object) {}
PENDING void MapMgr::CallOutSemicircleComponentFightDefMap(Loan<MapObject> object) {}
PENDING void MapMgr::EndWander(Loan<MapObject> creature) {}
// The return type stands before the qualified name, so ProCollectData is looked up outside MapMgr,
// while parameter types after the name are looked up inside it as well. The braces give an empty
// vector, over which a caller's loop does not run.
PENDING std::vector<ProCollectData> MapMgr::GetDefensiveSenceResBuildingDataList() { return {}; }
PENDING void MapMgr::CollectMapObjectCentrally(Loan<MapObject> mapObject) {}
PENDING void MapMgr::CancleCentrallyCollect(Loan<MapObject> mapObject) {}
// False means that the load could not be put down. GetOneActiveMonster then passes over a carrier
// and tries the next candidate, and ClickMonster shows the tip about missing room and leaves the
// creature as it is.
PENDING bool MapMgr::PlaceCollectionOutput(Loan<MapObject> monster) { return {}; }
PENDING void MapMgr::Event_OnSemicircleComponentClickHandler(SemicircleComponentType entry, Loan<MapObject> object) {}
// UpdateSleepMgr clears its flag before it calls this, so with an empty body the request is used
// up and no creature is woken or sent to sleep.
PENDING void MapMgr::ControlMonsterLimit() {}
// Makes no bar and shows none; in nest.cpp this is also the step that hangs the bar on a replaced
// nest.
PENDING void MapMgr::UpdateSleepingBar() {}
