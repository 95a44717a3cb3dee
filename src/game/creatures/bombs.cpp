/*
 * Works out which cells a bomb reaches and how much it heals there, and hands both to
 * OnceExplosionRecord, which sets the explosion off. A tapped bomb and one on a cured cell both go
 * through BombClickResponse and use the pattern of a single bomb. A merge is first sorted by
 * JugeMergeBombType, whose type picks the pattern and whose index scales the damage.
 */
#include "game/creatures/bombs.h"

#include "game/creatures/blast_pattern.h"
#include "game/creatures/once_explosion_record.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/object_ids.h"

namespace {

using ObjectId::HOLY_WATER_BOMB, ObjectId::HOLY_WATER_CROSS, ObjectId::HOLY_WATER_MISSLE;

constexpr int Max_Damage_Value = 10'000'000;
// A blast's range counts its centre as the first ring, and a missile's is a number of cells.
constexpr int Single_Bomb_Range = 2;
constexpr int Multiple_Bomb_Range = 3;
constexpr int Single_Missle_Range = 2;
constexpr int Multiple_Missle_Range = 9;
constexpr int Single_Cross_Range = 2;
constexpr int Multiple_Cross_Range = 11;
constexpr int kMissilesOfTwoKinds = 3;
constexpr int kMissilesOfThreeKinds = 1;
/// A mix of so many bombs does the damage of a single one.
constexpr int kPlainMix = 3;

/// Nothing for a bomb of an unknown kind.
std::optional<BlastPattern> PatternOf(const MapObject& bomb) {
  // Bomb and cross start from the cells the object covers, and those belong to the blast. A
  // missile ignores where it stands and picks its cells from the whole map.
  switch (bomb.Data()->Id()) {
    case HOLY_WATER_BOMB:
      return BlastPattern().Add(FootprintOf(bomb)).FindBombRangePoint(Single_Bomb_Range);
    case HOLY_WATER_MISSLE:
      return BlastPattern().FindMissleRangePoint(Single_Missle_Range);
    case HOLY_WATER_CROSS:
      return BlastPattern().Add(FootprintOf(bomb)).FindCrossRangePoint(Single_Cross_Range);
    default:
      return {};
  }
}

BlastPattern PatternOf(MergeBombType type, const std::vector<Point>& targets) {
  using enum MergeBombType;
  BlastPattern pattern;
  switch (type) {
    case None:
      break;
    case Bomb:
      return pattern.Add(targets).FindBombRangePoint(Multiple_Bomb_Range);
    case Missle:
      return pattern.FindMissleRangePoint(Multiple_Missle_Range);
    case Cross:
      return pattern.FindCrossRangePoint(targets, Multiple_Cross_Range);
    case Bomb_Missle:
      // The missiles choose 3 cells, and a range of 2 then lays one ring around each of them.
      return pattern.FindMissleRangePoint(kMissilesOfTwoKinds).FindBombRangePoint(Single_Bomb_Range);
    case Bomb_Cross:
      return pattern.Add(targets).FindBombRangePoint(Single_Bomb_Range).FindCrossRangePoint(Single_Cross_Range);
    case Missle_Cross:
      return pattern.FindMissleRangePoint(kMissilesOfTwoKinds).FindCrossRangePoint(Single_Cross_Range);
    case Bomb_Missle_Cross:
      // The steps build on each other: one chosen cell, then a ring around it, then arms of 2
      // cells from every cell held so far.
      return pattern.FindMissleRangePoint(kMissilesOfThreeKinds)
          .FindBombRangePoint(Single_Bomb_Range)
          .FindCrossRangePoint(Single_Cross_Range);
  }
  return pattern;
}

}  // namespace

// An index of 0 gives 10,000,000 and an index of 2 gives 22,500,000. Bombs of one kind have an
// index of -3, which divides by 3.375 and leaves about 2.96 million. 13 is the highest index whose
// result fits a 32-bit int.
int MergedBombs::Damage() const {
  constexpr float kGrowth = 1.5f;
  return TruncToInt(std::pow(kGrowth, static_cast<float>(damageIndex)) * static_cast<float>(Max_Damage_Value));
}

namespace MapMgr {

void BombClickResponse(Loan<MapObject> bomb) {
  if (!OnceExplosionRecord::CanSetOff(bomb)) return;
  // A bomb whose id has no pattern does nothing when it is tapped.
  if (const std::optional<BlastPattern> pattern = PatternOf(*bomb)) {
    OnceExplosionRecord(pattern->Cells(), Max_Damage_Value, bomb).StartBombForBomb();
  }
}

void BombPurifyResponse(Point point) {
  if (const Loan<MapObject> object = GetEntity(point); object && object->Data()->IsBomb()) BombClickResponse(object);
}

void BombMergeResponse(const std::vector<Ref<const MapObjectTableData>>& merged, const std::vector<Point>& targets) {
  const MergedBombs bombs = JugeMergeBombType(merged);
  // A merge without bombs ends here, so ordinary merges may be passed in as well.
  if (bombs.type == MergeBombType::None) return;
  // No bomb is handed over, unlike after a tap; the explosion is described by its cells and damage
  // alone.
  OnceExplosionRecord(PatternOf(bombs.type, targets).Cells(), bombs.Damage()).StartBombForBomb();
}

MergedBombs JugeMergeBombType(const std::vector<Ref<const MapObjectTableData>>& merged) {
  const auto count = [&](int id) {
    return static_cast<int>(std::ranges::count_if(
        merged, [id](const auto& row) { return row->objectType == ObjectKind::kBomb && row->id == id; }));
  };
  const int blasts = count(HOLY_WATER_BOMB), missiles = count(HOLY_WATER_MISSLE), crosses = count(HOLY_WATER_CROSS);
  // Bombs of all kinds count alike: two blasts and a cross give 0, the damage of a single bomb,
  // and five bombs of mixed kinds give 2.
  const int mixed = blasts + missiles + crosses - kPlainMix;

  using enum MergeBombType;
  // The test for three kinds must come first, since such a mix would pass each test for two kinds
  // too.
  if (blasts && missiles && crosses) return {Bomb_Missle_Cross, mixed};
  if (blasts && missiles) return {Bomb_Missle, mixed};
  if (blasts && crosses) return {Bomb_Cross, mixed};
  if (missiles && crosses) return {Missle_Cross, mixed};
  // One kind alone is weak, however many there are.
  if (blasts) return {Bomb, -kPlainMix};
  if (crosses) return {Cross, -kPlainMix};
  if (missiles) return {Missle, -kPlainMix};
  return {};
}

}  // namespace MapMgr
