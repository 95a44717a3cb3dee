// The four stores of one map: the base camp, or one chapter.
#pragma once

#include "game/map/store/grid_map_helper.h"
#include "game/map/store/object_helpers.h"

class MapLoadBase;

struct MapStores {
  static MapStores OfBaseCamp();
  static MapStores OfChapter(int mapIndex, std::string templateName);

  /// The template, then the local rows, then the server's records; the tables are rewritten from the result.
  void LoadBaseCamp(const data::GameData& game);
  /// The template, then the local rows of a run that was left half-way.
  void LoadChapter();
  /// Stores the loader's shown map back, and rewrites the tables.
  void Save(const MapLoadBase& loader);
  /// Forgets the map; the tables stay.
  void Clear();
  /// Forgets the map and drops its tables.
  void DropTables();

  bool HasQueuedRows();
  /// Empties the four queues into one write.
  MapTable::Write TakeQueuedRows();

  GridMapHelper map;
  MonsterHelper monster;
  TrophyBallHelper trophyBall;
  StoredFloatingHelper storedFloating;

 private:
  MapStores(std::string_view prefix, std::string_view suffix, std::string templateName);
  std::array<HelperBase*, 3> ObjectStores() { return {&monster, &trophyBall, &storedFloating}; }
  std::array<MapTable*, 4> Tables();
};
