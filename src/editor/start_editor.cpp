#include "editor/start_editor.h"

#include "editor/terrain_editor_mgr.h"
#include "engine/scene/scene.h"
#include "framework/framework.h"
#include "framework/log_files.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_table_mgr.h"
#include "resources/res_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace {

/// As many of the log folder's files as a release of the game keeps.
constexpr int kEditorLogFiles = 25;

}  // namespace

void StartEditor(const EditorSettings& settings) {
  EditorSettings::Set(settings);
  Framework::Initialize();
  // The editor says in its log why a map would not open or save, as the game does in its own.
  Debug::Init(kEditorLogFiles);
  TableDataMgr::Event_OnLoadOneTableData.Add(TerrainEditorMgr::OnGetTalbeDataHanlder);
  TextTableMgr::Event_OnLoadOneTableData.Add(TerrainEditorMgr::OnGetTalbeDataHanlder);
  ResMgr::Initialize();
  L10Mgr::Initialize();
  TableDataMgr::LoadAllTableData();
  TableDataMgr::Initialize();
  UIMgr::Initialize();
  Scene::Load(kEditorScene);
}
