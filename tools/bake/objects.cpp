/*
 * Joins the lines of the object files with their table rows and turns each into a sprite and a
 * template. BakeObjects goes in passes over one map keyed by name: it reads the lines, checks that
 * no table row lacks one, adds the sprites, and only then writes the templates, since a template
 * may use another line's sprite and pivot. The first fault throws and ends the step.
 */
#include "bake/objects.h"

#include <fmt/format.h>

#include <set>

#include "bake/table_files.h"
#include "tables/table_data_mgr.h"

namespace bake {
namespace {

const std::set<std::string> kAttributes = {"id",         "name",       "picture", "count",   "hue",
                                           "saturation", "brightness", "badge",   "scale",   "figure",
                                           "rig",        "eggs",       "outline", "drawing", "top"};

ObjectLine ReadLine(const XmlFile& file, pugi::xml_node element) {
  ObjectLine line{.where = file.Where(element), .file = &file, .element = element};
  for (const pugi::xml_attribute attribute : element.attributes()) {
    if (!kAttributes.contains(attribute.name())) {
      throw Error(line.where, fmt::format("nothing uses the attribute '{}'", attribute.name()));
    }
  }
  if (element.name() == std::string_view("Decoration")) {
    line.name = line.Get("name");
    return line;
  }
  if (element.name() != std::string_view("Object")) throw Error(line.where, "expected <Object> or <Decoration>");
  line.name = line.Get("id");
  line.row = TableDataMgr::TryGetSingleMapObjectTableData(element.attribute("id").as_int());
  if (!line.row) throw Error(line.where, fmt::format("there is no MapObject row '{}'", line.name));
  return line;
}

void ReadLines(const Path& path, ObjectLines& lines) {
  // Each line keeps a pointer to its file and a node inside it. A deque leaves its elements in
  // place as it grows, where a vector would move them and break both.
  const XmlFile& file = lines.files.emplace_back(path);
  for (const pugi::xml_node element : file.Root().children()) {
    const ObjectLine line = ReadLine(file, element);
    const auto [first, isNew] = lines.byName.emplace(line.name, line);
    if (!isNew) {
      throw Error(line.where, fmt::format("{} already has a line at {}", line.name, first->second.where.ToString()));
    }
  }
}

}  // namespace

ObjectLines BakeObjects(Context& context, Library& library) {
  ObjectLines lines;
  const std::vector<Path> paths = context.Files("objects", ".xml");
  if (paths.empty()) return lines;

  const TableFiles tables(context);
  // Must stand before ReadLines and stay in scope until the templates are written, because
  // reading, checking and writing all query TableDataMgr.
  const ServedTables served(tables);
  for (const Path& path : paths) ReadLines(path, lines);
  for (const auto& row : TableDataMgr::GetAllMapObjectTableData()) {
    if (lines.byName.contains(std::to_string(row->id))) continue;
    throw Error(tables.Where("MapObjectTableData", row->id), fmt::format("{} has no line in content/objects", row->id));
  }

  for (auto& [name, line] : lines.byName) AddObjectSprites(line, library);
  for (const auto& [name, line] : lines.byName) {
    context.WriteAsset("Layout", name + ".xml", ObjectTemplate(line, lines), line.where);
  }
  return lines;
}

}  // namespace bake
