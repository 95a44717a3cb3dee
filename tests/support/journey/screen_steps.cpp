#include "support/journey/screen_steps.h"

#include "base/strings.h"
#include "engine/canvas/button.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"

bool IsShown(std::string_view text) {
  for (const Handle<Node>& root : Scene::Roots()) {
    for (const Handle<Label>& label : root->GetComponentsInChildren<Label>()) {
      if (label->IsRunning() && Strings::Contains(label->Text(), text)) return true;
    }
  }
  return false;
}

void Speak(int language) {
  L10Mgr::SetCurrentLanguage(TableDataMgr::GetSingleLanguageTableData(language));
  TextExpansion::ChangeTextLanguage();
}

void ChooseAnotherLanguage(Player& player) {
  player.Tap("languageSettingButton");
  player.RunFor(700ms);
  for (const auto& row : player.Find("kDScrollView")->GetComponentsInChildren<Button>()) {
    if (!row->Interactable()) continue;
    player.Tap(row->GetNode());
    break;
  }
  player.Tap("ChooseCountryUI/confirmButton");
  player.RunFor(700ms);
}

void FillIn(Player& player, std::string_view field, std::string text) {
  player.Tap(field);
  player.Find(field)->GetComponent<InputField>()->SetText("");
  player.Type(std::move(text));
}
