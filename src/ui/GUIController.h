#pragma once
// The one controller of the in-run display and the menu's numbers: the run's time as
// minutes and seconds (argument 1 minutes, argument 0 seconds), the best time, the cat's
// hearts in the run and in the profile, the run's coins, the boost icon, and the level
// panel, which it sets up once the player's data is there (1007) and animates when the menu
// is entered after a run. It fades in the menu's first page, shows the daily welcome on a
// new day (3000), raises OnNewRecord when the menu is entered after a record, and owns the
// developer panel (F1) whose fields edit the run's tuning.
//
// Placeholders until 1007: "..." for hearts and coins, ".." for both record arguments.
// The cat and its health are looked up every frame until they exist, so a display built
// before the cat simply skips the cat's fields. Every part is optional.
//
// The menu's hearts show the health the next run starts with (the profile's health, held to
// its maximum, as the cat takes it when a run starts); the pause shows the run's present
// health.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IGuiController.h"
#include "platform/bus/MessageBus.h"
#include "platform/events/CallbackList.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace game {

class GameController;
class LaserLineController;
class PlayersDB;
class ProgressionUI;

class GUIController : public platform::Component, public IGuiController {
public:
    // The preferences keys the developer panel tunes; its reset deletes exactly these.
    static constexpr std::string_view kTuningKeys[] = {
        "scrollSpeed", "horizontalSpeeded", "angleDelta", "rotationNominalSpeed", "enemyDuration"};
    static constexpr float kDefaultEnemyDuration = 2.0f;
    // The language the player chose last, applied when the screens are made ("Russian",
    // "English"); absent until a language button is pressed.
    static constexpr std::string_view kLanguageKey = "language";

    static GUIController* current;

    std::vector<platform::Handle<platform::UiImage>> menu1FadeIns;
    std::vector<platform::Handle<platform::Text>> menu1TextFadeIns;
    std::vector<platform::Handle<platform::Button>> menu1ButtonsFadeIn;
    std::vector<platform::Handle<platform::LocalizedText>> Score;
    platform::Handle<platform::LocalizedText> record;
    std::vector<platform::Handle<platform::Text>> profileHp;
    platform::Handle<platform::Text> ingameHp;
    std::vector<platform::Handle<platform::Text>> profileCoins;
    platform::Handle<platform::Text> ingameCoins;
    platform::Handle<platform::InputField> catVertSpeed;
    platform::Handle<platform::InputField> catHorizSpeed;
    platform::Handle<platform::InputField> laserNormRotSpeed;
    platform::Handle<platform::InputField> laserMaxAngles;
    platform::Handle<platform::InputField> multiplier;
    platform::Handle<platform::InputField> framerate;
    platform::Handle<platform::InputField> enemyDuration;
    platform::Handle<platform::Toggle> iddqd;
    platform::Handle<platform::Toggle> pathDebug;
    platform::Handle<platform::Toggle> pixelPerfectScroll;
    platform::Handle<platform::GameObject> debugPanel;
    platform::Handle<platform::GameObject> gameplaySettings;
    platform::Handle<platform::GameObject> DailyWelcomeScreen;
    platform::Handle<platform::UiImage> boostImage;
    platform::Handle<ProgressionUI> ProgressUI;
    std::shared_ptr<PlayersDB> playersDB;
    platform::Handle<GameController> game;
    platform::Handle<LaserLineController> laser;  // the first cat's when unset
    platform::PlainEvent OnNewRecord;

    platform::UiImage* BoostImage() const { return boostImage.Get(); }

    void InitUI();
    void OnMenu();
    void Menu1FadeIn(float delay);
    void ShowLevelAndProgress();
    void NewRecordAchieved();
    void OnNewDay();
    void Reset();
    void OnPause() override {}
    // The running bonus's icon in the boost image, or none.
    void ShowBoostImage(const platform::SpritePtr& icon) override;
    void HideBoostImage() override;
    void OnResetSettings();
    void OnRussian();
    void OnEnglish();
    // What OnRussian and OnEnglish do: switch, and keep the choice for the next start.
    static void ChooseLanguage(std::string_view name);

    void OnCatVertSpeedChanged(std::string_view text);
    void OnCatHorizSpeedChanged(std::string_view text);
    void OnLaserNormRotSpeedChanged(std::string_view text);
    void OnLaserMaxAngleChanged(std::string_view text);
    void OnMultiplierChanged(std::string_view) {}
    void OnFramerateChanged(std::string_view text);
    void OnEnemyDurationChanged(std::string_view text);
    void OnIDDQDChanged(bool on);
    void OnDebugChanged(bool on);
    void OnPixelPecrfectScrollChanged(bool on);

    bool Initialized() const { return initialized; }
    bool Fading() const { return fading; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    platform::Routine FadeTextToFullAlpha(float t, platform::Handle<platform::UiImage> image,
                                          float delay);
    platform::Routine FadeTextToFullAlpha(float t, platform::Handle<platform::Text> text,
                                          float delay);
    platform::Routine DelayedButtonEnable(float delay);
    platform::Routine RestartTweens(platform::Handle<platform::UiImage> image, float delay);
    platform::Routine CountDownShared();
    void RefreshDeveloperFields();
    void ShowNumbers();
    float EndAlpha(const void* element, float present);
    // Shows the value, or the last good one, in the field again.
    static void Restore(platform::InputField* field, std::string_view text);

    platform::Subscription newDay;
    platform::Subscription dataComplete;
    bool levelPanelReady = false;
    bool fadeCancelled = false;
    bool fading = false;
    float waitForTap = 0.0f;
    bool initialized = false;
    bool newRecordAchieved = false;
    // Each faded element's own end alpha, recorded the first time it fades: a second
    // fade-in started mid-fade must not take a partial alpha for the end.
    std::vector<std::pair<const void*, float>> endAlphas;
    // What the displays show, so they are written only when a number changes.
    int shownScore = -1;
    int shownRecord = -1;
    int shownInGameHp = -1000;
    int shownProfileHp = -1000;
    int shownCoins = -1000;
};

}  // namespace game
