#include "engine/layout/builder.h"

#include "base/debug.h"
#include "engine/scene/layers.h"

namespace {

struct BuiltNode {
  Handle<Node> node;
  Attributes attributes;
};

void ReadTransform(Node& node, Attributes& attributes) {
  if (Vec3 position{0}; attributes.Read("position", position)) node.SetLocalPosition(position);
  if (Vec3 scale{1}; attributes.Read("scale", scale)) node.SetLocalScale(scale);
  if (const auto aboutZ = Strings::Parse<float>(attributes.Find("rotation").value_or(""))) {
    node.SetLocalRotation({0, 0, *aboutZ});
  } else if (Vec3 rotation{0}; attributes.Read("rotation", rotation)) {
    node.SetLocalRotation(rotation);
  }
}

bool HasComponent(const Node& node, const ComponentType* type) {
  return std::ranges::any_of(node.OwnedComponents(), [type](const auto& owned) { return &owned->Type() == type; });
}

void AddComponents(Node& node, const Element& element, Attributes& attributes) {
  const ComponentType* rectTransform = ComponentType::Find("RectTransform");
  if (HasComponent(*node.Parent(), rectTransform)) node.AddComponent(*rectTransform);

  const std::string names = Format("{0} {1} {2}", element.tag == "Node" ? "" : element.tag,
                                   attributes.Find("with").value_or(""), attributes.Find("script").value_or(""));
  for (const std::string& name : Strings::Words(names)) {
    const ComponentType* type = ComponentType::Find(name);
    if (!type) {
      attributes.Fail(Format("'{0}' is neither a template nor a registered component", name));
    } else if (!HasComponent(node, type)) {
      node.AddComponent(*type);
    }
  }
}

void CreateNodes(const Element& element, Node& parent, std::vector<BuiltNode>& built) {
  const Handle<Node> node = Node::Create(element.tag, parent);
  Attributes attributes(*node, element.place, element.attributes);
  if (const auto name = attributes.Find("name")) node->SetName(std::string(*name));
  if (const auto layer = attributes.Find("layer")) node->SetLayer(Layers::FromName(*layer));
  if (bool active = true; attributes.Read("active", active)) node->SetActive(active);
  AddComponents(*node, element, attributes);
  ReadTransform(*node, attributes);

  built.push_back({node, std::move(attributes)});
  for (const Element& child : element.children) CreateNodes(child, *node, built);
}

}  // namespace

Handle<Node> BuildTree(const Element& root, Node& holder) {
  std::vector<BuiltNode> built;
  CreateNodes(root, holder, built);
  for (auto& [node, attributes] : built) {
    // By index: reading attributes may add components.
    for (std::size_t i = 0; i < node->OwnedComponents().size(); ++i) {
      Component& component = *node->OwnedComponents()[i];
      Debug::Contain([&] {
        component.BindFields(attributes);
        component.ReadAttributes(attributes);
      });
      attributes.ReportBound();
    }
    attributes.ReportUnread();
  }
  return built.front().node;
}
