// The skins of map objects.
#pragma once

#include "base/ref.h"

struct SkinModel_Data;

namespace SkinModel {

/// The default skin for `skinId` 0; empty when the object has no such skin.
Ref<SkinModel_Data> GetServerSkin(int objectId, int skinId);

}  // namespace SkinModel
