/*
 * Animates ground blocks in three ways: rising into place from below, flying to a cell and landing
 * there, and snapping quickly into a cell. The flight also turns the block into a likeness of a
 * template tile, first its edges and drawing order, then its sprites. The callers' callbacks run
 * at the landing or at the end, so they see the block in its place.
 */
#include "base/strings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/animation/anim_mgr.h"
#include "game/animation/steps.h"
#include "game/defence/land_effects.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/manager/footprints.h"
#include "sound/sound_mgr.h"

namespace AnimMgr {
namespace {

/// Visits the block's sprites, each with the one in the same place of the tile's template.
template <class Visit>
void ForEachPair(const Node& block, const Node& tile, Inactive inactive, Visit visit) {
  // Sprites are matched only by their position in the two lists. With 5 sprites in the block and 3
  // in the tile, the first 3 are visited and the rest stay as they are.
  const auto own = block.GetComponentsInChildren<SpriteRenderer>(inactive);
  const auto models = tile.GetComponentsInChildren<SpriteRenderer>(inactive);
  for (size_t i = 0; i < std::min(own.size(), models.size()); ++i) visit(own[i], *models[i]);
}

// The edges are switched on first, because the pairing that follows skips inactive sprites and
// would leave them out.
void JoinGround(const Node& block, const Node& tile) {
  for (const char* name : {"grass_L", "grass_U", "grass_R", "grass_D"}) {
    if (const Handle<Node> edge = block.FindDescendant(name)) edge->SetActive(true);
  }
  ForEachPair(block, tile, Inactive::Skip,
              [](const auto& sprite, const auto& model) { sprite->SetSortingOrder(model.SortingOrder()); });
}

void TakeLook(const Node& block, const Node& tile) {
  ForEachPair(block, tile, Inactive::Include, [](const auto& sprite, const auto& model) {
    sprite->SetSprite(model.GetSprite());
    // A grass sprite that is enabled on one side only fades to clear over 0.2 seconds.
    if (Strings::Contains(sprite->GetNode().Name(), "grass") && sprite->Enabled() != model.Enabled()) {
      Tweens::Tint(sprite, ComUtil::ColorA, 0.2f);
    }
  });
}

}  // namespace

// Starts 2.9 below the resting height, overshoots by 0.3, dips 0.08 under it and settles. The 35 +
// 15 + 10 frames of `Rate` take about 2 seconds after the delay. The resting position must be read
// before the block is moved down.
void PlayFightDefMapCubeShowAnimation(Handle<Node> block, float delay) {
  const Vec3 rest = block->LocalPosition();
  block->SetLocalPosition(rest - Vec3(0, 2.9f, 0));
  block->SetActive(true);  // clear until its turn
  const Sequence sequence;
  sequence.AppendInterval(delay).Append(Tweens::LocalMoveY(block, rest.y + 0.3f, 35 * Rate));
  for (const auto& sprite : block->GetComponentsInChildren<SpriteRenderer>()) {
    sprite->SetColor(ComUtil::ColorA);
    // Joined to the rise, so the sprites reach full colour at frame 25, ten frames before the top.
    sequence.Join(Tweens::Tint(sprite, Colors::kWhite, 25 * Rate));
  }
  sequence.Append(Tweens::LocalMoveY(block, rest.y - 0.08f, 15 * Rate))
      .Append(Tweens::LocalMoveY(block, rest.y, 10 * Rate))
      .SetEase(Ease::OutCubic);
}

void PlayFightDefMapCubeAdsorptionAnimation(Handle<Node> cubeTrans, Handle<Node> sourceTrans, Point point,
                                            Point logicPoint, std::function<void(Point, Point)> callback,
                                            std::function<void(Point)> refreshGridCallback, float delay) {
  const float hover = cubeTrans->LocalPosition().y;
  const Vec3 cell = MapMgr::GetWorldPosByPoint(point);
  // The grid is refreshed before `TakeLook`, which thus copies the template as the refresh leaves
  // it. `refreshGridCallback` is called untested and must be set, whereas `callback` may be empty.
  const auto land = [=] {
    SoundMgr::PlayGameVioce(Sounds::kBlockLands);
    MapMgr::CreateFightDefUnlockAnimationLandEffect(sourceTrans->Position());
    refreshGridCallback(point);
    TakeLook(*cubeTrans, *sourceTrans);
  };
  // The block bobs for 5 + 7 + 6 = 18 frames and flies for 15, ending 0.52 under the cell before
  // the bounce. The edges join at frame 23, five frames into the flight.
  Sequence()
      .AppendInterval(delay)
      .Append(Tweens::LocalMoveY(cubeTrans, hover - 0.1f, 5 * Rate))
      .Append(Tweens::LocalMoveY(cubeTrans, hover + 0.1f, 7 * Rate))
      .Append(Tweens::LocalMoveY(cubeTrans, hover - 0.1f, 6 * Rate))
      .Append(Tweens::LocalMove(cubeTrans, cell - Vec3(0, 0.52f, 0), 15 * Rate).SetEase(Ease::InQuad))
      .InsertCallback(delay + 23 * Rate, [=] { JoinGround(*cubeTrans, *sourceTrans); })
      .AppendCallback(land)
      .Append(LandingBounce(cubeTrans, cell.y, Rate))
      .OnComplete([=] {
        if (callback) callback(point, logicPoint);
      });
}

// Takes four steps of 0.15 seconds, 0.6 in all: the move with its turn, then three changes of
// scale. The effect comes after the first of these, when the block is already on its cell.
void PlayFightDefMapCubeAdsorptionAnimationNew(bool playEffect, Handle<Node> cubeTrans, Point point,
                                               std::function<void(Point)> callback) {
  constexpr float kStep = 0.15f;
  const Vec3 cell = MapMgr::GetWorldPosByPoint(point);
  Sequence()
      .Append(Tweens::Rotate(cubeTrans, Vec3(0), kStep))
      .Join(Tweens::Move(cubeTrans, cell, kStep))
      .Append(ScaleSteps(cubeTrans, {{0.5f, 1.2f, kStep}}))
      .AppendCallback([=] {
        if (playEffect) VFXMgr::PlayDeadLandPurificationTip(cell);
      })
      .Append(ScaleSteps(cubeTrans, {{1.2f, 0.8f, kStep}, {1, kStep}}))
      .OnComplete([=] {
        if (callback) callback(point);
      });
}

}  // namespace AnimMgr
