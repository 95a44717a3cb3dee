/*
 * Chooses the template that a tile shows in a cell. A random tile draws one from its list, while
 * an auto tile adds up its filled neighbours into a slot number and falls back on a simpler piece
 * if that slot is empty. A slot may itself hold a random tile, which then makes the last choice.
 * Animated tiles keep their due time here as well, one for the tile and not one for each cell.
 */
#include "game/map/tiles/scriptable_tile.h"

#include <algorithm>

#include "base/random.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "game/map/tiles/tile_map.h"

namespace {

constexpr int kPreviewSize = 16;
constexpr int kSideCount = 4;
constexpr int kAllSides = 0b1111;

bool IsFilled(const AutoTile::Slot& slot) {
  return std::visit([](const auto& content) { return static_cast<bool>(content); }, slot);
}

}  // namespace

Ref<Texture> ScriptableTile::GetPreview() const { return Texture::FromBitmap(Bitmap(kPreviewSize, kPreviewSize)); }

bool ScriptableTile::CheckIfCanTick() {
  if (TickRate() <= 0) return false;
  const auto now = static_cast<float>(Time::UnscaledNow());
  // A due time more than one tick ahead is dropped, so that the tile moves again at once: at a
  // rate of 0.5, a due time of 100 seen at 3 becomes 0.
  if (TickRate() < timeOffset_ - now) timeOffset_ = 0;
  if (now < timeOffset_) return false;
  timeOffset_ = static_cast<float>(Time::Now()) + TickRate();
  return Tick();
}

Handle<Node> RandomTile::GetTile(const TileMap* map, Point point) const {
  // Each call draws again, so an index asked for separately need not match the template given
  // here. An empty list must not reach the draw.
  return IsValid() ? templates[GetTileIndex(map, point)] : nullptr;
}

int RandomTile::GetTileIndex(const TileMap*, Point) const {
  return Random::Range(0, static_cast<int>(templates.size()));
}

bool AutoTile::IsValid() const { return std::ranges::any_of(slots, IsFilled); }

bool AutoTile::IsElementValid(int index) const {
  return index >= 0 && index < std::ssize(slots) && IsFilled(slots[index]);
}

Handle<Node> AutoTile::GetTile(const TileMap* map, Point point) const {
  int index = GetTileIndex(map, point);
  // With eight neighbours the 47 distinct pieces are enough, since other sums are led to one of
  // them. For a sum that is a distinct piece already this gives -1, which the next check turns
  // into no template.
  if (neighbourMode == NeighbourMode::Eight && !IsElementValid(index)) index = GetMapIndex(index);
  if (!IsElementValid(index)) return {};
  if (const auto* random = std::get_if<Ref<RandomTile>>(&slots[index])) return (*random)->GetTile(map, point);
  return std::get<Handle<Node>>(slots[index]);
}

int AutoTile::GetTileIndex(const TileMap* map, Point point) const {
  // Standing alone, the tile looks as if its four sides were filled.
  if (!map) return kAllSides;
  const int count = neighbourMode == NeighbourMode::Four ? kSideCount : static_cast<int>(Point::kNeighbour.size());
  int sum = 0;
  for (int k = 0; k < count; ++k) {
    const Ref<ScriptableTile> other = map->GetTileAt(point + Point::kNeighbour[k]);
    const bool counts = mode == AutoTileMode::Everything || (mode == AutoTileMode::SameTile && other == this);
    // An empty neighbour does not count in any mode, and with `None` the sum stays 0.
    if (other && counts) sum |= 1 << k;
  }
  return sum;
}

int AutoTile::GetMapIndex(int from) {
  // A corner shows only between two filled sides; elsewhere it is taken as filled.
  int reduced = from;
  for (int corner = 0; corner < kSideCount; ++corner) {
    // Corner k lies between sides k and k + 1, wrapping round. For 3, sides 0 and 1 are filled, so
    // corner bit 4 stays clear and bits 5 to 7 are set: 3 + 224 = 227.
    const int sides = 1 << corner | 1 << (corner + 1) % kSideCount;
    if ((from & sides) != sides) reduced |= 1 << (kSideCount + corner);
  }
  return reduced == from ? -1 : reduced;
}
