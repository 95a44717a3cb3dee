/*
 * Turns a trophy count into a position on the ladder and repaints the whole screen for it. OnShow,
 * Init and the test button all end in Redraw, which finds the count's row in the rank table, then
 * derives tier and step from that row's id: the hundreds give the tier, the last two digits the
 * step. Each redraw first puts the tier and step labels back to their plain look, because the
 * previous one recoloured some and hid another. The bound lists must hold seven tiers and five
 * steps.
 */
#include "game/ranking/rank_des_ui_ctrl.h"

#include <charconv>

#include "base/debug.h"
#include "l10n/text_expansion.h"
#include "tables/rows/ranks.h"
#include "tables/table_data_mgr.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(RankDesUICtrl)
REGISTER_COMPONENT(SeasonRewardItem)
REGISTER_COMPONENT(SeasonRewardView)
REGISTER_COMPONENT(SeasonSettlementView)

namespace {

constexpr TextId kTitleText{205000008};
/// Bronze to king.
constexpr TextId kTierTexts[] = {205000009, 205000010, 205000011, 205000012, 205000013, 205000014, 205000015};
constexpr const char* kNumerals[] = {"I", "II", "III", "IV", "V"};
constexpr int kRowsPerTier = 5, kKingRow = 800;
/// Where the arrow and its panel go under each tier, bronze to king.
constexpr std::pair<float, float> kArrowX[] = {{-384.1f, -237.7f}, {-256, -237.7f}, {-127.8f, -125.6f}, {-5.7f, -7.2f},
                                               {125, 131},         {258, 260},      {380.7f, 260}};
constexpr float kArrowY = -162.39f, kArrowPanelY = -215.95f;
constexpr float kFrameX[] = {-151.4f, -78.8f, -3.3f, 70.7f, 144.6f};
constexpr float kFrameY = -1.3f;

void Place(const Handle<Node>& node, Vec2 at) { node->GetComponent<RectTransform>()->SetAnchoredPosition(at); }

// A row without a trophy range counts as starting at 0.
int Minimum(const RankTableData& row) { return row.needTrophy ? static_cast<int>(row.needTrophy->min) : 0; }

}  // namespace

void RankDesUICtrl::OnCreate() {
  TextExpansion::SetText(plunderTitleText, kTitleText);
  for (int step = 0; step < kSteps; ++step) stepDesTexts[step]->SetText(kNumerals[step]);
  ceShiButton->onClick.Add(this, [this] {
    const std::string text = inputField->Text();
    int trophies = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), trophies);
    // Empty text, a number too big for int and trailing characters are all refused: "12a" parses
    // as 12 but stops before the end of the text.
    if (error != std::errc() || end != text.data() + text.size()) return Debug::LogWarning("输入的不是整数");
    TransformExpansion::PlayUIAnimation(plunderDesPanel, UIAnimationEnum::Appear);
    Redraw(trophies);
  });
}

void RankDesUICtrl::OnShow(int trophies) { Redraw(trophies); }

void RankDesUICtrl::Init(int trophies) { Redraw(trophies); }

