// A layout file's content as plain data.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/attributes.h"

struct Element {
  std::string tag;
  std::string place;  ///< "file:line".
  Attributes::List attributes;
  std::vector<Element> children;
  /// The uses of templates whose text wrote it, the outermost first; empty for the layout's own elements.
  std::vector<int> templateUses;

  /// Logs an error for malformed text. Bake records each element's place; other text is named by `source`.
  static std::optional<Element> Parse(std::string_view xml, std::string_view source);

  /// Empty if absent.
  std::string_view Get(std::string_view name) const;
  void Set(std::string_view name, std::string value);
  /// Removes the attribute.
  std::optional<std::string> Take(std::string_view name);

  void Fail(std::string_view message) const;
};
