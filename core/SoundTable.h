#pragma once

#include <string_view>

// Every sound of the game, one row each: the id of its recipe and the name the game plays
// it by, which is also its file, "Sounds/<name>.wav". The game and tools/synth both compile
// this table: the synthesiser writes each row's file at build time from its recipe
// (Synth::Sfx::<id> for an effect or a loop, Synth::Music::<id> for a music), and the game
// plays sounds only through the constants made from it (Core::Sounds::CandyMatch), so a new
// sound is one row here and its recipe there.
//
//   EFFECT(id, name)  a mono clip, played once
//   LOOP(id, name)    a mono clip that runs seamlessly from its end into its start
//   MUSIC(id, name)   a stereo loop behind a scene, in the order the background music counts them
//
// M3_SOUND_TABLE(EFFECT, LOOP, MUSIC) expands to one call of the given macro per row.
#define M3_SOUND_TABLE(EFFECT, LOOP, MUSIC)                     \
    /* On the board */                                          \
    EFFECT(CandyMatch, "CandyMatch")                            \
    EFFECT(Error, "Error")                                      \
    EFFECT(LineVerticalHorizontal, "LineVerticalHorizontal")    \
    EFFECT(CandyWrap, "CandyWrap")                              \
    EFFECT(ColorBomb, "ColorBomb")                              \
    EFFECT(Honey, "Honey")                                      \
    EFFECT(Syrup, "Syrup")                                      \
    EFFECT(Ice, "Ice")                                          \
    EFFECT(Chocolate, "Chocolate")                              \
    EFFECT(Marshmallow, "Marshmallow")                          \
    EFFECT(Collectable, "Collectable")                          \
    EFFECT(CandyFalling, "CandyFalling")                        \
    EFFECT(ChocolateExpand, "ChocolateExpand")                  \
    EFFECT(Lollipop, "Lollipop")                                \
    EFFECT(Bomb, "Bomb")                                        \
    EFFECT(Switch, "Switch")                                    \
    /* Interface and rewards */                                 \
    EFFECT(BoosterAward, "BoosterAward")                        \
    EFFECT(ReachedGoal, "ReachedGoal")                          \
    EFFECT(StarProgressBar, "StarProgressBar")                  \
    EFFECT(ComplimentText, "ComplimentText")                    \
    EFFECT(Button, "Button")                                    \
    EFFECT(CoinsPopButton, "CoinsPopButton")                    \
    EFFECT(BuyPopButton, "BuyPopButton")                        \
    EFFECT(Star, "Star")                                        \
    EFFECT(Spin, "Spin")                                        \
    EFFECT(Reward, "Reward")                                    \
    EFFECT(PopupOpen, "PopupOpen")                              \
    EFFECT(PopupClose, "PopupClose")                            \
    EFFECT(LifeLost, "LifeLost")                                \
    /* Jingles */                                               \
    EFFECT(Win, "Win")                                          \
    EFFECT(Lose, "Lose")                                        \
    EFFECT(ComplimentGood, "Compliment_Good")                   \
    EFFECT(ComplimentSuper, "Compliment_Super")                 \
    EFFECT(ComplimentYummy, "Compliment_Yummy")                 \
    /* Behind the lose screen */                                \
    LOOP(Rain, "Rain")                                          \
    /* The home, map and game scenes' music */                  \
    MUSIC(Home, "Music_Home")                                   \
    MUSIC(Map, "Music_Map")                                     \
    MUSIC(Game, "Music_Game")

// For a macro argument that leaves a kind of row out.
#define M3_NO_SOUND(id, name)

namespace Tavrel::Core {

// The profile's switches for the sound effects and the music: 1 on, 0 (or absent) off.
inline constexpr std::string_view kSoundSwitchKey = "sound_enabled";
inline constexpr std::string_view kMusicSwitchKey = "music_enabled";

enum class SoundKind { Effect, Loop, Music };

// A sound of the table. Only the table makes them, so the game cannot play a name the build
// writes no file for.
class Sound {
public:
    constexpr std::string_view Name() const { return name; }
    constexpr SoundKind Kind() const { return kind; }
    constexpr bool operator==(const Sound& other) const { return name == other.name; }

private:
    friend struct Sounds;
    constexpr Sound(std::string_view name, SoundKind kind) : name(name), kind(kind) {}
    std::string_view name;
    SoundKind kind;
};

// The rows of the table as constants: Sounds::CandyMatch, Sounds::Rain, Sounds::MusicHome.
struct Sounds {
#define M3_SOUND_EFFECT_CONSTANT(id, file) static constexpr Sound id{file, SoundKind::Effect};
#define M3_SOUND_LOOP_CONSTANT(id, file) static constexpr Sound id{file, SoundKind::Loop};
#define M3_SOUND_MUSIC_CONSTANT(id, file) static constexpr Sound Music##id{file, SoundKind::Music};
    M3_SOUND_TABLE(M3_SOUND_EFFECT_CONSTANT, M3_SOUND_LOOP_CONSTANT, M3_SOUND_MUSIC_CONSTANT)
#undef M3_SOUND_EFFECT_CONSTANT
#undef M3_SOUND_LOOP_CONSTANT
#undef M3_SOUND_MUSIC_CONSTANT

#define M3_SOUND_EFFECT_ROW(id, file) id,
#define M3_SOUND_LOOP_ROW(id, file) id,
#define M3_SOUND_MUSIC_ROW(id, file) Music##id,
    // Every row, in the table's order.
    static constexpr Sound kAll[] = {M3_SOUND_TABLE(M3_SOUND_EFFECT_ROW, M3_SOUND_LOOP_ROW, M3_SOUND_MUSIC_ROW)};
    // The music, in the order the background music counts them.
    static constexpr Sound kMusic[] = {M3_SOUND_TABLE(M3_NO_SOUND, M3_NO_SOUND, M3_SOUND_MUSIC_ROW)};
#undef M3_SOUND_EFFECT_ROW
#undef M3_SOUND_LOOP_ROW
#undef M3_SOUND_MUSIC_ROW

    // The place of a music in kMusic, which the background music counts by; -1 for any other sound.
    static constexpr int MusicIndex(Sound sound) {
        for (int i = 0; i < int(sizeof kMusic / sizeof kMusic[0]); ++i)
            if (kMusic[i] == sound) return i;
        return -1;
    }
};

} // namespace Tavrel::Core
