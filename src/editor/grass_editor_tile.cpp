/*
 * Fills one palette entry from a template and reports clicks on it. Each of the three setters
 * stores its template, derives a name from it, and sets the labels and the icon from that name or
 * the template's sprite. A click raises the event with the entry itself, and `ChoiceThis` merely
 * tints the button, so keeping a single entry chosen is up to the caller.
 */
#include "editor/grass_editor_tile.h"

#include "base/debug.h"
#include "base/strings.h"
#include "editor/terrain_editor_mgr.h"
#include "engine/render/sprite_renderer.h"
#include "game/map/tiles/custom_rule_tile.h"
#include "tables/table_data_mgr.h"

namespace {

/// The exact look is ours to choose: a warm yellow for the chosen entry, plain white for the rest.
constexpr Color kChosen{1.f, 0.85f, 0.2f, 1.f};
constexpr Color kUnchosen{1.f, 1.f, 1.f, 1.f};

// An empty handle for no tile and for a tile that isn't a `SimpleTile`; callers check for it.
Handle<Node> TemplateOf(const Ref<ScriptableTile>& tile) {
  const auto simple = tile ? std::dynamic_pointer_cast<SimpleTile>(tile.Shared()) : nullptr;
  return simple ? simple->Template() : Handle<Node>();
}

}  // namespace

REGISTER_COMPONENT(GrassEditorTile)

void GrassEditorTile::OnStart() { grassTile->onClick.Add(this, &GrassEditorTile::OnGrassTileClick); }

void GrassEditorTile::ShowNames(const std::string& name, const std::string& id) {
  nameText->SetText(name);
  nameId->SetText(id);
}

void GrassEditorTile::SetData(Ref<ScriptableTile> tile) {
  data = std::move(tile);
  const Handle<Node> look = TemplateOf(data);
  const std::string name = look ? TerrainEditorMgr::Instance->GetObjectName(look->Name()) : std::string();
  std::string shown = name;
  // A name that is a number is looked up as an object id. If its row has a `standbyName`, that
  // becomes the title while the number stays below; otherwise both labels show the name.
  if (const std::optional<int> id = Strings::Parse<int>(name)) {
    const auto row = TableDataMgr::TryGetSingleMapObjectTableData(*id);
    if (row && !row->standbyName.empty()) shown = row->standbyName;
  }
  ShowNames(shown, name);
  iconSprite->SetKeepAspect(true);
  iconSprite->SetSprite(TerrainEditorMgr::LoadSprite(name));
}

void GrassEditorTile::SetLandData(Ref<ScriptableTile> tile) {
  data = std::move(tile);
  const Handle<Node> look = TemplateOf(data);
  // `data` has already been replaced here, but the labels and the icon keep what they showed.
  if (!look) return;
  Debug::Log(look->Name());
  const Handle<CustomRuleTile> rules = look->GetComponent<CustomRuleTile>();
  const Ref<Sprite> sprite =
      rules && !rules->TilingRules().empty() ? rules->TilingRules().front()->GetRenderer().GetSprite() : nullptr;
  iconSprite->SetKeepAspect(true);
  iconSprite->SetSprite(sprite);
  const std::string name = sprite ? sprite->name : look->Name();
  ShowNames(name, name);
}

void GrassEditorTile::SetSceneObjectData(Handle<Node> look) {
  sceneObjectData = std::move(look);
  const std::string name = sceneObjectData ? sceneObjectData->Name() : std::string();
  ShowNames(name, name);
  std::string icon = name;
  // Icons of these decorations go by a shorter name: "defensiveDoor" loads "door". Every capital D
  // left is lowered, not just the first, while the labels keep the full name.
  if (icon.find("defensive") != std::string::npos) {
    icon = Strings::Replace(icon, "defensive", "");
    std::ranges::replace(icon, 'D', 'd');
  }
  iconSprite->SetKeepAspect(true);
  iconSprite->SetSprite(TerrainEditorMgr::LoadSprite(icon));
}

void GrassEditorTile::ChoiceThis(bool chosen) {
  if (const Handle<Image> image = grassTile->GetComponent<Image>()) image->SetColor(chosen ? kChosen : kUnchosen);
}
