// Where rigs meet the game's assets. The rest of the rig code also serves `bake`, which has none.
#include "base/debug.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/pose.h"
#include "engine/skeleton/rig_library.h"

namespace {

constexpr std::string_view kFolder = "Rig";

std::optional<RigLibrary> shared;

// The next call of Shared reads the files again, so a reference it returned must not be kept
// across a clearing of the cache.
void Forget() { shared.reset(); }

}  // namespace

RigLibrary& RigLibrary::Shared() {
  if (shared) return *shared;
  Assets::onCacheCleared.Add(&Forget);
  shared.emplace();
  for (const std::string& file : Assets::NamesIn(kFolder)) {
    // A file that cannot be read is passed on as empty text, which the XML parser rejects, so the
    // fault is reported under the file's name.
    Debug::Contain([&] { shared->Add(file + ".xml", Assets::Read(file, kFolder).value_or("")); });
  }
  return *shared;
}

Ref<const SkeletonData> SkeletonData::Find(std::string_view name) {
  return RigLibrary::Shared().Find(std::string(name));
}

// The number of sprites loaded so far is also the index of the next slot. A missing sprite still
// takes an entry, which keeps the indices equal to those of the slots.
const std::vector<Ref<Sprite>>& SkeletonData::Sprites() const {
  while (sprites_.size() < slots.size()) sprites_.push_back(Assets::LoadSprite(slots[sprites_.size()].sprite));
  return sprites_;
}

const Rect& SkeletonData::RestBounds() const {
  if (restBounds_) return *restBounds_;
  const std::vector<BonePose> pose = SolvePose(*this, RestMotion(*this));
  // Stays a box of no size at the origin if no slot has a sprite.
  Rect bounds{Vec2(0), Vec2(0)};
  for (size_t i = 0; i < slots.size(); ++i) {
    if (const auto& sprite = Sprites()[i])
      bounds = bounds.Union(pose[slots[i].bone].Bounds(slots[i].Area(sprite->size)));
  }
  return restBounds_.emplace(bounds);
}
