#include "framework/com_util/layers.h"

#include "engine/render/sorting_layers.h"

void ComUtil::OrderSortingLayers() {
  SortingLayers::SetOrder({SL_SEA, SL_RAND, SL_GRASS, SL_DECORATION, SL_SHADOW, SL_OBJECT, SL_OBJECT_MASK,
                           SL_OBJECT_EFFECT, SL_SEAL_LOCK, SL_ObjectCanvas, SL_FLOATIONG, SL_FLOATING_EFFECT,
                           SL_FloatingCanvas, SL_UI, SL_UIObject, SL_Guide, SL_Tip, SL_UIEFFECT, SL_Quit});
}
