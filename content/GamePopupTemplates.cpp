/*
 * Builds the object trees of the in-game popups in code, one builder per popup. A typical builder
 * makes a frame on the root, adds the popup's behaviour component to that root, fills the frame
 * with labels, pictures and buttons, and stores on the component whatever it has to change later.
 * Clicks are wired to the component's methods once both the button and the component exist.
 * Amounts such as "0" are starting texts in labels handed to the component. Positions are measured
 * from the parent's centre with y pointing up, so a frame's bottom edge lies at minus half its
 * height. Registration at the end ties each popup path to its builder.
 */
#include "content/GamePopupTemplates.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "content/Animators.h"
#include "content/GamePopupParts.h"
#include "content/HudArt.h"
#include "content/PictureCache.h"
#include "content/PopupParticles.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/AnimatedButton.h"
#include "core/SceneTransition.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticlePresets.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "engine/World.h"
#include "game/popups/ExitGamePopup.h"
#include "game/popups/InGameSettingsPopup.h"
#include "game/popups/LevelGoalsPopup.h"
#include "game/popups/LosePopup.h"
#include "game/popups/NoMovesOrTimePopup.h"
#include "game/popups/PopupPaths.h"
#include "game/popups/RegenLevelPopup.h"
#include "game/popups/SpecialCandiesAwardPopup.h"
#include "game/popups/SpriteSwapper.h"
#include "game/popups/TipPopup.h"
#include "game/popups/WinPopup.h"
#include "game/ui/GoalUiElement.h"
#include "game/ui/HorizontalLayout.h"

