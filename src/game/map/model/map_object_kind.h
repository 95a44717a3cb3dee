// What a map object is and what it can do: everything that follows from its id and the tables, and never changes.
#pragma once

#include "base/point.h"
#include "game/map/model/map_enums.h"
#include "tables/object_ids.h"
#include "tables/rows/chapters.h"
#include "tables/rows/combat.h"
#include "tables/rows/defence.h"
#include "tables/rows/items.h"
#include "tables/rows/life_cycle.h"
#include "tables/rows/map_events.h"
#include "tables/table_enums.h"

/// Terrain, an empty slot and an id without a row are of no kind: every question about them is answered with no.
class MapObjectKind {
 public:
  /// 0 for an empty slot.
  int Id() const { return id_; }
  /// The footprint in cells, which reaches east and north from the anchor.
  Point Area() const;
  // The three casts check no range: a number that the enum does not list passes through and equals
  // none of its names.
  MapobjectGroupEnum MapObjectGroup() const { return static_cast<MapobjectGroupEnum>(Row().group); }
  RarityEnum Rarity() const { return static_cast<RarityEnum>(Row().rarity); }
  CombatUnitEnum CombatUnitType() const { return static_cast<CombatUnitEnum>(Row().defensiveType); }
  /// Whether the row's `objectType` is that `ObjectKind`.
  bool IsOfType(int objectType) const { return basicTableData && basicTableData->objectType == objectType; }

  // Behaviours.

  bool CanClick() const { return clickOutputdata != nullptr; }
  // In this group a yes also means that the matching pointer may be dereferenced, which
  // `MapObjectGameData` relies on.
  bool CanSurvical() const { return naturalDeathTableData != nullptr; }
  bool CanHarvest() const { return harvestTableData != nullptr; }
  bool CanDerivative() const { return spawnData != nullptr; }
  bool CanDestructible() const { return destructTableData != nullptr; }
  bool CanFixOut() const { return fixedOutPutData != nullptr; }
  // Decided by the list of swallowed objects, not by a row; an empty list means no.
  bool CanProduce() const { return !canProduceList.empty(); }
  bool CanMerge() const { return canMerge_; }
  bool CanBeFed() const { return canBeFed_; }
  bool CanBeVuziFeed() const { return canBeVuziFeed_; }
  bool CanBeAttackedByBiological() const;
  bool CanBeAttackedByChapterEnemy() const;
  // The two behaviours whose timers are started with a weather change in `UnfreezeGameData`.
  bool WeatherEffectTime() const { return CanSurvical() || CanDerivative(); }
  bool TutorialEffectTime() const { return WeatherEffectTime() || IsCanLevelUp(); }
  // Decides whether enabling a record also begins the tracking of its online time.
  bool IsServerUpdateTime() const { return CanClick() || CanProduce(); }
  bool HaveFunctionalSelect() const { return Row().haveFunctionalSelect; }
  bool IsLimitedTimePaidObject() const { return Row().limitedTimePaidObject; }
  // The `CanClick` test protects the read of `cost`. This does not look at `initLock`, the column
  // from which a new record takes its locked status.
  bool IsInitialLock() const { return (CanClick() && clickOutputdata->cost) || IsLimitedTimePaidObject(); }

  // No object has these three.

  bool IsMapper() const { return false; }
  bool CanUpMiracle() const { return false; }
  bool IsCanLevelUp() const { return false; }

  // Creatures, and what else is bound to no cell.

  bool IsFloatingObject() const { return Row().detachGrid; }
  // Narrower than `IsFloatingObject`, which it starts from.
  bool IsFlyObject() const;
  // Depends on the creature table alone, whatever the row's group says.
  bool IsMonster() const { return monsterTableData != nullptr; }
  bool IsChapterEnemy() const { return chapterEnemyTableData != nullptr; }
  // An object of the creature group that has no row in the creature table. Adding such a row for
  // an id turns it from an egg into a creature.
  bool IsEgg() const { return MapObjectGroup() == MapobjectGroupEnum::Monster && !IsMonster(); }
  // Goes by a range of object types and is independent of `IsEgg`, which goes by group.
  bool IsEggNest() const;
  bool IsBiologicalNest() const { return IsOfType(ObjectKind::ObjectType_BiologicalNest); }
  bool IsVuzi() const { return IsOfType(ObjectKind::kVuzi); }
  bool IsVuziHouse() const { return IsOfType(ObjectKind::kVuziHouse); }
  bool IsTrophyBall() const { return IsOfType(ObjectKind::OBJECTTYPE_TROPHYBALL); }
  // One single id, while `IsTrophyBall` accepts every id of its type.
  bool IsSpecialBall() const { return Is(ObjectId::TROPHYBALL_LAND_ID); }
  bool IsPurifyPower() const { return Is(ObjectId::kPurifyPower); }
  bool IsDriftingBottle() const { return IsOfType(ObjectKind::ObjectType_Drifting_Bottle); }
  bool IsAdverstingBox() const { return Is(ObjectId::ObjectID_AdsBox); }
  bool IsAdverstingBalloon() const { return Is(ObjectId::ObjectID_AdsBalloon); }
  bool IsTaskNpc() const { return IsOfType(ObjectKind::kTaskNpc); }
  // Reads `objectType`, whereas `IsDecorate` reads `objectIdentification`. The columns are
  // separate, so one answer does not imply the other.
  bool IsDecoration() const { return IsOfType(ObjectKind::ObjectType_Decoration); }

  // By the row's identification.

