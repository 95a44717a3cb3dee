/*
 * Fits a piece of ground to its surroundings by switching sprites on and off. `FitTo` turns the
 * tiles around a cell into bit sets, and `Refresh` hands them to the rules below the node, which
 * compare them with the sets parsed from their `neighbors` grids. A second pass then gives
 * checkered rules their bright or dark sprite. It has to come second, since it is measured against
 * the main rule that the first pass finds.
 */
#include "game/map/tiles/custom_rule_tile.h"

#include "base/debug.h"
#include "engine/assets/assets.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"

REGISTER_COMPONENT(CustomRuleTile)
REGISTER_COMPONENT(TilingRule)

namespace {

/// The bit of each place in a rule's grid, row by row from the north-west.
constexpr int kBitOfPlace[] = {7, 3, 6, 4, 0, 2, 8, 1, 5};
constexpr std::string_view kBright = "_b";
constexpr std::string_view kDark = "_d";
constexpr std::string_view kStone = "Stone";

/// What stands on the second stone gives way to the piece's last but one part, while that shows.
bool IsCoveredOnStone(const Node& part) {
  const Handle<Node> stone = part.Parent() ? part.Parent()->Parent() : nullptr;
  if (!part.FindComponent<MeshRenderer>() || !stone || stone->Name() != "Stone_2" || !stone->Parent()) return false;
  const Handle<Node> cover = stone->Parent()->Child(stone->Parent()->ChildCount() - 2);
  const Handle<SpriteRenderer> sprite = cover ? cover->GetComponent<SpriteRenderer>() : nullptr;
  return sprite && sprite->Enabled();
}

void ShowStoneParts(const Node& stone, bool matched) {
  for (const Handle<Node>& part : stone.Children()) {
    // Parts with "Stone" in their name keep their own state, but the walk still goes on below
    // them.
    if (!Strings::Contains(part->Name(), kStone)) part->SetActive(matched && !IsCoveredOnStone(*part));
    ShowStoneParts(*part, matched);
  }
}

}  // namespace

// For the tiles A, A, B and none, existAll is 0b0111 and missingAll 0b1000, while existSame is
// 0b0011 and missingSame 0b1100: a different tile counts as missing there. If the first is empty,
// nothing is the same as it.
NeighbourSums NeighbourSums::Of(std::span<const Ref<ScriptableTile>> nearTiles) {
  NeighbourSums sums;
  for (std::size_t i = 0; i < nearTiles.size(); ++i) {
    const unsigned bit = 1u << i % 32;
    const bool exists = static_cast<bool>(nearTiles[i]);
    (exists ? sums.existAll : sums.missingAll) |= bit;
    (exists && nearTiles[i] == nearTiles[0] ? sums.existSame : sums.missingSame) |= bit;
  }
  return sums;
}

// A malformed grid returns before the reset, so the old sets survive. ".+. +++ .-." puts bits 3,
// 4, 0 and 2 into existValue, which makes 29, and bit 1 into noExistValue, which makes 2.
bool TilingRule::SetNeighbors(std::string_view grid) {
  std::string codes(grid);
  std::erase(codes, ' ');
  if (codes.size() != std::size(kBitOfPlace) || codes.find_first_not_of("+-.") != std::string::npos) return false;
  existValue = noExistValue = 0;
  for (std::size_t place = 0; place < codes.size(); ++place) {
    if (codes[place] != '.') (codes[place] == '+' ? existValue : noExistValue) |= 1u << kBitOfPlace[place];
  }
  return true;
}

SpriteRenderer& TilingRule::GetRenderer() const { return *GetComponent<SpriteRenderer>(); }

void TilingRule::ApplyRule(const NeighbourSums& sums) {
  const bool same = m_NeighbourTileType == NeighbourTileType::SameTile;
  const unsigned exist = same ? sums.existSame : sums.existAll;
  const unsigned missing = same ? sums.missingSame : sums.missingAll;
  // Each wanted set must lie wholly within the actual one. A grid of nine dots leaves both wanted
  // sets empty and so matches anywhere.
  const bool matched = (existValue & exist) == existValue && (noExistValue & missing) == noExistValue;
  GetRenderer().SetEnabled(matched);

  Node& node = GetNode();
  if (Strings::Contains(node.Name(), kStone) && node.Parent() && Strings::Contains(node.Parent()->Name(), "NewLand")) {
    ShowStoneParts(node, matched);
  }
  if (m_toFalse) node.SetActive(matched);
}

void TilingRule::ApplyBrightOrDark(bool brightOrDark, const TilingRule& mainRule) {
  SpriteRenderer& renderer = GetRenderer();
  if (!renderer.GetSprite()) return;
  // For cell (2, 3) `brightOrDark` is true: a rule in phase with the main one gets true != true
  // and is bright, one out of phase gets true != false and is dark.
  const bool dark = brightOrDark != (m_brightOrDarkRelative == mainRule.m_brightOrDarkRelative);
  const std::string& current = renderer.GetSprite()->name;
  const std::string wanted =
      dark ? Strings::Replace(current, kBright, kDark) : Strings::Replace(current, kDark, kBright);
  // A name that has neither mark comes out unchanged and costs no load.
  if (wanted != current) renderer.SetSprite(Assets::LoadSprite(wanted));
}

void TilingRule::ReadAttributes(Attributes& attributes) {
  const auto grid = attributes.Find("neighbors");
  if (grid && !SetNeighbors(*grid)) attributes.Fail("neighbors takes nine of '+', '-' and '.'");
  attributes.Read("compare", m_NeighbourTileType, {"same", "all"});
  attributes.Read("checkered", m_openBD);
  attributes.Read("inPhase", m_brightOrDarkRelative);
  attributes.Read("main", isImportant);
  attributes.Read("switchNode", m_toFalse);
}

const std::vector<Handle<TilingRule>>& CustomRuleTile::TilingRules() {
  // Rules with `switchNode` turn their own nodes off, so inactive ones must be included. Once
  // filled, the list is kept, and rules added later are not seen.
  if (tilingRules_.empty()) tilingRules_ = GetNode().GetComponentsInChildren<TilingRule>(Inactive::Include);
  return tilingRules_;
}

void CustomRuleTile::Refresh(const NeighbourSums& sums, bool brightOrDark) {
  Handle<TilingRule> mainRule;
  for (const Handle<TilingRule>& rule : TilingRules()) {
    rule->ApplyRule(sums);
    // A second main rule is reported and otherwise passed over; the first one found stays.
    if (rule->isImportant && mainRule) Debug::LogError("只能有一个MainRule，现在有多个！");
    if (rule->isImportant && !mainRule) mainRule = rule;
  }
  if (!mainRule) return;
  for (const Handle<TilingRule>& rule : tilingRules_) {
    if (rule->m_openBD) rule->ApplyBrightOrDark(brightOrDark, *mainRule);
  }
}

void CustomRuleTile::FitTo(Point cell, std::span<const Ref<ScriptableTile>> nearTiles) {
  Refresh(NeighbourSums::Of(nearTiles), (cell.x + cell.y) % 2 == 1);
}
