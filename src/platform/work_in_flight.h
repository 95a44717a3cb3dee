// A count of the work that goes on outside the frame loop. Journeys hold their virtual time while there is any.
#pragma once

/// Counts as work for as long as it lives. Any thread may make and end one.
class WorkInFlight {
 public:
  WorkInFlight();
  WorkInFlight(const WorkInFlight&) : WorkInFlight() {}
  WorkInFlight& operator=(const WorkInFlight&) = default;
  ~WorkInFlight();

  static int Count();
};
