// One entry of the editor's palette: an object, land or decoration template with its name, id and icon.
#pragma once

#include "base/event.h"
#include "game/map/tiles/scriptable_tile.h"
#include "ui/bindable_view.h"

class GrassEditorTile : public BindableView {
 public:
  /// With the entry, when it is clicked.
  Event<GrassEditorTile&> Event_ChoiceOneTitle;
  /// Its position in the palette.
  int index = 0;

  const Ref<ScriptableTile>& Data() const { return data; }
  /// Shows an object template.
  void SetData(Ref<ScriptableTile> tile);
  const Ref<ScriptableTile>& LandData() const { return data; }
  /// Shows a land template.
  void SetLandData(Ref<ScriptableTile> tile);
  const Handle<Node>& SceneObjectData() const { return sceneObjectData; }
  /// Shows a decoration template.
  void SetSceneObjectData(Handle<Node> look);

  void ChoiceThis(bool chosen);
  void OnGrassTileClick() { Event_ChoiceOneTitle.Raise(*this); }

 private:
  void OnStart() override;
  void ShowNames(const std::string& name, const std::string& id);

  Handle<Label> nameText, nameId;
  Handle<Button> grassTile;
  Handle<Image> iconSprite;
  Ref<ScriptableTile> data;
  Handle<Node> sceneObjectData;
  BINDINGS(GrassEditorTile, nameText, nameId, grassTile, iconSprite)
};
