// Over a creature: what it has collected and carries.
#pragma once

#include "engine/scene/component.h"

class CollectionOutput : public Component {};
