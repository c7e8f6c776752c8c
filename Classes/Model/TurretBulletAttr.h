#pragma once
// The parameters of the bullets one turret fires.

struct TurretBulletAttr {
    int bounceCount = 0;  // most monsters one bullet hits in a chain; 0 or 1: the target only
    int bounceRange = 0;  // how far (points) the bullet looks for the next monster
    int splashRadius = 0;  // points; 0: a single target
    int targetsPerVolley = 0;
    int debuffDuration = 0;  // milliseconds; 0: none
    int damageRate = 0;      // thousandths of a hit's damage
};
