#pragma once
// Paints every picture of the game into a sprites folder and writes its manifest.

#include <string>
#include <vector>

namespace artgen {

class ArtBook {
public:
    // Paints all groups into `spritesDir` (created when missing) and writes atlas.json.
    // Returns the problems met (files that could not be written); empty on success.
    static std::vector<std::string> PaintAll(const std::string& spritesDir);
};

}  // namespace artgen
