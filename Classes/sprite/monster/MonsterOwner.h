#pragma once
// The controller that placed a monster; told when the monster dies so that
// it can count the kill and pay for it. The battle's monster controller
// implements it.
class Monster;

class MonsterOwner {
public:
    virtual ~MonsterOwner() = default;
    virtual void removeMonster(Monster* monster) = 0;
    // How many monsters the mission calls in for a fiery dragon.
    virtual void setDragonCallMonNum(int /*n*/) {}
};
