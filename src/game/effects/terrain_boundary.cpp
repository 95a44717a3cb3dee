#include "game/effects/terrain_boundary.h"

#include "base/random.h"
#include "engine/tween/widget_tweens.h"
#include "framework/com_util/constants.h"
#include "game/animation/steps.h"

REGISTER_COMPONENT(TerrainBoundarySubSet)

void TerrainBoundarySubSet::ShowEnum(BoundarySubEnum type, int orderLayer) {
  shown_ = allList.at(static_cast<size_t>(type));
  for (const Handle<SpriteRenderer>& variant : allList) variant->SetActive(variant == shown_);
  Tweens::Kill(shown_);
  Tweens::Kill(shown_->GetNode());
  shown_->SetColor(Colors::kWhite);
  shown_->SetSortingOrder(orderLayer);
  shown_->GetNode().SetLocalPosition(Vec3(0));
}

void TerrainBoundarySubSet::PlayAppearAnimation() {
  const Handle<Node> node = shown_->GetNode();
  shown_->SetColor(ComUtil::ColorA);
  node->SetLocalPosition({0, -20, 0});
  Tweens::Fade(shown_, 1, 2).SetDelay(Random::Value());
  Sequence()
      .Append(Tweens::LocalMoveY(node, 0, 0.3f).SetEase(Ease::OutBack))
      .Append(AnimMgr::LandingBounce(node, 0, ComUtil::FT))
      .SetDelay(Random::Value());
}

void TerrainBoundarySubSet::PlayDisAppearAnimation() {
  Tweens::Fade(shown_, 0, 1).SetDelay(Random::Value());
  Tweens::LocalMoveY(shown_->GetNode(), -10, 1)
      .SetEase(Ease::InBack)
      .SetDelay(Random::Value())
      .OnComplete([piece = Loan<TerrainBoundarySubSet>(this)] { PoolMgr_TerrainBoundarySubSet.RecycleOne(piece); });
}
