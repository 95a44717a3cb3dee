/*
 * Checks that handles, loans and listeners stop reaching an object once it is destroyed or its
 * loan has ended, and that OrderedMap keeps insertion order. Counter's total shows which calls
 * arrived.
 */
#include <gmock/gmock.h>

#include "base/debug.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"

using testing::ElementsAre;

namespace {

struct Counter : Object {
  void Add(int amount) { total += amount; }
  void Bump() { ++total; }

  int total = 0;
};

TEST(Handle, IsEmptyAndThrowsOnceItsObjectIsGone) {
  auto counter = std::make_unique<Counter>();
  const Handle<Counter> handle = counter.get();
  auto guarded = Guarded(counter.get(), [raw = counter.get()] { return ++raw->total; });
  EXPECT_EQ(guarded(), 1);

  counter.reset();
  EXPECT_EQ(handle, nullptr);
  EXPECT_THROW(handle->Bump(), EmptyReference);
  // The lambda's raw pointer dangles by now, so Guarded must skip the call and return a default
  // int.
  EXPECT_EQ(guarded(), 0);
  EXPECT_THROW(Ref<Counter>()->Bump(), EmptyReference);
}

TEST(Loan, DoesNotReachTheNextBorrower) {
  Counter pooled;
  const Loan<Counter> first = pooled;
  pooled.EndLoans();
  const Loan<Counter> second = pooled;

  EXPECT_THROW(first->Bump(), EmptyReference);
  EXPECT_FALSE(Handle<Counter>(first));
  // Both were lent from the same object, yet an ended loan does not equal a live one.
  EXPECT_NE(first, second);
  EXPECT_EQ(second.Get(), &pooled);
}

TEST(Event, ListenersGoWithTheirOwnerAndAreNotAddedTwice) {
  Event<int> event;
  Counter stays;
  auto goes = std::make_unique<Counter>();
  event.Add(&stays, &Counter::Add);
  event.Add(&stays, &Counter::Add);
  event.Add(&stays, &Counter::Bump);
  event.Add(goes.get(), &Counter::Add);
  goes.reset();

  event.Raise(10);
  // The repeated Add counts once: 10 from Add and 1 from Bump. After the removal, Bump alone
  // brings 12.
  EXPECT_EQ(stays.total, 11);
  event.Remove(&stays, &Counter::Add);
  event.Raise(10);
  EXPECT_EQ(stays.total, 12);
}

TEST(Event, ListenersMayComeGoThrowAndRaiseItAgain) {
  Event<int> event;
  std::vector<std::string> calls;
  ListenerId removed{};
  event.Add([&](int depth) {
    calls.push_back(Format("first {0}", depth));
    if (depth > 0) return;
    event.Remove(removed);
    event.Add([&](int later) { calls.push_back(Format("late {0}", later)); });
    event.Raise(1);
    throw std::runtime_error("on purpose");
  });
  removed = event.Add([&] { calls.push_back("removed"); });
  event.Add([&](int depth) { calls.push_back(Format("last {0}", depth)); });

  event.Raise(0);
  // The nested raise finishes before "last 0". The throw does not stop the outer raise, and the
  // listener added during it is called only by the nested one.
  EXPECT_THAT(calls, ElementsAre("first 0", "first 1", "last 1", "late 1", "last 0"));
}

TEST(OrderedMap, WalksInInsertionOrderAlsoAsACopy) {
  OrderedMap<int, char> map{{9, 'a'}, {2, 'b'}, {5, 'c'}};
  // Erasing 2 and setting it again moves it to the end, while 9 is overwritten in place and 5
  // keeps 'c'.
  map.erase(2);
  map[2] = 'd';
  map[9] = 'e';
  EXPECT_FALSE(map.Add(5, 'f'));

  OrderedMap<int, char> copy = map;
  map.clear();
  EXPECT_THAT(copy.Keys(), ElementsAre(9, 5, 2));
  EXPECT_THAT(copy.Values(), ElementsAre('e', 'c', 'd'));
  EXPECT_EQ(copy.at(2), 'd');
}

}  // namespace
