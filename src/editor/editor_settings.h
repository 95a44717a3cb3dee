// Where the map editor reads and writes: set once by whoever starts it.
#pragma once

#include <filesystem>

struct EditorSettings {
  /// The game's map folder, whose sketches bake turns into the game's maps.
  std::filesystem::path mapFolder;
  /// Holds the editor's two output folders.
  std::filesystem::path outputRoot;

  static const EditorSettings& Current();
  static void Set(EditorSettings settings);
};