namespace Tavrel::Content {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Text;
using Engine::Texture;
using Engine::Vec2;
using namespace Game::Popups;
using Widgets::FittedPicture;
using Widgets::OnClick;

namespace {

// The popups' fixed pictures (the sound and music switches, the heart) are files,
// assets/UI/Popups/<name>.svg, kept per world and size in the one picture cache.
std::shared_ptr<Texture> Art(GameObject* object, const std::string& name, int size) {
    // The one size serves as both width and height, so these pictures are square. Asking for
    // another size asks the cache for another picture of the same file.
    return PictureCache::Of(object->GetWorld()).GetFile("UI/Popups/" + name, size, size);
}

// The theme belongs to the world the object lives in, so colours are looked up through the object
// and not through a global.
Core::Theme& ThemeOf(GameObject* object) { return Core::Theme::Of(object->GetWorld()); }


// A round switch button with its caption below; the picture follows the switch.
Core::AnimatedButton* SwitchButton(GameObject* parent, std::string name, std::string caption, bool music, Vec2 position) {
    const float d = 230.0f;
    const int px = 230;
    // Both pictures are fetched up front, so a flip only has to swap textures. The image starts on
    // the "on" picture, whatever the player's setting is, until the swapper is told otherwise.
    auto on = Art(parent, music ? "MusicOn" : "SoundOn", px);
    auto off = Art(parent, music ? "MusicOff" : "SoundOff", px);
    Image* image = Engine::UIFactory::CreateImage(parent, std::move(name), {d, d}, position, on);
    Core::AnimatedButton* button = Widgets::Pressable(image, Widgets::PressSound::Off);
    // The swapper needs the image it changes and both pictures; it sits on the button's own
    // object.
    auto* swapper = image->gameObject->AddComponent<SpriteSwapper>();
    swapper->image = image;
    swapper->enabledSprite = on;
    swapper->disabledSprite = off;
    // `name` was moved into the image above, so the caption's name is built from the object's
    // name: "SoundButton" gives "SoundButtonCaption". The caption is a sibling of the button, not
    // a child, so its position starts from the button's: 115 down to the bottom edge and 45 more.
    // For a button at y 160 that is y 0, which leaves 10 between the button and the 70 high label.
    UiKit::BodyLabel(parent, image->gameObject->name + "Caption", std::move(caption), {260.0f, 70.0f},
                     {position.x, position.y - d * 0.5f - 45.0f}, TypeScale::kCaption.size);
    return button;
}

// Only sets up the transition with its target scene; nothing leaves the scene here.
void LeaveFor(GameObject& root, const char* scene) {
    auto* transition = root.AddComponent<Core::SceneTransition>();
    transition->scene = scene;
}

} // namespace

namespace GamePopupParts {

// The loop order is the contract: index 0 is the girl and index 1 the boy, matching the stored
// choice, so reordering the names would show the wrong character.
std::vector<Engine::Handle<GameObject>> Avatars(GameObject* parent, Vec2 position, float size, Mood mood) {
    std::vector<Engine::Handle<GameObject>> avatars;
    for (const char* who : {"Girl", "Boy"}) {
        // The mood only changes the file name: "Girl" becomes "GirlSad" when sad. The object
        // itself is called "Girl" or "Boy" in both moods.
        const std::string picturePath = HudPicturePath(std::string(who) + (mood == Mood::Sad ? "Sad" : ""));
        auto picture = parent->GetWorld().resources.LoadTexture(picturePath);
        Image* avatar = FittedPicture(parent, who, {size, size}, position, picture);
        Animators::Character(avatar->gameObject);
        avatar->gameObject->SetActive(false);
        avatars.emplace_back(avatar->gameObject);
    }
    return avatars;
}

// The row starts empty; goals are added as its children later. Three goal elements of 170 with two
// gaps of 28 take 566 of its 760 width.
GameObject* GoalRow(GameObject* parent, Vec2 position) {
    GameObject* row = Engine::UIFactory::CreateElement(parent, "GoalGroup", {760.0f, 200.0f}, position);
    row->AddComponent<Game::UI::HorizontalLayout>()->spacing = 28.0f;
    return row;
}

// The picture is requested at the heart's layout size in whole pixels, with any fraction cut off:
// 200.0 asks for 200 by 200.
Image* Heart(GameObject* parent, std::string name, float size, Vec2 position) {
    const int px = int(size);
    return FittedPicture(parent, std::move(name), {size, size}, position, Art(parent, "Heart", px));
}

} // namespace GamePopupParts

// Serves as the prefab for one goal, so it works on a bare root and adds the rect only if there is
// none; a second one would compete with the first.
void BuildPopupGoalElement(GameObject& root) {
    auto* rect = root.GetComponent<Engine::RectTransform>();
    if (!rect) rect = root.AddComponent<Engine::RectTransform>();
    rect->size = {170.0f, 200.0f};
    auto fallback = root.GetWorld().resources.LoadTexture(HudPicturePath("GoalUnknown"));
    // The placeholder picture gives the element something to show until a goal's own picture is
    // set.
    Image* image = FittedPicture(&root, "Image", {140.0f, 140.0f}, {0.0f, 28.0f}, fallback);
    Animators::Pop(image->gameObject);
    Text* amount = UiKit::NumberLabel(&root, "Amount", "0", {170.0f, 64.0f}, {0.0f, -72.0f}, TypeScale::kNumber.size);
    // The tick and the cross share one spot, almost on top of the amount, so they start hidden;
    // whoever shows one has to hide the amount and the other mark for a clear result.
    Image* tick = UiKit::TickIcon(&root, "Tick", 76.0f, {0.0f, -68.0f});
    Animators::Pop(tick->gameObject);
    Image* cross = UiKit::CrossIcon(&root, "Cross", 76.0f, {0.0f, -68.0f});
    tick->gameObject->SetActive(false);
    cross->gameObject->SetActive(false);
    auto* element = root.AddComponent<Game::UI::GoalUiElement>();
    element->image = image;
    element->amountText = amount;
    element->tickImage = tick->gameObject;
    element->crossImage = cross->gameObject;
}

// Prepares both ways of showing a score target and leaves the choice to the popup. No button is
// wired here, so closing is not up to a click set in this builder.
void BuildLevelGoalsPopup(GameObject& root) {
    const Vec2 size{860.0f, 820.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Goals", size, {0.0f, 60.0f}, false);
    auto* popup = root.AddComponent<LevelGoalsPopup>();
    UiKit::BodyLabel(frame.frame, "Hint", "Reach the goals to win!", {720.0f, 80.0f}, {0.0f, 220.0f}, TypeScale::kBody.size);
    Widgets::Panel(frame.frame, "GoalPlate", Widgets::Panels::PopupPlate(), {720.0f, 250.0f}, {0.0f, 40.0f});
    // The row has the same centre as the plate, so move the two together.
    popup->goalGroup = GamePopupParts::GoalRow(frame.frame, {0.0f, 40.0f});
    // The prefab is the builder function itself, not a registered path, so it needs no entry in
    // the registration below.
    popup->goalPrefab = BuildPopupGoalElement;

    // The score target beside other goals.
    GameObject* scoreGroup = Engine::UIFactory::CreateElement(frame.frame, "ScoreGoalGroup", {600.0f, 110.0f}, {0.0f, -160.0f});
    UiKit::StarIcon(scoreGroup, "Star", 92.0f, {-200.0f, 0.0f});
    UiKit::BodyLabel(scoreGroup, "Caption", "Score", {200.0f, 80.0f}, {-50.0f, 0.0f}, TypeScale::kCaption.size);
    popup->scoreGoalAmountText = UiKit::NumberLabel(scoreGroup, "Amount", "0", {260.0f, 90.0f}, {150.0f, 0.0f}, TypeScale::kNumber.size);
    popup->scoreGoalGroup = scoreGroup;

    // The score target as the only goal: big, in the middle.
    GameObject* scoreOnly = Engine::UIFactory::CreateElement(frame.frame, "ScoreGoalOnlyItem", {700.0f, 260.0f}, {0.0f, 40.0f});
    UiKit::StarIcon(scoreOnly, "Star", 150.0f, {-210.0f, 0.0f});
    UiKit::BodyLabel(scoreOnly, "Caption", "Reach a score of", {420.0f, 70.0f}, {90.0f, 50.0f}, TypeScale::kCaption.size);
    popup->scoreGoalOnlyItemText = UiKit::NumberLabel(scoreOnly, "Amount", "0", {420.0f, 110.0f}, {90.0f, -40.0f}, TypeScale::kHero.size);
    popup->scoreGoalOnlyItem = scoreOnly;
    // Both score layouts start hidden. The big one is centred where the goal row is, so the two
    // are not meant to be seen together.
    scoreGroup->SetActive(false);
    scoreOnly->SetActive(false);
    UiKit::TitleLabel(frame.frame, "GetReady", "Get ready!", {600.0f, 110.0f}, {0.0f, -size.y * 0.5f + 95.0f}, TypeScale::kHeadline.size);
}

// Offers a continue for coins. One layout serves both running out of moves and running out of
// time, so the title, subtitle, amount and cost are all stored on the popup to be reworded.
void BuildNoMovesOrTimePopup(GameObject& root) {
    const Vec2 size{880.0f, 1180.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Out of moves!", size, {0.0f, 0.0f});
    auto* popup = root.AddComponent<NoMovesOrTimePopup>();
    popup->title1Text = frame.title;
    GameObject* f = frame.frame;

    UiKit::CoinCounter coins = UiKit::CoinCounterChip(f, "Coins", "0", {0.0f, 400.0f}, 320.0f);
    popup->numCoinsText = coins.amount;

    // Out of moves or time, the character worries.
    popup->avatars = GamePopupParts::Avatars(f, {-230.0f, 190.0f}, 250.0f, GamePopupParts::Mood::Sad);
    // The badge with what a continue buys: "+5" moves, or "+15" seconds.
    auto badge = root.GetWorld().resources.LoadTexture(HudPicturePath("LimitBadge"));
    Image* badgeImage = FittedPicture(f, "ExtraBadge", {250.0f, 250.0f}, {150.0f, 205.0f}, badge);
    Animators::Pop(badgeImage->gameObject);
    // The amount is a child of the badge, so it follows the badge's pop.
    popup->numExtraMovesText = UiKit::NumberLabel(badgeImage->gameObject, "Amount", "+5", {200.0f, 120.0f}, {0.0f, 8.0f}, TypeScale::kHero.size);
    // The two captions occupy the same place and only one may show. Moves is the starting state;
    // the time caption is hidden below.
    popup->movesGroup = UiKit::BodyLabel(f, "MovesGroup", "extra moves", {300.0f, 60.0f}, {150.0f, 50.0f}, TypeScale::kCaption.size)->gameObject;
    popup->timeGroup = UiKit::BodyLabel(f, "TimeGroup", "extra seconds", {300.0f, 60.0f}, {150.0f, 50.0f}, TypeScale::kCaption.size)->gameObject;
    popup->timeGroup->SetActive(false);

    popup->title2Text = UiKit::BodyLabel(f, "Subtitle", "Add +5 extra moves to continue.", {700.0f, 110.0f}, {0.0f, -60.0f}, TypeScale::kBody.size);

    Core::AnimatedButton* play = UiKit::CoinButton(f, "PlayButton", "0", {480.0f, 160.0f}, {0.0f, -300.0f});
    // The price is the button's own label, so the popup writes the cost straight onto the button.
    popup->costText = UiKit::ButtonLabel(*play);
    // Placed relative to the button: its top edge is 80 above its centre, so at 108 the caption's
    // middle sits 28 above that edge.
    UiKit::BodyLabel(play->gameObject, "Caption", "Play on", {300.0f, 50.0f}, {0.0f, 108.0f}, TypeScale::kCaption.size);
    Core::AnimatedButton* giveUp = UiKit::SecondaryButton(f, "ExitButton", "Give up", {340.0f, 120.0f}, {0.0f, -500.0f});

    Engine::ParticleSettings sparks = Engine::ParticlePresets::Burst(ThemeOf(&root).Colour("popupCoinSparks"));
    // Without this the burst would go off as soon as the popup appears; it has to wait until the
    // popup plays it. It is centred on the play button, so keep the two positions equal.
    sparks.playOnEnable = false;
    popup->coinParticles = CreatePopupParticles(f, "CoinParticles", sparks, {0.0f, -300.0f}, 120.0f);

    OnClick(play, popup, &NoMovesOrTimePopup::OnPlayButtonPressed);
    OnClick(giveUp, popup, &NoMovesOrTimePopup::OnExitButtonPressed);
    // The close button counts as giving up: it runs the same handler as "Give up".
    OnClick(frame.closeButton, popup, &NoMovesOrTimePopup::OnExitButtonPressed);
}

void BuildInGameSettingsPopup(GameObject& root) {
    const Vec2 size{820.0f, 980.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Paused", size, {0.0f, 0.0f});
    auto* popup = root.AddComponent<InGameSettingsPopup>();
    GameObject* f = frame.frame;
    // The popup keeps both switches, since it refreshes their pictures after each press.
    popup->soundButton = SwitchButton(f, "SoundButton", "Sound", false, {-170.0f, 160.0f});
    popup->musicButton = SwitchButton(f, "MusicButton", "Music", true, {170.0f, 160.0f});
    UiKit::BodyLabel(f, "Hint", "Take a breath, the candies will wait.", {680.0f, 120.0f}, {0.0f, -150.0f}, TypeScale::kBody.size);
    Core::AnimatedButton* exit = UiKit::SecondaryButton(f, "ExitButton", "Quit level", {345.0f, 130.0f}, {-185.0f, -395.0f});
    Core::AnimatedButton* resume = UiKit::PrimaryButton(f, "ResumeButton", "Resume", {345.0f, 130.0f}, {185.0f, -395.0f});

    // Each switch shows its new state as soon as it flips.
    OnClick(popup->soundButton.Get(), popup, [](InGameSettingsPopup& p) {
        p.OnSoundButtonPressed();
        p.UpdateButtons();
    });
    OnClick(popup->musicButton.Get(), popup, [](InGameSettingsPopup& p) {
        p.OnMusicButtonPressed();
        p.UpdateButtons();
    });
    OnClick(exit, popup, &InGameSettingsPopup::OnExitButtonPressed);
    // Resume and the close button merely close the popup, using the base class's method; only
    // "Quit level" goes through a handler of this popup.
    OnClick(resume, popup, &Core::Popup::Close);
    OnClick(frame.closeButton, popup, &Core::Popup::Close);
}

void BuildExitGamePopup(GameObject& root) {
    const Vec2 size{840.0f, 820.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Quit level?", size, {0.0f, 40.0f});
    auto* popup = root.AddComponent<ExitGamePopup>();
    // The transition sits on the same root as the popup component and already knows its target
    // scene.
    LeaveFor(root, kLeaveLevelScene);
    GameObject* f = frame.frame;
    Image* heart = GamePopupParts::Heart(f, "Heart", 200.0f, {0.0f, 150.0f});
    Animators::Pop(heart->gameObject);
    // A child of the heart, so the "-1" pops along with it.
    UiKit::NumberLabel(heart->gameObject, "MinusOne", "-1", {120.0f, 80.0f}, {0.0f, 6.0f}, TypeScale::kNumber.size);
    UiKit::BodyLabel(f, "Body", "If you leave now you will lose a life!", {680.0f, 140.0f}, {0.0f, -70.0f}, TypeScale::kBody.size);
    Core::AnimatedButton* exit = UiKit::SecondaryButton(f, "ExitButton", "Leave", {300.0f, 130.0f}, {-215.0f, -315.0f});
    // The widths differ but the pair is balanced: "Leave" spans -365 to -65 and this one -45 to
    // 365, leaving a gap of 20. Changing one width means moving its centre too.
    Core::AnimatedButton* resume = UiKit::PrimaryButton(f, "ResumeButton", "Keep playing", {410.0f, 130.0f}, {160.0f, -315.0f});
    OnClick(exit, popup, &ExitGamePopup::OnExitButtonPressed);
    OnClick(resume, popup, &ExitGamePopup::OnResumeButtonPressed);
    OnClick(frame.closeButton, popup, &ExitGamePopup::OnCloseButtonPressed);
}

namespace {

// Shared body of the button-less notices. T is the popup component put on the root; the body label
// is returned so that a caller whose popup rewrites the text can store it.
template <class T>
Engine::Text* BuildNotice(GameObject& root, std::string title, std::string body, Engine::ParticleSettings effect,
                 std::initializer_list<const char*> candies) {
    const Vec2 size{840.0f, 520.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, std::move(title), size, {0.0f, 80.0f}, false);
    root.AddComponent<T>();
    // In the well: from 130 below the top to 190 above the bottom.
    Engine::Text* bodyText = UiKit::BodyLabel(frame.frame, "Body", std::move(body), {700.0f, 170.0f}, {0.0f, 30.0f}, TypeScale::kBody.size);
    // Centred 10 above the frame's top edge: 520 / 2 + 10 = 270.
    auto* sparkles = CreatePopupParticles(frame.frame, "Sparkles", std::move(effect), {0.0f, size.y * 0.5f + 10.0f}, 130.0f);
    sparkles->texture = UiKit::StarPicture(root.GetWorld(), 64, true);
    // A few candies on the frame's lower band.
    float x = -140.0f * (static_cast<float>(candies.size()) - 1.0f) * 0.5f;
    // The start x centres the row for any count, with 140 between centres: four candies stand at
    // -210, -70, 70 and 210, a single one at 0. Each name serves both as the object's name and as
    // the end of its texture path, "Game/RedCandy" for instance.
    for (const char* candy : candies) {
        Image* picture = FittedPicture(frame.frame, candy, {110.0f, 110.0f}, {x, -size.y * 0.5f + 100.0f},
                                 root.GetWorld().resources.LoadTexture(std::string("Game/") + candy));
        Animators::Pop(picture->gameObject);
        x += 140.0f;
    }
    return bodyText;
}

} // namespace

void BuildRegenLevelPopup(GameObject& root) {
    // The returned label is dropped, because this notice's text stays as written here.
    BuildNotice<RegenLevelPopup>(root, "Shuffle!", "No matches left: here come new candies!",
                                 Engine::ParticlePresets::Sparkle(ThemeOf(&root).Colour("popupShuffleSparkle"), true),
                                 {"RedCandy", "YellowCandy", "BlueCandy", "GreenCandy"});
}

void BuildSpecialCandiesAwardPopup(GameObject& root) {
    Engine::Text* body = BuildNotice<SpecialCandiesAwardPopup>(root, "Sugar Rush!", "Your moves left turn into special candies!",
                                          Engine::ParticlePresets::Sparkle(ThemeOf(&root).Colour("popupAwardSparkle"), true),
                                          {"RedCandyHorizontalStriped", "BlueCandyWrapped", "ColorBomb",
                                           "GreenCandyVerticalStriped"});
    // BuildNotice has just added this component to the same root, so the lookup finds it; it must
    // stay after that call.
    root.GetComponent<SpecialCandiesAwardPopup>()->bodyText = body;
}

// A lesson card: the new thing's picture on a soft plate, one sentence, and "Got it!".
void BuildTipPopup(GameObject& root) {
    const Vec2 size{860.0f, 760.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "New!", size, {0.0f, 60.0f}, false);
    auto* popup = root.AddComponent<TipPopup>();
    // Title, picture and body are all stored on the popup, so one card can serve different
    // lessons. The star and the empty body are only starting values.
    popup->titleText = frame.title;
    GameObject* plate =
        Widgets::Panel(frame.frame, "PicturePlate", Widgets::Panels::PopupPlate(), {280.0f, 280.0f}, {0.0f, 150.0f})->gameObject;
    // A child of the plate, so {0, 0} is the plate's centre; 210 inside 280 leaves a margin of 35
    // on each side.
    Image* picture = FittedPicture(plate, "Picture", {210.0f, 210.0f}, {0.0f, 0.0f},
                             root.GetWorld().resources.LoadTexture("Game/Hud/ScoreStar"));
    Animators::Pop(picture->gameObject);
    popup->picture = picture;
    popup->bodyText = UiKit::BodyLabel(frame.frame, "Body", "", {740.0f, 190.0f}, {0.0f, -90.0f}, TypeScale::kBody.size);
    Core::AnimatedButton* ok = UiKit::PrimaryButton(frame.frame, "OkButton", "Got it!", {360.0f, 130.0f},
                                                    {0.0f, -size.y * 0.5f + 110.0f});
    OnClick(ok, popup, &TipPopup::OnOkButtonPressed);
}

// Must run before a popup is opened by its path. The game scene checks only the level goals path
// to decide whether to call this, so that entry stands for the whole set: register them together,
// never that one alone.
void RegisterGamePopupTemplates(Engine::Resources& resources) {
    resources.RegisterTemplate(kLevelGoalsPopupPath, BuildLevelGoalsPopup);
    resources.RegisterTemplate(kNoMovesOrTimePopupPath, BuildNoMovesOrTimePopup);
    resources.RegisterTemplate(kWinPopupPath, BuildWinPopup);
    resources.RegisterTemplate(kLosePopupPath, BuildLosePopup);
    resources.RegisterTemplate(kInGameSettingsPopupPath, BuildInGameSettingsPopup);
    resources.RegisterTemplate(kExitGamePopupPath, BuildExitGamePopup);
    resources.RegisterTemplate(kRegenLevelPopupPath, BuildRegenLevelPopup);
    resources.RegisterTemplate(kSpecialCandiesAwardPopupPath, BuildSpecialCandiesAwardPopup);
    resources.RegisterTemplate(kTipPopupPath, BuildTipPopup);
}

} // namespace Tavrel::Content
