// What `Label` and `WorldLabel` share: a text, its style and its measures.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/event.h"
#include "engine/text/text_style.h"

class Attributes;
class DrawList;
struct Material;
struct TextLayout;
struct TextLink;
struct TextMesh;

/// Attributes: `text` (nine digits name a text id), `fontSize`, `minFontSize`, `textAlign` ("left", "top right"...),
/// `lineSpacing`, `wrap`, `shrink`, `rich`, `outline` ("2 #5a3a1a": width, colour), `shadow` ("0 -2 #0006").
class TextElement {
 public:
  /// Gives a text in the current language.
  using TextSource = std::function<std::string()>;

  const std::string& Text() const { return text_; }
  /// A fixed text, which may hold the markup of rich_text.h. For a text id see `TextExpansion::SetText`.
  void SetText(std::string_view text);

  /// Shows what the source gives, and asks it again when enabled and on `RefreshAll`, until the next `SetText`.
  void SetSource(TextSource source);
  const TextSource& Source() const { return source_; }
  /// For a change of language.
  static void RefreshAll();
  /// How the ids in layouts become texts.
  static void SetTextLookup(std::function<std::string(int id)> lookup);

  const TextStyle& Style() const { return style_; }
  void SetStyle(const TextStyle& style);
  float FontSize() const { return style_.size; }
  void SetFontSize(float size);
  void SetAlign(TextAlign align);

  /// Whether the text sticks out of its box even after wrapping and shrinking.
  virtual bool Overflows() const;
  /// Where each character stands; include text_layout.h.
  const TextLayout& Layout() const;
  /// The vertices, which may be changed until the text, its box or its colour does; include text_mesh.h.
  virtual TextMesh& Geometry();
  /// The link at a point of the box, as an index for `Link`.
  std::optional<int> LinkAt(Vec2 point) const;
  const TextLink& Link(int index) const;

  Event<> onTextChanged;
  Event<float> onFontSizeChanged;

 protected:
  TextElement() = default;
  TextElement(const TextElement&) = default;
  virtual ~TextElement() = default;

  virtual Rect TextBox() const = 0;
  virtual Color TextColor() const = 0;
  /// The preferred size may have changed.
  virtual void OnMeasuresChanged() {}
  virtual void OnGeometryBuilt(TextMesh&) {}

  void ReadTextAttributes(Attributes& attributes);
  void CheckAndRefresh();
  void DiscardGeometry();
  /// At the full font size, wrapped at `maxWidth` if that is above 0.
  Vec2 Measure(float maxWidth) const;
  /// `base` must carry the alpha of the text's colour in its tint.
  void DrawText(DrawList& list, const Mat4& toWorld, const Material& base);

 private:
  /// What is derived from the text, each piece when it is first needed. A copy starts without.
  struct Derived;
  struct Cache {
    Cache();
    Cache(const Cache&);
    ~Cache();
    std::unique_ptr<Derived> derived;
  };

  Derived& Shaped() const;
  void Show(std::string_view text);

  std::string text_;
  TextSource source_;
  TextStyle style_;
  mutable Cache cache_;
};
