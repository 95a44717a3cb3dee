// Packs the assets that have changed since a release as a hot update.
#include <cstdlib>
#include <iostream>

#include "packer/packer.h"

int main(int argc, char** argv) try {
  if (argc != 4 || !std::filesystem::is_directory(argv[1])) {
    std::cerr << "usage: pack-bundles SHIPPED_PACK CURRENT_PACK SITE_FOLDER\n";
    return EXIT_FAILURE;
  }
  for (const std::string& bundle : packer::PackUpdate(argv[1], argv[2], argv[3])) std::cout << bundle << '\n';
  return EXIT_SUCCESS;
} catch (const std::exception& failure) {
  std::cerr << "pack-bundles: " << failure.what() << '\n';
  return EXIT_FAILURE;
}
