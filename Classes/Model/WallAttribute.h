#pragma once
// The wall's research values of a battle, composed by the battle set-up.

struct WallAttribute {
    int hp = 0;
    int hp_rec = 0;  // hit points regenerated over time
    int def = 0;
};
