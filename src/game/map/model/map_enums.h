// The small enumerations of cells, layers and map objects. Those of table columns are in tables/table_enums.h.
#pragma once

/// The numbers are those of the schema's `GridState`.
enum class MapGridState {
  None,
  Locked,         ///< Under a seal lock, or without land.
  UnlockButDead,  ///< Must be purified first.
  UnlockAndCured,
};

/// The layer of a cell that a record belongs to.
enum class MapObjectTypeEnum { None, Sea, Sand, Land, Entity, Seallock };

enum class LandType { Grass = 1, Water = 2 };

/// What covers a map while it loads.
enum class SwichSceneAniamtionType { Nil, LoadUI, Skeleton_Cloud };

/// The numbers are those of the schema's object status.
enum class MapObjectStatus { Null, Normal, Lock };

enum class MapObjectDataUseStateEnum {
  None,
  Unused,    ///< The slot holds no object.
  Using,     ///< The cell anchors the object.
  Occupied,  ///< Another cell of the object's footprint.
};

/// Which dictionary and pool of the map manager an object is filed in.
enum class MapObjectPoolDictType { MapGridEntity, MonsterEntity, SeallockEntity, StroedFloating, TrophyBall };

enum class MapObjectDataAnimationEnum { None, Click_Effect, Click_SpriteRenderer };

enum class LoadPath { Resources, LocalCache, Server };

/// How much of an output found room on the map.
enum class OutputResultEnum { All, Parts, None };

enum class MergeBombType { None, Bomb = 4, Missle, Cross, Bomb_Missle, Bomb_Cross, Missle_Cross, Bomb_Missle_Cross };

enum class WallLinkDerEnum { Null, Horizontal, Vertical };
