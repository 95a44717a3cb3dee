#include "engine/layout/builder.h"

#include <functional>
#include <map>
#include <set>

#include "base/debug.h"
#include "base/type_name.h"
#include "engine/scene/layers.h"

namespace {

struct BuiltNode {
  Handle<Node> node;
  Attributes attributes;
  bool named;                            ///< Not merely after its element.
  const std::vector<int>* templateUses;  ///< Those of the element that made it.
};

/// A handle that a component filled by its field's name alone.
struct BindingByName {
  std::size_t asker;
  std::string component;
  std::string field;
  const Node* found;
};

/// Whether the text that wrote `inner` is that of `outer` or one around it, and not a template's that `outer` uses.
bool WrittenAround(const BuiltNode& inner, const BuiltNode& outer) {
  const std::vector<int>& theirs = *inner.templateUses;
  const std::vector<int>& own = *outer.templateUses;
  return theirs.size() <= own.size() && std::equal(theirs.begin(), theirs.end(), own.begin());
}

/// A field found by its name alone should find a node that was named so, not one called after its element; and a
/// template's part should not take the place of the node that the view itself names so. Another view below the one
/// that asks, such as a list's cell, keeps its nodes to itself.
void CheckBindingsByName(const std::vector<BuiltNode>& built, const std::vector<BindingByName>& bindings) {
  if (bindings.empty()) return;
  std::map<const Node*, std::size_t> indexOf;
  for (std::size_t i = 0; i < built.size(); ++i) indexOf.emplace(built[i].node.Get(), i);
  std::set<const Node*> views;
  for (const BindingByName& binding : bindings) views.insert(built[binding.asker].node.Get());

  for (const auto& [askerIndex, component, field, found] : bindings) {
    const auto targetIndex = indexOf.find(found);
    if (targetIndex == indexOf.end()) continue;  // made by a component, not by the layout
    const BuiltNode& asker = built[askerIndex];
    const BuiltNode& target = built[targetIndex->second];
    if (!target.named) {
      asker.attributes.Warn(Format("{0}'s field '{1}' takes {2}, which is only called after its element: name it",
                                   component, field, found->Path()));
      continue;
    }
    if (WrittenAround(target, asker)) continue;
    const Node* own = nullptr;
    const std::function<void(const Node&)> visit = [&](const Node& node) {
      if (own || (&node != asker.node.Get() && views.contains(&node))) return;
      const auto known = indexOf.find(&node);
      if (&node != found && known != indexOf.end() && Strings::EqualsIgnoringCase(node.Name(), field) &&
          built[known->second].named && WrittenAround(built[known->second], asker)) {
        own = &node;
      }
      for (const Handle<Node>& child : node.Children()) visit(*child);
    };
    visit(*asker.node);
    if (own) {
      asker.attributes.Warn(Format("{0}'s field '{1}' takes {2}, a template's part, before its own {3}", component,
                                   field, found->Path(), own->Path()));
    }
  }
}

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
  const bool named = attributes.Has("name");
  AddComponents(*node, element, attributes);
  ReadTransform(*node, attributes);

  built.push_back({node, std::move(attributes), named, &element.templateUses});
  for (const Element& child : element.children) CreateNodes(child, *node, built);
}

}  // namespace

Handle<Node> BuildTree(const Element& root, Node& holder) {
  std::vector<BuiltNode> built;
  CreateNodes(root, holder, built);
  std::vector<BindingByName> bindingsByName;
  for (std::size_t asker = 0; asker < built.size(); ++asker) {
    Node& node = *built[asker].node;
    Attributes& attributes = built[asker].attributes;
    // By index: reading attributes may add components.
    for (std::size_t i = 0; i < node.OwnedComponents().size(); ++i) {
      Component& component = *node.OwnedComponents()[i];
#ifndef NDEBUG
      attributes.OnFoundByName([&, asker](std::string_view field, const Node& found) {
        bindingsByName.push_back({asker, TypeName(typeid(component)), std::string(field), &found});
      });
#endif
      Debug::Contain([&] {
        component.BindFields(attributes);
        component.ReadAttributes(attributes);
      });
      attributes.ReportBound();
    }
    attributes.ReportUnread();
  }
  CheckBindingsByName(built, bindingsByName);
  return built.front().node;
}
