/*
 * Borrows instances from the pools, returns or destroys them, and checks what the next borrow
 * gives. The fixture writes a small pack, opens it and builds the canvas nodes before a test's
 * body runs. Components, scene nodes and plain values are each lent and returned this way.
 */
#include "engine/assets/assets.h"
#include "engine/layout/templates.h"
#include "resources/view_pool.h"
#include "support/engine_test.h"

namespace {

struct PooledTip : Component {
  void Clear() { ++cleared; }
  int cleared = 0;
};
REGISTER_COMPONENT(PooledTip)

class PoolsTest : public EngineTest {
 protected:
  PoolsTest() {
    Files::Write(pack / "Layout/Tip.xml", R"(<PooledTip name="Tip"/>)");
    Files::Write(pack / "resIni.txt", "Tip|Layout");
    Assets::Open(pack.Get());
    Templates::InstantiateText(R"(<PoolMgr><Node name="poolRoot"/><Node name="objectCanvas"/>
                                           <Node name="floatingCanvas"/><Node name="tipCanvas"/></PoolMgr>)");
  }

  Files::TempFolder pack;
  // Members are built before the constructor's body, so the pool exists before the pack is open
  // and the canvas is made; it is given TipCanvas as a function, not its result.
  ViewPool<PooledTip> pool{"Tip", PoolMgr::TipCanvas, {.beforeAll = &PooledTip::Clear}};
};

TEST_F(PoolsTest, TheOldestFreeInstanceIsLentAgainAndItsOldLoanIsEmpty) {
  const Loan<PooledTip> first = pool.Get(), second = pool.Get();
  const Handle<PooledTip> a = first, b = second;
  EXPECT_EQ(a->GetNode().Parent()->Parent()->Name(), "tipCanvas");
  a->GetNode().SetParent({});
  a->GetNode().SetLocalScale(2);
  pool.RecycleOne(first);
  // Only b is still lent, so the hook runs for it alone; a, returned singly before, stays at 0.
  pool.RecycleAll();
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(std::pair(a->cleared, b->cleared), std::pair(0, 1));

  const Loan<PooledTip> again = pool.Get();
  pool.RecycleOne(first);
  EXPECT_TRUE(again == a && a->ActiveSelf()) << "the first user cannot take it from the next";
  EXPECT_EQ(a->GetNode().LocalScale().x, 2);
  EXPECT_EQ(a->GetNode().Parent()->ChildCount(), 2);
}

TEST_F(PoolsTest, DestroyedInstancesAreForgottenAndAResetDestroysTheRest) {
  const Handle<PooledTip> free = pool.Get();
  pool.Get()->GetNode().Destroy();
  pool.RecycleOne(free);
  free->GetNode().Destroy();
  Step();
  pool.RecycleAll();
  const Handle<PooledTip> lent = pool.Get();
  // Outside the canvas it is no longer among its children, yet the reset must still destroy it.
  lent->GetNode().SetParent({});
  PoolMgr::ResetAllPools();
  Step();
  EXPECT_FALSE(lent);
  EXPECT_EQ(PoolMgr::TipCanvas()->ChildCount(), 0);
  EXPECT_TRUE(pool.Get());
}

TEST_F(PoolsTest, ASecondReturnIsReportedAndIgnored) {
  ExpectError("二次回收");
  GenericPool<int> numbers;
  const Ref<int> number = numbers.GetInstance();
  numbers.RecycleInstance(number);
  // Were this return stored too, both borrows below would give the same number.
  numbers.RecycleInstance(number);
  EXPECT_EQ(numbers.GetInstance(), number);
  EXPECT_NE(numbers.GetInstance(), number);

  SceneObjectPool nodes(ResMgr::Load("Tip"));
  const Handle<Node> node = nodes.GetInstance();
  nodes.RecycleInstance(node);
  nodes.RecycleInstance(node);
  EXPECT_EQ(nodes.GetPoolData().size(), 1);
}

}  // namespace
