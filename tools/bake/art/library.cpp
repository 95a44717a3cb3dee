/*
 * Collects the definitions of sprites and drawings from the XML, SVG and PNG files of the art
 * folder and finds them by name. XML and SVG files pass through Add, which refuses a name that is
 * taken, while a PNG may settle on an existing definition and replace its picture. Definitions
 * stay unexpanded here, apart from the names of repeated ones; they point into the parsed files,
 * which the library keeps for as long as it lives.
 */
#include "bake/art/library.h"

#include <fmt/format.h>

namespace bake {
namespace {

/// The words of `each`, with ranges such as 1..5 written out.
std::vector<std::string> Repetitions(std::string_view each) {
  std::vector<std::string> values;
  for (const std::string& word : Words(each)) {
    const std::size_t dots = word.find("..");
    if (dots == std::string::npos) {
      values.push_back(word);
      continue;
    }
    // Reading a number stops at the dots, so 1..3 gives 1, 2 and 3, while 3..1 gives nothing. A
    // bound that is no number or is too large throws a logic_error, which AddRecipes reports.
    for (int i = std::stoi(word); i <= std::stoi(word.substr(dots + 2)); ++i) values.push_back(std::to_string(i));
  }
  return values;
}

}  // namespace

Attributes AttributesOf(pugi::xml_node element) {
  Attributes attributes;
  for (const pugi::xml_attribute attribute : element.attributes()) attributes[attribute.name()] = attribute.value();
  return attributes;
}

Library::Library(const Context& context) {
  const auto atlasOf = [&](const Path& file) {
    const Path relative = file.lexically_relative(context.Content() / "art");
    // Only the first folder counts: ui/icons/a.svg belongs to the atlas "ui". A file directly in
    // the art folder has no atlas.
    return relative.has_parent_path() ? relative.begin()->string() : std::string();
  };
  for (const Path& file : context.Files("art", ".xml")) AddRecipes(atlasOf(file), file);
  for (const Path& file : context.Files("art", ".svg")) AddSvg(atlasOf(file), file);
  // Pictures come last, so that they find the recipes whose layers they replace. In the other
  // order, Add would reject those recipes as duplicates.
  for (const Path& file : context.Files("art", ".png")) AddPng(atlasOf(file), file);
}

const Definition* Library::Find(const std::string& name, const std::string& atlas) const {
  // Drawings come first, so a drawing hides a sprite of the same name unless the sprite is asked
  // for with its atlas.
  if (const auto drawing = drawings_.find(name); drawing != drawings_.end()) return &drawing->second;
  const std::size_t slash = name.find('/');
  const auto sprites = atlases_.find(slash == std::string::npos ? atlas : name.substr(0, slash));
  if (sprites == atlases_.end()) return nullptr;
  // Without a slash, npos + 1 wraps round to 0 and the whole name is looked up.
  const auto sprite = sprites->second.find(name.substr(slash + 1));
  return sprite == sprites->second.end() ? nullptr : &sprite->second;
}

void Library::Add(const std::string& name, bool isSprite, Definition definition) {
  // Copied, because the definition may already have been moved from when a duplicate is reported.
  const Location where = definition.where;
  if (name.empty() || name.find_first_of("|/\n") != std::string::npos) throw Error(where, "needs a plain name");
  if (isSprite && definition.atlas.empty()) throw Error(where, "a sprite must lie in the folder of an atlas");
  Definitions& definitions = isSprite ? atlases_[definition.atlas] : drawings_;
  const auto [first, isNew] = definitions.emplace(name, std::move(definition));
  if (!isNew) throw Error(where, fmt::format("the name '{}' is taken by {}", name, first->second.where.ToString()));
}

void Library::AddRecipes(const std::string& atlas, const Path& path) {
  // A deque leaves its elements in place as it grows, so the file pointers held by earlier
  // definitions stay valid.
  const XmlFile& file = files_.emplace_back(path);
  for (const pugi::xml_node element : file.Root().children()) {
    const bool isSprite = element.name() == std::string_view("Sprite");
    Definition definition{atlas, file.Where(element), AttributesOf(element), {}, &file, element, {}};
    if (!isSprite && element.name() != std::string_view("Drawing")) {
      throw Error(definition.where, "expected <Sprite> or <Drawing>");
    }
    for (const auto& [name, value] : isSprite ? AttributesOf(file.Root()) : Attributes()) {
      // The element's own value wins. Only what is really taken from the root is marked as
      // inherited, which later exempts it from the check for unused attributes.
      if (definition.attributes.emplace(name, value).second) definition.inherited.insert(name);
    }
    // Left in, the name would count as a parameter that nothing reads.
    definition.attributes.erase("name");
    const std::string name = element.attribute("name").value();
    if (definition.attributes.erase("each") == 0) Add(name, isSprite, definition);

    try {
      for (const std::string& value : Repetitions(element.attribute("each").value())) {
        definition.attributes["i"] = value;
        // Marked as inherited so that a repetition may leave its counter unused outside the name.
        definition.inherited.insert("i");
        Add(Scope{{{"i", value}}, {}}.Expand(name), isSprite, definition);
      }
    } catch (const std::logic_error& error) {
      throw Error(definition.where, fmt::format("bad repetition: {}", error.what()));
    }
  }
}

void Library::AddSvg(const std::string& atlas, const Path& path) {
  const XmlFile& file = files_.emplace_back(path);
  const pugi::xml_node svg = file.Root();
  Definition definition{atlas, file.Where(svg), AttributesOf(svg), {}, &file, svg, {}};
  // An SVG root carries attributes meant for other programs, and these must not be reported as
  // unused.
  for (const auto& [name, value] : definition.attributes) definition.inherited.insert(name);
  const std::vector<std::string> view = Words(svg.attribute("viewBox").value());
  // A viewBox of "0 0 64 32" gives the size "64 32". With neither a viewBox nor a width and height
  // the size is "0 0", which resolving rejects.
  definition.attributes["size"] =
      view.size() == 4 ? fmt::format("{} {}", view[2], view[3])
                       : fmt::format("{} {}", svg.attribute("width").as_float(), svg.attribute("height").as_float());
  Add(path.stem().string(), !atlas.empty(), std::move(definition));
}

void Library::AddPng(const std::string& atlas, const Path& path) {
  const std::string name = path.stem().string();
  Definitions& definitions = atlas.empty() ? drawings_ : atlases_[atlas];
  Definition& definition = definitions[name];  // a recipe of this name keeps its size, pivot and border
  // Two PNG files in different subfolders of one atlas can share a name; the second is refused.
  if (!definition.png.empty()) throw Error({path}, fmt::format("there is another picture named '{}'", name));
  definition.atlas = atlas;
  definition.where = {path};
  definition.png = ReadFile(path);
}

}  // namespace bake
