// The stores of a map's creatures, floating objects and loot balls, which differ in how far they trust the server.
#pragma once

#include "game/map/store/helper_base.h"

struct MapDataCache;

/// The server decides which creatures exist and how rested they are; the local rows only say where they are.
class MonsterHelper : public HelperBase {
 public:
  explicit MonsterHelper(std::string tableName);
  void AnalyzeServerData(const data::GameData& game) override;

 private:
  void ReadRow(const KDSqlit::DataRow& row, Ref<MapObjectGameData> data, const data::GameData* game) override;
};

/// Every local row counts; the server's objects are added, or take the place of theirs.
class StoredFloatingHelper : public HelperBase {
 public:
  explicit StoredFloatingHelper(std::string tableName);
  /// Adds the template's entrances that are not there yet.
  void AnalyzeLocalTableData(const MapDataCache& mapTemplate);
  void AnalyzeServerData(const data::GameData& game) override;

 private:
  void ReadRow(const KDSqlit::DataRow& row, Ref<MapObjectGameData> data, const data::GameData* game) override;
};

/// The server decides which balls exist and what they hold. Each login numbers them anew from 1.
class TrophyBallHelper : public HelperBase {
 public:
  explicit TrophyBallHelper(std::string tableName);
  void AddData(int id, int onlyId, Ref<MapObjectGameData> data) override;
  void AnalyzeServerData(const data::GameData& game) override;

  int TrophyBallCount() const;
  /// The highest `trophyBallOnlyId` of a ball made by the client; the next one takes one more.
  int ClientTrophyBallMaxOnlyId() const { return clientTrophyBallMaxOnlyId_; }

 private:
  std::vector<KDSqlit::SqlValue> ValuesOf(const MapObjectGameData& data) const override;
  void ReadRow(const KDSqlit::DataRow& row, Ref<MapObjectGameData> data, const data::GameData* game) override;
  Vec2 LastPlaceOf(int id, int trophyBallOnlyId, bool fromServer) const;

  int clientTrophyBallMaxOnlyId_ = 0;
};
