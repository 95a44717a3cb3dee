/*
 * Turns a definition into a recipe: a tree of layers with parameters filled in, references
 * followed and attributes parsed. Run builds the sprite, and Build calls itself for nested layers
 * and, through AddUsed, for the drawings they use. Nested layers see the values around them, while
 * a used drawing sees only what is passed to it. The same walk appends everything that affects the
 * pixels to a key, so anything new that changes the painting must be added there as well.
 */
#include <fmt/format.h>

#include <algorithm>

#include "bake/art/library.h"
#include "bake/art/shapes.h"

namespace bake {
namespace {

// The box of a sprite that neither states a size nor gets one from the drawing it uses.
constexpr glm::vec2 kDefaultSize{128};
/// Sprites up to this size, and sliced ones, get twice the pixels: they stay crisp in a large window at little cost.
constexpr float kSmallSprite = 100;
constexpr int kMaxDepth = 24;

/// What a sprite takes over from the drawing that it uses.
const std::set<std::string> kSpriteAttributes = {"size", "pivot", "border", "ppu", "density"};
const std::set<std::string> kLayerAttributes = {"emoji", "text",    "use",  "at",         "scale",      "rotate",
                                                "align", "blend",   "hue",  "saturation", "brightness", "paint",
                                                "tint",  "outline", "blur", "shadow",     "opacity"};
const std::map<std::string, Blend> kBlends = {
    {"over", Blend::Over}, {"inside", Blend::Inside}, {"erase", Blend::Erase}};
const std::map<std::string, glm::vec2> kAlignments = {
    {"center", {0.5f, 0.5f}}, {"top", {0.5f, 0}},      {"bottom", {0.5f, 1}},
    {"left", {0, 0.5f}},      {"right", {1, 0.5f}},    {"top-left", {0, 0}},
    {"top-right", {1, 0}},    {"bottom-left", {0, 1}}, {"bottom-right", {1, 1}}};

// Whatever is in neither set is a parameter. A new built-in attribute must be listed in one of
// them, or it is reported as unused instead of being applied.
bool IsParameter(const std::string& name) {
  return !kSpriteAttributes.contains(name) && !kLayerAttributes.contains(name);
}

std::string Get(const Attributes& attributes, const std::string& name, const char* otherwise = "") {
  const auto found = attributes.find(name);
  // An empty value counts as absent and gives the default.
  return found == attributes.end() || found->second.empty() ? otherwise : found->second;
}

template <class T>
T Choose(const std::map<std::string, T>& choices, const std::string& word) {
  if (!choices.contains(word)) throw std::invalid_argument(fmt::format("'{}' is not one of the choices", word));
  return choices.at(word);
}

Effects ParseEffects(const Attributes& attributes) {
  Effects effects;
  effects.hue = ParseNumber(Get(attributes, "hue", "0"));
  effects.saturation = ParseNumber(Get(attributes, "saturation", "1"));
  effects.brightness = ParseNumber(Get(attributes, "brightness", "1"));
  effects.tint = ParseColor(Get(attributes, "tint", "#fff"));
  effects.blur = ParseNumber(Get(attributes, "blur", "0"));
  effects.opacity = ParseNumber(Get(attributes, "opacity", "1"));
  if (const auto words = Words(Get(attributes, "paint")); !words.empty()) {
    // A single colour is both first and last word, which makes a flat fill; "#f00 #00f" is a
    // gradient from top to bottom.
    effects.paint = {ParseColor(words.front()), ParseColor(words.back())};
  }
  if (const auto words = Words(Get(attributes, "outline")); !words.empty()) {
    effects.outline = {ParseNumber(words.front()), ParseColor(words.back())};
  }
  if (const auto words = Words(Get(attributes, "shadow")); !words.empty()) {
    if (words.size() != 4) throw std::invalid_argument("a shadow is 'x y blur colour'");
    effects.shadow = {{ParseNumber(words[0]), ParseNumber(words[1])}, ParseNumber(words[2]), ParseColor(words[3])};
  }
  return effects;
}

/// How far the effects paint beyond the shape.
float Reach(const Effects& effects) {
  // A shadow with offset (3, 4) and blur 4 reaches 5 + 2 = 7; an outline of 2 makes it 9.
  const float shadow = effects.shadow ? glm::length(effects.shadow->offset) + effects.shadow->blur / 2 : 0;
  return (effects.outline ? effects.outline->width : 0) + effects.blur + shadow;
}

/// One number for all sides, "horizontal vertical", or "left bottom right top".
glm::vec4 ParseBorder(const std::string& text) {
  const std::vector<std::string> words = Words(text);
  // A pair serves twice: "10 5" becomes left 10, bottom 5, right 10, top 5.
  if (words.size() != 4) return {ParsePair(text), ParsePair(text)};
  return {ParseNumber(words[0]), ParseNumber(words[1]), ParseNumber(words[2]), ParseNumber(words[3])};
}

glm::mat3 Placement(const Attributes& attributes, const Layer& layer, glm::vec2 parentBox) {
  const float angle = glm::radians(ParseNumber(Get(attributes, "rotate", "0")));
  const glm::mat3 rotation(std::cos(angle), std::sin(angle), 0, -std::sin(angle), std::cos(angle), 0, 0, 0, 1);
  // Read from right to left: the layer's anchor moves to the origin, is scaled and rotated there,
  // and lands on the same anchor of the parent plus `at`. A centred layer of 20 in a box of 100
  // with "10 0" has its corner at (50, 40).
  return Translation(parentBox * layer.align + ParsePair(Get(attributes, "at", "0"))) * rotation *
         Scaling(ParsePair(Get(attributes, "scale", "1"))) * Translation(-layer.box * layer.align);
}

/// Builds the layers of one sprite, and with them the key of its pixels.
class Resolver {
 public:
  explicit Resolver(const Library& library) : library_(library) {}

