// The shapes of the defence map that chance and geometry decide: its edge pieces and where its piles lie.

#include <gmock/gmock.h>

#include "base/random.h"
#include "game/defence/boundary.h"
#include "game/defence/defence_seal_locks.h"

namespace {

TEST(DefenceShapes, AnEdgeIsCutIntoPiecesWithAGapAfterEach) {
  for (int cells = 1; cells <= 12; ++cells) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      Random::Seed(seed * 7919 + cells);
      const std::vector<int> cuts = MapMgr::CutBoundaryRun(cells);
      int width = 0;
      for (size_t i = 0; i < cuts.size(); ++i) {
        ASSERT_THAT(cuts[i], testing::AllOf(testing::Ge(0), testing::Le(3)));
        if (i > 0 && cuts[i] > 0) EXPECT_EQ(cuts[i - 1], 0) << "two pieces touch in a run of " << cells;
        width += std::max(cuts[i], 1);
      }
      EXPECT_EQ(width, cells);
    }
  }
}

TEST(DefenceShapes, ALoneCellGetsAPieceOnlyWhenAOneComesBeforeAGap) {
  constexpr int kRuns = 4000;
  int pieces = 0;
  Random::Seed(42);
  for (int i = 0; i < kRuns; ++i) pieces += MapMgr::CutBoundaryRun(1) == std::vector{1};
  // 10 chances in 61: the longer pieces do not fit and are drawn again.
  EXPECT_NEAR(static_cast<double>(pieces) / kRuns, 10.0 / 61, 0.02);
}

TEST(DefenceShapes, APileLiesTenCellsBeyondItsBarAwayFromTheCentre) {
  struct Case {
    Point bar, pile;
  };
  for (const auto& [bar, pile] :
       {Case{{26, 36}, {26, 46}}, Case{{29, 30}, {35, 38}}, Case{{22, 14}, {19, 5}}, Case{{14, 22}, {5, 19}}}) {
    EXPECT_EQ(MapMgr::GetSeallockAreaContentPoint(bar), pile) << bar.ToString();
  }
}

}  // namespace
