// The panel of a miracle object.
#pragma once

#include "resources/view_pool.h"

class MiracleLevelUp : public Component {};

inline ViewPool<MiracleLevelUp> PoolMgr_MiracleLevelUp{"MiracleLevelUp", PoolMgr::TipCanvas};
