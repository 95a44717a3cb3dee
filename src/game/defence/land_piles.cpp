/*
 * Stacks the pieces of a locked area in a loose pile and later flies each to its home cell. Build
 * draws a random free cell of the pile for each sealed cell, puts a pooled piece there and moves
 * the seal onto it. The unlock animation then sends them off from the map's centre outwards: the
 * seal dissolves, the piece flies, and on landing the real land is switched on. Pieces are kept by
 * pile cell while each remembers its home, and seals in flight are listed apart, so that Clear can
 * take back both at any moment.
 */
#include "game/defence/land_piles.h"

#include "base/debug.h"
#include "base/random.h"
#include "engine/render/sprite_renderer.h"
#include "framework/com_util/layers.h"
#include "game/animation/anim_mgr.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/object_pools.h"
#include "game/map/manager/registry.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/tiles/tile_scene_object_renderer.h"
#include "game/map/view/map_object.h"
#include "resources/view_pool.h"
#include "sound/sound_mgr.h"
#include "ui/sorting_order_tag.h"
#include "ui/sprite_atlas_util.h"

namespace LandPiles {
namespace {

constexpr int kPileSide = 8;
/// A loose piece is drawn behind all land.
constexpr int kLooseOrder = -30000;
constexpr char kGroundAtlas[] = "TerrainEditor1";
constexpr std::string_view kCentreName = "Cen";
constexpr float kRiseStep = 5 * AnimMgr::Rate;
/// A piece sets out this long after its seal has begun to dissolve.
constexpr float kFlightDelay = 0.8f;
// Each edge sprite of a piece, with the side on which a neighbour hides it.
constexpr std::pair<const char*, Point> kEdges[] = {
    {"grass_L", Point::kWest}, {"grass_U", Point::kNorth}, {"grass_R", Point::kEast}, {"grass_D", Point::kSouth}};

constexpr char FightDefUnlockAnimationLandName[] = "NewDefensiveLand_4";
ViewPool<MapObject> fightDefSeallockAnimationLandPool{FightDefUnlockAnimationLandName,
                                                      [] { return MapMgr::fightDefMapLoad->flagTransParent; }};
/// By the cell on which each lies. Its `StaticPos` is its home.
OrderedMap<Point, Loan<MapObject>> fightDefSeallockAniamtionLandDict;
/// Taken off their cells, and not yet dissolved.
MapObjectList looseSeals;

void RefreshFightDefUnlockAnimationLand(Point cell) {
  const Loan<MapObject> piece = fightDefSeallockAniamtionLandDict.ValueOr(cell);
  if (!piece) return;
  const Node& node = piece->GetNode();
  // Gives a checkerboard by the parity of the pile cell: (2,3) sums to 5 and takes grass_b, (2,2)
  // takes grass_d. Comparing with 0 rather than 1 also works for negative sums, whose remainder is
  // -1.
  const char* top = (cell.x + cell.y) % 2 != 0 ? "grass_b" : "grass_d";
  node.Find("grass_M")->GetComponent<SpriteRenderer>()->SetSprite(SpriteAtlasUtil::LoadSprite(top, kGroundAtlas));
  for (const auto& [edge, side] : kEdges)
    node.Find(edge)->SetActive(!fightDefSeallockAniamtionLandDict.contains(cell + side));
}

void Loosen(SpriteRenderer& sprite) {
  // The tag keeps the template's order through the piece's flights.
  Handle<SortingOrderTag> tag = sprite.GetComponent<SortingOrderTag>();
  // Pieces are pooled and come through here again. The tag holds the first order, so an order of
  // 12 becomes -29988 each time instead of sinking by another 30000.
  if (!tag) {
    tag = sprite.GetNode().AddComponent<SortingOrderTag>();
    tag->sortingOrder = sprite.SortingOrder();
  }
  sprite.SetSortingLayer(ComUtil::SL_GRASS);
  sprite.SetSortingOrder(tag->sortingOrder + kLooseOrder);
  sprite.SetColor(Colors::kWhite);
}

Loan<MapObject> CreateFightDefUnlockAnimationLand(Point home, Point cell) {
  const Loan<MapObject> piece = fightDefSeallockAnimationLandPool.Get();
  // A pile shows the checkered tops alone.
  for (const auto& sprite : piece->GetNode().GetComponentsInChildren<SpriteRenderer>())
    sprite->GetNode().SetActive(sprite->GetNode().Name() != kCentreName);
  // Inactive sprites are included, since an edge that is hidden now may be shown by a later
  // refresh.
  for (const auto& sprite : piece->GetNode().GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
    Loosen(*sprite);
  // The piece stands on the pile cell but keeps its home here, which is how Fly finds it.
  piece->SetStaticPos(home);
  piece->GetNode().SetPosition(DefencePosition(cell));
  fightDefSeallockAniamtionLandDict[cell] = piece;
  // The neighbours are refreshed too, as the new piece covers the edges that they showed towards
  // it.
  for (const Point near : cell.Surrounded8AndSelfList()) RefreshFightDefUnlockAnimationLand(near);
  return piece;
}

std::vector<Point> FreeCellsAround(Point centre) {
  std::vector<Point> cells;
  // The square is half open: around (10,10) it covers 6 to 13 on both axes, 64 cells when none is
  // taken. Cells used by an earlier pile are left out, so neighbouring piles may mix but never
  // overlap.
  for (int x = -kPileSide / 2; x < kPileSide / 2; ++x) {
    for (int y = -kPileSide / 2; y < kPileSide / 2; ++y) {
      if (!fightDefSeallockAniamtionLandDict.contains(centre + Point{x, y})) cells.push_back(centre + Point{x, y});
    }
  }
  return cells;
}

/// The last candidate is drawn only when no other is left.
Point GetRangePos(std::vector<Point>& candidates) {
  // Needs at least one candidate, which Build checks before each draw. The drawn cell is removed,
  // so no two pieces get the same one.
  const auto drawn = candidates.begin() + Random::Range(0, static_cast<int>(candidates.size()) - 1);
  const Point cell = *drawn;
  candidates.erase(drawn);
  return cell;
}

/// The first and the last fightDefSeallockAniamtionLandDict take their time.
float PauseAfter(size_t index, size_t count) {
  // Counts from the nearer end. Of ten seals, numbers 0 and 9 pause for 15 steps, 1 and 8 for 7,
  // and those between for a short random time. The index must be below the count, as the
  // subtraction is unsigned.
  const size_t fromEnd = std::min(index, count - 1 - index);
  return AnimMgr::Rate * (fromEnd == 0 ? 15 : fromEnd == 1 ? 7 : Random::Range(2, 4));
}

void RecycleFightDefUnlockAnimationLand(const Loan<MapObject>& piece, Point pileCell) {
  fightDefSeallockAniamtionLandDict.erase(pileCell);
  fightDefSeallockAnimationLandPool.RecycleOne(piece);
}

void RecycleSeal(Loan<MapObject> seal) {
  // Both the dissolving and the landing end here, and only the first finds the seal in the list;
  // the second returns. The entry is erased even if it is null, which lets the loop in Clear come
  // to an end. The seal is passed by value because Clear hands in an element of this very list.
  if (std::erase(looseSeals, seal) == 0 || !seal) return;
  Tweens::Kill(seal->GetNode());
  MapMgr::TakeOutTerrain_RecycleToNamePool(seal);
}

void RefreshGround(std::span<const Point> cells) {
  for (const Point cell : cells) {
    // Cells beyond the map's border have no grid and are skipped.
    if (DefenceCell(cell)) MapMgr::fightDefMapLoad->RefreshSea_Sand_Land(cell);
  }
}

void Fly(const Loan<MapObject>& seal, float delay, const std::function<void(Point)>& onLanded) {
  const Point home = seal->StaticPos();
  // The end of every flight: the seal goes back, the land appears, the shores around it are
  // redrawn, and the caller is told which cell has opened.
  const auto land = [=] {
    RecycleSeal(seal);
    DefenceCell(home)->land->SetActive(true);
    RefreshGround(home.Surrounded8AndSelfList());
    onLanded(home);
  };
  // A search is needed because the pieces are keyed by pile cell, not by home.
  const auto found = std::ranges::find_if(fightDefSeallockAniamtionLandDict,
                                          [home](const auto& entry) { return entry.second->StaticPos() == home; });
  if (found == fightDefSeallockAniamtionLandDict.end()) {
    Debug::Log("错误排查");
    Debug::LogError("防守地图解锁地形异常: " + home.ToString());
    // Without a piece there is nothing to fly, so the land opens at once and the unlock still
    // completes.
    return land();
  }

  const Loan<MapObject> piece = found->second;
  // The seal becomes a child of the piece, so it travels along while it dissolves.
  seal->GetNode().SetParentInPlace(piece->GetNode());
  AnimMgr::PlaySeallockObjectDisappearAnimation(
      seal, delay, [seal](Handle<MapObject>) { RecycleSeal(seal); }, Sounds::kDefenceSealVanish);
  const auto rest = [=](Point, Point pileCell) {
    // The seal must be taken back before the piece that carries it, or it would go into the pool
    // as the piece's child.
    land();
    RecycleFightDefUnlockAnimationLand(piece, pileCell);
  };
  const auto touchDown = [](Point cell) { RefreshGround(cell.SurroundedIncludeSelf()); };
  AnimMgr::PlayFightDefMapCubeAdsorptionAnimation(piece->GetNode(), DefenceCell(home)->land->GetNode(), home,
                                                  found->first, Guarded(piece, rest), Guarded(piece, touchDown),
                                                  delay + kFlightDelay);
}

}  // namespace

// None for a point outside the map. The defence map must be loaded.
Ref<MapGrid> DefenceCell(Point point) { return MapMgr::fightDefMapLoad->cacheMapGrids->ValueOr(point); }

Vec3 DefencePosition(Point point) {
  return MapMgr::fightDefMapLoad->tileValue->landTileMap->Coordinate2WorldPosition(point);
}

float Build(Point centre, const std::vector<Point>& cells, bool rise) {
  std::vector<Point> candidates = FreeCellsAround(centre);
  std::vector<std::pair<Loan<MapObject>, Loan<MapObject>>> laid;
  for (const Point home : cells) {
    const Ref<MapGrid> grid = DefenceCell(home);
    // Cells without a grid or a seal get no piece, nor do those left over once the pile is full.
    if (!grid || !grid->sealLock || candidates.empty()) continue;
    const Point cell = GetRangePos(candidates);
    Node& seal = grid->sealLock->GetNode();
    seal.SetPosition(DefencePosition(cell));
    MapMgr::fightDefMapLoad->tileValue->sealLockTileRenderer->SortOverCells(cell, cell, seal);
    laid.emplace_back(CreateFightDefUnlockAnimationLand(home, cell), grid->sealLock);
  }
  if (!rise) return 0;

  // Only now does each piece know which of its edges show.
  float delay = 0;
  for (const auto& [piece, seal] : laid) {
    AnimMgr::PlayFightDefMapCubeShowAnimation(piece->GetNode(), delay);
    // Hidden right away, as its own animation starts only when the turn of its piece comes.
    seal->SetActive(false);
    Tweens::Delay(delay, Guarded(seal, [seal] { AnimMgr::PlayFightDefMapCubeShowAnimation(seal->GetNode(), 0); }));
    delay += kRiseStep;
  }
  // The start times add up, so three pieces give three rise steps.
  return delay;
}

void PlayFightSealLockUnlockAnimation(std::vector<Loan<MapObject>> seals, Point mapCentre,
                                      std::function<void(Point)> onLanded) {
  Debug::LogFormat("防守场景锁定物体总数为 {0}  每一块地的解锁速度为  {1}", seals.size(), 0.1f);
  // The nearest seals go first, measured between world positions rather than in cells.
  std::ranges::sort(seals, {}, [mapCentre](const Loan<MapObject>& seal) {
    return glm::distance(DefencePosition(seal->StaticPos()), DefencePosition(mapCentre));
  });
  // Listed before the first flight, because RecycleSeal ignores a seal that is not in the list,
  // and a flight without a piece lands immediately.
  looseSeals.insert(looseSeals.end(), seals.begin(), seals.end());
  float delay = 0;
  for (size_t i = 0; i < seals.size(); ++i) {
    Fly(seals[i], delay, onLanded);
    delay += PauseAfter(i, seals.size());
  }
}

std::vector<Loan<MapObject>> Pieces() { return fightDefSeallockAnimationLandPool.Live(); }

void Clear() {
  while (!looseSeals.empty()) RecycleSeal(looseSeals.front());
  // Stopped before the pool takes the pieces back, so that an unfinished flight cannot move a
  // piece that has been handed out again.
  for (const Loan<MapObject>& piece : Pieces()) Tweens::Kill(piece->GetNode());
  fightDefSeallockAnimationLandPool.RecycleAll();
  fightDefSeallockAniamtionLandDict.clear();
}

}  // namespace LandPiles
