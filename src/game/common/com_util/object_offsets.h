// Where the body of each kind of object rests in its template.
#pragma once

#include "base/geometry.h"

namespace ComUtil {

/// The first offset of an id stays.
void AddMapObjectOffset(int id, Vec3 offset);

}  // namespace ComUtil