  Recipe Run(const std::string& name, const Definition& sprite) {
    Recipe recipe;
    recipe.name = name;
    Attributes settings;
    // Without an outer scope, this marks the sprite as a whole definition rather than a nested
    // layer.
    recipe.root = Build(sprite, {}, {}, kDefaultSize, settings);
    recipe.pivot = ParsePair(Get(settings, "pivot", "0.5"));
    recipe.border = ParseBorder(Get(settings, "border", "0"));
    recipe.pixelsPerUnit = ParseNumber(Get(settings, "ppu", "100"));
    const bool isSmall = std::max(recipe.root.box.x, recipe.root.box.y) <= kSmallSprite;
    // A stated density wins. Otherwise a 64 by 64 sprite gets 2 and so 128 pixels, while a 300 by
    // 300 one without a border gets 1.
    recipe.density = ParseNumber(Get(settings, "density", isSmall || recipe.border != glm::vec4(0) ? "2" : "1"));
    // The default density appears in no attribute, so it joins the key separately.
    recipe.key = Digest(fmt::format("{} {}", key_, recipe.density));
    return recipe;
  }

 private:
  /// `arguments` replace the defaults of the definition's parameters, and `outer` is what else it can see. `settings`
  /// receives its attributes with the parameters filled in.
  Layer Build(const Definition& definition, const Attributes& arguments, Scope* outer, glm::vec2 parentBox,
              Attributes& settings) try {
    // Counts nested layers as well as used drawings. A throw leaves the count raised, which does
    // no harm because each Resolver serves a single run.
    if (++depth_ > kMaxDepth) throw std::invalid_argument("a drawing uses itself");
    Scope scope{outer ? outer->values : Attributes(), {}};
    const Attributes parameters = Bind(definition, arguments, scope);
    for (const auto& [name, value] : definition.attributes) {
      // The key takes expanded values, so a parameter counts only where its text ends up. The
      // attributes are expanded before the layer's own w and h exist, so a nested layer sees its
      // parent's.
      if (!IsParameter(name)) key_ += name + '=' + (settings[name] = scope.Expand(value)) + ';';
    }

    Layer layer;
    layer.where = definition.where;
    layer.align = Choose(kAlignments, Get(settings, "align", "center"));
    layer.blend = Choose(kBlends, Get(settings, "blend", "over"));
    layer.box = settings.contains("size") ? ParsePair(settings["size"]) : parentBox;
    if (layer.box.x <= 0 || layer.box.y <= 0) throw std::invalid_argument("the size must be above 0");
    // Must come before the placement, because the used drawing may decide the box. Its layer also
    // becomes the first child, beneath the lettering and the shapes.
    if (!Get(settings, "use").empty()) AddUsed(definition, parameters, outer == nullptr, scope, settings, layer);

    // With a PNG, the effects, the placement and the element's children are all left out.
    if (definition.png.empty()) {
      layer.effects = ParseEffects(settings);
      // A whole definition is placed in its own box, so without placement attributes its transform
      // changes nothing.
      layer.toParent = Placement(settings, layer, outer ? parentBox : layer.box);
      AddLettering(settings, layer);
      AddChildren(definition, scope, layer);
      CheckAllUsed(definition, parameters, scope);
    } else {
      ReplaceByPng(definition, settings, layer);
    }
    // A parameter read only inside a nested layer counts as used by the layer around it.
    if (outer) outer->used.merge(scope.used);
    --depth_;
    return layer;
  } catch (const std::invalid_argument& error) {
    throw Error(definition.where, error.what());
  }

