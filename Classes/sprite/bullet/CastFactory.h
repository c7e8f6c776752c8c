#pragma once
// The short casting flash some ranged monsters show when they throw.
namespace eng {
class Node;
}

class CastFactory {
public:
    static CastFactory* getInstance();

    // The type's flash playing once and then removing itself; none for a
    // type without one. The caller adds it.
    eng::Node* createMonsterCast(eng::Node* monster, int type);

private:
    CastFactory() = default;
};
