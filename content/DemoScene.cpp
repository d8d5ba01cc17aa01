#include "content/DemoScene.h"

#include <array>
#include <string>

#include "content/Animators.h"
#include "core/SoundManager.h"
#include "core/SoundSetup.h"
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
#include "engine/TextureArt.h"
#include "engine/Tween.h"
#include "engine/UIImage.h"
#include "engine/UIRectTransform.h"
#include "engine/UIText.h"

namespace Tavrel::Content {

using namespace Engine;

namespace {

constexpr std::array<std::uint32_t, 6> kCandyColours{0xE8394A, 0xF59A23, 0xF7D23E, 0x3FBF5A, 0x3A7BFF, 0xA64DE0};

const std::array<const char*, 8> kDemoSounds{"CandyMatch", "LineVerticalHorizontal", "CandyWrap", "ColorBomb",
                                             "Collectable", "BoosterAward", "ReachedGoal", "Win"};

std::shared_ptr<Texture> CandyPicture(Color colour) {
    ShapeStyle style;
    style.fill = Color::Lerp(colour, Color::White(), 0.25f);
    style.fillBottom = Color::Lerp(colour, Color::Black(), 0.25f);
    style.outlineWidth = 6.0f;
    style.outline = Color::Lerp(colour, Color::Black(), 0.45f);
    style.gloss = 0.6f;
    return TextureArt::Circle(128, style);
}

// Touches: the button plays the next sound, anywhere else bursts into sparkles.
class DemoController : public Behaviour {
public:
    Handle<RectTransform> button;
    Handle<Text> caption;
    std::size_t nextSound = 0;
    std::shared_ptr<Texture> shard = TextureArt::Circle(32);

    void Update() override {
        World& world = GetWorld();
        if (!world.input.PointerPressedThisFrame()) return;
        const Vec2 pixel = world.input.PointerPosition();
        if (button && button->ContainsScreenPoint(pixel)) {
            const char* name = kDemoSounds[nextSound++ % kDemoSounds.size()];
            if (auto* sounds = Core::SoundManager::Instance()) sounds->PlaySound(name);
            if (caption) caption->text = std::string("Played \"") + name + "\"";
            if (auto* animator = button->gameObject->GetComponent<Animator>()) animator->SetTrigger("Pressed");
            return;
        }
        Camera* camera = Camera::Main(world);
        if (!camera) return;
        GameObject* burst = world.CreateObject("Burst");
        burst->transform.localPosition = camera->ScreenToWorld(pixel);
        const Color colour = Color::Hex(kCandyColours[static_cast<std::size_t>(world.random.Range(0, 6))]);
        auto* particles = burst->AddComponent<ParticleSystem>(ParticlePresets::Burst(colour));
        particles->texture = shard;
        particles->sortingOrder = 10;
        world.Destroy(burst, 1.5f);
        if (auto* sounds = Core::SoundManager::Instance()) sounds->PlaySound("CandyMatch");
    }
};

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
        if (!prefs.HasKey("sound_enabled")) prefs.SetInt("sound_enabled", 1);
        if (!prefs.HasKey("music_enabled")) prefs.SetInt("music_enabled", 1);
    }
    Core::CreateSoundObjects(world, 0);

    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = Color::Hex(0x2B1B4A);

    GameObject* backdrop = world.CreateObject("Backdrop");
    auto* sky = backdrop->AddComponent<Sprite>(
        TextureArt::LinearGradient(64, 256, Color::Hex(0x5B3FA8), Color::Hex(0x1E1540), true));
    sky->size = {10.8f * 2.0f, 19.2f};
    sky->sortingOrder = -100;

    // Candies gliding back and forth, each on its own curve.
    const Ease eases[] = {Ease::InOutSine, Ease::InOutQuad, Ease::OutBounce, Ease::InOutCubic, Ease::OutBack, Ease::Linear};
    for (int i = 0; i < 10; ++i) {
        GameObject* candy = world.CreateObject("Candy");
        const float y = 4.6f - static_cast<float>(i) * 1.1f;
        const float from = i % 2 == 0 ? -3.8f : 3.8f;
        candy->transform.localPosition = {from, y};
        auto* sprite = candy->AddComponent<Sprite>(CandyPicture(Color::Hex(kCandyColours[static_cast<std::size_t>(i % 6)])));
        sprite->size = {1.0f, 1.0f};
        sprite->sortingOrder = i;
        Animators::Pop(candy);
        world.tweens.Move(candy, {-from, y}, 1.6f + 0.15f * static_cast<float>(i % 4))
            .SetEase(eases[i % 6])
            .SetLoops(-1, true);
        world.tweens.Rotate(candy, i % 2 == 0 ? 360.0f : -360.0f, 4.0f).SetLoops(-1);
    }

    GameObject* sparkles = world.CreateObject("Sparkles");
    sparkles->transform.localPosition = {0, 6.8f};
    auto* twinkle = sparkles->AddComponent<ParticleSystem>(ParticlePresets::Sparkle(Color::Hex(0xFFF4B0), true));
    twinkle->texture = TextureArt::Star(48, 5, 0.45f);
    twinkle->sortingOrder = 20;

    GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>()->size = {1080, 1920};

    GameObject* title = UiObject(world, "Title", canvasObject, {0, 760}, {1040, 200});
    auto* titleText = title->AddComponent<Text>("Sweet Cascade", 124.0f, Color::Hex(0xFFF1C9));
    titleText->wrap = false;
    titleText->shrinkToFit = true;
    titleText->outlineColor = Color::Hex(0x7A2E8C);
    titleText->outlineWidth = 8.0f;
    Animators::Pop(title);

    GameObject* subtitle = UiObject(world, "Subtitle", canvasObject, {0, 630}, {1000, 80});
    subtitle->AddComponent<Text>("Touch anywhere for sparkles", 48.0f, Color::Hex(0xE9DFFF));

    GameObject* button = UiObject(world, "SoundButton", canvasObject, {0, -720}, {560, 150});
    ShapeStyle buttonStyle;
    buttonStyle.fill = Color::Hex(0x7EE06B);
    buttonStyle.fillBottom = Color::Hex(0x2E9E3F);
    buttonStyle.outlineWidth = 6.0f;
    buttonStyle.outline = Color::Hex(0x1D6B2A);
    buttonStyle.gloss = 0.5f;
    button->AddComponent<Image>(TextureArt::RoundedRect(560, 150, 60.0f, buttonStyle));
    Animator::MakeButtonAnimator(button);
    GameObject* label = UiObject(world, "Label", button, {0, 0}, {540, 130});
    label->AddComponent<Text>("Play a sound", 64.0f, Color::White())->outlineColor = Color::Hex(0x1D6B2A);

    GameObject* captionObject = UiObject(world, "Caption", canvasObject, {0, -860}, {1000, 70});
    auto* caption = captionObject->AddComponent<Text>("", 40.0f, Color::Hex(0xE9DFFF));

    auto* controller = world.CreateObject("Demo")->AddComponent<DemoController>();
    controller->button = button->GetComponent<RectTransform>();
    controller->caption = caption;
}

} // namespace Tavrel::Content