  /// Puts the definition's parameters into the scope and returns them.
  static Attributes Bind(const Definition& definition, const Attributes& arguments, Scope& scope) {
    // Set ahead of the loop, because defaults are expanded in alphabetical order and one sorted
    // before "i" may refer to it.
    if (definition.attributes.contains("i")) scope.values["i"] = definition.attributes.at("i");
    Attributes parameters;
    for (const auto& [name, value] : definition.attributes) {
      // Arguments are taken as they stand, since the caller has already expanded them.
      if (IsParameter(name)) parameters[name] = arguments.contains(name) ? arguments.at(name) : scope.Expand(value);
    }
    // Published only after the loop, so a default sees the surrounding values and the counter but
    // not its sibling parameters, whatever their order.
    for (const auto& [name, value] : parameters) scope.values[name] = value;
    return parameters;
  }

  /// An attribute that nothing reads is most likely misspelt.
  static void CheckAllUsed(const Definition& definition, const Attributes& parameters, const Scope& scope) {
    for (const auto& [name, value] : parameters) {
      // Inherited attributes are exempt, because one sprite of a file need not read everything
      // that its root sets for all.
      if (!scope.used.contains(name) && !definition.inherited.contains(name)) {
        throw std::invalid_argument(fmt::format("nothing uses the attribute '{}'", name));
      }
    }
  }

  void AddUsed(const Definition& user, const Attributes& parameters, bool isWhole, Scope& scope, Attributes& settings,
               Layer& layer) {
    const Definition* used = library_.Find(settings["use"], user.atlas);
    if (!used) throw std::invalid_argument(fmt::format("there is no drawing or sprite '{}'", settings["use"]));
    // A sprite that is itself made from a drawing lets the drawing's other parameters through.
    Definition callee = *used;
    for (const auto& [name, value] : parameters) {
      // A parameter that the drawing does not take stays unmarked, so CheckAllUsed still reports
      // it unless something else reads it.
      if (!Accepts(*used, name)) continue;
      scope.used.insert(name);
      // Added to a copy, so the library keeps its definition. Once it is an attribute of the copy,
      // Bind treats it as a parameter and it can travel on to the next drawing in the chain.
      callee.attributes.emplace(name, value);
    }
    Attributes usedSettings;
    Layer drawing = Build(callee, parameters, nullptr, layer.box, usedSettings);
    if (isWhole) {
      if (!settings.contains("size")) layer.box = drawing.box;
      // The drawing's density suits its own size only. If a drawing of 64 is used at 128, Run
      // chooses again.
      if (layer.box != drawing.box) usedSettings.erase("density");
      for (const auto& [name, value] : usedSettings) {
        // Does not overwrite, so the sprite's own settings win over those of the drawing.
        if (kSpriteAttributes.contains(name)) settings.emplace(name, value);
      }
    }
    Layer fitted;
    // A group of its own carries the fit, leaving the drawing's placement untouched. A 50 by 100
    // drawing centred in a box of 100 keeps its scale and moves 25 to the right.
    fitted.toParent = Fitting(drawing.box, layer.box, layer.align);
    fitted.children.push_back(std::move(drawing));
    layer.children.push_back(std::move(fitted));
  }

  bool Accepts(const Definition& definition, const std::string& parameter, int depth = 0) const {
    if (definition.attributes.contains(parameter)) return true;
    const Definition* used = library_.Find(Get(definition.attributes, "use"), definition.atlas);
    // Follows the chain of uses, so a parameter known only to the last drawing is still accepted.
    // The depth limit ends a chain that loops.
    return used && depth < kMaxDepth && Accepts(*used, parameter, depth + 1);
  }

