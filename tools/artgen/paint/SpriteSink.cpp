/*
 * Saves pictures under a root folder, remembers what was saved, and writes that record out as a
 * JSON manifest. Add and AddAnimation fill the lists in memory; WriteManifest only reads them, so
 * it belongs after the last of those calls. Frame names are checked there and not when an
 * animation is recorded.
 */
#include "paint/SpriteSink.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace artgen {

namespace fs = std::filesystem;

SpriteSink::SpriteSink(std::string root) : root_(std::move(root)) {}

void SpriteSink::Add(std::string_view group, std::string_view name, const Canvas& picture,
                     const SpriteInfo& info) {
    Entry e;
    e.name = std::string(group) + "/" + std::string(name);
    e.file = e.name + ".png";
    e.width = picture.Width();
    e.height = picture.Height();
    e.info = info;
    std::error_code ec;
    // The error code overload keeps a failure here from throwing; a picture that then cannot be
    // written is reported through SavePng.
    fs::create_directories(fs::path(root_) / std::string(group), ec);
    std::string error;
    if (!picture.SavePng((fs::path(root_) / e.file).string(), error)) {
        errors_.push_back(e.file + ": " + error);
        return;
    }
    // Replacing in place means Saved counts distinct names, not calls. The search needs e.name, so
    // e is moved only afterwards.
    auto same = std::find_if(sprites_.begin(), sprites_.end(),
                             [&](const Entry& o) { return o.name == e.name; });
    if (same != sprites_.end()) {
        *same = std::move(e);
    } else {
        sprites_.push_back(std::move(e));
    }
}

void SpriteSink::AddAnimation(std::string_view group, std::string_view name,
                              const std::vector<std::string>& frames, float fps, bool loop) {
    Animation a;
    a.name = std::string(group) + "/" + std::string(name);
    for (const std::string& f : frames) {
        // Frames arrive as bare names; the group prefix makes them match the keys under which Add
        // stores its entries.
        a.frames.push_back(std::string(group) + "/" + f);
    }
    a.fps = fps;
    a.loop = loop;
    animations_.push_back(std::move(a));
}

bool SpriteSink::WriteManifest(std::string& error) const {
    nlohmann::json sprites = nlohmann::json::object();
    for (const Entry& e : sprites_) {
        nlohmann::json j;
        j["file"] = e.file;
        j["width"] = e.width;
        j["height"] = e.height;
        j["pivot"] = {e.info.pivot.x, e.info.pivot.y};
        j["pixelsPerUnit"] = kPixelsPerUnit;
        if (e.info.border) {
            j["border"] = *e.info.border;
        }
        if (!e.info.mask.empty()) {
            // Reuses the entry's own prefix, slash included: mask "b" on the entry "g/a" becomes
            // "g/b".
            j["mask"] = e.name.substr(0, e.name.find('/') + 1) + e.info.mask;
        }
        if (!e.info.anchors.empty()) {
            nlohmann::json anchors = nlohmann::json::object();
            for (const auto& [key, at] : e.info.anchors) {
                // Moves the origin from the top-left corner to the pivot and turns y upwards. In a
                // 200 x 100 picture with pivot (0.5, 0), an anchor at (150, 20) gives 50 and 80
                // pixels, written as 0.5 and 0.8 units.
                const float x = (at.x - e.info.pivot.x * static_cast<float>(e.width));
                const float y = (static_cast<float>(e.height) - at.y) -
                                e.info.pivot.y * static_cast<float>(e.height);
                anchors[key] = {x / kPixelsPerUnit, y / kPixelsPerUnit};
            }
            j["anchors"] = anchors;
        }
        if (!e.info.tags.empty()) {
            j["tags"] = e.info.tags;
        }
        sprites[e.name] = j;
    }
    nlohmann::json animations = nlohmann::json::object();
    for (const Animation& a : animations_) {
        for (const std::string& f : a.frames) {
            // This runs before the file is opened, so an unknown frame leaves an existing
            // atlas.json untouched.
            if (!sprites.contains(f)) {
                error = "animation " + a.name + " names an unknown frame " + f;
                return false;
            }
        }
        animations[a.name] = {{"frames", a.frames}, {"fps", a.fps}, {"loop", a.loop}};
    }
    nlohmann::json doc;
    doc["pixelsPerUnit"] = kPixelsPerUnit;
    doc["pivotOrigin"] = "bottom-left";
    doc["sprites"] = sprites;
    doc["animations"] = animations;
    std::ofstream out(fs::path(root_) / "atlas.json", std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << "\n";
    // A failed open also leaves the stream in a failed state, so this one test covers it. The root
    // folder must exist by now; Add creates it.
    if (!out) {
        error = "cannot write atlas.json";
        return false;
    }
    return true;
}

}  // namespace artgen
