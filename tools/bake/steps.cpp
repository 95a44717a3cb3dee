#include "bake/steps.h"

namespace bake {

std::vector<Step> AllSteps() {
  return {
      {"art", {"art", "rigs"}, BakeArt},
      {"texts", {"texts"}, BakeTexts},
      {"glyphs", {"texts"}, BakeGlyphs},
      {"sounds", {"sounds"}, BakeSounds},

      {"layouts", {"layouts", "scenes"}, BakeLayouts},

      CopyStep("rigs", "Rig"),
      CopyStep("effects", "Effect"),
  };
}

}  // namespace bake
