#include "editor/map_files.h"

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "editor/editor_cells.h"
#include "platform/files.h"
#include "tables/seeds/map_seeds.h"
#include "tables/seeds/map_sketch.h"
#include "tables/table_data_mgr.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTextExtension = ".txt";
constexpr std::string_view kSketchExtension = ".map";
constexpr std::string_view kSeedSuffix = "_server";
constexpr std::string_view kLineSuffix = "Line";
constexpr std::string_view kDraftSuffix = "LS";
constexpr std::string_view kBaseCamp = "Base_Camp";
constexpr std::string_view kDefenceMap = "Defensive_Camp";
/// Where the map folder keeps the sketches of the chapters and of the fights.
constexpr std::string_view kChapterFolder = "chapters";
constexpr std::string_view kFightFolder = "fights";
constexpr std::string_view kChapterPrefix = "Chapter_";

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.string() + std::string(suffix));
}

fs::path Sketch(const fs::path& folder, std::string_view name) {
  return folder / (std::string(name) + std::string(kSketchExtension));
}

std::string_view CopyPrefix(EditorModeEnum mode) { return mode == EditorModeEnum::普通关卡 ? "Normol_" : "PVE_"; }

/// A level's sketch is the map that its row names, as the game loads it: "Chapter_N" for a chapter, the fight's
/// number for a fight. A level without a row keeps those names.
fs::path NumberedFile(const EditorLevel& level, const EditorFolders& folders) {
  using namespace TableDataMgr;
  if (level.mode == EditorModeEnum::普通关卡) {
    const auto row = TryGetSingleLevelTableData(level.number);
    const std::string name = row && !row->fileName.empty() ? std::string(row->fileName)
                                                           : std::string(kChapterPrefix) + std::to_string(level.number);
    return Sketch(folders.gamePath / kChapterFolder, name);
  }
  const auto row = TryGetSingleFightLevelTableData(level.number);
  const std::string name = row && !row->fileName.empty() ? std::string(row->fileName) : std::to_string(level.number);
  return Sketch(folders.gamePath / kFightFolder, name);
}

/// A named level that the game ships, such as the opening story's map, is its sketch; other names are the editor's
/// own files.
fs::path NamedFile(const EditorLevel& level, const fs::path& folder, const EditorFolders& folders) {
  const fs::path shipped = Sketch(folders.gamePath, level.name);
  return Files::Exists(shipped) ? shipped : folder / (level.name + std::string(kTextExtension));
}

/// Where a file of a save waits until every file of the save is written: hidden, beside it.
fs::path DraftOf(const fs::path& file) { return file.parent_path() / ("." + file.filename().string() + ".saving"); }

void DeleteQuietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

/// The first line of a save's journal: its drafts are still being written, and a save cut short then is undone; or
/// they are all written and are being moved into place, and a save cut short then is finished.
constexpr std::string_view kDrafting = "drafting";
constexpr std::string_view kMoving = "moving";

/// What a save is doing, kept while it runs, so that one cut short by the end of the process is finished or undone
/// at the next start: its state, then its files and its marks, each list a line of JSON, which holds any path whole.
struct Journal {
  std::string state;
  std::vector<std::string> files, marks;

  std::string Text() const { return state + "\n" + ToJson(files) + "\n" + ToJson(marks) + "\n"; }
  static std::optional<Journal> Of(std::string_view text) {
    const std::vector<std::string> lines = Strings::Split(text, '\n');
    if (lines.size() < 3) return std::nullopt;
    auto files = TryFromJson<std::vector<std::string>>(lines[1]);
    auto marks = TryFromJson<std::vector<std::string>>(lines[2]);
    if (!files || !marks) return std::nullopt;
    return Journal{lines[0], std::move(*files), std::move(*marks)};
  }
};

/// The journal of a one-off write, beside its file.
fs::path JournalBeside(const fs::path& file) { return file.parent_path() / ".saving"; }

}  // namespace

EditorFolders EditorFolders::Of(const fs::path& mapFolder, const fs::path& outputRoot) {
  return {mapFolder, outputRoot / "TemporaryMapData", outputRoot / "MapEditor"};
}

