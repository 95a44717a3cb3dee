/*
 * Edits a guild's settings through one form, shared by the tab that founds a guild and the window
 * that changes the player's own. The form keeps the choices in settings_, while the announcement
 * being typed lives in its input field until Settings() joins the two. Buttons open choosers,
 * whose answers are written to settings_ and redrawn. The owner first calls Init with its event
 * numbers, then Show with starting values, and reads Settings() when the player creates or saves.
 */
#include "game/guild/screens/guild_forms.h"

#include "base/debug.h"
#include "framework/com_util/input_checks.h"
#include "game/account/dialogs/choose_country_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_notices.h"
#include "game/guild/guild_replies.h"
#include "game/guild/guild_ui_ctrl.h"
#include "game/guild/no_guild_ui_ctrl.h"
#include "game/guild/screens/guild_choosers.h"
#include "game/guild/screens/guild_widgets.h"
#include "l10n/text_color_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildSettingsForm)
REGISTER_COMPONENT(NoGuildUI_EstablishInterface)
REGISTER_COMPONENT(GuildEditorView)
REGISTER_COMPONENT(GuildEditorUICtrl)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr int kEmblems = 16;
constexpr TextId kBattleTitle{214000017}, kApprovalTitle{214000020}, kSavedText{214000070};
constexpr TextId kEmptyInputText{201000017}, kBlockedWordText{201000020};
constexpr TextId kNameHintText{214000009}, kAnnouncementHintText{214000010};

// Filled by position, so the numbers must keep the order of the fields in Events. A by-level
// number of 0 means that the form has none of its own, which ChooseLimit tests for.
constexpr GuildSettingsForm::Events kFounderEvents{1809, 1808, 0, 1814, 1815, 1812, 1813};
constexpr GuildSettingsForm::Events kEditorEvents{1823, 1823, 11709, 1829, 1830, 1827, 1828};
constexpr int kByLevelEvent = 1810, kClosedEvent = 1811, kCreateEvent = 1816, kTypedEvent = 1831;
constexpr int kSavedEvents[] = {11714, 1832};

/// Keeps blanks from the start of the field, and then asks `filter`.
void FilterInput(const Handle<InputField>& field, char32_t (*filter)(const std::string& text, char32_t typed)) {
  field->rules.validate = [filter](const std::string& text, int, char32_t typed) -> char32_t {
    // Returning 0 drops the typed character. This stops a blank only while the field is empty.
    return text.empty() && typed == U' ' ? 0 : filter(text, typed);
  };
  // A blank can still reach the front of existing text, for instance with the caret moved there.
  // The whole field is then emptied, not just the blank. Should this raise the event again, the
  // empty text no longer starts with a blank, so it ends there.
  field->onValueChanged.Add(field, [field](const std::string& text) {
    if (text.starts_with(' ')) field->SetText("");
  });
}

char32_t FilterName(const std::string& text, char32_t typed) {
  return ComUtil::OnValidateInput(text, typed, ConstValue(GameConst::kGuildNameLength), true);
}

char32_t FilterAnnouncement(const std::string& text, char32_t typed) {
  // Counts each character that reaches this filter, even one dropped below. A blank typed into an
  // empty field is dropped before it gets here.
  GameAnalysisMethod(kTypedEvent);
  // Tabs and line breaks are dropped, and so is a blank when the text already ends with one. The
  // end of the text is what counts, not the place of the caret.
  if (typed == U'\t' || typed == U'\n' || typed == U'\r' || (typed == U' ' && text.ends_with(' '))) return 0;
  return ComUtil::OnValidateInput(text, typed, ConstValue(GameConst::kGuildDescriptionLength), true);
}

}  // namespace

void GuildSettingsForm::Init(Events events) {
  TextExpansion::SetText(guildDesPlaceholder, kAnnouncementHintText);
  events_ = events;
  selectLeftButton->onClick.Add(this, [this] { StepEmblem(-1); });
  selectRightButton->onClick.Add(this, [this] { StepEmblem(+1); });
  countryButton->onClick.Add(this, &GuildSettingsForm::ChooseCountry);
  limitButton->onClick.Add(this, &GuildSettingsForm::ChooseLimit);
  toCombatButton->onClick.Add(this, [this] {
    ChooseFlag(&GuildSettings::curAttendSelect, kBattleTitle, GuildModel::JoinMatchBattleText, events_.fights,
               events_.peaceful);
  });
  accessionButton->onClick.Add(this, [this] {
    ChooseFlag(&GuildSettings::apply, kApprovalTitle, GuildModel::AccessionText, events_.approval, events_.noApproval);
  });
}

