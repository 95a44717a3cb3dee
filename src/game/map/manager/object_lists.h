// The objects of the current map that can be tapped, fed, opened, entered or merged, in the order of their arrival.
#pragma once

#include "game/map/manager/registry.h"

namespace MapMgr {

MapObjectList& ClickEntityList();
void AddClickEntityToList(Loan<MapObject> object);
void RemoveClickEntityToList(Loan<MapObject> object);

MapObjectList& FeedEntityList();
void AddFeedEntityToList(Loan<MapObject> object);
void RemoveFeedEntityToList(Loan<MapObject> object);
void ClearFeedEntity();

/// Objects whose timers follow the server's clock.
void AddUpdateOnlineTimeEntityToList(Loan<MapObject> object);
void RemoveUpdateOnlineTimeEntityToList(Loan<MapObject> object);
void ClearUpdateOnlineTimeEntity();

MapObjectList& BlindBoxEntityList();
void AddBlindBoxEntityToList(Loan<MapObject> object);
void RemoveBlindBoxEntityToList(Loan<MapObject> object);

MapObjectList& EntranceEntityList();
void AddEntranceEntityToList(Loan<MapObject> object);
void RemoveEntranceEntityToList(Loan<MapObject> object);
void ClearEntranceEntity();

/// The candidates for a merge on cured land, by object id.
OrderedMap<int, MapObjectList>& CanMergeMapObjectDic();
void AddCanMergeMapObjectToList(Loan<MapObject> object);
void RemoveCanMergeMapObjectToList(Loan<MapObject> object);

/// The object of the list that shows the record, or none.
Loan<MapObject> FindByData(const MapObjectList& list, const MapObjectGameData& data);

}  // namespace MapMgr
