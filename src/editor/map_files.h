// Which files belong to a map of the editor, and how one save writes them all: the game's map, the copies, the line
// file and the server's seeds. The game's maps are the sketches of the map folder, which bake reads; the copies are
// templates. The seeds are made by the same writers that bake uses.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_types.h"
#include "tables/records/map_template.h"

/// The editor's folders, from its settings.
struct EditorFolders {
  /// The game's map folder: the sketches "Base_Camp.map", "Defensive_Camp.map", "chapters/" and "fights/", and those
  /// of the named maps such as the opening story's.
  std::filesystem::path gamePath;
  /// The output folders beside the project; named levels are read from `temporaryLoadpath`.
  std::filesystem::path loadpath;
  std::filesystem::path temporaryLoadpath;

  /// "TemporaryMapData" and "MapEditor" in the output root.
  static EditorFolders Of(const std::filesystem::path& mapFolder, const std::filesystem::path& outputRoot);
  /// What a save of the editor is doing while it runs, in the output root.
  std::filesystem::path SaveJournal() const { return loadpath.parent_path() / ".saving"; }
};

/// The level that the screen has chosen. A name, when there is one, wins over the number.
struct EditorLevel {
  EditorModeEnum mode = EditorModeEnum::大本营;
  int number = 0;
  std::string name;
};

namespace MapFiles {

/// A level name that may go into a path: not empty, no separator, no "..".
bool IsLevelNameSafe(std::string_view name);

/// The file that opening reads; none for a mode without files or an unsafe name.
std::optional<std::filesystem::path> FileToRead(const EditorLevel& level, const EditorFolders& folders);
/// `ExitMapData`: whether that file exists.
bool Exists(const EditorLevel& level, const EditorFolders& folders);

struct SavePaths {
  std::filesystem::path copy;      ///< Without extension; the line file and a seed go beside it.
  std::filesystem::path gameFile;  ///< A sketch, or a template with ".txt".
};
/// Where a save into the output folder writes; none for a mode without files or an unsafe name.
std::optional<SavePaths> SavePathsOf(const EditorLevel& level, const std::filesystem::path& outputFolder,
                                     const EditorFolders& folders);

/// The template as it stands in a file; none when it is not a map template.
std::optional<MapDataCache> Parse(std::string_view text);
bool IsSketch(const std::filesystem::path& file);

/// The map that a file holds, or why it holds none: the file's name, the line where a sketch breaks, and the fault.
struct MapReading {
  std::optional<MapDataCache> map;
  std::string fault;
};
/// The map of a file of either kind; why it holds none goes to the log too.
MapReading ReadMap(const std::filesystem::path& file, std::string_view text);
std::optional<MapDataCache> Read(const std::filesystem::path& file, std::string_view text);

/// The game file's path without its extension, beside which its seed lies.
std::filesystem::path SeedBase(const std::filesystem::path& gameFile);
bool IsBaseCamp(const SavePaths& paths);

/// The files of a save, written together: each is first written beside its place, and only once all of them are
/// there are they moved into place, so that a save that cannot write one of them leaves every file as it was.
class SaveBatch {
 public:
  /// A later file of the same path replaces an earlier one.
  void Add(const std::filesystem::path& file, std::string bytes);
  /// A file that stands only while the others are moved into place.
  void Mark(const std::filesystem::path& file, std::string bytes);
  /// What the batch will write to the file, if anything.
  const std::string* Pending(const std::filesystem::path& file) const;
  /// Throws, having changed no file, when one cannot be written. While it runs, the journal says what it does, so
  /// that `FinishInterruptedSave` can finish or undo a save that the end of the process cut short.
  void Commit(const std::filesystem::path& journal);

 private:
  struct File {
    std::filesystem::path path;
    std::string bytes;
  };
  std::vector<File> files_, marks_;
};

/// After a save whose process ended while it ran: moves in the rest of its files once all of them had been written,
/// and otherwise deletes what it had written, so that the save is whole or had never been, and leaves no draft behind.
void FinishInterruptedSave(const std::filesystem::path& journal);

/// `path` + "_server": the camp seed of the cells.
void WriteCampSeed(const std::filesystem::path& path, const MapDataCache& map, SaveBatch& batch);
void WriteCampSeed(const std::filesystem::path& path, const MapDataCache& map);
/// `path` + "_server": the defence seed of the cells; the template's defence list is numbered to match.
void WriteDefenceSeed(const std::filesystem::path& path, MapDataCache& map, bool buildingsByKind, SaveBatch& batch);
void WriteDefenceSeed(const std::filesystem::path& path, MapDataCache& map, bool buildingsByKind);
/// Throws when the game file is a sketch that cannot hold the map, so that a save can stop before its first file.
void CheckDrawable(const std::filesystem::path& gameFile, const MapDataCache& map);
/// The copy, its line file and the game file, the cells already with this save's sea marks. While they are moved into
/// place a marker file stands beside the copy. A sketch keeps what it can of the one that it replaces (its comments and
/// letters); a map that no sketch can hold throws before any file is written.
void WriteTemplate(const SavePaths& paths, const MapDataCache& map, SaveBatch& batch);
void WriteTemplate(const SavePaths& paths, const MapDataCache& map);

}  // namespace MapFiles
