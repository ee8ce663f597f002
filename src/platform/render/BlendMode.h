#pragma once
// How a drawn picture combines with what is already on the target.

namespace platform {

enum class BlendMode {
    Alpha,     // ordinary transparency: src * a + dst * (1 - a)
    Additive,  // light: dst + src * a (flashes, glows)
    Multiply,  // shade: dst * src (shadows, colour filters)
    None,      // replaces the target, alpha included (copies between render targets)
};

}  // namespace platform
