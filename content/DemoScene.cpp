/*
 * Builds a whole scene in code: sound objects, camera, backdrop, ten looping candies, a sparkle
 * emitter and a canvas with title, button and caption. After that the motion is left to tweens,
 * animators and particle systems. The one per-frame script is DemoController, which turns a press
 * into either a sound or a burst. It is given the button's rectangle, the caption and the shard
 * picture at the end of the build, once they exist.
 */
#include "content/DemoScene.h"

#include <array>
#include <string>
#include <string_view>

#include "content/Animators.h"
#include "content/ShapeFile.h"
#include "core/SoundManager.h"
#include "core/SoundSetup.h"
#include "core/Theme.h"
#include "engine/AnimationClips.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"
#include "engine/World.h"

namespace Tavrel::Content {

using namespace Engine;

namespace {

// The demo's colours are the theme's "demo..." names; its candies "demoCandy1" to "demoCandy6".
constexpr int kCandyColours = 6;
// The modulo wraps the index onto the names 1 to 6: i = 7 gives 7 % 6 + 1 = 2, so "demoCandy2".
Color CandyColour(World& world, int i) { return Core::Theme::Of(world).Colour("demoCandy" + std::to_string(i % kCandyColours + 1)); }

using Core::Sounds;
constexpr std::array<Core::Sound, 8> kDemoSounds{
    Sounds::CandyMatch,  Sounds::LineVerticalHorizontal, Sounds::CandyWrap,   Sounds::ColorBomb,
    Sounds::Collectable, Sounds::BoosterAward,           Sounds::ReachedGoal, Sounds::Win};

// The demo's pictures are the shapes of assets/Demo/Shapes.json (or picture files of their
// paths): the sky, six candies, the button, a sparkle's star and a burst's shard.
std::shared_ptr<Texture> DemoPicture(World& world, const std::string& name) { return ShapePicture(world, "Demo", name); }

// Touches: the button plays the next sound, anywhere else bursts into sparkles.
class DemoController : public Behaviour {
public:
    // Button and caption are handles and are tested before use, so a press still works when either
    // is unset.
    Handle<RectTransform> button;
    Handle<Text> caption;
    // Counts button presses and is not wrapped itself. The modulo at its use picks the entry, so
    // the ninth press, with the value 8, plays the first sound again.
    std::size_t nextSound = 0;
    std::shared_ptr<Texture> shard;

