// The forms that found a guild and change one.
#pragma once

#include "engine/text/input_field.h"
#include "game/guild/guild_rules.h"
#include "ui/ui_base.h"

/// The settings that both forms share.
class GuildSettingsForm : public BindableView {
 public:
  /// The ids under which analytics hears of each choice; 0 for none.
  struct Events {
    int emblem, country, byLevel, fights, peaceful, approval, noApproval;
  };

  void Init(Events events);
  void Show(GuildSettings settings);
  GuildSettings Settings() const;

  Handle<InputField> guildDesInputFiled;
  Handle<Image> guildIcon;

 private:
  void Refresh();
  void StepEmblem(int step);
  void ChooseCountry();
  void ChooseLimit();
  void ChooseFlag(bool GuildSettings::* flag, TextId title, TextId (*caption)(bool), int yesEvent, int noEvent);

  Handle<Button> selectLeftButton, selectRightButton, countryButton, limitButton, toCombatButton, accessionButton;
  Handle<Label> countryButtonText, limitButtonText, toCombatButtonText, accessionButtonText, guildDesPlaceholder;
  Events events_{};
  GuildSettings settings_;
  BINDINGS(GuildSettingsForm, guildDesInputFiled, guildDesPlaceholder, guildIcon, selectLeftButton, selectRightButton,
           countryButton, limitButton, toCombatButton, accessionButton, countryButtonText, limitButtonText,
           toCombatButtonText, accessionButtonText)
};

/// The finder's tab for founding a guild.
class NoGuildUI_EstablishInterface : public BindableView {
 public:
  /// The emblem of a fresh form.
  static constexpr int Default_GuildIconIndex = 1;

  void Init();
  void Show();
  /// The announcement keeps its text.
  void Reset();

 private:
  void Create();

  Handle<GuildSettingsForm> form;
  Handle<InputField> guildNameInputFiled;
  Handle<Label> guildNamePlaceholder;
  Handle<Button> editNameButton, createButton;
  Handle<Label> diamondCountText;
  BINDINGS(NoGuildUI_EstablishInterface, form, guildNameInputFiled, guildNamePlaceholder, editNameButton, createButton,
           diamondCountText)
};

/// The guild's name, which the editor cannot change, over the settings.
class GuildEditorView : public BindableView {
 public:
  Handle<GuildSettingsForm> form;
  Handle<Label> guildNameText;
  Handle<Button> modifyButton;
  BINDINGS(GuildEditorView, form, guildNameText, modifyButton)
};

class GuildEditorUICtrl : public UIWindow {
 public:
  Event<> Event_GuildEditorFinish;

  void OnCreate() override;
  void OnShow() override;

 private:
  void Save();

  Handle<GuildEditorView> view;
  BINDINGS(GuildEditorUICtrl, view)
};
