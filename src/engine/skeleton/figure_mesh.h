// The sprites of a posed figure as triangles.
#pragma once

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/skeleton/pose.h"

/// The material's texture is replaced by those of the sprites.
void DrawFigure(DrawList& list, const SkeletonData& data, const std::vector<BonePose>& pose, float unitsPerPixel,
                const Mat4& toWorld, Material material);
