// What a map object does in one of its statuses.
#pragma once

#include "base/handle.h"
#include "battle/status_name.h"

class MapObject;

class IStatus {
 public:
  virtual ~IStatus() = default;

  virtual StatusName Name() const = 0;
  virtual void StatusEnter(Loan<MapObject> object) = 0;
  virtual void StatusUpdate(Loan<MapObject> object) = 0;
  virtual void StatusQuit(Loan<MapObject> object) = 0;
};
