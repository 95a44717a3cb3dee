/*
 * Gives AddGloryTaskRecord an empty body, so a call records nothing.
 */
#include "base/pending.h"
#include "game/debug/settings_menus.h"

PENDING void AddGloryTaskRecord(int chapter, const std::vector<int>& taskList) {}
