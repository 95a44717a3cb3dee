// The six kinds of map, each with its data, its tiles and what the map manager does for it.
#pragma once

#include "game/map/loading/map_load_base.h"

class MapLoad_BaseCampMap : public MapLoadBase {
 public:
  static inline Event<> Event_BaseCampMonsterPowerChange;

  int Width() const override;
  int Height() const override;
  void Enter() override;
  void Disconnected() override;
  void Recycle() override;
  /// Shows the trophy balls that arrived while the camp was kept aside.
  void MapGridConnectCheck_Trophy();

 private:
  MapSource Source() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
  void DoMapGridDisconnect_Finish() override;
  void DoMapGridRecycle_Finish() override;
  void DoSetMonsterPowerValue() override { Event_BaseCampMonsterPowerChange.Raise(); }
};

class MapLoad_DefSceneMap : public MapLoadBase {
 public:
  static inline Event<> Event_DefSceneMapMonsterPowerChanged;

  int Width() const override;
  int Height() const override;
  const MapTileSet& TileSet() const override { return MapTileSet::Defensive(); }
  void Enter() override;
  void Disconnected() override;

 private:
  MapSource Source() override;
  std::unique_ptr<MapTileBase> CreateTileLayers() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
  void DoMapGridDisconnect_Finish() override;
  void DoMapGridRecycle_Finish() override;
  void DoSetMonsterPowerValue() override { Event_DefSceneMapMonsterPowerChanged.Raise(); }
};

class MapLoad_Chapter : public MapLoadBase {
 public:
  int Width() const override;
  int Height() const override;
  SwichSceneAniamtionType SwichSceneType() const override { return SwichSceneAniamtionType::Skeleton_Cloud; }
  void Enter() override;
  void Recycle() override;

 private:
  MapSource Source() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
  void DoMapGridRecycle_Finish() override;
};

class MapLoad_Fight : public MapLoadBase {
 public:
  int Width() const override;
  int Height() const override;
  const MapTileSet& TileSet() const override { return MapTileSet::Defensive(); }
  SwichSceneAniamtionType SwichSceneType() const override { return SwichSceneAniamtionType::Skeleton_Cloud; }

 private:
  MapSource Source() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
};

class MapLoad_VisitOtherBaseCampMap : public MapLoadBase {
 public:
  int Width() const override;
  int Height() const override;
  SwichSceneAniamtionType SwichSceneType() const override { return SwichSceneAniamtionType::Skeleton_Cloud; }

 private:
  MapSource Source() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
};

class MapLoad_VisitOtherFightDefMap : public MapLoadBase {
 public:
  int Width() const override;
  int Height() const override;
  const MapTileSet& TileSet() const override { return MapTileSet::Defensive(); }

 private:
  MapSource Source() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
};