namespace MapFiles {

bool IsLevelNameSafe(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<fs::path> FileToRead(const EditorLevel& level, const EditorFolders& folders) {
  switch (level.mode) {
    case EditorModeEnum::大本营:
      return Sketch(folders.gamePath, kBaseCamp);
    case EditorModeEnum::防守:
      return Sketch(folders.gamePath, kDefenceMap);
    case EditorModeEnum::普通关卡:
    case EditorModeEnum::PVE关卡:
      if (level.name.empty()) return NumberedFile(level, folders);
      if (!IsLevelNameSafe(level.name)) return std::nullopt;
      return NamedFile(level, folders.temporaryLoadpath, folders);
  }
  return std::nullopt;
}

bool Exists(const EditorLevel& level, const EditorFolders& folders) {
  const std::optional<fs::path> file = FileToRead(level, folders);
  return file && Files::Exists(*file);
}

std::optional<SavePaths> SavePathsOf(const EditorLevel& level, const fs::path& outputFolder,
                                     const EditorFolders& folders) {
  switch (level.mode) {
    case EditorModeEnum::大本营:
      return SavePaths{outputFolder / kBaseCamp, *FileToRead(level, folders)};
    case EditorModeEnum::防守:
      return SavePaths{outputFolder / kDefenceMap, *FileToRead(level, folders)};
    case EditorModeEnum::普通关卡:
    case EditorModeEnum::PVE关卡: {
      const std::string prefix(CopyPrefix(level.mode));
      if (level.name.empty()) {
        return SavePaths{outputFolder / (prefix + std::to_string(level.number)), NumberedFile(level, folders)};
      }
      if (!IsLevelNameSafe(level.name)) return std::nullopt;
      return SavePaths{outputFolder / (prefix + level.name), NamedFile(level, outputFolder, folders)};
    }
  }
  return std::nullopt;
}

std::optional<MapDataCache> Parse(std::string_view text) {
  std::optional<MapDataCache> map = TryFromJson<MapDataCache>(text);
  if (map && (map->width < 0 || map->height < 0 || map->width > EditorCells::kLongestSide ||
              map->height > EditorCells::kLongestSide))
    return std::nullopt;
  return map;
}

bool IsSketch(const fs::path& file) { return file.extension() == kSketchExtension; }

MapReading ReadMap(const fs::path& file, std::string_view text) {
  MapReading reading;
  if (!IsSketch(file)) {
    reading.map = Parse(text);
    if (!reading.map) reading.fault = file.filename().string() + ": not a map template";
  } else {
    try {
      reading.map = MapSketch::Read(text);
    } catch (const MapSketch::Fault& fault) {
      reading.fault = Format("{0}:{1}: {2}", file.filename().string(), fault.Line(), fault.what());
    }
  }
  if (!reading.map) Debug::LogWarning("地图文件无法读取 " + file.string() + ": " + reading.fault);
  return reading;
}

std::optional<MapDataCache> Read(const fs::path& file, std::string_view text) { return ReadMap(file, text).map; }

fs::path SeedBase(const fs::path& gameFile) {
  if (IsSketch(gameFile)) return fs::path(gameFile).replace_extension();
  return Strings::Replace(gameFile.string(), kTextExtension, "");
}

bool IsBaseCamp(const SavePaths& paths) { return paths.gameFile.stem() == kBaseCamp; }

void SaveBatch::Add(const fs::path& file, std::string bytes) {
  const auto same = std::ranges::find(files_, file, &File::path);
  if (same != files_.end()) {
    same->bytes = std::move(bytes);
  } else {
    files_.push_back({file, std::move(bytes)});
  }
}

void SaveBatch::Mark(const fs::path& file, std::string bytes) { marks_.push_back({file, std::move(bytes)}); }

const std::string* SaveBatch::Pending(const fs::path& file) const {
  const auto found = std::ranges::find(files_, file, &File::path);
  return found == files_.end() ? nullptr : &found->bytes;
}

void SaveBatch::Commit(const fs::path& journal) {
  Journal record{std::string(kDrafting)};
  for (const File& file : files_) record.files.push_back(file.path.string());
  for (const File& mark : marks_) record.marks.push_back(mark.path.string());
  // What failed, named by the file that it would have been rather than by its draft.
  const fs::path* at = &journal;
  try {
    Files::Write(journal, record.Text());
    for (const File& file : files_) {
      at = &file.path;
      Files::Write(DraftOf(file.path), file.bytes);
    }
    for (const File& mark : marks_) {
      at = &mark.path;
      Files::Write(mark.path, mark.bytes);
    }
    // A folder where a file should be would refuse its draft only once others had been moved in.
    for (const File& file : files_) {
      at = &file.path;
      if (fs::is_directory(file.path)) throw fs::filesystem_error("", std::make_error_code(std::errc::is_a_directory));
    }
    at = &journal;
    record.state = kMoving;
    Files::Write(journal, record.Text());
  } catch (const fs::filesystem_error& failure) {
    for (const File& file : files_) DeleteQuietly(DraftOf(file.path));
    for (const File& mark : marks_) DeleteQuietly(mark.path);
    DeleteQuietly(journal);
    throw fs::filesystem_error("cannot write", *at, failure.code());
  }
  for (const File& file : files_) {
    if (Files::Exists(file.path)) Debug::Log("创建文件 = " + file.path.string());
    fs::rename(DraftOf(file.path), file.path);
  }
  for (const File& mark : marks_) Files::Delete(mark.path);
  Files::Delete(journal);
}

void FinishInterruptedSave(const fs::path& journal) {
  const std::optional<std::string> text = Files::TryRead(journal);
  if (!text) return;
  const std::optional<Journal> record = Journal::Of(*text);
  if (record && record->state == kMoving) {
    Debug::LogWarning("An interrupted save is finished: " + journal.string());
    for (const std::string& file : record->files) {
      std::error_code failure;
      if (Files::Exists(DraftOf(file))) fs::rename(DraftOf(file), file, failure);
      if (failure) Debug::LogWarning("cannot finish " + file + ": " + failure.message());
    }
  } else if (record) {
    Debug::LogWarning("An interrupted save is undone: " + journal.string());
    for (const std::string& file : record->files) DeleteQuietly(DraftOf(file));
  } else {
    Debug::LogWarning("A save's journal cannot be read: " + journal.string());
  }
  if (record) {
    for (const std::string& mark : record->marks) DeleteQuietly(mark);
  }
  DeleteQuietly(journal);
}

void WriteCampSeed(const fs::path& path, const MapDataCache& map, SaveBatch& batch) {
  batch.Add(WithSuffix(path, kSeedSuffix), MapSeeds::MakeCampSeed(map));
}

void WriteCampSeed(const fs::path& path, const MapDataCache& map) {
  SaveBatch batch;
  WriteCampSeed(path, map, batch);
  batch.Commit(JournalBeside(path));
}

void WriteDefenceSeed(const fs::path& path, MapDataCache& map, bool buildingsByKind, SaveBatch& batch) {
  const auto buildings = buildingsByKind ? MapSeeds::Buildings::ByKind : MapSeeds::Buildings::ById;
  std::string seed = MapSeeds::MakeDefenceSeed(map, buildings);
  map.defensiveList = MapSeeds::NumberObjects(map);
  batch.Add(WithSuffix(path, kSeedSuffix), std::move(seed));
}

void WriteDefenceSeed(const fs::path& path, MapDataCache& map, bool buildingsByKind) {
  SaveBatch batch;
  WriteDefenceSeed(path, map, buildingsByKind, batch);
  batch.Commit(JournalBeside(path));
}

/// The sketch of the map, which keeps what it can of the sketch that the file holds, or will hold once the batch is
/// written.
std::string SketchOf(const fs::path& gameFile, const MapDataCache& map, const SaveBatch* batch = nullptr) {
  const std::string* pending = batch ? batch->Pending(gameFile) : nullptr;
  const std::string sketch = MapSketch::Write(map, pending ? *pending : Files::TryRead(gameFile).value_or(""));
  if (!MapSketch::SameMap(MapSketch::Read(sketch), map)) {
    throw std::runtime_error("the sketch would not read as the same map");
  }
  return sketch;
}

void CheckDrawable(const fs::path& gameFile, const MapDataCache& map) {
  if (IsSketch(gameFile)) SketchOf(gameFile, map);
}

void WriteTemplate(const SavePaths& paths, const MapDataCache& map, SaveBatch& batch) {
  const std::string json = ToJson(map);
  // The sketch is made first, so that a map that cannot be drawn leaves every file as it was.
  const std::string gameFile = IsSketch(paths.gameFile) ? SketchOf(paths.gameFile, map, &batch) : json;
  batch.Mark(WithSuffix(paths.copy, kDraftSuffix), ToJson(MapDataCache{.width = map.width, .height = map.height}));

  std::string lines;
  const auto addLines = [&lines](const auto& list) {
    for (const auto& entry : list) lines += ToJson(entry) + "\n";
  };
  addLines(map.dataList);
  addLines(map.decList);
  addLines(map.entranceList);
  addLines(map.stList);

  Debug::LogFormat("查看格子列表的总长度 {0}", map.dataList.size());
  batch.Add(WithSuffix(paths.copy, kLineSuffix), std::move(lines));
  batch.Add(paths.copy, json);
  batch.Add(paths.gameFile, gameFile);
}

void WriteTemplate(const SavePaths& paths, const MapDataCache& map) {
  SaveBatch batch;
  WriteTemplate(paths, map, batch);
  batch.Commit(JournalBeside(paths.copy));
}

}  // namespace MapFiles
