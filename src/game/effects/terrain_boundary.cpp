/*
 * Shows one sprite variant of a rim piece at a time and animates it in and out. ShowEnum comes
 * first, since both animations return at once while no variant is shown. The disappearing move
 * hands the piece back to its pool when it completes.
 */
#include "game/effects/terrain_boundary.h"

#include "base/random.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/animation/steps.h"

REGISTER_COMPONENT(TerrainBoundarySubSet)

void TerrainBoundarySubSet::ShowEnum(BoundarySubEnum type, int orderLayer) {
  // A type that no variant has hides them all.
  const auto index = static_cast<std::size_t>(type);
  shown_ = index < allList.size() ? allList[index] : nullptr;
  for (const Handle<SpriteRenderer>& variant : allList) variant->SetActive(variant == shown_);
  if (!shown_) return;
  // Fade and move have separate random delays, so the fade may still be running when the move
  // recycles the piece. They also have separate targets, sprite and node, so both are killed
  // before colour and position are reset.
  Tweens::Kill(shown_);
  Tweens::Kill(shown_->GetNode());
  shown_->SetColor(Colors::kWhite);
  shown_->SetSortingOrder(orderLayer);
  shown_->GetNode().SetLocalPosition(Vec3(0));
}

void TerrainBoundarySubSet::PlayAppearAnimation() {
  if (!shown_) return;
  const Handle<Node> node = shown_->GetNode();
  shown_->SetColor(ComUtil::ColorA);
  node->SetLocalPosition({0, -20, 0});
  Tweens::Fade(shown_, 1, 2).SetDelay(Random::Value());
  Tweens::LocalMoveY(node, 0, 0.3f).SetEase(Ease::OutBack).SetDelay(Random::Value()).OnComplete(Guarded(this, [this] {
    for (const Handle<SpriteRenderer>& variant : allList) AnimMgr::LandingBounce(variant->GetNode(), 0, ComUtil::FT);
  }));
}

void TerrainBoundarySubSet::PlayDisAppearAnimation() {
  if (!shown_) return;
  Tweens::Fade(shown_, 0, 1).SetDelay(Random::Value());
  Tweens::LocalMoveY(shown_->GetNode(), -10, 1)
      .SetEase(Ease::InBack)
      .SetDelay(Random::Value())
      .OnComplete([piece = Loan<TerrainBoundarySubSet>(this)] { PoolMgr_TerrainBoundarySubSet.RecycleOne(piece); });
}
