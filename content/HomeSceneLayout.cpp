#include "content/HomeSceneLayout.h"

#include <string>

#include "content/HomeArt.h"
#include "content/LevelSceneLayout.h"
#include "content/LoadingBarLayout.h"
#include "content/PopupTemplates.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/Theme.h"
#include "core/AnimatedButton.h"
#include "core/SceneTransition.h"
#include "core/SoundSetup.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationClips.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/common/Loader.h"
#include "game/common/SceneNames.h"
#include "game/popups/AlertPopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/HomeScene.h"

// Settings of the build (CMake cache variables of the same names).
#ifndef M3_GAME_MAKER
#define M3_GAME_MAKER "Tavrel Games"
#endif
#ifndef M3_PUBLISHED_YEAR
#define M3_PUBLISHED_YEAR "2026"
#endif
#ifndef M3_STORE_ADDRESS
#define M3_STORE_ADDRESS "market://details?id=com.tavrel.sweetcascade"
#endif

namespace Tavrel::Content {

using namespace Engine;
using Game::Scenes::HomeScene;

const char* const kAboutText = "Sweet Cascade by " M3_GAME_MAKER "\nPublished in " M3_PUBLISHED_YEAR;
const char* const kStoreAddress = M3_STORE_ADDRESS;

namespace {

constexpr float kCanvasAspect = 1080.0f / 1920.0f;
// The map is a short hop: the loading bar shows this long before it builds the map.
constexpr float kToMapSeconds = 0.4f;

// Flies its object in when the scene starts: from `offset` away, or growing from nothing.
class Entrance : public Behaviour {
public:
    float delay = 0.0f;
    float seconds = 0.5f;
    Vec2 offset{};
    bool grow = false;

    void Start() override {
        Transform& t = gameObject->transform;
        Tweens& tweens = GetWorld().tweens;
        restScale = t.localScale;
        restPosition = t.localPosition;
        if (grow) {
            t.localScale = restScale * 0.01f;
            tweens.Scale(gameObject, restScale, seconds).SetEase(Ease::OutBack).SetDelay(delay);
        }
        if (Moves()) {
            t.localPosition = restPosition + offset;
            tweens.MoveLocal(gameObject, restPosition, seconds).SetEase(Ease::OutBack).SetDelay(delay);
        }
    }

    // The way back out, quicker, as the scene is left.
    void Leave() {
        Tweens& tweens = GetWorld().tweens;
        tweens.Cancel(gameObject);
        const float out = seconds * 0.6f;
        if (grow) tweens.Scale(gameObject, restScale * 0.01f, out).SetEase(Ease::InBack);
        if (Moves()) tweens.MoveLocal(gameObject, restPosition + offset, out).SetEase(Ease::InBack);
    }

private:
    bool Moves() const { return offset.x != 0.0f || offset.y != 0.0f; }

