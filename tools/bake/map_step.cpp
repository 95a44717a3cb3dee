// Turns the sketches and saved templates of content/maps into the client's templates and the server's seeds.
#include <fmt/format.h>

#include "bake/map_sketch.h"
#include "bake/steps.h"
#include "bake/table_files.h"
#include "base/json.h"
#include "tables/seeds/map_seeds.h"
#include "tables/table_data_mgr.h"

namespace bake {
namespace {

constexpr std::string_view kSketchExtension = ".map";
constexpr std::string_view kSavedExtension = ".txt";
constexpr std::string_view kBaseCamp = "Base_Camp";
constexpr std::string_view kDefenceMap = "Defensive_Camp";
/// The server builds its own opponents from these.
constexpr std::string_view kFightsFolder = "fights";

MapDataCache ReadSavedTemplate(const Path& file) {
  const std::optional<MapDataCache> map = TryFromJson<MapDataCache>(ReadFile(file));
  if (!map) throw Error({file}, "this is not a map template");
  for (const MapGridGameData& cell : map->dataList) {
    if (cell.id > 0 && !TableDataMgr::TryGetSingleMapObjectTableData(cell.id)) {
      throw Error({file}, fmt::format("there is no object {}, which stands at ({}, {})", cell.id, cell.x, cell.y));
    }
  }
  return *map;
}

void WriteSeed(Context& context, const std::string& name, std::string_view seed) {
  context.WriteFile(Path("Seed") / (name + "_server"), seed);
}

}  // namespace

std::map<std::string, Path> MapFiles(const Context& context) {
  std::map<std::string, Path> files;
  for (const std::string_view extension : {kSketchExtension, kSavedExtension}) {
    for (const Path& file : context.Files("maps", extension)) {
      // One file per map: a template and a sketch of one name would be two sources that can disagree.
      const Path earlier = std::exchange(files[file.stem().string()], file);
      if (!earlier.empty()) throw Error({file}, "the name is taken by " + earlier.string());
    }
  }
  return files;
}

void BakeMaps(Context& context) {
  const TableFiles tables(context);
  const ServedTables served(tables);
  for (const auto& [name, file] : MapFiles(context)) {
    MapDataCache map = file.extension() == kSketchExtension ? ReadMapSketch(file) : ReadSavedTemplate(file);
    if (name == kBaseCamp) {
      WriteSeed(context, name, MapSeeds::MakeCampSeed(map));
    } else {
      map.defensiveList = MapSeeds::NumberObjects(map);
    }
    if (name == kDefenceMap || file.parent_path().filename() == kFightsFolder) {
      WriteSeed(context, name, MapSeeds::MakeDefenceSeed(map, MapSeeds::Buildings::ByKind));
    }
    context.WriteAsset("Map", name + ".json", ToJson(map), {file});
  }
}

}  // namespace bake
