// Makes a copy look like its source: place, sorting, land sprites, interface rectangles.
#pragma once

#include <vector>

#include "base/handle.h"

class Node;
class RectTransform;

/// Each does nothing if a source or a copy is missing, or if two lists differ in length.
namespace CopyPropertiesModel {

/// World position, rotation and local scale, and then what the next three copy.
void CopyTransForm(Handle<Node> source, Handle<Node> copy);
void CopyTransForm(const std::vector<Handle<Node>>& sources, const std::vector<Handle<Node>>& copies);
void CopyLandTransForm(Handle<Node> source, Handle<Node> copy);
void CopyFightDefMapLandTransForm(Handle<Node> source, Handle<Node> copy);

/// The sorting of each active renderer that has the same name and place in both trees.
void CopyLayerData(const Node& source, const Node& copy);
/// The sprites of a piece of land, to a copy of the same template.
void CopyLand(const Node& source, const Node& copy);
void CopyFightDefMapLand(const Node& source, const Node& copy);

void CopyRectTransForm(Handle<RectTransform> source, Handle<RectTransform> copy);
void CopyRectTransFormList(const std::vector<Handle<RectTransform>>& sources,
                           const std::vector<Handle<RectTransform>>& copies);

}  // namespace CopyPropertiesModel
