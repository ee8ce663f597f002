/*
 * Checks the pickup records once they have been read, and looks pickups up by name. Check walks
 * the pickups, then the crossing row, the laser and last the names used by the loot programmes,
 * appending one message per broken rule to the caller's list. It changes no record and does not
 * stop at the first problem, so one pass reports faults from all four parts. Because a failed rule
 * does not end the pass, later steps guard their own indexing instead of relying on earlier
 * checks. The lookup serves both the boxes' contents and the loot names.
 */
#include "scene/content/PickupsFile.h"

#include <algorithm>
#include <cmath>

#include "scene/content/LootFile.h"
#include "scene/content/RunSettingsFile.h"

namespace game::content {

namespace {

// Turns a broken rule into a message carrying the pickups file's name. It keeps only a reference
// to the caller's list, so that list must outlive it.
class Checker {
public:
    explicit Checker(std::vector<std::string>& errors) : errors_(errors) {}

    void Fail(const std::string& field, const std::string& what) {
        errors_.push_back(std::string(PickupsFile::kFile) + ": " + field + ": " + what);
    }
    void Range(const std::string& field, float v, float lo, float hi) {
        // The finite test is needed because NaN compares false with both bounds and would
        // otherwise pass. Both bounds are themselves allowed.
        if (!std::isfinite(v) || v < lo || v > hi)
            Fail(field, "must be from " + Text(lo) + " to " + Text(hi) + ", not " + Text(v));
    }
    void Range(const std::string& field, int v, int lo, int hi) {
        if (v < lo || v > hi)
            Fail(field, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) +
                            ", not " + std::to_string(v));
    }
    // A width and a height, each above 0 and at most max.
    void Size(const std::string& field, const std::vector<float>& v, float max) {
        // The early return keeps the loop below from reading past a shorter list; a longer one is
        // refused too.
        if (v.size() != 2) {
            Fail(field, "needs two numbers");
            return;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            if (!std::isfinite(v[i]) || v[i] <= 0.0f || v[i] > max)
                Fail(field + "[" + std::to_string(i) + "]",
                     "must be above 0 and at most " + Text(max) + ", not " + Text(v[i]));
        }
    }

private:
    // Shortens a number for a message: 0.01 prints as "0.010000" and becomes "0.01", while 100
    // goes through "100." to "100". The zeros of a whole number survive because stripping stops at
    // the point.
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }
    std::vector<std::string>& errors_;
};

bool KnownKind(std::string_view kind) {
    for (std::string_view k : {"coin", "health", "speed", "loot", "box", "dog"}) {
        if (k == kind)
            return true;
    }
    return false;
}

}  // namespace

