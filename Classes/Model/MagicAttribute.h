#pragma once
// The magic research values of a battle, composed by the battle set-up.

struct MagicAttribute {
    int damage = 0;    // also added to every equipped turret's attack
    int mp = 0;
    int mp_rec = 0;    // mana regenerated over time
    int cdReduce = 0;  // thousandths off every active skill's cool-down
};
