/*
 * Starts the tap mark's single named animation on its skeleton.
 */
#include "game/effects/move_tip.h"

REGISTER_COMPONENT(MoveTip)

void MoveTip::PlayMoveTip() { moveTipSkeleton->Play("dianji"); }