  static void AddLettering(const Attributes& settings, Layer& parent) {
    for (const auto& [name, kind] : {std::pair{"emoji", Layer::Kind::Emoji}, {"text", Layer::Kind::Text}}) {
      if (Get(settings, name).empty()) continue;
      Layer& layer = AddLeaf(parent, kind, Get(settings, name), parent.where);
      // Capped at a quarter of the shorter side, so at least half of it is left for the glyphs: a
      // 100 by 40 box with a reach of 15 gets a margin of 10 and keeps 80 by 20.
      layer.margin = std::min(Reach(parent.effects), std::min(parent.box.x, parent.box.y) / 4);
    }
  }

  // The returned reference holds only until the parent gets another child.
  static Layer& AddLeaf(Layer& parent, Layer::Kind kind, std::string content, Location where) {
    Layer& layer = parent.children.emplace_back();
    layer.kind = kind;
    layer.where = std::move(where);
    layer.content = std::move(content);
    layer.box = parent.box;
    layer.align = parent.align;
    return layer;
  }

  void AddChildren(const Definition& definition, Scope& scope, Layer& layer) {
    // Set once the box is final. A nested layer copies these values and then replaces them with
    // its own for its children.
    scope.values["w"] = fmt::to_string(layer.box.x);
    scope.values["h"] = fmt::to_string(layer.box.y);
    for (const pugi::xml_node child : definition.element.children()) {
      const Location where = definition.file->Where(child);
      if (child.name() == std::string_view("Layer")) {
        const Definition inner{definition.atlas, where, AttributesOf(child), {}, definition.file, child, {}};
        Attributes settings;
        // The brackets keep nesting apart in the key: the same attributes on a child and on its
        // parent give different pixels.
        key_ += '(';
        layer.children.push_back(Build(inner, {}, &scope, layer.box, settings));
        key_ += ')';
      } else {
        AddShape(child, where, scope, layer);
      }
    }
  }

  /// Neighbouring shapes share a layer, so that they can refer to the same gradients.
  void AddShape(pugi::xml_node shape, const Location& where, Scope& scope, Layer& layer) try {
    // A nested layer in between starts a new run of shapes, which keeps the painting order of the
    // file.
    if (layer.children.empty() || layer.children.back().kind != Layer::Kind::Shapes) {
      AddLeaf(layer, Layer::Kind::Shapes, {}, where);
    }
    const std::string markup = ShapeMarkup(shape, scope);
    layer.children.back().content += markup;
    key_ += markup;
  } catch (const std::invalid_argument& error) {
    // Names the place of the shape itself, which is more exact than that of the definition around
    // it.
    throw Error(where, error.what());
  }

  void ReplaceByPng(const Definition& definition, Attributes& settings, Layer& layer) {
    const std::optional<Bitmap> bitmap = Bitmap::Decode(definition.png);
    if (!bitmap) throw std::invalid_argument("is no PNG file");
    // Without a recipe file, one pixel is one unit. With one, the recipe's size stands.
    if (!definition.file) layer.box = {bitmap->width, bitmap->height};
    // Replaces any stated density: 256 pixels in a box of 64 give 4. The larger ratio is taken so
    // that neither side loses pixels.
    settings["density"] = fmt::to_string(std::max(bitmap->width / layer.box.x, bitmap->height / layer.box.y));
    // Drops the layers of a used drawing, which the picture replaces.
    layer.children.clear();
    AddLeaf(layer, Layer::Kind::Image, definition.png, definition.where);
    // A digest of the bytes, so a changed picture changes the key without being copied into it.
    key_ += Digest(definition.png);
  }

  const Library& library_;
  // Grows in the order of the walk, so the order of layers and shapes counts too.
  std::string key_;
  int depth_ = 0;
};

}  // namespace

Recipe Resolve(const Library& library, const std::string& name, const Definition& sprite) {
  try {
    // A fresh Resolver for each sprite keeps one sprite's key and depth out of the next.
    return Resolver(library).Run(name, sprite);
  } catch (const std::invalid_argument& error) {
    // Catches what Run parses itself after the layers are built, such as a malformed pivot or
    // border.
    throw Error(sprite.where, error.what());
  }
}

}  // namespace bake