void GuildSettingsForm::Show(GuildSettings settings) {
  settings_ = std::move(settings);
  // Refresh covers neither the announcement nor the join rule, so both are written here.
  guildDesInputFiled->SetText(settings_.announcement);
  limitButtonText->SetText(GuildModel::GuildLimitTextIndex(settings_.curJoinLimit));
  Refresh();
}

GuildSettings GuildSettingsForm::Settings() const {
  GuildSettings settings = settings_;
  settings.announcement = guildDesInputFiled->Text();
  return settings;
}

// Leaves the announcement field alone: settings_ holds the text of the last Show, and writing it
// back after each choice would wipe what the player has typed since.
void GuildSettingsForm::Refresh() {
  guildIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(settings_.curGuildIcon));
  TextExpansion::SetText(countryButtonText, settings_.currentLanguageData->nameID);
  TextExpansion::SetText(toCombatButtonText, GuildModel::JoinMatchBattleText(settings_.curAttendSelect));
  TextExpansion::SetText(accessionButtonText, GuildModel::AccessionText(settings_.apply));
}

void GuildSettingsForm::StepEmblem(int step) {
  GameAnalysisMethod(events_.emblem);
  // Emblems run from 1 to 16 and wrap at both ends. From 1 a step of -1 gives (0 - 1 + 16) % 16 +
  // 1 = 16, and from 16 a step of +1 gives (15 + 1 + 16) % 16 + 1 = 1. Adding the count first
  // keeps the remainder from going negative.
  settings_.curGuildIcon = (settings_.curGuildIcon - 1 + step + kEmblems) % kEmblems + 1;
  Refresh();
}

void GuildSettingsForm::ChooseCountry() {
  GameAnalysisMethod(events_.country);
  UIMgr::ShowUI<ChooseCountryUICtrl>()->RerefreshUI(TableDataMgr::GetAllLanguageTableData(),
                                                    settings_.currentLanguageData,
                                                    Guarded(this, [this](const L10Mgr::Language& chosen) {
                                                      settings_.currentLanguageData = chosen;
                                                      Refresh();
                                                    }));
}

void GuildSettingsForm::ChooseLimit() {
  // The handler is added after the dialog is shown, because showing it clears the event.
  UIMgr::ShowUI<GuildLimitUICtrl>(settings_.curJoinLimit)
      ->EventChooseGuildLimitClose.Add(this, [this](const GuildLimit& chosen) {
        // The dialog reports whatever it holds, which is an empty rule if it was opened with one
        // and nothing was tapped.
        if (!chosen) return;
        settings_.curJoinLimit = chosen;
        limitButtonText->SetText(GuildModel::GuildLimitTextIndex(chosen));
        if (chosen->type == GuildModel::kClosedLimit) {
          GameAnalysisMethod(kClosedEvent);
        } else if (chosen->type != GuildModel::kOpenLimit) {
          // A form with its own by-level number reports it besides the shared one, both with the
          // rule's condition. An open rule reports nothing.
          if (events_.byLevel != 0) GameAnalysisMethod(events_.byLevel, chosen->condition);
          GameAnalysisMethod(kByLevelEvent, chosen->condition);
        }
      });
}

// Serves both yes-or-no settings: the member pointer says which one to read and write, and
// `caption` gives the text of each option.
void GuildSettingsForm::ChooseFlag(bool GuildSettings::* flag, TextId title, TextId (*caption)(bool), int yesEvent,
                                   int noEvent) {
  // The arguments are captured by copy, since the answer comes after this call has returned.
  // Confirming an unchanged choice is still counted.
  const auto take = Guarded(this, [=, this](bool chosen) {
    settings_.*flag = chosen;
    Refresh();
    GameAnalysisMethod(chosen ? yesEvent : noEvent);
  });
  UIMgr::ShowUI<GuildCombatJionSelectUICtrl>(settings_.*flag, title, caption(true), caption(false), take);
}

