// The leaderboards: players by trophies and guilds, with each row's place, its movement and the player's own row.
#pragma once

#include <set>

#include "game/animation/message_dialogue_window.h"
#include "game/chat/player_card.h"
#include "game/hud/player_widgets.h"
#include "game/ranking/leaderboard_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class LeaderboardItem : public KDScrollViewItem {
 public:
  /// The row of `index` on `board`, whose changes it shows. `onBoard` tells whether the player held a place on that
  /// board, and so whether his own row shows it or says that he is not on the board.
  void Show(const Ref<data::PlayerData>& record, int index, const PersonLeaderboardData& board, bool onBoard);
  const Ref<data::PlayerData>& Data() const { return data; }
  bool IsOwn() const;
  Vec3 AvatarPosition() const { return avatar->GetNode().Position(); }

 private:
  void OnAwake() override;

  Handle<Image> background, rankIcon, changedIcon, guildImage, DivisionIconImage, avatarFrame;
  Handle<KDAvatarComponent> avatar;
  Handle<Label> rankText, changedText, playerName, superPlayerName, leagueName, trophyCount, notInLeaderboard;
  Ref<data::PlayerData> data;
  BINDINGS(LeaderboardItem, background, rankIcon, changedIcon, guildImage, DivisionIconImage, avatarFrame, avatar,
           rankText, changedText, playerName, superPlayerName, leagueName, trophyCount, notInLeaderboard)
};

class AllianceLeaderboardItem : public KDScrollViewItem {
 public:
  void Show(const Ref<network::GuildRankItem>& record, int index, const GuildLeaderboardData& board);

 private:
  Handle<Image> background, allianceIconImage, rankIcon, changedIcon, currentRankImage;
  Handle<Label> AllianceText1, AllianceText2, rankText, changedText, leagueNameText, trophyCountText, currentRankText;
  Handle<Node> changedCountText;
  Ref<network::GuildRankItem> data;
  BINDINGS(AllianceLeaderboardItem, background, allianceIconImage, rankIcon, changedIcon, currentRankImage,
           AllianceText1, AllianceText2, rankText, changedText, leagueNameText, trophyCountText, currentRankText,
           changedCountText)
};

/// The widgets of the leaderboards.
class LeaderboardView : public BindableView {
 public:
  Handle<Node> background, selfLeaderboardContent, allianceLeaderboardContent, selfNoData, allianceNoData;
  Handle<Button> selfLeaderboardLabelButton, allianceLeaderboardLabelButton, rankDesButton, timeTipButton,
      refreshButton, guideButtonHigh, guideButtonLow;
  Handle<Label> selfLeaderboardLabelText, allianceLeaderboardLabelText, endCountdownText, refreshCountdownText,
      selfNoDataText1, selfNoDataText2, alllianceNoDataText1, alllianceNoDataText2;
  Handle<Image> guideButtonHighImage, guideButtonLowImage;
  Handle<KDScrollView> leaderboardScrollView, allianceLeaderboardScrollView;
  BINDINGS(LeaderboardView, background, selfLeaderboardContent, allianceLeaderboardContent, selfNoData, allianceNoData,
           selfLeaderboardLabelButton, allianceLeaderboardLabelButton, rankDesButton, timeTipButton, refreshButton,
           guideButtonHigh, guideButtonLow, selfLeaderboardLabelText, allianceLeaderboardLabelText, endCountdownText,
           refreshCountdownText, selfNoDataText1, selfNoDataText2, alllianceNoDataText1, alllianceNoDataText2,
           guideButtonHighImage, guideButtonLowImage, leaderboardScrollView, allianceLeaderboardScrollView)
};

class LeaderboardUICtrl : public UIWindow {
 public:
  /// A row's avatar was tapped.
  static inline Event<const data::PlayerData&, LeaderboardItem&> Event_OneComponentBuilded;

  void OnCreate() override;
  void OnShow(LeaderboardEnum board);
  void OnHide() override;

 private:
  void OnUpdate() override;
  void Redraw();
  void RedrawPersonal();
  /// Scrolls the personal board to its first place.
  void ShowTheTop();
  void UpdateGuideButtons();
  void ShowBubble(const Handle<Node>& under, TextId text);
  void OpenCard(const data::PlayerData& player, LeaderboardItem& row);

  Handle<LeaderboardView> leaderboardView;
  Loan<MessageDialogueWindow> messageDialogueWindow;
  LeaderboardEnum leaderboardEnum = LeaderboardEnum::Self;
  /// The records that the lists were last drawn from. A reply replaces the model's record without a redraw, and the
  /// rows that a scroll fills later come from the list whose length the list was given, not from one that may be
  /// shorter: the own row that the drawn board was given is not in the next record until it is drawn.
  Ref<PersonLeaderboardData> shownPerson_ = LeaderboardModel::personData;
  Ref<GuildLeaderboardData> shownGuild_ = LeaderboardModel::guildData;
  /// The player's place on the drawn personal board, and whether he held one, as they stood when it was drawn. The
  /// jump-to-me buttons lead to that row: the reply that replaces the record moves the shared place to the new
  /// board's, where another player's row of the drawn list may stand.
  int shownUserIndex_ = -1;
  bool shownHasUser_ = false;
  std::set<const ClickPlayerAvatarResponseComponent*> subscribedCards_;
  BINDINGS(LeaderboardUICtrl, leaderboardView)
};
