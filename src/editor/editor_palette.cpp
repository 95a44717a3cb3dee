// The map editor's palette: the tiles or decorations of the chosen layer, and a search among them.

#include "base/debug.h"
#include "base/strings.h"
#include "editor/grass_editor_tile.h"
#include "editor/operation_terrain_editor_ui.h"
#include "editor/terrain_editor.h"
#include "editor/terrain_editor_mgr.h"
#include "tables/table_data_mgr.h"

namespace {
using namespace TableDataMgr;
}  // namespace

void OperationTerrainEditorUI::RefreshPalette(int count) { grassKDWrapContent->Refresh(count, true); }

void OperationTerrainEditorUI::EventOnCreateWrapContentItem(Node& item) {
  const Handle<GrassEditorTile> entry = item.GetComponent<GrassEditorTile>();
  // Removing first keeps an item that passes through here again from reporting one click twice.
  entry->Event_ChoiceOneTitle.RemoveAll(this);
  entry->Event_ChoiceOneTitle.Add(this, &OperationTerrainEditorUI::Event_ChoiceOneTitle);
}

void OperationTerrainEditorUI::EventOnRefreshWrapContentItem(Node& item, int index) {
  const Handle<GrassEditorTile> entry = item.GetComponent<GrassEditorTile>();
  if (!currentOperation) return;
  entry->index = index;
  if (currentEditorGridEnum == EditorGridEnum::装饰) {
    // An empty result list means that no search is in force, and the layer's full list is shown.
    // The index counts within whichever list is chosen here.
    const auto& list = searchPredefList.empty() ? currentOperation->predefList : searchPredefList;
    if (index < std::ssize(list)) entry->SetSceneObjectData(list[index]);
  } else {
    const auto& list = searchTileList.empty() ? currentOperation->tileList : searchTileList;
    if (index >= std::ssize(list)) return;
    if (currentEditorGridEnum == EditorGridEnum::地面) {
      entry->SetLandData(list[index]);
    } else {
      entry->SetData(list[index]);
    }
  }
  // Items are refreshed for changing indices, so the highlight is set anew from `choiceIndex`
  // rather than kept with the item.
  entry->ChoiceThis(index == choiceIndex);
}

void OperationTerrainEditorUI::Event_ChoiceOneTitle(GrassEditorTile& item) {
  choiceIndex = item.index;
  // Clears the highlight of all entries before setting it on the clicked one, so the earlier
  // choice need not be known.
  for (const Handle<GrassEditorTile>& entry :
       grassKDWrapContent->GetNode().GetComponentsInChildren<GrassEditorTile>()) {
    entry->ChoiceThis(false);
  }
  item.ChoiceThis(true);
  if (currentEditorGridEnum == EditorGridEnum::装饰) {
    currentSceneObject = item.SceneObjectData();
  } else {
    currentScriptableTile = item.Data();
  }
}

void OperationTerrainEditorUI::OnHideKDWrapContentButtonClick() {
  const Handle<Node> panel = grassKDWrapContent->GetNode().Parent();
  panel->SetActive(!panel->ActiveSelf());
}

// Fills `currentArticleList` with the ids whose digits or `standbyName` contain the text: "43"
// finds 4301 as well as 1430.
void OperationTerrainEditorUI::SearchOneArticle(const std::string& text) {
  currentArticleList.clear();
  for (const auto& row : GetAllMapObjectTableData()) {
    const std::string& name = row->standbyName;
    if (std::to_string(row->id).find(text) != std::string::npos || name.find(text) != std::string::npos) {
      currentArticleList.push_back(row->id);
    }
  }
}

void OperationTerrainEditorUI::OnSearchButtonClick() {
  // Old results go first, even when no layer is chosen. With empty text they stay empty, which
  // makes `EventOnRefreshWrapContentItem` fall back to the full list.
  searchTileList.clear();
  searchPredefList.clear();
  const std::string text(Strings::Trim(searchInputField->Text()));
  if (!currentOperation) return;
  const bool decorations = currentEditorGridEnum == EditorGridEnum::装饰;
  if (text.empty()) {
    if (decorations) Debug::LogFormat("如题数量：{0}", currentOperation->predefList.size());
    RefreshPalette(
        static_cast<int>(decorations ? currentOperation->predefList.size() : currentOperation->tileList.size()));
    if (decorations) {
      currentSceneObject = currentOperation->predefList.empty() ? nullptr : currentOperation->predefList.front();
    } else {
      currentScriptableTile = currentOperation->tileList.empty() ? nullptr : currentOperation->tileList.front();
    }
    TerrainEditor::Instance->SetTipText("输入了空字符串");
  } else {
    // Has to run before `matches` is used, as that looks ids up in the list filled here.
    SearchOneArticle(text);
    const auto matches = [this, &text](const std::string& name) {
      if (name.find(text) != std::string::npos) return true;
      // Names that are numbers are also compared as ids, so a search by an article's `standbyName`
      // finds the tile or decoration that carries only its id.
      const std::optional<int> id = Strings::Parse<int>(name);
      return id && std::ranges::count(currentArticleList, *id) > 0;
    };
    if (decorations) {
      for (const Handle<Node>& look : currentOperation->predefList) {
        if (look && matches(look->Name())) searchPredefList.push_back(look);
      }
      // With no match the count is 0, so no entries are asked for although the result list is
      // empty; the current object stays as it was.
      RefreshPalette(static_cast<int>(searchPredefList.size()));
      if (!searchPredefList.empty()) currentSceneObject = searchPredefList.front();
    } else {
      auto& tiles = currentOperation->tileList;
      for (auto it = tiles.begin(); it != tiles.end();) {
        const auto simple = std::dynamic_pointer_cast<SimpleTile>(it->Shared());
        if (!simple || !simple->Template()) {
          Debug::LogError(Format("这个东西有问题 需要提醒相关人员 往 tile 上增加预设{0}", (*it)->Name()));
          // This removes the tile from the layer's own list, not just from the results, so later
          // tiles move down one position. `erase` returns the next element, hence no increment on
          // this path.
          it = tiles.erase(it);
          continue;
        }
        if (matches(TerrainEditorMgr::Instance->GetObjectName(simple->Template()->Name())))
          searchTileList.push_back(*it);
        ++it;
      }
      RefreshPalette(static_cast<int>(searchTileList.size()));
      if (!searchTileList.empty()) currentScriptableTile = searchTileList.front();
    }
  }
  choiceIndex = 0;
}