    void Update() override {
        World& world = GetWorld();
        if (!world.input.PointerPressedThisFrame()) return;
        const Vec2 pixel = world.input.PointerPosition();
        // The button is tested first and its branch returns, so one press never gives both a sound
        // from the list and a burst. This test takes the raw screen point; only the burst needs
        // world coordinates.
        if (button && button->ContainsScreenPoint(pixel)) {
            const Core::Sound sound = kDemoSounds[nextSound++ % kDemoSounds.size()];
            if (auto* sounds = Core::SoundManager::Instance()) sounds->PlaySound(sound);
            if (caption) caption->text = "Played \"" + std::string(sound.Name()) + "\"";
            if (auto* animator = button->gameObject->GetComponent<Animator>()) animator->SetTrigger("Pressed");
            return;
        }
        // Without a main camera the screen point cannot be turned into a place in the world, so
        // there is no burst.
        Camera* camera = Camera::Main(world);
        if (!camera) return;
        GameObject* burst = world.CreateObject("Burst");
        burst->transform.localPosition = camera->ScreenToWorld(pixel);
        const Color colour = CandyColour(world, world.random.Range(0, kCandyColours));
        auto* particles = burst->AddComponent<ParticleSystem>(ParticlePresets::Burst(colour));
        particles->texture = shard;
        particles->sortingOrder = 10;
        // Each press makes a new object, and this delayed destroy keeps them from piling up. The
        // particles have 1.5 seconds to play out.
        world.Destroy(burst, 1.5f);
        if (auto* sounds = Core::SoundManager::Instance()) sounds->PlaySound(Core::Sounds::CandyMatch);
    }
};

// The position is local to the parent: the button's label at {0, 0} shares the button's origin,
// and the other elements count from the canvas.
GameObject* UiObject(World& world, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
    GameObject* obj = world.CreateObject(name, parent);
    auto* rect = obj->AddComponent<RectTransform>();
    rect->size = size;
    obj->transform.localPosition = position;
    return obj;
}

} // namespace

void BuildDemoScene(World& world) {
    // Sound is on unless the player switched it off.
    if (world.HasPreferences()) {
        auto& prefs = world.Prefs();
        for (std::string_view key : {Core::kSoundSwitchKey, Core::kMusicSwitchKey}) {
            // Only a missing key is written, so a 0 the player has stored survives. This runs
            // before the sound objects are created, so both switches have a value by then.
            if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
        }
    }
    Core::CreateSoundObjects(world, Core::Sounds::MusicHome);

    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    Core::Theme& theme = Core::Theme::Of(world);
    camera->backgroundColor = theme.Colour("demoBackground");

    GameObject* backdrop = world.CreateObject("Backdrop");
    auto* sky = backdrop->AddComponent<Sprite>(DemoPicture(world, "Sky"));
    // The height of 19.2 is twice the camera's orthographic size of 9.6. A 1080 by 1920 screen
    // would need a width of 10.8, and the sky is twice that, so wider windows still have sky at
    // the sides.
    sky->size = {10.8f * 2.0f, 19.2f};
    sky->sortingOrder = -100;

    // Candies gliding back and forth, each on its own curve.
    const Ease eases[] = {Ease::InOutSine, Ease::InOutQuad, Ease::OutBounce, Ease::InOutCubic, Ease::OutBack, Ease::Linear};
    for (int i = 0; i < 10; ++i) {
        GameObject* candy = world.CreateObject("Candy");
        // The rows step down by 1.1 from 4.6 to -5.3. Even candies start on the left and odd ones
        // on the right, so neighbours glide in opposite directions.
        const float y = 4.6f - static_cast<float>(i) * 1.1f;
        const float from = i % 2 == 0 ? -3.8f : 3.8f;
        candy->transform.localPosition = {from, y};
        auto* sprite = candy->AddComponent<Sprite>(DemoPicture(world, "Candy" + std::to_string(i % kCandyColours + 1)));
        sprite->size = {1.0f, 1.0f};
        sprite->sortingOrder = i;
        Animators::Pop(candy);
        // The target mirrors the starting x, and the tween runs without end, there and back.
        // Durations repeat every four candies (1.6, 1.75, 1.9 and 2.05 seconds) and eases every
        // six, so a pair would first recur at the thirteenth candy and no two of the ten share
        // both.
        world.tweens.Move(candy, {-from, y}, 1.6f + 0.15f * static_cast<float>(i % 4))
            .SetEase(eases[i % 6])
            .SetLoops(-1, true);
        // A full turn ends at the angle it began with, so starting the loop again shows no jump.
        world.tweens.Rotate(candy, i % 2 == 0 ? 360.0f : -360.0f, 4.0f).SetLoops(-1);
    }

    GameObject* sparkles = world.CreateObject("Sparkles");
    sparkles->transform.localPosition = {0, 6.8f};
    auto* twinkle = sparkles->AddComponent<ParticleSystem>(ParticlePresets::Sparkle(theme.Colour("demoSparkle"), true));
    twinkle->texture = DemoPicture(world, "Twinkle");
    twinkle->sortingOrder = 20;

    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>()->size = {1080, 1920};

    GameObject* title = UiObject(world, "Title", canvasObject, {0, 760}, {1040, 200});
    auto* titleText = title->AddComponent<Text>("Sweet Cascade", 124.0f, theme.Colour("demoTitle"));
    // The title stays on one line and gets smaller when it is too wide, rather than breaking in
    // two.
    titleText->wrap = false;
    titleText->shrinkToFit = true;
    titleText->outlineColor = theme.Colour("demoTitleEdge");
    titleText->outlineWidth = 8.0f;
    Animators::Pop(title);

    GameObject* subtitle = UiObject(world, "Subtitle", canvasObject, {0, 630}, {1000, 80});
    subtitle->AddComponent<Text>("Touch anywhere for sparkles", 48.0f, theme.Colour("demoSubtitle"));

    GameObject* button = UiObject(world, "SoundButton", canvasObject, {0, -720}, {560, 150});
    button->AddComponent<Image>(DemoPicture(world, "Button"));
    // Attaches the animator that DemoController later looks up on the button to fire "Pressed".
    Animator::MakeButtonAnimator(button);
    GameObject* label = UiObject(world, "Label", button, {0, 0}, {540, 130});
    label->AddComponent<Text>("Play a sound", 64.0f, theme.Colour("demoButtonLabel"))->outlineColor = theme.Colour("demoButtonEdge");

    GameObject* captionObject = UiObject(world, "Caption", canvasObject, {0, -860}, {1000, 70});
    // Stays empty until the first press on the button writes the sound's name here.
    auto* caption = captionObject->AddComponent<Text>("", 40.0f, theme.Colour("demoSubtitle"));

    auto* controller = world.CreateObject("Demo")->AddComponent<DemoController>();
    controller->button = button->GetComponent<RectTransform>();
    controller->caption = caption;
    controller->shard = DemoPicture(world, "Shard");
}

} // namespace Tavrel::Content
