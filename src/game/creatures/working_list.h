// The objects of one working kind on the current map, in the order of their arrival.
#pragma once

#include <string_view>
#include <vector>

#include "game/map/model/map_fwd.h"

/// An inconsistent call is logged, and changes nothing.
class WorkingList {
 public:
  struct Complaints {
    std::string_view duplicate;
    std::string_view absent;
    std::string_view notFound = {};  ///< May take the object's id.
  };

  explicit WorkingList(Complaints complaints) : complaints_(complaints) {}

  /// These two are true when they have changed the list.
  bool Add(const Loan<MapObject>& object);
  bool Remove(const Loan<MapObject>& object);
  void Clear() { members_.clear(); }

  bool Contains(const Loan<MapObject>& object) const;
  /// The member that shows the record, or none.
  Loan<MapObject> Find(const MapObjectGameData& data) const;
  /// A copy, safe to walk while objects come and go.
  std::vector<Loan<MapObject>> Members() const;

 private:
  Complaints complaints_;
  std::vector<Loan<MapObject>> members_;
};
