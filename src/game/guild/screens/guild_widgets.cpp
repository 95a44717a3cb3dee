/*
 * Supplies what several guild screens share: fading tabs, the guild's header, a member's row and
 * the placing of pop-ups. A tab keeps one tween for fading both in and out, and each change of
 * visibility kills it first, so that an older fade cannot finish on top of a newer one. Header and
 * rows copy a record's values into their labels when shown and do not follow later changes.
 */
#include "game/guild/screens/guild_widgets.h"

#include "base/debug.h"
#include "engine/skeleton/animator.h"
#include "engine/tween/widget_tweens.h"
#include "framework/time_util.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_rules.h"
#include "game/guild/guild_shop.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildHeader)
REGISTER_COMPONENT(GuildUI_MemberInterface_MemberItem)

namespace {

constexpr float kFadeSeconds = 0.1f;
constexpr TextId kLevelText{214000111};
}  // namespace

void Highlight(const Component& widget) { widget.GetNode().GetOrAddComponent<Animator>()->SetTrigger("Highlighted2"); }

void ShowCountdown(Label& label, int timer) {
  // A timer that is not running leaves the label as it was, so the text for that state is up to
  // the caller.
  if (TimerMgr::GetTimerStatus(timer) != TimerStatus::Running) return;
  label.SetText(TimeUtil::ConvertSecondsToDateTime_Colon(TimerMgr::GetRemainTimeToSecond(timer)));
}

void ShowMonthCard(KDAvatarComponent& avatar, Label& name, bool isAdvanceMonthCard) {
  avatar.GetComponent<Image>()->SetSprite(
      SpriteAtlasUtil::LoadSprite(isAdvanceMonthCard ? "bg_avatar_frame_2" : "bg_avatar_frame_1"));
  name.SetColor(isAdvanceMonthCard ? GuildModel::MonoCard_Name_Color : GuildModel::Normal_Name_Color);
}

Vec3 PopUpPoint(const Node& row, Vec2 offset) {
  constexpr float kPixelsPerUnit = 62.5f;
  const auto rect = row.GetComponent<RectTransform>();
  const Rect world = rect->WorldRect();
  // The world length of one interface pixel, taken from the row's height in both measures. A row
  // without height gives 0 instead of a division by zero, and the pop-up then sits on the middle
  // of the top edge.
  const float worldPerPixel = rect->Size().y > 0 ? world.Height() / rect->Size().y : 0;
  // For a row 125 pixels and 2 world units high, a pixel is 0.016 units, so an offset of 0.5 moves
  // the point 0.5 * 62.5 * 0.016 = 0.5 units.
  const Vec2 point = Vec2(world.Center().x, world.max.y) + offset * kPixelsPerUnit * worldPerPixel;
  return {point.x, point.y, row.Position().z};
}

void GuildTab::FadeIn(Action then) {
  // A fade-out still under way would otherwise deactivate the page when it ends.
  fade_.Kill();
  SetActive(true);
  GetComponent<CanvasGroup>()->SetAlpha(0);
  fade_ = Tweens::Fade(GetComponent<CanvasGroup>(), 1, kFadeSeconds);
  if (then) fade_.OnComplete(Guarded(this, std::move(then)));
}

// Starts from the present alpha, so a page caught halfway in fades from there. It stays active
// until the fade is over.
void GuildTab::Hide() {
  fade_.Kill();
  fade_ = Tweens::Fade(GetComponent<CanvasGroup>(), 0, kFadeSeconds).OnComplete(Guarded(this, [this] {
    SetActive(false);
  }));
}

void GuildTab::InitHide() {
  // The alpha is left alone, since FadeIn sets it to 0 before it starts.
  fade_.Kill();
  SetActive(false);
}

void GuildHeader::Show(const GuildData& guild) {
  guildIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(guild.icon));
  guildNameText->SetText(guild.name);
  TextExpansion::SetText(guildLevelText, kLevelText, guild.level);
  memberCountText->SetText(guild.MemberCountText());
  countryText->SetText(GuildModel::CountryText(guild.language));
  TextExpansion::SetText(attendText, GuildModel::JoinMatchBattleText(guild.joinMatch));
  TextExpansion::SetText(accessionText, GuildModel::AccessionText(guild.NeedApply()));
  announcementContentText->SetText(guild.announcement);
}

void GuildUI_MemberInterface_MemberItem::OnAwake() {
  // The avatar reports clicks through its own event, so it is wired to the same handler as the
  // rest of the row.
  avatar->Event_OnAvatarClick.Add(this, &GuildUI_MemberInterface_MemberItem::OnClick);
  GetComponent<Button>()->onClick.Add(this, &GuildUI_MemberInterface_MemberItem::OnClick);
}

void GuildUI_MemberInterface_MemberItem::OnClick() {
  Debug::Log("点击了此联盟成员， 需要弹出按钮框");
  Event_MemberItemBeClick.Raise(*this);
}

void GuildUI_MemberInterface_MemberItem::Show(Ref<GuildMemberData> member) {
  data_ = member;
  const bool own = member->userId == PlayerModel::AccountData().userId;
  // Written into the record and not just the label, so whoever else holds this record sees the
  // player's current value too.
  if (own) member->donateValue = GuildModel::DonateValue();
  GetComponent<Image>()->SetColor(own ? Self_BG_Color : Other_BG_Color);
  avatar->ShowAvatar(member->url, member->level, true);
  ShowMonthCard(*avatar, *nameText, member->isAdvanceMonthCard);
  nameText->SetText(member->name);
  TextExpansion::SetText(roleText, GuildModel::GetGuildOffectText(member->office));
  roleText->SetColor(own ? Self_Role_Color : Other_Role_Color);
  scoreText->SetText(std::to_string(member->donateValue));
  scoreText->SetColor(own ? Self_Donate_Trophy_Color : Other_Donate_Trophy_Color);
  trophyText->SetText(std::to_string(member->trophy));
  trophyText->SetColor(own ? Self_Donate_Trophy_Color : Other_Donate_Trophy_Color);
  stateText->SetText(member->OnlineState());
  stateText->SetColor(member->isOnline ? OnLine_State_Color : OffLine_State_Color);
}
