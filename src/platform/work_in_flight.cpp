/*
 * One atomic count for the whole program follows the lifetimes of the objects.
 */
#include "platform/work_in_flight.h"

#include <atomic>

namespace {

std::atomic<int> count = 0;

}  // namespace

WorkInFlight::WorkInFlight() { ++count; }

WorkInFlight::~WorkInFlight() { --count; }

int WorkInFlight::Count() { return count; }
