/*
 * Fetches an object's rows by its id and answers from them the questions that are too long for the
 * header. `FetchRows` must run before the questions mean anything. Most answers combine a column
 * of the main row with the presence of rows in other tables, and `Row` supplies a blank row where
 * there is none.
 */
#include "game/map/model/map_object_kind.h"

#include "game/collection/museum_model.h"
#include "game/map/model/object_rules.h"

namespace {

constexpr int kGrassTerrain = 2;
constexpr int kBrokenByEnemies = 1;
constexpr int kBrokenByCreatures = 2;

}  // namespace

void MapObjectKind::FetchRows() {
  using namespace TableDataMgr;
  basicTableData = TryGetSingleMapObjectTableData(id_);
  // Without the main row nothing else is fetched, so a row in another table alone gives the id no
  // behaviour.
  if (!basicTableData) return;
  clickOutputdata = TryGetSingleTapEventTableData(id_);
  naturalDeathTableData = TryGetSingleNaturalDeathTableData(id_);
  harvestTableData = TryGetSingleHarvestEventTableData(id_);
  spawnData = TryGetSingleSpawnEventTableData(id_);
  destructTableData = TryGetSingleDestructEventTableData(id_);
  fixedOutPutData = TryGetSingleTimeEventTableData(id_);
  monsterTableData = TryGetSingleMonsterTableData(id_);
  chapterEnemyTableData = TryGetSingleLevelEnemyTableData(id_);
  towerTableData = TryGetSingleTowerTableData(id_);
  baseCampTableData = TryGetSingleHouseTableData(id_);
  // `CombatUnitType` reads the main row, so this has to follow its fetch.
  if (CombatUnitType() == CombatUnitEnum::Trap) trapTableData = TryGetSingleTrapTableData(id_);
  canProduceList = MapMgr::GetCanProduceList(id_);
  canMerge_ = TryGetSingleMergeEventTableData(id_) != nullptr;
  canBeFed_ = MapMgr::IsCanFeed(id_);
  canBeVuziFeed_ = MapMgr::IsCanVuziFeed(id_);
}

// The blank row is static, so the returned reference stays valid after the call.
const MapObjectTableData& MapObjectKind::Row() const {
  static const MapObjectTableData kBlank;
  return basicTableData ? *basicTableData : kBlank;
}

// Only a list of exactly two numbers counts: {2, 3} gives a footprint of 2 by 3, any other length
// gives zero.
Point MapObjectKind::Area() const {
  const auto& area = Row().area;
  return area.size() == 2 ? Point{area[0], area[1]} : Point::kZero;
}

// `destructType` holds one value, so an object is broken by creatures or by enemies, never by
// both.
bool MapObjectKind::CanBeAttackedByBiological() const {
  return destructTableData && destructTableData->destructType == kBrokenByCreatures;
}

bool MapObjectKind::CanBeAttackedByChapterEnemy() const {
  return destructTableData && destructTableData->destructType == kBrokenByEnemies;
}

// Works by exclusion: a new floating kind counts as a flying object until it is ruled out here.
bool MapObjectKind::IsFlyObject() const {
  return IsFloatingObject() && MapObjectGroup() != MapobjectGroupEnum::Monster && !IsTrophyBall() && !IsTaskNpc() &&
         !IsPurifyPower() && !IsDecoration() && !Is(ObjectId::kDriftingBottle) && !IsChapterEnemy();
}

// Both ends of the range belong to it.
bool MapObjectKind::IsEggNest() const {
  return Row().objectType >= ObjectKind::kFirstEggNest && Row().objectType <= ObjectKind::kLastEggNest;
}

// Compares ids, not types. The id is set even where no row was found, hence the test of the row.
bool MapObjectKind::IsPrayerDevice() const {
  return basicTableData && id_ >= ObjectId::PREFECT_PRAYING_DEVICE_RAIN && id_ <= ObjectId::PRAYING_DEVICE_BROKEN_NIGHT;
}

bool MapObjectKind::IsWallLink() const {
  return IsOfType(ObjectKind::ISWALLLINK_TYPE_X) || IsOfType(ObjectKind::ISWALLLINK_TYPE_Y);
}

bool MapObjectKind::IsGrassLandObject() const {
  return Row().specialTerrain == kGrassTerrain || IsWall() || IsWallLink() || IsBaseCamp();
}

bool MapObjectKind::IsShowAttackRange() const {
  const CombatUnitEnum unit = CombatUnitType();
  return unit == CombatUnitEnum::Tower || unit == CombatUnitEnum::Trap || unit == CombatUnitEnum::Sentry;
}

bool MapObjectKind::IsExistMappingForDefence() const {
  // `objectType` is read directly here, so the row must be tested first; the questions before it
  // do that themselves.
  return IsBaseCamp() || IsGoldMine() || IsDiamondMine() || IsLotteryMine() ||
         (basicTableData && MuseumModel::ExistMapping(basicTableData->objectType));
}
