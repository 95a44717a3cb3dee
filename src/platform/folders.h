// Where the program, its assets and the player's data are.
#pragma once

#include <filesystem>

namespace Folders {

/// The folder of the running executable; the other programs of the project lie beside it.
std::filesystem::path Program();

/// What bake wrote: "assets" beside the program's folder unless set.
const std::filesystem::path& Assets();
void SetAssets(const std::filesystem::path& folder);

/// Everything the game keeps between runs: "vuzi" in the XDG data folder unless set.
const std::filesystem::path& Data();
/// Creates the folder, for this user alone, when it is missing; one that cannot be made is only told of.
void SetData(const std::filesystem::path& folder);
std::filesystem::path DefaultData();

}  // namespace Folders