void RankDesUICtrl::Redraw(int trophies) {
  const auto& rows = TableDataMgr::GetAllRankTableData();
  // The tier loop reads rows up to index 30 by position, so a shorter table leaves the screen as
  // it was.
  if (rows.size() < static_cast<size_t>(kTiers * kRowsPerTier)) return Debug::LogError("Rank表的行数不足");
  tagertRankText->SetActive(true);
  int found = rows.back()->id;
  for (const auto& row : rows) {
    found = row->id;
    // The first row whose maximum reaches the count wins, so the rows must ascend. With maxima 100
    // and 200, a count of 100 takes the first and 101 the second; a count above them all keeps the
    // last row's id.
    if (row->needTrophy && row->needTrophy->max >= static_cast<float>(trophies)) break;
  }

  for (int tier = 0; tier < kTiers; ++tier) {
    const auto& first = *rows[tier * kRowsPerTier];
    tierMountTexts[tier]->SetText(std::to_string(Minimum(first)));
    if (tier < kTiers - 1) tierMountTexts[tier]->SetColor(defaultColor);
    TextExpansion::SetText(tierDesTexts[tier], kTierTexts[tier]);
    tierMountTexts[tier]->SetActive(true);
    // Undoes the disabling below, which an earlier redraw may have applied to another tier.
    tierMountTexts[tier]->SetEnabled(true);
    tierMountTexts[tier]->GetNode().Parent()->SetActive(true);
    tierBgImages[tier]->SetSprite(SpriteAtlasUtil::LoadSprite("panel_red", "Leaderboard"));
  }

  // Id 203 gives tier number 2 and index 1; 800 and above give 7 and index 6. Ids below 200 fall
  // to index 0.
  const int tierNumber = found < kKingRow ? found / 100 : kTiers;
  const int tier = tierNumber >= 2 && tierNumber <= kTiers ? tierNumber - 1 : 0;
  tierBgImages[tier]->SetSprite(SpriteAtlasUtil::LoadSprite("panel_blue", "Leaderboard"));
  tagertRankText->GetNode().SetParent(Handle<Node>(tierMountTexts[tier]->GetNode()));
  // Over the label that it stands for, whatever the size that it had in the row where it was laid out.
  tagertRankText->GetComponent<RectTransform>()->FillParent();
  tagertRankText->SetText(tierMountTexts[tier]->Text());
  // Only the label is disabled, not its node, since the highlighted text is now a child of that
  // node.
  tierMountTexts[tier]->SetEnabled(false);
  Place(Handle<Node>(arrowImage->GetNode()), {kArrowX[tier].first, kArrowY});
  Place(arrowPanel, {kArrowX[tier].second, kArrowPanelY});

  const int group = found < kKingRow ? found / 100 - 1 : kTiers - 1;
  for (int step = 0; step < kSteps; ++step) {
    // Id 203 gives group 1 and so rows 201 to 205; the king row gives group 6 and rows 701 to 705.
    // A step without a row is left blank.
    const auto row = TableDataMgr::TryGetSingleRankTableData(group * 100 + 101 + step);
    stepMountTexts[step]->SetText(row ? std::to_string(Minimum(*row)) : "");
    for (const auto& label : {stepMountTexts[step], stepDesTexts[step]}) {
      label->SetActive(true);
      label->SetColor(defaultColor);
    }
  }
  const int step = found % 100;
  if (step == 0) return;  // such a row marks no step
  // Step 3 takes column 2, and steps past 5 share the last column. There the player's own count
  // replaces the minimum.
  const int column = step < 6 ? step - 1 : kSteps - 1;
  stepMountTexts[column]->SetText(std::to_string(trophies));
  stepMountTexts[column]->SetColor(Color::FromBytes(255, 255, 255));
  stepDesTexts[column]->SetColor(Color::FromBytes(255, 255, 255));
  Place(Handle<Node>(frameImage->GetNode()), {kFrameX[column], kFrameY});
}

void SeasonRewardItem::Show(const Ref<const RankingRewardsTableData>& row) {
  data = row;
  const int from = row->rankingRange ? static_cast<int>(row->rankingRange->min) : 0;
  const int to = row->rankingRange ? static_cast<int>(row->rankingRange->max) : 0;
  // A single place such as 1 to 1 shows an icon, a band such as 4 to 10 the text "4~10". A row
  // without a range reads as 0 to 0 and takes the icon branch.
  rankText->SetActive(from != to);
  rankIcon->SetActive(from == to);
  if (from != to) {
    rankText->SetText(Format("{0}~{1}", from, to));
  } else {
    rankIcon->SetSprite(SpriteAtlasUtil::GetRankIconByRanking(from));
  }
}
