// The finder's lists of guilds, and the details of one of them.
#pragma once

#include "engine/text/input_field.h"
#include "game/guild/screens/guild_widgets.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class NoGuildUI_GuildItem : public KDScrollViewItem {
 public:
  /// The battle marker's colours: the guild takes part in guild battles, or does not.
  static constexpr Color Color_JoinBattle = Color::FromHex(0x139A5A), Color_NoJoinBattle = Color::FromHex(0xBB2A2A);

  Event<> Event_ClickAttendButton, Event_CheckGuildInfo, Event_JoinGuild, Event_ApplyGuild;

  void Show(Ref<GuildData> guild);
  void PlayHighlight();
  const Ref<GuildData>& Data() const { return data_; }

 private:
  void OnAwake() override;
  bool AdmitsPlayer() const;

  Handle<Image> guildIcon, attendButtonImage, applyButtonImage, joinButtonImage;
  Handle<Label> guildNameText, guildMemberCountText, countryText, levelLimitText, noLimitText;
  Handle<Node> refusedJoinText;
  Handle<Button> applyButton, joinButton, attendTipButton;
  Ref<GuildData> data_;
  BINDINGS(NoGuildUI_GuildItem, guildIcon, attendButtonImage, guildNameText, guildMemberCountText, countryText,
           levelLimitText, noLimitText, refusedJoinText, applyButton, applyButtonImage, joinButton, joinButtonImage,
           attendTipButton)
};

/// What the recommended and the search tab share: the rows and what their buttons do.
class GuildListTab : public BindableView {
 public:
  /// With the row whose battle marker was pressed.
  Event<Node&> Event_ClickAttendButton;

 protected:
  void InitList(int joinEvent);
  void ShowGuilds(const std::vector<Ref<GuildData>>& guilds);
  void HighlightRows();
  /// Unless the guild is full.
  void Join(NoGuildUI_GuildItem& row);
  void SendJoin(NoGuildUI_GuildItem& row);
  virtual void Apply(NoGuildUI_GuildItem& row) { Join(row); }

 private:
  Handle<KDScrollView> List() const { return GetNode().GetComponentInChildren<KDScrollView>(Inactive::Include); }

  int joinEvent_ = 0;
};

class NoGuildUI_RecommendInterface : public GuildListTab {
 public:
  void Init();
  void Show();

 private:
  void OnUpdate() override;
  void SetLanguage(const L10Mgr::Language& language);
  void Request(Action then = {});
  void Refresh();
  void SetRefreshable(bool refreshable);
  void ChooseCountry();

  Handle<Button> countrySelectButton, refreshButton;
  Handle<Image> refreshButtonImage;
  Handle<Label> countrySelectButtonText, refreshButtonText;
  L10Mgr::Language currentLanguageData_;
  int cooldownTimer_ = 0;
  BINDINGS(NoGuildUI_RecommendInterface, countrySelectButton, refreshButton, refreshButtonImage,
           countrySelectButtonText, refreshButtonText)
};

class NoGuildUI_SearchInterface : public GuildListTab {
 public:
  /// In bytes.
  static constexpr int Search_Input_Max_Limit = 10;

  void Init();
  void Show();
  void Reset();

 private:
  void Search();
  void Apply(NoGuildUI_GuildItem& row) override;

  Handle<InputField> searchInputfiled;
  Handle<Label> searchInputfildDesText;
  Handle<Button> searchButton;
  BINDINGS(NoGuildUI_SearchInterface, searchInputfiled, searchInputfildDesText, searchButton)
};

/// Another guild's name, settings and announcement, with its members.
class CheckGuildDetailsView : public BindableView {
 public:
  Handle<Label> titleText;
  Handle<GuildHeader> header;
  Handle<KDScrollView> memberList;
  BINDINGS(CheckGuildDetailsView, titleText, header, memberList)
};

/// Another guild, with its members.
class CheckGuildDetailsUICtrl : public UIWindow {
 public:
  void OnShow(const GuildData& guild);

 private:
  Handle<CheckGuildDetailsView> view;
  BINDINGS(CheckGuildDetailsUICtrl, view)
};
