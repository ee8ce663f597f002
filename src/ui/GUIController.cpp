/*
 * Copies the game's state into the screens and lets a developer panel edit it. Per-frame display
 * starts once InitUI has run, normally on the login-and-data message; after that, texts are
 * rewritten when a value differs from the one last shown. Panel edits go the other way: text is
 * parsed, then applied to the controller, cats, laser or preferences, and refused text gives way
 * to the present value where there is one. The menu fade is a group of routines started together,
 * sharing a delay counter and a cancel flag, and its last step calls OnMenu.
 */
#include "ui/GUIController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "cat/CatController.h"
#include "cat/CatHitEffect.h"
#include "cat/ICatHealth.h"
#include "cat/LaserLineController.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/Scrollable.h"
#include "data/PlayersDB.h"
#include "platform/app/Application.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/state/StateMachine.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"
#include "progression/DailyTaskManager.h"
#include "progression/ProgressionUI.h"
#include "store/PurchaseAvailable.h"
#include "ui/DeveloperNumber.h"

namespace game {

GUIController* GUIController::current = nullptr;

namespace {

// The default text form of a number: the shortest that reads back the same.
std::string NumberText(float value) {
    // The conversion writes no closing zero, so the string is cut at the end pointer. It also
    // ignores the locale, which keeps the text readable for DeveloperNumber::Float: 0.1f gives
    // "0.1", and 100000 gives the shorter "1e+05".
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
}

// The frame rate as the developer panel shows it: none set (-1, the platform's default)
// leaves the field empty, where its hint names the default.
std::string FrameRateText(int rate) {
    return rate > 0 ? std::to_string(rate) : std::string();
}

CatHitEffect* HitEffectOf(const CatController& cat) {
    return cat.gameObject().GetComponentInChildren<CatHitEffect>(true);
}

void SetAlpha(platform::UiImage& image, float a) {
    image.color.a = a;
}
void SetAlpha(platform::Text& text, float a) {
    platform::Color c = text.GetColor();
    c.a = a;
    text.SetColor(c);
}

}  // namespace

void GUIController::OnCreate() {
    // The player's language before any text is shown; a stored name no table has is
    // logged by the localization and leaves the language as it is.
    if (const std::string stored = platform::Preferences::GetString(kLanguageKey); !stored.empty())
        platform::Localization::Current().SetLanguage(stored);
    newDay = GameBus::SubscribeTo(DailyTaskManager::MSGNewDay,
                                  [this](const BaseMessage&) { OnNewDay(); });
    dataComplete = GameBus::SubscribeTo(GameController::MSGPLoginAndDataSequenceComplete,
                                        [this](const BaseMessage&) { InitUI(); });
    // Placeholders for the time before the data is there; ShowNumbers replaces them, and OnUpdate
    // does not call it until InitUI has run.
    for (const auto& t : profileHp)
        if (platform::Text* text = t.Get())
            text->SetText("...");
    for (const auto& t : profileCoins)
        if (platform::Text* text = t.Get())
            text->SetText("...");
    if (platform::LocalizedText* r = record.Get()) {
        r->SetArgument(0, "..");
        r->SetArgument(1, "..");
    }
}

void GUIController::OnStart() {
    current = this;
    // The end-of-edit handlers read the field's own text; the multiplier's does nothing
    // and the frame rate's is bound by the scene when it wants one.
    const auto bindField = [this](platform::Handle<platform::InputField>& field,
                                  void (GUIController::*handler)(std::string_view)) {
        if (platform::InputField* f = field.Get())
            f->onEndEdit.Add([this, handler](std::string_view text) { (this->*handler)(text); });
    };
    // The handlers wait for the end of an edit, so a half-typed "-" is not refused and overwritten
    // while someone is still typing.
    bindField(catVertSpeed, &GUIController::OnCatVertSpeedChanged);
    bindField(catHorizSpeed, &GUIController::OnCatHorizSpeedChanged);
    bindField(laserNormRotSpeed, &GUIController::OnLaserNormRotSpeedChanged);
    bindField(laserMaxAngles, &GUIController::OnLaserMaxAngleChanged);
    bindField(enemyDuration, &GUIController::OnEnemyDurationChanged);
    if (platform::Toggle* t = iddqd.Get())
        t->onValueChanged.Add([this](bool on) { OnIDDQDChanged(on); });
    if (platform::Toggle* t = pathDebug.Get())
        t->onValueChanged.Add([this](bool on) { OnDebugChanged(on); });
    if (platform::Toggle* t = pixelPerfectScroll.Get())
        t->onValueChanged.Add([this](bool on) { OnPixelPecrfectScrollChanged(on); });
}

void GUIController::OnDestroy() {
    // Clears the pointer only while it is this object's, so a newer controller that started before
    // this one was destroyed stays registered.
    if (current == this)
        current = nullptr;
}

void GUIController::InitUI() {
    // Opens the gate in OnUpdate. OnResetSettings calls this method again, so anything added here
    // must bear being repeated.
    initialized = true;
    RefreshDeveloperFields();
    // The level panel is set up once: setting it up again would add another reward
    // hand-out to one gauge fill.
    if (!levelPanelReady) {
        // If the panel or the controller is missing, the flag stays down and a later call tries
        // again.
        ProgressionUI* ui = ProgressUI.Get();
        GameController* gc = game.Get();
        if (ui != nullptr && gc != nullptr) {
            ui->Initialize(*gc);
            ui->Reset();
            levelPanelReady = true;
        }
    }
}

// Reads the live values back into the panel, since they can change outside it. A field whose
// source is missing, such as the cat's speed before there is a cat, keeps its text.
void GUIController::RefreshDeveloperFields() {
    GameController* gc = game.Get();
    CatController* cat = playersDB ? playersDB->FirstCat() : nullptr;
    if (gc != nullptr) {
        if (platform::InputField* f = catVertSpeed.Get())
            f->SetText(NumberText(gc->ScrollSpeed().y));
        if (platform::InputField* f = multiplier.Get())
            f->SetText(NumberText(gc->Multiplier()));
        // Set without notifying: otherwise merely showing the state would run OnDebugChanged,
        // which writes the mode and switches the debug panel.
        if (platform::Toggle* t = pathDebug.Get())
            t->SetIsOnWithoutNotify(gc->DebugMode);
    }
    // The laser the panel edits, when the scene did not name one: the first cat's.
    if (!laser && cat != nullptr)
        laser = cat->gameObject().GetComponentInChildren<LaserLineController>(true);
    if (cat != nullptr) {
        if (platform::InputField* f = catHorizSpeed.Get())
            f->SetText(NumberText(cat->HorizontalSpeed()));
        if (platform::Toggle* t = iddqd.Get()) {
            // The toggle mirrors the first cat alone, although OnIDDQDChanged writes to all of
            // them; a cat without a hit effect reads as off.
            const CatHitEffect* hit = HitEffectOf(*cat);
            t->SetIsOnWithoutNotify(hit != nullptr && hit->Immortal);
        }
    }
    if (LaserLineController* l = laser.Get()) {
        if (platform::InputField* f = laserNormRotSpeed.Get())
            f->SetText(NumberText(l->RotationNominalSpeed()));
        if (platform::InputField* f = laserMaxAngles.Get())
            f->SetText(NumberText(l->MaxAngle()));
    }
    if (platform::InputField* f = framerate.Get())
        f->SetText(FrameRateText(platform::Application::TargetFrameRate()));
    if (platform::Toggle* t = pixelPerfectScroll.Get())
        t->SetIsOnWithoutNotify(Scrollable::rountToPixel);
    if (platform::InputField* f = enemyDuration.Get())
        f->SetText(
            NumberText(platform::Preferences::GetFloat("enemyDuration", kDefaultEnemyDuration)));
}

void GUIController::OnUpdate() {
    if (!initialized)
        return;
    ShowNumbers();
    // The refresh follows whether the key opened or closed the panel, and also when no panel is
    // set.
    if (platform::Input::Current().KeyPressedThisFrame(platform::Key::F1)) {
        if (platform::GameObject* panel = gameplaySettings.Get())
            panel->SetActive(!panel->ActiveSelf());
        RefreshDeveloperFields();
    }
}

void GUIController::ShowNumbers() {
    GameController* gc = game.Get();
    if (gc == nullptr)
        return;
    const int score = gc->Score();
    // Comparing with the last shown value spares the texts a rebuild on frames where nothing
    // changed.
    if (score != shownScore) {
        shownScore = score;
        for (const auto& s : Score) {
            if (platform::LocalizedText* t = s.Get()) {
                // Argument 1 takes the whole sixties and argument 0 the remainder, without
                // padding: a score of 125 gives "2" and "5".
                t->SetArgument(1, std::to_string(score / 60));
                t->SetArgument(0, std::to_string(score % 60));
            }
        }
    }
    const int best = gc->HighScore();
    if (best != shownRecord) {
        shownRecord = best;
        if (platform::LocalizedText* t = record.Get()) {
            t->SetArgument(1, std::to_string(best / 60));
            t->SetArgument(0, std::to_string(best % 60));
        }
    }
    // The cat may come later than this display, and its health later than the cat: until
    // then the run shows the hearts it starts with and no coins picked up.
    CatController* cat = playersDB ? playersDB->FirstCat() : nullptr;
    const ICatHealth* health = cat != nullptr ? cat->CatHP() : nullptr;
    const int hp = health != nullptr ? health->HP() : gc->Profile().HP();
    // With no cat the in-game texts and their remembered values are left alone. A cat whose health
    // is not there yet shows the profile's health and zero coins.
    if (cat != nullptr) {
        const int coins = health != nullptr ? health->Coins() : 0;
        if (hp != shownInGameHp) {
            shownInGameHp = hp;
            if (platform::Text* t = ingameHp.Get())
                t->SetText(std::to_string(hp));
        }
        if (coins != shownCoins) {
            shownCoins = coins;
            if (platform::Text* t = ingameCoins.Get())
                t->SetText(std::to_string(coins));
        }
    }
    const platform::StateMachine* states = gc->StateMachine();
    const bool paused = states != nullptr && states->CurrentStateName() == "Pause";
    // In the pause the profile texts show the cat's health, so without a cat there is nothing to
    // show and they keep their last number.
    if (paused && cat == nullptr)
        return;
    // Outside the pause: what the next run starts with (the cat takes the profile's health,
    // held to the maximum), not the maximum the store could still fill up to.
    const int profile = paused ? hp : std::min(gc->Profile().HP(), gc->Profile().MaxHP());
    // Outside the pause, 7 health with a maximum of 5 arrives here as 5; in the pause the cat's
    // own number comes through uncapped.
    if (profile != shownProfileHp) {
        shownProfileHp = profile;
        for (const auto& h : profileHp)
            if (platform::Text* t = h.Get())
                t->SetText(std::to_string(profile));
    }
}

// Called at the end of the menu fade by DelayedButtonEnable. The progress animation needs a
// running time above zero, so a menu reached with a time of zero plays none.
void GUIController::OnMenu() {
    GameController* gc = game.Get();
    if (gc != nullptr && gc->TimeRunning() > 0.0f) {
        // The menu's reward hand-out may have started the same animation already.
        if (ProgressionUI* ui = ProgressUI.Get(); ui != nullptr && !ui->Animating())
            ui->AnimateProgress();
    }
    // The flag set by NewRecordAchieved waits here until the menu is up, and lowering it keeps the
    // next menu from announcing the same record again.
    if (newRecordAchieved) {
        OnNewRecord.Invoke();
        newRecordAchieved = false;
    }
}

void GUIController::ShowLevelAndProgress() {
    if (ProgressionUI* ui = ProgressUI.Get())
        ui->AnimateProgress();
}

void GUIController::NewRecordAchieved() {
    newRecordAchieved = true;
    platform::Log::Info("NewRecordAchieved!!");
}

void GUIController::OnNewDay() {
    if (platform::GameObject* w = DailyWelcomeScreen.Get())
        w->SetActive(true);
}

void GUIController::Reset() {
    HideBoostImage();
}

void GUIController::ShowBoostImage(const platform::SpritePtr& icon) {
    if (platform::UiImage* b = boostImage.Get()) {
        b->sprite = icon;
        b->gameObject().SetActive(true);
    }
}

void GUIController::HideBoostImage() {
    if (platform::UiImage* b = boostImage.Get())
        b->gameObject().SetActive(false);
}

void GUIController::OnResetSettings() {
    // Only the tuning this panel shows: the profile, coins, items and tasks live in memory
    // too, and deleting their keys under them would leave them half rewritten.
    // The cats keep their speed in memory: put the default back there, then drop the keys.
    if (playersDB) {
        for (CatController* cat : playersDB->GetCats())
            cat->SetHorizontalSpeed(UnitController::kDefaultHorizontalSpeed);
    }
    for (std::string_view key : kTuningKeys)
        platform::Preferences::DeleteKey(key);
    platform::Preferences::Flush();
    // Used here for its field refresh; levelPanelReady keeps a level panel that is already set up
    // from being set up twice.
    InitUI();
}

void GUIController::OnRussian() {
    ChooseLanguage("Russian");
}

void GUIController::OnEnglish() {
    ChooseLanguage("English");
}

void GUIController::ChooseLanguage(std::string_view name) {
    // A refused name leaves before the store, so the preference OnCreate reads at the next start
    // is written here only with an accepted name.
    if (!platform::Localization::Current().SetLanguage(name))
        return;
    platform::Preferences::SetString(kLanguageKey, name);
    platform::Preferences::Flush();
}

void GUIController::Restore(platform::InputField* field, std::string_view text) {
    if (field != nullptr)
        field->SetText(text);
}

// The number fields share this course: parse, stop if the target is missing, put the old value
// back on bad text, otherwise apply. Parsing is strict but sets no range: "2.5" and "-3" pass,
// while "2.5x" and an empty field do not.
void GUIController::OnCatVertSpeedChanged(std::string_view text) {
    GameController* gc = game.Get();
    const auto v = DeveloperNumber::Float(text);
    if (gc == nullptr)
        return;
    if (!v) {
        platform::Log::Warning("Developer panel: not a vertical speed");
        Restore(catVertSpeed.Get(), NumberText(gc->ScrollSpeed().y));
        return;
    }
    // The whole vector is replaced, so x and z become zero along with the new vertical speed.
    gc->SetScrollSpeed({0.0f, *v, 0.0f});
}

void GUIController::OnCatHorizSpeedChanged(std::string_view text) {
    const auto v = DeveloperNumber::Float(text);
    CatController* first = playersDB ? playersDB->FirstCat() : nullptr;
    if (!v) {
        platform::Log::Warning("Developer panel: not a horizontal speed");
        // The first cat stands for all when restoring; with no cat there is no value to put back,
        // and the refused text stays.
        if (first != nullptr)
            Restore(catHorizSpeed.Get(), NumberText(first->HorizontalSpeed()));
        return;
    }
    if (playersDB) {
        for (CatController* cat : playersDB->GetCats())
            cat->SetHorizontalSpeed(*v);
    }
}

void GUIController::OnLaserNormRotSpeedChanged(std::string_view text) {
    LaserLineController* l = laser.Get();
    const auto v = DeveloperNumber::Float(text);
    if (l == nullptr)
        return;
    if (!v) {
        platform::Log::Warning("Developer panel: not a laser speed");
        Restore(laserNormRotSpeed.Get(), NumberText(l->RotationNominalSpeed()));
        return;
    }
    l->SetRotationNominalSpeed(*v);
}

void GUIController::OnLaserMaxAngleChanged(std::string_view text) {
    LaserLineController* l = laser.Get();
    const auto v = DeveloperNumber::Float(text);
    if (l == nullptr)
        return;
    if (!v) {
        platform::Log::Warning("Developer panel: not a laser angle");
        Restore(laserMaxAngles.Get(), NumberText(l->MaxAngle()));
        return;
    }
    l->SetMaxAngle(*v);
}

void GUIController::OnIDDQDChanged(bool on) {
    if (!playersDB)
        return;
    // Reaches the cats listed at this moment; one that joins later is not changed by this call.
    for (CatController* cat : playersDB->GetCats()) {
        if (CatHitEffect* hit = HitEffectOf(*cat))
            hit->Immortal = on;
    }
}

void GUIController::OnFramerateChanged(std::string_view text) {
    // Empty text has to be caught before parsing, because the parser would refuse it and the
    // default could not be chosen from the panel.
    if (DeveloperNumber::Trim(text).empty()) {  // back to the platform's default
        platform::Application::SetTargetFrameRate(-1);
        return;
    }
    const auto v = DeveloperNumber::Int(text);
    // Whole positive numbers pass: "+60" sets 60, while "0", "-5" and "60.5" are refused. Zero and
    // below must stop here, since -1 means no set rate.
    if (!v || *v <= 0) {
        platform::Log::Warning("Developer panel: not a frame rate");
        Restore(framerate.Get(), FrameRateText(platform::Application::TargetFrameRate()));
        return;
    }
    platform::Application::SetTargetFrameRate(*v);
}

void GUIController::OnEnemyDurationChanged(std::string_view text) {
    const auto v = DeveloperNumber::Float(text);
    if (!v) {
        platform::Log::Warning("Developer panel: not a duration");
        Restore(enemyDuration.Get(), NumberText(platform::Preferences::GetFloat(
                                         "enemyDuration", kDefaultEnemyDuration)));
        return;
    }
    // Only the stored preference changes here. The key and fallback must stay the same as in
    // RefreshDeveloperFields, or the panel would show something other than what was saved.
    platform::Preferences::SetFloat("enemyDuration", *v);
    platform::Preferences::Flush();
}

void GUIController::OnDebugChanged(bool on) {
    if (GameController* gc = game.Get())
        gc->DebugMode = on;
    if (platform::GameObject* p = debugPanel.Get())
        p->SetActive(on);
}

void GUIController::OnPixelPecrfectScrollChanged(bool on) {
    // One static flag rather than a setting per object; it is not saved here.
    Scrollable::rountToPixel = on;
}

// Remembers the alpha an element had when first seen, which is the goal of its later fades too.
// Without it, a fade restarted midway would take the half-faded value as its goal: an image first
// seen at 0.8 and caught at 0.3 still ends at 0.8. The address serves purely as a key and is not
// dereferenced.
float GUIController::EndAlpha(const void* element, float present) {
    for (const auto& [e, a] : endAlphas) {
        if (e == element)
            return a;
    }
    endAlphas.emplace_back(element, present);
    return present;
}

void GUIController::Menu1FadeIn(float delay) {
    // A delay of exactly zero means no fade: with the flag up, the routines jump straight to the
    // end alpha.
    fadeCancelled = delay == 0.0f;
    fading = true;
    for (const auto& image : menu1FadeIns)
        StartRoutine(FadeTextToFullAlpha(1.0f, image, delay));
    // The extra second matches the fade time of 1.0 passed above, so a delay of 0.5 brings the
    // check at 1.5 seconds.
    for (const auto& image : menu1FadeIns)
        StartRoutine(RestartTweens(image, delay + 1.0f));
    for (const auto& text : menu1TextFadeIns)
        StartRoutine(FadeTextToFullAlpha(1.0f, text, delay));
    StartRoutine(DelayedButtonEnable(delay * 2.0f));
}

platform::Routine GUIController::FadeTextToFullAlpha(float t,
                                                     platform::Handle<platform::UiImage> image,
                                                     float delay) {
    platform::UiImage* i = image.Get();
    if (i == nullptr)
        co_return;
    // The goal must be taken before the next line clears the alpha, or a first fade would record
    // zero and the image would stay invisible.
    const float end = EndAlpha(i, i->color.a);
    SetAlpha(*i, 0.0f);
    // A tween still running on the image could write its colour against the fade; RestartTweens
    // sees to the hint afterwards.
    platform::TweenEngine::Main().Cancel(i);
    // This counter is a member that the other fades and the button routine also set and lower, so
    // a write by one of them changes the wait of all.
    waitForTap = delay;
    while (waitForTap > 0.0f) {
        waitForTap -= platform::Time::UnscaledDeltaTime();
        co_await platform::NextFrame{};
    }
    // The handle is resolved again after each suspension, because the image can be destroyed
    // between frames and the old pointer would then dangle.
    while ((i = image.Get()) != nullptr) {
        if (i->color.a >= end)
            co_return;
        if (fadeCancelled) {
            SetAlpha(*i, end);
            co_return;
        }
        // Alpha climbs by a fixed amount per frame, not by elapsed time: with a step of 0.02 and t
        // of 1, reaching 1 takes about 50 frames. The min keeps the last step from passing the
        // goal.
        SetAlpha(*i, std::min(end, i->color.a + platform::Time::FixedStep() / t));
        co_await platform::NextFrame{};
    }
}

// Follows the image version, but cancels no tweens and changes the colour through the text's
// accessors.
platform::Routine GUIController::FadeTextToFullAlpha(float t, platform::Handle<platform::Text> text,
                                                     float delay) {
    platform::Text* x = text.Get();
    if (x == nullptr)
        co_return;
    const float end = EndAlpha(x, x->GetColor().a);
    SetAlpha(*x, 0.0f);
    waitForTap = delay;
    while (waitForTap > 0.0f) {
        waitForTap -= platform::Time::UnscaledDeltaTime();
        co_await platform::NextFrame{};
    }
    while ((x = text.Get()) != nullptr) {
        if (x->GetColor().a >= end)
            co_return;
        if (fadeCancelled) {
            SetAlpha(*x, end);
            co_return;
        }
        SetAlpha(*x, std::min(end, x->GetColor().a + platform::Time::FixedStep() / t));
        co_await platform::NextFrame{};
    }
}

platform::Routine GUIController::DelayedButtonEnable(float delay) {
    // Buttons are blocked before the first wait, so a press cannot land on a menu that is still
    // fading in.
    for (const auto& b : menu1ButtonsFadeIn)
        if (platform::Button* button = b.Get())
            button->SetInteractable(false);
    waitForTap = delay;
    while (waitForTap > 0.0f) {
        waitForTap -= platform::Time::UnscaledDeltaTime();
        co_await platform::NextFrame{};
    }
    // The handles are resolved afresh, since a button may have gone during the wait.
    for (const auto& b : menu1ButtonsFadeIn)
        if (platform::Button* button = b.Get())
            button->SetInteractable(true);
    // Lowered before OnMenu, so whatever that call sets off already finds the fade finished.
    fading = false;
    OnMenu();
}

platform::Routine GUIController::RestartTweens(platform::Handle<platform::UiImage> image,
                                               float delay) {
    // Waits in real seconds, so a slowed or frozen game clock does not hold the check back.
    co_await platform::WaitForRealSeconds{delay};
    if (platform::UiImage* i = image.Get()) {
        if (auto* hint = i->gameObject().GetComponent<PurchaseAvailable>())
            hint->Check();
    }
}

}  // namespace game
