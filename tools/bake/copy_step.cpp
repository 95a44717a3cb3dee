/*
 * Makes a step that writes the text of a folder's XML files into the pack.
 */
#include "bake/steps.h"

namespace bake {

Step CopyStep(std::string contentFolder, std::string packFolder) {
  // Captures by value, because the step runs after the parameters are gone.
  const auto copy = [=](Context& context) {
    for (const Path& file : context.Files(contentFolder, ".xml")) {
      context.WriteAsset(packFolder, file.filename().string(), XmlFile(file).Text(), {file});
    }
  };
  return {contentFolder, {contentFolder}, copy};
}

}  // namespace bake
