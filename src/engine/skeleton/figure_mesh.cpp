/*
 * Turns each visible slot of a posed skeleton into a textured quad and adds it to the draw list in
 * slot order.
 */
#include "engine/skeleton/figure_mesh.h"

#include "engine/render/sprite.h"

void DrawFigure(DrawList& list, const SkeletonData& data, const std::vector<BonePose>& pose, float unitsPerPixel,
                const Mat4& toWorld, Material material) {
  static Mesh mesh;  // keeps its memory from slot to slot
  for (size_t i = 0; i < data.slots.size(); ++i) {
    const SkeletonData::Slot& slot = data.slots[i];
    const BonePose& bone = pose[slot.bone];
    // Sprites run parallel to the slots, by the same index.
    const Ref<Sprite>& sprite = data.Sprites()[i];
    if (!sprite || bone.alpha == 0) continue;
    mesh.Clear();
    // Alphas multiply: a tint of 0.5 on a bone of 0.5 gives 0.25.
    mesh.AddQuad(slot.Area(sprite->size), sprite->uv, slot.tint.WithAlpha(slot.tint.a * bone.alpha));
    for (Vertex& vertex : mesh.vertices) vertex.position = bone.ToFigure(vertex.position) * unitsPerPixel;
    material.texture = sprite->texture;
    list.Add(mesh, toWorld, material);
  }
}
