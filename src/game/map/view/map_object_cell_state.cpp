// How a map object looks on locked, dead and healthy cells, and whether it may merge there.
#include <cctype>

#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "engine/input/collider.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/app/game_mgr.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "ui/sprite_atlas_util.h"

namespace {

using DeadLand = Ref<const DeadLandTableData>;

// Translates the state of a cell into the look of the object on it, and answers whether that
// object may merge. The DisplayAs methods first settle whether an entity is shown and touchable,
// then hand over to Display, which swaps grass sprites on land and changes the shading of
// everything else. Display also has the current loader refresh the land at the object's position.
// The merge tests share IsFreeToMerge and differ in what they ask of the ground.
constexpr char kGrassAtlas[] = "TerrainEditor1";
constexpr Vec3 kNeutral{0, 1, 1};
/// Hue, saturation and value of an entity on dead land.
constexpr Vec3 kWithered{0, 0.2f, 0.7f};
constexpr float kLeastSealDelay = 0.1f;
constexpr float kMostSealDelay = 2;

// A null row means the land is not dead, and so not a mystery either.
bool IsMystery(const DeadLand& deadLand) { return deadLand && deadLand->mysteryLand == 1; }

bool IsOn(const MapObject& object, MapObjectTypeEnum layer) {
  return object.Data() && object.Data()->mapObjectType == layer;
}

/// The other maps, a visited camp among them, keep their colours.
bool ShowsDeadLand() {
  const GameState state = GameMgr::GetGameState();
  return state == GameState::MainScene || state == GameState::ChapterScene;
}

// Applies to objects other than entities. The match is case-sensitive: "wall" counts, "Wall" does
// not.
bool KeepsItsColour(std::string_view name) {
  return name == "Water" || Strings::Contains(name, "wall") || Strings::Contains(name, "Stone");
}

/// Healthy grass is named without a digit at the end; dead grass adds "_" and its level.
Ref<Sprite> GetDeadLandSprite(const Ref<Sprite>& source, const DeadLand& deadLand) {
  std::string name = source->name;
  // Strips an earlier level before adding the new one, so "grass_2" on level 3 becomes "grass" and
  // then "grass_3", and plain "grass" once cured. A name that ends in a digit but has no "_" is
  // kept whole, since rfind then returns npos.
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name = name.substr(0, name.rfind('_'));
  if (deadLand) name = Format("{0}_{1}", name, deadLand->id);
  // An unchanged name returns the sprite it came from and saves a load.
  return name == source->name ? source : SpriteAtlasUtil::LoadSprite(name, kGrassAtlas);
}

void ShowGrass(const MapObject& land, const DeadLand& deadLand) {
  for (const Handle<Renderer>& renderer : land.rendererList) {
    if (!Strings::Contains(renderer->GetNode().Name(), "grass")) continue;
    const Handle<SpriteRenderer> grass = renderer.As<SpriteRenderer>();
    if (!grass || !grass->GetSprite()) continue;
    // A missing sprite must not replace the one that the next name is derived from.
    if (const Ref<Sprite> sprite = GetDeadLandSprite(grass->GetSprite(), deadLand)) grass->SetSprite(sprite);
  }
}

void Recolour(const MapObject& object, Vec3 hsv) {
  // Every part of an entity withers, so every part must also recover.
  const bool whole = IsOn(object, MapObjectTypeEnum::Entity);
  for (const Handle<Renderer>& renderer : object.rendererList) {
    // Particle systems are never recoloured. The exempt names are spared only on objects that are
    // not entities.
    if (renderer.As<ParticleSystem>() || (!whole && KeepsItsColour(renderer->GetNode().Name()))) continue;
    renderer->shading.hsv = hsv;
  }
}

Vec3 ColourOf(const DeadLand& deadLand) {
  return deadLand ? Vec3(0, deadLand->saturation, deadLand->brightness) : kNeutral;
}

/// Land changes its grass; everything else is recoloured.
void Display(const MapObject& object, const DeadLand& deadLand, Vec3 hsv) {
  // In other game states neither the colours nor the loader's land are touched.
  if (!ShowsDeadLand()) return;
  if (IsOn(object, MapObjectTypeEnum::Land)) {
    ShowGrass(object, deadLand);
  } else {
    Recolour(object, hsv);
  }
  if (MapLoadBase* loader = MapMgr::curLoad.Get()) loader->RefreshLand(object.StaticPos());
}

void SetTouchable(const MapObject& object, bool touchable) {
  if (object.entityCollider) object.entityCollider->SetEnabled(touchable);
}

bool IsBusyProducer(const MapObjectGameData& data) {
  // A producer with output still in store counts as busy even when nothing is being produced.
  return data.CanProduce() && (data.produceID >= 1 || data.HasStore());
}

/// All that merging asks of an object but for its land.
bool IsFreeToMerge(const MapObject& object) {
  // Needs an object that has data; it is read here without a check.
  const StatusName status = object.CurrentStatus;
  return !IsBusyProducer(*object.Data()) && object.Data()->CanMerge() && object.CanDrag() &&
         status != StatusName::Collecting && status != StatusName::Merge && status != StatusName::Lock &&
         status != StatusName::Building;
}

}  // namespace

