/*
 * Checks which object a random output list yields, how often, and what a malformed list gives. The
 * fixture supplies small object and Loot tables as text, which the manager reads when a roll first
 * needs them. Results that must be certain are rolled many times, while those that hang on one
 * number rewind the shared random generator so that the next draw is known.
 */
#include "tables/tables_test.h"

namespace {

using namespace TableDataMgr;
using testing::AllOf, testing::ElementsAre, testing::Field, testing::Gt, testing::IsEmpty, testing::Lt, testing::SizeIs,
    testing::UnorderedElementsAre;

class Rolls : public TablesTest {
 protected:
  Rolls() {
    texts["MapObjectTableData"] = R"([{"id":101},{"id":102},{"id":103}])";
    // Row 1 leads through row 2 to object 103, while rows 8 and 9 lead to each other and never
    // reach an object.
    texts["LootTableData"] = R"([{"id":1,"outputItems":"2,2"},{"id":2,"outputItems":"1,103"},
                                 {"id":8,"outputItems":"2,9"},{"id":9,"outputItems":"2,8"}])";
  }

  /// The first draw from 0 to 9999 after this call.
  static int RewindToFirstDraw() {
    Random::Seed(5);
    const int draw = Random::Range(0, kTenThousand);
    Random::Seed(5);
    return draw;
  }

  static std::set<int> Outcomes(const std::function<int()>& roll) {
    std::set<int> outcomes;
    for (int i = 0; i < 200; ++i) outcomes.insert(roll());
    return outcomes;
  }
};

TEST_F(Rolls, CertainLists) {
  // A list is a default pair of type and id, then triples of type, id and weight. In the fourth
  // case the weight -1 loses to every draw, since the lowest is 0, and 9999 wins against every
  // draw, so the result is 103.
  const std::pair<const char*, int> cases[] = {
      {"[1,101]", 101},
      {" [[1, 101],, [1,102 ,10000]] ", 102},
      {"1,101,1,102,10000,1,103,10000", 102},  // an earlier candidate shadows a later one
      {"1,101,1,102,-1,1,103,9999", 103},
      {"1,101,1,0,10000,1,103,10000", 101},  // id 0 and type 0 stand for the default
      {"1,101,0,102,10000", 101},
      {"2,1", 103},  // through two Loot rows
      {"", 0},
  };
  for (const auto& [list, id] : cases) {
    EXPECT_THAT(Outcomes([text = list] { return RandomOneOutput_DifferentProbability(text); }), ElementsAre(id))
        << list;
  }
}

TEST_F(Rolls, ADrawEqualToTheWeightWinsACandidateButNotAShare) {
  const int draw = RewindToFirstDraw();
  EXPECT_EQ(RandomOutput(fmt::format("1,101,1,102,{}", draw))->id, 102);
  EXPECT_EQ(RandomOutput(fmt::format("1,101,1,102,{}", RewindToFirstDraw() - 1))->id, 101);
  // A draw d misses the share of 7, which ends just below d, and hits the next one, which holds d
  // alone. With a share of 0 for 8 nothing is left to hit.
  EXPECT_EQ(RandomOneOutput_SameProbability(fmt::format("7,{},8,1", RewindToFirstDraw())), 8);
  EXPECT_EQ(RandomOneOutput_SameProbability(fmt::format("7,{},8,0", RewindToFirstDraw())), 0);
  EXPECT_EQ(RandomOneOutput_SameProbability("7,10000"), 0);
}

TEST_F(Rolls, TheGloryAdditionLowersChances) {
  EXPECT_EQ(RandomOutput_GloryActivityLotteryProbability("1,101,1,102,9999", 1)->id, 101);
  EXPECT_EQ(RandomOutput_GloryActivityLotteryProbability("1,101,1,102,0", -1)->id, 102);
}

TEST_F(Rolls, BrokenListsAreLoggedAndGiveNothing) {
  for (const char* list : {"1", "1,101,1", "1,101,1,102", "1,x", "1,99999999999", "2,404", "2,8"}) {
    EXPECT_FALSE(RandomOutput(list)) << list;
    EXPECT_THAT(RandomOutputs_DifferentProbability(list, 1), ElementsAre(Article{0, 1})) << list;
    // Each of the two calls logs one line. Taking them here also keeps the fixture's closing check
    // of the log satisfied.
    EXPECT_THAT(log.Take(), SizeIs(2)) << list;
  }
}

TEST_F(Rolls, SeveralRollsAreSummedAndASeedRepeatsThem) {
  EXPECT_THAT(RandomOutputs_DifferentProbability("1,101", Range{3, 3}), ElementsAre(Article{101, 3}));
  EXPECT_THAT(RandomOutputs_DifferentProbability("1,101", std::nullopt), IsEmpty());
  // A list whose default is no object: its rolls of nothing are counted too.
  EXPECT_THAT(RandomOutputs_DifferentProbability("1,0,1,101,-1", Range{2, 2}), ElementsAre(Article{0, 2}));

  const auto roll = [] {
    Random::Seed(9);
    return RandomOutputs_DifferentProbability("1,101,1,102,5000,2,1,5000", 4000);
  };
  const auto about = [](int id, int count) {
    return AllOf(Field(&Article::id, id), Field(&Article::count, AllOf(Gt(count - 150), Lt(count + 150))));
  };
  // Each candidate has its own draw: 102 takes about half of the 4000 rolls, the Loot candidate
  // half of the remaining 2000, which makes 103 about 1000 times, and the default 101 gets the
  // rest.
  EXPECT_THAT(roll(), UnorderedElementsAre(about(101, 1000), about(102, 2000), about(103, 1000)));
  EXPECT_EQ(roll(), roll());
}

TEST_F(Rolls, RangeEnds) {
  EXPECT_THAT(Outcomes([] { return GetRandomValue(Range{2, 4}); }), ElementsAre(2, 3, 4));
  EXPECT_THAT(Outcomes([] { return GetRandomValue(Range{1.5f, 2.2f}); }), ElementsAre(1, 2));
  // The upper end is left out here, unlike in GetRandomValue, but a range with equal ends still
  // gives that number.
  EXPECT_THAT(Outcomes([] { return GetOpenCount(Range{1, 3}); }), ElementsAre(1, 2));
  EXPECT_THAT(Outcomes([] { return GetOpenCount(Range{1, 1}); }), ElementsAre(1));
  EXPECT_EQ(GetRandomValue(std::nullopt), 0);
}

}  // namespace
