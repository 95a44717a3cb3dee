/*
 * Pairs the name of each step with its content folders and the function that bakes them.
 */
#include "bake/steps.h"

namespace bake {

// Texts must stay ahead of tables: BakeTables opens the TextTableData.json that BakeTexts writes.
std::vector<Step> AllSteps() {
  return {
      {"art", {"art", "rigs", "objects", "tables"}, BakeArt},
      {"texts", {"texts", "layouts"}, BakeTexts},
      {"glyphs", {"texts"}, BakeGlyphs},
      {"sounds", {"sounds"}, BakeSounds},

      {"tables", {"tables", "texts", "maps"}, BakeTables},
      {"maps", {"maps", "tables"}, BakeMaps},

      {"layouts", {"layouts", "scenes", "effects"}, BakeLayouts},

      CopyStep("rigs", "Rig"),
      {"config", {"config"}, BakeConfig},
  };
}

}  // namespace bake
