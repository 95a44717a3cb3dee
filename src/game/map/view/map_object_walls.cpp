// A wall reaches out to its neighbours with four arms; a link piece joins two walls that stand apart.
#include "base/debug.h"
#include "engine/render/sprite_renderer.h"
#include "game/defence/walls.h"
#include "game/map/loading/map_grid.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "ui/sprite_atlas_util.h"

namespace {

// The sides are bits, so that a set of them fits in one number: up and right together are 9.
constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kLeft = 4;
constexpr int kRight = 8;
/// In the order of the template.
constexpr int kArmSides[] = {kUp, kLeft, kRight, kDown};
constexpr float kPreviewAlpha = 0.5f;

// Four arms exactly, because the arms are paired with kArmSides by index. With any other number
// ShowArms does nothing.
bool IsWhole(const std::vector<Handle<SpriteRenderer>>& arms) { return arms.size() == std::size(kArmSides); }

void ShowArms(const std::vector<Handle<SpriteRenderer>>& arms, int sides) {
  if (!IsWhole(arms)) return;
  // With sides 9, up and right, arms 0 and 2 show while 1 and 3 are hidden.
  for (std::size_t i = 0; i < arms.size(); ++i) arms[i]->SetActive(sides & kArmSides[i]);
}

}  // namespace

void MapObject::InitWall() {
  // An object that already holds its four arms skips the search. Inactive sprites are included
  // because ShowArms switches arms off, and a hidden arm left out would make the set incomplete.
  if (const Handle<Node> group = entityTransform_->Find("WallGroup"); group && !IsWhole(wallAroundSpriteList_)) {
    group->SetActive(true);
    wallAroundSpriteList_ = group->GetComponentsInChildren<SpriteRenderer>(Inactive::Include);
  }
  for (std::size_t i = 0; i < wallAroundSpriteList_.size(); ++i) {
    const bool behind = i == 0 || i == 2;  // up and right lead away from the viewer
    // Orders are set relative to the post on every call: with the post at 10, arms 0 and 2 get 9
    // and the others 11.
    wallAroundSpriteList_[i]->SetSortingOrder(spriteRenderer->SortingOrder() + (behind ? -1 : 1));
  }
  if (IsWhole(wallAroundSpriteList_)) SetWallPerformance();
}

// Two separate values decide the look: one says which arms show, the other which neighbours are
// walls and so which sprite the post gets. Walls at up and down make 3, a straight run, and the
// post takes the link icon. Up and right make 9, a corner, and it keeps its own sprite, as it does
// with a single neighbour. The mask drops other bits, which would spoil the comparison.
void MapObject::SetWallPerformance() {
  ShowArms(wallAroundSpriteList_, MapMgr::GetWallShowValue(this));
  const int walls = MapMgr::GetWallNearbyWallValue(this) & (kUp | kDown | kLeft | kRight);
  const bool straight = walls == (kUp | kDown) || walls == (kLeft | kRight);
  spriteRenderer->SetSprite(straight ? SpriteAtlasUtil::GetWallLinkIcon(data_->Id())
                                     : SpriteAtlasUtil::GetMapObjectSprite(data_->Id()));
}

void MapObject::HideAllAround() { ShowArms(wallAroundSpriteList_, 0); }

void MapObject::SetLinkWallObject(const Ref<MapGrid>& start, const Ref<MapGrid>& end, float alpha) {
  for (const Ref<MapGrid>& cell : {start, end}) {
    // Each cell is kept once, so linking the same ends again does not lengthen the list.
    if (std::ranges::count(linkMapObject, cell) == 0) linkMapObject.push_back(cell);
  }
  if (data_->IsWallLink()) {
    const bool vertical = data_->IsOfType(ObjectKind::ISWALLLINK_TYPE_Y);
    data_->wallLinkDerValue = vertical ? WallLinkDerEnum::Vertical : WallLinkDerEnum::Horizontal;
    spriteRenderer->GetNode().SetLocalScale(1);
  } else {
    Debug::LogW(Format("墙连接寻找到错误的墙柱节点{0}", staticPos_.ToString()));
  }
  if (spriteRenderer) spriteRenderer->SetColor(Colors::kWhite.WithAlpha(alpha));
}

void MapObject::SetLinkWallObjectForUI() { spriteRenderer->SetColor(Colors::kWhite.WithAlpha(kPreviewAlpha)); }

// Compares with whatever stands on the linked cells now, so the answer changes when a cell's
// entity does.
bool MapObject::IsBelongWall(Handle<MapObject> wall) const {
  return std::ranges::any_of(linkMapObject, [&](const Ref<MapGrid>& cell) { return cell && cell->entity == wall; });
}
