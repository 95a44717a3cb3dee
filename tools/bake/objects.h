// The lines of content/objects, each joined with what the tables and the art say about its object.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "bake/art/library.h"
#include "base/geometry.h"
#include "base/ref.h"

struct MapObjectTableData;

namespace bake {

struct ObjectLine {
  std::string Get(const char* attribute, const char* otherwise = "") const {
    return element.attribute(attribute).as_string(otherwise);
  }

  std::string name;  ///< Of its sprite and its template: the id, or a decoration's name.
  Location where;
  const XmlFile* file = nullptr;
  pugi::xml_node element;
  Ref<const MapObjectTableData> row;  ///< Empty for a decoration.

  std::string figure;  ///< Empty unless a figure of content/rigs shows it.
  std::string sprite;  ///< "Atlas/name".
  Rect picture{};      ///< What the sprite covers around the point where the object stands, in world units.
  Vec2 pivot{0};       ///< Where the sprite's pivot then is.
};

struct ObjectLines {
  std::deque<XmlFile> files;
  std::map<std::string, ObjectLine> byName;
};

/// Gives every object its sprite in `library`, unless the art has one, and writes its template. The result holds the
/// files that those sprites refer to.
ObjectLines BakeObjects(Context& context, Library& library);

/// Adds the line's sprites, and fills in what it says about them.
void AddObjectSprites(ObjectLine& line, Library& library);
/// The line's layout, made of the templates in content/layouts/map/map_objects.xml.
std::string ObjectTemplate(const ObjectLine& line, const ObjectLines& all);

}  // namespace bake
