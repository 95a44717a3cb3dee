/*
 * Runs three dialogs that let the player pick a join rule, an emblem or one of two options. Each
 * keeps the current choice in one field, and its Mark method both stores a new choice and redraws
 * the options from it, so what is shown always follows the field. The opener passes the present
 * value to OnShow and gets the result through an event or a function. The two list dialogs clear
 * their event when shown, so a handler added before that is lost.
 */
#include "game/guild/screens/guild_choosers.h"

#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildLimitUI_Item)
REGISTER_COMPONENT(GuildLimitUICtrl)
REGISTER_COMPONENT(ChooseGuildIconUI_Item)
REGISTER_COMPONENT(ChooseGuildIconUICtrl)
REGISTER_COMPONENT(GuildCombatJionSelectView)
REGISTER_COMPONENT(GuildCombatJionSelectUICtrl)

namespace {

constexpr int kOfferedEmblems = 10;

}  // namespace

void GuildLimitUI_Item::OnAwake() {
  choiceLimitButton->onClick.Add(this, [this] { Event_ChoiceIconNameItemChoice.Raise(*this); });
}

void GuildLimitUI_Item::SetLimit(GuildLimit limit) {
  limit_ = std::move(limit);
  choicedLimitButtonText->SetText(GuildModel::GuildLimitTextIndex(limit_));
}

void GuildLimitUI_Item::SetChosen(bool chosen) {
  choiceLimitButton->SetInteractable(!chosen);
  choicedLimitImage->SetActive(chosen);
  choicedLimitButtonText->SetColor(chosen ? TextColor_Select : TextColor_UnSelect);
}

void GuildLimitUICtrl::OnCreate() {
  limitList->OnNewCell<GuildLimitUI_Item>([this](GuildLimitUI_Item& cell) {
    // A copy of the row, since marking it redraws this cell.
    cell.Event_ChoiceIconNameItemChoice.Add(this,
                                            [this](GuildLimitUI_Item& chosen) { Mark(GuildLimit(chosen.Limit())); });
  });
  confirmButton->onClick.Add(this, [this] { Close([this] { EventChooseGuildLimitClose.Raise(currentChoiceLimit); }); });
}

void GuildLimitUICtrl::OnShow(GuildLimit current) {
  // Without this, the handler of an earlier opener would also receive this choice if the window is
  // shown again.
  EventChooseGuildLimitClose.Clear();
  Mark(current);
}

void GuildLimitUICtrl::Mark(const GuildLimit& limit) {
  // Stored before the fill, because the rows are compared with it as they are drawn.
  currentChoiceLimit = limit;
  limitList->Fill<GuildLimitUI_Item>(TableDataMgr::GetAllGuildLimitTableData(),
                                     [this](GuildLimitUI_Item& cell, const GuildLimit& row) {
                                       cell.SetLimit(row);
                                       cell.SetChosen(row == currentChoiceLimit);
                                     });
}

void ChooseGuildIconUI_Item::OnAwake() {
  selectButton->onClick.Add(this, [this] { Event_IconItemSelected.Raise(*this); });
}

void ChooseGuildIconUI_Item::Show(int icon, bool chosen) {
  IconIndex = icon;
  iconImage->SetSprite(SpriteAtlasUtil::GetGuildIcon(icon));
  selectButton->SetInteractable(!chosen);
  mark->SetActive(chosen);
}

void ChooseGuildIconUICtrl::OnCreate() {
  iconList->OnNewCell<ChooseGuildIconUI_Item>([this](ChooseGuildIconUI_Item& cell) {
    // The number goes to Mark by value, so redrawing this cell on the way cannot change it.
    cell.Event_IconItemSelected.Add(this, [this](ChooseGuildIconUI_Item& chosen) { Mark(chosen.IconIndex); });
  });
}

void ChooseGuildIconUICtrl::OnShow(int current) {
  EventChooseGuildIconClose.Clear();
  Mark(current);
}

void ChooseGuildIconUICtrl::Mark(int icon) {
  currentChoiceIcon = icon;
  iconList->Fill<ChooseGuildIconUI_Item>(kOfferedEmblems, [this](ChooseGuildIconUI_Item& cell, int index) {
    // Cells count from 0 and emblems from 1: cell 0 shows emblem 1 and cell 9 shows emblem 10. A
    // current emblem outside that range marks no cell, yet stays the choice until another is
    // tapped.
    cell.Show(index + 1, index + 1 == currentChoiceIcon);
  });
}

// Closing is itself the confirmation: if nothing was tapped, the emblem given to OnShow is
// reported back.
void ChooseGuildIconUICtrl::OnCloseButtonClick() {
  Close([this] { EventChooseGuildIconClose.Raise(currentChoiceIcon); });
}

void GuildCombatJionSelectUICtrl::OnCreate() {
  view->attendButton->onClick.Add(this, [this] { Mark(true); });
  view->notAttendButton->onClick.Add(this, [this] { Mark(false); });
  view->confirmButton->onClick.Add(this, [this] {
    // Keeps a second press during closing from calling back twice.
    if (IsClosing()) return;
    callback(attend);
    Close();
  });
}

void GuildCombatJionSelectUICtrl::OnShow(bool current, TextId title, TextId yes, TextId no,
                                         std::function<void(bool)> then) {
  callback = std::move(then);
  TextExpansion::SetText(view->titleText, title);
  TextExpansion::SetText(view->attendButtonText, yes);
  TextExpansion::SetText(view->notAttendButtonText, no);
  Mark(current);
}

void GuildCombatJionSelectUICtrl::Mark(bool chosen) {
  attend = chosen;
  view->attendButtonText->SetColor(chosen ? SelectColor : UnSelectColor);
  view->notAttendButtonText->SetColor(chosen ? UnSelectColor : SelectColor);
  // Each option's cover pales it while the other is chosen.
  view->attendSelectBG->SetActive(!chosen);
  view->noAttendSelectBG->SetActive(chosen);
}
