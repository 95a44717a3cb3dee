/*
 * Registers the blast's flash as a component; its methods are inline in the header.
 */
#include "game/effects/explosion_effect.h"

REGISTER_COMPONENT(ExplosionEffect)
