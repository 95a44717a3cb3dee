// Everything in content/art by name: the sprites of each atlas and the drawings that they are made of.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "bake/art/recipe.h"
#include "bake/art/values.h"
#include "bake/context.h"

namespace bake {

/// A sprite or a drawing as it is written down.
struct Definition {
  std::string atlas;
  Location where;
  /// Its own attributes over those of its file.
  Attributes attributes;
  /// The attributes that it only has from its file.
  std::set<std::string> inherited;
  const XmlFile* file = nullptr;
  pugi::xml_node element;
  /// A PNG file that takes the place of the layers.
  std::string png;
};

class Library {
 public:
  using Definitions = std::map<std::string, Definition>;

  explicit Library(const Context& context);

  /// The sprites by atlas and name.
  const std::map<std::string, Definitions>& Atlases() const { return atlases_; }

  /// What `use="name"` means in an atlas: a drawing, a sprite of that atlas, or one of another ("Atlas/name").
  const Definition* Find(const std::string& name, const std::string& atlas) const;

  void AddRecipes(const std::string& atlas, const Path& path);
  void Add(const std::string& name, bool isSprite, Definition definition);

 private:
  void AddSvg(const std::string& atlas, const Path& path);
  void AddPng(const std::string& atlas, const Path& path);

  std::deque<XmlFile> files_;
  std::map<std::string, Definitions> atlases_;
  Definitions drawings_;
};

Attributes AttributesOf(pugi::xml_node element);

Recipe Resolve(const Library& library, const std::string& name, const Definition& sprite);

}  // namespace bake
