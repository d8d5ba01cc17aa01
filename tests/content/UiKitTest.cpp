/*
 * Builds the kit's buttons, icons, chips, popup frame and labels on a canvas and reads back the
 * objects they leave: textures, texts, animators and click listeners. The fixture gives each test
 * its own world, so pictures made in one test are not shared with the next. No test steps the
 * world, so what is checked is the state right after building, before any animation has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "core/AnimatedButton.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/Texture.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace Tavrel::Tests {
namespace {

using namespace Engine;
namespace UiKit = Content::UiKit;

// A picture that was really drawn: not the missing-picture check, and filled in the middle.
void ExpectDrawn(const Image* image, const char* what) {
    SCOPED_TRACE(what);
    // An ASSERT leaves only this helper, so after a failure here the calling test still goes on to
    // its next check.
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->texture, nullptr);
    EXPECT_FALSE(image->texture->IsPlaceholder());
    const Texture& t = *image->texture;
    // Alpha runs from 0 to 1, so a slightly see-through middle still passes. For a 120 by 120
    // picture the pixel read is (60, 60).
    EXPECT_GT(t.PixelAt(t.PixelWidth() / 2, t.PixelHeight() / 2).a, 0.6f);
}

class UiKitTest : public ::testing::Test {
protected:
    UiKitTest() : scope(world) {
        // The root has to be there before a widget is built, since the pictures take their colours
        // from the theme as they are drawn.
        world.resources.AddRoot(M3_SOURCE_ASSETS);  // the theme's colours
        canvas = UIFactory::CreateCanvas(world);
    }
    // The world must stay declared above its scope: members are built in this order and destroyed
    // in reverse, so the scope ends while its world still exists.
    World world;
    World::Scope scope;
    Canvas* canvas = nullptr;
};

TEST_F(UiKitTest, ButtonsAreAnimatedPicturesWithAnOutlinedLabel) {
    GameObject* parent = canvas->gameObject;
    // The whole list is built before the loop body runs, so all three buttons share the canvas
    // while each is checked.
    for (Core::AnimatedButton* button : {UiKit::PrimaryButton(parent, "A", "Play", {360, 130}, {0, 300}),
                                         UiKit::SecondaryButton(parent, "B", "Later", {360, 130}),
                                         UiKit::CoinButton(parent, "C", "250", {360, 130}, {0, -300})}) {
        SCOPED_TRACE(button->gameObject->name);
        ExpectDrawn(button->GetComponent<Image>(), "button");
        EXPECT_TRUE(button->GetComponent<Animator>()->HasTrigger("Pressed"));
        Text* label = UiKit::ButtonLabel(*button);
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->outlineWidth, 0.0f);
        EXPECT_EQ(label->color, Color::White());
        // The count is exact, so a listener added twice fails as well as a missing one.
        EXPECT_EQ(button->onClick.ListenerCount(), 1u);  // the click sound
    }
}

TEST_F(UiKitTest, IconsAndChipsAreDrawnAndPicturesAreSharedWithinAWorld) {
    GameObject* parent = canvas->gameObject;
    ExpectDrawn(UiKit::StarIcon(parent, "Star", 120), "star");
    ExpectDrawn(UiKit::StarIcon(parent, "Off", 120, {}, false), "star off");
    ExpectDrawn(UiKit::CoinIcon(parent, "Coin", 90), "coin");
    ExpectDrawn(UiKit::TickIcon(parent, "Tick", 90), "tick");
    ExpectDrawn(UiKit::CrossIcon(parent, "Cross", 90), "cross");
    UiKit::CoinCounter chip = UiKit::CoinCounterChip(parent, "Coins", "1,250");
    ExpectDrawn(chip.root->GetComponent<Image>(), "chip");
    EXPECT_EQ(chip.amount->text, "1,250");

    // This compares which texture is returned, not its pixels: the same size and state must give
    // the same one, and the lit flag must tell two apart.
    EXPECT_EQ(UiKit::StarPicture(world, 120, true), UiKit::StarPicture(world, 120, true));
    EXPECT_NE(UiKit::StarPicture(world, 120, true), UiKit::StarPicture(world, 120, false));
    const Texture& on = *UiKit::StarPicture(world, 120, true);
    const Texture& off = *UiKit::StarPicture(world, 120, false);
    // Red minus blue measures how warm the middle is. A grey pixel scores 0 at any brightness, so
    // a star that was merely darker grey would not pass as lit.
    EXPECT_GT(on.PixelAt(60, 60).r - on.PixelAt(60, 60).b, off.PixelAt(60, 60).r - off.PixelAt(60, 60).b);
}

TEST_F(UiKitTest, APopupFrameCoversTheCanvasAndHoldsItsParts) {
    GameObject* root = world.CreateObject("Popup", canvas->gameObject);
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(*root, "Settings", {800, 900});
    // The root fills the 1080 by 1920 canvas although the frame asked for is only 800 by 900.
    EXPECT_EQ(root->GetComponent<RectTransform>()->size, Vec2(1080, 1920));
    ASSERT_NE(frame.title, nullptr);
    EXPECT_EQ(frame.title->text, "Settings");
    ASSERT_NE(frame.closeButton, nullptr);
    EXPECT_TRUE(frame.closeButton->gameObject->transform.IsChildOf(frame.frame->transform));
    EXPECT_TRUE(root->GetComponent<Animator>()->HasState("Close"));
    ExpectDrawn(frame.frame->transform.Find("Background")->gameObject->GetComponent<Image>(), "frame");
}

} // namespace
} // namespace Tavrel::Tests

namespace Tavrel::Tests {
namespace {

// Titles and numbers take the rounded display face when it is installed; without it they fall
// back to the labels' own bold face and the game carries on.
TEST_F(UiKitTest, TitlesAndNumbersUseTheDisplayFaceOrFallBackToTheDefaultBoldFace) {
    const std::string missing = "/nonexistent/fonts/Rounded-Bold.ttf";
    // With no file found the answer is an empty string, which the labels below take as no face of
    // their own.
    EXPECT_EQ(Content::TypeScale::FirstFontFile({missing}), "");
    EXPECT_EQ(Content::TypeScale::FirstFontFile({missing, Text::kDefaultFont}), Text::kDefaultFont);

    Text* title = UiKit::TitleLabel(canvas->gameObject, "Title", "Level 7", {400, 100});
    Text* number = UiKit::NumberLabel(canvas->gameObject, "Number", "12000", {300, 80});
    Text* body = UiKit::BodyLabel(canvas->gameObject, "Body", "Reach the goals to win!", {600, 80});
    // This is empty when no display face is installed, and the two comparisons below hold either
    // way.
    const std::string& display = Content::TypeScale::DisplayFont();
    EXPECT_EQ(title->font, display);
    EXPECT_EQ(number->font, display);
    EXPECT_TRUE(body->font.empty());
    const std::string shown = display.empty() ? Text::kDefaultBoldFont : display;
    EXPECT_EQ(title->FontFile(), shown);
    // The face a label names but that is not there is the default bold face.
    title->font = missing;
    EXPECT_EQ(title->FontFile(), Text::kDefaultBoldFont);
}

} // namespace
} // namespace Tavrel::Tests
