// The companion's state machine on its own: which switches it takes, and in what order it tells its states.
#include "game/companion/state_machine.h"

#include <gmock/gmock.h>

#include "support/ui/interface_test.h"

namespace {

/// Writes down what is done to it.
class Recorder : public IState {
 public:
  Recorder(VuziBehavior id, std::vector<std::string>& journal) : id_(id), journal_(journal) {}
  VuziBehavior StateId() const override { return id_; }
  // previous is null when the machine had no state, which the journal writes as none.
  void OnEnter(IState* previous, Loan<MapObject>, Loan<MapObject>) override {
    journal_.push_back(Format("enter {0} from {1}", ToString(id_), previous ? ToString(previous->StateId()) : "none"));
  }
  void OnLeave() override { journal_.push_back(Format("leave {0}", ToString(id_))); }
  void OnFixedUpdate() override { journal_.push_back(Format("step {0}", ToString(id_))); }

 private:
  VuziBehavior id_;
  std::vector<std::string>& journal_;
};

// Registers only Idle and Move, so that other ids can stand for unregistered states. States and
// callback write to one journal, which makes the order between them visible.
class CompanionStateMachine : public InterfaceTest {
 protected:
  CompanionStateMachine() {
    for (const VuziBehavior id : {VuziBehavior::Idle, VuziBehavior::Move}) {
      machine.RegisterState(std::make_unique<Recorder>(id, journal));
    }
    // from is null on a switch out of no state; to is always the state about to be entered.
    machine.BetweenSwitchStateCallBack.Add([this](IState* from, IState* to) {
      journal.push_back(
          Format("between {0} and {1}", from ? ToString(from->StateId()) : "none", ToString(to->StateId())));
    });
  }

  bool Switch(VuziBehavior id) { return machine.SwitchState(id, nullptr, nullptr); }

  // Declared before the machine, so it is destroyed after it: the recorders that the machine owns
  // hold a reference to this list.
  std::vector<std::string> journal;
  StateMachine machine;
};

TEST_F(CompanionStateMachine, LeavesTheOldStateBeforeTheCallbackAndEntersTheNewOneLast) {
  EXPECT_EQ(machine.CurStateId(), VuziBehavior::VuziBehaveStart);
  // No state is current yet, so this update must reach none. The journal below has a single step,
  // from the second update.
  machine.FixedUpdate();
  EXPECT_TRUE(Switch(VuziBehavior::Idle));
  EXPECT_TRUE(Switch(VuziBehavior::Move));
  machine.FixedUpdate();
  EXPECT_THAT(journal, testing::ElementsAre("between none and Idle", "enter Idle from none", "leave Idle",
                                            "between Idle and Move", "enter Move from Idle", "step Move"));
  EXPECT_TRUE(machine.InState(VuziBehavior::Move));
}

TEST_F(CompanionStateMachine, RefusesTheCurrentStateAndOnesThatAreNotRegistered) {
  ASSERT_TRUE(Switch(VuziBehavior::Idle));
  journal.clear();
  // Idle is refused as the current state, the other two as unregistered. The empty journal shows
  // that a refusal neither leaves the old state nor runs the callback.
  for (const VuziBehavior id : {VuziBehavior::Idle, VuziBehavior::EatFull, VuziBehavior::Interaction}) {
    EXPECT_FALSE(Switch(id)) << ToString(id);
  }
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(machine.CurStateId(), VuziBehavior::Idle);
}

TEST_F(CompanionStateMachine, AStopLeavesTheStateButARemovalDoesNot) {
  ASSERT_TRUE(Switch(VuziBehavior::Idle));
  machine.StopState();
  EXPECT_EQ(journal.back(), "leave Idle");
  EXPECT_EQ(machine.CurStateId(), VuziBehavior::VuziBehaveStart);
  // After a stop there is nothing to update, so the last entry stays the same.
  machine.FixedUpdate();
  EXPECT_EQ(journal.back(), "leave Idle");

  ASSERT_TRUE(Switch(VuziBehavior::Move));
  journal.clear();
  // Removing the current state puts the machine back to its start value without calling OnLeave,
  // so cleanup done there does not run. The second removal finds nothing and returns false.
  EXPECT_TRUE(machine.RemoveState(VuziBehavior::Move));
  EXPECT_FALSE(machine.RemoveState(VuziBehavior::Move));
  EXPECT_EQ(machine.CurStateId(), VuziBehavior::VuziBehaveStart);
  machine.FixedUpdate();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Switch(VuziBehavior::Idle));  // entered afresh, from no state
  EXPECT_EQ(journal.back(), "enter Idle from none");
}

TEST_F(CompanionStateMachine, RegistersEachStateOnce) {
  ExpectError("注册状态 不能为空");
  ExpectError("这个状态已经注册过了 不能重复注册8");
  EXPECT_FALSE(machine.RegisterState(nullptr));
  // The fixture has already registered Idle, so a second object with the same id is turned away.
  EXPECT_FALSE(machine.RegisterState(std::make_unique<Recorder>(VuziBehavior::Idle, journal)));
}

}  // namespace
