/*
 * Registers both tower upgrade panels as components and adds no behaviour.
 */
#include "game/collection/tower_upgrade_ui_ctrl.h"

REGISTER_COMPONENT(TowerUpgradeUICtrl)
REGISTER_COMPONENT(TowerLevelUpView)
