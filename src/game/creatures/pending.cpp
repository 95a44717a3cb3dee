#include "base/pending.h"
#include "game/creatures/collecting.h"
#include "game/creatures/status_machine.h"

PENDING void MapMgr::SwitchStatus(Loan<MapObject> item, StatusName newStatus) {}

PENDING void MapMgr::RecycleCollectionOutput(Handle<CollectionOutput> marker) {}
