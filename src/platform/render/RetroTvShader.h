#pragma once
// "Hidden/RetroTV": an old television set. Material floats (all 0 = a plain copy):
//   "_Aberration"  chromatic aberration: red and blue split apart sideways by this fraction
//                  of the picture's width, red to the left (0.011, a hit flash, is 3 pixels
//                  each way at 540 wide)
//   "_Noise"       0..1 snow: grain added over the picture
//   "_Static"      0..1 a rolling bright band and flickering streaks
//   "_ScanLines"   0..1 how dark every third row is
//   "_Curvature"   0..1 how much the tube bulges (black rounded corners)
//   "_Vignette"    0..1 how dark the corners get
//   "_Time"        seconds; animates the grain and the static (same time, same picture)
//
// On the pixels (Process; where the renderer reads back cheaply): channel split, tube, scan
// lines, vignette and grain in one loop (RetroTvPixels; all of them 0 is an exact copy),
// then the static's band and streaks added on top. Elsewhere the same look is drawn with
// blend modes: three additive copies tinted red, green and blue, a warped triangle grid for
// the tube, a multiplied mask, a tiled noise texture and additive quads for the static.

#include <cstdint>

#include "platform/render/Shader.h"

namespace platform {

class RetroTvShader final : public Shader {
public:
    static constexpr std::string_view kAberration = "_Aberration";
    static constexpr std::string_view kNoise = "_Noise";
    static constexpr std::string_view kStatic = "_Static";
    static constexpr std::string_view kScanLines = "_ScanLines";
    static constexpr std::string_view kCurvature = "_Curvature";
    static constexpr std::string_view kVignette = "_Vignette";
    static constexpr std::string_view kTime = "_Time";

    std::string_view Name() const override { return "Hidden/RetroTV"; }
    void Render(const ShaderInput& in) const override;
    bool ProcessesPixels() const override { return true; }
    bool Process(const PixelInput& in) const override;

    // How far red and blue each move, in whole pixels, for a picture this wide.
    static int AberrationPixels(float magnitude, int width);

private:
    struct Settings {
        int shift;
        float curvature, scanLines, vignette, noise, staticAmount;
        double time;
        std::uint64_t frame;
        // Anything besides the static.
        bool Filtered() const {
            return shift != 0 || curvature > 0 || scanLines > 0 || vignette > 0 || noise > 0;
        }
    };
    static Settings Read(const Material& m, int width);
    // Everything but the static on the picture's pixels.
    static void Filter(Image& picture, const Settings& s, ShaderResources& resources);
    static void AddStatic(Image& picture, const Settings& s);
    static void DrawChannels(const ShaderInput& in, int shift, float curvature);
    static void DrawTube(const ShaderInput& in, int shift, float curvature);
    static void DrawMask(const ShaderInput& in, float scanLines, float vignette);
    static void DrawNoise(const ShaderInput& in, float noise, std::uint64_t frame);
    static void DrawStatic(const ShaderInput& in, const Settings& s);
};

}  // namespace platform
