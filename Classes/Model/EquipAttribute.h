#pragma once
// The battle numbers of one equipped bow or turret (and of a research item's
// main line), built by EquipController::getAttribute and finished by the
// battle set-up and the passive skills. Rates are in thousandths.

struct EquipAttribute {
    int id = 0;       // equipment id: the form id / 10
    int element = 0;  // element of the form
    int atk = 0;
    int agility = 0;  // shooting speed value
    int range = 0;    // 0 when built; a turret keeps its range here
    int levelExp = 0; // experience needed to pass the current level
    int atkMax = 0;   // attack at the form's highest level
    int agilityMax = 0;
    int damageRate = 0;
    int speed_rate = 0;  // bonus to agility
    int kindAtk = 0;     // extra attack against the favoured monster kind
    int kindRate = 0;    // bonus against the favoured monster kind
    int favouredKind = 0;
    int multipleRate = 0;  // damage bonus of multi-shot
    int multiple = 0;      // arrows per shot
    int repel = 0;         // knock-back
    int pierce = 0;        // reduction of the monster's defence
    int fatal = 0;         // chance of a fatal hit
    int poison = 0;
};