// Linear search in which the first of several equal names wins. The pointer goes into the pickups
// list, so it is valid only until that list changes. Null means no such name.
const PickupsFile::Pickup* PickupsFile::Find(std::string_view name) const {
    for (const Pickup& p : pickups) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

void PickupsFile::Check(const LootFile& loot, const RunSettingsFile& run,
                        std::vector<std::string>& errors) const {
    Checker c(errors);
    c.Range("collectorRadius", collectorRadius, 0.01f, 1.0f);
    if (pickups.size() > kMaxPickups)
        c.Fail("pickups", "at most " + std::to_string(kMaxPickups) + " templates");
    // Entries past the maximum are covered by the single message above and not checked one by one,
    // which also bounds the pairwise name comparison below.
    for (std::size_t i = 0; i < pickups.size() && i < kMaxPickups; ++i) {
        const Pickup& p = pickups[i];
        const std::string at = "pickups[" + std::to_string(i) + "]";
        if (p.name.empty())
            c.Fail(at + ".name", "a pickup needs a name");
        // Compares with earlier entries only, so the later duplicate is the one reported; a third
        // use of a name is reported twice, once for each predecessor. Empty names already have
        // their own message.
        for (std::size_t j = 0; j < i; ++j) {
            if (!p.name.empty() && pickups[j].name == p.name)
                c.Fail(at + ".name", "'" + p.name + "' is named twice");
        }
        if (!KnownKind(p.kind)) {
            c.Fail(at + ".kind", "no pickup kind '" + p.kind + "'");
            // The remaining rules depend on the kind, so an unknown one ends the checks for this
            // entry.
            continue;
        }
        // A coin, the sausage and the loot factor give at least 1; a speed change may slow
        // the game, but never to a standstill or backwards (-10 tenths would stop it).
        if (p.kind == "speed")
            c.Range(at + ".amount", p.amount, -9, 9);
        else if (p.kind == "loot")
            c.Range(at + ".amount", p.amount, 1, 10);
        else if (p.kind != "box" && p.kind != "dog")
            c.Range(at + ".amount", p.amount, 1, kMaxAmount);
        c.Range(at + ".duration", p.duration, 0.0f, kMaxDuration);
        // Zero passes the range above for the other kinds, but not for a dog.
        if (p.kind == "dog" && !(p.duration > 0.0f))
            c.Fail(at + ".duration", "a dog's chase needs a duration above 0");
        c.Size(at + ".size", p.size, kMaxSize);
        c.Size(at + ".collider", p.collider, kMaxSize);
        c.Size(at + ".numberSize", p.numberSize, kMaxSize);
        // A coin needs exactly two pictures, other kinds may have none, one or two. A coin with
        // three gets both messages.
        if (p.kind == "coin" && p.numbers.size() != 2)
            c.Fail(at + ".numbers", "a coin needs its single and its doubled number picture");
        if (p.numbers.size() > 2)
            c.Fail(at + ".numbers", "at most two pictures");
        if (p.clips.size() > kMaxClips)
            c.Fail(at + ".clips", "at most " + std::to_string(kMaxClips) + " clips");
        if (p.frames.size() > 32)
            c.Fail(at + ".frames", "at most 32 frames");
        c.Range(at + ".bounce", p.bounce, 0.0f, 0.5f);
        c.Range(at + ".bouncePeriod", p.bouncePeriod, 0.05f, 10.0f);
        if (p.kind == "box") {
            // The lookup covers the whole list, so a box may stand before the pickup it holds.
            // Refusing boxes and dogs as contents rules out nesting and a box that holds itself.
            const Pickup* inside = Find(p.content);
            if (inside == nullptr)
                c.Fail(at + ".content", "no pickup '" + p.content + "'");
            else if (inside->kind == "box" || inside->kind == "dog")
                c.Fail(at + ".content",
                       "a box holds a coin, a sausage or a boost, not '" + p.content + "'");
        }
        if (p.kind == "dog") {
            // The cat runs screenY of the view's height above its bottom edge.
            const float below = run.cat.screenY * 2.0f * run.camera.orthographicSize;
            // The size may have failed its check above, so its height is read only if present.
            // With screenY 0.25, orthographicSize 1 and a dog 0.18 high, the cat is 0.5 above the
            // edge and the chase distance may reach 0.5 - 0.09 = 0.41. The max keeps the upper
            // bound from dropping under the lower one.
            const float half = p.size.size() >= 2 ? p.size[1] * 0.5f : 0.0f;
            c.Range(at + ".chaseDistance", p.chaseDistance, 0.1f, std::max(0.1f, below - half));
            c.Range(at + ".wakeRadius", p.wakeRadius, 0.01f, 1.0f);
            if (p.breed != "beagle" && p.breed != "dalmatian")
                c.Fail(at + ".breed", "no breed '" + p.breed + "'");
        }
    }

    c.Range("crossing.start", crossing.start, -3.0f, 3.0f);
    c.Range("crossing.end", crossing.end, -3.0f, 3.0f);
    // Written as a negated comparison so that NaN fails as well; the two tests on the screen edge
    // below do the same.
    if (!(std::abs(crossing.end - crossing.start) >= 0.1f))
        c.Fail("crossing.end", "the two sides must stand apart");
    // The row ends where its last dog is off a portrait screen (beyond the walls of the
    // room too): a dog left at the end of its run stands there until its room is gone.
    const float offScreen = run.camera.orthographicSize * 9.0f / 16.0f +
                            (crossing.dogSize.empty() ? 0.0f : crossing.dogSize[0] * 0.5f);
    // Half the width of a 9:16 view plus half a dog: with orthographicSize 1 and a dog 0.3 wide
    // the limit is 0.5625 + 0.15 = 0.7125, so the default sides at -1.25 and 1.25 pass. At size 2
    // it is 1.275 and they would be refused. Together the two tests also fix start as the negative
    // side.
    if (!(crossing.start <= -offScreen))
        c.Fail("crossing.start",
               "the row must end off the screen, at -" + std::to_string(offScreen) + " or below");
    if (!(crossing.end >= offScreen))
        c.Fail("crossing.end",
               "the row must end off the screen, at " + std::to_string(offScreen) + " or above");
    if (crossing.slots.size() != 3)
        c.Fail("crossing.slots", "three dog slots");
    // The second bound keeps a list of the wrong length from adding messages beyond the three
    // slots.
    for (std::size_t i = 0; i < crossing.slots.size() && i < 3; ++i)
        c.Range("crossing.slots[" + std::to_string(i) + "]", crossing.slots[i], -1.0f, 1.0f);
    if (crossing.breeds.empty() || crossing.breeds.size() > 3)
        c.Fail("crossing.breeds", "one to three breeds");
    for (std::size_t i = 0; i < crossing.breeds.size() && i < 3; ++i) {
        if (crossing.breeds[i] != "beagle" && crossing.breeds[i] != "dalmatian")
            c.Fail("crossing.breeds[" + std::to_string(i) + "]",
                   "no breed '" + crossing.breeds[i] + "'");
    }
    c.Size("crossing.dogSize", crossing.dogSize, kMaxSize);
    c.Size("crossing.collider", crossing.collider, kMaxSize);
    c.Range("crossing.fps", crossing.fps, 1.0f, 60.0f);

    c.Range("laser.distance", laser.distance, 0.05f, 2.0f);
    c.Range("laser.roomWallOffset", laser.roomWallOffset, 0.0f, 1.0f);
    c.Range("laser.dotSize", laser.dotSize, 0.01f, 1.0f);
    c.Range("laser.trail", laser.trail, 0, static_cast<int>(kMaxTrail));
    c.Range("laser.trailAcceleration", laser.trailAcceleration, 0.1f, 200.0f);
    c.Range("laser.trailSize", laser.trailSize, 0.01f, 1.0f);
    if (laser.curve.empty() || laser.curve.size() > 8)
        c.Fail("laser.curve", "one to eight values");
    for (std::size_t i = 0; i < laser.curve.size() && i < 8; ++i)
        c.Range("laser.curve[" + std::to_string(i) + "]", laser.curve[i], 0.0f, 10.0f);
    c.Range("laser.bodyAngle", laser.bodyAngle, 0.0f, 100.0f);
    c.Range("laser.headAngle", laser.headAngle, 0.0f, 100.0f);

    // Every pickup the loot programmes name must be here.
    const auto named = [&](const std::string& field, const std::string& name) {
        if (!name.empty() && Find(name) == nullptr)
            errors.push_back("Loot.json: " + field + ": no pickup '" + name + "' in " +
                             std::string(kFile));
    };
    for (std::size_t s = 0; s < loot.sequences.size(); ++s) {
        const auto& seq = loot.sequences[s];
        const std::string at = "sequences[" + std::to_string(s) + "]";
        for (std::size_t k = 0; k < seq.items.size(); ++k) {
            for (std::size_t n = 0; n < seq.items[k].lootPrefabs.size(); ++n)
                named(
                    at + ".items[" + std::to_string(k) + "].lootPrefabs[" + std::to_string(n) + "]",
                    seq.items[k].lootPrefabs[n]);
        }
        // FillKorobPrefab is not looked up, since it names furniture rather than a pickup.
        named(at + ".KolbasaKorobPrefab", seq.KolbasaKorobPrefab);
        for (std::size_t n = 0; n < seq.BoostKorobPrefabs.size(); ++n)
            named(at + ".BoostKorobPrefabs[" + std::to_string(n) + "]", seq.BoostKorobPrefabs[n]);
    }
}

}  // namespace game::content
