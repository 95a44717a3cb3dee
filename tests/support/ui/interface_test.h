// The fixture for tests of screens: the baked tables and texts, an interface camera, and no running game.
#pragma once

#include "engine/layout/templates.h"
#include "engine/render/camera.h"
#include "framework/com_util/layers.h"
#include "l10n/text_table_mgr.h"
#include "resources/res_mgr.h"
#include "sound/sound_mgr.h"
#include "support/engine_test.h"
#include "support/ui/shown_screens.h"
#include "ui/ui_base.h"

class InterfaceTest : public EngineTest {
 protected:
  InterfaceTest() {
    SoundMgr::Event_OnGetSoundConfiguration = SoundMgr::RecordsFromTable;
    ComUtil::OrderSortingLayers();
    UIMgr::Initialize();
    L10Mgr::Initialize();
    Speak(TableDataMgr::LanGuageID_EN);
    Node::Create("UICamera")->AddComponent<Camera>()->background = Color::FromHex(0x4ab4e6);
    shownScreens = ShownScreens;
  }

  ~InterfaceTest() override {
    TextTableMgr::Event_OnLoadOneTableData.Remove(textProvider_);
    TableDataMgr::Event_OnLoadOneTableData.Remove(tableProvider_);
  }

  static void Speak(int languageId) {
    L10Mgr::SetCurrentLanguage(TableDataMgr::GetSingleLanguageTableData(languageId));
    TextExpansion::ChangeTextLanguage();
  }

  /// Until a panel has popped in or shrunk away.
  void FinishAnimations() { RunFor(400ms); }

 private:
  static std::string ReadTable(const std::string& name) { return ResMgr::LoadText(name).value_or(""); }

  int textProvider_ = TextTableMgr::Event_OnLoadOneTableData.Add(ReadTable);
  int tableProvider_ = TableDataMgr::Event_OnLoadOneTableData.Add(ReadTable);
};
