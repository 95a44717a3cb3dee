// Paints the sprites of content/art and packs each folder into an atlas: PNG pages and a sprite list.
#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "bake/art/figures.h"
#include "bake/art/library.h"
#include "bake/art/packer.h"
#include "bake/objects.h"
#include "bake/steps.h"
#include "engine/assets/block_picture.h"
#include "engine/assets/sprite_atlas.h"

namespace bake {
namespace {

/// Part of every cache key. Raise it when the same recipe would come out differently.
constexpr int kPainterVersion = 1;

// One page of an atlas before it is drawn. The recipes are borrowed from the vectors that BakeArt
// holds. A corner is where the sprite's own first pixel goes, with the bleed outside it.
struct Page {
  std::string name;
  glm::ivec2 size;
  std::vector<std::pair<const Recipe*, glm::ivec2>> sprites;
};

std::vector<Recipe> ResolveAll(const Library& library, const Library::Definitions& sprites) {
  std::vector<Recipe> recipes;
  for (const auto& [name, definition] : sprites) {
    const glm::ivec2 size = recipes.emplace_back(Resolve(library, name, definition)).PixelSize();
    if (std::max(size.x, size.y) > kMaxSpriteSize) {
      throw Error(definition.where, fmt::format("is more than {} pixels across", kMaxSpriteSize));
    }
  }
  return recipes;
}

/// Appends the atlas's pages and returns its sprite list. Sprites that look alike share their pixels.
std::string LayOut(const std::string& atlas, const std::vector<Recipe>& recipes, std::vector<Page>& pages) {
  std::map<std::string, std::size_t> slots;
  std::vector<const Recipe*> distinct;
  std::vector<glm::ivec2> sizes;
  for (const Recipe& recipe : recipes) {
    // Keys k1, k2, k1 give slots 0 and 1 and two distinct recipes. The third is skipped here but
    // still gets its line in the list below.
    if (!slots.emplace(recipe.key, distinct.size()).second) continue;
    distinct.push_back(&recipe);
    sizes.push_back(recipe.PixelSize());
  }

  const Packing packing = Pack(sizes);
  // All atlases share the pages vector, while the packing counts from 0 for each atlas. If four
  // pages exist already, this atlas's page 1 is pages[5].
  const std::size_t firstPage = pages.size();
  std::string list;
  for (const glm::ivec2 size : packing.pageSizes) {
    pages.push_back({fmt::format("{}-{}", atlas, pages.size() - firstPage), size, {}});
    list += fmt::format("page|{}|{} {}\n", pages.back().name, size.x, size.y);
  }
  for (std::size_t slot = 0; slot < distinct.size(); ++slot) {
    // Pack was given the sizes in slot order, so places[slot] belongs to distinct[slot].
    pages[firstPage + packing.places[slot].page].sprites.emplace_back(distinct[slot], packing.places[slot].corner);
  }
  for (const Recipe& recipe : recipes) {
    const auto [page, corner] = packing.places[slots[recipe.key]];
    // The page number counts within the atlas, as in the page's name. Box, pivot and border are
    // the recipe's own, even where the pixels are shared.
    list += fmt::format("sprite|{}|{} {} {} {} {} {} {} {} {} {} {} {} {} {}\n", recipe.name, page, corner.x, corner.y,
                        recipe.PixelSize().x, recipe.PixelSize().y, recipe.root.box.x, recipe.root.box.y,
                        recipe.pivot.x, recipe.pivot.y, recipe.border[0], recipe.border[1], recipe.border[2],
                        recipe.border[3], recipe.pixelsPerUnit);
  }
  return list;
}

// The cache holds bare pixels without a header, so the size has to come from the recipe.
Bitmap PixelsOf(const Context& context, const Recipe& recipe) {
  const std::string bytes = context.Cached(fmt::format("sprite {} {}", kPainterVersion, recipe.key), [&] {
    const Bitmap bitmap = Paint(recipe);
    return std::string(reinterpret_cast<const char*>(bitmap.pixels.data()), std::span(bitmap.pixels).size_bytes());
  });
  Bitmap bitmap(recipe.PixelSize().x, recipe.PixelSize().y);
  std::memcpy(bitmap.pixels.data(), bytes.data(), std::min(bytes.size(), std::span(bitmap.pixels).size_bytes()));
  return bitmap;
}

// Clamping repeats the edge pixels outward: x = -1 reads column 0 and x = width reads the last
// column. The page must have kBleed pixels free on each side of the sprite.
void BlitWithBleed(const Bitmap& sprite, glm::ivec2 corner, Bitmap& page) {
  for (int y = -kBleed; y < sprite.height + kBleed; ++y) {
    for (int x = -kBleed; x < sprite.width + kBleed; ++x) {
      page.At(corner.x + x, corner.y + y) =
          sprite.At(std::clamp(x, 0, sprite.width - 1), std::clamp(y, 0, sprite.height - 1));
    }
  }
}

// Corners are included because a new packing changes the page even when its recipes stay the same.
// The name is left out, so pages with equal content share a cache entry.
std::string KeyOf(const Page& page) {
  std::string key = fmt::format("page {} {} {}", kPainterVersion, page.size.x, page.size.y);
  for (const auto& [recipe, corner] : page.sprites) key += fmt::format(" {} {} {}", recipe->key, corner.x, corner.y);
  return key;
}

std::string PngOf(const Context& context, const Page& page) {
  return context.Cached(KeyOf(page), [&] {
    Bitmap bitmap(page.size.x, page.size.y);
    // The workers write to one bitmap without a lock, which requires that sprites do not overlap,
    // bleed included.
    ParallelFor(page.sprites.size(), [&](std::size_t index) {
      const auto& [recipe, corner] = page.sprites[index];
      BlitWithBleed(PixelsOf(context, *recipe), corner, bitmap);
    });
    return bitmap.EncodePng();
  });
}

/// The page as the GPU keeps it, with its mipmap levels: made once here, so that the game only copies it.
std::string BlocksOf(const Context& context, const Page& page, const std::string& png) {
  return context.Cached(fmt::format("blocks {} {}", BlockPicture::kVersion, KeyOf(page)), [&] {
    return BlockPicture::Encode(Bitmap::Decode(png).value(), BlockPicture::kAtlasLevels).Serialized();
  });
}

}  // namespace

// Lays out all atlases first, then makes the pictures in parallel, then writes them one by one.
// WriteAsset changes the context's lists without a lock, so it stays outside the parallel part.
void BakeArt(Context& context) {
  Library library(context);
  AddFigureDrawings(context, library);
  const ObjectLines objects = BakeObjects(context, library);
  // Pages keep pointers to these recipes until the pictures are made. A deque leaves its elements
  // in place as it grows.
  std::deque<std::vector<Recipe>> recipes;
  std::vector<Page> pages;
  for (const auto& [atlas, sprites] : library.Atlases()) {
    context.WriteAsset("Atlas", atlas + ".txt",
                       LayOut(atlas, recipes.emplace_back(ResolveAll(library, sprites)), pages));
  }
  // Sized beforehand, so that each worker fills its own element and nothing moves.
  std::vector<std::string> pngs(pages.size()), blocks(pages.size());
  ParallelFor(pages.size(), [&](std::size_t index) {
    pngs[index] = PngOf(context, pages[index]);
    // Needs the PNG of the same page, so one task makes both in this order.
    blocks[index] = BlocksOf(context, pages[index], pngs[index]);
  });
  for (std::size_t index = 0; index < pages.size(); ++index) {
    context.WriteAsset(SpriteAtlas::kPageFolder, pages[index].name + ".png", pngs[index]);
    context.WriteAsset(SpriteAtlas::kBlockFolder, pages[index].name + ".bc3", blocks[index]);
  }
}

}  // namespace bake
