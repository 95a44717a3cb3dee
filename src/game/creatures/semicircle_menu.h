// The fan of actions over a tapped object.
#pragma once

#include "base/handle.h"
#include "game/map/model/map_fwd.h"

/// The menu's entries, as flags.
enum class SemicircleComponentType {
  Detail = 1,
  RequestAssistance = 8,
  RecruitDetail = 16,
  LineUp = 32,
  EnterGuild = 256,
  Upgrade = 512,
  RepairRuins = 8192,
};

constexpr SemicircleComponentType operator|(SemicircleComponentType a, SemicircleComponentType b) {
  return static_cast<SemicircleComponentType>(static_cast<int>(a) | static_cast<int>(b));
}

class MapObject;

namespace MapMgr {

inline Loan<MapObject> semicircleComponentMapobject;

void RecycleSemicircleComponent();

/// Takes the fan from its pool, or shows it again. One of the next two then fills it.
void TakeSemicircleComponent();
void CallOutSemicircleComponentMainScene(Loan<MapObject> object);
void CallOutSemicircleComponentFightDefMap(Loan<MapObject> object);

}  // namespace MapMgr
