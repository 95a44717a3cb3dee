// Makes an asset of every layout, scene and effect, and one more of all styles and templates together.
#include <sstream>

#include "bake/steps.h"

namespace bake {
namespace {

std::string Text(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

/// Lets the game name the file and line of a faulty element.
void RecordPlaces(pugi::xml_node node, const XmlFile& file, const Path& content) {
  if (node.type() != pugi::node_element) return;
  Location place = file.Where(node);
  // Starting at the content folder's own name keeps the place free of the machine's paths.
  place.file = place.file.lexically_relative(content.parent_path());
  for (const pugi::xml_node child : node.children()) RecordPlaces(child, file, content);
  node.append_attribute("_at") = place.ToString().c_str();
}

// BakeFolder writes layouts at once but gathers the styles and templates of all folders in
// joined_, so WriteDefinitions must come after the last folder.
class LayoutBaker {
 public:
  explicit LayoutBaker(Context& context) : context_(context) {}

  void BakeFolder(const Path& folder, std::string_view packFolder) {
    for (const Path& path : context_.Files(folder, ".xml")) {
      const XmlFile file(path);
      if (file.Root().name() != std::string_view("Layouts")) {
        Add(file.Root(), file, packFolder);
        continue;
      }
      // A Layouts root is only a wrapper: its children are added one by one.
      for (const pugi::xml_node child : file.Root().children()) Add(child, file, packFolder);
    }
  }

  void WriteDefinitions() {
    context_.WriteAsset("Layout", "LayoutDefinitions.xml", "<Layouts>" + joined_ + "</Layouts>");
  }

 private:
  void Add(pugi::xml_node element, const XmlFile& file, std::string_view packFolder) {
    const Location place = file.Where(element);
    const std::string tag = element.name();
    const std::string name = element.attribute("name").value();
    if (name.empty()) throw Error(place, "a layout, style or template needs a name");

    // Adds attributes to the loaded tree, so it must run before Text prints it.
    RecordPlaces(element, file, context_.Content());
    if (tag != "Style" && tag != "Template")
      return context_.WriteAsset(packFolder, name + ".xml", Text(element), place);

    // Tag and name form the key: a Style and a Template may share a name, but two Styles may not,
    // even in different folders.
    const auto [first, isNew] = defined_.emplace(tag + " '" + name + "'", place);
    if (!isNew) throw Error(place, first->first + " is already defined at " + first->second.ToString());
    joined_ += Text(element);
  }

  Context& context_;
  std::map<std::string, Location> defined_;
  std::string joined_;
};

}  // namespace

// The order of the folders decides the order of the joined definitions.
void BakeLayouts(Context& context) {
  LayoutBaker baker(context);
  baker.BakeFolder("layouts", "Layout");
  baker.BakeFolder("scenes", "Scene");
  baker.BakeFolder("effects", "Effect");
  baker.WriteDefinitions();
}

}  // namespace bake
