// The defence buildings of the current map, by kind and in the order of their arrival.
#pragma once

#include "game/map/manager/registry.h"

/// A list that logs its misuse.
class ObjectRegister {
 public:
  ObjectRegister(const char* addedTwice, const char* notListed, const char* notFound)
      : addedTwice_(addedTwice), notListed_(notListed), notFound_(notFound) {}

  // False when nothing has changed.
  bool Add(const Loan<MapObject>& object);
  bool Remove(const Loan<MapObject>& object);
  void Clear() { objects_.clear(); }

  bool Contains(const Loan<MapObject>& object) const;
  /// The object that shows the record.
  Loan<MapObject> Find(const MapObjectGameData& data) const;
  /// A copy, safe to walk while buildings are replaced.
  MapObjectList All() const;

 private:
  const char *addedTwice_, *notListed_, *notFound_;
  MapObjectList objects_;
};

namespace MapMgr {

/// All that stands on a lawn of its own, and the walls.
extern ObjectRegister towerLandObjectEntityList;
extern ObjectRegister wallEntityList;
extern ObjectRegister wallLineEntityList;
extern ObjectRegister showAttackRangeEntityList;
extern ObjectRegister ruinsEntityList;
/// The buildings whose level follows the codex, the player's level or the research.
extern ObjectRegister mappingForDefenceEntityList;

void AddTowerLandObjectEntityToList(Loan<MapObject> object);
void RemoveTowerLandObjectEntityToList(Loan<MapObject> object);
void AddWallEntityToList(Loan<MapObject> object);
void RemoveWallEntityToList(Loan<MapObject> object);
void AddWallLineEntityToList(Loan<MapObject> object);
void RemoveWallLineEntityToList(Loan<MapObject> object);
void AddShowAttackRangeEntityToList(Loan<MapObject> object);
void RemoveShowAttackRangeEntityToList(Loan<MapObject> object);
void AddRuinsEntityToList(Loan<MapObject> object);
void RemoveRuinsEntityToList(Loan<MapObject> object);
void AddMappingForDefenceEntityToList(Loan<MapObject> object);
void RemoveMappingForDefenceEntityToList(Loan<MapObject> object);

void ClearTowerLandObjectEntity();
void ClearRuinsObjectEntity();
void ClearShowAttackRangeEntity();
void ClearMappingForDefenceEntity();

// For the developer's menu.
/// Hiding takes away the outlines of every kind.
void ShowOrHideAllAttackRangeOutLine(bool showOrHide);
void ShowOrHideAllTrap(bool showOrHide);

}  // namespace MapMgr
