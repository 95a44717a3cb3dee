/*
 * Gives the renderer its back-to-front list of sorting layers and answers which layer lies
 * directly in front of another. The answers come from a constant table in this file, not from the
 * renderer, so they do not depend on `OrderSortingLayers` having run.
 */
#include "framework/com_util/layers.h"

#include <algorithm>
#include <array>

#include "engine/render/sorting_layers.h"

namespace {

// The same order is written out again in `OrderSortingLayers`. A layer that is added or moved must
// change in both places, or `NextSortingLayer` will disagree with what is drawn; the array's size
// must follow too.
constexpr std::array<std::string_view, 19> kSortingLayers{ComUtil::SL_SEA,
                                                          ComUtil::SL_RAND,
                                                          ComUtil::SL_GRASS,
                                                          ComUtil::SL_DECORATION,
                                                          ComUtil::SL_SHADOW,
                                                          ComUtil::SL_OBJECT,
                                                          ComUtil::SL_OBJECT_MASK,
                                                          ComUtil::SL_OBJECT_EFFECT,
                                                          ComUtil::SL_SEAL_LOCK,
                                                          ComUtil::SL_ObjectCanvas,
                                                          ComUtil::SL_FLOATIONG,
                                                          ComUtil::SL_FLOATING_EFFECT,
                                                          ComUtil::SL_FloatingCanvas,
                                                          ComUtil::SL_UI,
                                                          ComUtil::SL_UIObject,
                                                          ComUtil::SL_Guide,
                                                          ComUtil::SL_Tip,
                                                          ComUtil::SL_UIEFFECT,
                                                          ComUtil::SL_Quit};

}  // namespace

void ComUtil::OrderSortingLayers() {
  SortingLayers::SetOrder({SL_SEA, SL_RAND, SL_GRASS, SL_DECORATION, SL_SHADOW, SL_OBJECT, SL_OBJECT_MASK,
                           SL_OBJECT_EFFECT, SL_SEAL_LOCK, SL_ObjectCanvas, SL_FLOATIONG, SL_FLOATING_EFFECT,
                           SL_FloatingCanvas, SL_UI, SL_UIObject, SL_Guide, SL_Tip, SL_UIEFFECT, SL_Quit});
}

// Compares the layer's text, not its constant's name: "UI" gives "UIObject", and "Sea" gives
// "Sand". A name that is returned unchanged still refers to the caller's characters, so it lives
// no longer than they do.
std::string_view ComUtil::NextSortingLayer(std::string_view layer) {
  const auto found = std::ranges::find(kSortingLayers, layer);
  // The test for a missing name comes first, since stepping past the end is not allowed.
  if (found == kSortingLayers.end() || found + 1 == kSortingLayers.end()) return layer;
  return *(found + 1);
}
