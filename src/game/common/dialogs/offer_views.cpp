/*
 * Registers both screens as components, and does nothing else.
 */
#include "game/common/dialogs/offer_views.h"

REGISTER_COMPONENT(BuySpecialOfferView)
REGISTER_COMPONENT(SellItemView)
