// The six kinds of map, each with its data, its tiles and what the map manager does for it.
#pragma once

#include "game/map/loading/map_load_base.h"

/// The tiles and decorations of the defence maps, which the fights are laid on too.
class MapLoadDefensiveTiles : public MapLoadBase {
 public:
  // The base asks for each name through these virtuals, so a loader changes its whole look by its
  // parent class alone. All six come from one set, so that ground and decorations match.
  std::string TileName_Sea() const override { return MapTileSet::Defensive().sea; }
  std::string TileName_Sand() const override { return MapTileSet::Defensive().sand; }
  std::string TileName_Land() const override { return MapTileSet::Defensive().land; }
  std::string TileName_Water() const override { return MapTileSet::Defensive().water; }
  std::string TileName_Seallock() const override { return MapTileSet::Defensive().seallock; }
  std::string PresetName_Decorate() const override { return MapTileSet::Defensive().decorate; }
};

// The game state calls BaseCampStateEnter() and then BaseCampStateLoadMap(): the first sizes the
// layers, the second fills them. The private overrides are steps that the base runs at fixed
// points of the phases.
class MapLoad_BaseCampMap : public MapLoadBase {
 public:
  // Static, so a listener needs no loader at hand. It carries no value, only the news that the
  // summed power changed.
  static inline Event<> Event_BaseCampMonsterPowerChange;

  int Width() const override;
  int Height() const override;
  void BaseCampStateEnter();
  void BaseCampStateLoadMap();
  void Disconnected() override;
  // Overridden along with Disconnected(), because either way of leaving must first stop the camp's
  // timing.
  void Recycle() override;
  /// Shows the trophy balls that arrived while the camp was kept aside.
  void MapGridConnectCheck_Trophy();

 private:
  MapSource Source() override;
  std::unique_ptr<MapTileBase> CreateTileLayers() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
  void DoMapGridDisconnect_Finish() override;
  void DoMapGridRecycle_Finish() override;
  void DoSetMonsterPowerValue() override { Event_BaseCampMonsterPowerChange.Raise(); }
};

// Its steps bear the same names as the camp's, but entering also sorts the unrevealed areas, which
// its tile layers consult while they draw. Entering must therefore come before loading.
class MapLoad_DefSceneMap : public MapLoadDefensiveTiles {
 public:
  static inline Event<> Event_DefSceneMapMonsterPowerChanged;

  int Width() const override;
  int Height() const override;
  void BaseCampStateEnter();
  void BaseCampStateLoadMap();
  // After the base has left the map, this also takes off the objects that the tutorial laid over
  // it.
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

// Keeps the common tiles of the base, but changes maps behind clouds instead of the loading
// screen.
class MapLoad_Chapter : public MapLoadBase {
 public:
  int Width() const override;
  int Height() const override;
  SwichSceneAniamtionType SwichSceneType() const override { return SwichSceneAniamtionType::Skeleton_Cloud; }
  void ChapterSceneStateEnter();
  void ChapterSceneStateLoadMap();
  void DoChapterSceneStateLoadMap();
  void Recycle() override;

 private:
  MapSource Source() override;
  std::unique_ptr<MapTileBase> CreateTileLayers() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
  void DoMapGridRecycle_Finish() override;
};

// Shares only names with the defence map: size, cells and tile layers are its own. It has no
// override for leaving, so it is disconnected and recycled just as the base does it.
class MapLoad_Fight : public MapLoadDefensiveTiles {
 public:
  int Width() const override;
  int Height() const override;
  SwichSceneAniamtionType SwichSceneType() const override { return SwichSceneAniamtionType::Skeleton_Cloud; }
  void FightingSceneEnter();
  void FightingSceneLoadMap();
  /// A fight map shows no seal locks.
  void DoChapterSceneStateLoadMap();

 private:
  MapSource Source() override;
  std::unique_ptr<MapTileBase> CreateTileLayers() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
};

// Derives from the base and not from the player's camp, so it raises no power event and leaves the
// camp's timing flag alone.
class MapLoad_VisitOtherBaseCampMap : public MapLoadBase {
 public:
  int Width() const override;
  int Height() const override;
  SwichSceneAniamtionType SwichSceneType() const override { return SwichSceneAniamtionType::Skeleton_Cloud; }
  void VisitOtherSceneEnter();
  void VisitOtherSceneLoadMap();

 private:
  MapSource Source() override;
  std::unique_ptr<MapTileBase> CreateTileLayers() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
};

// Unlike the visited camp it does not override SwichSceneType(), so the change of map uses the
// loading screen.
class MapLoad_VisitOtherFightDefMap : public MapLoadDefensiveTiles {
 public:
  int Width() const override;
  int Height() const override;
  void VisitOtherSceneEnter();
  void VisitOtherSceneLoadMap();

 private:
  MapSource Source() override;
  std::unique_ptr<MapTileBase> CreateTileLayers() override;
  void CreateMap_TemplateLoadFinish() override;
  void DoCacheMapGridConnection_ConnectionFinish() override;
  void DoCacheMapGridEnable_Finish() override;
};
