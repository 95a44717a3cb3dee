/*
 * Turns names into shared tile objects and keeps them for the rest of the run. A name is resolved
 * to template names, the templates are loaded, and their number decides between a simple and a
 * random tile. Sharing matters because tiles are compared by identity: two objects for one name
 * would count as different neighbours.
 */
#include "game/map/tiles/tile_assets.h"

#include <unordered_map>

#include "base/debug.h"
#include "engine/scene/attributes.h"
#include "resources/res_mgr.h"

namespace {

constexpr std::string_view kEntityTileName = "Tile";

/// A tile as a layout gives it: the names of its templates, of which several make it a random tile.
class TileAsset : public Component {
 public:
  std::vector<std::string> templates;
  BINDINGS(TileAsset, templates)
};

std::vector<std::string> TemplateNamesOf(std::string_view tileName) {
  if (tileName.starts_with(kEntityTileName)) {
    const std::string_view id = tileName.substr(kEntityTileName.size());
    // "Tile12" gives the template "12"; a name such as "TileRed" does not parse and is looked up
    // as an asset.
    if (Strings::Parse<int>(id)) return {std::string(id)};
  }
  const Handle<TileAsset> asset = ResMgr::Load<TileAsset>(tileName);
  return asset ? asset->templates : std::vector<std::string>();
}

Ref<ScriptableTile> Read(const std::string& name) {
  std::vector<Handle<Node>> templates;
  for (const std::string& templateName : TemplateNamesOf(name)) {
    // Templates that do not load are left out, so a tile with two names, one of them missing,
    // becomes a simple tile.
    if (const Handle<Node> look = ResMgr::Load(templateName)) templates.push_back(look);
  }
  if (templates.empty()) return {};
  if (templates.size() == 1) return MakeRef<SimpleTile>(name, templates.front());
  const auto tile = MakeRef<RandomTile>(name);
  tile->templates = std::move(templates);
  return tile;
}

}  // namespace

REGISTER_COMPONENT(TileAsset)

Ref<ScriptableTile> Tiles::Load(std::string_view name) {
  static std::unordered_map<std::string, Ref<ScriptableTile>> loaded;
  auto& [key, tile] = *loaded.try_emplace(std::string(name)).first;
  // A failed load leaves an empty entry, which is tried again on the next call. A tile that has
  // become invalid is replaced by a new object, and references to the old one no longer compare
  // equal.
  if (!tile || !tile->IsValid()) tile = Read(key);
  return tile;
}

Ref<ScriptableTile> Tiles::OfObject(int id) { return Load(Format("{0}{1}", kEntityTileName, id)); }