void NoGuildUI_EstablishInterface::Init() {
  form->Init(kFounderEvents);
  TextExpansion::SetText(guildNamePlaceholder, kNameHintText);
  editNameButton->onClick.Add(this, [this] { guildNameInputFiled->Focus(); });
  createButton->onClick.Add(this, &NoGuildUI_EstablishInterface::Create);
  FilterInput(guildNameInputFiled, FilterName);
  // The form is filled here and not in Show, so choices outlast leaving the tab and coming back.
  Reset();
}

void NoGuildUI_EstablishInterface::Show() {
  SetActive(true);
  TextColorMgr::RefreshText(diamondCountText, data::VariableDiamond, ConstValue(GameConst::kCreateGuildPrice));
  Highlight(*form->guildIcon);
}

void NoGuildUI_EstablishInterface::Reset() {
  guildNameInputFiled->SetText("");
  // The field's own text is passed back in, because the form's Show overwrites it: a reset clears
  // the name but keeps the announcement. Settings not named here take the defaults of
  // GuildSettings.
  form->Show({.announcement = form->guildDesInputFiled->Text(),
              .curGuildIcon = Default_GuildIconIndex,
              .currentLanguageData = L10Mgr::GetDeviceLanguageData(),
              .curJoinLimit = TableDataMgr::GetAllGuildLimitTableData().at(0)});
}

void NoGuildUI_EstablishInterface::Create() {
  GameAnalysisMethod(kCreateEvent);
  // Having exactly the price is enough.
  if (PlayerModel::GameData().Diamond() < ConstValue(GameConst::kCreateGuildPrice)) return;
  const std::string name = guildNameInputFiled->Text();
  if (name.empty()) return GuildModel::ShowTip(kEmptyInputText);
  // The check returns the blocked word it found, which the tip then shows, or an empty string if
  // there is none.
  if (const std::string word = ComUtil::CheckWordBlock(name); !word.empty()) {
    return GuildModel::ShowTip(kBlockedWordText, word);
  }
  // The callback holds a copy of the name and nothing of the tab, so it does not depend on the
  // field or the tab when the reply comes.
  GuildModel::RequestCreateGuild(name, form->Settings(), [name] {
    Debug::Log("创建公会成功!");
    UIMgr::HideUI<NoGuildUICtrl>();
    UIMgr::ShowUI<GuildUICtrl>(GuildUIEnum::Main);
    UIMgr::ShowUI<CreateGuildSuccessUICtrl>(name);
  });
}

void GuildEditorUICtrl::OnCreate() {
  view->form->Init(kEditorEvents);
  view->modifyButton->onClick.Add(this, &GuildEditorUICtrl::Save);
  FilterInput(view->form->guildDesInputFiled, FilterAnnouncement);
}

void GuildEditorUICtrl::OnShow() {
  const Ref<GuildData> guild = GuildModel::guildData;
  // Without a guild the form keeps what it showed before.
  if (!guild) return;
  view->guildNameText->SetText(guild->name);
  // A setting left out here would take its default, and saving would send that in place of the
  // guild's own value.
  view->form->Show({.announcement = guild->announcement,
                    .curGuildIcon = guild->icon,
                    .currentLanguageData = TableDataMgr::GetSingleLanguageTableData(guild->language),
                    .apply = guild->NeedApply(),
                    .curJoinLimit = guild->GuildLimitData(),
                    .curAttendSelect = guild->joinMatch});
}

void GuildEditorUICtrl::Save() {
  GuildModel::RequestEditGuildInfo(view->form->Settings(), Guarded(this, [this] {
                                     for (const int event : kSavedEvents) GameAnalysisMethod(event);
                                     Debug::Log("公会信息编辑成功!");
                                     GuildModel::ShowTip(kSavedText);
                                     // Raised before closing, so its handlers run before the
                                     // window starts to close.
                                     Event_GuildEditorFinish.Raise();
                                     Close();
                                   }));
}
