#pragma once
// Builds the turret for an equipment id: an element turret for 21 to 24,
// with its document, bullets and battle attribute; the plain turret that
// never fires for any other id (0 for an empty slot).
class Turret;

class TurretFactory {
public:
    // Autoreleased; none when the turret does not initialise.
    static Turret* createTurret(int turretId, bool isVirtual);
};
