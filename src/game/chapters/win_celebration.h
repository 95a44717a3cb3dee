// What a won chapter's map does: its dead land heals, and then it blooms.
#pragma once

#include <string>

#include "engine/scene/routine.h"

/// `growth` is the output list of what grows; with an empty one nothing does.
Routine CelebrateWin(std::string growth);
/// False once the won chapter has been left, as by a lost connection.
bool IsCelebrating();
