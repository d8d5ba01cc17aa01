// The settings popup's template; registered by RegisterHomeContent.
#include <memory>
#include <string>

#include "content/HomeArt.h"
#include "content/HomeSceneLayout.h"
#include "content/HudArt.h"
#include "content/TypeScale.h"
#include "content/UiKit.h"
#include "content/Widgets.h"
#include "core/AnimatedButton.h"
#include "core/Theme.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/UISlider.h"
#include "engine/UIText.h"
#include "engine/UIToggle.h"
#include "engine/World.h"
#include "game/popups/SettingsPopup.h"

namespace Tavrel::Content {

using namespace Engine;
using Game::Popups::SettingsPopup;

namespace {

// A switch's track is green while on and grey while off, whatever set its value.
class SwitchLook : public Behaviour {
public:
    // Both handles are resolved again on each Update, which does nothing while either of them is
    // missing.
    Handle<Slider> slider;
    Handle<Image> track;
    std::shared_ptr<Texture> onPicture, offPicture;

    void Update() override {
        Slider* s = slider.Get();
        Image* t = track.Get();
        if (!s || !t) return;
        // The value is polled instead of listened for, so the picture also follows a value set
        // from code. The slider rests at 0 or 1, and 0.5 separates the two.
        const auto& wanted = s->Value() >= 0.5f ? onPicture : offPicture;
        if (t->texture != wanted) t->texture = wanted;
    }
};

// A switch: a slider over 0 and 1 that flips on a tap, wherever it lands; a drag along it
// does nothing more.
class SwitchSlider : public Slider {
public:
    // The pointer's position is not used: a value of 1 goes to minValue, a value of 0 to maxValue.
    // The test against 0.5 relies on the range 0 to 1 that Switch sets.
    void OnPointerDown(const PointerEventData&) override {
        if (IsActiveAndEnabled() && IsInteractable()) SetValue(Value() >= 0.5f ? minValue : maxValue);
    }
    // Left empty on purpose: the base slider's drag would move the value again after the press has
    // already flipped it.
    void OnDrag(const PointerEventData&) override {}
};

using Widgets::OnClick;

// Left alignment in a box of fixed width makes "Sound" and "Music" start at the same x although
// their lengths differ; wrapping is off so that a label stays on one line.
Text* RowLabel(GameObject* parent, std::string name, std::string text, Vec2 position) {
    Text* label = UiKit::BodyLabel(parent, std::move(name), std::move(text), {300.0f, 90.0f}, position, TypeScale::kBody.size);
    label->alignment = Text::HorizontalAlign::Left;
    label->wrap = false;
    return label;
}

// Girl or boy: a round frame with the face and a tick while chosen.
Toggle* AvatarToggle(GameObject* parent, std::string name, const std::string& face, Vec2 position, ToggleGroup* group) {
    World& world = parent->GetWorld();
    const float size = 200.0f;
    Image* frame = UIFactory::CreateImage(parent, std::move(name), {size, size}, position,
                                          HomeArt::RoundButton(world, "Pink", static_cast<int>(size)));
    Widgets::Picture(frame->gameObject, "Face", {size * 0.74f, size * 0.74f}, {0.0f, 4.0f},
                     world.resources.LoadTexture(HudPicturePath(face)));
    // For the 200 wide frame this puts the tick at (72, -68), over the lower right part of the
    // round frame.
    Image* tick = UiKit::TickIcon(frame->gameObject, "Check", 78.0f, {size * 0.36f, -size * 0.34f});
    auto* toggle = frame->gameObject->AddComponent<Toggle>();
    toggle->targetGraphic = frame;
    toggle->graphic = tick;
    // The shared group is what makes the girl and boy toggles exclude each other.
    toggle->SetGroup(group);
    // Chosen, it gives the same press-and-spring as a button.
    Handle<Animator> animator(Animator::MakeButtonAnimator(frame->gameObject));
    // Only the toggle being turned on springs; the one that loses the choice gets the same event
    // with false and stays still. The handle covers an animator that is gone by then.
    toggle->onValueChanged.AddListener([animator](bool on) {
        if (Animator* a = animator.Get(); a && on) a->SetTrigger("Pressed");
    });
    return toggle;
}

// A sound or music switch: a slider over 0 and 1 drawn as a track with a knob.
Slider* Switch(GameObject* parent, std::string name, Vec2 position) {
    World& world = parent->GetWorld();
    // The slider's rectangle is 230 - 96 + 8 = 142 wide, so the knob's centre rests 71 to either
    // side of the middle. Its rim then reaches 71 + 48 = 119, 4 beyond the track's half width of
    // 115.
    const Vec2 trackSize{230.0f, 104.0f};
    const float knob = 96.0f;
    // The slider's own rectangle runs between the knob's two resting places.
    Image* area = UIFactory::CreateImage(parent, std::move(name), {trackSize.x - knob + 8.0f, trackSize.y}, position,
                                         nullptr, Color::Clear());
    // Starts with the off picture; if the slider is on, SwitchLook exchanges it at its next
    // Update.
    Image* track = Widgets::Picture(area->gameObject, "Track", trackSize, {},
                                    HomeArt::SwitchTrack(world, false, 230, 104));
    Image* handle = Widgets::Picture(area->gameObject, "Knob", {knob, knob}, {}, HomeArt::SwitchKnob(world, 96));
    Slider* slider = area->gameObject->AddComponent<SwitchSlider>();
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    // With limits of 0 and 1, whole numbers leave no value in between.
    slider->wholeNumbers = true;
    slider->targetGraphic = area;
    slider->handleRect = handle->gameObject->GetComponent<RectTransform>();
    auto* look = area->gameObject->AddComponent<SwitchLook>();
    look->slider = slider;
    look->track = track;
    // Both pictures are fetched once here, so flipping the switch only exchanges pointers.
    look->onPicture = HomeArt::SwitchTrack(world, true, 230, 104);
    look->offPicture = HomeArt::SwitchTrack(world, false, 230, 104);
    return slider;
}

// The icon takes 56% of the 150 wide face, a picture of 84 pixels. The caller chooses the press
// sound, since one of these buttons leads to a sound of its own.
Core::AnimatedButton* SmallRoundButton(GameObject* parent, std::string name, const std::string& icon, Vec2 position,
                                       Widgets::PressSound sound) {
    World& world = parent->GetWorld();
    const float size = 150.0f;
    Image* face = UIFactory::CreateImage(parent, std::move(name), {size, size}, position,
                                         HomeArt::RoundButton(world, "Blue", static_cast<int>(size)));
    Core::AnimatedButton* button = Widgets::Pressable(face, sound);
    Widgets::Picture(face->gameObject, "Icon", {size * 0.56f, size * 0.56f}, {0.0f, 3.0f},
                     HomeArt::Icon(world, icon, static_cast<int>(size * 0.56f)));
    return button;
}

} // namespace

// Builds the widgets under the root and wires them to a SettingsPopup component. That component is
// added before the rows and buttons because their listeners and the references handed to it need
// it to exist.
void BuildSettingsPopup(GameObject& root) {
    World& world = root.GetWorld();
    const Vec2 size{900.0f, 1360.0f};
    UiKit::PopupFrame frame = UiKit::BuildPopupFrame(root, "Settings", size, {0.0f, 20.0f});
    auto* popup = root.AddComponent<SettingsPopup>();
    popup->aboutText = kAboutText;
    popup->storeAddress = kStoreAddress;
    // The lambdas below capture this handle, not the raw pointer, so an event that arrives after
    // the popup is gone finds null and does nothing.
    Handle<SettingsPopup> self(popup);
    GameObject* body = frame.frame;

    // The avatar: girl or boy.
    RowLabel(body, "AvatarLabel", "Player", {-180.0f, 445.0f});
    GameObject* avatars = UIFactory::CreateElement(body, "Avatars", {600.0f, 220.0f}, {0.0f, 300.0f});
    auto* group = avatars->AddComponent<ToggleGroup>();
    // Tapping the avatar already chosen must not leave the player with none.
    group->allowSwitchOff = false;
    Toggle* girl = AvatarToggle(avatars, "Girl", "Girl", {-130.0f, 0.0f}, group);
    Toggle* boy = AvatarToggle(avatars, "Boy", "Boy", {130.0f, 0.0f}, group);
    // A change of avatar raises an event on both toggles; acting only on true means that just the
    // newly chosen one reports to the popup.
    girl->onValueChanged.AddListener([self](bool on) {
        if (SettingsPopup* p = self.Get(); p && on) p->OnGirlAvatarSelected();
    });
    boy->onValueChanged.AddListener([self](bool on) {
        if (SettingsPopup* p = self.Get(); p && on) p->OnBoyAvatarSelected();
    });
    popup->avatarToggleGroup = group;

    // Sound and music switches, each with its icon.
    const struct {
        // The base of the object names ("SoundIcon", "SoundLabel", "SoundSlider") and also the key
        // that selects the handler below, so renaming a row changes its wiring.
        const char* name;
        const char* label;
        const char* icon;
        float y;
    } rows[] = {{"Sound", "Sound", "Speaker", 110.0f}, {"Music", "Music", "Note", -30.0f}};
    for (const auto& row : rows) {
        Widgets::Picture(body, std::string(row.name) + "Icon", {96.0f, 96.0f}, {-300.0f, row.y},
                         HomeArt::Icon(world, row.icon, 96));
        RowLabel(body, std::string(row.name) + "Label", row.label, {-80.0f, row.y});
        Slider* slider = Switch(body, std::string(row.name) + "Slider", {230.0f, row.y});
        // Anything not named "Sound" is wired as music; a third row would need its own case here,
        // or it would overwrite popup->musicSlider.
        const bool sound = std::string(row.name) == "Sound";
        // The new value is not passed on; the popup's handlers take no argument.
        slider->onValueChanged.AddListener([self, sound](float) {
            SettingsPopup* p = self.Get();
            if (!p) return;
            if (sound) p->OnSoundSliderValueChanged();
            else p->OnMusicSliderValueChanged();
        });
        (sound ? popup->soundSlider : popup->musicSlider) = slider;
    }

    // Reset progress: red, and grey once used.
    const Vec2 resetSize{560.0f, 120.0f};
    Image* reset = UIFactory::CreateImage(body, "ResetProgressButton", resetSize, {0.0f, -190.0f},
                                          HomeArt::WideButton(world, "Red", 560, 120));
    Core::AnimatedButton* resetButton = Widgets::Pressable(reset, Widgets::PressSound::On);
    // The icon's centre lies at -280 + 70 = -210, so it spans -245 to -175. The label's box is 560
    // - 170 = 390 wide around x = 40 and begins at -155, which leaves 20 between them.
    Widgets::Picture(reset->gameObject, "Icon", {70.0f, 70.0f}, {-resetSize.x * 0.5f + 70.0f, 4.0f},
                     HomeArt::Icon(world, "Reset", 70));
    Text* resetLabel = Widgets::Label(reset->gameObject, "Label", "Reset progress", 50.0f,
                                      {resetSize.x - 170.0f, resetSize.y - 20.0f}, {40.0f, 4.0f}, Engine::Color::White(),
                                      {Core::Theme::Of(world).Colour("popupResetInk"), 5.0f});
    OnClick(resetButton, popup, &SettingsPopup::OnResetProgressButtonPressed);
    // The popup receives the button, its image, the grey picture and the label together, as these
    // are the parts that change once the reset has been used.
    popup->resetProgressButton = resetButton;
    popup->resetProgressImage = reset;
    popup->resetProgressDisabledSprite = HomeArt::WideButton(world, "Grey", 560, 120);
    popup->resetProgressLabel = resetLabel;

    // Help, about and rate.
    using Widgets::PressSound;
    Core::AnimatedButton* help = SmallRoundButton(body, "HelpButton", "Help", {-200.0f, -350.0f}, PressSound::On);
    Core::AnimatedButton* info = SmallRoundButton(body, "InfoButton", "Info", {0.0f, -350.0f}, PressSound::On);
    // The rating plays its own sound.
    Core::AnimatedButton* rate = SmallRoundButton(body, "RateButton", "Star", {200.0f, -350.0f}, PressSound::Off);
    OnClick(help, popup, &SettingsPopup::OnHelpButtonPressed);
    OnClick(info, popup, &SettingsPopup::OnInfoButtonPressed);
    OnClick(rate, popup, &SettingsPopup::OnRateClicked);

    // The centre is at -680 + 105 = -575; with a height of 140 the button ends 35 above the
    // frame's lower edge.
    Core::AnimatedButton* save = UiKit::PrimaryButton(body, "SaveButton", "Save", {420.0f, 140.0f}, {0.0f, -size.y * 0.5f + 105.0f});
    OnClick(save, popup, &SettingsPopup::OnSaveButtonPressed);
    // BuildPopupFrame made the close button, but its click has to be connected here, where the
    // popup is known.
    OnClick(frame.closeButton, popup, &SettingsPopup::OnCloseButtonPressed);
}

} // namespace Tavrel::Content
