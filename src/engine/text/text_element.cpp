/*
 * Holds a text and its style, and derives from them on demand the shaped characters, then a layout
 * for the current box, then a mesh for the current colour. A new text or style drops all three, a
 * new box replaces the layout and mesh, and a new colour only the mesh. The text is either set
 * directly or fetched from a source, which is asked again at each refresh.
 */
#include "engine/text/text_element.h"

#include "engine/scene/attributes.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"

// The box and the colour are what the layout and the mesh were built from; comparing them tells
// whether the two still hold. They mean nothing while their optional is empty.
struct TextElement::Derived {
  explicit Derived(RichText text) : shaped(std::move(text)) {}

  ShapedText shaped;
  std::optional<TextLayout> layout;
  Rect layoutBox{};
  std::optional<TextMesh> mesh;
  Color meshColor;
};

namespace {

constexpr size_t kTextIdDigits = 9;
constexpr float kSmallestFontSize = 1;

// One for all elements. It is looked at on each fetch, so a lookup set later takes effect at the
// next refresh; until there is one, an id shows as its number.
std::function<std::string(int)> textLookup;

bool ReadAlignWord(std::string_view word, TextStyle& style) {
  if (word == "left" || word == "center" || word == "right") {
    style.align = word == "left" ? TextAlign::Left : word == "right" ? TextAlign::Right : TextAlign::Center;
  } else if (word == "top" || word == "middle" || word == "bottom") {
    using enum TextVerticalAlign;
    style.verticalAlign = word == "top" ? Top : word == "bottom" ? Bottom : Middle;
  } else {
    return false;
  }
  return true;
}

/// Reads numbers and then a colour; "none" clears both.
template <class Amount>
void ReadEffect(Attributes& attributes, std::string_view name, Amount& amount, Color& color) {
  const std::optional<std::string_view> text = attributes.Find(name);
  if (!text) return;
  // The last blank divides the two, so the amount may contain blanks of its own.
  const size_t blank = text->rfind(' ');
  if (*text == "none") {
    amount = Amount(0);
    color = Colors::kClear;
  } else if (blank == text->npos || !ParseAttribute(text->substr(0, blank), amount) ||
             !ParseAttribute(text->substr(blank + 1), color)) {
    attributes.Fail(std::string(name) + " takes its size and then a colour, or \"none\"");
  }
}

}  // namespace

TextElement::Cache::Cache() = default;
// A copy starts with nothing derived and builds its own from its text and style.
TextElement::Cache::Cache(const Cache&) {}
TextElement::Cache::~Cache() = default;

void TextElement::SetText(std::string_view text) {
  // A source left in place would overwrite this text at the next refresh.
  source_ = nullptr;
  Show(text);
}

void TextElement::Show(std::string_view text) {
  // An unchanged text keeps all that was derived and raises no event, so setting it repeatedly
  // costs little.
  if (text == text_) return;
  text_ = text;
  cache_.derived.reset();
  OnMeasuresChanged();
  onTextChanged.Raise();
}

void TextElement::SetSource(TextSource source) {
  source_ = std::move(source);
  CheckAndRefresh();
}

void TextElement::CheckAndRefresh() {
  if (source_) Show(source_());
}

void TextElement::RefreshAll() {
  for (const Handle<Node>& root : Scene::Roots()) {
    for (const Handle<Component>& component : root->GetComponentsInChildren<Component>()) {
      // A text element is not itself a component but a second base of one, hence the cast across.
      auto* element = dynamic_cast<TextElement*>(component.Get());
      if (element && component->IsRunning()) element->CheckAndRefresh();
    }
  }
}

void TextElement::SetTextLookup(std::function<std::string(int)> lookup) { textLookup = std::move(lookup); }

void TextElement::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  const float oldSize = style_.size;
  style_ = style;
  // The size is a divisor later, for size tags and in DrawText, so it must not reach zero.
  style_.size = std::max(kSmallestFontSize, style_.size);
  // Parsing depends on the size and the rich flag, so the shaped text goes too, not just the
  // layout.
  cache_.derived.reset();
  OnMeasuresChanged();
  // Compared after clamping: a change from 1 to 0.2 raises no event.
  if (style_.size != oldSize) onFontSizeChanged.Raise(style_.size);
}

