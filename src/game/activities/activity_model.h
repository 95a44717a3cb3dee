// The timed activities that the server has announced.
#pragma once

#include "data.pb.h"

namespace ActivityModel {

bool IsOpen(data::ActivityType type);

}  // namespace ActivityModel
