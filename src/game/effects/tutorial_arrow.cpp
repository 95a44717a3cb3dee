/*
 * Places a pooled arrow on a render layer and sets its skeleton's sorting.
 */
#include "game/effects/tutorial_arrow.h"

#include "engine/scene/layers.h"

REGISTER_COMPONENT(TutorialArrow)

void TutorialArrow::Init(Vec3 postion, std::string_view layer) {
  GetNode().SetLayerRecursively(Layers::FromName(layer));
  GetNode().SetPosition(postion);
}

void TutorialArrow::SetSkeletonLayerInit(std::string_view sortingLayer, int order) {
  skeletonAnimation->SetSortingLayer(sortingLayer);
  skeletonAnimation->SetSortingOrder(order);
}

Loan<TutorialArrow> TutorialArrowPool::GetTutorialArrow() {
  const Loan<TutorialArrow> arrow = Get();
  // Reset on each take, so that a scale left by an earlier user does not carry over.
  arrow->GetNode().SetLocalScale(1);
  return arrow;
}