// Without a dead-land row the colour is neutral and grass takes its healthy name; a locked entity
// is still hidden.
void MapObject::DisplayAsLock() { DisplayAsLockAndHaveDeadLand(nullptr); }

void MapObject::DisplayAsLockAndHaveDeadLand(const DeadLand& deadLand) {
  // Only entities vanish on a locked cell. The land itself stays visible and just takes the look
  // of its row.
  if (IsOn(*this, MapObjectTypeEnum::Entity)) {
    SetActive(false);
    SetTouchable(*this, false);
  }
  Display(*this, deadLand, ColourOf(deadLand));
}

void MapObject::DisplayAsUnLockAndCured() {
  if (IsOn(*this, MapObjectTypeEnum::Entity)) {
    SetActive(true);
    SetTouchable(*this, true);
    // The entity can already be seen and touched, but it keeps its withered colour until
    // IsPurified() holds.
    if (!IsPurified()) return;
  }
  Display(*this, nullptr, kNeutral);
}

void MapObject::DisplayAsUnlockButDead(const DeadLand& deadLand) {
  // Land and the rest take the saturation and brightness of their row, while entities below get
  // the fixed kWithered, whatever the level.
  if (!IsOn(*this, MapObjectTypeEnum::Entity)) return Display(*this, deadLand, ColourOf(deadLand));
  if (IsMystery(deadLand)) {
    SetActive(false);  // one that has just been laid there is still shown
  } else if (!data_->IsTaskNpc()) {
    // Task creatures are left out because ShowTaskNpc decides their visibility by whether they
    // occupy cells.
    SetActive(true);
  }
  SetTouchable(*this, false);
  Display(*this, deadLand, kWithered);
}

void MapObject::ResetMapObjectMPB() {
  SetTouchable(*this, true);
  // Unlike Display, this recolours in every game state; only the grass depends on the scene. It
  // does not change whether the object is active.
  if (!IsOn(*this, MapObjectTypeEnum::Land)) {
    Recolour(*this, kNeutral);
  } else if (ShowsDeadLand()) {
    ShowGrass(*this, nullptr);
  }
}

bool MapObject::CanMerge() const { return IsFreeToMerge(*this) && IsPurified(); }

// Less strict than CanMerge: dead ground is accepted as long as no cell under the object is locked
// or a mystery.
bool MapObject::CanParticipateMerge() const { return IsFreeToMerge(*this) && !CheckHasRandDeadGrid(); }

bool MapObject::CheckHasRandDeadGrid() const {
  return std::ranges::any_of(staticMapGridList_, [](const Ref<MapGrid>& cell) {
    // Locked is tested first, so the dead-land row is read only for cells that are unlocked but
    // dead. An object without cells yields false.
    return cell->State() == MapGridState::Locked ||
           (cell->State() == MapGridState::UnlockButDead && IsMystery(cell->data->deadLandTableData));
  });
}

bool MapObject::CanBlockMerge() const {
  // One reason is enough. Being able to produce already blocks, even when idle, whereas
  // IsFreeToMerge turns away only a busy producer.
  return !CanDrag() || !IsCanBeSelected() || !IsPurified() || data_->CanProduce() || data_->CanBeFed();
}

// Needs a skeleton. The returned entry lets the caller read the length or adjust the blend.
TrackEntry& MapObject::PlaySeallockUnlockAnimation() { return skeletonAnimation->Play(SkeletonAnimation_Idle2); }

void MapObject::ResetSeallockAnimation() {
  if (!skeletonAnimation) return;
  const auto resume = Guarded(this, [this] { skeletonAnimation->Loop(SkeletonAnimation_Idle); });
  // The random wait of 0.1 to 2 seconds keeps seals that are reset together from idling in step.
  TimerMgr::StartOneTimerWithSecond(Random::Range(kLeastSealDelay, kMostSealDelay), resume, true);
}

// The member is emptied before Kill runs, so nothing triggered by it finds the old animation here.
void MapObject::CancelMergeMoveAnimation() { std::exchange(mergeAnimation, {}).Kill(); }
