// Resolves a layout's styles, templates, repeats and conditions, leaving one element per node.
#pragma once

#include <functional>
#include <map>

#include "engine/layout/element.h"

class Expander {
 public:
  using FindLayout = std::function<std::optional<Element>(std::string_view name)>;

  explicit Expander(FindLayout findLayout) : findLayout_(std::move(findLayout)) {}

  /// Learns a `Style` or `Template`; false for any other element.
  bool Define(const Element& definition);

  std::vector<Element> Expand(const Element& element) const;

 private:
  struct Scope;

  void Expand(const Element& element, const Scope& scope, std::vector<Element>& results) const;
  void ExpandOnce(const Element& element, const Scope& scope, std::vector<Element>& results) const;
  void ApplyStyles(Element& element, std::string_view names, int depth = 0) const;
  std::optional<Element> FindTemplate(std::string_view name, bool orLayout) const;
  void Instantiate(const Element& definition, Element use, const Scope& outer, std::vector<Element>& results) const;

  FindLayout findLayout_;
  std::map<std::string, Element, std::less<>> styles_;
  std::map<std::string, Element, std::less<>> templates_;
};