    Vec2 restScale{1.0f, 1.0f};
    Vec2 restPosition{};
};

Entrance* FlyIn(GameObject* object, float delay, Vec2 offset, bool grow = false, float seconds = 0.5f) {
    auto* entrance = object->AddComponent<Entrance>();
    entrance->delay = delay;
    entrance->offset = offset;
    entrance->grow = grow;
    entrance->seconds = seconds;
    return entrance;
}

// A slow float up and down, for the sweets around the title.
std::shared_ptr<const AnimationClip> Bob(float height, float seconds) {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = seconds;
    clip->loop = true;
    // A sweet drifts a few pixels a second: fifteen steps a second (on the beat of the
    // title's breathing) look the same as sixty.
    clip->framesPerSecond = 15.0f;
    clip->Add(AnimatedProperty::OffsetY, {{0.0f, 0.0f}, {seconds * 0.5f, height, Ease::InOutSine}, {seconds, 0.0f, Ease::InOutSine}});
    clip->Add(AnimatedProperty::Rotation, {{0.0f, -4.0f}, {seconds * 0.5f, 4.0f, Ease::InOutSine}, {seconds, -4.0f, Ease::InOutSine}});
    return clip;
}

// The title's and Play's gentle breathing: the engine's pulse, stepped twenty times a
// second (on every tenth of a second it shows what it would at thirty).
std::shared_ptr<const AnimationClip> Breathe() {
    static const std::shared_ptr<const AnimationClip> clip = [] {
        auto c = std::make_shared<AnimationClip>(*AnimationClips::Pulse());
        c->framesPerSecond = 20.0f;
        return c;
    }();
    return clip;
}

// A round glossy button with a white icon; `offMark` (when asked for) is a red slash over
// the icon, hidden until the scene shows it.
Core::AnimatedButton* RoundIconButton(GameObject* parent, std::string name, const std::string& scheme,
                                      const std::string& icon, float size, Vec2 position, GameObject** offMark = nullptr) {
    World& world = parent->GetWorld();
    const int pixels = static_cast<int>(size);
    Image* face = UIFactory::CreateImage(parent, std::move(name), {size, size}, position, HomeArt::RoundButton(world, scheme, pixels));
    Core::AnimatedButton* button = Widgets::Pressable(face, Widgets::PressSound::On);
    const float iconSize = size * 0.56f;
    Widgets::Picture(face->gameObject, "Icon", {iconSize, iconSize}, {0.0f, size * 0.02f},
                     HomeArt::Icon(world, icon, static_cast<int>(iconSize)));
    if (offMark) {
        Image* off = Widgets::Picture(face->gameObject, "Off", {iconSize, iconSize}, {0.0f, size * 0.02f},
                                      HomeArt::Icon(world, "Off", static_cast<int>(iconSize)));
        off->gameObject->SetActive(false);
        *offMark = off->gameObject;
    }
    return button;
}

using Widgets::OnClick;

void BuildLogo(GameObject* canvas) {
    World& world = canvas->GetWorld();
    GameObject* logo = UIFactory::CreateElement(canvas, "Logo", {940.0f, 585.0f}, {0.0f, 470.0f});
    Widgets::Picture(logo, "Badge", {940.0f, 585.0f}, {}, HomeArt::LogoBadge(world));

    Core::Theme& theme = Core::Theme::Of(world);
    Widgets::Label(logo, "Sweet", "Sweet", 190.0f, {640.0f, 230.0f}, {0.0f, 62.0f}, theme.Colour("homeSceneLogoSweet"),
                   {theme.Colour("homeSceneLogoSweetEdge"), 16.0f, theme.Colour("homeSceneLogoSweetShadow"),
                    {0.0f, -14.0f}});
    Widgets::Label(logo, "Cascade", "Cascade", 100.0f, {560.0f, 120.0f}, {0.0f, -150.0f}, Color::White(),
                   {theme.Colour("homeSceneLogoCascadeEdge"), 10.0f, theme.Colour("homeSceneLogoCascadeShadow"),
                    {0.0f, -8.0f}});

    // The title drops in and settles, then breathes gently.
    FlyIn(logo, 0.05f, {0.0f, 900.0f}, false, 0.7f);
    auto* breathe = logo->AddComponent<Animator>();
    breathe->AddState("Breathe", Breathe());
}

void BuildSweets(GameObject* canvas) {
    World& world = canvas->GetWorld();
    const struct {
        const char* picture;
        Vec2 position;
        float size;
        float seconds;
    } sweets[] = {{"Game/RedCandy", {-420.0f, 40.0f}, 130.0f, 2.6f},
                  {"Game/BlueCandyWrapped", {420.0f, -20.0f}, 140.0f, 3.1f},
                  {"Game/YellowCandy", {-380.0f, -450.0f}, 120.0f, 2.9f},
                  {"Game/ColorBomb", {395.0f, -460.0f}, 130.0f, 3.4f},
                  {"Game/GreenCandy", {-250.0f, 150.0f}, 90.0f, 2.3f},
                  {"Game/PurpleCandy", {280.0f, 140.0f}, 96.0f, 2.7f}};
    float delay = 0.35f;
    for (const auto& sweet : sweets) {
        GameObject* holder = UIFactory::CreateElement(canvas, "Sweet", {sweet.size, sweet.size}, sweet.position);
        Image* picture = Widgets::Picture(holder, "Picture", {sweet.size, sweet.size}, {},
                                          world.resources.LoadTexture(sweet.picture));
        picture->preserveAspect = true;
        auto* bob = picture->gameObject->AddComponent<Animator>();
        bob->AddState("Bob", Bob(18.0f, sweet.seconds));
        FlyIn(holder, delay, {}, true, 0.45f);
        delay += 0.06f;
    }
}

} // namespace

void BuildHomeScene(World& world) {
    // The first scene entered makes the game manager; later ones find it.
    world.CreateObject("Loader")->AddComponent<Game::Common::Loader>();
    Core::CreateSoundObjects(world, Core::Sounds::MusicHome);
    AddLoadingBar(world);
    if (!world.resources.HasTemplate(Game::Popups::kAlertPopupPath)) RegisterPopupTemplates(world.resources);

    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->viewportAspect = 0.0f;  // the canvas fills the window
    camera->backgroundColor = Core::Theme::Of(world).Colour("homeSceneBackground");
    camera->letterboxColor = Core::Theme::Of(world).Colour("homeSceneLetterbox");

    Canvas* canvas = UIFactory::CreateCanvas(world, "Canvas", 10);
    canvas->fillWindow = true;
    GameObject* root = canvas->gameObject;
    // The picture covers any window, its hills kept at the bottom.
    Image* background = Widgets::Picture(root, "Background", {1080.0f, 1920.0f}, {}, HomeArt::Background(world));
    background->GetRect().pivot = {0.5f, 0.0f};
    background->GetRect().Cover();

    auto* scene = world.CreateObject(kHomeSceneName)->AddComponent<HomeScene>();
    scene->canvas = canvas;

    BuildSweets(root);
    BuildLogo(root);
    // The player's lives and coins along the top, each opening its shop.
    GameObject* bars = UIFactory::CreateElement(root, "Bars", {1080.0f, 140.0f}, {0.0f, 870.0f});
    bars->GetComponent<RectTransform>()->AnchorTo({0.5f, 1.0f}, {0.0f, -90.0f});  // on the window's top
    BuildLivesBar(bars, *scene, {-300.0f, 0.0f});
    BuildCoinsBar(bars, *scene, {300.0f, 0.0f});
    FlyIn(bars, 0.3f, {0.0f, 300.0f}, false, 0.45f);

    // Play: into the level map through the loading bar. It pops in, then pulses.
    GameObject* playGroup = UIFactory::CreateElement(root, "PlayGroup", {600.0f, 210.0f}, {0.0f, -230.0f});
    GameObject* pulse = UIFactory::CreateElement(playGroup, "Pulse", {600.0f, 210.0f});
    pulse->AddComponent<Animator>()->AddState("Pulse", Breathe());
    Core::AnimatedButton* play = UiKit::PrimaryButton(pulse, "PlayButton", "Play", {600.0f, 210.0f});
    if (Text* label = UiKit::ButtonLabel(*play)) label->fontSize = 96.0f;
    auto* transition = play->gameObject->AddComponent<Core::SceneTransition>();
    transition->scene = Game::Common::kLevelScene;
    transition->duration = kToMapSeconds;
    OnClick(play, transition, [](Core::SceneTransition& t) {
        t.PerformTransition();
        // Everything flies back out while the loading bar comes up.
        for (Entrance* entrance : t.GetWorld().FindObjectsOfType<Entrance>()) entrance->Leave();
    });
    FlyIn(playGroup, 0.35f, {}, true, 0.5f);

    // The round buttons along the bottom.
    const float y = -700.0f, size = 170.0f, step = 200.0f;
    GameObject* soundOff = nullptr;
    GameObject* musicOff = nullptr;
    Core::AnimatedButton* settings = RoundIconButton(root, "SettingsButton", "Pink", "Gear", size, {-2 * step, y});
    Core::AnimatedButton* sound = RoundIconButton(root, "SoundButton", "Blue", "Speaker", size, {-step, y}, &soundOff);
    Core::AnimatedButton* music = RoundIconButton(root, "MusicButton", "Blue", "Note", size, {0.0f, y}, &musicOff);
    Core::AnimatedButton* leaderboard = RoundIconButton(root, "LeaderboardButton", "Gold", "Trophy", size, {step, y});
    Core::AnimatedButton* achievements = RoundIconButton(root, "AchievementsButton", "Gold", "Medal", size, {2 * step, y});
    OnClick(settings, scene, &HomeScene::OnSettingsButtonPressed);
    OnClick(sound, scene, &HomeScene::OnSoundButtonPressed);
    OnClick(music, scene, &HomeScene::OnMusicButtonPressed);
    OnClick(leaderboard, scene, &HomeScene::OnClickLeaderBoard);
    OnClick(achievements, scene, &HomeScene::OnClickAchievement);
    scene->soundButton = sound;
    scene->musicButton = music;
    scene->soundOffMark = soundOff;
    scene->musicOffMark = musicOff;
    float delay = 0.5f;
    for (Core::AnimatedButton* button : {settings, sound, music, leaderboard, achievements}) {
        // Along the window's bottom edge.
        auto* rect = button->GetComponent<RectTransform>();
        rect->AnchorTo({0.5f, 0.0f}, {button->gameObject->transform.localPosition.x, 960.0f + y});
        FlyIn(button->gameObject, delay, {0.0f, -400.0f}, false, 0.45f);
        delay += 0.07f;
    }
}

void RegisterHomeContent(World& world) {
    world.resources.RegisterTemplate(Game::Popups::kSettingsPopupPath, BuildSettingsPopup);
    world.RegisterScene(kHomeSceneName, BuildHomeScene);
}

} // namespace Tavrel::Content