  bool IsRuins() const { return Is(ObjectIdentification::Ruins); }
  bool IsEntrance() const { return Is(ObjectIdentification::Entrance); }
  bool IsBlindBox() const { return Is(ObjectIdentification::BlindBox); }
  bool IsDecorate() const { return Is(ObjectIdentification::Decoration); }
  bool IsTreasureChest() const { return Is(ObjectIdentification::TreasureChest); }

  // Devices and entrances.

  bool IsConversionDevice() const { return IsOfType(ObjectKind::CONVERSION_DEVIC); }
  bool IsPrayerDevice() const;
  bool IsWeatherChangeDevice() const { return IsOfType(ObjectKind::kWeatherDevice); }
  bool IsBomb() const { return IsOfType(ObjectKind::kBomb); }
  bool IsMushroomEggs() const { return IsOfType(ObjectKind::kMushroomEgg); }
  bool IsHolyWaterSprayCan() const { return IsOfType(ObjectKind::kHolyWaterSprayCan); }
  bool IsHoleWaterCannon() const { return IsOfType(ObjectKind::kHolyWaterCannon); }
  // Tested by id, unlike the spray can, cannon and collector around it, which go by type: another
  // id of the tower's type would not count.
  bool IsHoleWaterTower() const { return Is(ObjectId::HOLY_WATER_TOWER_ID); }
  bool IsHoleWaterCollector() const { return IsOfType(ObjectKind::kHolyWaterCollector); }
  bool IsOpenMissionBoard() const { return IsOfType(ObjectKind::kMissionBoard); }
  bool IsWeatherSecretEntrance() const { return Is(ObjectId::kWeatherSecretEntrance); }
  bool IsLuckyTreeEntrance() const { return Is(ObjectId::kLuckyTreeEntrance); }
  bool IsNauticalAdventureEntrance() const { return Is(ObjectId::kNauticalEntrance); }
  bool IsPVPEntrance() const { return Is(ObjectId::kPvpEntrance); }
  // Ruins can share the guild building's type, but they are no entrance.
  bool IsGuildEntrance() const { return IsOfType(ObjectKind::Guild_Build) && !IsRuins(); }

  // Buildings of the defence map.

  bool IsBaseCamp() const { return baseCampTableData != nullptr; }
  // `ObjectKind` decides which types count, so the row needs its own null test before the type is
  // read.
  bool IsGoldMine() const { return basicTableData && ObjectKind::IsGoldMineType(basicTableData->objectType); }
  bool IsDiamondMine() const { return IsOfType(ObjectKind::kDiamondMine); }
  bool IsLotteryMine() const { return IsOfType(ObjectKind::kLotteryMine); }
  bool IsLaboratory() const { return IsOfType(ObjectKind::kLaboratory); }
  bool IsShop() const { return IsOfType(ObjectKind::kShop); }
  // A bit test, not a comparison: a type that shares a bit with `Sentry` passes as well.
  // `IsShowAttackRange` asks for the exact value.
  bool IsSentryTower() const { return Row().defensiveType & static_cast<int>(CombatUnitEnum::Sentry); }
  // A ruined wall keeps the wall's type, so the mark has to be ruled out separately.
  // `IsGrassLandObject` inherits this.
  bool IsWall() const { return IsOfType(ObjectKind::WALL_TYPE) && !IsRuins(); }
  bool IsWallLink() const;
  bool IsGrassLandObject() const;
  bool IsShowAttackRange() const;
  bool IsExistMappingForDefence() const;

  // The object's rows; each is empty when its table has none for the id.

  Ref<const MapObjectTableData> basicTableData;
  // `CanClick` is true exactly when this is set. The same holds for the next five rows and their
  // own questions.
  Ref<const TapEventTableData> clickOutputdata;
  Ref<const NaturalDeathTableData> naturalDeathTableData;
  Ref<const HarvestEventTableData> harvestTableData;
  Ref<const SpawnEventTableData> spawnData;
  Ref<const TimeEventTableData> fixedOutPutData;
  Ref<const DestructEventTableData> destructTableData;
  Ref<const MonsterTableData> monsterTableData;
  Ref<const LevelEnemyTableData> chapterEnemyTableData;
  Ref<const TowerTableData> towerTableData;
  // Looked up only when the main row names the unit a trap, so an empty value does not prove that
  // the trap table lacks the id.
  Ref<const TrapTableData> trapTableData;
  Ref<const HouseTableData> baseCampTableData;
  std::vector<int> canProduceList;  ///< The objects that it swallows.

 protected:
  // Stores the id and reads no table. A derived class calls `FetchRows` itself if the id is to
  // have a kind; until then the rows are empty and the flags false.
  explicit MapObjectKind(int id) : id_(id) {}
  // Overwrites the rows and flags from the stored id, and leaves them as they were if the id has
  // no main row.
  void FetchRows();

 private:
  /// The object's row, or a blank one.
  const MapObjectTableData& Row() const;
  // The argument's type picks the overload. This one compares the object's own id, which exists
  // even without a row, so the row is tested too.
  bool Is(int id) const { return basicTableData && id_ == id; }
  // Compares a column of the row, and reads the blank row when there is none.
  bool Is(ObjectIdentification mark) const { return Row().objectIdentification == static_cast<int>(mark); }

  // Set only by the constructor. The rows belong to this id, so changing it later would leave them
  // describing another object.
  int id_;
  // These three keep the answers of lookups made in `FetchRows`, so that asking does not search
  // the tables again.
  bool canMerge_ = false;
  bool canBeFed_ = false;
  bool canBeVuziFeed_ = false;
};
