// A piece of ground that switches its edges and corners by the tiles around it, and takes its place in a checkerboard.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/point.h"
#include "base/ref.h"
#include "engine/scene/component.h"

class ScriptableTile;
class SpriteRenderer;

/// Sets of cells, as bits: 0 is the cell itself and k + 1 its neighbour `Point::kNeighbour[k]`.
struct NeighbourSums {
  unsigned existSame = 0;
  unsigned missingSame = 0;
  unsigned existAll = 0;
  unsigned missingAll = 0;

  /// The first tile is the one that the others may be the same as.
  static NeighbourSums Of(std::span<const Ref<ScriptableTile>> nearTiles);
};

enum class NeighbourTileType { SameTile, AllTile };

/// Shows the sprite renderer of its node when the neighbours match.
/// Attributes: `neighbors`, `compare` (same, all), `checkered`, `inPhase`, `main`, `switchNode`.
class TilingRule : public Component {
 public:
  /// The cells that must be filled, and those that must not.
  unsigned existValue = 0;
  unsigned noExistValue = 0;
  NeighbourTileType m_NeighbourTileType = NeighbourTileType::SameTile;
  /// Its sprite has a bright ("_b") and a dark ("_d") form.
  bool m_openBD = false;
  /// Rules that differ from the main rule in this are bright where it is dark.
  bool m_brightOrDarkRelative = true;
  bool isImportant = false;
  /// Also switches the node, and so all below it.
  bool m_toFalse = false;

  /// Three rows of three, north first: '+' filled, '-' not, '.' either. Blanks are skipped. False if malformed.
  bool SetNeighbors(std::string_view grid);
  SpriteRenderer& GetRenderer() const;
  void ApplyRule(const NeighbourSums& sums);
  void ApplyBrightOrDark(bool brightOrDark, const TilingRule& mainRule);

  void ReadAttributes(Attributes& attributes) override;
};

class CustomRuleTile : public Component {
 public:
  /// The rules at and below this node.
  const std::vector<Handle<TilingRule>>& TilingRules();
  void Refresh(const NeighbourSums& sums, bool brightOrDark);
  /// Refreshes it as the piece of that cell, among these tiles.
  void FitTo(Point cell, std::span<const Ref<ScriptableTile>> nearTiles);

 private:
  std::vector<Handle<TilingRule>> tilingRules_;
};
