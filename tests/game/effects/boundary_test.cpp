// The pieces of rock along the rim of the defence map's open ground.
#include "engine/layout/templates.h"
#include "engine/render/sprite_renderer.h"
#include "game/effects/terrain_boundary.h"
#include "support/ui/interface_test.h"

using namespace std::chrono_literals;

namespace {

using Boundary = InterfaceTest;

TEST_F(Boundary, APieceLandsWithABounceOfEveryVariantAndAnUnknownTypeHidesThemAll) {
  const auto piece = Templates::Instantiate("TerrainBoundarySubSet")->GetComponent<TerrainBoundarySubSet>();
  const auto variants = piece->GetNode().GetComponentsInChildren<SpriteRenderer>(Inactive::Include);
  ASSERT_EQ(variants.size(), 6u);
  const auto shown = [&] {
    return std::ranges::count_if(variants, [](const auto& variant) { return variant->ActiveSelf(); });
  };

  piece->ShowEnum(BoundarySubEnum::Left2, 40);
  EXPECT_EQ(shown(), 1);
  EXPECT_TRUE(variants[4]->ActiveSelf());
  EXPECT_EQ(variants[4]->SortingOrder(), 40);
  for (const auto& variant : variants) variant->GetNode().SetLocalPosition({0, 3, 0});
  piece->PlayAppearAnimation();
  // The rise ends by 1.3 s; the bounce first lifts every variant half a unit over the ground.
  RunFor(1300ms + 100ms);
  for (const auto& variant : variants) EXPECT_LT(variant->GetNode().LocalPosition().y, 1) << variant->GetNode().Name();
  RunFor(2s);
  for (const auto& variant : variants) EXPECT_NEAR(variant->GetNode().LocalPosition().y, 0, 1e-3);

  piece->ShowEnum(static_cast<BoundarySubEnum>(6), 40);
  EXPECT_EQ(shown(), 0);
  piece->PlayAppearAnimation();
  piece->PlayDisAppearAnimation();
  RunFor(3s);
}

}  // namespace
