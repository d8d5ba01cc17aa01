#pragma once

#include "tools/synth/Dsp.h"

// The recipe of every sound effect, one function per clip, named as the game plays it.
// Each returns the raw sound; main fades the edges and sets the level.
namespace Tavrel::Synth::Sfx {

// On the board
Signal CandyMatch();
Signal Error();
Signal LineVerticalHorizontal();
Signal CandyWrap();
Signal ColorBomb();
Signal Honey();
Signal Syrup();
Signal Ice();
Signal Chocolate();
Signal Marshmallow();
Signal Collectable();
Signal CandyFalling();
Signal ChocolateExpand();
Signal Lollipop();
Signal Bomb();
Signal Switch();

// Interface and rewards
Signal BoosterAward();
Signal ReachedGoal();
Signal StarProgressBar();
Signal ComplimentText();
Signal Button();
Signal CoinsPopButton();
Signal BuyPopButton();
Signal Star();
Signal Spin();
Signal Reward();
Signal PopupOpen();
Signal PopupClose();
Signal LifeLost();

// Jingles and the rain loop
Signal Win();
Signal Lose();
Signal ComplimentGood();
Signal ComplimentSuper();
Signal ComplimentYummy();
// Loops seamlessly: its end runs straight into its start.
Signal Rain();

}  // namespace Tavrel::Synth::Sfx
