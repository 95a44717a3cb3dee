// The gift for binding the account to a platform.
#pragma once

#include "base/event.h"
#include "data.pb.h"

namespace BindingPackageModel {

/// The settings model raises it when a platform becomes bound.
inline Event<data::PlatformType> Event_BoundHashChange;

void Initialization();

}  // namespace BindingPackageModel
