#include "editor/start_editor.h"

#include "editor/terrain_editor_mgr.h"
#include "engine/scene/scene.h"
#include "framework/framework.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_table_mgr.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

void StartEditor(const EditorSettings& settings) {
  EditorSettings::Set(settings);
  Framework::Initialize();
  TableDataMgr::Event_OnLoadOneTableData.Add(TerrainEditorMgr::OnGetTalbeDataHanlder);
  TextTableMgr::Event_OnLoadOneTableData.Add(TerrainEditorMgr::OnGetTalbeDataHanlder);
  ResMgr::Initialize();
  L10Mgr::Initialize();
  TableDataMgr::LoadAllTableData();
  TableDataMgr::Initialize();
  UIMgr::Initialize();
  Scene::Load(kEditorScene);
}
