/*
 * Tests small HUD behaviours that each react to one input: a compliment kind, a level number, the
 * display size or an animation event. Pictures are told apart by texture identity, with Pictures
 * making them and IndexOf turning the one shown back into its position. The camera and animation
 * tests depend on stepping the world, since those components act when a frame runs, while the
 * compliment and background tests check the result of a direct call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/PooledObject.h"
#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/TextureArt.h"
#include "engine/UIImage.h"
#include "game/ui/Background.h"
#include "game/ui/ComplimentText.h"
#include "game/ui/DisableGameobject.h"
#include "game/ui/GameSceneCamera.h"
#include "game/ui/StripeDisable.h"
#include "tests/game/ui/HudFixture.h"

namespace Tavrel::Tests {
namespace {

using namespace Game::UI;
using Engine::GameObject;

// The textures all look the same, but each is a separate object, which is what IndexOf needs to
// tell them apart.
std::vector<std::shared_ptr<Engine::Texture>> Pictures(int count) {
    std::vector<std::shared_ptr<Engine::Texture>> pictures;
    for (int i = 0; i < count; ++i) pictures.push_back(Engine::TextureArt::Solid(Engine::Color::White()));
    return pictures;
}

int IndexOf(const std::vector<std::shared_ptr<Engine::Texture>>& pictures, const std::shared_ptr<Engine::Texture>& p) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i] == p) return static_cast<int>(i);
    }
    // A texture from outside the list gives -1, which is in none of the expected results.
    return -1;
}

using HudBehavioursTest = HudFixture;

TEST_F(HudBehavioursTest, EachComplimentPicksFromItsOwnPictures) {
    GameObject* label = UiObject("Compliment", nullptr, {600, 200});
    auto* compliment = label->AddComponent<ComplimentText>();
    compliment->complimentImage = label->AddComponent<Engine::Image>();
    compliment->sprites = Pictures(7);
    struct Case {
        ComplimentType type;
        std::set<int> expected;
    };
    const Case cases[] = {
        {ComplimentType::Good, {0, 1}}, {ComplimentType::Super, {2, 3, 4}}, {ComplimentType::Yummy, {5, 6}}};
    int plays = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        std::set<int> seen;
        // The choice is random, so it is repeated until missing a picture is very unlikely: with
        // three equally likely pictures, 40 draws miss one less than once in three million runs.
        for (int i = 0; i < 40; ++i) {
            compliment->SetComplimentType(c.type);
            seen.insert(IndexOf(compliment->sprites, compliment->complimentImage->texture));
            ++plays;
        }
        EXPECT_EQ(seen, c.expected);
    }
    EXPECT_EQ(Played("ComplimentText"), plays);
    // An unknown kind keeps the picture and still cheers.
    const auto shown = compliment->complimentImage->texture;
    compliment->SetComplimentType(static_cast<ComplimentType>(7));
    EXPECT_EQ(compliment->complimentImage->texture, shown);
    EXPECT_EQ(Played("ComplimentText"), plays + 1);
}

TEST_F(HudBehavioursTest, TheBackgroundChangesEveryTwentyLevels) {
    auto* background = world.CreateObject("Background")->AddComponent<Background>();
    auto* sprite = background->gameObject->AddComponent<Engine::Sprite>();
    background->pictures = Pictures(3);
    // The picture is (level - 1) / 20 in whole numbers: level 20 gives 0, 21 gives 1 and 60 gives
    // 2. Level 61 would give 3, one past the end of the three pictures.
    for (auto [level, picture] : {std::pair{1, 0}, {20, 0}, {21, 1}, {40, 1}, {41, 2}, {60, 2}}) {
        SCOPED_TRACE(level);
        background->SetBg(level);
        EXPECT_EQ(IndexOf(background->pictures, sprite->texture), picture);
    }
    background->SetBg(61);  // beyond the pictures: unchanged
    EXPECT_EQ(IndexOf(background->pictures, sprite->texture), 2);
}

TEST_F(HudBehavioursTest, TheCameraSizeFollowsTheDisplayShape) {
    struct Case {
        int width, height;
        float size;  // 5 is the scene's own size, kept for shapes the table lacks
    };
    // Rows are matched on height over width in hundredths. 1486 over 1000 rounds to 149 and gets
    // 11.2, while 1526 over 1000 rounds to 153 and keeps the 5 it started with.
    const Case cases[] = {
        {1080, 1920, 10.45f}, {1440, 2960, 5.0f},  {1600, 2560, 10.85f}, {1080, 2340, 12.8f},
        {1080, 2280, 12.5f},  {768, 1024, 11.9f},  {1080, 2400, 5.0f},   {1000, 2000, 11.8f},
        // 1.485 rounds to 1.48 (even), just outside the 1.49 row; 1.525 to 1.52, inside it.
        {1000, 1485, 5.0f},   {1000, 1486, 11.2f}, {1000, 1525, 11.2f},  {1000, 1526, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        GameObject* object = world.CreateObject("Main Camera");
        object->tag = "MainCamera";
        auto* camera = object->AddComponent<Engine::Camera>();
        camera->orthographicSize = 5.0f;
        // The display has to be set before the frame below, because the camera size is worked out
        // when the component starts. For the same reason each case gets a new camera object.
        world.platform.displayWidth = c.width;
        world.platform.displayHeight = c.height;
        object->AddComponent<GameSceneCamera>();
        Frame();  // the scene starts
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
        world.Destroy(object);
        // Completes the destruction, so the next case does not begin with two objects tagged as
        // the main camera.
        Frame();
    }
    // Rounding to hundredths sends exact halves to the even neighbour.
    EXPECT_EQ(GameSceneCamera::RatioHundredths(800, 1300), 162);  // 1.625
    EXPECT_EQ(GameSceneCamera::RatioHundredths(800, 1340), 168);  // 1.675
    // A width of zero gives 0 instead of a division by zero.
    EXPECT_EQ(GameSceneCamera::RatioHundredths(0, 1920), 0);
}

TEST_F(HudBehavioursTest, AnimationEventsRecycleAndHideEffects) {
    auto* pool = world.CreateObject("StripePool")->AddComponent<Core::ObjectPool>();
    auto clip = std::make_shared<Engine::AnimationClip>();
    clip->duration = 0.5f;
    clip->Add(Engine::AnimatedProperty::Scale, {{0.0f, 1.0f}, {0.5f, 1.5f}});
    // The event sits at the clip's very end, so this also checks that an event at exactly the
    // duration still fires. Its name is the method the animator calls on the object's components.
    clip->AddEvent(0.5f, "Disable");
    pool->templateBuilder = [clip](GameObject& root) {
        root.AddComponent<Engine::Animator>()->AddState("Play", clip);
        root.AddComponent<StripeDisable>();
    };
    GameObject* stripe = pool->GetObject();
    Frame();
    EXPECT_TRUE(stripe->ActiveSelf());
    // The limit is well beyond the half-second clip, so a lost event ends in a failed check and
    // not an endless run.
    world.RunUntil([&] { return !stripe->ActiveSelf(); }, 2.0);
    EXPECT_FALSE(stripe->ActiveSelf());
    EXPECT_EQ(pool->GetObject(), stripe);  // back in the pool, handed out again

    // A copy, because the pool's builder still holds the first clip and its "Disable" event must
    // stay as it is.
    auto labelClip = std::make_shared<Engine::AnimationClip>(*clip);
    labelClip->events = {{0.5f, "DisableGameObject"}};
    GameObject* label = world.CreateObject("BonusTime");
    label->AddComponent<Engine::Animator>()->AddState("Show", labelClip);
    label->AddComponent<DisableGameobject>();
    world.RunUntil([&] { return !label->ActiveSelf(); }, 2.0);
    EXPECT_FALSE(label->ActiveSelf());
}

} // namespace
} // namespace Tavrel::Tests
