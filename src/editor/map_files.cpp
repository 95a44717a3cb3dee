#include "editor/map_files.h"

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "editor/editor_cells.h"
#include "platform/files.h"
#include "tables/seeds/map_seeds.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTextExtension = ".txt";
constexpr std::string_view kSeedSuffix = "_server";
constexpr std::string_view kLineSuffix = "Line";
constexpr std::string_view kDraftSuffix = "LS";
constexpr std::string_view kBaseCamp = "Base_Camp";
constexpr std::string_view kDefenceMap = "Defensive_Camp";
constexpr std::string_view kNormalFolder = "NormolChapter";
constexpr std::string_view kPveFolder = "PVEChapter";

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.string() + std::string(suffix));
}

std::string_view LevelFolder(EditorModeEnum mode) {
  return mode == EditorModeEnum::普通关卡 ? kNormalFolder : kPveFolder;
}

std::string_view CopyPrefix(EditorModeEnum mode) { return mode == EditorModeEnum::普通关卡 ? "Normol_" : "PVE_"; }

fs::path NumberedFile(const EditorLevel& level, const EditorFolders& folders) {
  return folders.gamePath / LevelFolder(level.mode) / (std::to_string(level.number) + std::string(kTextExtension));
}

/// Replaces a file in one step, and says so when there was one.
void Replace(const fs::path& file, std::string_view bytes) {
  if (Files::Exists(file)) Debug::Log("创建文件 = " + file.string());
  Files::Write(file, bytes);
}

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
      return folders.gamePath / (std::string(kBaseCamp) + std::string(kTextExtension));
    case EditorModeEnum::防守:
      return folders.gamePath / (std::string(kDefenceMap) + std::string(kTextExtension));
    case EditorModeEnum::普通关卡:
    case EditorModeEnum::PVE关卡:
      if (level.name.empty()) return NumberedFile(level, folders);
      if (!IsLevelNameSafe(level.name)) return std::nullopt;
      return folders.temporaryLoadpath / (level.name + std::string(kTextExtension));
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
      return SavePaths{outputFolder / (prefix + level.name), outputFolder / (level.name + std::string(kTextExtension))};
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

fs::path SeedBase(const fs::path& gameFile) { return Strings::Replace(gameFile.string(), kTextExtension, ""); }

bool IsBaseCamp(const SavePaths& paths) { return paths.gameFile.stem() == kBaseCamp; }

void WriteCampSeed(const fs::path& path, const MapDataCache& map) {
  Replace(WithSuffix(path, kSeedSuffix), MapSeeds::MakeCampSeed(map));
}

void WriteDefenceSeed(const fs::path& path, MapDataCache& map, bool buildingsByKind) {
  const auto buildings = buildingsByKind ? MapSeeds::Buildings::ByKind : MapSeeds::Buildings::ById;
  const std::string seed = MapSeeds::MakeDefenceSeed(map, buildings);
  map.defensiveList = MapSeeds::NumberObjects(map);
  Replace(WithSuffix(path, kSeedSuffix), seed);
}

void WriteTemplate(const SavePaths& paths, const MapDataCache& map) {
  const fs::path draft = WithSuffix(paths.copy, kDraftSuffix);
  Replace(draft, ToJson(MapDataCache{.width = map.width, .height = map.height}));

  std::string lines;
  const auto addLines = [&lines](const auto& list) {
    for (const auto& entry : list) lines += ToJson(entry) + "\n";
  };
  addLines(map.dataList);
  addLines(map.decList);
  addLines(map.entranceList);
  addLines(map.stList);

  Debug::LogFormat("查看格子列表的总长度 {0}", map.dataList.size());
  const std::string json = ToJson(map);
  Files::Write(WithSuffix(paths.copy, kLineSuffix), lines);
  Replace(paths.copy, json);
  Replace(paths.gameFile, json);
  Files::Delete(draft);
}

}  // namespace MapFiles
