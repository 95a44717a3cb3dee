#include "bake/steps.h"

namespace bake {

std::vector<Step> AllSteps() {
  return {
      {"art", {"art"}, BakeArt},

      CopyStep("layouts", "Layout"), CopyStep("scenes", "Scene"),

      CopyStep("rigs", "Rig"),       CopyStep("effects", "Effect"),
  };
}

}  // namespace bake
