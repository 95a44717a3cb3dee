// The steps of a bake, one source file each. `AllSteps` in steps.cpp lists them in the order they run.
#pragma once

#include "bake/runner.h"

namespace bake {

std::vector<Step> AllSteps();

/// A step that checks the XML files below a content folder and copies them flat into a folder of the pack.
Step CopyStep(std::string contentFolder, std::string packFolder);

void BakeArt(Context& context);
void BakeConfig(Context& context);
void BakeLayouts(Context& context);
void BakeTexts(Context& context);
void BakeGlyphs(Context& context);
void BakeSounds(Context& context);
void BakeTables(Context& context);
void BakeMaps(Context& context);

/// The file of each map, by the map's name. A template saved by the editor replaces the sketch of that name.
std::map<std::string, Path> MapFiles(const Context& context);

}  // namespace bake
