// Icons that fly between the map and the interface.
#pragma once

#include <functional>

#include "base/geometry.h"

struct Article;
struct TipFlyMessage;

/// The spaces of a flight's start and end.
enum class TipFlyType { MapToMap, MapToUI, UIToMap, UIToUI };

namespace TipFlyMgr {

/// Runs for each icon that arrives.
using Callback = std::function<void(const TipFlyMessage& message)>;

/// A burst of icons in proportion to the count, between two world positions.
void PlayFlyAnimations(const Article& article, Vec3 startPostion, Vec3 endPostion, TipFlyType type,
                       Callback callBack = {});

void ClearAllTipFly();

}  // namespace TipFlyMgr
