/*
 * Registers two components that have no code of their own here.
 */
#include "ui/sorting_order_tag.h"

REGISTER_COMPONENT(SortingOrderTag)
REGISTER_COMPONENT(SortingOrderTagImmune)
