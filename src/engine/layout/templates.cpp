/*
 * Turns layout files or layout text into trees of nodes. A name is searched for in the asset
 * folders, parsed, expanded with the shared theme and built under an inactive node; the finished
 * tree is kept in `loaded` and cloned for each use. The theme is read when a layout first needs
 * it. `ForgetAll` drops both, so that the next load starts from the assets again.
 */
#include "engine/layout/templates.h"

#include <map>

#include "base/debug.h"
#include "engine/assets/assets.h"
#include "engine/layout/builder.h"
#include "engine/layout/expander.h"
#include "engine/scene/scene.h"

namespace Templates {
namespace {

/// Bake joins the styles and templates of all files into this asset.
constexpr std::string_view kDefinitions = "LayoutDefinitions";
// The order decides: a name found in `Layout` hides the same name in `Scene` or `Effect`.
constexpr std::string_view kFolders[] = {"Layout", "Scene", "Effect"};

Handle<Node> shelf;
std::map<std::string, Handle<Node>, std::less<>> loaded;
std::optional<Expander> theme;

std::optional<Element> ReadLayout(std::string_view name) {
  for (const std::string_view folder : kFolders) {
    if (Assets::Exists(name, folder)) return Element::Parse(Assets::Read(name, folder).value_or(""), name);
  }
  return std::nullopt;
}

const Expander& Theme() {
  if (!theme) {
    Assets::onCacheCleared.Add(&ForgetAll);
    theme.emplace(ReadLayout);
    for (const Element& definition : ReadLayout(kDefinitions).value_or(Element{}).children) theme->Define(definition);
  }
  return *theme;
}

/// Each tree gets an inactive holder of its own, so that no name in it can be mistaken for one of another tree.
Handle<Node> Build(const Element& layout, const Expander& expander) {
  if (!shelf) {
    shelf = Node::Create("Templates");
    shelf->SetActive(false);
    Scene::MakePersistent(*shelf);
  }
  const std::vector<Element> roots = expander.Expand(layout);
  if (roots.size() != 1) {
    layout.Fail("a layout needs exactly one root element");
    return {};
  }
  const Handle<Node> holder = Node::Create("", {});
  holder->SetActive(false);
  const Handle<Node> tree = BuildTree(roots.front(), *holder);
  // The tree goes from one inactive parent straight to another, so it never stands in the live
  // scene here.
  tree->SetParent(shelf);
  holder->Destroy();
  return tree;
}

}  // namespace

bool Exists(std::string_view name) {
  return std::ranges::any_of(kFolders, [name](std::string_view folder) { return Assets::Exists(name, folder); });
}

Handle<Node> Load(std::string_view name) {
  // An entry whose handle is empty, as after a failed build, counts as missing and is built again.
  if (const auto known = loaded.find(name); known != loaded.end() && known->second) return known->second;
  const std::optional<Element> layout = ReadLayout(name);
  if (!layout) {
    Debug::LogE(Format("There is no layout '{0}'", name), "Layout");
    return {};
  }
  const Handle<Node> tree = Build(*layout, Theme());
  return loaded[std::string(name)] = tree;
}

Handle<Node> Instantiate(std::string_view name, Handle<Node> parent) {
  const Handle<Node> tree = Load(name);
  return tree ? tree->Clone(parent) : nullptr;
}

void InstantiateAsRoots(std::string_view name) {
  const Handle<Node> scene = Instantiate(name);
  if (!scene) return;
  for (const Handle<Node>& root : scene->Children()) root->SetParent({});
  scene->Destroy();
}

Handle<Node> InstantiateText(std::string_view xml, Handle<Node> parent) {
  std::optional<Element> layout = Element::Parse(xml, "text");
  if (!layout) return {};
  // A copy, so that definitions in the text stay out of the shared theme.
  Expander expander = Theme();
  if (layout->tag == "Layouts") {
    // The children are moved out first, because assigning to `layout` inside the loop would
    // destroy the list being walked. If several are neither style nor template, the last becomes
    // the layout.
    for (const Element& child : std::exchange(layout->children, {})) {
      if (!expander.Define(child)) layout = child;
    }
  }
  const Handle<Node> tree = Build(*layout, expander);
  if (tree) tree->SetParent(parent);
  return tree;
}

void ForgetAll() {
  loaded.clear();
  theme.reset();
}

}  // namespace Templates
