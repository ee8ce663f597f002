/*
 * Runs the painters one after another on a single SpriteSink, which gathers their sprites and
 * errors, then has it write the manifest.
 */
#include "art/ArtBook.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "art/CatPainter.h"
#include "art/DecorPainter.h"
#include "art/DogPainter.h"
#include "art/EffectPainter.h"
#include "art/FurniturePainter.h"
#include "art/IconPainter.h"
#include "art/PickupPainter.h"
#include "art/RoomPainter.h"
#include "art/UiPainter.h"
#include "paint/SpriteSink.h"

namespace artgen {

std::vector<std::string> ArtBook::PaintAll(const std::string& spritesDir) {
    std::error_code ec;
    std::filesystem::create_directories(spritesDir, ec);
    SpriteSink sink(spritesDir);
    CatPainter::Paint(sink);
    RoomPainter::Paint(sink);
    DecorPainter::Paint(sink);
    FurniturePainter::Paint(sink);
    DogPainter::Paint(sink);
    PickupPainter::Paint(sink);
    EffectPainter::Paint(sink);
    UiPainter::Paint(sink);
    IconPainter::Paint(sink);
    std::vector<std::string> problems = sink.Errors();
    std::string error;
    // This comes after the last painter so that the manifest can cover every group. A failure is
    // added behind the sink's own errors, so one run returns both.
    if (!sink.WriteManifest(error)) {
        problems.push_back(error);
    }
    return problems;
}

}  // namespace artgen