void TextElement::SetFontSize(float size) {
  TextStyle style = style_;
  style.size = size;
  SetStyle(style);
}

void TextElement::SetAlign(TextAlign align) {
  TextStyle style = style_;
  style.align = align;
  SetStyle(style);
}

void TextElement::ReadTextAttributes(Attributes& attributes) {
  // Changes are gathered in a copy, so one SetStyle call covers all the attributes.
  TextStyle style = style_;
  attributes.Read("fontSize", style.size);
  attributes.Read("minFontSize", style.minSize);
  attributes.Read("lineSpacing", style.lineSpacing);
  attributes.Read("wrap", style.wrap);
  attributes.Read("shrink", style.shrink);
  attributes.Read("rich", style.richText);
  for (const std::string& word : Strings::Words(attributes.Find("textAlign").value_or(""))) {
    if (!ReadAlignWord(word, style)) attributes.Fail("textAlign takes left, center, right, top, middle and bottom");
  }
  ReadEffect(attributes, "outline", style.outlineWidth, style.outlineColor);
  ReadEffect(attributes, "shadow", style.shadowOffset, style.shadowColor);
  SetStyle(style);

  const std::optional<std::string_view> text = attributes.Find("text");
  if (!text) return;
  // Only a number written with exactly nine characters is an id: "100200300" is looked up, while
  // "2024" is shown as it stands.
  if (const auto id = Strings::Parse<int>(*text); id && text->size() == kTextIdDigits) {
    SetSource([id = *id] { return textLookup ? textLookup(id) : std::to_string(id); });
  } else {
    // An attribute writes a line break as a backslash and an n. Looked-up texts do not pass
    // through here.
    SetText(Strings::Replace(*text, "\\n", "\n"));
  }
}

TextElement::Derived& TextElement::Shaped() const {
  if (!cache_.derived) {
    cache_.derived =
        std::make_unique<Derived>(style_.richText ? ParseRichText(text_, style_.size) : ParsePlainText(text_));
  }
  return *cache_.derived;
}

const TextLayout& TextElement::Layout() const {
  const Rect box = TextBox();
  Derived& derived = Shaped();
  if (!derived.layout || derived.layoutBox != box) {
    derived.layout = LayOutText(derived.shaped, style_, box);
    derived.layoutBox = box;
    // The mesh was placed by the old layout.
    derived.mesh.reset();
  }
  return *derived.layout;
}

TextMesh& TextElement::Geometry() {
  // Comes before the mesh is tested, because a changed box discards the mesh.
  const TextLayout& layout = Layout();
  // Alpha is left out of the comparison, so fading does not rebuild the mesh.
  const Color color = TextColor().WithAlpha(1);
  Derived& derived = Shaped();
  if (!derived.mesh || derived.meshColor != color) {
    derived.mesh = TextMesh::Build(derived.shaped, layout, color);
    derived.meshColor = color;
    // Runs once per build; on a mesh already changed, the effects would add up.
    OnGeometryBuilt(*derived.mesh);
  }
  return *derived.mesh;
}

void TextElement::DiscardGeometry() {
  // Shaping and layout stay, so the next Geometry call rebuilds the mesh alone.
  if (cache_.derived) cache_.derived->mesh.reset();
}

bool TextElement::Overflows() const { return Layout().overflows; }

Vec2 TextElement::Measure(float maxWidth) const { return MeasureText(Shaped().shaped, style_, maxWidth); }

// Gives nothing both for a point off the characters and for a character outside a link.
std::optional<int> TextElement::LinkAt(Vec2 point) const {
  const std::optional<int> character = Layout().CharacterAt(point);
  const int link = character ? Shaped().shaped.Source().styles[*character].link : -1;
  return link < 0 ? std::nullopt : std::optional(link);
}

// An index out of range throws. The reference lasts until the text or style changes.
const TextLink& TextElement::Link(int index) const { return Shaped().shaped.Source().links.at(index); }

void TextElement::DrawText(DrawList& list, const Mat4& toWorld, const Material& base) {
  // Returns before anything is shaped or laid out.
  if (text_.empty() || base.tint.a <= 0) return;
  // If the layout settled on 15 for a style size of 20, the factor is 0.75.
  const float shrinkage = Layout().fontSize / style_.size;
  Geometry().Draw(list, toWorld, style_, shrinkage, base);
}
