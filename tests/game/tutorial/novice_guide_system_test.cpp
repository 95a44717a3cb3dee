/*
 * Runs the tutorial's progress logic on a small table built by hand. Steps are chained into
 * sections, and completing a step moves its section on and may start another one. Progress is also
 * restored from stored step ids, which are first recorded and then corrected against the table.
 * The system's state is shared by all tests, so it is cleared before and after each.
 */
#include "game/tutorial/novice_guide_system.h"

#include <gtest/gtest.h>

#include "tables/table_data_mgr.h"

namespace {

using namespace NoviceGuideSystem;
using enum NoviceGuideState;

// One table row in short form. correctId is the step at which stored progress resumes, -1 as
// nextStepId ends the section, and a nextSection of 0 links to nothing.
struct Row {
  int id, section, correctId, nextStepId, nextSection = 0;
};

/// Two sections: 1 runs 100 -> 110 -> 120 and starts section 2 after 110; 2 is the single step 200.
class NoviceGuideSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    Clear();
    for (const Row& row :
         {Row{100, 1, 100, 110}, Row{110, 1, 100, 120, 2}, Row{120, 1, 110, -1}, Row{200, 2, -1, -1}}) {
      auto data = MakeRef<TutorialTableData>();
      data->id = row.id;
      data->section = row.section;
      data->correctId = row.correctId;
      data->nextStepId = row.nextStepId;
      data->nextSectionId = row.nextSection;
      AddGuide(data);
    }
  }
  void TearDown() override { Clear(); }
};

TEST_F(NoviceGuideSystemTest, ForwardFollowsTheChainAndItsLinksToTheEnd) {
  std::vector<std::pair<int, int>> finished;
  std::vector<int> sectionsFinished;
  // The listeners write to local vectors by reference, so both are removed at the end of the test.
  const auto onFinished =
      Event_OnGuideFinished.Add([&](int section, int step) { finished.emplace_back(section, step); });
  const auto onSection = Event_OnSectionFinished.Add([&](int section) { sectionsFinished.push_back(section); });

  UnlockTheSection(1);
  EXPECT_EQ(CurrentStep(1), 100);
  Forward(1);
  EXPECT_EQ(CurrentStep(1), 110);
  // Reaching step 110 is not enough to start section 2; the link acts when 110 is completed.
  EXPECT_TRUE(IsLocked(2));
  Forward(1);
  EXPECT_EQ(CurrentStep(1), 120);
  EXPECT_EQ(CurrentStep(2), 200) << "the step's link starts the other section";
  EXPECT_TRUE(IsRunning(2));
  Forward(1);
  EXPECT_TRUE(IsCompleted(1));
  EXPECT_EQ(CurrentStep(1), NoviceGuideSectionData::kOver);
  // Steps are reported as they are completed, not as they are entered, so 120 comes only with the
  // last call.
  EXPECT_EQ(finished, (std::vector<std::pair<int, int>>{{1, 100}, {1, 110}, {1, 120}}));
  EXPECT_EQ(sectionsFinished, std::vector<int>{1});

  // Past the end, and before the start, there is nothing to complete.
  Forward(1);
  Forward(2);
  Forward(2);
  EXPECT_TRUE(IsCompleted(1));
  EXPECT_TRUE(IsCompleted(2));
  // Three steps from section 1 and step 200 from section 2; the calls on sections already over
  // added nothing.
  EXPECT_EQ(finished.size(), 4);
  Event_OnGuideFinished.Remove(onFinished);
  Event_OnSectionFinished.Remove(onSection);
}

TEST_F(NoviceGuideSystemTest, StoredProgressResumesWhereTheTableSaysAndUnknownStepsRestartTheSection) {
  struct Case {
    int stored;
    NoviceGuideState state;
    int current;
  };
  // A stored 120 resumes at its correctId, 110. 777 is in no row and 200 belongs to section 2, so
  // both go back to the section's first step, 100.
  for (const auto [stored, state, current] : {Case{0, Locked, 0},
                                              {-1, Completed, -1},
                                              {100, Unlocked, 100},
                                              {120, Unlocked, 110},
                                              {110, Unlocked, 100},
                                              {777, Unlocked, 100},
                                              {200, Unlocked, 100}}) {
    // Rebuilds the table for each case, as the previous one has left its progress behind.
    SetUp();
    Restore(1, stored);
    Restore(9, 100);  // a section that the table has lost
    // Restore has to come first, since this step works on the ids it recorded.
    Correct();
    EXPECT_EQ(StateOf(1), state) << stored;
    EXPECT_EQ(CurrentStep(1), current) << stored;
  }
  SetUp();
  Restore(2, 200);
  Correct();
  EXPECT_TRUE(IsCompleted(2)) << "a step whose resumption is -1 completes its section";
}

TEST_F(NoviceGuideSystemTest, SectionsOfNoIdAreCompletedAndSharedStepsAreSeenBothWays) {
  for (const int id : {0, -3}) {
    // Ids of 0 and below yield a real, completed section, while the unknown id 9 further down
    // yields null and yet counts as completed, so callers must check before using the pointer.
    ASSERT_TRUE(GetSection(id));
    EXPECT_EQ(GetSection(id)->state, Completed);
  }
  EXPECT_FALSE(GetSection(9));
  EXPECT_TRUE(IsCompleted(9));
  UnlockTheSection(1);
  Forward(1);
  EXPECT_EQ(GetGuide(100)->state, Completed);
  // The list and the lookup by id share one object, so a change of state made through either is
  // seen through both.
  EXPECT_EQ(GetSection(1)->guideList.front(), GetGuide(100));
  std::vector<int> order;
  for (const auto& section : Sections()) order.push_back(section->section);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
