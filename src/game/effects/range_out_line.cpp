/*
 * Builds range rings out of quarter sprites picked by style and radius, and lends them from one
 * pool with a list for each kind of defence. GetDefenceRangeOutLine leads the way: it asks
 * DefenceRanges for the kind and radii, takes a ring from the matching list, attaches and shapes
 * it, and colours it last. Objects without ranges get no ring.
 */
#include "game/effects/range_out_line.h"

#include "game/effects/defence_ranges.h"
#include "game/effects/map_object_outline.h"
#include "game/map/view/map_object.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(RangeOutLine)

namespace {

using Ring = std::vector<Handle<SpriteRenderer>>;

// The piece at index i goes to corner i of kQuarters, so the order in the layout's list matters,
// and a ring may have no more than four pieces.
void Shape(const Ring& ring, std::string_view style, float radius) {
  constexpr Vec2 kQuarters[] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  for (size_t i = 0; i < ring.size(); ++i) {
    SpriteRenderer& piece = *ring[i];
    // Set either way, because a pooled piece may have been switched off by a radius of 0 in its
    // last use.
    piece.SetEnabled(radius != 0);
    if (radius == 0) continue;
    // The radius is part of the name: style "out" with 2.5 asks for "circle_out_2.5". A new radius
    // therefore needs sprites of its own.
    piece.SetSprite(SpriteAtlasUtil::LoadSprite(fmt::format("circle_{}_{}", style, radius), "DefensiveScene"));
    // Each quarter sits half its own size from the centre: one of 2 by 2 in the upper left goes to
    // (-1, 1). The size is read after the new sprite is set.
    piece.GetNode().SetLocalPosition(Vec3(kQuarters[i] * piece.Size() / 2.f, 0));
  }
}

void Paint(const Ring& ring, Color color) {
  for (const Handle<SpriteRenderer>& piece : ring) piece->SetColor(color);
}

// The using lines make the protected members of SharedPool public, for the free functions below.
struct RingPool : SharedPool<RangeOutLine> {
  using SharedPool::GetFor;
  using SharedPool::Recycle;
  using SharedPool::SharedPool;

  Use sentryTowerOutLine, towerOutLine, trapOutLine;
};

RingPool rangeOutlinePool{"RangeOutLine"};

}  // namespace

void RangeOutLine::Init(float range, float inRange, bool oneIN) {
  Shape(sprite1List, "out", range);
  Shape(sprite2List, oneIN ? "out" : "in", inRange);
}

// Only the outer ring is painted; the inner one keeps the colour it had.
void RangeOutLine::InitPatrolRangeColor() { Paint(sprite1List, MapObjectOutline::BATTLE_PATROL); }

void RangeOutLine::InitTowerRangeColor() {
  Paint(sprite1List, MapObjectOutline::BATTLE_RED);
  Paint(sprite2List, MapObjectOutline::BATTLE_RED);
}

void RangeOutLine::InitTrapRangeColor() {
  Paint(sprite1List, MapObjectOutline::BATTLE_YELLOW);
  Paint(sprite2List, MapObjectOutline::BATTLE_RED);
}

namespace PoolMgr_RangeOutline {

void GetDefenceRangeOutLine(Loan<MapObject> object) {
  using enum DefenceRanges::Kind;
  const auto ranges = DefenceRanges::Of(*object);
  if (!ranges) return;
  const auto drawn = [&](Loan<RangeOutLine> ring) {
    ranges->Attach(ring->GetNode(), *object);
    // The inner ring gets its own "in" style only where it bounds a blind zone; otherwise it looks
    // like the outer.
    ring->Init(ranges->outer, ranges->inner, !ranges->blindInside);
    return ring;
  };
  switch (ranges->kind) {
    case Patrol:
      return drawn(GetSentryTowerRangeOutline())->InitPatrolRangeColor();
    case Tower:
      return drawn(GetTowerRangeOutline())->InitTowerRangeColor();
    case Trap:
      return drawn(GetTrapRangeOutline())->InitTrapRangeColor();
    case Monster:
      return drawn(GetSentryTowerRangeOutline())->InitMonsterBattleRangeColor();
  }
}

Loan<RangeOutLine> GetSentryTowerRangeOutline() { return rangeOutlinePool.GetFor(rangeOutlinePool.sentryTowerOutLine); }
Loan<RangeOutLine> GetTowerRangeOutline() { return rangeOutlinePool.GetFor(rangeOutlinePool.towerOutLine); }
Loan<RangeOutLine> GetTrapRangeOutline() { return rangeOutlinePool.GetFor(rangeOutlinePool.trapOutLine); }

void RecycleSentryTowerRangeOutLine() { rangeOutlinePool.Recycle(rangeOutlinePool.sentryTowerOutLine); }
void RecycleTowerRangeOutLine() { rangeOutlinePool.Recycle(rangeOutlinePool.towerOutLine); }
void RecycleTrapRangeOutLine() { rangeOutlinePool.Recycle(rangeOutlinePool.trapOutLine); }

void RecycleAllRangeOutline() {
  RecycleSentryTowerRangeOutLine();
  RecycleTowerRangeOutLine();
  RecycleTrapRangeOutLine();
}

}  // namespace PoolMgr_RangeOutline
